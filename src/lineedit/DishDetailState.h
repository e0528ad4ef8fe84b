#pragma once

#include "catalog/DishOrderPojo.h"
#include "catalog/DishPojo.h"
#include "lineedit/DishOptions.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// What the dish detail dialog holds and decides: the typed texts, the quantity, the options and
// the unit price they give, and what the add button does. A dish with options becomes a cart line
// (or the coupon line) here; any other dish hands its typed values back to item punching.
class DishDetailState
{
public:
    // `couponMode`: the line is the order's coupon line, not a cart line, and no open price is asked.
    DishDetailState(DishPojo dish, bool couponMode);

    const DishPojo &dish() const { return m_dish; }
    bool couponMode() const { return m_couponMode; }
    DishOptions &options() { return m_options; }
    const DishOptions &options() const { return m_options; }

    QString qty = QStringLiteral("1");
    QString name; // the changed dish name as typed
    QString price; // the open price as typed
    QString note;

    bool hasOptions() const { return m_dish.preflag.value_or(QString()) == u"true"; }
    bool offersName() const { return m_dish.allowOpenDishName.value_or(QString()) == u"true"; }
    bool offersPrice() const { return !m_couponMode && m_dish.allowOpenPrice.value_or(QString()) == u"true"; }
    bool showsPackage() const { return m_dish.packageFlag.value_or(QString()) == u"true"; }
    // A package read from the catalog also has its members as combo members (both are kept in one
    // table), so a package shows them once, as its own.
    bool showsCombo() const
    {
        return m_dish.comboFlag.value_or(QString()) == u"true"
            && !(showsPackage() && m_dish.itemType.value_or(QString()) == u"package");
    }
    bool showsGroups() const { return hasOptions() && !m_options.groups().isEmpty(); }

    // Whole steps; minus stops at 1.
    void plus();
    void minus();

    // A tap on an option (see DishOptions::selPre); a change reprices at once.
    std::optional<QString> selPre(const QString &preid, int maximum);

    // Reprices the unit shown in the title bar: 0 until the first call.
    void cal();
    const DishOptions::UnitPrice &unit() const { return m_unit; }
    // The title bar's amount: formatted, without tax when `withoutTax`.
    QString shownPrice(bool withoutTax) const;

    struct AddResult {
        enum Kind {
            Refused, // a group below its minimum: `message` says which
            Values, // a dish without options: `values` for item punching
            Added // the line was placed
        };
        Kind kind = Refused;
        QString message;
        QVariantMap values;
    };
    // The add button: refuses, hands the typed values back, or builds the line and places it (the
    // coupon line in coupon mode, else the end of the cart) and has the order screen recount.
    AddResult add();
    // The line the add button places, priced at the quantity, options and open price as they stand.
    DishOrderPojo line() const;

private:
    std::optional<double> openPrice() const;
    DishOptions::UnitPrice dishUnit() const;
    qint64 wholeQty() const;
    static void place(const DishOrderPojo &line, bool couponMode);

    DishPojo m_dish;
    bool m_couponMode;
    DishOptions m_options;
    DishOptions::UnitPrice m_unit;
};
