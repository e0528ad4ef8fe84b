#include "online/CancelDeliveryOrderDialogState.h"

#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "online/weraFoodAPI.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

QStringList cancelReasons(const QString &keyPrefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << AppLocalizations::of().translate(keyPrefix + QString::number(i));
    return out;
}

} // namespace

CancelDeliveryOrderDialogState::CancelDeliveryOrderDialogState(
    Order_DetailPojo order, QString orderId, double refundAmount)
    : m_order(std::move(order))
    , m_orderId(std::move(orderId))
    , m_refund(refundAmount)
{ }

void CancelDeliveryOrderDialogState::getData()
{
    m_recipeInventory = KeyConst::retriveString(SettingKey::RecipeInventory);
    if (m_order.payment_status == u"paid" || DeliveryOrderHelper::isPartPaid(m_order))
        m_payModes = DBPaymentType::getPaymenttype();
    const OptText &type = m_order.order_type;
    if (type == u"appointment")
        m_reasons = cancelReasons(u"appointment_reason_list"_qs, 10);
    else if (type == DeliveryOrderHelper::WERAFOOD)
        m_reasons = cancelReasons(u"wf_reason_list"_qs, 5);
    else
        m_reasons = cancelReasons(u"reason_list"_qs, 10);
    m_reason = m_reasons.value(0);
}

void CancelDeliveryOrderDialogState::selectPayMode(int index, bool selected)
{
    if (!selected)
        m_payMode.reset();
    else if (index >= 0 && index < m_payModes.size())
        m_payMode = m_payModes.at(index);
}

std::optional<QString> CancelDeliveryOrderDialogState::refusal(const QString &typedReason) const
{
    if (asksOtherReason() && typedReason.trimmed().isEmpty())
        return u"empty_reason"_qs;
    if (showsRefund() && !m_payMode)
        return u"empty_payment_type"_qs;
    return std::nullopt;
}

api_service::Form CancelDeliveryOrderDialogState::body(const QString &typedReason, const QDateTime &now) const
{
    api_service::Form body {{u"cancellation_reason"_qs, asksOtherReason() ? typedReason : m_reason},
        {u"cancellation_date_time"_qs, now.toString(u"yyyy-MM-dd HH:mm:ss"_qs)}};
    if (m_payMode) {
        body.append({u"refund_amt_pay_mode"_qs, m_payMode->id.value_or(QString())});
        body.append({u"refund_amount"_qs, PrintFormat::money(m_refund)});
    }
    // The setting is "yes" here, not "true".
    if (m_recipeInventory == u"yes")
        body.append({u"inventory_consume"_qs, u"no"_qs});
    const OptText &type = m_order.order_type;
    if (type == DeliveryOrderHelper::WERAFOOD) {
        // The platform's rejection id is the reason's place in its list, counted from 1.
        const qsizetype at = m_reasons.indexOf(m_reason);
        if (at >= 0)
            body.append({u"rejection_id"_qs, QString::number(at + 1)});
    } else if (type != DeliveryOrderHelper::CUSTOMER_APP) {
        body.append({u"part_payment_flag"_qs, u"no"_qs});
    }
    return body;
}

QCoro::Task<bool> CancelDeliveryOrderDialogState::refundOrder(QString typedReason, QObject *ctx) const
{
    const api_service::Form fields = body(typedReason, Platform::clock().now());
    const QString cancelled = QStringLiteral("4");
    const OptText type = m_order.order_type;
    Json reply;
    if (type == DeliveryOrderHelper::WERAFOOD)
        reply = co_await weraFoodAPI::changeStatusOrderApp(m_orderId, cancelled, fields, ctx);
    else if (type == DeliveryOrderHelper::CUSTOMER_APP)
        reply = co_await orderAPI::changeStatusCustApp(m_orderId, cancelled, fields, ctx);
    else
        reply = co_await orderAPI::updateStatus(m_orderId, cancelled, fields, ctx);
    co_return orderAPI::succeeded(reply);
}
