/*
 * Reads and writes a customer order record by walking two parallel lists, one of member pointers
 * and one of JSON keys, so fromJson() and toJson() cover the same texts in the same order.
 */
#include "customers/CustOrderPojo.h"

#include <iterator>

namespace {

// The texts after order_id, in the record's order.
constexpr OptText CustOrderPojo::*kCustOrderTexts[] = {&CustOrderPojo::order_no, &CustOrderPojo::token,
    &CustOrderPojo::order_time, &CustOrderPojo::order_timestamp, &CustOrderPojo::grand_total, &CustOrderPojo::status,
    &CustOrderPojo::username, &CustOrderPojo::name, &CustOrderPojo::status_text, &CustOrderPojo::part_payment_flag,
    &CustOrderPojo::part_payment_amt, &CustOrderPojo::pay_mode, &CustOrderPojo::payment_mode};
constexpr const char *kCustOrderKeys[] = {"order_no", "token", "order_time", "order_timestamp", "grand_total", "status",
    "username", "name", "status_text", "part_payment_flag", "part_payment_amt", "pay_mode", "payment_mode"};
// Only the lengths are compared here. A new text has to go in at the same position in both lists,
// or it would be read and written under another text's key.
static_assert(std::size(kCustOrderTexts) == std::size(kCustOrderKeys));

} // namespace

std::optional<CustOrderPojo> CustOrderPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CustOrderPojo o;
    // order_id stays out of the lists because it is read through form(), not text().
    o.order_id = r.form("order_id");
    for (size_t i = 0; i < std::size(kCustOrderKeys); ++i)
        o.*kCustOrderTexts[i] = r.text(kCustOrderKeys[i]);
    return r.finish(std::move(o), "customer order", error);
}

Json CustOrderPojo::toJson() const
{
    Json j = Json::object();
    j["order_id"] = JsonText::of(order_id);
    for (size_t i = 0; i < std::size(kCustOrderKeys); ++i)
        j[kCustOrderKeys[i]] = JsonText::of(this->*kCustOrderTexts[i]);
    return j;
}
