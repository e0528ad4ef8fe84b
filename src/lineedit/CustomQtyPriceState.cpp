/*
 * Keeps the typed quantity, price and name as text and works out which parts of the dialog to show
 * from the dish, the opener's arguments and the orientation. layoutFor settles the tabs, so it
 * runs before the panes are queried. A given start quantity rules out the price pane and the tabs.
 */
#include "lineedit/CustomQtyPriceState.h"

#include "core/PrintFormat.h"

#include <cmath>

CustomQtyPriceState::CustomQtyPriceState(DishPojo dish, bool showQty, bool fromEdit, std::optional<QString> startQty)
    : qty(startQty.value_or(QStringLiteral("0")))
    , m_dish(std::move(dish))
    , m_showQty(showQty)
    , m_fromEdit(fromEdit)
    , m_startQty(std::move(startQty))
{ }

bool CustomQtyPriceState::opensPrice() const
{
    return m_dish.allowOpenPrice.value_or(QString()) == u"true";
}

// Landscape turns both tabs on. Back in portrait they are equal, so one is picked anew: price if
// it can be typed, otherwise quantity. Tabs that already differ keep the user's choice.
void CustomQtyPriceState::layoutFor(bool portrait)
{
    isPortrait = portrait;
    if (!portrait) {
        priceTab = qtyTab = true;
    } else if (priceTab == qtyTab) {
        priceTab = !m_startQty && opensPrice();
        qtyTab = !priceTab;
    }
}

void CustomQtyPriceState::choosePriceTab()
{
    priceTab = true;
    qtyTab = false;
}

void CustomQtyPriceState::chooseQtyTab()
{
    priceTab = false;
    qtyTab = true;
}

bool CustomQtyPriceState::offersName() const
{
    return !m_fromEdit && m_dish.allowOpenDishName.value_or(QString()) == u"true";
}

bool CustomQtyPriceState::offersTabs() const
{
    return isPortrait && !m_startQty && opensPrice() && m_showQty;
}

bool CustomQtyPriceState::showsPricePane() const
{
    return priceTab && !m_startQty && opensPrice();
}

bool CustomQtyPriceState::showsQtyPane() const
{
    return qtyTab && m_showQty;
}

qint64 CustomQtyPriceState::wholeValue(const QString &text)
{
    // A line quantity with a fraction (only ever handed in by the editor) steps from its whole part.
    const auto value = PrintFormat::parseNumber(text);
    // The bound keeps the cast within qint64; unusable text counts as 0.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e15)
        return 0;
    return qint64(std::trunc(*value));
}

void CustomQtyPriceState::plus()
{
    const qint64 next = wholeValue(qty) + 1;
    // Past the digits a line takes the count would no longer read back: refused as the keypad does.
    if (!LineQty::refusedShown(next))
        qty = QString::number(next);
}

void CustomQtyPriceState::minus()
{
    // Stops at 1, and an untouched 0 stays 0.
    const qint64 v = wholeValue(qty);
    if (v > 1)
        qty = QString::number(v - 1);
}

QString CustomQtyPriceState::qtyKeypadText() const
{
    // Starting empty makes a typed 5 read "5", not "05".
    return qty == u"0" ? QString() : qty;
}

void CustomQtyPriceState::qtyFromKeypad(const QString &text)
{
    if (text.size() > QTY_DIGITS)
        return;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return;
    qty = text.isEmpty() ? QStringLiteral("0") : text;
}

QVariantMap CustomQtyPriceState::result() const
{
    QVariantMap map;
    // A quantity left at 0 is ordered as 1, while an empty price is passed on as it is.
    map.insert(QStringLiteral("qty"), qty.isEmpty() || qty == u"0" ? QStringLiteral("1") : qty);
    map.insert(QStringLiteral("changePrice"), price);
    if (offersName() && !name.isEmpty())
        map.insert(QStringLiteral("changeName"), name);
    return map;
}
