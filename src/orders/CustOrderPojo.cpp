/*
 * Converts one entry of a customer's order history from and to JSON. Both directions run over the
 * same field table, so a key cannot differ between reading and writing. A new field needs a member
 * and a row in the table, and no change to the two methods.
 */
#include "orders/CustOrderPojo.h"

#include "catalog/RecordText.h"

namespace {
using RecordText::Read;
// Each row ties a member to its JSON key and to the way it is read. The order id alone is read as
// Form, the other fields as String.
const RecordText::TextField<CustOrderPojo> kCustOrderFields[] = {
    {&CustOrderPojo::order_id, "order_id", nullptr, Read::Form},
    {&CustOrderPojo::order_no, "order_no", nullptr, Read::String},
    {&CustOrderPojo::token, "token", nullptr, Read::String},
    {&CustOrderPojo::order_time, "order_time", nullptr, Read::String},
    {&CustOrderPojo::order_timestamp, "order_timestamp", nullptr, Read::String},
    {&CustOrderPojo::grand_total, "grand_total", nullptr, Read::String},
    {&CustOrderPojo::status, "status", nullptr, Read::String},
    {&CustOrderPojo::username, "username", nullptr, Read::String},
    {&CustOrderPojo::name, "name", nullptr, Read::String},
    {&CustOrderPojo::status_text, "status_text", nullptr, Read::String},
    {&CustOrderPojo::part_payment_flag, "part_payment_flag", nullptr, Read::String},
    {&CustOrderPojo::part_payment_amt, "part_payment_amt", nullptr, Read::String},
    {&CustOrderPojo::pay_mode, "pay_mode", nullptr, Read::String},
    {&CustOrderPojo::payment_mode, "payment_mode", nullptr, Read::String},
};
} // namespace

// The text "customer order" is the record's name, handed over together with the error target.
std::optional<CustOrderPojo> CustOrderPojo::fromJson(const Json &obj, QString *error)
{
    return RecordText::fromJson<CustOrderPojo>(obj, kCustOrderFields, "customer order", error);
}

Json CustOrderPojo::toJson() const
{
    return RecordText::toJson(*this, kCustOrderFields);
}
