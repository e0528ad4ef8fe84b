#pragma once

#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"

#include <QString>
#include <QStringList>

// The terminal's running stock of the dishes it tracks, lowered for every finished order and
// raised for a cancelled one whose stock returns, between two catalog syncs. The database is
// synchronous and each call runs all its lines in one transaction with nothing awaited between a
// read and its write, so adjustments of the same dish row never overlap.
class Invhelper
{
public:
    // Lowers the stock for every line of the order that was sold (a cancelled line, status "3", is
    // passed over).
    void addOrder(const SendOrderPojo &order);
    // Raises it for every sold line of a cancelled order, exactly as addOrder lowered it.
    void cancelOrder(const SendOrderPojo &order);
    // The same for an order read back from the service: its lines cancelled there (status "3")
    // were never sold and give nothing back.
    void cancelServerOrder(const Order_DetailPojo &order);
    // One dish (a combo: each member) lowered or raised. A line whose texts do not read as the
    // numbers its kind of dish needs is dropped with a log line; the others still apply.
    void minusInv(
        const QString &dishId, const QString &quantity, const QString &weight = {}, const QString &unitId = {});
    void addInv(const QString &dishId, const QString &quantity, const QString &weight = {}, const QString &unitId = {});

private:
    // -1 takes stock off, +1 puts it back.
    void applyOrder(const SendOrderPojo &order, int sign);
    void applyOne(
        int sign, const QString &dishId, const QString &quantity, const QString &weight, const QString &unitId);
    // `combos` holds the combos being broken down around this call: a member already on it
    // would repeat the same path for ever.
    void adjust(int sign, const QString &dishId, const QString &quantity, const QString &weight, const QString &unitId,
        QStringList &combos);
};
