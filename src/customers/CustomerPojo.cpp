#include "customers/CustomerPojo.h"

#include "catalog/RecordText.h"

namespace {

template <typename T> Json customerJsonList(const QList<T> &items)
{
    Json a = Json::array();
    for (const T &item : items)
        a.push_back(item.toJson());
    return a;
}

} // namespace

std::optional<CustomerPojo> CustomerPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CustomerPojo c;
    c.id = r.form("id");
    c.name = r.text("name");
    c.address = r.text("address");
    c.address_json = r.list<AddressPojo>("address_json", &AddressPojo::fromJson);
    c.email = r.text("email");
    c.phone_no = r.text("phone_no");
    c.tax_id = r.text("tax_id");
    c.points = r.form("points");
    c.wallet_credit_customer = r.formIfPresent("wallet_credit_customer");
    c.due_amt = r.formIfPresent("due_amt");
    c.card_issue_date = r.formIfPresent("card_issue_date");
    c.card_expiry_date = r.formIfPresent("card_expiry_date");
    c.cardno = r.formIfPresent("cardno");
    // The service's empty date means no birth date.
    if (!r.isNull("birth_date")) {
        const QString birth = r.form("birth_date");
        if (birth != QLatin1String("0000-00-00"))
            c.birth_date = birth;
    }
    c.wallet_balance = r.formIfPresent("wallet_balance");
    c.cardData = r.list<CardPojo>("card_data", &CardPojo::fromJson).value_or(QList<CardPojo>());
    c.customer_custom_fields = r.list<FieldPojo>("customer_custom_fields", &FieldPojo::fromJson);
    return r.finish(std::move(c), "customer", error);
}

Json CustomerPojo::toJson() const
{
    using JsonText::of;
    Json j = Json::object();
    j["id"] = of(id);
    j["name"] = of(name);
    j["address"] = of(address);
    if (address_json)
        j["address_json"] = customerJsonList(*address_json);
    j["email"] = of(email);
    j["phone_no"] = of(phone_no);
    j["tax_id"] = of(tax_id);
    j["points"] = of(points);
    if (cardData)
        j["card_data"] = customerJsonList(*cardData);
    if (customer_custom_fields)
        j["customer_custom_fields"] = customerJsonList(*customer_custom_fields);
    return j;
}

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
    if (!canteen)
        return row;
    if (id)
        row.insert(QStringLiteral("cust_id"), *id);
    if (const CardPojo *card = firstCard()) {
        row.insert(QStringLiteral("card_no"), column(card->card_number));
        row.insert(QStringLiteral("balance"), column(card->current_balance));
        row.insert(QStringLiteral("membership_id"), column(card->id));
    }
    return row;
}

CustomerPojo CustomerPojo::fromMap(const QVariantMap &row, bool canteen)
{
    return fromColumns([&row](const QString &name) { return RecordText::fromColumn(row, name); }, canteen);
}
