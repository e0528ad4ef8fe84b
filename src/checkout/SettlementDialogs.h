#pragma once

#include "checkout/PaymentIntegrateHelper.h"
#include "orderentry/CheckoutDialogs.h"
#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"
#include "orders/SplitPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// What the own-loyalty dialog is given.
struct LoyaltyDialogInput {
    bool isPackExist = false;
    std::optional<CustomerPojo> member {}; // the card-membership customer, if any
    bool partial = false;
    QString deliveryTypeLabel {}; // deliveries only
    QString amount {}; // the payable as decimal text
    bool customerOnly = false;
};

// What the customer dialog is given.
struct CustomerDialogInput {
    bool partial = false; // part payments exist
    bool isPackExist = false;
    QString deliveryTypeLabel {}; // deliveries only
    QString paymentModeName {};
    std::optional<CustomerPojo> member {};
    std::optional<OfflineOrder> tableOrder {}; // dine-in only
};

// Every dialog the settlement flows of the payment dialogs open, each awaited. A member left
// unset, like a dialog closed without a result, answers nothing: the flow stops there. The app
// fills them with the real dialogs; tests script them.
struct SettlementDialogs {
    // A Waiter, or the text "skip".
    std::function<QCoro::Task<CheckoutAnswer>()> salesman;
    // The PIN pad, which a tap outside does not close. Every typed code goes to `check`; the
    // pad closes with true once it accepts one, and answers false when dismissed.
    std::function<QCoro::Task<bool>(std::function<bool(const QString &code)> check)> pinPad;
    // The static UPI QR: "continue" once the cashier confirms.
    std::function<QCoro::Task<std::optional<QString>>(QString amount)> upiQr;
    // Wallets: a map with "cust" (in the answer's customer) and, but for the food court, "bal".
    std::function<QCoro::Task<CheckoutAnswer>(QString amount)> foodCourtWallet;
    // `customer` is the one a server-held order names; none lets the cashier find one.
    std::function<QCoro::Task<CheckoutAnswer>(
        QString amount, std::optional<OfflineOrder> tableOrder, std::optional<CustomerPojo> customer)>
        custWallet;
    std::function<QCoro::Task<CheckoutAnswer>(QString amount)> canteenWallet;
    std::function<QCoro::Task<std::optional<QList<SplitPojo>>>(QString amount)> split;
    // "skip", a customer, or a map with "cust", "payamt", "json" and maybe "balLoyalty".
    std::function<QCoro::Task<CheckoutAnswer>(LoyaltyDialogInput)> custLoyalty;
    // "skip", or a map with "action", "custName", "custPhone", "payAmt".
    std::function<QCoro::Task<CheckoutAnswer>(std::optional<CustomerPojo> member, QString amount)> bingageLoyalty;
    // A map with "cust" and "comment".
    std::function<QCoro::Task<CheckoutAnswer>(CustomerDialogInput)> customer;
    // The part amount typed, as text.
    std::function<QCoro::Task<std::optional<QString>>(QString amount, QString earlierPart)> partial;
    // A yes/no question: true for yes, false for no, nothing when dismissed.
    std::function<QCoro::Task<std::optional<bool>>(QString title, QString message)> question;
    // Dine-in: the split-by-items page (route "SplitBill") with {"grand", "orderId",
    // "discountPojo"}; "resetOrder" or "finishOrder" as it pops.
    std::function<QCoro::Task<std::optional<QString>>(QVariantMap args)> splitBill;
    // The dialogs of an electronic payment.
    PaymentDialogs payment;
};
