/*
 * Maps one payment mode's sales between JSON and optional texts: the reader's finish gives the
 * object or none, and toJson passes each field through putFilled, with type_id under its own key
 * spelling.
 */
#include "orders/PayModeSale.h"

std::optional<PayModeSale> PayModeSale::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    PayModeSale s;
    s.id = r.formIfPresent("id");
    s.typeId = r.formIfPresent("type_id");
    s.type = r.formIfPresent("type");
    s.sales = r.formIfPresent("sales");
    return r.finish(std::move(s), QStringLiteral("pay-mode sale"), error);
}

Json PayModeSale::toJson() const
{
    Json j = Json::object();
    JsonText::putFilled(j, "id", id);
    JsonText::putFilled(j, "type", type);
    JsonText::putFilled(j, "sales", sales);
    JsonText::putFilled(j, "type_id", typeId);
    return j;
}
