/*
 * Turns the lines of an old order into new cart lines and carries them between screens as a map.
 * rebuild() passes each line to line(), which mixes the old amounts, brought down to one unit,
 * with the dish's present catalog data. A line that can't be rebuilt is left out and the others go
 * on. toMap() packs the result and fromMap() unpacks it, so their keys and value types must change
 * together.
 */
#include "history/ReorderLines.h"

#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/PrintFormat.h"

#include <cmath>
#include <limits>

namespace {

QString reorderText(const OptText &t)
{
    return t.value_or(QString());
}

// A text that must read as a number; an empty one gives `empty` when that is set.
std::optional<double> reorderNumber(const OptText &t, std::optional<double> empty = std::nullopt)
{
    if (!JsonText::filled(t))
        return empty;
    const std::optional<double> v = PrintFormat::parseNumber(*t);
    // An unreadable text gives nothing even when `empty` is set, so callers can tell a missing
    // amount from a bad one. Infinity and NaN count as unreadable.
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// A whole number above 0.
std::optional<int> reorderCount(const OptText &t)
{
    const std::optional<double> v = reorderNumber(t);
    // "2.5" and "0" are refused; the upper bound keeps the conversion to int in range.
    if (!v || *v < 1 || *v != std::floor(*v) || *v > 1e9)
        return std::nullopt;
    return int(*v);
}

bool isBogo(const QString &offers)
{
    const std::optional<Json> o = JsonText::parse(offers);
    return o && o->is_object() && JsonText::get(*o, "discount_type") == u"bogo";
}

// Leaving a reason marks the omission as a problem: rebuild() logs a line only when `why` is
// filled. Lines left out on purpose return without one.
std::optional<DishOrderPojo> dropLine(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

} // namespace

std::optional<DishOrderPojo> ReorderLines::line(OrderDetailPojo l, double billDiscountPercent, QString *why)
{
    if (why)
        why->clear();
    // A line cancelled on the old order is not billed again (cal counts every cart line).
    if (reorderText(l.status) == u"3")
        return std::nullopt;
    // The quantity divides the amounts below, so it must be known to be at least 1 first.
    const std::optional<int> q = reorderCount(l.quantity);
    if (!q)
        return dropLine(why, QStringLiteral("quantity is not a whole number above 0"));
    const std::optional<double> price = reorderNumber(l.price);
    std::optional<double> discount = reorderNumber(l.discount, 0);
    if (!price || !discount)
        return dropLine(why, QStringLiteral("price or discount is not a number"));

    // The line keeps only its own discount, never less than none.
    if (billDiscountPercent > 0) {
        *discount = std::max(0.0, *discount - billDiscountPercent * *price / 100);
        l.discount = PrintFormat::money(*discount);
    }
    // The old price covers the whole quantity: 200 for 4 pieces gives 50.
    const double unit = *price / *q;

    DishOrderPojo c;
    c.isnew = true;
    c.dishid = l.dishid;
    c.dishname = l.dishname;
    c.qty = l.quantity;
    c.status = l.status;
    c.dish_comment = l.comment;
    c.preflag = JsonText::filled(l.preflag) ? l.preflag : OptText(QStringLiteral("false"));
    c.sold_by = JsonText::filled(l.soldBy) ? l.soldBy : OptText(QStringLiteral("each"));
    const bool weighed = *c.sold_by == u"weight";
    c.unitid = l.unit_id;
    c.unitname = l.unit_name;
    c.sort_nm = l.display_name;
    c.weight = *c.sold_by == u"each" ? OptText(QString()) : l.weight;
    c.price = JsonText::number(unit);
    c.discount = l.discount_amount;
    c.tot_disc = l.discount;
    c.offer = l.offers;
    c.mrp = l.mrp;
    c.saving_amt = l.saving_amt;
    c.pre = l.pre;

    const bool offered = JsonText::filled(l.offers);
    if (*discount > 0) {
        // The discount is already without the bill's share, so a paid line that had only the bill
        // discount is not taken for the free item.
        if (offered && isBogo(*l.offers))
            return std::nullopt; // the free item of a buy-one-get-one offer
        // A discount of 10 on a price of 200 gives 5 percent. The price test also prevents a
        // division by zero.
        if (!offered && *price > 0)
            c.discper = PrintFormat::money(*discount * 100 / *price);
    }

    bool whole = false;
    const qint64 id = reorderText(l.dishid).toLongLong(&whole);
    // rebuild() later reads this id as an int, so a larger number is refused here. An empty id
    // fails the conversion too, which makes the dereference below valid.
    if (!whole || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        return dropLine(why, QStringLiteral("dish id is not a whole number"));
    const std::optional<DishPojo> dish = DBDishes::getDishData(*l.dishid);
    if (!dish)
        return dropLine(why, QStringLiteral("dish %1 is not in the catalog").arg(*l.dishid));
    // From here the catalog's present values replace those copied from the old line.
    c.dishname = dish->dishname;
    c.cusineid = dish->cusineid;
    c.cusinenm = dish->cusinenm;
    c.taxlist = dish->taxData;
    c.mrp = dish->mrp;
    c.saving_amt = dish->savingAmt;
    c.pre = dish->pre;
    c.allow_open_price = dish->allowOpenPrice;
    if (weighed) {
        c.purchase_id = dish->purchasedUnitId;
        c.purchase_nm = dish->purchasedUnitName;
        c.use_id = dish->usedUnitId;
        c.use_nm = dish->usedUnitName;
    }

    const bool withoutTaxSent = JsonText::filled(l.price_without_tax);
    const std::optional<double> priceWt = reorderNumber(l.price_without_tax, 0);
    if (!priceWt)
        return dropLine(why, QStringLiteral("price_without_tax is not a number"));
    double taxEach = 0;
    c.tax_amt = c.tot_tax = QStringLiteral("0");
    // Taxes listed on the line come first: values of 6 and 6 for 4 pieces give 3 each, and their
    // percentages are added up.
    if (l.taxes_data && !l.taxes_data->isEmpty()) {
        double value = 0, per = 0;
        for (const Tax &t : *l.taxes_data) {
            const std::optional<double> v = reorderNumber(t.taxValue, 0), p = reorderNumber(t.taxPer, 0);
            if (!v || !p)
                return dropLine(why, QStringLiteral("a tax amount is not a number"));
            value += *v;
            per += *p;
        }
        taxEach = value / *q;
        c.tax_amt = JsonText::number(taxEach);
        // Without listed taxes the price difference serves: 210 with tax and 200 without, for 2
        // pieces, give 5 each. The percentage then comes from the catalog, where an unreadable
        // rate counts as 0 instead of dropping the line.
        c.tot_tax = JsonText::number(per);
    } else if (withoutTaxSent && *priceWt != *price && !dish->taxData.isEmpty()) {
        double rates = 0;
        for (const TaxData &t : dish->taxData)
            rates += reorderNumber(t.value, 0).value_or(0);
        taxEach = (*price - *priceWt) / *q;
        c.tax_amt = JsonText::number(taxEach);
        c.tot_tax = JsonText::number(rates);
    }

    // Only a line that had an offer takes the dish's present one; an offer added to the dish since
    // is not applied.
    if (offered)
        c.offer = dish->offers;
    c.priceperdish = JsonText::filled(l.priceperdish) ? l.priceperdish : dish->price;
    if (withoutTaxSent) {
        c.priceper_without_tax = l.price_per_dish_without_tax;
        c.price_without_tax = JsonText::number(*priceWt / *q);
    } else {
        // With a unit price of 50 and a tax of 3 each, 47 remains.
        c.price_without_tax = JsonText::number(unit - taxEach);
    }

    if (l.preferences_json && !l.preferences_json->isEmpty()) {
        QList<VarPojo> chosen;
        QStringList ids;
        QString names;
        for (VarPojo v : *l.preferences_json) {
            if (!JsonText::filled(v.quantity))
                v.quantity = QStringLiteral("1"); // as VarPojo reads a modifier without one
            const std::optional<int> n = reorderCount(v.quantity);
            const std::optional<double> amount = reorderNumber(v.amount, 0);
            const std::optional<double> amountWt = reorderNumber(v.amountWt, 0);
            // One unreadable modifier drops the whole line, since leaving out just the modifier
            // would change what is ordered.
            if (!n || !amount || !amountWt)
                return dropLine(why, QStringLiteral("a modifier's quantity or amount does not read"));
            VarPojo each = v;
            // The amount covers all pieces of the modifier: 30 for 3 becomes 10, while the
            // quantity stays 3.
            each.amount = JsonText::number(*amount / *n);
            // A modifier sent without its amount without tax keeps none.
            if (JsonText::filled(v.amountWt))
                each.amountWt = JsonText::number(*amountWt / *n);
            // Only the first name carries its quantity, as in "2 X Cheese,Olives".
            names += chosen.isEmpty() ? reorderText(v.quantity) + QStringLiteral(" X ") + reorderText(v.name)
                                      : u',' + reorderText(v.name);
            ids << reorderText(v.id);
            chosen << each;
        }
        c.prenm = names;
        c.prefid = ids.join(u',');
        c.varPojoList = chosen;
    } else if (l.pre && !l.pre->isEmpty()) {
        QStringList names, ids;
        for (const Pre &p : *l.pre) {
            names << reorderText(p.prenm);
            ids << reorderText(p.preid);
        }
        c.prenm = names.join(u',');
        c.prefid = ids.join(u',');
        c.varPojoList = l.preferences_json.value_or(QList<VarPojo>());
    } else {
        c.prenm = QString();
        c.prefid = QStringLiteral("0");
    }
    c.hsn_no = l.hsn_no;
    return c;
}

ReorderLines::Result ReorderLines::rebuild(const QList<OrderDetailPojo> &lines, double billDiscountPercent)
{
    // The catalog reads are synchronous, so the lines come out in the order's own order.
    Result out;
    for (const OrderDetailPojo &l : lines) {
        QString why;
        std::optional<DishOrderPojo> c = line(l, billDiscountPercent, &why);
        if (!c) {
            if (!why.isEmpty())
                AppConst::printLog(QVariant(QStringLiteral("re-order leaves out line %1 (%2): %3")
                                                .arg(reorderText(l.orderdetailid), reorderText(l.dishname), why)));
            continue;
        }
        // line() has checked the id's range. Both lists grow together, so the same position in
        // each belongs to one dish.
        out.ids << c->dishid->toInt();
        out.items << std::move(*c);
    }
    return out;
}

QVariantMap ReorderLines::toMap(const Result &result)
{
    QVariantList ids, items;
    for (int id : result.ids)
        ids << id;
    // Each item is stored under its own type, which fromMap() checks before it reads the value.
    for (const DishOrderPojo &d : result.items)
        items << QVariant::fromValue(d);
    return {{QStringLiteral("ids"), ids}, {QStringLiteral("items"), items},
        {QStringLiteral("action"), QStringLiteral("reorder")}};
}

std::optional<ReorderLines::Result> ReorderLines::fromMap(const QVariant &value)
{
    // Accepts the whole map or nothing: another action, lists of unequal length or a single
    // element of the wrong type give no result. Two empty lists are valid and give an empty
    // result.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = value.toMap();
    if (m.value(QStringLiteral("action")).toString() != u"reorder")
        return std::nullopt;
    const QVariantList ids = m.value(QStringLiteral("ids")).toList();
    const QVariantList items = m.value(QStringLiteral("items")).toList();
    if (ids.size() != items.size())
        return std::nullopt;
    Result out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).metaType() != QMetaType::fromType<DishOrderPojo>() || ids.at(i).typeId() != QMetaType::Int)
            return std::nullopt;
        out.items << items.at(i).value<DishOrderPojo>();
        out.ids << ids.at(i).toInt();
    }
    return out;
}
