/*
 * Lets the user tick the lines of an order to return and shows the total of what remains.
 * UpdateOrderState holds the picks and the sums; the widgets only mirror it, since a tap goes
 * through toggle to the state and refresh then redraws from it. continueClick asks the state what
 * comes next: a message, the new totals step, or cancelWhole when the whole order goes. Both waits
 * set m_busy against a second start, and check a QPointer afterwards because the screen may be
 * gone by then.
 */
#include "history/UpdateOrderScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "history/CancelOrderDialog.h"
#include "history/OrderChangeParts.h"
#include "inventory/Invhelper.h"
#include "orders/SendOrderPojo.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A line's row: a tap anywhere on it counts.
class ReturnLineRow : public QFrame
{
public:
    explicit ReturnLineRow(std::function<void()> tap)
        : m_tap(std::move(tap))
    {
        setMinimumHeight(56);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Qt sends the release to the widget that was pressed, so a finger that slid off the row
        // before lifting does not count as a tap.
        if (rect().contains(e->position().toPoint()))
            m_tap();
    }

private:
    std::function<void()> m_tap;
};

QLabel *returnText(const QString &text, int size, bool bold = false, Qt::Alignment align = Qt::AlignLeading)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    // Dish and modifier names are shown as written; with automatic detection, a name containing
    // markup could be drawn as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

UpdateOrderScreen::UpdateOrderScreen(AppScope &scope, Order_DetailPojo order, QString orderId, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(std::move(order), std::move(orderId), OrderLineText::Prices::of(&scope.placeOrderProvider()))
{
    setObjectName(QStringLiteral("updateOrder"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(tr_("select_return_items"), this, [this] { close(QString()); }));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(0);
    for (int i = 0; i < m_state.lines().size(); ++i) {
        const OrderLineText t = m_state.rowText(i);
        auto *row = new ReturnLineRow([this, i] { toggle(i); });
        row->setObjectName(QStringLiteral("returnLine"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(4, 8, 4, 8);
        auto *tick = new VelkoCheckBox(false, false, false, QString(), 18, [this, i] { toggle(i); });
        tick->setMinimumSize(48, 48);
        h->addWidget(tick, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        auto *first = new QHBoxLayout;
        QLabel *name = returnText(t.name, 18, true);
        QLabel *price = returnText(t.unitPrice, 18, false, Qt::AlignTrailing);
        first->addWidget(name, 1);
        first->addWidget(price);
        texts->addLayout(first);
        auto *second = new QHBoxLayout;
        QLabel *modifiers = returnText(t.modifiers, 15);
        QLabel *total = returnText(t.total, 18, true, Qt::AlignTrailing);
        second->addWidget(modifiers, 1);
        second->addWidget(total);
        texts->addLayout(second);
        QList<QLabel *> shown {name, price, modifiers, total};
        if (!t.saving.isEmpty()) {
            QLabel *saving = returnText(t.saving, 15, false, Qt::AlignTrailing);
            // This label is left out of `shown`, because refresh restyles those labels and would
            // overwrite the red.
            saving->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
            texts->addWidget(saving);
        }
        h->addLayout(texts, 1);
        column->addWidget(row);
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
        column->addWidget(rule);
        // The three lists grow together, so index i is the same line in each and in m_state;
        // refresh and toggle depend on that.
        m_rows << row;
        m_ticks << tick;
        m_texts << shown;
    }
    column->addStretch(1);
    scroll->setWidget(list);
    l->addWidget(scroll, 1);

    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(16, 8, 16, 12);
    foot->setSpacing(8);
    QWidget *totalRow = velkoOrder::calRow(tr_("txt_grand_total"), QString());
    const QList<QLabel *> totalLabels = totalRow->findChildren<QLabel *>();
    // The row was built with an empty value, and its last label is taken to be the one for it.
    // Without labels m_total stays null, which refresh allows for.
    m_total = totalLabels.isEmpty() ? nullptr : totalLabels.last();
    if (m_total)
        m_total->setObjectName(QStringLiteral("returnTotal"));
    foot->addWidget(totalRow);
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    m_continue = new VelkoButton(
        tr_("btn_continue"), [this] { continueClick(); }, 0, nullptr, true, true);
    m_continue->setObjectName(QStringLiteral("returnContinue"));
    foot->addWidget(m_continue);
    l->addLayout(foot);
    refresh();
}

void UpdateOrderScreen::toggle(int row)
{
    m_state.toggle(row);
    refresh();
}

void UpdateOrderScreen::refresh()
{
    const QColor text = ColorHelper::theme().text;
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool picked = m_state.isPicked(i);
        m_ticks.at(i)->setTicked(picked);
        // A picked line's texts are drawn at half strength.
        QColor c = text;
        c.setAlphaF(picked ? 0.5 : 1.0);
        // HexArgb keeps the alpha that the plain colour name would lose: black at half strength
        // becomes "#80000000".
        for (QLabel *label : m_texts.at(i))
            label->setStyleSheet(QStringLiteral("color:%1;").arg(c.name(QColor::HexArgb)));
    }
    if (m_total) {
        // The currency goes in front only when the amounts read; otherwise the state's text stands
        // alone.
        const bool money = m_state.readable();
        m_total->setText(money ? m_scope.placeOrderProvider().currency() + m_state.totalText() : m_state.totalText());
    }
}

QCoro::Task<void> UpdateOrderScreen::continueClick()
{
    // A second press while a dialog or the totals step is open would start the same change twice.
    if (m_busy)
        co_return;
    switch (m_state.next()) {
    case UpdateOrderState::Next::NothingPicked:
        ApiResponse::showMsg(tr_("select_min_one_item"));
        co_return;
    case UpdateOrderState::Next::Unreadable:
        ApiResponse::showMsg(tr_("order_amount_unreadable"));
        co_return;
    case UpdateOrderState::Next::EarlierDay:
        ApiResponse::showMsg(tr_("update_order_restriction_msg"));
        co_return;
    case UpdateOrderState::Next::CancelWhole:
        co_await cancelWhole();
        co_return;
    case UpdateOrderState::Next::Update:
        break;
    }
    const auto &totals = OrderChangeParts::current().updateTotals;
    if (!totals)
        co_return;
    QPointer<UpdateOrderScreen> self(this);
    m_busy = true;
    // A local of the coroutine, so it stays alive until the totals step has answered.
    const UpdateHandOver handOver = m_state.handOver();
    const std::optional<QString> result = co_await totals(this, handOver);
    if (!self)
        co_return;
    self->m_busy = false;
    // No result means the step was left without a change: the screen stays open with its picks,
    // and continue works again.
    if (result)
        self->close(*result);
}

// Cancels the whole order after a confirmation and, when the setting is on, the PIN. Any refusal
// on the way leaves `result` empty, which frees m_busy and keeps the screen open.
QCoro::Task<void> UpdateOrderScreen::cancelWhole()
{
    QPointer<UpdateOrderScreen> self(this);
    m_busy = true;
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        this, new ConfirmationAlert(tr_("alert_titlecancel_order"), tr_("alert_msg_cancel_order"), {}, {}, this)));
    if (!self)
        co_return;
    bool go = answer == u"yes";
    if (go && KeyConst::retriveString(SettingKey::PinCancelOrderStatus) == u"enable") {
        const auto &askPin = OrderChangeParts::current().askPin;
        // The "yes" alone no longer counts once a PIN is required: only askPin can set this back
        // to true, so without a PIN pad the cancel does not go ahead.
        go = false;
        if (askPin)
            go = co_await askPin(self, QString(SettingKey::PinCancelOrder), tr_("cancel_order"), tr_("txt_are_sure"),
                tr_("alert_msg_cancel_order"));
        if (!self)
            co_return;
    }
    std::optional<QVariantMap> result;
    if (go)
        result = co_await CancelOrderDialog::cancel(self, self->m_state.order(), self->m_state.orderId());
    if (!self)
        co_return;
    self->m_busy = false;
    if (!result)
        co_return;
    // The stock is handled here, before closing, which is why ServerOrderActions::updateOrder
    // passes false for it on "cancelled".
    if (result->value(u"inv"_qs).toString() == u"yes") {
        // The returned dishes go back into the terminal's stock.
        Invhelper().cancelServerOrder(self->m_state.order());
    }
    if (result->value(u"status"_qs).toString() == u"cancelled")
        self->close(u"cancelled"_qs);
}

void UpdateOrderScreen::close(const QString &result)
{
    if (Navigator *nav = m_scope.navigator())
        nav->pop(result.isEmpty() ? QVariant() : QVariant(result));
}
