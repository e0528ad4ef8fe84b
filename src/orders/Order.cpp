/*
 * Turns an order line into JSON and back. fromJson reads the full line, toJson writes it for
 * storing and sending, and toUpdateJson writes a small subset. In the writers a key assigned
 * directly is present in every result, while one written through putFilled or behind a test
 * depends on its value, so moving a key from one style to the other changes the body that readers
 * see.
 */
#include "orders/Order.h"

using JsonText::filled;
using JsonText::of;
using JsonText::putFilled;

// All values go through one Reader, and its finish call decides whether the line or an error comes
// back. comboItems is not filled here.
std::optional<Order> Order::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Order o;
    o.discount = r.text("discount");
    o.dishComment = r.text("dish_comment");
    o.dishid = r.text("dishid");
    // Two keys that are easily swapped: "dishname" is the dish's own name, "dish_name" goes to
    // changeName. OrderDetailPojo::fromLocalJson joins the two for display.
    o.dishnm = r.text("dishname");
    o.changeName = r.text("dish_name");
    o.cusineid = r.text("cuisineid");
    o.cuisinenm = r.text("cuisinenm");
    o.offerId = r.text("offer_id");
    o.preferencesid = r.text("preferencesid");
    o.prenm = r.text("prenm");
    o.price = r.text("price");
    o.pricePerDish = r.text("price_per_dish");
    o.pricePerDishWithoutTax = r.text("price_per_dish_without_tax");
    o.priceWithoutTax = r.text("price_without_tax");
    o.quantity = r.text("quantity");
    o.taxesData = r.list<Tax>("taxes_data", Tax::fromJson);
    o.unitId = r.text("unit_id");
    o.unitNm = r.text("unit_name");
    o.unitSortName = r.text("unit_sort_name");
    o.weight = r.text("weight");
    o.orderDetailId = r.text("order_detail_id");
    o.preferencesData = r.list<VarPojo>("preferences_data", VarPojo::fromJson);
    o.combo = r.text("combo");
    o.package = r.text("package");
    o.hsnNo = r.text("hsn_no");
    o.packId = r.text("pack_id");
    o.orderId = r.text("order_id");
    o.status = r.text("status");
    o.salePrice = r.text("sale_price");
    o.salePriceWithoutTax = r.text("sale_price_without_tax");
    o.mrp = r.formIfPresent("mrp");
    o.savingAmt = r.formIfPresent("saving_amt");
    return r.finish(std::move(o), "order line", error);
}

// OrderDetailPojo::fromLocalJson reads these keys back from stored lines, so a key renamed here
// must be renamed there too, and lines already stored keep the old name.
Json Order::toJson() const
{
    Json j = JsonText::object(32);
    putFilled(j, "discount", discount);
    j["dish_comment"] = of(dishComment);
    j["dishid"] = of(dishid);
    putFilled(j, "dishname", dishnm);
    putFilled(j, "dish_name", changeName);
    putFilled(j, "cuisineid", cusineid);
    putFilled(j, "cuisinenm", cuisinenm);
    putFilled(j, "offer_id", offerId);
    j["preferencesid"] = of(preferencesid);
    j["prenm"] = of(prenm);
    j["price"] = of(price);
    j["price_per_dish"] = of(pricePerDish);
    j["price_per_dish_without_tax"] = of(pricePerDishWithoutTax);
    j["price_without_tax"] = of(priceWithoutTax);
    j["quantity"] = of(quantity);
    // Depends on the list being set, not on its length: a set but empty list still writes the key.
    if (taxesData)
        j["taxes_data"] = JsonText::array(*taxesData);
    j["unit_id"] = of(unitId);
    j["weight"] = of(weight);
    // Tests for set only, so an empty unit name is written as "".
    if (unitSortName)
        j["unit_sort_name"] = JsonText::toStd(*unitSortName);
    if (unitNm)
        j["unit_name"] = JsonText::toStd(*unitNm);
    if (preferencesData)
        j["preferences_data"] = JsonText::array(*preferencesData);
    putFilled(j, "hsn_no", hsnNo);
    putFilled(j, "pack_id", packId);
    putFilled(j, "order_id", orderId);
    putFilled(j, "order_detail_id", orderDetailId);
    putFilled(j, "status", status);
    putFilled(j, "sale_price", salePrice);
    putFilled(j, "sale_price_without_tax", salePriceWithoutTax);
    putFilled(j, "mrp", mrp);
    putFilled(j, "saving_amt", savingAmt);
    return j;
}

// Holds only discount, taxes and sale prices, with order_detail_id as the one id in it. Quantity,
// dish and modifiers are not part of an update.
Json Order::toUpdateJson() const
{
    Json j = JsonText::object(5);
    putFilled(j, "discount", discount);
    if (taxesData)
        j["taxes_data"] = JsonText::array(*taxesData);
    putFilled(j, "order_detail_id", orderDetailId);
    putFilled(j, "sale_price", salePrice);
    putFilled(j, "sale_price_without_tax", salePriceWithoutTax);
    return j;
}

// Positions are not kept and repeats are not removed: "3", "", "3" gives "3,3". With an empty
// first line, "", "", "3", "", "5" gives ",3,5". No lines give an empty text.
QString Order::categoryList(const QStringList &lineCategoryIds)
{
    QStringList ids;
    // ids is empty only for the first line, since that one is added whatever it holds; from then
    // on the second test decides.
    for (const QString &id : lineCategoryIds)
        if (ids.isEmpty() || !id.isEmpty())
            ids << id;
    return ids.join(u',');
}
