/*
 * Carries a stock item from the service's JSON to the JSON of a stock write. fromJson() reads the
 * catalogue fields and asLine() starts a line from them. Once the line values are filled in, the
 * method for the wanted write turns the line into JSON. Values stay texts on the way; only
 * perEachPrice() reads them as numbers, to divide.
 */
#include "inventory/StockItemPojo.h"

#include <cmath>

namespace {

// The per-each price of an added line: the total over the quantity in shortest form, "0" when
// either is no number or the quantity is 0, so no "inf" or "nan" goes to the service.
QString perEachPrice(const QString &total, const QString &quantity)
{
    bool totalOk = false;
    bool quantityOk = false;
    const double t = total.toDouble(&totalOk);
    const double q = quantity.toDouble(&quantityOk);
    if (!totalOk || !quantityOk || !std::isfinite(t) || !std::isfinite(q) || q == 0)
        return QStringLiteral("0");
    const double each = t / q;
    // Two finite numbers can still overflow, as 1e308 over 0.001 does, so the quotient is tested
    // as well.
    return std::isfinite(each) ? JsonText::number(each) : QStringLiteral("0");
}

std::string stockLineText(const QString &t)
{
    return JsonText::toStd(t);
}

} // namespace

QString StockItemPojo::textForm(JsonText::Reader &r, const char *key)
{
    return r.isNull(key) ? QString(u""_qs) : r.form(key);
}

std::optional<StockItemPojo> StockItemPojo::fromJson(const Json &obj, QString *error)
{
    // Turned away before a Reader is built over it. The error pointer is optional and is written
    // only when given.
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("stock item: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    StockItemPojo s;
    // Ids and figures go through textForm(), names and flags through text(), where an absent one
    // becomes an empty string.
    s.stockItemId = textForm(r, "stock_item_id");
    s.stockItemName = r.text("stock_item_name").value_or(QString());
    s.barcodeNo = textForm(r, "barcode_no");
    s.prodctNo = textForm(r, "prodct_no");
    s.soldBy = r.text("sold_by").value_or(QString());
    s.stockExpiryModule = r.text("stock_expiry_module").value_or(QString());
    s.purchasedUnitId = textForm(r, "purchased_unit_id");
    s.purchasedUnitName = r.text("purchased_unit_name").value_or(QString());
    s.usedUnitId = textForm(r, "used_unit_id");
    s.usedUnitName = r.text("used_unit_name").value_or(QString());
    s.actualStock = textForm(r, "actual_stock");
    // Comes after all the reads, as it takes the filled item and error and gives the final result.
    return r.finish(std::move(s), QStringLiteral("stock item"), error);
}

// Copies field by field, so actualStock and line values such as a quantity or price cannot slip
// into a fresh line. A catalogue field added to the class has to be added here too.
StockItemPojo StockItemPojo::asLine() const
{
    StockItemPojo line;
    line.stockItemId = stockItemId;
    line.stockItemName = stockItemName;
    line.barcodeNo = barcodeNo;
    line.prodctNo = prodctNo;
    line.soldBy = soldBy;
    line.stockExpiryModule = stockExpiryModule;
    line.purchasedUnitId = purchasedUnitId;
    line.purchasedUnitName = purchasedUnitName;
    line.usedUnitId = usedUnitId;
    line.usedUnitName = usedUnitName;
    return line;
}

// A total of "30" for a quantity of "4" gives "7.5" per each. An empty total goes out as "0" in
// both price keys.
Json StockItemPojo::addStockJson() const
{
    Json o = Json::object();
    o["stock_item_id"] = stockLineText(stockItemId);
    o["stock"] = stockLineText(addStock);
    o["purchase_price_per_each"]
        = stockLineText(totalPrice.isEmpty() ? QStringLiteral("0") : perEachPrice(totalPrice, addStock));
    o["purchase_price_total"] = stockLineText(totalPrice.isEmpty() ? QStringLiteral("0") : totalPrice);
    // The comment's key is stock_comment in this write, but comment in the request, minus and
    // reconcile ones.
    o["stock_comment"] = stockLineText(comment);
    o["purchase_date"] = stockLineText(stockDate);
    o["mfg_date"] = stockLineText(mfgDate);
    o["exp_date"] = stockLineText(expDate);
    o["batch_no"] = stockLineText(batchNo);
    return o;
}

Json StockItemPojo::requestStockJson() const
{
    Json o = Json::object();
    o["stock_item_id"] = stockLineText(stockItemId);
    o["stock"] = stockLineText(addStock);
    // A request carries no price, whatever the line holds.
    o["purchase_price_per_each"] = "0";
    o["purchase_price_total"] = "0";
    o["comment"] = stockLineText(comment);
    return o;
}

// The quantity goes out as typed, without a sign change, since the key minus_stock already tells
// the direction; stockDate becomes damage_date.
Json StockItemPojo::minusStockJson() const
{
    Json o = Json::object();
    o["stock_item_id"] = stockLineText(stockItemId);
    o["minus_stock"] = stockLineText(addStock);
    // Leaves the key out only when the unit is absent; an empty unit is still sent.
    if (unitId)
        o["unit_id"] = stockLineText(*unitId);
    o["damage_date"] = stockLineText(stockDate);
    o["comment"] = stockLineText(comment);
    return o;
}

// The stock key holds the counted figure here, not an amount to add, and no date goes with it.
Json StockItemPojo::reconcileStockJson() const
{
    Json o = Json::object();
    o["stock_item_id"] = stockLineText(stockItemId);
    o["stock"] = stockLineText(addStock);
    if (unitId)
        o["unit_id"] = stockLineText(*unitId);
    o["comment"] = stockLineText(comment);
    return o;
}
