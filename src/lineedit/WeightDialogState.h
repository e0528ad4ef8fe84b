#pragma once

#include "catalog/DishPojo.h"
#include "lineedit/WeighedLine.h"

#include <QString>
#include <QStringList>
#include <optional>

// The weight dialog without its widgets: the chips, what is chosen, the entered texts and the add.
class WeightDialogState
{
public:
    static constexpr int NONE = -1;
    static constexpr int CUSTOM = -2;

    WeightDialogState(const DishPojo &dish, std::optional<QString> prefillWeight, std::optional<QString> prefillCount);

    // Reads the unit row, the chips and the settings. True when the line should be added by
    // itself once the opening wait is over.
    bool setData();

    const DishPojo &dish() const { return m_line.dish(); }
    const WeighedLine &line() const { return m_line; }
    bool offersName() const { return dish().allowOpenDishName.value_or(QString()) == u"true"; }
    bool offersOpenPrice() const { return dish().allowOpenPrice.value_or(QString()) == u"true"; }

    QStringList usedUnitChips;
    QStringList purchaseUnitChips;
    QStringList weightChips;
    QStringList amountChips;
    int selWeight = NONE;
    int selAmount = NONE;
    bool isWeightMode = true;
    QString qty = QStringLiteral("1");

    QString weightText() const { return m_weight; }
    QString amountText() const { return m_amount; }
    QString openPrice() const { return m_openPrice; }
    QString name;

    void setWeightText(const QString &t);
    void setAmountText(const QString &t);
    void setOpenPrice(const QString &t);
    void tapWeightChip(int i);
    void tapAmountChip(int i);
    void customWeClick();
    void customAmountClick();
    // In the custom weight entry: the used (true) or purchase unit; the current one does nothing.
    void chooseUnit(bool used);
    bool usedUnitChosen() const;
    void plus();
    void minus();

    // The headed halves' lines: the price of the weight, and the weight of the amount.
    QString priceLine(const QString &currency, bool showPriceWt) const;
    QString weightLine() const;

    struct AddResult {
        bool added = false;
        QString message;
    };
    // Appends the line to the cart, or refuses a weight of 0.
    AddResult addClick();

private:
    void weCal();

    WeighedLine m_line;
    QString m_weight;
    QString m_amount;
    QString m_openPrice;
    int m_count = 0;
    double m_startWeight = 0;
    bool m_discountWithoutTax = false;
};
