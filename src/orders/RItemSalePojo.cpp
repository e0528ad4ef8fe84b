#include "orders/RItemSalePojo.h"

std::optional<RItemSalePojo> RItemSalePojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    RItemSalePojo s;
    s.dishName = r.formIfPresent("dish_name");
    s.quantity = r.formIfPresent("quantity");
    s.price = r.formIfPresent("price");
    return r.finish(std::move(s), QStringLiteral("item sale"), error);
}

Json RItemSalePojo::toJson() const
{
    Json j = Json::object();
    JsonText::putFilled(j, "dish_name", dishName);
    JsonText::putFilled(j, "quantity", quantity);
    JsonText::putFilled(j, "price", price);
    return j;
}
