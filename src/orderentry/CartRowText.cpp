#include "orderentry/CartRowText.h"

#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/PrintFormat.h"
#include "orderentry/CartTotals.h"

QString CartRowText::name(const DishOrderPojo &line)
{
    QString text = line.dishname.value_or(QString());
    const QString changed = line.changename.value_or(QString());
    if (!changed.isEmpty())
        text += u" ("_qs + changed + u')';
    const QString weight = line.weight.value_or(QString());
    const QString unit = line.sort_nm.value_or(QString());
    if (!weight.isEmpty() && !unit.isEmpty())
        text += u" X "_qs + weight + u' ' + unit;
    return text;
}

QString CartRowText::price(const DishOrderPojo &line, const QString &currency, bool showPriceWt)
{
    const QString withoutTax = line.price_without_tax.value_or(QString());
    const QString amount = showPriceWt && !withoutTax.isEmpty() ? withoutTax : line.price.value_or(QString());
    return currency + PrintFormat::setFormat(amount);
}

QString CartRowText::saving(const DishOrderPojo &line, const QString &currency)
{
    const QString discount = line.tot_disc.value_or(QString());
    if (discount.isEmpty() || CartTotals::numberOf(discount) == 0)
        return QString();
    if (line.offer.value_or(QString()).contains(u"membership_card_wise"_qs))
        return QString();
    return currency + PrintFormat::setFormat(discount);
}

QString CartRowText::getStock(const DishOrderPojo &line)
{
    const std::optional<QVariantMap> row = DBDishes::getItemById(line.dishid.value_or(QString()));
    if (!row || row->value(QStringLiteral("trackstock")).toString() != u"true")
        return QString();
    const QString stock = row->value(QStringLiteral("currrentstock")).toString();
    if (line.sold_by.value_or(QString()) != u"weight")
        return stock;
    QString text = stock + u' ' + line.use_nm.value_or(QString());
    if (line.purchase_id.value_or(QString()) == line.use_id.value_or(QString()))
        return text;
    const UnitPojo unit = DBUnit::getUnitInfo(row->value(QStringLiteral("purchase_unit_id")).toString(),
        row->value(QStringLiteral("used_unit_id")).toString());
    bool stockOk = false;
    bool formulaOk = false;
    const double amount = stock.trimmed().toDouble(&stockOk);
    const double formula = unit.unitFormula.value_or(QString()).trimmed().toDouble(&formulaOk);
    // A formula of 0 or below, or one that is not a number, would show "inf" or "nan" as stock.
    if (stockOk && formulaOk && formula > 0)
        text = JsonText::number(amount / formula) + u' ' + line.purchase_nm.value_or(QString());
    return text;
}
