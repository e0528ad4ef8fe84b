/*
 * Converts a payment type between the service's JSON and its stored row, and answers the questions
 * asked of it. The two forms name their members differently: per_charge is stored as charge_per
 * and fc_wallet_type as foodcout_wallet. Defaults are filled in on the way, "no" for the wallet
 * flag and "0" for the charge.
 */
#include "catalog/PaymentMode.h"

#include "core/PrintFormat.h"

#include <QDebug>
#include <cmath>

std::optional<PaymentMode> PaymentMode::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    PaymentMode p;
    p.id = r.form("id");
    p.type = r.form("type");
    p.is_rounding = r.form("is_rounding_on");
    p.charge_per = r.formIfPresent("per_charge");
    // A missing charge is left unset without a log line; only a text that gives no finite number
    // is replaced.
    if (p.charge_per) {
        const std::optional<double> charge = PrintFormat::parseNumber(*p.charge_per);
        if (!charge || !std::isfinite(*charge)) {
            qWarning().noquote() << "payment type" << p.id.value_or(QString()) << ": per_charge" << *p.charge_per
                                 << "is not a number, kept as 0";
            p.charge_per = QStringLiteral("0");
        }
    }
    const OptText wallet = r.text("fc_wallet_type");
    p.foodcout_wallet = JsonText::filled(wallet) ? *wallet : QStringLiteral("no");
    return r.finish(std::move(p), QStringLiteral("payment type ") + *p.id, error);
}

PaymentMode PaymentMode::fromMap(const QVariantMap &row)
{
    PaymentMode p;
    p.id = RecordText::fromColumn(row, "payment_type_id");
    p.type = RecordText::fromColumn(row, "type");
    p.is_rounding = RecordText::fromColumn(row, "is_rounding");
    p.charge_per = RecordText::fromColumn(row, "charge_per");
    const OptText wallet = RecordText::fromColumn(row, "foodcout_wallet");
    p.foodcout_wallet = JsonText::filled(wallet) ? *wallet : QStringLiteral("no");
    return p;
}

QVariantMap PaymentMode::toMap() const
{
    // An unset or empty charge is stored as "0", which chargePercent reads as the same 0 per cent.
    return {{QStringLiteral("payment_type_id"), RecordText::column(id)},
        {QStringLiteral("type"), RecordText::column(type)},
        {QStringLiteral("is_rounding"), RecordText::column(is_rounding)},
        {QStringLiteral("charge_per"), JsonText::filled(charge_per) ? *charge_per : QStringLiteral("0")},
        {QStringLiteral("foodcout_wallet"),
            JsonText::filled(foodcout_wallet) ? *foodcout_wallet : QStringLiteral("no")}};
}

bool PaymentMode::isCash() const
{
    // type is tested first because it may be unset; the comparisons in the methods below are
    // simply false for an unset value.
    return type && type->toLower() == u"cash";
}

bool PaymentMode::isFoc() const
{
    return type == u"foc";
}

bool PaymentMode::isFoodCourtWallet() const
{
    return foodcout_wallet == u"yes";
}

bool PaymentMode::isRoundingOn() const
{
    return is_rounding == u"on";
}

double PaymentMode::chargePercent() const
{
    if (!JsonText::filled(charge_per))
        return 0;
    // Parsed again because the text may come from fromMap, which takes the column unchecked.
    const std::optional<double> charge = PrintFormat::parseNumber(*charge_per);
    return charge && std::isfinite(*charge) ? *charge : 0;
}
