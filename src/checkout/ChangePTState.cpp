/*
 * Holds the rules for changing a stored order's payment type: which types can be offered, which
 * need an electronic payment first, and when the service's reply counts as success.
 */
#include "checkout/ChangePTState.h"

#include "catalog/DBPaymentType.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

ChangePTState::ChangePTState(ChangePTInput input)
    : m_input(std::move(input))
{ }

// The current type is left out by id; a type without an id counts as "", so it is dropped only
// when payMode is empty too.
void ChangePTState::getData()
{
    m_types = DBPaymentType::getPaymenttype();
    m_types.removeIf([this](const PaymentMode &m) { return m.id.value_or(QString()) == m_input.payMode; });
}

bool ChangePTState::choose(const PaymentMode &mode)
{
    if (!canChoose())
        return false;
    m_chosen = mode;
    return true;
}

std::optional<ChangePTState::Online> ChangePTState::onlinePaymentFor(const QString &paymentTypeId)
{
    const std::pair<QLatin1StringView, Online> mapped[] = {
        {SettingKey::BharatPePayModeQrCode, {QStringLiteral("bharatpe"), QStringLiteral("qr_code")}},
        {SettingKey::BharatPePayModeCm, {QStringLiteral("bharatpe"), QStringLiteral("card_machine")}},
        {SettingKey::NmiPayMode, {QStringLiteral("nmi"), QStringLiteral("nmi")}},
    };
    // An unset mapping ("") never matches.
    if (paymentTypeId.isEmpty())
        return std::nullopt;
    // The settings are read on each call. If two hold the same id, the first in the list wins.
    for (const auto &[key, online] : mapped) {
        if (paymentTypeId == KeyConst::retriveString(key))
            return online;
    }
    return std::nullopt;
}

bool ChangePTState::accepted(const std::optional<Json> &reply)
{
    // contains() must come before operator[], which needs an existing key on a const object. The
    // text "1" is refused.
    return reply && reply->is_object() && reply->contains("success") && (*reply)["success"].is_number()
        && (*reply)["success"] == 1;
}
