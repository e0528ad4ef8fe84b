#pragma once

#include "catalog/DishOrderPojo.h"
#include "catalog/DishPojo.h"
#include "catalog/ItemCmtPojo.h"
#include "core/OutletHelper.h"
#include "lineedit/DishOptions.h"
#include "lineedit/WeighedLine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the cart-line editor holds and decides: the line's values as loaded from the line and the
// catalog, the option, comment and discount choices, and the save that builds a new line from the
// dish as the catalog has it now and puts it in the edited line's slot. The dialog only draws it.
class UpdateDishState
{
public:
    // `index` is the line's position in the cart, or for an offer row in the offer lines (at or
    // past their end: the coupon line).
    UpdateDishState(DishOrderPojo line, int index, bool isOffer);

    // Prices are shown without tax (the provider's setting); read by the load.
    bool showPriceWt = false;

    // Reads the settings, the dish, the options, the comments and the earlier discount; also the
    // firm switch of the outlet.
    void setData();

    const DishOrderPojo &line() const { return m_line; }
    int index() const { return m_index; }
    bool isOffer() const { return m_isOffer; }
    const DishPojo &dish() const { return m_dish; }
    // The line's dish is still in the catalog; without it only remove is offered.
    bool dishFound() const { return m_dishFound; }
    DishOptions &options() { return m_options; }
    const DishOptions &options() const { return m_options; }
    const DishOptions::TaxBasis &tax() const { return m_tax; }

    QString qty = QStringLiteral("1");
    QString name; // the changed dish name
    QString price; // the open price per unit
    QString note;
    QString discAmount; // the item discount per unit as typed
    QString discPer; // the per cent typed under the custom chip

    QString commentLabel;
    bool hasComments = true;
    QList<ItemCmtPojo> comments;

    bool itemDiscountAllowed = false;
    bool discountOnPriceWt = false;
    bool dorven = false;
    QString discKind; // "per", "amount" or empty
    QStringList chips {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25")};
    QString chosenChip;
    bool custom = false;
    bool complimentary = false;

    // The weight section of a line sold by weight.
    bool weightMode = true;
    QString weightText;
    QString amountText;
    const WeighedLine &weighedLine() const { return m_weighed; }
    void setWeightMode(bool on);
    void setWeightText(const QString &text);
    void setAmountText(const QString &text);
    // The open price was changed.
    void setPrice(const QString &text);
    // The used (true) or purchase unit; the current one changes nothing.
    void chooseUnit(bool used);
    bool usedUnitCurrent() const;
    // Weight and amount follow each other, by the mode.
    void weCal();

    bool weighed() const;
    bool offersName() const;
    bool offersPrice() const;
    bool showsCombo() const;
    bool showsPackage() const;
    bool showsGroups() const;
    bool showsStepper() const { return !m_isOffer; }
    bool showsRemove() const { return !m_isOffer; }
    bool showsSave() const { return m_dishFound; }
    // The discount radios, chips and fields.
    bool showsDiscount() const;
    bool showsComplimentary() const;
    // The title bar shows a unit price only for a line without weight or options.
    bool showsTitlePrice() const;
    // Formatted, without currency.
    QString titlePrice() const;
    QString customChip() const { return chips.isEmpty() ? QString() : chips.last(); }

    void plus();
    void minus();
    // The keypad's quantity: a whole number from 1, else nothing changes.
    void setQty(const QString &text);
    // A tap on an option (see DishOptions::selPre): the message when refused.
    std::optional<QString> selPre(const QString &preid, int maximum);
    // The comment chooser's answer.
    void takeComments(QList<ItemCmtPojo> list, const QString &selcmt);
    void chooseKind(const QString &kind);
    void chooseChip(const QString &chip);
    // A typed amount, lowered to the unit price on lines sold by the piece without options; the
    // text the field should show.
    QString typeAmount(const QString &text);

    struct SaveResult {
        bool saved = false;
        QString message; // why it was refused; may be empty
    };
    // Checks, builds the new line and puts it in the slot of the edited one.
    SaveResult save();
    // The line the save puts in the slot, from the values as they stand.
    DishOrderPojo built() const;

private:
    void loadOptions();
    void loadComments();
    void restoreDiscount();
    void discountStep(DishOrderPojo &d, qint64 count) const;
    qint64 wholeQty() const;
    std::optional<double> openPrice() const;
    bool capsAmount() const;

    DishOrderPojo m_line;
    int m_index;
    bool m_isOffer;
    DishPojo m_dish;
    bool m_dishFound = false;
    DishOptions m_options;
    DishOptions::TaxBasis m_tax;
    OutletHelper m_outlet;
    WeighedLine m_weighed;
};
