#include "orderentry/HeldCart.h"

#include "core/AppConst.h"
#include "core/DbTransaction.h"
#include "orderentry/DBQueue.h"
#include "orderentry/OfferHelper.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

namespace {

QString &heldCartOpenRow()
{
    static QString id;
    return id;
}

} // namespace

DishOrderPojo HeldCart::withSavedPrices(const DishOrderPojo &line)
{
    DishOrderPojo out = DishOrderPojo::setData(line);
    if (!line.org_price || line.org_price->isEmpty())
        return out;
    const QMap<QString, QString> &saved = *line.org_price;
    out.price = saved.value(QStringLiteral("price"));
    out.price_without_tax = saved.value(QStringLiteral("pricewt"));
    out.tax_amt = saved.value(QStringLiteral("taxAmt"));
    out.tot_tax = saved.value(QStringLiteral("totTax"));
    out.taxlist = line.org_taxlist.value_or(QList<TaxData>());
    return out;
}

QString HeldCart::queueData()
{
    Json lines = Json::array();
    for (const QList<DishOrderPojo> *list : {&AppConst::dishorederlist, &OfferHelper::offerItemList})
        for (const DishOrderPojo &line : *list)
            lines.push_back(withSavedPrices(line).toJson());
    return JsonText::dump(lines);
}

qint64 HeldCart::park()
{
    const QString time = Platform::clock().now().toString(QLatin1String(DBQueue::TIME_FORMAT));
    // Held again, a restored cart must not stand in the queue twice.
    DbTransaction tx;
    const qint64 id = settleRestored() ? DBQueue::addToQueue(queueData(), time) : -1;
    if (id < 0 || !tx.commit()) {
        tx.rollback();
        return -1;
    }
    heldCartOpenRow().clear();
    return id;
}

QString HeldCart::restoredRow()
{
    return heldCartOpenRow();
}

void HeldCart::forgetRestored()
{
    heldCartOpenRow().clear();
}

bool HeldCart::settleRestored()
{
    const QString id = heldCartOpenRow();
    return id.isEmpty() || DBQueue::deleteById(id);
}

bool HeldCart::isOfferLine(const DishOrderPojo &line, QString *offerId)
{
    if (!JsonText::filled(line.offer))
        return false;
    const std::optional<Json> offer = JsonText::parse(*line.offer);
    if (!offer || !offer->is_object() || JsonText::get(*offer, "discount_type") != u"bogo"_qs)
        return false;
    if (offerId)
        *offerId = JsonText::get(*offer, "id") + u'_' + JsonText::get(*offer, "paid_item_id");
    return true;
}

bool HeldCart::restore(const QVariantMap &row)
{
    const std::optional<Json> data = JsonText::parse(row.value(QStringLiteral("queuedata")).toString());
    if (!data || !data->is_array())
        return false;
    QList<DishOrderPojo> cart, offers;
    QList<int> ids;
    QStringList offerIds;
    for (const Json &element : *data) {
        std::optional<DishOrderPojo> line = DishOrderPojo::fromJson(element);
        if (!line)
            return false;
        QString offerId;
        if (isOfferLine(*line, &offerId)) {
            // The line's own group id names the dish that started the offer; the stored offer
            // only lists the dishes that may.
            offers.append(*line);
            offerIds.append(JsonText::filled(line->bogoId) ? *line->bogoId : offerId);
        } else {
            ids.append(line->dishid.value_or(QString()).toInt());
            cart.append(*line);
        }
    }
    AppConst::dishorederlist = cart;
    AppConst::selidlist = ids;
    OfferHelper::offerItemList = offers;
    OfferHelper::offerIds = offerIds;
    heldCartOpenRow() = row.value(QStringLiteral("id")).toString();
    return true;
}

QString HeldCart::dishNames(const QString &queuedata)
{
    QStringList names;
    const std::optional<Json> data = JsonText::parse(queuedata);
    if (data && data->is_array())
        for (const Json &element : *data)
            names.append(JsonText::get(element, "dishname", QString()));
    return names.join(u", "_qs);
}
