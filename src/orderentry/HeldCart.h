#pragma once

#include "catalog/DishOrderPojo.h"

#include <QList>
#include <QVariantMap>

// Parking the cart in the held-cart table and reading a parked cart back into the cart lists.
class HeldCart
{
public:
    // The line as it is parked: the prices saved before the tax was taken off, when it has them.
    static DishOrderPojo withSavedPrices(const DishOrderPojo &line);
    // The cart lines, then the offer lines, as one JSON array text.
    static QString queueData();
    // Parks the current cart (lines and offer lines) with the clock's time; the new row id or -1.
    // A restored cart parked again replaces its row.
    static qint64 park();
    // Replaces the cart lists and offer lists with the lines of a parked row
    // ({"id", "queuedata", "queuetime"}). False, with nothing changed, when the row is unreadable.
    // The row stays while the cart is open, so a cart given up is not lost.
    static bool restore(const QVariantMap &row);
    // The row of the restored cart now in the cart lists; empty when none.
    static QString restoredRow();
    // The cart lists were emptied: no restored cart is open any more.
    static void forgetRestored();
    // The open restored cart is settled: its row goes, in the caller's transaction. True when
    // there is none or it went.
    static bool settleRestored();
    // The dish names of a parked cart, offer lines included, joined with ", ".
    static QString dishNames(const QString &queuedata);
    // A line that an offer gave (a "bogo" offer) goes back to the offer lines.
    static bool isOfferLine(const DishOrderPojo &line, QString *offerId = nullptr);
};
