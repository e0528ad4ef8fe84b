#include "orderentry/DineInOpener.h"

#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/Json.h"
#include "core/UiHook.h"
#include "dinein/DineInScreenState.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QPointer>

namespace DineInOpener {

Picked decode(const QVariant &result)
{
    if (result.typeId() == QMetaType::QString)
        return {result.toString(), false};
    if (result.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = result.toMap();
        return {m.value(QStringLiteral("orderId")).toString(), m.value(QStringLiteral("act")).toString() == u"paynow"};
    }
    return {};
}

QCoro::Task<void> openDinein(PlaceOrderState *state)
{
    QPointer<PlaceOrderState> self(state);
    self->payNow = false;
    Navigator *nav = self->scope().navigator();
    if (!nav)
        co_return;
    DineInArgs args {self->later.deliveryClick};
    const QVariant result = co_await nav->pushNamed(QStringLiteral("DineIn"), QVariant::fromValue(args));
    const Picked picked = decode(result);
    if (!self || picked.orderId.isEmpty())
        co_return;
    self->payNow = picked.payNow;
    UiHook::current().showProgress();
    self->clearData({.loadingOrder = true});
    self->action = PlaceOrderState::DINEIN;
    const OfflineOrder header = DBOfflineOrder::getOrderData(picked.orderId);
    self->detail = header;
    self->onlineDetail.reset();
    if (self->host().titleChange)
        self->host().titleChange(header.tableLabel());
    self->orderNo = header.order_no.value_or(QString());
    self->token = header.token_number.value_or(QString());
    QString error;
    if (!DBOfflineOrderDetail::getOrderDetail(picked.orderId, &error))
        qWarning("dine-in: the lines of order %s could not be read: %s", qPrintable(picked.orderId), qPrintable(error));
    for (DishOrderPojo &line : AppConst::dishorederlist)
        line.isnew = false;
    self->cal();
    co_await Platform::clock().delay(10);
    UiHook::current().hideProgress();
    if (self && self->payNow && self->later.finishClick)
        self->later.finishClick();
}

namespace {

QStringList dineInStoredIds(const QList<DishOrderPojo> &lines)
{
    QStringList ids;
    for (const DishOrderPojo &line : lines)
        if (line.isnew != true)
            ids << line.orderdetailid.value_or(QString());
    ids.sort();
    return ids;
}

} // namespace

bool reloadStoredLines(PlaceOrderState &state)
{
    if (state.action != PlaceOrderState::DINEIN || !state.detail || state.onlineDetail
        || !JsonText::filled(state.detail->id))
        return false;
    const QString orderId = *state.detail->id;
    const QStringList before = dineInStoredIds(AppConst::dishorederlist);
    QList<DishOrderPojo> unsent;
    QList<int> unsentDishes;
    const QList<DishOrderPojo> cart = AppConst::dishorederlist;
    const QList<int> dishes = AppConst::selidlist;
    for (qsizetype i = 0; i < cart.size(); ++i) {
        if (cart.at(i).isnew != true)
            continue;
        unsent << cart.at(i);
        unsentDishes << (i < dishes.size() ? dishes.at(i) : cart.at(i).dishid.value_or(QString()).toInt());
    }
    QString error;
    if (!DBOfflineOrderDetail::getOrderDetail(orderId, &error)) {
        // Nothing read: the cart stays as it was.
        qWarning("dine-in: the lines of order %s could not be read again: %s", qPrintable(orderId), qPrintable(error));
        AppConst::dishorederlist = cart;
        AppConst::selidlist = dishes;
        return false;
    }
    for (DishOrderPojo &line : AppConst::dishorederlist)
        line.isnew = false;
    const bool changed = dineInStoredIds(AppConst::dishorederlist) != before;
    AppConst::dishorederlist += unsent;
    AppConst::selidlist += unsentDishes;
    if (changed)
        state.cal();
    return changed;
}

} // namespace DineInOpener
