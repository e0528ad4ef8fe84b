#pragma once

#include "orders/Order_DetailPojo.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the order detail screen shows of an order the service holds, as texts, top to bottom:
// the header, the totals, the split payments, the rider, the customer and appointment lines and
// the part payments. Amounts carry the currency text given. A JSON text of the order that does
// not read leaves its rows out (logged).
struct OrderDetailRows {
    // A label and value row; `note` is a smaller second line under the label.
    struct Row {
        QString label {};
        QString value {};
        QString note {};
        bool operator==(const Row &) const = default;
    };

    QString number; // the order number with its display token
    QString channel; // the platform's own order number, platform orders only
    QString place; // the table, else the sitting
    QString platformPayMode; // platform orders only
    QString status;
    QString people;
    QList<Row> totals; // subtotal first, grand total last
    QString imageUrl; // the order's photo, when it has one
    QList<Row> splits;
    QList<Row> rider;
    QStringList about; // customer, phone, appointment times, delivery address
    QList<Row> parts; // shown only for a partly paid order that is not cancelled
    QList<Row> refund; // a cancelled order's refund, when it had one: the amount and its pay mode
    double paidSum = 0; // of the part payments listed

    // `rounding` is the formatted cash rounding of the order, empty when none.
    static OrderDetailRows of(const Order_DetailPojo &order, const QString &currency, const QString &rounding);
    // The JSON text of an order field, when it reads; logged with `what` when it does not.
    static std::optional<Json> decoded(const OptText &text, const char *what);
};
