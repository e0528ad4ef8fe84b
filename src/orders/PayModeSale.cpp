#include "orders/PayModeSale.h"

std::optional<PayModeSale> PayModeSale::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    PayModeSale s;
    s.type = r.formIfPresent("type");
    s.sales = r.formIfPresent("sales");
    return r.finish(std::move(s), QStringLiteral("pay-mode sale"), error);
}

Json PayModeSale::toJson() const
{
    Json j = Json::object();
    JsonText::putFilled(j, "type", type);
    JsonText::putFilled(j, "sales", sales);
    return j;
}
