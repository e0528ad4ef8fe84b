#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>
#include <QVariant>

class DishOrderPojo;

// Fixed addresses and texts, the cart lists that order entry and checkout share, the debug log
// and the device identity.
class AppConst
{
public:
    // The service's base address; endpoint names are appended to it. Read from the installation
    // settings on each call, so a changed installation.ini takes effect without a restart.
    static QString serverurl();
    static QString apiUrl();
    // Prefix of uploaded outlet pictures.
    static QString restaurant_logo_url();
    // Recommendation text of the share action, ending in the store link.
    static QString share();

    // Digital-receipt templates; the sender fills the {{...}} placeholders.
    static inline const QString sendBillFormat = QStringLiteral(
        "Thank you for visiting {{brandname}} \nInvoice Amount:{{amount}} \nOrder Number:{{order_no}} \nPowered By "
        "Tavikorn");
    static inline const QString sendBillFormat_loyalty = QStringLiteral(
        "Thank you for visiting {{brandname}} \nInvoice Amount: {{amount}}\nOrder Number:{{order_no}} \nYou have used "
        "{{loyalty_points}} Loyalty Points \nPowered By Tavikorn");

    // The cart of the order being taken and its dish ids; filled by order entry, read by checkout.
    // The lines are order records, so the lists of them are defined with DishOrderPojo.
    static QList<DishOrderPojo> dishorederlist;
    static inline QList<int> selidlist;
    // Copy of the cart taken before an outside loyalty offer rewrites it.
    static QList<DishOrderPojo> tempItemList;
    static inline QList<int> tempIdList;
    // The offer lines below the cart (OfferHelper keeps them parallel to its offer ids); here so
    // the line editors and the table screens below order entry reach them.
    static QList<DishOrderPojo> offerItemList;

    // Writes the value's text to the standard output. Callers mask secrets first (LogMask).
    static void printLog(const QVariant &value);
    static void printLog(const Json &value);
    // Writes a text to the debug log; a long one (a body that is not JSON) only its start, with
    // its length.
    static void printLogString(const QString &text);
    // Writes a request or reply body of `bodyBytes` bytes of JSON text, its secrets masked; a long
    // one only its start and end around its size (LogMask::bodyLine), so no body fills the log.
    static void printLogBody(const Json &body, qsizetype bodyBytes);
    // The same for a list reply read one element at a time: its first element (masked, cut as a
    // body's start), its number of elements and its size.
    static void printLogList(const Json &first, qsizetype elements, qsizetype bodyBytes);

    // The device's identifier (sent as `device_id`), or with isModel its model text; "" when the
    // system has none.
    static QString getDeviceId(bool isModel = false);

    // The days a named period of the reports covers, as "yyyy-MM-dd" on the local calendar, and
    // the name as given.
    struct Dates {
        QString start;
        QString end;
        QString duration;
    };
    // "yesterday", "this_week" (Sunday to Saturday of the week before the one a Sunday begins),
    // "this_month", "last_month"; any other name is today alone. Today is the clock's.
    static Dates getDates(const QString &duration);
};
