/*
 * Loads a running order's lines and the other tables, then moves chosen quantities to a target
 * table's order. getData fills the source, createToken the numbers for a possible new order, and
 * save turns the typed texts into each line's tempQty; submitClick needs all of that done first.
 * It opens one transaction, finds or starts the target order and lets manageData move lines whole
 * or divide them through updateData. The kitchen's lines are moved last, and only the final commit
 * makes the changes count.
 */
#include "dinein/SplitTblDialogState.h"

#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/DineInScreenState.h"
#include "kitchen/KitchenHelper.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/GenerateToken.h"

#include <QDebug>
#include <cmath>

namespace {

std::optional<double> splitNumber(const OptText &t)
{
    bool ok = false;
    const double d = t ? t->trimmed().toDouble(&ok) : 0;
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The line's quantity as whole units; none for a fractional (weighed) quantity or no number.
std::optional<qint64> wholeUnits(const OptText &qty)
{
    const std::optional<double> q = splitNumber(qty);
    // "2.0" passes as 2, while "0.35" gives none and marks the line as weighed.
    if (!q || *q != std::floor(*q))
        return std::nullopt;
    return qint64(*q);
}

// Only whole numbers pass: "1.5" and empty text give none.
std::optional<qint64> typedUnits(const QString &typed)
{
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Always returns false, so a caller can record the reason and fail in one statement.
bool splitFailed(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

void SplitTblDialogState::getData(const QString &sourceTableId, const QString &sourceOrderId)
{
    tableId = sourceTableId;
    orderId = sourceOrderId;
    tables = DBTable::getAllTables(tableId);
    // The first table is preselected, so a submit works without opening the table list.
    target = tables.isEmpty() ? std::nullopt : std::optional<TablePojo>(tables.first());
    QString error;
    // A failed read leaves the list empty; submitClick then ends with NoQuantity.
    lines = DBOfflineOrderDetail::orderDetail(orderId, &error).value_or(QList<DishOrderPojo>());
    if (!error.isEmpty())
        qWarning().noquote() << "the lines of order" << orderId << "cannot be read:" << error;
}

QCoro::Task<void> SplitTblDialogState::createToken()
{
    GenerateToken numbers;
    const QMap<QString, QString> next = co_await numbers.generateToken();
    // A key missing from the map gives an empty string.
    orderNo = next.value(QStringLiteral("orderno"));
    token = next.value(QStringLiteral("token"));
}

QString SplitTblDialogState::heldQuantity(const QString &typed, const DishOrderPojo &line)
{
    // Lets the field be cleared.
    if (typed.isEmpty())
        return typed;
    bool above = false;
    if (const std::optional<qint64> whole = wholeUnits(line.qty)) {
        const std::optional<qint64> n = typedUnits(typed);
        // Text that is not a whole number is left as typed here; savedQuantity later turns it into
        // nothing to move.
        above = n && *n > *whole;
    } else {
        // A weighed line is offered whole; a number above its quantity is held the same way.
        const std::optional<double> lineQty = splitNumber(line.qty), n = splitNumber(typed);
        above = lineQty && n && *n > *lineQty;
    }
    return above ? line.qty.value_or(QString()) : typed;
}

OptText SplitTblDialogState::savedQuantity(const QString &typed, const DishOrderPojo &line)
{
    if (typed.isEmpty())
        return std::nullopt;
    const std::optional<qint64> whole = wholeUnits(line.qty);
    if (!whole) {
        const std::optional<double> n = splitNumber(typed);
        // A weighed line cannot be divided: for 0.75, typing 0.5 yields 0.75, and 0 or no number
        // yields none.
        return n && *n > 0 ? line.qty : std::nullopt;
    }
    const std::optional<qint64> n = typedUnits(typed);
    if (!n || *n <= 0 || *whole <= 0)
        return std::nullopt;
    // Limits the quantity again, independently of the field: 5 typed for a line of 3 gives "3".
    return QString::number(std::min(*n, *whole));
}

// value(i) gives an empty string past the end of the list, so a line without a text moves nothing.
void SplitTblDialogState::save(const QStringList &typed)
{
    for (int i = 0; i < lines.size(); ++i)
        lines[i].tempQty = savedQuantity(typed.value(i), lines.at(i));
}

SplitTblDialogState::Submitted SplitTblDialogState::submitClick(QString *error)
{
    if (std::none_of(lines.cbegin(), lines.cend(), [](const DishOrderPojo &l) { return JsonText::filled(l.tempQty); }))
        return Submitted::NoQuantity;
    if (!target)
        return Submitted::NoTarget;
    // The new order, its table, the order number and every line stand or fall together: a line
    // half moved would be billed on both orders.
    DbTransaction tx;
    // The status decides where the lines go: a free table gets a new order, an active one takes
    // them into its running order, and any other status refuses the split.
    const QString status = DBTable::getTableStatus(target->id);
    std::optional<QString> targetOrder;
    if (status == DBTable::STATUS_INACTIVE) {
        targetOrder = startneworder(*target, error);
        if (!targetOrder)
            return Submitted::Failed;
    } else if (status == DBTable::STATUS_ACTIVE) {
        targetOrder = DBOfflineOrder::getOrderByTbl(target->id);
        if (!targetOrder)
            return Submitted::NoTarget;
    } else {
        return Submitted::NoTarget;
    }
    // Returning before the commit leaves a newly started order unwritten along with the lines.
    if (!manageData(*targetOrder, error))
        return Submitted::Failed;
    if (!tx.commit()) {
        splitFailed(error, QStringLiteral("the split could not be committed"));
        return Submitted::Failed;
    }
    return Submitted::Split;
}

// Expects orderNo and token from createToken. Storing the order, marking the table active and
// using up the number belong together, so the caller must hold a transaction and give it up when
// this returns none.
std::optional<QString> SplitTblDialogState::startneworder(const TablePojo &table, QString *error)
{
    const OfflineOrder order = DineInScreenState::startRow(table.id, orderNo, token);
    const qint64 id = DBOfflineOrder::startOrder(order);
    if (id <= 0) {
        splitFailed(error, QStringLiteral("the new order could not be stored"));
        return std::nullopt;
    }
    if (!DBTable::updateStatus(table.id, DBTable::STATUS_ACTIVE)
        || !KeyConst::saveString(SettingKey::OrderToken, orderNo) || !GenerateToken::useUp(orderNo)) {
        splitFailed(error, QStringLiteral("the new order's table or number could not be stored"));
        return std::nullopt;
    }
    return QString::number(id);
}

bool SplitTblDialogState::manageData(const QString &targetOrderId, QString *error)
{
    QList<DBMultiKitchenOrder::MovedLine> kitchen;
    for (const DishOrderPojo &line : std::as_const(lines)) {
        if (!JsonText::filled(line.tempQty))
            continue;
        const QString lineId = line.orderdetailid.value_or(QString());
        const std::optional<qint64> whole = wholeUnits(line.qty);
        const std::optional<qint64> k = typedUnits(*line.tempQty);
        // A weighed line, or one moved in full, only changes its order; its id and prices stay, so
        // nothing has to be recalculated. The kitchen entry then needs no part or quantities.
        if (!whole || (k && *k >= *whole)) {
            if (!DBOfflineOrderDetail::changeOrderId(lineId, targetOrderId))
                return splitFailed(error, QStringLiteral("line %1 could not be moved").arg(lineId));
            kitchen << DBMultiKitchenOrder::MovedLine {.detailId = lineId};
            continue;
        }
        if (!k || *k <= 0)
            continue;
        // Both parts are worked out before either is written, so a price that is not a number
        // stops the split before this line's rows change.
        const std::optional<DishOrderPojo> moved = updateData(line, *k, *whole, true, error);
        const std::optional<DishOrderPojo> rest = updateData(line, *whole - *k, *whole, false, error);
        if (!moved || !rest)
            return false;
        // The moved part becomes a new row with its own id, while the original row keeps its id
        // and shrinks to the rest. For 1 of 4 units the new row gets 1 and the old one 3.
        const qint64 partId = DBOfflineOrderDetail::addOrderDetail(*moved, targetOrderId, error);
        if (partId < 0 || !DBOfflineOrderDetail::updateOrderDetail(*rest, error))
            return false;
        kitchen << DBMultiKitchenOrder::MovedLine {.detailId = lineId,
            .partId = QString::number(partId),
            .partQty = QString::number(*k),
            .restQty = QString::number(*whole - *k)};
    }
    // The kitchen's lines follow the table order's, in the same transaction.
    if (!KitchenHelper::moveLines(orderId, targetOrderId, kitchen))
        return splitFailed(error, QStringLiteral("the kitchen lines could not follow"));
    return true;
}

std::optional<DishOrderPojo> SplitTblDialogState::updateData(
    const DishOrderPojo &line, qint64 n, qint64 whole, bool moved, QString *error)
{
    // The stored prices are totals for the whole line; dividing them by its units gives the unit
    // price.
    const std::optional<double> total = splitNumber(line.price), totalWt = splitNumber(line.price_without_tax);
    if (!total || !totalWt || whole <= 0) {
        splitFailed(error, QStringLiteral("the line's quantity or prices are not numbers"));
        return std::nullopt;
    }
    const double a = double(whole);
    DishOrderPojo d = DishOrderPojo::setData(line);
    d.qty = QString::number(n);
    // With 4 units at 40, or 36 without tax, moving 1 stores a price of 10, 9 without tax and a
    // tax of 1.
    if (moved) {
        // The insert multiplies the unit prices by the quantity.
        d.price = JsonText::number(*total / a);
        d.price_without_tax = JsonText::number(*totalWt / a);
        d.tax_amt = JsonText::number(*total / a - *totalWt / a);
    } else {
        // The rest keeps line totals: the 3 units left of those 4 store 30 and 27.
        d.price = JsonText::number(*total / a * n);
        d.price_without_tax = JsonText::number(*totalWt / a * n);
    }
    // The discount amount goes with the units it was given on.
    if (const std::optional<double> discount = splitNumber(line.tot_disc); discount && *discount != 0)
        d.tot_disc = JsonText::number(*discount / a * n);

    if (d.taxlist && !d.taxlist->isEmpty()) {
        for (TaxData &t : *d.taxlist) {
            const std::optional<double> value = splitNumber(t.taxValue);
            if (!value) {
                splitFailed(error, QStringLiteral("a tax value of the line is not a number"));
                return std::nullopt;
            }
            // Tax values are scaled to the part's units in both cases: 4 on 4 units gives 1 for
            // the moved unit and 3 for the rest.
            t.taxValue = JsonText::number(n * (*value / a));
        }
    }

    if (line.varPojoList && !line.varPojoList->isEmpty()) {
        QList<VarPojo> part;
        QStringList names;
        for (const VarPojo &v : *line.varPojoList) {
            const std::optional<qint64> q = wholeUnits(v.quantity);
            const std::optional<double> amount = splitNumber(v.amount), amountWt = splitNumber(v.amountWt);
            VarPojo p = v;
            // Extras are divided only if each unit of the line has the same whole number of them.
            // 8 on 4 units is 2 each, so 1 moved unit takes 2 and the rest keeps 6; 3 on 4 units
            // cannot be divided.
            if (q && *q > 0 && *q % whole == 0 && amount && amountWt) {
                const qint64 m = *q / whole * n;
                p.quantity = QString::number(m);
                // Stored amounts are for the whole quantity: the insert of the moved part
                // multiplies the unit amount, the update of the rest writes its total as it is.
                const double units = moved ? 1 : double(m);
                // If those 8 cost 16, one costs 2: the moved part stores 2 and the rest, with 6 of
                // them, stores 12.
                p.amount = JsonText::number(*amount / double(*q) * units);
                p.amountWt = JsonText::number(*amountWt / double(*q) * units);
            } else if (moved) {
                continue; // it cannot be divided: it stays whole on the rest
            }
            names << p.quantity.value_or(QString()) + QStringLiteral(" X ") + p.name.value_or(QString());
            part << p;
        }
        d.varPojoList = part;
        // The modifier text is rebuilt from the divided list, so its quantities match the part it
        // stands on.
        d.prenm = names.join(QLatin1Char(','));
    }
    return d;
}
