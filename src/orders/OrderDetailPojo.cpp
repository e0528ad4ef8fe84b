/*
 * Brings order lines from two sources into one struct and writes it out in two shapes. fromJson
 * reads a line with the service's own keys, while fromLocalJson translates the keys of a line
 * stored by Order::toJson, so later code need not care where a line came from. toJson writes the
 * service's key names again, and toMap makes the shorter row for the kitchen display. The two
 * readers do not fill the same members, which matters to both writers.
 */
#include "orders/OrderDetailPojo.h"

using JsonText::filled;
using JsonText::of;

std::optional<OrderDetailPojo> OrderDetailPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    OrderDetailPojo d;
    d.cusineid = r.form("cusineid");
    d.cusinenm = r.formIfPresent("cusinenm");
    d.dishid = r.form("dishid");
    d.dishname = r.text("dishname");
    d.quantity = r.text("quantity");
    d.priceperdish = r.text("priceperdish");
    d.price = r.text("price");
    d.orderdetailid = r.form("orderdetailid");
    d.status = r.text("status");
    // Replaces the default "false" with whatever the Reader returns, as does combo_flag below; the
    // defaults matter only for lines from fromLocalJson.
    d.preflag = r.text("preflag");
    d.discount = r.text("discount");
    d.comment = r.text("comment");
    d.offer_id = r.text("offer_id");
    d.weight = r.text("weight");
    d.unit_id = r.form("unit_id");
    d.unit_name = r.text("unit_name");
    d.soldBy = r.text("sold_by");
    d.display_name = r.text("display_name");
    d.pref = r.text("pref");
    d.offers = r.text("offers");
    // Ends up set in every case: without a value it holds an empty text, unlike mrp and
    // saving_amt, which may stay unset.
    d.discount_amount = r.formIfPresent("discount_amount").value_or(QString());
    d.pre = r.list<Pre>("pre", Pre::fromJson);
    d.taxes_data = r.list<Tax>("taxes_data", Tax::fromJson);
    d.combo_item = r.list<ComboItem>("combo_item", ComboItem::fromJson);
    d.package_item = r.list<ComboItem>("package_item", ComboItem::fromJson);
    d.preferences_json = r.list<VarPojo>("preferences_json", VarPojo::fromJson);
    d.combo_flag = r.text("combo_flag");
    d.price_per_dish_without_tax = r.text("price_per_dish_without_tax");
    d.price_without_tax = r.text("price_without_tax");
    d.hsn_no = r.text("hsn_no");
    d.tip = r.text("tip");
    d.mrp = r.formIfPresent("mrp");
    d.saving_amt = r.formIfPresent("saving_amt");
    return r.finish(std::move(d), "server order line", error);
}

// Leaves orderdetailid, status, offer_id and taxes_data unset even where the stored line has them.
// Code that needs the line's taxes or its id on the service cannot get them from here.
std::optional<OrderDetailPojo> OrderDetailPojo::fromLocalJson(const Json &line, QString *error)
{
    JsonText::Reader r(line);
    OrderDetailPojo d;
    d.dishid = r.text("dishid");
    d.dishname = r.text("dishname");
    // A changed name is added behind the dish's name, not put in its place: "Tea" with "less
    // sugar" becomes "Tea (less sugar)". An empty one adds nothing, so no empty brackets appear.
    if (!r.isNull("dish_name")) {
        const QString typed = r.form("dish_name");
        if (!typed.isEmpty())
            d.dishname
                = d.dishname.value_or(QStringLiteral("null")) + QStringLiteral(" (") + typed + QStringLiteral(")");
    }
    d.cusineid = r.text("cuisineid");
    // The order line keeps the category name under "cuisinenm".
    d.cusinenm = r.text("cuisinenm");
    d.price = r.text("price");
    d.quantity = r.text("quantity");
    // The id text decides whether the line has modifiers. Without it preferences_data and prenm
    // are not looked at, and preflag keeps its default "false".
    const OptText prefIds = r.text("preferencesid");
    if (filled(prefIds)) {
        d.preferences_json = r.list<VarPojo>("preferences_data", VarPojo::fromJson);
        d.pref = r.text("prenm");
        d.preflag = QStringLiteral("true");
    }
    d.priceperdish = r.text("price_per_dish");
    d.price_per_dish_without_tax = r.text("price_per_dish_without_tax");
    d.price_without_tax = r.text("price_without_tax");
    d.comment = r.text("dish_comment");
    d.unit_name = r.text("unit_name");
    // The short unit name of the stored line goes into display_name, and the full one into
    // unit_name above.
    d.display_name = r.text("unit_sort_name");
    d.unit_id = r.text("unit_id");
    d.weight = r.text("weight");
    d.discount = r.text("discount");
    d.hsn_no = r.text("hsn_no");
    // Only the fact that there is a combo text is kept, as a flag; the text itself is not carried
    // over. Otherwise the default "false" stands.
    if (filled(r.text("combo")))
        d.combo_flag = QStringLiteral("true");
    d.tip = r.text("tip");
    d.mrp = r.formIfPresent("mrp");
    d.saving_amt = r.formIfPresent("saving_amt");
    return r.finish(std::move(d), "stored order line", error);
}

// Does not write everything the struct holds: pref, offers, discount_amount, combo_item,
// package_item and preferences_json are left out, so a line read back from this JSON lacks them.
Json OrderDetailPojo::toJson() const
{
    Json j = Json::object();
    j["orderdetailid"] = of(orderdetailid);
    j["dishid"] = of(dishid);
    j["dishname"] = of(dishname);
    j["hsn_no"] = of(hsn_no);
    j["sold_by"] = of(soldBy);
    j["quantity"] = of(quantity);
    j["priceperdish"] = of(priceperdish);
    j["price_per_dish_without_tax"] = of(price_per_dish_without_tax);
    j["price"] = of(price);
    j["price_without_tax"] = of(price_without_tax);
    j["status"] = of(status);
    j["comment"] = of(comment);
    j["discount"] = of(discount);
    j["offer_id"] = of(offer_id);
    j["weight"] = of(weight);
    j["unit_id"] = of(unit_id);
    j["taxes_data"] = JsonText::arrayOrNull(taxes_data);
    j["unit_name"] = of(unit_name);
    j["display_name"] = of(display_name);
    j["preflag"] = of(preflag);
    // The key is missing when no options were read, whereas taxes_data above is written in either
    // case.
    if (pre)
        j["pre"] = JsonText::array(*pre);
    j["cusineid"] = of(cusineid);
    j["cusinenm"] = of(cusinenm);
    j["combo_flag"] = of(combo_flag);
    // Written as null for every line, even one that has package_item.
    j["package_flag"] = nullptr;
    if (tip)
        j["tip"] = JsonText::toStd(*tip);
    JsonText::putFilled(j, "mrp", mrp);
    JsonText::putFilled(j, "saving_amt", saving_amt);
    return j;
}

// The order id comes from the caller because the line does not know its kitchen order. The other
// values are copied from the line under the display's shorter keys.
Json OrderDetailPojo::toMap(const QString &orderId) const
{
    Json j = Json::object();
    j["order_id"] = JsonText::toStd(orderId);
    j["dish_id"] = of(dishid);
    j["cuisine_id"] = of(cusineid);
    j["dnm"] = of(dishname);
    j["qty"] = of(quantity);
    // A fixed start value; the line's own status is not passed on.
    j["status"] = "0";
    j["prenm"] = of(pref);
    j["dishcmt"] = of(comment);
    j["unit_nm"] = of(unit_name);
    j["weight"] = of(weight);
    // Lines from fromLocalJson have no orderdetailid, so their rows go without this key.
    JsonText::putFilled(j, "detail_id", orderdetailid);
    return j;
}
