/*
 * Lets staff replace the payment type of an order, taking an online payment first when the new
 * type needs one. Choosing fills the state and the read-only field; pressing change validates the
 * form, obtains a payment record if necessary and sends the update to the service. The record is
 * kept in the state between attempts, so a refused update can be repeated without paying again.
 * The dialog finishes with the new type once the service accepts it, and otherwise stays open.
 */
#include "checkout/ChangePTDialog.h"

#include "catalog/PaymentModeDialog.h"
#include "checkout/OnlineTransDialog.h"
#include "core/AppLocalizations.h"
#include "orders/orderAPI.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QPointer>
#include <QVBoxLayout>

ChangePTDialog::ChangePTDialog(
    ChangePTInput input, const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(input))
    , m_provider(provider)
    , m_dialogs(OnlineTransDialog::dialogsFor(this, provider))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    // Given before screen() is first read at the end of the constructor, where the dialog has not
    // been shown yet.
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("changePTDialog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("change_payment_type"), this, nullptr, [this] { VelkoDialog::pop(this); }));
    m_form = new VelkoForm;
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(20, 16, 20, 8);
    form->setSpacing(12);
    VelkoTextField::Options current;
    current.val = m_state.input().payModeText;
    current.isReadOnly = true;
    m_current = new VelkoTextField(tr_("hint_current_pt"), current);
    m_current->setObjectName(QStringLiteral("changePTCurrent"));
    form->addWidget(m_current);
    VelkoTextField::Options chosen;
    // Read-only because the text comes from the type list: a click opens the list instead of
    // editing, and the validator needs only to test for emptiness.
    chosen.isReadOnly = true;
    chosen.onClick = [this] { chooseType(); };
    chosen.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("select_payment_type");
        return std::nullopt;
    };
    m_new = new VelkoTextField(tr_("new_payment_type"), chosen);
    m_new->setObjectName(QStringLiteral("changePTNew"));
    form->addWidget(m_new);
    l->addWidget(m_form);
    m_change = new VelkoButton(
        tr_("txt_change"), [this] { changePressed(); }, 16, nullptr, true, true);
    m_change->setObjectName(QStringLiteral("changePTChange"));
    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->addWidget(m_change);
    l->addLayout(actions);
    m_state.getData();
    // Sizes the dialog once now; later screen changes arrive through the watch's callback.
    fitScreen(m_watch->screen());
}

// Opens the dialog and returns the type the service accepted, or nothing when it was closed
// without a change.
QCoro::Task<std::optional<PaymentMode>> ChangePTDialog::open(
    QWidget *context, const PlaceOrderProvider &provider, ChangePTInput input)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new ChangePTDialog(std::move(input), provider, context));
    if (!v || !v->canConvert<PaymentMode>())
        co_return std::nullopt;
    co_return v->value<PaymentMode>();
}

QCoro::Task<void> ChangePTDialog::chooseType()
{
    // The customer has paid for the kept type: it stays until the service takes the change.
    if (!m_state.canChoose())
        co_return;
    QPointer<ChangePTDialog> self(this);
    const std::optional<PaymentMode> mode = co_await PaymentModeDialog::open(this, m_state.types(), m_state.chosen());
    // Nothing is touched if this dialog has gone, the list was closed or the state turns the
    // choice down, so the field keeps showing the type the state holds.
    if (!self || !mode || !self->m_state.choose(*mode))
        co_return;
    self->m_new->setText(mode->type.value_or(QString()));
    // Validated again at once, so an error left by an earlier press with no type disappears.
    self->m_new->validate();
}

// Picks one of three ways: a kept payment record is sent again, a type with an online payment is
// paid first, and any other type is sent without a record.
QCoro::Task<void> ChangePTDialog::changePressed()
{
    if (!m_form->validate() || !m_state.chosen())
        co_return;
    // A record here means the customer has already paid and the update did not go through. Only
    // the update is repeated; going on to the payment below would charge a second time.
    if (m_state.record()) {
        co_await changePT(m_state.record());
        co_return;
    }
    const std::optional<ChangePTState::Online> online
        = ChangePTState::onlinePaymentFor(m_state.chosen()->id.value_or(QString()));
    if (online)
        co_await allowOnlinePayment(*online);
    else
        co_await changePT(std::nullopt);
}

// Takes the order's grand total through the integration and, given a record, goes on to change the
// type.
QCoro::Task<void> ChangePTDialog::allowOnlinePayment(ChangePTState::Online online)
{
    QPointer<ChangePTDialog> self(this);
    // Lives in the coroutine's frame, so it stays valid for the whole wait on the payment.
    PaymentIntegrateHelper helper;
    helper.type = online.kind;
    helper.provider = online.provider;
    helper.orderNo = m_state.input().orderNo;
    helper.amount = m_state.input().grandTotal;
    helper.token = m_state.input().token;
    helper.context = this;
    helper.dialogs = m_dialogs;
    const std::optional<QString> record = co_await helper.initIntegrate();
    // Without a record nothing was kept or sent: the order keeps its type and staff can press
    // again or choose another.
    if (!self || !record || record->isEmpty())
        co_return;
    // Kept before the update is sent; if it came after, a failed update would lose the record and
    // the next press would ask for payment again.
    self->m_state.keep(*record);
    co_await self->changePT(record);
}

// Sends the new type to the service, with the payment's record if there is one. Callers must have
// checked that a type is chosen, because it is dereferenced at once.
QCoro::Task<void> ChangePTDialog::changePT(std::optional<QString> txnId)
{
    QPointer<ChangePTDialog> self(this);
    // A copy, so the dialog finishes with the very type that was sent, whatever happens to the
    // state during the wait.
    const PaymentMode mode = *m_state.chosen();
    const QString orderId = m_state.input().orderId;
    const std::optional<Json> reply
        = co_await orderAPI::updateOrderPayment(orderId, mode.id.value_or(QString()), this, std::move(txnId));
    // A refused or missing acceptance leaves the dialog open with its choice and any kept record,
    // ready for another press.
    if (self && ChangePTState::accepted(reply))
        VelkoDialog::finish(self, QVariant::fromValue(mode));
}

// Bounds the dialog's width by the theme's box widths, but leaves at least 32 pixels of the screen
// free.
void ChangePTDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    // On a screen 360 wide, most is 328, so a box minimum of 400 would be cut to 328.
    const int minimum = int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), most));
    setMinimumWidth(minimum);
    // The outer qMax keeps the maximum from falling below the minimum just set.
    setMaximumWidth(qMax(minimum, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most))));
}
