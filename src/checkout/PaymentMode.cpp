/*
 * Turns a payment type from the service's JSON into a record and the record into a database row,
 * renaming members on the way, such as per_charge to charge_per.
 */
#include "checkout/PaymentMode.h"

std::optional<PaymentMode> PaymentMode::fromJson(const Json &obj, QString *error)
{
    PaymentMode p;
    p.id = JsonText::get(obj, "id");
    p.type = JsonText::get(obj, "type");
    p.is_rounding = JsonText::get(obj, "is_rounding_on");
    p.charge_per = RecordText::textIfPresent(obj, "per_charge");
    bool ok = true;
    // The one member that can reject the whole record; null passes and becomes "no" below.
    const OptText wallet = RecordText::string(obj, "fc_wallet_type", ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("payment type %1: fc_wallet_type is not a string").arg(*p.id);
        return std::nullopt;
    }
    p.foodcout_wallet = RecordText::filled(wallet) ? *wallet : QStringLiteral("no");
    return p;
}

QVariantMap PaymentMode::toMap() const
{
    // The defaults are applied again here because the fields are public and a record need not come
    // from fromJson.
    return {{QStringLiteral("payment_type_id"), RecordText::column(id)},
        {QStringLiteral("type"), RecordText::column(type)},
        {QStringLiteral("is_rounding"), RecordText::column(is_rounding)},
        {QStringLiteral("charge_per"), RecordText::filled(charge_per) ? *charge_per : QStringLiteral("0")},
        {QStringLiteral("foodcout_wallet"),
            RecordText::filled(foodcout_wallet) ? *foodcout_wallet : QStringLiteral("no")}};
}
