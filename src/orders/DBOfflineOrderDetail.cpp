#include "orders/DBOfflineOrderDetail.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/RecordText.h"
#include "core/PrintFormat.h"

namespace {

QString orEmpty(const OptText &t, const QString &fallback = QString())
{
    return t ? *t : fallback;
}

// A stored JSON list; empty text or NULL is an empty list.
std::optional<Json> storedList(const OptText &text, QString *error)
{
    if (!text || text->isEmpty())
        return Json::array();
    std::optional<Json> parsed = JsonText::parse(*text);
    if (!parsed || !parsed->is_array()) {
        if (error)
            *error = QStringLiteral("stored line list is not a JSON list");
        return std::nullopt;
    }
    return parsed;
}

} // namespace

std::optional<QList<Order>> DBOfflineOrderDetail::getOrderDetailByOrderId1(const QString &orderId, QString *error)
{
    const QList<QVariantMap> rows = CatalogSql::select(
        QStringLiteral("SELECT * FROM %1 WHERE order_id = ? ORDER BY id").arg(QLatin1String(TABLE)), {orderId});
    QList<Order> lines;
    for (const QVariantMap &row : rows) {
        Order o;
        o.dishid = RecordText::fromColumn(row, "dish_id");
        o.dishnm = RecordText::fromColumn(row, "dnm");
        const OptText changed = RecordText::fromColumn(row, "change_dnm");
        if (changed && !changed->isEmpty())
            o.changeName = changed;
        o.price = RecordText::fromColumn(row, "price");
        o.salePrice = o.price;
        o.pricePerDish = RecordText::fromColumn(row, "priceperdish");
        o.priceWithoutTax = RecordText::fromColumn(row, "price_without_tax");
        o.salePriceWithoutTax = o.priceWithoutTax;
        o.pricePerDishWithoutTax = RecordText::fromColumn(row, "priceper_without_tax");
        o.dishComment = RecordText::fromColumn(row, "dishcmt");
        o.preferencesid = RecordText::fromColumn(row, "prefid");
        o.prenm = RecordText::fromColumn(row, "prenm");
        o.quantity = RecordText::fromColumn(row, "qty");
        o.status = RecordText::fromColumn(row, "status");
        o.unitId = orEmpty(RecordText::fromColumn(row, "unit_id"), QStringLiteral("0"));
        o.weight = orEmpty(RecordText::fromColumn(row, "weight"));
        o.unitSortName = RecordText::fromColumn(row, "sort_nm");
        o.discount = orEmpty(RecordText::fromColumn(row, "disamount"));

        o.offerId = QString();
        const OptText offer = RecordText::fromColumn(row, "offer");
        if (offer && !offer->isEmpty()) {
            const std::optional<Json> parsed = JsonText::parse(*offer);
            if (parsed && parsed->is_object() && parsed->contains("id"))
                o.offerId = JsonText::text((*parsed)["id"]);
        }

        o.preferencesData
            = RecordText::listColumn<VarPojo>(RecordText::fromColumn(row, "var_array"), VarPojo::fromJson, error);
        if (!o.preferencesData)
            return std::nullopt;

        const std::optional<Json> taxdata = storedList(RecordText::fromColumn(row, "taxdata"), error);
        if (!taxdata)
            return std::nullopt;
        o.taxesData = QList<Tax>();
        for (const Json &t : *taxdata) {
            if (!t.is_object())
                continue;
            Tax tax;
            tax.taxId = JsonText::get(t, "id", QString());
            tax.taxName = JsonText::get(t, "txt", QString());
            tax.taxPer = JsonText::get(t, "val", QString());
            tax.taxValue = PrintFormat::setFormat(JsonText::get(t, "tax_value", QString()));
            o.taxesData->append(tax);
        }

        const QString dis = *o.discount;
        if (!dis.isEmpty() && dis != QLatin1String("0")) {
            const double d = dis.toDouble();
            const double price = orEmpty(o.price).toDouble();
            const double priceWt = orEmpty(o.priceWithoutTax).toDouble();
            o.salePrice = PrintFormat::setFormat(QString::number(price - d, 'g', 17));
            const double share = price != 0 ? d * priceWt / price : 0;
            o.salePriceWithoutTax = PrintFormat::setFormat(QString::number(priceWt - share, 'g', 17));
        }
        lines << o;
    }
    return lines;
}
