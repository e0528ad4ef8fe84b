#pragma once

#include "catalog/PaymentMode.h"

#include <QCoro/QCoroTask>
#include <QList>

class PlaceOrderState;
class QWidget;

// What the order screen's own controls do, apart from the widgets that show them.
class PlaceOrderControls
{
public:
    static constexpr int MAX_PAY_CHIPS = 10;

    // The empty-catalog panel. A demo catalog made, or one already there, is fetched by the home
    // screen's sync; any other reply changes nothing (the request has said why).
    static QCoro::Task<void> addDemoData(PlaceOrderState &state);
    // Signs the staff member out and opens the item master, so the outlet can enter its own items.
    static QCoro::Task<void> addMyOwnItems(PlaceOrderState &state);

    // The portrait confirm bar takes taps only while the cart has lines.
    static bool confirmActive();
    // To the cart view, keeping the menu panel's tab for the way back.
    static void confirmClick(PlaceOrderState &state);
    // A category group chip chosen (only the change to selected counts).
    static void chooseGroup(PlaceOrderState &state, int index, bool selected);
    // The quick-mode payment chips: at most the first ten modes.
    static QList<PaymentMode> shownPayModes(const PlaceOrderState &state);
    // Deselecting the chosen chip falls back to the first mode.
    static void choosePayMode(PlaceOrderState &state, int index, bool selected);
    static bool payModeChosen(const PlaceOrderState &state, const PaymentMode &mode);
    // The remove-taxes switch: the lines are priced again with or without their taxes.
    static void switchRemoveTax(PlaceOrderState &state);
    // Check-out needs something to pay for: a cart line or the coupon line.
    static bool checkOutEnabled(const PlaceOrderState &state);
    // Back to take-away from the action bar; an appointment is cleared only once confirmed.
    static QCoro::Task<void> quickClick(PlaceOrderState &state, QWidget *context);
};
