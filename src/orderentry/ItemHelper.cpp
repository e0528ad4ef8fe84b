/*
 * Switches cart and offer lines between taxed and untaxed prices, rewriting them from a snapshot
 * kept in each line. The direction comes from the global OrderValues::taxRemoved, not from an
 * argument, so it has to be set before the call. Once the lines are repriced, the current order
 * screen, if there is one, totals the cart again.
 */
#include "orderentry/ItemHelper.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"

namespace {

void itemHelperCal()
{
    if (PlaceOrderState *s = PlaceOrderState::current())
        s->cal();
}

} // namespace

void ItemHelper::reprice(DishOrderPojo &line)
{
    const bool removeTaxPrice = KeyConst::retriveVal(SettingKey::RemoveTaxPrice);
    // The snapshot is taken once. On a later pass the line may already hold the reduced prices,
    // and saving those would lose the taxed ones.
    if (!line.org_price) {
        QMap<QString, QString> saved;
        saved.insert(QStringLiteral("price"), line.price.value_or(QString()));
        saved.insert(QStringLiteral("pricewt"), line.price_without_tax.value_or(QString()));
        saved.insert(QStringLiteral("taxAmt"), line.tax_amt.value_or(QString()));
        saved.insert(QStringLiteral("totTax"), line.tot_tax.value_or(QString()));
        line.org_price = saved;
        line.org_taxlist = line.taxlist;
    }
    const QMap<QString, QString> &saved = *line.org_price;
    if (OrderValues::taxRemoved) {
        // With "price" 110 and "pricewt" 100 saved, the setting gives 110 in both price fields
        // when on and 100 when off; the tax is "0" either way.
        const QString price = saved.value(removeTaxPrice ? QStringLiteral("price") : QStringLiteral("pricewt"));
        line.price = price;
        line.price_without_tax = price;
        line.tax_amt = QStringLiteral("0");
        line.tot_tax = QStringLiteral("0");
        if (line.org_taxlist)
            line.taxlist = QList<TaxData>();
    } else {
        line.price = saved.value(QStringLiteral("price"));
        line.price_without_tax = saved.value(QStringLiteral("pricewt"));
        line.tax_amt = saved.value(QStringLiteral("taxAmt"));
        line.tot_tax = saved.value(QStringLiteral("totTax"));
        line.taxlist = line.org_taxlist;
    }
}

void ItemHelper::modifyItem(int index)
{
    if (index < 0 || index >= AppConst::dishorederlist.size())
        return;
    reprice(AppConst::dishorederlist[index]);
    itemHelperCal();
}

void ItemHelper::modifyItems()
{
    if (AppConst::dishorederlist.isEmpty())
        return;
    for (DishOrderPojo &line : AppConst::dishorederlist)
        reprice(line);
    for (DishOrderPojo &line : OfferHelper::offerItemList)
        reprice(line);
    itemHelperCal();
}
