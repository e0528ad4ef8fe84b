#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/Json.h"
#include "orders/OfflineOrder.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class PlaceOrderState;
class QObject;

// Sends what changed in the open table order of the terminal's own tables: the new lines are
// stored, the changed ones written again, and both go to the kitchen display and the kitchen
// printer. Also holds a take-away cart as a table order of another sitting.
class TableOrderSend
{
public:
    // The dialogs a send asks, as the application opens them; tests script them. An unset dialog
    // answers as if dismissed.
    struct Dialogs {
        // True once the PIN of the setting `pinKey` was typed.
        std::function<QCoro::Task<bool>(QObject *context, QString pinKey, QString title, QString message)> askPin;
        // True when the cashier confirmed the list of lines to send.
        std::function<QCoro::Task<bool>(QObject *context, QString title)> newItems;
        // A yes/no question: true for yes; false for no or dismissed.
        std::function<QCoro::Task<bool>(QObject *context, QString title, QString message)> confirm;
        // The delete question of a sent line: true for yes.
        std::function<QCoro::Task<bool>(QObject *context, QString title, QString message)> deleteAlert;
        // The kitchen status picked for a line, or none.
        std::function<QCoro::Task<std::optional<QString>>(QObject *context, QString itemName, QString status)>
            itemStatus;
    };
    static void setDialogs(Dialogs dialogs);
    static const Dialogs &dialogs();

    // Fills the order screen's place-order and hold operations; `context` is the screen.
    static void attach(PlaceOrderState &state, QObject *context);

    // The lines the cart would send: new ones, then the loaded ones whose quantity text changed.
    static bool isChanged(const DishOrderPojo &line);

    // Checks there is something to send, asks the cancel-item PIN (and shows the lines) when a sent
    // line changed, then sends.
    static QCoro::Task<void> placeOrderClick(PlaceOrderState *state, QObject *context, bool wtKOT = false);
    // True when the lines were stored and the order cleared. Nothing is stored, sent or printed
    // when a write fails: the cart stays as it was.
    static QCoro::Task<bool> updateTableItem(PlaceOrderState *state, QObject *context, bool wtKOT = false);
    // The take-away cart becomes a table order of table "0" under the next sitting label, and is sent.
    static QCoro::Task<void> holdOrder(PlaceOrderState *state, QObject *context);
    // Asks the local order server to push fresh table lists to the handhelds, when it runs.
    static void notifyOrderRefresh(const PlaceOrderState &state);
    // Hands a message to the kitchen display, for the business types that have one.
    static void sendToKDS(const PlaceOrderState &state, const QString &json);

    // The kitchen-display message of a send, before its lines are known to be stored.
    static Json kdsMessage(const PlaceOrderState &state, const OfflineOrder &header, Json entries);
    static Json newLineEntry(const DishOrderPojo &line);
    static Json changedLineEntry(const DishOrderPojo &line);
    // The category list of a ticket: the first line's category as it is, later empty ones skipped.
    static QString categoryList(const QList<DishOrderPojo> &lines);
    // A free line of a buy-one-get-one offer given its paid line's detail id; others unchanged.
    static void referPaidLine(DishOrderPojo &line, const QList<DishOrderPojo> &cart, const QList<int> &dishIds,
        const QList<DishOrderPojo> &storedNow);
};
