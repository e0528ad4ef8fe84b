#pragma once

#include "orders/OfflineOrder.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PlaceOrderProvider;

// The prints the success page makes; the counter's are the cash printer's bill job and the KOT job.
class OrderSuccessPrints
{
public:
    virtual ~OrderSuccessPrints();
    // True once the printer took the bill.
    virtual QCoro::Task<bool> printBill(SendOrderPojo record, bool duplicate) = 0;
    virtual QCoro::Task<void> printKot(SendOrderPojo record, QString catIds) = 0;
    // Only the drawer pulse goes to the bill printer.
    virtual QCoro::Task<void> openDrawer() = 0;
};

class OrderSuccessDialogState;

// The receipts the page sends without paper; the application installs the digital-receipt sender
// that makes them (OrderSuccessDialogState::setReceiptsFactory).
class OrderSuccessReceipts
{
public:
    virtual ~OrderSuccessReceipts();
    // The WhatsApp receipt; a phone typed on the way is written into `order`.
    virtual QCoro::Task<void> shareOnWA(SendOrderPojo &order, QString source) = 0;
    // The receipt link of the order to share.
    virtual void share(const SendOrderPojo &order) = 0;
};

// The page after every saved order without its widgets: the amounts it shows, which buttons it
// offers, the prints it makes by itself and the after-sale actions.
class OrderSuccessDialogState : public QObject
{
    Q_OBJECT
public:
    static constexpr int AUTO_PRINT_MS = 1000;

    // What only the page's widget can answer; a missing one answers "dismissed".
    struct Hooks {
        std::function<QCoro::Task<bool>(QString pinKey, QString padTitle)> askPin;
        std::function<QCoro::Task<std::optional<QString>>()> askPhone;
        std::function<QCoro::Task<std::optional<QString>>(QString email)> askEmail;
    };

    // `provider` outlives the state; `prints` is the print jobs' (the counter's own when none).
    OrderSuccessDialogState(SendOrderPojo orderRecord, std::optional<OfflineOrder> tableOrder, QString orderAction,
        int billPrints, const PlaceOrderProvider &provider, std::unique_ptr<OrderSuccessPrints> prints = {},
        QObject *parent = nullptr);
    ~OrderSuccessDialogState() override;

    // Lowers the stock (not for delivery) and starts the settings read with its automatic prints.
    void initState();
    QCoro::Task<void> getinfo();
    QCoro::Task<void> printClick();
    QCoro::Task<void> printKotClick();
    QCoro::Task<void> generateInvoice();
    QCoro::Task<void> sendOrderEmail(QString email);
    QCoro::Task<void> sendOrderSMS(QString phone = {});
    // The page's SMS and e-mail buttons: ask for the address first where needed.
    QCoro::Task<void> smsClick();
    QCoro::Task<void> emailClick();
    QCoro::Task<void> openDrawerClick();
    // The receipt by WhatsApp (a take-away order is uploaded for its link first) and its link to share.
    QCoro::Task<void> whatsappClick();
    void shareClick();

    // Makes each page's receipt sender over the page; installed once at start-up. Without one,
    // WhatsApp and share do nothing.
    using ReceiptsFactory = std::function<std::unique_ptr<OrderSuccessReceipts>(OrderSuccessDialogState &page)>;
    static void setReceiptsFactory(ReceiptsFactory factory);

    // What the page shows.
    QString amountText() const;
    QString changeText() const; // empty: no change line
    bool showBillButton() const { return !reprintBillRestrict; }
    bool showKotButton() const;
    bool showSmsButton() const { return smsAvailable; }
    bool showEmailButton() const { return m_orderAction != u"dinein"; }
    QString customerPhone() const;
    QString customerEmail() const;

    const SendOrderPojo &orderRecord() const { return m_orderRecord; }
    const QString &orderAction() const { return m_orderAction; }
    const PlaceOrderProvider &provider() const { return m_provider; }
    // The bills the printer took; the next one is marked a duplicate only after one did.
    int billPrints() const { return m_billPrints; }

    Hooks hooks;
    QString businessType;
    bool smsAvailable = false;
    bool reprintKotRestrict = false;
    bool reprintBillRestrict = false;
    bool reprintBill = false;
    bool reprintKot = false;

signals:
    void changed();

private:
    QCoro::Task<void> printBill();

    SendOrderPojo m_orderRecord;
    std::optional<OfflineOrder> m_tableOrder;
    QString m_orderAction;
    int m_billPrints = 0;
    const PlaceOrderProvider &m_provider;
    std::unique_ptr<OrderSuccessPrints> m_prints;
    std::unique_ptr<OrderSuccessReceipts> m_receipts;
};
