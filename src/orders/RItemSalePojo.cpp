/*
 * Reads and writes one sold item line as JSON; dishId takes no part in either direction, so a
 * round trip loses it.
 */
#include "orders/RItemSalePojo.h"

std::optional<RItemSalePojo> RItemSalePojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    RItemSalePojo s;
    s.orderNo = r.formIfPresent("order_no");
    s.dishName = r.formIfPresent("dish_name");
    s.payMode = r.formIfPresent("pay_mode");
    s.quantity = r.formIfPresent("quantity");
    s.price = r.formIfPresent("price");
    // Tested first so that a null leaves the field unset.
    if (!r.isNull("prodct_no"))
        s.prodctNo = r.formIfPresent("prodct_no");
    return r.finish(std::move(s), QStringLiteral("item sale"), error);
}

Json RItemSalePojo::toJson() const
{
    Json j = JsonText::object(6);
    JsonText::putFilled(j, "order_no", orderNo);
    JsonText::putFilled(j, "dish_name", dishName);
    JsonText::putFilled(j, "pay_mode", payMode);
    JsonText::putFilled(j, "quantity", quantity);
    JsonText::putFilled(j, "price", price);
    // Tested only for being set, so a set code is written even if its text is empty.
    if (prodctNo)
        j["prodct_no"] = JsonText::toStd(*prodctNo);
    return j;
}
