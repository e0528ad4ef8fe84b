/*
 * Moves a customer between three forms: the service's JSON, the record and a row of the local
 * customer table. Reading JSON fills the plain texts from a field table and then takes the lists
 * and the birth date one by one. The row form is much smaller than the JSON form, and its canteen
 * flag must be the same for writing and reading if the id and card are to survive.
 */
#include "orders/CustomerPojo.h"

#include "catalog/RecordText.h"

namespace {
using RecordText::Read;
// The texts of a customer object; its lists and birth date are read apart.
const RecordText::TextField<CustomerPojo> kCustomerTexts[] = {
    {&CustomerPojo::id, "id", nullptr, Read::Form},
    {&CustomerPojo::name, "name", nullptr, Read::String},
    {&CustomerPojo::address, "address", nullptr, Read::String},
    {&CustomerPojo::email, "email", nullptr, Read::String},
    {&CustomerPojo::phone_no, "phone_no", nullptr, Read::String},
    {&CustomerPojo::tax_id, "tax_id", nullptr, Read::String},
    {&CustomerPojo::points, "points", nullptr, Read::Form},
    {&CustomerPojo::wallet_credit_customer, "wallet_credit_customer", nullptr, Read::FormIfPresent},
    {&CustomerPojo::due_amt, "due_amt", nullptr, Read::FormIfPresent},
    {&CustomerPojo::card_issue_date, "card_issue_date", nullptr, Read::FormIfPresent},
    {&CustomerPojo::card_expiry_date, "card_expiry_date", nullptr, Read::FormIfPresent},
    {&CustomerPojo::cardno, "cardno", nullptr, Read::FormIfPresent},
    {&CustomerPojo::wallet_balance, "wallet_balance", nullptr, Read::FormIfPresent},
};
} // namespace

std::optional<CustomerPojo> CustomerPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CustomerPojo c;
    // Uses the same reader as the lists below, so an error in any field reaches the one finish
    // call at the end.
    RecordText::readFields(r, c, kCustomerTexts);
    c.address_json = r.list<AddressPojo>("address_json", &AddressPojo::fromJson);
    // The service's empty date means no birth date.
    if (!r.isNull("birth_date")) {
        const QString birth = r.form("birth_date");
        if (birth != QLatin1String("0000-00-00"))
            c.birth_date = birth;
    }
    // A reply without cards gives an empty list, not an absent one, so toJson writes card_data for
    // each record read here. Addresses and custom fields keep the difference.
    c.cardData = r.list<CardPojo>("card_data", &CardPojo::fromJson).value_or(QList<CardPojo>());
    c.customer_custom_fields = r.list<FieldPojo>("customer_custom_fields", &FieldPojo::fromJson);
    return r.finish(std::move(c), "customer", error);
}

Json CustomerPojo::toJson() const
{
    using JsonText::of;
    // The birth date, due amount, wallet values, cardno and card dates are not written, so a
    // record read back from this map has lost them.
    Json j = Json::object();
    j["id"] = of(id);
    j["name"] = of(name);
    j["address"] = of(address);
    if (address_json)
        j["address_json"] = JsonText::array(*address_json);
    j["email"] = of(email);
    j["phone_no"] = of(phone_no);
    j["tax_id"] = of(tax_id);
    j["points"] = of(points);
    if (cardData)
        j["card_data"] = JsonText::array(*cardData);
    if (customer_custom_fields)
        j["customer_custom_fields"] = JsonText::array(*customer_custom_fields);
    return j;
}

// The pointer leads into this record's own list: it holds only while the record lives and its
// cards are not changed. It is null both for an absent and for an empty list.
const CardPojo *CustomerPojo::firstCard() const
{
    return cardData && !cardData->isEmpty() ? &cardData->first() : nullptr;
}

QVariantMap CustomerPojo::toMap(bool canteen) const
{
    using RecordText::column;
    QVariantMap row;
    row.insert(QStringLiteral("cust_name"), column(name));
    row.insert(QStringLiteral("cust_phone"), column(phone_no));
    // No screen sets an alternate phone.
    row.insert(QStringLiteral("cust_alt_phone"), QStringLiteral(""));
    // Without canteen the row ends here with its three columns.
    if (!canteen)
        return row;
    // An absent id leaves the column out of the row altogether.
    if (id)
        row.insert(QStringLiteral("cust_id"), *id);
    // Only the first card fits into the row; further cards are not kept. A customer with no card
    // gets none of these three columns.
    if (const CardPojo *card = firstCard()) {
        row.insert(QStringLiteral("card_no"), column(card->card_number));
        row.insert(QStringLiteral("balance"), column(card->current_balance));
        row.insert(QStringLiteral("membership_id"), column(card->id));
    }
    return row;
}

// Wraps the row in a look-up function for fromColumns, which uses it only during the call. With
// canteen the result has one card even if the row has no card columns; its values are then absent.
CustomerPojo CustomerPojo::fromMap(const QVariantMap &row, bool canteen)
{
    return fromColumns([&row](const QString &name) { return RecordText::fromColumn(row, name); }, canteen);
}
