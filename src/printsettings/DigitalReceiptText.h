#pragma once

#include "orders/BalancePojo.h"
#include "orders/SendOrderPojo.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

// The texts of the receipts sent without paper, built line by line at a bill's 37 characters and
// joined with "\n". They depend only on the order (or the day's figures), the settings and the
// time given; the footer, service-charge label, wallet name and "print_location" settings are
// read each time a text is built. A number a text needs that is no number counts 0 where it is
// added or compared, and is printed as stored.
namespace DigitalReceiptText {

// The settings a receipt sender reads once, when it is made.
struct Settings {
    bool allowDt = false;
    QString brandname;
    bool waBill = false;
    QString countrycode;
    QString restaurantName;
    QString restaurantAddress;
    QString restaurantPhone;
    QString gstno;
    QString type; // the business type
    QString username;

    static Settings load();
};

// The whole bill. `showPriceWt` is the order screen's "show_pricewt" text: "true" shows the
// prices without tax.
QString fullBill(const SendOrderPojo &order, const Settings &s, const QString &showPriceWt);
// The thank-you template filled in, and the receipt link under it.
QString shortText(const SendOrderPojo &order, const Settings &s);
// The appointment confirmation: the customer's name, the brand and the appointment's time (the
// pick-up time when the order has one, else its order time).
QString appointmentText(const SendOrderPojo &order, const Settings &s);
// The day-close summary; `extra` may hold "expected", "actual", "diffamt" and "comment".
QString balanceSummary(const BalancePojo &day, const QVariantMap &extra, const Settings &s, const QDateTime &now);

// The id under which the receipt site shows an order: its timestamp, else the milliseconds since
// the epoch of its order time read as local time; "" without either.
QString linkId(const OptText &timestamp, const OptText &orderTime);
// The receipt site's address of an id.
QString receiptLink(const QString &id);

} // namespace DigitalReceiptText
