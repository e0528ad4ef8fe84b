/*
 * Builds the loyalty award body from an order: one item per order line, then the customer, then
 * the transaction that takes the items in, and last the body holding both. Absent texts are
 * written as empty strings, not as null. The catalog is asked only for category details missing
 * from a line, and a redemption is added only when the dialog's map gives a coupon or an amount.
 */
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/PrintFormat.h"
#include "orders/SendOrderPojo.h"

#include <QDate>

namespace {

std::string reeloText(const OptText &t)
{
    return JsonText::toStd(t.value_or(QString()));
}

// A member of the Reelo dialog's map as text; empty when absent or null.
QString reeloMember(const std::optional<QVariantMap> &map, const char *key)
{
    if (!map)
        return QString();
    const QVariant v = map->value(QLatin1String(key));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

Json SendOrderPojo::toReeloJson(const std::optional<QVariantMap> &reeloCust) const
{
    Json items = Json::array();
    for (const Order &line : order.value_or(QList<Order>())) {
        // The category is settled in two steps: the line's own id or else the dish's, then the
        // line's own name or else the one found for that id. With neither id nor name it goes out
        // empty.
        QString catId = line.cusineid.value_or(QString());
        if (catId.isEmpty())
            catId = DBDishes::getCuisineId(line.dishid.value_or(QString()));
        QString catName = line.cuisinenm.value_or(QString());
        if (catName.isEmpty() && !catId.isEmpty())
            catName = DBCuisine::getCategorynm(catId);
        Json item = Json::object();
        item["name"] = reeloText(line.dishnm);
        item["id"] = reeloText(line.dishid);
        item["rate"] = reeloText(line.price);
        item["quantity"] = reeloText(line.quantity);
        item["subtotal"] = reeloText(line.priceWithoutTax);
        item["category"] = JsonText::toStd(catName);
        items.push_back(std::move(item));
    }

    Json customer = Json::object();
    customer["name"] = reeloText(custName);
    customer["mobile"] = reeloText(custPhone);
    // 1990-05-31 becomes 31/05/1990, while an empty text or the word null gives an invalid date
    // and so an empty dob.
    const QDate dob = QDate::fromString(custBirthDate.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
    customer["dob"] = dob.isValid() ? JsonText::toStd(dob.toString(QStringLiteral("dd/MM/yyyy"))) : std::string();
    customer["anniversary_date"] = "";
    customer["email"] = reeloText(custEmail);

    Json transaction = Json::object();
    transaction["id"] = reeloText(orderNo);
    transaction["number"] = reeloText(orderNo);
    transaction["type"] = "DINE-IN";
    transaction["payment_type"] = reeloText(payModeTxt);
    transaction["gross_amount"] = reeloText(totalAmt);
    transaction["net_amount"] = reeloText(totalAmt);
    transaction["amount"] = reeloText(grandTotal);
    transaction["order_time"] = reeloText(orderTime);
    transaction["order_from"] = "POS";
    transaction["items"] = std::move(items);
    const QString coupon = reeloMember(reeloCust, "coupon_code");
    const QString redeemed = reeloMember(reeloCust, "discount_value");
    // The coupon wins: when the map holds both, the amount is not sent.
    if (!coupon.isEmpty()) {
        transaction["redemption"] = Json {{"reward_id", JsonText::toStd(coupon)}};
    } else if (!redeemed.isEmpty()) {
        // A parsed amount goes out as a JSON number; text that cannot be parsed is sent unchanged.
        const std::optional<double> amount = PrintFormat::parseNumber(redeemed);
        transaction["redemption"]
            = Json {{"redeemed_amount", amount ? Json(*amount) : Json(JsonText::toStd(redeemed))}};
    }

    Json body = Json::object();
    body["customer"] = std::move(customer);
    body["transaction"] = std::move(transaction);
    return body;
}
