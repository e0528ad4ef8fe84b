#pragma once

#include "checkout/ShowOrderDialogState.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "orderentry/CheckoutDialogs.h"
#include "orderentry/CheckoutMap.h"
#include "orders/OfflineOrder.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PlaceOrderProvider;
class PlaceOrderState;
class QObject;

// Finishing an open table order (bill, tip and payment), cancelling it, and the kitchen's item
// statuses pushed into its lines. Works on the order screen's state it is given.
class TableOrderFinish
{
public:
    using KdsCallback = std::function<void(const QString &json)>;

    // The dialogs of a finish and a cancel, as the application opens them; tests script them. An
    // unset dialog answers as if dismissed.
    struct Dialogs {
        // A yes/no question: true for yes; false for no or dismissed.
        std::function<QCoro::Task<bool>(QObject *context, QString title, QString message)> confirm;
        // True once the PIN of the setting `pinKey` was typed on the pad.
        std::function<QCoro::Task<bool>(
            QObject *context, QString pinKey, QString title, QString heading, QString message)>
            askPin;
        // The own loyalty points dialog: a customer, false to stop, or anything else to go on.
        std::function<QCoro::Task<CheckoutAnswer>(
            QObject *context, bool isPackExist, QString grandTotal, OfflineOrder detail)>
            loyalty;
        // The Reelo dialog: "skip", a redemption map, or nothing to stop.
        std::function<QCoro::Task<CheckoutAnswer>(QObject *context, QString grandTotal, OfflineOrder detail)> reelo;
        // The bill of the table order; `detail` is the screen's own header.
        std::function<QCoro::Task<std::optional<BillResult>>(QObject *context, OfflineOrder &detail, CheckoutMap totals,
            std::optional<Order_DetailPojo> onlineDetail, bool payNow, PlaceOrderProvider &provider)>
            bill;
        std::function<QCoro::Task<std::optional<QVariantMap>>(
            QObject *context, double grandTotal, double subTotal, PlaceOrderProvider &provider)>
            tip;
        // The dine-in payment dialog: "added", "resetOrder", another text, or nothing when closed.
        std::function<QCoro::Task<std::optional<QString>>(QObject *context, OfflineOrder &detail, DineInPaymentMap map,
            KdsCallback kds, PlaceOrderProvider *provider)>
            payment;
    };
    static void setDialogs(Dialogs dialogs);
    static const Dialogs &dialogs();

    // Fills the order screen's finish and cancel operations; `context` is the screen.
    static void attach(PlaceOrderState &state, QObject *context);

    // Unsent lines are offered for sending instead; else loyalty, bill, tip, then the payment
    // dialog, which is not waited for.
    static QCoro::Task<void> finishClick(PlaceOrderState *state, QObject *context);
    // Hands the bill to the payment dialog and acts on how it closed.
    static QCoro::Task<void> dineInPaymentMode(PlaceOrderState *state, QObject *context, DineInPaymentMap map);
    // The cancel-order PIN, or yes/no without one, then cancelTblOrder.
    static QCoro::Task<void> cancelClick(PlaceOrderState *state, QObject *context);
    // Cancels the open table order on the service or in the local tables, then clears it.
    static QCoro::Task<void> cancelTblOrder(PlaceOrderState *state, QObject *context);
    // The kitchen's status for the stored lines of the open order: all of them or those listed
    // (all mode), or the one line of that detail id. New lines keep theirs.
    static void tblItemStatus(PlaceOrderState &state, const QString &status, bool allMode, const QString &detailIds);

    // The kitchen-display message of a cancelled order.
    static QString cancelMessage(const PlaceOrderState &state);
    // What the bill is opened with.
    static CheckoutMap billTotals(const PlaceOrderState &state);
};
