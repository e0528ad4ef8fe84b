#pragma once

#include "orders/Order_DetailPojo.h"

#include <QList>
#include <QString>

// What can still be done to an order the service holds, as the detail screen offers it in its
// footer and its action sheet. One rule for both, run on the order as it stands at each rebuild,
// so an action that changed the order (a cancel) takes its entries away at once.
class OrderActionRules
{
public:
    // The settings the detail screen reads once, when it opens.
    struct Settings {
        bool allowUpdate = false;
        QString businessType;
        bool cashPrinter = false;
        bool kitchenPrinter = false;
        bool categoryPrinters = false;
        bool kotReprintRestricted = false;
        bool billReprintRestricted = false;
        bool dorven = false; // the dorven brand prints no bill from here
        bool smsAvailable = false;
        bool reorderToCart = false; // a re-order's map reaches the order screen
    };
    struct Entry {
        QString action; // what btnClick is asked to do
        QString label; // as shown
        bool danger = false; // drawn on the dark red
    };
    struct Offered {
        QList<Entry> footer;
        QList<Entry> orderActions; // two to a row
        QList<Entry> printRow;
        QList<Entry> shareRow;
    };

    static Offered offered(const Order_DetailPojo &order, const Settings &settings);
    // The actions of a list of entries, in order.
    static QStringList actions(const QList<Entry> &entries);
    // The outlet refuses refunds on orders of an earlier day (or of a time that does not read):
    // neither a cancel nor returning lines through an update.
    static bool earlierDayRestricted(const Order_DetailPojo &order);
};
