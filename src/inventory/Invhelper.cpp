/*
 * Applies sold or returned quantities to the stored stock of dishes. The public calls differ in
 * sign and in taking an order or a single dish; each ends in adjust, inside one transaction. That
 * method reads the dish row, picks the arithmetic by the kind of dish and writes the new figure
 * back, or calls itself for the members of a combo. Values that do not read as numbers are logged
 * and dropped, without stopping the other lines.
 */
#include "inventory/Invhelper.h"

#include "catalog/DBCombo.h"
#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/DbTransaction.h"
#include "core/Json.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QDebug>
#include <cmath>

namespace {

// A missing column gives an empty text, which the number readers below refuse.
QString invRowText(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

// Spaces around the number are accepted; an empty text or "5.0" is not.
bool invWhole(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

// "nan" and "inf" read as numbers, but written back they would leave a stock that never reads again.
bool invDecimal(const QString &text, double &value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

void invDropped(const QString &dishId, const QString &why)
{
    qWarning().noquote() << "stock of dish" << dishId << "not changed:" << why;
}

} // namespace

void Invhelper::addOrder(const SendOrderPojo &order)
{
    applyOrder(order, -1);
}

void Invhelper::cancelOrder(const SendOrderPojo &order)
{
    applyOrder(order, 1);
}

void Invhelper::minusInv(const QString &dishId, const QString &quantity, const QString &weight, const QString &unitId)
{
    applyOne(-1, dishId, quantity, weight, unitId);
}

void Invhelper::addInv(const QString &dishId, const QString &quantity, const QString &weight, const QString &unitId)
{
    applyOne(1, dishId, quantity, weight, unitId);
}

void Invhelper::cancelServerOrder(const Order_DetailPojo &order)
{
    SendOrderPojo record;
    record.fromOrderJson(order);
    // The record holds one line per server line, in the server's order; it keeps no line status.
    if (record.order && order.order_details && record.order->size() == order.order_details->size()) {
        // Lines are paired by position, which holds only while both lists have the same length. Of
        // three server lines with the second cancelled, the first and third are kept and give
        // their stock back.
        QList<Order> sold;
        for (qsizetype i = 0; i < record.order->size(); ++i)
            if (order.order_details->at(i).status != DBOfflineOrderDetail::STATUS_CANCELLED)
                sold << record.order->at(i);
        record.order = sold;
    }
    cancelOrder(record);
}

void Invhelper::applyOrder(const SendOrderPojo &order, int sign)
{
    if (!order.order)
        return;
    // adjust reports nothing back, so a dropped line does not keep the others from being
    // committed.
    DbTransaction tx;
    for (const Order &line : *order.order) {
        // A cancelled line was never sold: it took nothing and gives nothing back.
        if (line.status == DBOfflineOrderDetail::STATUS_CANCELLED)
            continue;
        // Each order line starts with an empty path, as the combos open in one line say nothing
        // about the next.
        QStringList combos;
        adjust(sign, line.dishid.value_or(QString()), line.quantity.value_or(QString()),
            line.weight.value_or(QString()), line.unitId.value_or(QString()), combos);
    }
    if (!tx.commit())
        qWarning() << "stock of order" << order.orderNo.value_or(QString()) << "was not"
                   << (sign < 0 ? "lowered" : "raised");
}

void Invhelper::applyOne(
    int sign, const QString &dishId, const QString &quantity, const QString &weight, const QString &unitId)
{
    // A combo's members stand or fall together.
    DbTransaction tx;
    QStringList combos;
    adjust(sign, dishId, quantity, weight, unitId, combos);
    if (!tx.commit())
        qWarning() << "stock of dish" << dishId << "was not written";
}

void Invhelper::adjust(int sign, const QString &dishId, const QString &quantity, const QString &weight,
    const QString &unitId, QStringList &combos)
{
    if (dishId.isEmpty() || quantity.isEmpty())
        return;
    const std::optional<QVariantMap> found = DBDishes::getItemById(dishId);
    // A combo must be tracked itself before its members are looked at, and each member then passes
    // the same test in its own call.
    if (!found || invRowText(*found, "trackstock") != u"true")
        return;
    const QVariantMap &row = *found;
    qDebug().noquote() << (sign < 0 ? "------Minus Stock:" : "------Add Stock:");
    qDebug() << row;
    qDebug().noquote() << "------";

    qint64 qty = 0;
    // The quantity has to be whole for weighed dishes too, where it multiplies the weight.
    if (!invWhole(quantity, qty))
        return invDropped(dishId, u"the quantity \""_qs + quantity + u"\" is not a whole number"_qs);
    const QString stockText = invRowText(row, "currrentstock");
    // Dishes sold by "each" are settled in this block: a composite item has a whole-number stock
    // of its own, a combo passes the change to its members, and other types stay as they are.
    // Everything else goes on to the weight arithmetic below.
    if (invRowText(row, "sold_by") == u"each") {
        const QString type = invRowText(row, "extra2");
        if (type == u"composite_item") {
            qint64 stock = 0;
            if (!invWhole(stockText, stock))
                return invDropped(dishId, u"the stock \""_qs + stockText + u"\" is not a whole number"_qs);
            qint64 changed = 0;
            // The builtin returns true on overflow, so a wrapped figure is never written. Selling
            // 3 from a stock of 10 writes 7; there is no floor at zero, so 5 from 2 writes -3.
            if (__builtin_add_overflow(stock, sign < 0 ? -qty : qty, &changed))
                return invDropped(dishId, u"the new stock is out of range"_qs);
            if (!DBDishes::updateStock(dishId, QString::number(changed)))
                qWarning() << "stock of dish" << dishId << "was not written";
        } else if (type == u"combo") {
            // The list is the path from the outermost combo down to this one, not a record of
            // dishes already handled: a member found in two separate branches is adjusted in both.
            combos.append(dishId);
            for (const ComboItem &member : DBCombo::getcombo(dishId)) {
                const QString memberId = member.itemId.value_or(QString());
                if (combos.contains(memberId)) {
                    invDropped(memberId, u"combo "_qs + dishId + u" lists it inside itself"_qs);
                    continue;
                }
                // The member's quantity is multiplied by the number of combos: 2 in each combo,
                // with 3 combos sold, moves 6. A member that fails a check is dropped alone and
                // the loop goes on.
                qint64 each = 0;
                qint64 memberQty = 0;
                const QString eachText = member.qty.value_or(QString());
                if (!invWhole(eachText, each))
                    invDropped(memberId,
                        u"its quantity \""_qs + eachText + u"\" in combo "_qs + dishId + u" is not a whole number"_qs);
                else if (__builtin_mul_overflow(each, qty, &memberQty))
                    invDropped(memberId, u"its quantity in combo "_qs + dishId + u" is out of range"_qs);
                else
                    adjust(sign, memberId, QString::number(memberQty), QString(), QString(), combos);
            }
            // Matches the append above. Without it, a later branch holding this combo would be
            // taken for a cycle.
            combos.removeLast();
        }
        return;
    }

    // Weighed stock changes only with both a weight and a unit; a unit of "0" counts as none.
    if (weight.isEmpty() || unitId.isEmpty() || unitId == u"0")
        return;
    double amount = 0;
    if (!invDecimal(weight, amount))
        return invDropped(dishId, u"the weight \""_qs + weight + u"\" is not a number"_qs);
    // The weight is that of one piece: 2 pieces of 1.5 make 3.
    amount *= double(qty);
    const QString purchaseUnit = invRowText(row, "purchase_unit_id");
    const QString usedUnit = invRowText(row, "used_unit_id");
    // The factor applies only to a line in the purchase unit when stock is counted in a different
    // one: an amount of 3 with a factor of 1000 moves 3000. A line in another unit is taken as it
    // stands.
    if (purchaseUnit != usedUnit && unitId == purchaseUnit) {
        const UnitPojo pair = DBUnit::getUnitInfo(purchaseUnit, usedUnit);
        if (!pair.unitFormula)
            return invDropped(dishId, u"no unit pair "_qs + purchaseUnit + u" to "_qs + usedUnit);
        double factor = 0;
        if (!invDecimal(*pair.unitFormula, factor))
            return invDropped(dishId, u"the unit factor \""_qs + *pair.unitFormula + u"\" is not a number"_qs);
        amount *= factor;
    }
    double stock = 0;
    if (!invDecimal(stockText, stock))
        return invDropped(dishId, u"the stock \""_qs + stockText + u"\" is not a number"_qs);
    const double changed = sign < 0 ? stock - amount : stock + amount;
    // Finite values can still overflow when multiplied or added, so the result is tested again
    // before the write.
    if (!std::isfinite(changed))
        return invDropped(dishId, u"the new stock is out of range"_qs);
    if (!DBDishes::updateStock(dishId, JsonText::number(changed)))
        qWarning() << "stock of dish" << dishId << "was not written";
}
