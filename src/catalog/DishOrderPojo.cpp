#include "catalog/DishOrderPojo.h"

#include "catalog/DishPojo.h"
#include "core/AppConst.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

// AppConst's cart lists, defined where their line type is complete.
QList<DishOrderPojo> AppConst::dishorederlist;
QList<DishOrderPojo> AppConst::tempItemList;
QList<DishOrderPojo> AppConst::offerItemList;

using JsonText::filled;
using JsonText::of;

namespace {

std::optional<double> decimal(const OptText &t)
{
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double d = t->toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The table-order form of the chosen modifiers, as one compact JSON text.
bool putVarArray(Json &j, const QList<VarPojo> &vars, QString *error)
{
    Json a = Json::array();
    for (const VarPojo &v : vars) {
        std::optional<Json> dinein = v.toDineinJson(error);
        if (!dinein)
            return false;
        a.push_back(std::move(*dinein));
    }
    j["var_array"] = a.dump();
    return true;
}

// The modifiers of a stored line, whose amounts are already for its whole quantity: written as
// they stand, never multiplied again.
bool putStoredVarArray(Json &j, const QList<VarPojo> &vars, QString *error)
{
    Json a = Json::array();
    for (const VarPojo &v : vars) {
        const auto each = decimal(v.amount), eachWt = decimal(v.amountWt);
        if (!decimal(v.quantity) || !each || !eachWt) {
            fail(error, QStringLiteral("modifier quantity or amount is not a number"));
            return false;
        }
        Json o = v.toJson();
        o["amount"] = JsonText::toStd(JsonText::number(*each));
        o["amount_wt"] = JsonText::toStd(JsonText::number(*eachWt));
        a.push_back(std::move(o));
    }
    j["var_array"] = a.dump();
    return true;
}

// The line's taxes in their local form, as cart lines and stored table orders carry them.
Json localTaxes(const QList<TaxData> &taxes)
{
    return JsonText::array(taxes, [](const TaxData &t) { return t.toLocalJson(); });
}

} // namespace

Json DishOrderPojo::toJson() const
{
    Json j = Json::object();
    j["dishid"] = of(dishid);
    j["dishname"] = of(dishname);
    JsonText::putFilled(j, "changename", changename);
    j["qty"] = of(qty);
    j["max_qty"] = of(max_qty ? max_qty : OptText(QString()));
    j["priceperdish"] = of(priceperdish);
    j["price"] = of(price);
    j["orderdetailid"] = of(orderdetailid);
    j["status"] = of(status);
    j["prefid"] = of(prefid);
    j["prenm"] = of(prenm);
    j["discount"] = of(discount);
    j["tot_discount"] = of(tot_disc ? tot_disc : OptText(QStringLiteral("0")));
    j["offer"] = of(offer);
    j["comment"] = of(dish_comment);
    j["cusineid"] = of(cusineid);
    j["cusinenm"] = of(cusinenm);
    j["dishtpe"] = of(dishtpe);
    j["description"] = of(description);
    j["dishimage"] = of(dishimage);
    j["preflag"] = of(preflag);
    j["dish_comment"] = of(dish_comment);
    // A restored line is always a new line of the cart.
    j["isnew"] = true;
    j["sold_by"] = of(sold_by);
    j["weight"] = of(weight);
    j["sort_name"] = of(sort_nm);
    j["unit_nm"] = of(unitname);
    j["unit_id"] = of(unitid);
    j["p_id"] = of(purchase_id);
    j["p_nm"] = of(purchase_nm);
    j["u_id"] = of(use_id);
    j["u_nm"] = of(use_nm);
    j["tot_tax"] = of(tot_tax);
    j["tax_amt"] = of(tax_amt);
    j["per_wt"] = of(priceper_without_tax);
    j["p_wt"] = of(price_without_tax);
    j["bogoId"] = of(bogoId);
    JsonText::putFilled(j, "mrp", mrp);
    JsonText::putFilled(j, "saving_amt", saving_amt);
    if (varPojoList && !varPojoList->isEmpty())
        j["pre_array"] = JsonText::array(*varPojoList);
    if (pre && !pre->isEmpty())
        j["pre"] = JsonText::array(*pre);
    if (taxlist && !taxlist->isEmpty())
        j["taxdata"] = localTaxes(*taxlist);
    // What a restored line needs to settle as it was parked: its line discount lowers its tax,
    // the members print on the bill and the ticket, the HSN code prints on the bill.
    JsonText::putFilled(j, "discper", discper);
    JsonText::putFilled(j, "hsn_no", hsn_no);
    JsonText::putFilled(j, "comboflag", comboflag);
    JsonText::putFilled(j, "packageflag", packageflag);
    JsonText::putFilled(j, "allow_open_price", allow_open_price);
    JsonText::putFilled(j, "item_type", item_type);
    JsonText::putFilled(j, "service_duration", service_duration);
    JsonText::putFilled(j, "buffer_duration", buffer_duration);
    JsonText::putFilled(j, "cmt_ids", cmt_ids);
    if (combolist && !combolist->isEmpty())
        j["combolist"] = JsonText::array(*combolist);
    if (packagelist && !packagelist->isEmpty())
        j["packagelist"] = JsonText::array(*packagelist);
    return j;
}

std::optional<DishOrderPojo> DishOrderPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    DishOrderPojo d;
    d.isnew = true;
    d.dishid = r.text("dishid");
    d.dishname = r.text("dishname");
    d.changename = r.text("changename");
    d.qty = r.text("qty");
    d.max_qty = r.text("max_qty");
    d.priceperdish = r.text("priceperdish");
    d.price = r.text("price");
    d.orderdetailid = r.text("orderdetailid");
    d.status = r.text("status");
    d.prefid = r.text("prefid");
    d.prenm = r.text("prenm");
    d.discount = r.text("discount");
    d.tot_disc = r.text("tot_discount");
    d.offer = r.text("offer");
    d.dish_comment = r.text("comment");
    d.dish_comment = r.text("dish_comment");
    d.cusineid = r.text("cusineid");
    d.cusinenm = r.text("cusinenm");
    d.dishtpe = r.text("dishtpe");
    d.description = r.text("description");
    d.dishimage = r.text("dishimage");
    d.preflag = r.text("preflag");
    d.isnew = r.boolean("isnew");
    d.sold_by = r.text("sold_by");
    d.weight = r.text("weight");
    d.sort_nm = r.text("sort_name");
    d.unitname = r.text("unit_nm");
    d.unitid = r.text("unit_id");
    d.purchase_id = r.text("p_id");
    d.purchase_nm = r.text("p_nm");
    d.use_id = r.text("u_id");
    d.use_nm = r.text("u_nm");
    d.bogoId = r.text("bogoId");
    d.tot_tax = r.text("tot_tax");
    d.tax_amt = r.text("tax_amt");
    d.priceper_without_tax = r.text("per_wt");
    d.price_without_tax = r.text("p_wt");
    d.mrp = r.formIfPresent("mrp");
    d.saving_amt = r.formIfPresent("saving_amt");
    d.varPojoList = r.list<VarPojo>("pre_array", VarPojo::fromJson).value_or(QList<VarPojo>());
    d.pre = r.list<Pre>("pre", Pre::fromJson).value_or(QList<Pre>());
    d.taxlist = r.list<TaxData>("taxdata", TaxData::fromLocalJson).value_or(QList<TaxData>());
    d.org_taxlist = QList<TaxData>();
    // Carts parked before these were kept have none of them.
    d.discper = r.text("discper");
    d.hsn_no = r.text("hsn_no");
    d.comboflag = r.text("comboflag");
    d.packageflag = r.text("packageflag");
    d.allow_open_price = r.text("allow_open_price");
    d.item_type = r.text("item_type");
    d.service_duration = r.text("service_duration");
    d.buffer_duration = r.text("buffer_duration");
    d.cmt_ids = r.text("cmt_ids");
    d.combolist = r.list<ComboItem>("combolist", ComboItem::fromJson).value_or(QList<ComboItem>());
    d.packagelist = r.list<ComboItem>("packagelist", ComboItem::fromJson).value_or(QList<ComboItem>());
    return r.finish(std::move(d), "cart line", error);
}

std::optional<Json> DishOrderPojo::toMap(const QString &orderId, QString *error) const
{
    const auto p = decimal(price), q = decimal(qty), pwt = decimal(price_without_tax);
    if (!p || !q || !pwt) {
        fail(error, QStringLiteral("price, qty or price_without_tax is not a number"));
        return std::nullopt;
    }
    Json j = JsonText::object(34);
    if (varPojoList && !varPojoList->isEmpty() && !putVarArray(j, *varPojoList, error))
        return std::nullopt;
    if (taxlist && !taxlist->isEmpty())
        j["taxdata"] = localTaxes(*taxlist).dump();
    j["order_id"] = JsonText::toStd(orderId);
    j["dish_id"] = of(dishid);
    j["dnm"] = of(dishname);
    JsonText::putFilled(j, "change_dnm", changename);
    j["qty"] = of(qty);
    j["priceperdish"] = of(priceperdish);
    j["price"] = JsonText::toStd(JsonText::number(*p * *q));
    j["price_without_tax"] = JsonText::toStd(JsonText::number(*pwt * *q));
    j["priceper_without_tax"] = of(priceper_without_tax);
    j["status"] = "0";
    j["prefid"] = of(prefid);
    j["prenm"] = of(prenm);
    j["discount"] = of(discount);
    j["dishcmt"] = of(dish_comment);
    j["description"] = of(description);
    j["sold_by"] = of(sold_by);
    j["tot_tax"] = of(tot_tax);
    j["tax_amt"] = of(tax_amt);
    j["purchase_id"] = of(purchase_id);
    j["purchase_nm"] = of(purchase_nm);
    j["use_id"] = of(use_id);
    j["use_nm"] = of(use_nm);
    j["sort_nm"] = of(sort_nm);
    j["unit_id"] = of(unitid);
    j["unit_nm"] = of(unitname);
    j["weight"] = of(weight);
    j["offer"] = of(offer);
    j["disamount"] = JsonText::toStd(filled(tot_disc) ? *tot_disc : QStringLiteral("0"));
    j["add_time"] = JsonText::toStd(QString::number(Platform::clock().now().toMSecsSinceEpoch()));
    return j;
}

std::optional<Json> DishOrderPojo::toUpdateMap(QString *error) const
{
    const auto p = decimal(price), pwt = decimal(price_without_tax);
    if (!p || !pwt) {
        fail(error, QStringLiteral("price or price_without_tax is not a number"));
        return std::nullopt;
    }
    Json j = Json::object();
    // Always written: a line whose modifiers or taxes were all removed must clear the stored ones.
    if (!putStoredVarArray(j, varPojoList.value_or(QList<VarPojo>()), error))
        return std::nullopt;
    j["taxdata"] = localTaxes(taxlist.value_or(QList<TaxData>())).dump();
    j["qty"] = of(qty);
    j["price"] = JsonText::toStd(JsonText::number(*p));
    j["price_without_tax"] = JsonText::toStd(JsonText::number(*pwt));
    j["prenm"] = of(prenm);
    j["disamount"] = JsonText::toStd(filled(tot_disc) ? *tot_disc : QStringLiteral("0"));
    return j;
}

namespace {

// The last list text read into items, per thread: the lines of an order mostly store the same tax
// and modifier texts, and a text read again is its items again.
template <typename T> struct LastListText {
    QString text;
    QList<T> items;
};
thread_local LastListText<VarPojo> lastVars;
thread_local LastListText<TaxData> lastTaxes;

// A stored line from its columns, each read by `col` (none for a NULL or absent one); `id` is the
// row id's text.
template <typename Col> std::optional<DishOrderPojo> readLocalLine(const Col &col, const QString &id, QString *error)
{
    auto failed = [error](const QString &why) -> std::optional<DishOrderPojo> {
        fail(error, why);
        return std::nullopt;
    };
    // Read in the table's column order: a row found by name looks at the next column first.
    DishOrderPojo d;
    d.dishid = col("dish_id");
    d.dishname = col("dnm");
    d.changename = col("change_dnm");
    d.qty = col("qty");
    d.priceperdish = col("priceperdish");
    d.price = col("price");
    d.sold_by = col("sold_by");
    d.tot_tax = col("tot_tax");
    d.tax_amt = col("tax_amt");
    d.purchase_id = col("purchase_id");
    d.purchase_nm = col("purchase_nm");
    d.use_id = col("use_id");
    d.use_nm = col("use_nm");
    d.sort_nm = col("sort_nm");
    d.unitid = col("unit_id");
    d.unitname = col("unit_nm");
    d.weight = col("weight");
    d.price_without_tax = col("price_without_tax");
    d.priceper_without_tax = col("priceper_without_tax");
    const OptText taxes = col("taxdata");
    d.offer = col("offer");
    d.tot_disc = col("disamount");
    const OptText vars = col("var_array");
    d.status = col("status");
    d.prefid = col("prefid");
    d.prenm = col("prenm");
    d.discount = col("discount");
    d.dish_comment = col("dishcmt");
    d.description = col("description");
    d.isnew = false;
    d.orderdetailid = id;

    const auto disc = decimal(d.tot_disc);
    if (disc && *disc > 0 && !filled(d.offer)) {
        const auto total = decimal(d.price);
        if (!total)
            return failed(QStringLiteral("price is not a number"));
        // A free line (price 0) has no meaningful percent; keep the text a number.
        d.discper = JsonText::number(*total == 0 ? 0.0 : *disc * 100 / *total);
    }

    // A stored list column: JSON text of an array of objects, each read by the record's reader.
    auto decodeList = [&]<typename T>(const char *key, const OptText &column, auto read, LastListText<T> &last,
                          QList<T> &out) -> bool {
        const QString text = column.value_or(QString());
        if (!last.text.isNull() && text == last.text) {
            out = last.items;
            return true;
        }
        QString why;
        std::optional<QList<T>> items = JsonText::readListText<T>(text, read, &why);
        if (!items)
            return fail(error, QStringLiteral("%1: %2").arg(QLatin1String(key), why));
        out = std::move(*items);
        last = {text, out};
        return true;
    };
    d.varPojoList = QList<VarPojo>();
    d.taxlist = QList<TaxData>();
    d.org_taxlist = QList<TaxData>();
    d.pre = QList<Pre>();
    d.combolist = QList<ComboItem>();
    d.packagelist = QList<ComboItem>();
    if (vars && !decodeList("var_array", vars, VarPojo::fromJson, lastVars, *d.varPojoList))
        return std::nullopt;
    if (filled(taxes) && !decodeList("taxdata", taxes, TaxData::fromLocalJson, lastTaxes, *d.taxlist))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<DishOrderPojo> DishOrderPojo::fromLocalJson(const Json &row, QString *error)
{
    if (!row.is_object()) {
        fail(error, QStringLiteral("not a row"));
        return std::nullopt;
    }
    // Columns are TEXT; a NULL column is an absent value.
    const auto col = [&row](const char *key) -> OptText {
        auto it = row.find(key);
        if (it == row.end() || it->is_null())
            return std::nullopt;
        return JsonText::text(*it);
    };
    return readLocalLine(col, JsonText::get(row, "id"), error);
}

namespace {

// A column's value as the row's JSON form reads it, without making that form: a text is its text.
QString localText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? v.toString() : JsonText::text(JsonText::fromVariant(v));
}

} // namespace

std::optional<DishOrderPojo> DishOrderPojo::fromLocalJson(const QVariantMap &row, QString *error)
{
    const auto col = [&row](const char *key) -> OptText {
        const auto it = row.constFind(QString::fromLatin1(key));
        if (it == row.cend() || !it->isValid() || it->isNull())
            return std::nullopt;
        return localText(*it);
    };
    const auto id = row.constFind(QStringLiteral("id"));
    return readLocalLine(col, id == row.cend() ? QStringLiteral("null") : localText(*id), error);
}

std::optional<DishOrderPojo> DishOrderPojo::fromLocalJson(const CatalogSql::Row &row, QString *error)
{
    const auto col = [&row](const char *key) -> OptText {
        const QVariant v = row.value(QLatin1StringView(key));
        if (!v.isValid() || v.isNull())
            return std::nullopt;
        return localText(v);
    };
    return readLocalLine(col, row.contains(u"id") ? localText(row.value(u"id")) : QStringLiteral("null"), error);
}

DishOrderPojo DishOrderPojo::setData(const DishOrderPojo &source)
{
    // Lists and the saved prices are values, so the copy owns its own.
    return source;
}

DishOrderPojo DishOrderPojo::setData(const DishPojo &dish)
{
    const auto number = [](const OptText &t) { return JsonText::number(t.value_or(QString()).toDouble()); };
    double rates = 0;
    for (const TaxData &t : dish.taxData)
        rates += t.value.toDouble();
    DishOrderPojo d;
    d.isnew = true;
    d.dishid = dish.dishid;
    d.dishname = dish.dishname;
    d.dishimage = dish.dishimage;
    d.cusineid = dish.cusineid;
    if (filled(dish.cusinenm))
        d.cusinenm = dish.cusinenm;
    d.description = dish.description;
    d.preflag = dish.preflag;
    d.sold_by = dish.soldBy;
    d.qty = QStringLiteral("1");
    d.status = QStringLiteral("0");
    d.prefid = QStringLiteral("0");
    d.prenm = QString();
    d.discount = dish.discountAmount;
    d.dish_comment = QString();
    d.priceperdish = dish.price;
    d.price = number(dish.price);
    d.price_without_tax = number(dish.priceWithoutTax);
    d.priceper_without_tax = dish.priceWithoutTax;
    d.tax_amt = number(dish.taxAmt);
    d.tot_tax = JsonText::number(rates);
    d.taxlist = dish.taxData;
    d.pre = dish.pre;
    d.offer = dish.offers;
    if (filled(dish.mrp))
        d.mrp = dish.mrp;
    if (filled(dish.savingAmt))
        d.saving_amt = dish.savingAmt;
    d.oi_time = QString::number(Platform::clock().now().toMSecsSinceEpoch());
    d.hsn_no = dish.hsnNo;
    d.allow_open_price = dish.allowOpenPrice;
    d.comboflag = dish.comboFlag;
    d.combolist = dish.comboItem;
    d.packageflag = dish.packageFlag;
    d.packagelist = dish.packageItem;
    d.item_type = dish.itemType;
    d.service_duration = dish.serviceDuration;
    d.buffer_duration = dish.bufferDuration;
    return d;
}
