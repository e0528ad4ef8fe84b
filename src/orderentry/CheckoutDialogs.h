#pragma once

#include "lan/WaiterService.h"
#include "orderentry/CheckoutMap.h"
#include "orders/CustomerPojo.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// How one checkout dialog closed. Nothing set: dismissed without a result.
struct CheckoutAnswer {
    std::optional<QString> text {}; // "skip", "added", ...
    std::optional<bool> flag {}; // a dialog that answered true or false
    std::optional<CustomerPojo> customer {};
    std::optional<Waiter> waiter {};
    std::optional<QVariantMap> map {};

    bool dismissed() const { return !text && !flag && !customer && !waiter && !map; }
    static CheckoutAnswer ofText(QString t) { return {.text = std::move(t)}; }
    static CheckoutAnswer ofMap(QVariantMap m) { return {.map = std::move(m)}; }
};

// What checkout opens and calls outside the order screen's state, so the chain can be driven
// without windows. Each dialog is awaited; the wallet dialogs answer a map with "cust" (a
// CustomerPojo in the answer's customer) and, for the canteen wallet, "bal".
class CheckoutDialogs
{
public:
    using KdsCallback = std::function<void(const QString &orderJson)>;
    virtual ~CheckoutDialogs();

    virtual QCoro::Task<CheckoutAnswer> foodCourtWallet(QString grandTotal) = 0;
    virtual QCoro::Task<CheckoutAnswer> canteenWallet(QString grandTotal) = 0;
    // A map {"action": "yes" | "noprint" | "no", "cmt"}.
    virtual QCoro::Task<CheckoutAnswer> quickConfirmation(QString message) = 0;
    virtual QCoro::Task<CheckoutAnswer> salesman() = 0;
    virtual QCoro::Task<CheckoutAnswer> cardMembership() = 0;
    virtual QCoro::Task<CheckoutAnswer> loyalty(
        bool isPackExist, std::optional<CustomerPojo> cardCust, QString grandTotal)
        = 0;
    virtual QCoro::Task<CheckoutAnswer> volm(QString grandTotal, std::optional<CustomerPojo> cardCust) = 0;
    virtual QCoro::Task<CheckoutAnswer> reelo(QString grandTotal, std::optional<CustomerPojo> cardCust) = 0;
    virtual QCoro::Task<CheckoutAnswer> tip(double grandTotal, double subTotal) = 0;
    virtual QCoro::Task<CheckoutAnswer> paymentDialog(CheckoutMap map, KdsCallback kds) = 0;

    // The offer engine's Reelo lines: put into the cart, and taken out again.
    virtual void addReeloOfferItems(const QVariantMap &reelo) = 0;
    virtual QCoro::Task<void> revertReeloItems() = 0;
    // Hands one order to the kitchen-display store, which tells the displays through `server` (the
    // local order server, or none); not awaited.
    virtual void kdsAddToDb(QString orderJson, QString source, QPointer<WaiterService> server) = 0;
};
