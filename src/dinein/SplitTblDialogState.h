#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/Json.h"
#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the split of a running table order does without any widget: the tables and lines it
// offers, the rules of the quantity fields and the writes of a submit, which stand or fall together.
class SplitTblDialogState
{
public:
    enum class Submitted {
        Split, // written; the dialog closes
        NoQuantity, // no line has a quantity to move
        NoTarget, // no target table, or an occupied one without a running order: nothing changes
        Failed, // a write failed; nothing was written
    };

    // The source: every other table (the first is the target) and every line of the order.
    void getData(const QString &tableId, const QString &orderId);
    // The order number and token a new order on a free target table would take.
    QCoro::Task<void> createToken();

    // The text a quantity field keeps while typing: above the line's quantity it is set back to it.
    static QString heldQuantity(const QString &typed, const DishOrderPojo &line);
    // The quantity a field's text moves, none for nothing. A line of a fractional quantity (weighed)
    // moves whole: any quantity above 0 gives its own.
    static OptText savedQuantity(const QString &typed, const DishOrderPojo &line);
    // Every line's tempQty from the fields' texts, in line order.
    void save(const QStringList &typed);

    Submitted submitClick(QString *error = nullptr);
    // A running order on the free table; its id, none when a write failed.
    std::optional<QString> startneworder(const TablePojo &table, QString *error = nullptr);
    // Moves every line's tempQty to the target order, and its kitchen lines to the target's card.
    bool manageData(const QString &targetOrderId, QString *error = nullptr);
    // One part of a divided line of `whole` units: n units moved to another order (the prices per
    // unit, as an insert takes them), or the n units left in place (line totals).
    static std::optional<DishOrderPojo> updateData(
        const DishOrderPojo &line, qint64 n, qint64 whole, bool moved, QString *error = nullptr);

    QString tableId;
    QString orderId;
    QList<TablePojo> tables;
    std::optional<TablePojo> target;
    QList<DishOrderPojo> lines;
    QString orderNo;
    QString token;
};
