#pragma once

#include "catalog/DishPojo.h"
#include "core/AmountInput.h"
#include "lineedit/LineQty.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// What the quantity and open-price dialog holds and decides: which panes and tabs show, the
// stepper and the quantity keypad, and the map handed back on confirm. The dialog only draws it.
class CustomQtyPriceState
{
public:
    // The keypad appends no further digit past this many, so the quantity stays a whole number
    // the cart can read.
    static constexpr int QTY_DIGITS = 9;
    // The quantity's reading, for the keypad and the stepper alike: whole numbers of QTY_DIGITS.
    static AmountInput qtyInput() { return LineQty::input(); }

    // `startQty` is the line's quantity when the line editor asks; none from item punching.
    CustomQtyPriceState(DishPojo dish, bool showQty, bool fromEdit, std::optional<QString> startQty);

    const DishPojo &dish() const { return m_dish; }
    bool showQty() const { return m_showQty; }
    bool fromEdit() const { return m_fromEdit; }
    const std::optional<QString> &startQty() const { return m_startQty; }

    // "0" means nothing chosen yet.
    QString qty;
    QString price; // the open price per piece as typed
    QString name; // the changed dish name as typed
    bool isPortrait = true;
    bool priceTab = false;
    bool qtyTab = false;

    // At every layout: landscape shows both panes; portrait keeps a pane chosen by the tabs and
    // otherwise starts on the price pane where an open price is asked, else on the quantity.
    void layoutFor(bool portrait);
    void choosePriceTab();
    void chooseQtyTab();

    bool offersName() const;
    bool offersTabs() const;
    bool showsPricePane() const;
    bool showsQtyPane() const;
    bool showsGap() const { return !isPortrait && showsPricePane() && showsQtyPane(); }

    // Whole steps; minus stops at 1.
    void plus();
    void minus();
    // The quantity keypad starts empty while nothing is chosen, so the first digit replaces the 0.
    QString qtyKeypadText() const;
    // The quantity keypad's text: digits only (a point or a tenth digit changes nothing), an
    // empty text meaning nothing chosen.
    void qtyFromKeypad(const QString &text);

    // {"qty", "changePrice"} and, where the name was offered and typed, "changeName".
    QVariantMap result() const;

private:
    bool opensPrice() const;
    static qint64 wholeValue(const QString &text);

    DishPojo m_dish;
    bool m_showQty;
    bool m_fromEdit;
    std::optional<QString> m_startQty;
};
