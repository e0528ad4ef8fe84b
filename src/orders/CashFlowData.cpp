#include "orders/CashFlowData.h"

#include <utility>

namespace {

// The fields in the order the service writes them.
constexpr std::pair<const char *, OptText CashFlowData::*> kCashFlowFields[] = {{"id", &CashFlowData::id},
    {"date_time", &CashFlowData::dateTime}, {"cash_amount", &CashFlowData::cashAmount}, {"type", &CashFlowData::type},
    {"username", &CashFlowData::username}, {"description", &CashFlowData::description},
    {"pay_mode", &CashFlowData::payMode}, {"payment_mode", &CashFlowData::paymentMode},
    {"cat_id", &CashFlowData::catId}, {"category_name", &CashFlowData::categoryName}};

} // namespace

std::optional<CashFlowData> CashFlowData::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CashFlowData d;
    for (const auto &[key, member] : kCashFlowFields) {
        if (r.ok() && !r.isNull(key))
            d.*member = r.formIfPresent(key);
    }
    return r.finish(std::move(d), QStringLiteral("cash flow entry"), error);
}

Json CashFlowData::toJson() const
{
    Json j = Json::object();
    // An empty text stays: it is what the service sent.
    for (const auto &[key, member] : kCashFlowFields) {
        if (const OptText &value = this->*member)
            j[key] = JsonText::toStd(*value);
    }
    return j;
}
