#pragma once

#include "catalog/DishOrderPojo.h"
#include "catalog/TaxData.h"
#include "core/Json.h"

#include <QList>
#include <QString>

// Cart lines as item punching leaves them, for the totals tests and the benchmark.
namespace CartLineFixtures {

inline TaxData tax(const QString &id, const QString &name, const QString &rate, const QString &amount = u"0"_qs)
{
    TaxData t;
    t.id = id;
    t.text = name;
    t.value = rate;
    t.taxAmount = amount;
    return t;
}

// A new line: unit price, unit price without tax, tax of one unit and its taxes; the summed rate
// is the taxes' own.
inline DishOrderPojo line(const QString &dishId, int qty, const QString &price, const QString &priceWt,
    const QString &unitTax, const QList<TaxData> &taxes = {})
{
    DishOrderPojo l;
    l.dishid = dishId;
    l.dishname = u"Dish "_qs + dishId;
    l.qty = QString::number(qty);
    l.price = price;
    l.price_without_tax = priceWt;
    l.tax_amt = unitTax;
    double rates = 0;
    for (const TaxData &t : taxes)
        rates += t.value.toDouble();
    l.tot_tax = JsonText::number(rates);
    l.taxlist = taxes;
    return l;
}

// An item offer's JSON text.
inline QString offer(
    const QString &id, const QString &name, const QString &type, const QString &discountType, const QString &amount)
{
    Json o {{"id", JsonText::toStd(id)}, {"name", JsonText::toStd(name)}, {"type", JsonText::toStd(type)},
        {"discount_type", JsonText::toStd(discountType)}};
    if (discountType == u"percentage"_qs)
        o["discount_percentage"] = JsonText::toStd(amount);
    else
        o["discount_amt"] = JsonText::toStd(amount);
    return JsonText::dump(o);
}

inline QList<DishOrderPojo *> rowsOf(QList<DishOrderPojo> &lines)
{
    QList<DishOrderPojo *> rows;
    for (DishOrderPojo &l : lines)
        rows.append(&l);
    return rows;
}

} // namespace CartLineFixtures
