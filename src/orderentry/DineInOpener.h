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

} // namespace DineInOpener
