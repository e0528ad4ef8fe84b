#pragma once

#include "catalog/DishOrderPojo.h"
#include "catalog/DishPojo.h"
#include "catalog/UnitPojo.h"
#include "catalog/WeightPrice.h"

#include <QString>

// The arithmetic of a line sold by weight, shared by the weight dialog and the line editor: the
// unit the weight is meant in, the weight, and the prices that follow from it (by WeightPrice) or
// from an amount.
// A conversion without a usable unit formula, or an amount on a unit price of 0, gives weight and
// price 0, so such a line is refused rather than carrying inf or NaN.
class WeighedLine
{
public:
    WeighedLine() = default;
    // Reads the dish's unit pair and its taxes (the last tax's flag decides).
    explicit WeighedLine(const DishPojo &dish);

    const DishPojo &dish() const { return m_dish; }
    const UnitPojo &unitInfo() const { return m_units.pair(); }
    QString taxType() const { return m_taxType; }
    double taxRate() const { return m_taxRate; }
    bool twoUnits() const;

    void setPurchaseUnit();
    void setUsedUnit();
    void setUnit(const QString &id, const QString &name);
    QString unitId() const { return m_unitId; }
    QString unitName() const { return m_unitName; }
    bool inPurchaseUnit() const;

    // The open price counts only when the dish allows one and the text holds a number.
    // In amount mode the weight and unit follow from `amountText`; the returned text is the weight
    // text used (what an amount-mode weight field shows).
    QString weCal(bool weightMode, const QString &weightText, const QString &amountText, const QString &openPrice);
    // Sets the loaded line's weight and prices without a computation.
    void load(const DishOrderPojo &line);

    double weight() const { return m_weight; }
    double price() const { return m_price; }
    double priceWt() const { return m_priceWt; }
    double unitPrice() const { return m_unitPrice; }
    double unitPriceWt() const { return m_unitPriceWt; }
    // The amount a weight-mode amount field shows.
    QString amountText(bool showPriceWt) const;

    // A new cart line of `qty` portions (the weight dialog's add).
    DishOrderPojo newLine(const QString &qty, const QString &changeName, bool discountWithoutTax) const;
    // The weighed fields of a line the editor saves.
    void fillSaved(DishOrderPojo &line) const;

    // A number read from a field: empty, "." and text that is not a number give none.
    static std::optional<double> fieldNumber(const QString &text);

private:
    QString shortName() const;

    DishPojo m_dish;
    WeightPrice m_units; // the weight's price, the rule the order server checks a handheld's by
    QString m_taxType;
    double m_taxRate = 0;
    QString m_unitId;
    QString m_unitName;
    double m_weight = 0;
    double m_price = 0;
    double m_priceWt = 0;
    double m_unitPrice = 0;
    double m_unitPriceWt = 0;
};
