#pragma once

#include <QString>

// The last quick-mode take-away order as the payment dialog leaves it in "last_quick_order".
struct LastQuickOrder {
    QString amount = QStringLiteral("0");
    QString token;
    QString orderNo;

    // The stored order; the defaults while the setting is empty or not a JSON object.
    static LastQuickOrder read();
    bool shown() const { return !orderNo.isEmpty(); }
};
