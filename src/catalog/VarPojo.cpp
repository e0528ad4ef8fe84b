#include "catalog/VarPojo.h"

VarPojo VarPojo::fromJson(const Json &obj, QString *error)
{
    CatalogReader r(error);
    VarPojo v;
    v.amount = r.string(obj, "amount");
    v.amountWt = r.string(obj, "amount_wt");
    v.id = r.string(obj, "id");
    v.name = r.string(obj, "name");
    v.quantity = r.string(obj, "quantity");
    if (!filled(v.quantity))
        v.quantity = QStringLiteral("1");
    return v;
}

Json VarPojo::toJson() const
{
    Json o = Json::object();
    o["amount"] = jsonOf(amount);
    o["amount_wt"] = jsonOf(amountWt);
    o["id"] = jsonOf(id);
    o["name"] = jsonOf(name);
    o["quantity"] = jsonOf(quantity);
    return o;
}

Json VarPojo::toDineinJson() const
{
    const double qty = quantity.value_or(QString()).toDouble();
    Json o = Json::object();
    o["amount"] = JsonText::toStd(JsonText::number(qty * amount.value_or(QString()).toDouble()));
    o["amount_wt"] = JsonText::toStd(JsonText::number(qty * amountWt.value_or(QString()).toDouble()));
    o["id"] = jsonOf(id);
    o["name"] = jsonOf(name);
    o["quantity"] = jsonOf(quantity);
    return o;
}
