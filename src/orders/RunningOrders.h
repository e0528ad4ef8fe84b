#pragma once

#include "core/Json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The running table orders and sittings with the figures of their lines, as the table lists show
// them. However many there are, a list takes three statements in one transaction: the orders, their
// lines grouped per order, and the names of the merged tables.
namespace RunningOrders {

// Figures of one order's lines; an order without lines has the zero figures.
struct LineFigures {
    double amount = 0; // prices less discounts, cancelled lines left out
    int lineCount = 0; // lines not cancelled
    int pendingCount = 0; // new, preparing or prepared
    // {cnt, status} per kitchen status "0", "1", "4", "2" that has lines, in that order.
    QList<QVariantMap> statusCounts;
};

struct Entry {
    QVariantMap order; // every column of the order row
    // The table row's table_id, table_name and section_id; invalid for a sitting.
    QVariant tableId, tableName, sectionId;
    LineFigures lines;
    OptText mergedTables; // a merged order's absorbed tables by name, comma-joined, when there are any
};

// Running orders on occupied tables (of that section when one is given), in table order, then by
// order id.
QList<Entry> tables(const OptText &sectionId = std::nullopt);
// Running orders without a table, by order id.
QList<Entry> sittings();
// The figures of each order's lines, by order id; orders without lines are absent.
QHash<QString, LineFigures> lineFigures(const QStringList &orderIds);

} // namespace RunningOrders
