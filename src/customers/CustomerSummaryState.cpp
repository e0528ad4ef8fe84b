#include "customers/CustomerSummaryState.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orders/OrderValues.h"

CustomerSummaryState::CustomerSummaryState(QObject *parent)
    : QObject(parent)
{
    if (const std::optional<CustomerPojo> &c = OrderValues::selCustomer) {
        m_hasCustomer = true;
        m_id = c->id.value_or(QString());
        m_name = c->name.value_or(QString());
        m_phone = c->phone_no.value_or(QString());
        // Only the first card is the customer's.
        if (c->cardData && !c->cardData->isEmpty())
            m_balance = c->cardData->first().current_balance.value_or(QString());
    }
    m_businessType = KeyConst::retriveString(SettingKey::BusinessType);
    m_outletName = KeyConst::retriveString(SettingKey::RestaurantName);
    m_walletName = KeyConst::retriveString(SettingKey::WalletName);
}

QString CustomerSummaryState::balanceLine() const
{
    if (m_balance.isEmpty())
        return {};
    return m_walletName + u' ' + tr_("txt_balance") + QStringLiteral(" : ") + PrintFormat::setFormat(m_balance);
}

QVariantMap CustomerSummaryState::historyArgs() const
{
    return {{QStringLiteral("custId"), m_id}, {QStringLiteral("custName"), m_name}};
}

QVariantMap CustomerSummaryState::orderNow()
{
    OrderValues::isDeliveryOrder = false;
    OrderValues::isAppointment = false;
    return {{QStringLiteral("title"), m_outletName}, {QStringLiteral("btn"), QStringLiteral("order_now")}};
}

QVariantMap CustomerSummaryState::deliveryOrder()
{
    OrderValues::isDeliveryOrder = true;
    OrderValues::isAppointment = false;
    const QString title = m_hasCustomer && !m_name.isEmpty() ? m_name : tr_("delivery");
    return {{QStringLiteral("title"), title}, {QStringLiteral("btn"), QStringLiteral("delivery_order")}};
}

QVariantMap CustomerSummaryState::appointment()
{
    OrderValues::isDeliveryOrder = false;
    OrderValues::isAppointment = true;
    return {{QStringLiteral("title"), m_outletName}, {QStringLiteral("btn"), QStringLiteral("appointment")}};
}

std::optional<QVariantMap> CustomerSummaryState::continueAnswer(bool yes)
{
    if (yes)
        return orderNow();
    OrderValues::selCustomer.reset();
    return std::nullopt;
}
