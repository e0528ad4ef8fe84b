#pragma once

#include "orders/CustomerPojo.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class CheckoutDialogs;
class PlaceOrderState;

// The road from a filled cart to the payment dialog: each step may open one dialog and either
// stops or hands what it learned to the next. Installs itself as the state's checkOutClick and
// orderProceed; it keeps no order values of its own.
class Checkout
{
public:
    // What travels along the chain; every value is optional.
    struct Args {
        std::optional<CustomerPojo> cardCust {};
        std::optional<QString> quickCmt {};
        bool quickOrderPrint = true;
        std::optional<Waiter> salesman {};
        std::optional<double> walletBal {};
        std::optional<QVariantMap> tip {};
        std::optional<CustomerPojo> loyaltyCust {};
        std::optional<QVariantMap> volm {};
        std::optional<QVariantMap> reelo {};
    };

    // `state` outlives the checkout; the dialogs are owned by it.
    Checkout(PlaceOrderState &state, std::unique_ptr<CheckoutDialogs> dialogs);
    ~Checkout();

    QCoro::Task<void> checkOutClick();
    QCoro::Task<void> selectSalesman(QString cardSetting, bool quickOrderPrint, std::optional<QString> quickCmt);
    QCoro::Task<void> quickCheckout(
        QString cardSetting, bool quickOrderPrint, std::optional<QString> quickCmt, std::optional<Waiter> salesman);
    QCoro::Task<void> orderProceed(Args args);
    QCoro::Task<void> paymentMode(Args args);
    // Hands an order to the kitchen display for the business types that keep one.
    void sendToKDS(const QString &orderJson);

    CheckoutDialogs &dialogs() const { return *m_dialogs; }

private:
    bool quickTakeaway() const;
    QString grandTotalText() const;
    // A checkout that stops after the Reelo lines went in leaves the cart as it was before.
    QCoro::Task<void> revertReelo(const Args &args);

    QPointer<PlaceOrderState> m_state;
    std::unique_ptr<CheckoutDialogs> m_dialogs;
};
