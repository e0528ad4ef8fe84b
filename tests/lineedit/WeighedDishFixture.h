#pragma once

#include "UiTestHelpers.h"
#include "catalog/DBUnit.h"
#include "catalog/DishPojo.h"
#include "catalog/UnitPojo.h"

#include <QScrollArea>
#include <QTest>

// Weighed dishes over the unit master's names: KILOGRAM bought, GRAM used.
namespace WeighedDishFixture {

inline void addKiloGram(const QString &formula = QStringLiteral("1000"))
{
    UnitPojo u;
    u.purchaseId = QStringLiteral("1");
    u.purchaseName = QStringLiteral("KILOGRAM");
    u.purchaseSortName = QStringLiteral("kg");
    u.useId = QStringLiteral("2");
    u.useName = QStringLiteral("GRAM");
    u.useSortName = QStringLiteral("g");
    u.unitFormula = formula;
    DBUnit::addUnit(u);
}

inline TaxData weighedTax(const QString &rate, const QString &flag)
{
    TaxData t;
    t.id = QStringLiteral("1");
    t.text = QStringLiteral("VAT");
    t.value = rate;
    t.taxAmount = flag;
    return t;
}

// Dish A: 400 a KILOGRAM, 380 without tax, GRAM used.
inline DishPojo dishA(const QString &price = QStringLiteral("400"), const QString &priceWt = QStringLiteral("380"))
{
    DishPojo d;
    d.dishid = QStringLiteral("41");
    d.dishname = QStringLiteral("Cashews");
    d.soldBy = QStringLiteral("weight");
    d.price = price;
    d.priceWithoutTax = priceWt;
    d.purchasedUnitId = QStringLiteral("1");
    d.purchasedUnitName = QStringLiteral("KILOGRAM");
    d.usedUnitId = QStringLiteral("2");
    d.usedUnitName = QStringLiteral("GRAM");
    d.allowOpenPrice = QStringLiteral("false");
    d.preflag = QStringLiteral("false");
    return d;
}

// Dish B: GRAM only, 0.5 a gram.
inline DishPojo dishB()
{
    DishPojo d = dishA(QStringLiteral("0.5"), QStringLiteral("0.5"));
    d.dishid = QStringLiteral("42");
    d.dishname = QStringLiteral("Saffron");
    d.purchasedUnitId = QStringLiteral("2");
    d.purchasedUnitName = QStringLiteral("GRAM");
    return d;
}

// Scrolled into view first, as the cashier would, then tapped.
inline void tapInView(QWidget *w)
{
    QVERIFY(w);
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(w);
    settle();
    tapThroughWindow(w);
    settle();
}

} // namespace WeighedDishFixture
