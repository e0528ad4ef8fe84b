#include "loyalty/CardPojo.h"

std::optional<CardPojo> CardPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CardPojo c;
    c.id = r.form("id");
    c.customer_id = r.form("customer_id");
    c.outlet_id = r.form("outlet_id");
    c.card_number = r.text("card_number");
    c.card_issue_date = r.text("card_issue_date");
    c.card_expiry_date = r.text("card_expiry_date");
    c.created_at = r.text("created_at");
    c.updated_at = r.text("updated_at");
    c.current_balance = r.formIfPresent("current_balance");
    return r.finish(std::move(c), "card", error);
}

Json CardPojo::toJson() const
{
    using JsonText::of;
    Json j = Json::object();
    j["id"] = of(id);
    j["customer_id"] = of(customer_id);
    j["outlet_id"] = of(outlet_id);
    j["card_number"] = of(card_number);
    j["card_issue_date"] = of(card_issue_date);
    j["card_expiry_date"] = of(card_expiry_date);
    j["created_at"] = of(created_at);
    j["updated_at"] = of(updated_at);
    j["current_balance"] = of(current_balance);
    return j;
}
