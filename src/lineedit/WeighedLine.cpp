/*
 * Turns a weight or an amount of money into the weight, unit and two prices (with and without tax)
 * of a cart line. A caller picks a unit or loads a saved line, then runs weCal(), which refreshes
 * the unit prices, settles the weight and prices it through WeightPrice. The results stay in the
 * members, where amountText(), newLine() and fillSaved() read them, so those give stale values if
 * an input changes without another weCal().
 */
#include "lineedit/WeighedLine.h"

#include "catalog/DBUnit.h"
#include "core/Json.h"
#include "core/PrintFormat.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace {

// An absent optional reads as empty text, which fieldNumber() in turn reads as no number.
QString weighedText(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

WeighedLine::WeighedLine(const DishPojo &dish)
    : m_dish(dish)
{
    // The values of several taxes add up to one rate: 2.5 and 2.5 give 5.
    for (const TaxData &t : dish.taxData) {
        m_taxRate += t.value.toDouble();
        m_taxType = t.taxAmount;
    }
    m_units = WeightPrice(weighedText(dish.purchasedUnitId), weighedText(dish.usedUnitId));
}

bool WeighedLine::twoUnits() const
{
    return m_units.twoUnits();
}

void WeighedLine::setPurchaseUnit()
{
    setUnit(weighedText(m_dish.purchasedUnitId), weighedText(m_dish.purchasedUnitName));
}

void WeighedLine::setUsedUnit()
{
    setUnit(weighedText(m_dish.usedUnitId), weighedText(m_dish.usedUnitName));
}

void WeighedLine::setUnit(const QString &id, const QString &name)
{
    m_unitId = id;
    m_unitName = name;
}

bool WeighedLine::inPurchaseUnit() const
{
    return m_units.inPurchaseUnit(m_unitId);
}

// None and 0 differ for the callers: an open price with no number leaves the catalog price in
// force, while a typed "0" makes the unit price 0.
std::optional<double> WeighedLine::fieldNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u".")
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString WeighedLine::weCal(
    bool weightMode, const QString &weightText, const QString &amountText, const QString &openPrice)
{
    // The catalog prices are read again on each run, so clearing the open price field brings them
    // back.
    if (const auto p = fieldNumber(weighedText(m_dish.price)))
        m_unitPrice = *p;
    if (const auto p = fieldNumber(weighedText(m_dish.priceWithoutTax)))
        m_unitPriceWt = *p;
    if (m_dish.allowOpenPrice.value_or(QString()) == u"true") {
        if (const auto open = fieldNumber(openPrice)) {
            // The open price is split by the dish's tax flag and summed rate, so both unit prices
            // change together.
            const QMap<QString, double> r = PrintFormat::priceCal(m_taxType, m_taxRate, *open);
            m_unitPrice = r.value(QStringLiteral("cal_price"));
            m_unitPriceWt = r.value(QStringLiteral("cal_price_without_tax"));
        }
    }
    // A weight typed before any unit was chosen counts in the purchase unit.
    if (m_unitId.isEmpty())
        setPurchaseUnit();

    QString text = weightText;
    if (!weightMode) {
        // The unit price is per purchase unit, so the division below gives purchase units.
        // Starting from that unit also undoes a switch to the used unit left by an earlier,
        // smaller amount.
        setPurchaseUnit();
        double w = 0;
        const std::optional<double> amount = fieldNumber(amountText);
        if (amount && m_unitPrice != 0) {
            w = *amount / m_unitPrice;
            // Less than one purchase unit is shown in the used unit. With a unit price of 200 and
            // a formula of 1000, an amount of 50 gives 0.25, which becomes 250 used units; an
            // amount of 400 stays 2 purchase units.
            if (w < 1 && twoUnits()) {
                const std::optional<double> f = m_units.formula();
                w = f ? w * *f : 0;
                setUsedUnit();
            }
        }
        text = JsonText::number(w);
    }

    // Both modes are priced from the text, so an amount is turned into a weight first and its
    // price then follows from that weight. No number leaves weight and prices at 0.
    const std::optional<double> w = fieldNumber(text);
    m_weight = w.value_or(0);
    m_price = 0;
    m_priceWt = 0;
    if (w) {
        const std::optional<double> price = m_units.price(m_unitPrice, m_weight, m_unitId);
        const std::optional<double> priceWt = m_units.price(m_unitPriceWt, m_weight, m_unitId);
        if (price && priceWt) {
            m_price = *price;
            m_priceWt = *priceWt;
        } else {
            qWarning().noquote() << "weighed dish" << weighedText(m_dish.dishid)
                                 << "has no unit formula for its used unit; weight counts as 0";
            m_weight = 0;
        }
    }
    // Finite inputs can still overflow in the division or the multiplication; the three values are
    // cleared together so that they keep agreeing.
    if (!std::isfinite(m_price) || !std::isfinite(m_priceWt) || !std::isfinite(m_weight))
        m_weight = m_price = m_priceWt = 0;
    return text;
}

// The unit prices are not taken from the line: they keep their earlier values, 0 on a new object,
// until weCal() runs.
void WeighedLine::load(const DishOrderPojo &line)
{
    setUnit(weighedText(line.unitid), weighedText(line.unitname));
    m_weight = fieldNumber(weighedText(line.weight)).value_or(0);
    m_price = fieldNumber(weighedText(line.price)).value_or(0);
    m_priceWt = fieldNumber(weighedText(line.price_without_tax)).value_or(0);
}

QString WeighedLine::amountText(bool showPriceWt) const
{
    return JsonText::number(showPriceWt ? m_priceWt : m_price);
}

QString WeighedLine::shortName() const
{
    if (inPurchaseUnit())
        return DBUnit::getSortName(weighedText(m_dish.purchasedUnitId), QString());
    return DBUnit::getSortName(QString(), weighedText(m_dish.usedUnitId));
}

// Expects weCal() to have run. The line's price is that of one portion's weight, and `qty` counts
// such portions.
DishOrderPojo WeighedLine::newLine(const QString &qty, const QString &changeName, bool discountWithoutTax) const
{
    DishOrderPojo d = DishOrderPojo::setData(m_dish);
    d.pre = std::nullopt;
    d.packagelist = std::nullopt;
    d.priceperdish = QString();
    d.priceper_without_tax = QString();
    fillSaved(d);
    d.tot_tax = JsonText::number(m_taxRate);
    d.qty = qty;
    if (m_dish.allowOpenDishName.value_or(QString()) == u"true" && !changeName.isEmpty())
        d.changename = changeName;
    if (JsonText::filled(m_dish.discountAmount)) {
        const double count = qty.toDouble();
        const double perUnit = weighedText(m_dish.discountAmount).toDouble();
        // The discount is per portion and capped at the portion's price: 3 portions at 15 with 20
        // off each give min(60, 45) = 45, so the line can't fall below 0.
        const double off = std::min(count * perUnit, count * (discountWithoutTax ? m_priceWt : m_price));
        d.tot_disc = PrintFormat::setFormat(JsonText::number(off));
    }
    return d;
}

// `price` is for the whole weight, `priceperdish` for one purchase unit. The unit pair is written
// beside the chosen unit, so the line carries both units whichever was used.
void WeighedLine::fillSaved(DishOrderPojo &line) const
{
    line.price = JsonText::number(m_price);
    line.price_without_tax = JsonText::number(m_priceWt);
    line.priceperdish = JsonText::number(m_unitPrice);
    line.priceper_without_tax = JsonText::number(m_unitPriceWt);
    line.weight = PrintFormat::setWeightFormat(JsonText::number(m_weight));
    line.tax_amt = JsonText::number(m_price - m_priceWt);
    line.unitid = m_unitId;
    line.unitname = m_unitName;
    line.sort_nm = shortName();
    line.purchase_id = m_dish.purchasedUnitId;
    line.purchase_nm = m_dish.purchasedUnitName;
    line.use_id = m_dish.usedUnitId;
    line.use_nm = m_dish.usedUnitName;
}
