/*
 * Lists ordered lines as "quantity X dish" and lets the staff accept them all with one button. The
 * constructor builds the list and keeps the caller's accept action; acceptClick runs that action
 * and closes the dialog only on a true answer. open wraps this for callers, who await a plain
 * bool.
 */
#include "dinein/OnlineOrderDetailDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

OnlineOrderDetailDialog::OnlineOrderDetailDialog(
    const QList<OrderDetailPojo> &lines, Accept accept, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_acceptAction(std::move(accept))
{
    setObjectName(QStringLiteral("onlineOrderDetailDialog"));
    AlertParts::fitWidth(this, context, 1 / 2.5);
    auto *l = AlertParts::barColumn(this, tr_("pending_items"), context);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(0);
    for (const OrderDetailPojo &line : lines) {
        auto *entry = new QLabel(
            line.quantity.value_or(QString()) + QStringLiteral(" X ") + line.dishname.value_or(QString()), list);
        // Plain text keeps a dish name containing markup characters from being rendered as rich
        // text.
        entry->setTextFormat(Qt::PlainText);
        entry->setFont(ColorHelper::font(16));
        entry->setWordWrap(true);
        entry->setContentsMargins(0, 10, 0, 10);
        rows->addWidget(entry);
        auto *divider = new QFrame(list);
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        divider->setStyleSheet(
            QStringLiteral("background: %1; border: none;").arg(ColorHelper::theme().divider.name(QColor::HexArgb)));
        rows->addWidget(divider);
        m_entries << entry;
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch();
    scroll->setWidget(list);
    l->addWidget(scroll, 1);
    m_accept = new VelkoButton(tr_("accept_items"), [this] { acceptClick(); });
    m_accept->setObjectName(QStringLiteral("acceptItems"));
    l->addWidget(m_accept);
}

void OnlineOrderDetailDialog::acceptClick()
{
    // Clicks are ignored while a request is running, so one order cannot be accepted twice at the
    // same time.
    if (m_accepting || !m_acceptAction)
        return;
    m_accepting = true;
    // The lambda captures nothing: its parameters are copied into the coroutine frame and outlive
    // the suspension, which captures would not. The dialog may be deleted while the action runs;
    // the QPointer is then null and nothing of it is touched.
    [](QPointer<OnlineOrderDetailDialog> self, Accept action) -> QCoro::Task<> {
        const bool accepted = co_await action();
        if (!self)
            co_return;
        self->m_accepting = false;
        // A refused take-over keeps the dialog open: the request has said why.
        if (accepted)
            VelkoDialog::finish(self, true);
    }(this, m_acceptAction);
}

QCoro::Task<bool> OnlineOrderDetailDialog::open(QWidget *context, QList<OrderDetailPojo> lines, Accept accept)
{
    const std::optional<QVariant> answer
        = co_await velkoAlert::openAlertDialog(context, new OnlineOrderDetailDialog(lines, std::move(accept), context));
    // A dialog closed without an answer counts as not accepted.
    co_return answer && answer->toBool();
}
