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
    static qint64 park();
    // Replaces the cart lists and offer lists with the lines of a parked row
    // ({"id", "queuedata", "queuetime"}). False, with nothing changed, when the row is unreadable.
    static bool restore(const QVariantMap &row);
    // The dish names of a parked cart, offer lines included, joined with ", ".
    static QString dishNames(const QString &queuedata);
    // A line that an offer gave (a "bogo" offer) goes back to the offer lines.
    static bool isOfferLine(const DishOrderPojo &line, QString *offerId = nullptr);
};
