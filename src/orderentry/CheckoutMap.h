#pragma once

#include "catalog/PaymentMode.h"
#include "orderentry/TaxInvoicePojo.h"
#include "orders/CustomerPojo.h"
#include "orders/Waiter.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// What order entry hands the payment dialog at checkout: the cart's totals, the order's numbers
// and the customers and choices made on the order screen. A member that is unset was not given.
struct CheckoutMap {
    double grandTotal = 0;
    double subTotal = 0;
    bool setItemOffer = false;
    QString itemDisc = QStringLiteral("0"); // formatted money text
    QString action; // "takeaway", "delivery" or "dinein"
    QString offerId;
    QString offerName;
    QString orderNo; // "PELMO..." for an order of the Pelmo channel
    QString token;
    QString displayToken;
    bool isPackExist = false;
    QList<TaxInvoicePojo> taxList;
    bool deliveryUpdate = false; // the delivery order being changed is OrderValues::deliveryOrderDetail

    // Quick mode only.
    std::optional<PaymentMode> paymentMode;
    std::optional<bool> quickOrderPrint;
    std::optional<Waiter> salesman;
    std::optional<double> walletBal;
    std::optional<QString> quickComment;

    std::optional<CustomerPojo> cardMembership;
    std::optional<QVariantMap> tip; // "tip_amount" as text
    std::optional<CustomerPojo> loyaltyCust;
    std::optional<QVariantMap> volmCust; // "phone", "redeem_point"
    std::optional<QVariantMap> reeloCust; // "phone", "coupon_code", "discount_on", "discount_type", "discount_value"
};
