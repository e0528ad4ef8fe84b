/*
 * Converts a payment mode's cash-out to and from JSON under the same three keys. Reading goes
 * through one Reader, whose finish() returns the record or nothing.
 */
#include "dayclose/PayModeCashOut.h"

std::optional<PayModeCashOut> PayModeCashOut::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    PayModeCashOut c;
    c.id = r.form("id", QString());
    c.type = r.text("type");
    c.cashOut = r.form("cash_out", QString());
    return r.finish(std::move(c), QStringLiteral("pay-mode cash out"), error);
}

Json PayModeCashOut::toJson() const
{
    Json j = JsonText::object(3);
    j["id"] = JsonText::toStd(id);
    j["type"] = JsonText::of(type);
    j["cash_out"] = JsonText::toStd(cashOut);
    return j;
}
