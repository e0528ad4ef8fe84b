#pragma once

#include "history/OrderDetailRows.h"
#include "orders/SendOrderPojo.h"

#include <QList>
#include <QString>

// The totals, split and part payment rows of an order kept on the terminal (a counter order's
// stored record, or a table order's header), as texts. Amounts carry the currency text given.
struct LocalOrderRows {
    using Row = OrderDetailRows::Row;
    // A table order's header: no packaging charge, and subtotal and grand total only when filled.
    enum class Kind { Counter, Table };

    QList<Row> totals;
    QList<Row> splits;
    QList<Row> parts;

    // `rounding` is the order's cash rounding as RoundHelper gives it, empty when none.
    static LocalOrderRows of(const SendOrderPojo &order, Kind kind, const QString &currency, const QString &rounding);
};
