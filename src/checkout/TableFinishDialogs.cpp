/*
 * Connects the finish and cancel steps of a table order to real dialogs. install() fills one table
 * with the functions above it and hands it to TableOrderFinish, which then awaits them without
 * knowing any widget class. Each of these functions casts the plain QObject context to a QWidget,
 * opens its dialog and returns the awaited answer. install() has to run before the first finish or
 * cancel, because an entry left unset counts as a dismissed dialog.
 */
#include "checkout/TableFinishDialogs.h"

#include "checkout/ShowOrderDialog.h"
#include "checkout/TableOrderFinish.h"
#include "checkout/TipDialog.h"
#include "checkout/dinein/DineInPaymentDialog.h"
#include "checkout/loyalty/CustLoyaltyDialog.h"
#include "checkout/reelo/ReeloDialog.h"
#include "core/AppLocalizations.h"
#include "orderentry/PlaceOrder.h"
#include "signin/PinLoginDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/host/AppScope.h"
#include "ui/host/VelkoDialog.h"

#include <QWidget>

namespace {

QCoro::Task<bool> finishConfirm(QObject *object, QString title, QString message)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
    VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
    const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(title, message, yes, no, context);
    // A dismissed alert carries no value and counts as no, and so does a value that is not a bool:
    // only an explicit true lets the finish or cancel go on.
    co_return answer && answer->typeId() == QMetaType::Bool && answer->toBool();
}

QCoro::Task<bool> finishAskPin(QObject *object, QString pinKey, QString title, QString heading, QString message)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    // The title goes last here, unlike in this function's own parameters. They are all QString, so
    // a swapped pair would still compile.
    co_return co_await PinLoginDialog::askPin(context, pinKey, heading, message, title);
}

QCoro::Task<CheckoutAnswer> finishLoyalty(QObject *object, bool isPackExist, QString grandTotal, OfflineOrder detail)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    CustLoyaltyDialogState::Inputs inputs {
        .isPackExist = isPackExist, .isContinue = true, .amount = grandTotal, .tableOrder = std::move(detail)};
    const PlaceOrderProvider *provider = nullptr;
    // Climbs from the context to the nearest PlaceOrder and takes its provider. With no order
    // screen among the parents the loop ends with provider still null.
    for (QWidget *w = context; w && !provider; w = w->parentWidget())
        if (auto *screen = qobject_cast<PlaceOrder *>(w))
            provider = &screen->scope().placeOrderProvider();
    co_return CustLoyaltyDialog::answer(co_await CustLoyaltyDialog::open(context, std::move(inputs), provider));
}

QCoro::Task<CheckoutAnswer> finishReelo(QObject *object, QString grandTotal, OfflineOrder detail)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    ReeloDialogState::Inputs inputs {.billAmount = grandTotal, .tableOrder = std::move(detail)};
    co_return ReeloDialog::answer(co_await ReeloDialog::open(context, std::move(inputs)));
}

// The dialog works on the caller's own header, passed by reference, so that header has to outlive
// the wait.
QCoro::Task<std::optional<BillResult>> finishBill(QObject *object, OfflineOrder &detail, CheckoutMap totals,
    std::optional<Order_DetailPojo> onlineDetail, bool payNow, PlaceOrderProvider &provider)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    co_return co_await ShowOrderDialog::open(
        context, detail, std::move(totals), std::move(onlineDetail), payNow, provider);
}

QCoro::Task<std::optional<QVariantMap>> finishTip(
    QObject *object, double grandTotal, double subTotal, PlaceOrderProvider &provider)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    co_return co_await TipDialog::open(context, grandTotal, subTotal, provider);
}

QCoro::Task<std::optional<QString>> finishPayment(QObject *object, OfflineOrder &detail, DineInPaymentMap map,
    TableOrderFinish::KdsCallback kds, PlaceOrderProvider *provider)
{
    QWidget *context = qobject_cast<QWidget *>(object);
    // The split by items is a route: the order screen's window has the navigator.
    Navigator *navigator = nullptr;
    // The same climb as in finishLoyalty; navigator stays null when no order screen is found.
    for (QWidget *w = context; w && !navigator; w = w->parentWidget())
        if (auto *screen = qobject_cast<PlaceOrder *>(w))
            navigator = screen->scope().navigator();
    co_return co_await DineInPaymentDialog::open(context, detail, std::move(map), std::move(kds), provider, navigator);
}

} // namespace

void TableFinishDialogs::install()
{
    TableOrderFinish::Dialogs d;
    d.confirm = &finishConfirm;
    d.askPin = &finishAskPin;
    d.loyalty = &finishLoyalty;
    d.reelo = &finishReelo;
    d.bill = &finishBill;
    d.tip = &finishTip;
    d.payment = &finishPayment;
    TableOrderFinish::setDialogs(std::move(d));
}
