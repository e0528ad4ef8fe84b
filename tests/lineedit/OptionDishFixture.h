#pragma once

#include "catalog/DishPojo.h"

#include <QStringList>
#include <initializer_list>

// Dishes with modifier groups, as the catalog read hands them to the line dialogs.
namespace OptionDish {

struct Option {
    const char *id;
    const char *name;
    const char *price;
    const char *type; // "Single" or "Multi"
};

inline DishPojo dish(const QString &name, const QString &price, const QString &priceWithoutTax = {},
    const QString &taxPerUnit = QStringLiteral("0"))
{
    DishPojo d;
    d.dishid = QStringLiteral("7");
    d.dishname = name;
    d.soldBy = QStringLiteral("each");
    d.cusineid = QStringLiteral("3");
    d.price = price;
    d.priceWithoutTax = priceWithoutTax.isEmpty() ? price : priceWithoutTax;
    d.taxAmt = taxPerUnit;
    d.preflag = QStringLiteral("false");
    d.comboFlag = QStringLiteral("false");
    d.packageFlag = QStringLiteral("false");
    d.allowOpenPrice = QStringLiteral("false");
    d.offers = QString();
    d.discountAmount = QString();
    return d;
}

// A group of the dish with its options; `maximum` < 0 leaves the limit unset.
inline void addGroup(
    DishPojo &d, const char *catId, const char *name, int maximum, int minimum, std::initializer_list<Option> options)
{
    ModifierCat g;
    g.catId = QString::fromLatin1(catId);
    g.catName = QString::fromUtf8(name);
    if (maximum >= 0)
        g.modifierSelection = maximum;
    g.minSelection = minimum;
    d.modifierCat.append(g);
    for (const Option &o : options) {
        Pre p;
        p.preid = QString::fromLatin1(o.id);
        p.pretype = g.catId;
        p.prenm = QString::fromUtf8(o.name);
        p.preprice = QString::fromLatin1(o.price);
        p.type = QString::fromLatin1(o.type);
        d.pre.append(p);
    }
    d.preflag = QStringLiteral("true");
}

inline void addTax(DishPojo &d, const char *rate, const char *flag)
{
    TaxData t;
    t.id = QString::number(d.taxData.size() + 1);
    t.text = QStringLiteral("VAT");
    t.value = QString::fromLatin1(rate);
    t.taxAmount = QString::fromLatin1(flag);
    d.taxData.append(t);
}

// Sizes at 100 and 150 on a pizza of 80: "Single", so the size replaces the dish's price.
inline void addSizes(DishPojo &d)
{
    addGroup(d, "1", "Size", 1, 1, {{"11", "Small", "100", "Single"}, {"12", "Large", "150", "Single"}});
}

// Toppings at 20, 30 and 10, at most two.
inline void addToppings(DishPojo &d, int maximum = 2)
{
    addGroup(d, "2", "Toppings", maximum, 0,
        {{"21", "Cheese", "20", "Multi"}, {"22", "Olives", "30", "Multi"}, {"23", "Onion", "10", "Multi"}});
}

inline DishPojo pizza()
{
    DishPojo d = dish(QStringLiteral("Farmhouse Pizza"), QStringLiteral("80"));
    addSizes(d);
    addToppings(d);
    return d;
}

inline ComboItem member(const char *id, const char *name, const char *qty)
{
    ComboItem m;
    m.itemId = QString::fromLatin1(id);
    m.itemName = QString::fromUtf8(name);
    m.qty = QString::fromLatin1(qty);
    return m;
}

// A combo without options: a burger, fries and a drink.
inline DishPojo combo()
{
    DishPojo d = dish(QStringLiteral("Burger Meal"), QStringLiteral("299"));
    d.comboFlag = QStringLiteral("true");
    d.itemType = QStringLiteral("combo");
    d.comboItem = {member("1", "Veg Burger", "1"), member("2", "Fries", "2"), member("3", "Iced Tea", "1")};
    return d;
}

} // namespace OptionDish
