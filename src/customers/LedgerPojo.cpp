/*
 * Reads and writes a ledger entry through one table that ties each member to its JSON key.
 * fromJson and toJson hand the same table to the RecordText helpers, so a key is spelled once and
 * both directions stay in step. A member added to the struct stays out of the JSON until it gets a
 * row here.
 */
#include "customers/LedgerPojo.h"

#include "catalog/RecordText.h"

namespace {
using RecordText::Read;
// In the order the entry is written.
const RecordText::TextField<LedgerPojo> kLedgerFields[] = {
    {&LedgerPojo::id, "id", nullptr, Read::Form},
    {&LedgerPojo::customer_id, "customer_id", nullptr, Read::Form},
    {&LedgerPojo::customer_membership_id, "customer_membership_id", nullptr, Read::Form},
    {&LedgerPojo::amount, "amount", nullptr, Read::Form},
    {&LedgerPojo::transaction_type, "transaction_type", nullptr, Read::String},
    {&LedgerPojo::current_balance, "current_balance", nullptr, Read::Form},
    {&LedgerPojo::added_balance, "added_balance", nullptr, Read::Form},
    {&LedgerPojo::new_balance, "new_balance", nullptr, Read::Form},
    {&LedgerPojo::minus_balance, "minus_balance", nullptr, Read::Form},
    {&LedgerPojo::transaction_date_time, "transaction_date_time", nullptr, Read::String},
    {&LedgerPojo::outlet_id, "outlet_id", nullptr, Read::Form},
    {&LedgerPojo::user_id, "user_id", nullptr, Read::Form},
    {&LedgerPojo::payment_mode, "payment_mode", nullptr, Read::Form},
    {&LedgerPojo::order_id, "order_id", nullptr, Read::Form},
    {&LedgerPojo::comment, "comment", nullptr, Read::String},
    {&LedgerPojo::created_at, "created_at", nullptr, Read::String},
    {&LedgerPojo::updated_at, "updated_at", nullptr, Read::String},
    {&LedgerPojo::order_no, "order_no", nullptr, Read::String},
    {&LedgerPojo::order_time, "order_time", nullptr, Read::String},
    {&LedgerPojo::currency, "currency", nullptr, Read::String},
    {&LedgerPojo::payment_mode_text, "payment_mode_text", nullptr, Read::String},
};
} // namespace

std::optional<LedgerPojo> LedgerPojo::fromJson(const Json &obj, QString *error)
{
    // The last column of a row picks how its value is read: Form for ids and amounts such as
    // customer_id and new_balance, String for texts such as comment and currency.
    return RecordText::fromJson<LedgerPojo>(obj, kLedgerFields, "ledger entry", error);
}

Json LedgerPojo::toJson() const
{
    // Moving a row moves its key in the written entry.
    return RecordText::toJson(*this, kLedgerFields);
}
