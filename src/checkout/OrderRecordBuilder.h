#pragma once

#include "catalog/DishOrderPojo.h"
#include "core/Json.h"
#include "orders/CustomerPojo.h"
#include "orders/SendOrderPojo.h"
#include "orders/SplitPojo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class PaymentDialogState;

// What the settlement flow hands the record builder besides the dialog's state.
struct SettlementInputs {
    CustomerPojo customer; // an empty customer when none was chosen
    QString comment;
    std::optional<Json> pointJSON; // the loyalty redemption
    std::optional<QList<SplitPojo>> splitArray;
    std::optional<double> walletBal; // the balance after a wallet payment
    QString transactionObj; // a confirmed electronic payment
    OptText chosenFreeDishId; // the dish picked for a "free_items" bill offer
};

// Turns the cart and the payment dialog's state into the order record. Every amount is a money
// text of the outlet's decimal places unless a comment says plain.
class OrderRecordBuilder
{
public:
    struct Built {
        SendOrderPojo record;
        // The lines the record was built from, in order; the kitchen tickets and labels print them.
        QList<DishOrderPojo> lines;
        // The balance a canteen take-away paid by wallet leaves on the customer's local row,
        // written only with the order, by whoever keeps it.
        struct LocalWalletBalance {
            QString custId;
            QString balance;
        };
        std::optional<LocalWalletBalance> localWalletBalance;
    };

    // The cart lines, then the offer lines, then the coupon line of a take-away.
    static QList<DishOrderPojo> cartLines(const QString &action, const std::optional<DishOrderPojo> &coupon);

    // One order line; none when the cart line does not read (the reason, naming the dish, in *error).
    static std::optional<Order> orderLine(const DishOrderPojo &line, const PaymentDialogState &state, QString *error);

    // The record at `now`. Every line is read before anything is written, so a line that does not
    // read stops the build with nothing written. Writes `last_custno`; zeroes the charge and rounding
    // of an unpaid delivery.
    // `freeLine` is the complimentary line already in `lines`, if any.
    static std::optional<Built> build(PaymentDialogState &state, const SettlementInputs &in, QList<DishOrderPojo> lines,
        const std::optional<DishOrderPojo> &freeLine, const QDateTime &now, QString *error);

    // Each entry once (the first stays) and no empty one, in order.
    static QStringList distinctFilled(const QStringList &list);
};
