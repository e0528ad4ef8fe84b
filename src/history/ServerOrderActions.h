#pragma once

#include "catalog/PaymentMode.h"
#include "orders/CustomerPojo.h"
#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The actions of the server order detail on the order shown and the terminal's own copy of it
// (a table order row or a stored counter order), without widgets. What it opens or prints comes
// from the screen and the areas above history through Dialogs and Ports; an unset dialog answers
// as closed, an unset receipt says "not_available_yet", an unset print does nothing.
class PlaceOrderProvider;
class QWidget;

class ServerOrderActions : public QObject
{
    Q_OBJECT
public:
    struct Dialogs {
        std::function<QCoro::Task<bool>(QString title, QString message)> confirm;
        // The PIN pad: true once the code matches the PIN setting `pinKey`.
        std::function<QCoro::Task<bool>(QString pinKey, QString title, QString heading, QString message)> askPin;
        std::function<QCoro::Task<std::optional<PaymentMode>>(QList<PaymentMode> modes)> paymentMode;
        // {"status": "cancelled", "inv"} once the service cancelled it.
        std::function<QCoro::Task<std::optional<QVariantMap>>(Order_DetailPojo order, QString id)> cancelOrder;
        // The update screen's result ("updated", "cancelled").
        std::function<QCoro::Task<std::optional<QString>>(Order_DetailPojo order, QString id)> updateOrder;
        std::function<QCoro::Task<std::optional<PaymentMode>>(Order_DetailPojo order, QString id)> changePaymentType;
        std::function<QCoro::Task<std::optional<CustomerPojo>>(CustomerPojo customer, QString id)> editCustomer;
    };
    struct Ports {
        std::function<QCoro::Task<void>(SendOrderPojo record)> printBill;
        std::function<QCoro::Task<void>(SendOrderPojo record, QString categoryIds)> printKitchen;
        std::function<void(Order_DetailPojo order)> share;
        std::function<QCoro::Task<void>(Order_DetailPojo order)> sendSMS;
        std::function<QCoro::Task<void>(SendOrderPojo record)> whatsApp;
        std::function<QCoro::Task<void>(QString orderId, QString email)> sendEmail;
        std::function<void()> reOrder;
    };

    // The dialogs and prints of the areas above history, installed at start-up
    // (CheckoutParts::install) or by a test that needs them; a screen makes its Dialogs and Ports
    // from them.
    struct Installed {
        std::function<QCoro::Task<std::optional<PaymentMode>>(
            QWidget *context, const PlaceOrderProvider &provider, Order_DetailPojo order, QString id)>
            changePaymentType;
        std::function<QCoro::Task<std::optional<CustomerPojo>>(QWidget *context, CustomerPojo customer, QString id)>
            editCustomer;
        std::function<QCoro::Task<void>(QObject *context, const PlaceOrderProvider &provider, SendOrderPojo record)>
            printBill;
        std::function<QCoro::Task<void>(QObject *context, SendOrderPojo record, QString categoryIds)> printKitchen;
        // The digital receipts of one screen (share, sendSMS, whatsApp, sendEmail), made when it
        // opens: the outlet's receipt settings are read then and kept while `context` lives.
        std::function<Ports(QWidget *context, const PlaceOrderProvider &provider)> receipts;
    };
    static Installed &installed();

    // `order` gives the order shown (null while none); `refreshLayout` reloads it.
    ServerOrderActions(QString id, std::function<Order_DetailPojo *()> order, std::function<void()> refreshLayout,
        QObject *parent = nullptr);

    Dialogs dialogs;
    Ports ports;

    QCoro::Task<void> btnClick(QString action);

    QCoro::Task<void> partial();
    QCoro::Task<void> updatePart(QString partPayments, QString paidAt);
    QCoro::Task<void> changePaymentType();
    QCoro::Task<void> openChangePT();
    QCoro::Task<void> cancelOrder();
    QCoro::Task<void> updateOrder();
    QCoro::Task<void> updateCustomer();
    QCoro::Task<void> invoice();
    // The record the prints and receipts take, with this terminal's outlet and staff.
    SendOrderPojo record() const;
    // The first line's category, then every further non-empty one, joined with ",".
    static QString kitchenCategories(const SendOrderPojo &record);
    bool tableOrder() const;

private:
    // After an accepted cancel, from the cancel action or the update screen.
    QCoro::Task<void> cancelled(bool putStockBack);
    void cancelCopy(const Order_DetailPojo &order);
    // Says "not_available_yet" for a receipt this build cannot send.
    static bool receiptMissing(bool available);

    QString m_id;
    std::function<Order_DetailPojo *()> m_order;
    std::function<void()> m_refresh;
};
