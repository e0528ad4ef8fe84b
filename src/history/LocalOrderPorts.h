#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/Json.h"
#include "orders/OrderDetailPojo.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>

class PlaceOrderProvider;
class QObject;
class QWidget;

// What the screens of the orders kept on the terminal start in higher areas: the reprints, the
// cancel PIN and the outlet sign-in. The application installs them at start-up; an unset one
// does nothing and answers no.
struct LocalOrderPorts {
    // The order as a duplicate bill, laid out by the print-job id.
    std::function<QCoro::Task<void>(
        QObject *context, const PlaceOrderProvider &provider, QString jobId, SendOrderPojo order)>
        printBill;
    // The kitchen tickets of a counter order's lines.
    std::function<QCoro::Task<void>(QObject *context, SendOrderPojo order, QString categoryIds, QList<OrderDetailPojo>)>
        printKot;
    // The kitchen tickets of a table order's lines.
    std::function<QCoro::Task<void>(QObject *context, SendOrderPojo order, QString categoryIds, QList<DishOrderPojo>)>
        printTableKot;
    // True once the PIN of the setting `pinKey` was typed on the pad; false when it was closed.
    std::function<QCoro::Task<bool>(QWidget *context, QString pinKey, QString padTitle)> askPin;
    // True once the service accepted the outlet password; false when the dialog was closed.
    std::function<QCoro::Task<bool>(QWidget *context)> outletLogin;

    static const LocalOrderPorts &current();
    static void set(LocalOrderPorts ports);
};

// The send state a manual upload leaves, and what the cashier is told.
namespace LocalUpload {
enum class Outcome {
    Done, // status 200: "upload_success_msg"
    Reported, // no network or failure: the post said so itself
    Failed, // anything else: "upload_fail"
};
Outcome of(const Json &reply);
// The text for the outcome; empty for Reported.
QString message(Outcome outcome);
// A row being sent or already sent is not posted by hand.
bool mayPost(const QString &sendStatus);
} // namespace LocalUpload
