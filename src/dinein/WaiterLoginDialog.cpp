#include "dinein/WaiterLoginDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

WaiterLoginDialog::WaiterLoginDialog(const QString &title, Callback callback, QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    QWidget *bar
        = velkoAppBar::backBar(title.isEmpty() ? tr_("plz_type_pwd") : title, this, [this] { VelkoDialog::pop(this); });
    m_back = bar->findChild<QToolButton *>(QStringLiteral("velkoBack"));
    l->addWidget(bar);
    m_pad = new PinPadWidget(std::move(callback));
    l->addWidget(m_pad, 1);
}

void WaiterLoginDialog::keyPressEvent(QKeyEvent *e)
{
    if (!m_pad->handleKey(e))
        QWidget::keyPressEvent(e);
}

void WaiterLoginDialog::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_pad->followPage(size());
}

QCoro::Task<std::optional<QVariant>> WaiterLoginDialog::open(QWidget *context, WaiterLoginDialog *dialog)
{
    // A full page has no outside to tap; Escape still closes it.
    auto *page = new VelkoDialog(context, dialog, VelkoDialog::Page, true);
    dialog->setFocus();
    co_return co_await VelkoDialog::run(page);
}
