#include "inventory/Invhelper.h"

#include "catalog/DBCombo.h"
#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/DbTransaction.h"
#include "core/Json.h"

#include <QDebug>

namespace {

QString invRowText(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

} // namespace

void Invhelper::addOrder(const SendOrderPojo &order)
{
    if (!order.order)
        return;
    DbTransaction tx;
    for (const Order &line : *order.order)
        minusInv(line.dishid.value_or(QString()), line.quantity.value_or(QString()), line.weight.value_or(QString()),
            line.unitId.value_or(QString()));
    if (!tx.commit())
        qWarning() << "stock of order" << order.orderNo.value_or(QString()) << "was not lowered";
}

void Invhelper::minusInv(const QString &dishId, const QString &quantity, const QString &weight, const QString &unitId)
{
    if (dishId.isEmpty() || quantity.isEmpty())
        return;
    const std::optional<QVariantMap> found = DBDishes::getItemById(dishId);
    if (!found || invRowText(*found, "trackstock") != u"true")
        return;
    const QVariantMap &row = *found;
    qDebug().noquote() << "------Minus Stock:";
    qDebug() << row;
    qDebug().noquote() << "------";

    bool qtyOk = false;
    const qint64 qty = quantity.trimmed().toLongLong(&qtyOk);
    if (!qtyOk)
        return;
    if (invRowText(row, "sold_by") == u"each") {
        const QString type = invRowText(row, "extra2");
        if (type == u"composite_item") {
            bool ok = false;
            const qint64 stock = invRowText(row, "currrentstock").trimmed().toLongLong(&ok);
            if (ok && !DBDishes::updateStock(dishId, QString::number(stock - qty)))
                qWarning() << "stock of dish" << dishId << "was not written";
        } else if (type == u"combo") {
            for (const ComboItem &member : DBCombo::getcombo(dishId)) {
                bool ok = false;
                const qint64 each = member.qty.value_or(QString()).trimmed().toLongLong(&ok);
                if (ok)
                    minusInv(member.itemId.value_or(QString()), QString::number(each * qty));
            }
        }
        return;
    }

    if (weight.isEmpty() || unitId.isEmpty() || unitId == u"0")
        return;
    bool ok = false;
    double amount = weight.trimmed().toDouble(&ok) * double(qty);
    if (!ok)
        return;
    const QString purchaseUnit = invRowText(row, "purchase_unit_id");
    const QString usedUnit = invRowText(row, "used_unit_id");
    if (purchaseUnit != usedUnit && unitId == purchaseUnit) {
        const UnitPojo pair = DBUnit::getUnitInfo(purchaseUnit, usedUnit);
        const double factor = pair.unitFormula.value_or(QString()).trimmed().toDouble(&ok);
        if (!ok)
            return;
        amount *= factor;
    }
    const double stock = invRowText(row, "currrentstock").trimmed().toDouble(&ok);
    if (ok && !DBDishes::updateStock(dishId, JsonText::number(stock - amount)))
        qWarning() << "stock of dish" << dishId << "was not written";
}
