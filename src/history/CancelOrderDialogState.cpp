/*
 * Holds the choices of the cancel form and turns them into one of two requests. getData() has to
 * run first, since it fills the reasons, the pay modes and the stock question that the other
 * methods read. refusal() then tells whether the entries suffice, and send() posts either the
 * update body or the cancellation, judging success by a different number for each.
 */
#include "history/CancelOrderDialogState.h"

#include "catalog/DBPaymentType.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QVariantMap>

namespace {

QStringList orderCancelReasons(const QString &keyPrefix)
{
    QStringList out;
    // The translation keys are numbered from 1 to 10, for example "reason_list1" to
    // "reason_list10". The order matters, because the last entry is the one that asks for typed
    // text.
    for (int i = 1; i <= 10; ++i)
        out << AppLocalizations::of().translate(keyPrefix + QString::number(i));
    return out;
}

// "cancel_order" takes a cancellation with the number 0, "update_order" an update with 1.
bool successIs(const Json &reply, int code)
{
    // The type is checked before the value is read, so a success sent as the text "1" counts as a
    // refusal and does not throw.
    if (!reply.is_object() || !reply.contains("success") || !reply["success"].is_number())
        return false;
    return reply["success"].get<double>() == code;
}

} // namespace

CancelOrderDialogState::CancelOrderDialogState(
    Order_DetailPojo order, QString orderId, bool update, double refund, Json updateBody)
    : m_order(std::move(order))
    , m_orderId(std::move(orderId))
    , m_update(update)
    , m_refund(refund)
    , m_updateBody(updateBody.is_object() ? std::move(updateBody) : Json::object())
{ }

void CancelOrderDialogState::getData()
{
    const QString walletName = KeyConst::retriveString(SettingKey::WalletName);
    m_asksInventory = KeyConst::retriveString(SettingKey::RecipeInventory) == u"true";
    // Left unset when the outlet does not track stock, which keeps "inventory_consume" out of the
    // update body altogether.
    if (m_asksInventory)
        m_inventory = u"yes"_qs;
    m_payModes = DBPaymentType::getPaymenttype();
    // The wallet is offered only for an order that was paid with it, under the name from the
    // settings.
    if (m_order.pay_mode == u"-6") {
        PaymentMode wallet;
        wallet.id = u"-6"_qs;
        wallet.type = walletName;
        m_payModes.append(wallet);
    }
    m_reasons
        = orderCancelReasons(m_order.order_type == u"appointment" ? u"appointment_reason_list"_qs : u"reason_list"_qs);
    m_reason = m_reasons.value(0);
}

void CancelOrderDialogState::setInventory(bool consume)
{
    if (m_asksInventory)
        m_inventory = consume ? u"yes"_qs : u"no"_qs;
}

QString CancelOrderDialogState::cancelRefund() const
{
    // Paid in parts: only what was paid goes back, the order is still cancelled whole.
    if (m_order.pay_mode == u"-2")
        return PrintFormat::money(DeliveryOrderHelper::partPaid(m_order));
    // Without a grand total the refund is empty text, not zero.
    return m_order.grand_total.value_or(QString());
}

QString CancelOrderDialogState::refundText() const
{
    if (m_update)
        return PrintFormat::money(m_refund);
    return PrintFormat::setFormat(cancelRefund());
}

void CancelOrderDialogState::selectPayMode(int index, bool selected)
{
    if (!selected)
        m_payMode.reset();
    else if (index >= 0 && index < m_payModes.size())
        m_payMode = m_payModes.at(index);
}

std::optional<QString> CancelOrderDialogState::refusal(const QString &typedReason) const
{
    // The reason is checked before the pay mode, so with both missing the reason is reported
    // first. Text made only of spaces counts as empty.
    if (asksOtherReason() && typedReason.trimmed().isEmpty())
        return u"empty_reason"_qs;
    if (!m_payMode)
        return u"empty_payment_type"_qs;
    return std::nullopt;
}

bool CancelOrderDialogState::asksPasscode() const
{
    return m_update && KeyConst::retriveVal(SettingKey::CashierPin);
}

bool CancelOrderDialogState::passcodeMatches(const QString &code)
{
    return KeyConst::checkPin(SettingKey::OutletPin, code) == KeyConst::PinCheck::Accepted;
}

Json CancelOrderDialogState::updateFields(const QString &typedReason, const QDateTime &now) const
{
    // Works on a copy, so a second attempt after a refusal starts again from the prepared body.
    // Keys set below replace prepared ones of the same name.
    Json body = m_updateBody;
    body["rest_unique_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestUniqId));
    body["restaurant_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    if (m_inventory)
        body["inventory_consume"] = JsonText::toStd(*m_inventory);
    body["cancellation_reason"] = JsonText::toStd(sentReason(typedReason));
    // The time is passed in by the caller, which makes the body depend only on the state, the
    // settings and the arguments. It is sent in the form 2024-05-01 18:30:00.
    body["cancellation_date_time"] = JsonText::toStd(now.toString(u"yyyy-MM-dd HH:mm:ss"_qs));
    body["refund_amt_pay_mode"] = JsonText::toStd(m_payMode ? m_payMode->id.value_or(QString()) : QString());
    body["user_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::WaiterId));
    return body;
}

QCoro::Task<std::optional<QVariant>> CancelOrderDialogState::send(QString typedReason, QObject *ctx) const
{
    const QString payMode = m_payMode ? m_payMode->id.value_or(QString()) : QString();
    if (m_update) {
        Json body = updateFields(typedReason, Platform::clock().now());
        const Json reply = co_await orderAPI::updateOrderDetail(std::move(body), ctx);
        // The message and the result follow only on success 1; on anything else the caller gets
        // none and the dialog stays open.
        if (!successIs(reply, 1))
            co_return std::nullopt;
        ApiResponse::showMsg(tr_("order_update_msg"));
        co_return QVariant(u"updated"_qs);
    }
    // A whole refund goes as the service sent the total, unformatted.
    const Json reply
        = co_await orderAPI::cancelorder(m_orderId, sentReason(typedReason), cancelRefund(), payMode, ctx, m_inventory);
    if (!successIs(reply, 0))
        co_return std::nullopt;
    // "inv" carries the stock answer back to the caller, and is empty when the question was not
    // asked.
    QVariantMap result {{u"status"_qs, u"cancelled"_qs}, {u"inv"_qs, m_inventory.value_or(QString())}};
    co_return QVariant(result);
}
