/*
 * Connects the order screen's table-order hooks to real dialogs and to a row widget. Installing
 * fills the dialog set that a send asks through, and the factory the screen uses for a sent line.
 * The dialog adapters are coroutines that take a plain object, narrow it to a widget and reduce
 * the dialog's answer to a bool or an optional text. The row's buttons work on copies of the line
 * and hold the screen weakly.
 */
#include "orderentry/TableOrderParts.h"

#include "dinein/ItemStatusDialog.h"
#include "dinein/NewItemDialog.h"
#include "orderentry/DineinCartItem.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/TableLineCancel.h"
#include "orderentry/TableOrderSend.h"
#include "signin/PinLoginDialog.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>

namespace {

QCoro::Task<bool> tableAskPin(QObject *object, QString pinKey, QString title, QString message)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    co_return co_await PinLoginDialog::askPin(context, pinKey, title, message);
}

QCoro::Task<bool> tableNewItems(QObject *object, QString title)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    co_return co_await NewItemDialog::open(context, title);
}

// Only the text "yes" counts as consent: a dismissed dialog gives no value, and that, like another
// answer, comes out as false.
QCoro::Task<bool> tableConfirm(QObject *object, QString title, QString message)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    const std::optional<QVariant> answer
        = co_await velkoAlert::openAlertDialog(context, new ConfirmationAlert(title, message, {}, {}, context));
    co_return answer && answer->toString() == u"yes";
}

QCoro::Task<bool> tableDeleteAlert(QObject *object, QString title, QString message)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    const std::optional<QVariant> answer
        = co_await velkoAlert::openAlertDialog(context, new DeleteAlert(title, message, context));
    co_return answer && answer->toString() == u"yes";
}

QCoro::Task<std::optional<QString>> tableItemStatus(QObject *object, QString itemName, QString status)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    co_return co_await ItemStatusDialog::open(context, itemName, status);
}

// The sign of `step` picks the direction and its size is ignored. The helper lives in the
// coroutine frame, so it lasts until the awaited change is done; `line` is taken by value for the
// same reason.
QCoro::Task<void> sentLineStep(DishOrderPojo line, int position, QPointer<QWidget> context, int step)
{
    ItemPunchHelper helper;
    if (step > 0)
        co_await helper.incQty(line, position, context.data());
    else
        co_await helper.decQty(line, position, context.data());
}

QWidget *sentLineRow(PlaceOrder &screen, const DishOrderPojo &line, int position)
{
    const PlaceOrderState &s = screen.state();
    QPointer<QWidget> ctx(&screen);
    DineinCartItemState::Order order;
    order.action = s.action;
    order.receiptCnt = s.detail ? s.detail->receiptCnt : 0;
    order.dineinView = s.dineinOnline;
    DineinCartItem::Callbacks c;
    // The returned task is dropped: a QCoro task starts at once and runs on by itself, so the
    // click does not wait for it.
    c.cancel = [ctx, line, position] { TableLineCancel::delDineInItem(position, line, ctx.data()); };
    c.status = [ctx, line, position] { TableLineCancel::statusClick(position, line, ctx.data()); };
    c.increase = [ctx, line, position] { sentLineStep(line, position, ctx, 1); };
    c.decrease = [ctx, line, position] { sentLineStep(line, position, ctx, -1); };
    return new DineinCartItem(line, position, order, std::move(c), s.provider());
}

} // namespace

void TableOrderParts::install()
{
    TableOrderSend::Dialogs d;
    d.askPin = &tableAskPin;
    d.newItems = &tableNewItems;
    d.confirm = &tableConfirm;
    d.deleteAlert = &tableDeleteAlert;
    d.itemStatus = &tableItemStatus;
    TableOrderSend::setDialogs(std::move(d));
    PlaceOrder::parts().sentLine = &sentLineRow;
}
