/*
 * Shows the sync page in a dialog while a CustomerCacheSync runs, and lets either one end the
 * other. Closing the dialog cancels the sync, the end of the sync dismisses the dialog, and open()
 * waits for both before it shows a message. Showing and hiding the page starts and stops its
 * progress.
 */
#include "customers/SyncCustomerDialog.h"

#include "core/ApiResponse.h"
#include "customers/CustomerCacheSync.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QPointer>

SyncCustomerDialog::SyncCustomerDialog(QWidget *parent)
    : SyncPage(parent)
{
    setObjectName(QStringLiteral("syncCustomerPage"));
    setAttribute(Qt::WA_StyledBackground);
    const VelkoTheme &theme = ColorHelper::theme();
    const QColor background = theme.dark ? theme.dialogBg : ColorHelper::color(ColorHelper::BGCLR);
    setStyleSheet(QStringLiteral("#syncCustomerPage{background:%1;border-radius:8px;}").arg(background.name()));
    connect(&m_progress, &SyncProgress::changed, this, &SyncPage::setProgress);
}

QSize SyncCustomerDialog::sizeHint() const
{
    // A dialog's usual insets.
    const QSize area = m_window ? m_window->size() : SyncPage::sizeHint();
    // A window of 1000 by 700 gives 920 by 652; below 400 wide or 368 high the floor of 320 holds.
    return QSize(qMax(320, area.width() - 80), qMax(320, area.height() - 48));
}

bool SyncCustomerDialog::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_window && e->type() == QEvent::Resize)
        updateGeometry();
    return SyncPage::eventFilter(watched, e);
}

void SyncCustomerDialog::showEvent(QShowEvent *e)
{
    // Looked up on show, because open() builds the page without a parent. When window() is the
    // page itself there is no outer window to follow.
    if (!m_window && window() != this) {
        m_window = window();
        m_window->installEventFilter(this);
        updateGeometry();
    }
    SyncPage::showEvent(e);
    m_progress.start();
}

void SyncCustomerDialog::hideEvent(QHideEvent *e)
{
    m_progress.stop();
    SyncPage::hideEvent(e);
}

QCoro::Task<void> SyncCustomerDialog::open(QWidget *context)
{
    const bool dismissible = true;
    QPointer<VelkoDialog> dialog = new VelkoDialog(context, new SyncCustomerDialog, VelkoDialog::Alert, dismissible);
    CustomerCacheSync sync;
    connect(dialog, &QDialog::finished, &sync, &CustomerCacheSync::cancel);
    // QDialog emits no finished when it is deleted while visible, so destruction cancels too.
    connect(dialog, &QObject::destroyed, &sync, &CustomerCacheSync::cancel);
    // Started before the sync and awaited after it, so the dialog is up while the download runs.
    QCoro::Task<std::optional<QVariant>> closed = VelkoDialog::run(dialog);
    const CustomerCacheSync::Ending ending = co_await sync.run();
    if (dialog && dialog->isVisible())
        dialog->dismiss();
    co_await closed;
    // Said once the dialog is gone, so the message stays on the screen beneath.
    const QString message = CustomerCacheSync::message(ending);
    if (!message.isEmpty())
        ApiResponse::showMsg(message);
}
