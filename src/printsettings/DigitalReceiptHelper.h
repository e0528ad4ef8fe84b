#pragma once

#include "orders/BalancePojo.h"
#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"
#include "printsettings/DigitalReceiptText.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PlaceOrderProvider;
class UploadOrderService;

// Sends a receipt without paper: by WhatsApp (the whole bill as text or a short text with the
// receipt link), by SMS or e-mail through the back office, or its receipt link to share; and the
// day-close summary by WhatsApp. A screen makes one when it opens and keeps it; its settings are
// read then, so a setting changed later is seen by a helper made later.
class DigitalReceiptHelper : public QObject
{
    Q_OBJECT
public:
    // What only the screen's widgets can answer; a missing one answers "closed".
    struct Hooks {
        // The customer's phone, without the country code; an empty title gives the default one.
        std::function<QCoro::Task<std::optional<QString>>(QString title)> askPhone;
        // The customer's e-mail address, offered prefilled.
        std::function<QCoro::Task<std::optional<QString>>(QString email)> askEmail;
    };

    // `provider` (may be null) gives the order screen's "show_pricewt" and outlives the helper.
    explicit DigitalReceiptHelper(const PlaceOrderProvider *provider = nullptr, QObject *parent = nullptr);

    // The open order screen's upload service, or null; app installs it, since that screen sits
    // above this area.
    static void setCurrentUpload(std::function<UploadOrderService *()> find);

    // Each entry below remembers its `context`, the screen its requests and messages belong to.

    // The WhatsApp receipt of an order. A phone typed on the way is written into `order`, which
    // belongs to the helper's owner: it is written only while the helper lives. The source is the
    // calling screen's print-job id: "p_placeorder" first starts an upload step for the order,
    // which the message does not wait for.
    QCoro::Task<void> shareOnWA(SendOrderPojo &order, QObject *context, QString source);
    // Opens WhatsApp on the chat with `phone` (country code in front) and `text`.
    void sendWA(const QString &phone, const QString &text);
    // Says that WhatsApp cannot be opened, while the last context lives.
    void errorMsgWA();
    // The order's receipt link, to the clipboard in place of a share sheet.
    void share(const SendOrderPojo &order);
    void share(const Order_DetailPojo &order);
    // SMS of a server order; a phone typed on the way is written into `order` (as shareOnWA).
    QCoro::Task<void> sendSMS(Order_DetailPojo &order, QObject *context);
    // E-mail of a server order to the address the e-mail dialog gives back.
    QCoro::Task<void> sendOrderEmail(QString orderId, QString email, QObject *context);
    // The day-close summary to `phone`; `extra` is the balance summary's argument map.
    void shareWABalSummary(const QString &phone, const BalancePojo &day, QObject *context, const QVariantMap &extra);

    const DigitalReceiptText::Settings &settings() const { return m_settings; }

    Hooks hooks;

private:
    void fullWA(const SendOrderPojo &order);
    void shortWA(const SendOrderPojo &order);
    // The snackbar of an empty country code: true when WhatsApp cannot be used.
    bool countryCodeMissing() const;

    const PlaceOrderProvider *m_provider;
    DigitalReceiptText::Settings m_settings;
    QPointer<QObject> m_context;
};
