/*
 * Reads and writes one cash entry. The optional texts are read through a table of keys and
 * members, the three ids through a helper that turns null into an empty text. Writing names each
 * key by hand, so a new field needs a change in both places.
 */
#include "orders/CashFlowData.h"

#include <utility>

namespace {

// The fields that may be absent.
constexpr std::pair<const char *, OptText CashFlowData::*> kCashFlowTexts[] = {{"date_time", &CashFlowData::dateTime},
    {"cash_amount", &CashFlowData::cashAmount}, {"type", &CashFlowData::type}, {"username", &CashFlowData::username},
    {"description", &CashFlowData::description}, {"payment_mode", &CashFlowData::paymentMode},
    {"category_name", &CashFlowData::categoryName}};

// Null is caught before form sees it, so an id is a plain text and toJson can write it without a
// check.
QString cashFlowId(JsonText::Reader &r, const char *key)
{
    return r.isNull(key) ? QString() : r.form(key);
}

} // namespace

std::optional<CashFlowData> CashFlowData::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CashFlowData d;
    // A reader that has already failed goes straight to finish, before any key is looked up.
    if (!r.ok())
        return r.finish(std::move(d), QStringLiteral("cash flow entry"), error);
    d.id = cashFlowId(r, "id");
    d.payMode = cashFlowId(r, "pay_mode");
    d.catId = cashFlowId(r, "cat_id");
    // The second part of each pair is a pointer to a member. A null "type", for example, leaves
    // d.type absent, and toJson then drops that key.
    for (const auto &[key, member] : kCashFlowTexts) {
        if (!r.isNull(key))
            d.*member = r.formIfPresent(key);
    }
    return r.finish(std::move(d), QStringLiteral("cash flow entry"), error);
}

Json CashFlowData::toJson() const
{
    // Ten keys are written when nothing is absent: three ids and seven optional texts.
    Json j = JsonText::object(10);
    // An empty text stays: it is what the service sent.
    const auto put = [&j](const char *key, const OptText &value) {
        if (value)
            j[key] = JsonText::toStd(*value);
    };
    j["id"] = JsonText::toStd(id);
    put("date_time", dateTime);
    put("cash_amount", cashAmount);
    put("type", type);
    put("username", username);
    put("description", description);
    j["pay_mode"] = JsonText::toStd(payMode);
    put("payment_mode", paymentMode);
    j["cat_id"] = JsonText::toStd(catId);
    put("category_name", categoryName);
    return j;
}
