#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

class PlaceOrderState;

// Opens the terminal's own table screen over the order screen and loads the table order it closes
// with into the cart.
namespace DineInOpener {

// What the table screen closed with: a row id as text, or {"orderId", "act": "paynow"}.
struct Picked {
    QString orderId; // "" when nothing was picked
    bool payNow = false;
};
Picked decode(const QVariant &result);

QCoro::Task<void> openDinein(PlaceOrderState *state);

// The open table order's stored lines read again into the cart (its unsent lines stay at the end),
// as handhelds add to it while it is open. True when the stored lines changed; nothing while the
// cart holds no table order of this terminal.
bool reloadStoredLines(PlaceOrderState &state);

} // namespace DineInOpener
