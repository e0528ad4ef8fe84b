#pragma once

#include "catalog/PaymentMode.h"
#include "core/Json.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QObject;

// Cancelling a whole order the service holds, or confirming an update that returns some of its
// lines, without the widgets: the refund, its pay mode, a reason (the last one asks for a typed
// text) and, where the outlet tracks stock, whether the stock of the returned dishes comes back.
class CancelOrderDialogState
{
public:
    // Cancel mode: the refund is what was paid, the order's grand total or, paid in parts (pay mode
    // "-2"), the parts' sum. Update mode: `refund` is shown and
    // `updateBody` (the prepared "update_order" body) gets this dialog's keys after its own.
    CancelOrderDialogState(
        Order_DetailPojo order, QString orderId, bool update, double refund = 0, Json updateBody = Json::object());

    // Reads the settings and the pay modes (the wallet's "-6" after them for a wallet order) and
    // fills the reasons by the order's type, choosing the first.
    void getData();

    bool isUpdate() const { return m_update; }
    const QStringList &reasons() const { return m_reasons; }
    const QString &reason() const { return m_reason; }
    void setReason(const QString &reason) { m_reason = reason; }
    // The last reason is chosen: the reason sent is the typed one.
    bool asksOtherReason() const { return !m_reasons.isEmpty() && m_reason == m_reasons.last(); }
    QString sentReason(const QString &typedReason) const { return asksOtherReason() ? typedReason : m_reason; }

    // The stock question shows only where the outlet tracks stock; "yes" until answered.
    bool asksInventory() const { return m_asksInventory; }
    const std::optional<QString> &inventory() const { return m_inventory; }
    void setInventory(bool consume);

    // The refund as shown: the amount given (update) or what was paid (cancel).
    QString refundText() const;
    // What a cancel refunds, as sent: the grand total as received, or the parts' sum.
    QString cancelRefund() const;
    const QList<PaymentMode> &payModes() const { return m_payModes; }
    const std::optional<PaymentMode> &payMode() const { return m_payMode; }
    // A chip selected chooses its mode; deselected, no mode is chosen.
    void selectPayMode(int index, bool selected);

    // The key of what stops a submit before anything is sent ("empty_reason",
    // "empty_payment_type"); none when it may be sent.
    std::optional<QString> refusal(const QString &typedReason) const;
    // Update mode with the outlet's cashier passcode on: the outlet PIN is asked before posting.
    bool asksPasscode() const;
    static bool passcodeMatches(const QString &code);

    // The update body at `now`, this dialog's keys after the prepared ones.
    Json updateFields(const QString &typedReason, const QDateTime &now) const;

    // Posts the request of the mode. The dialog's result once the service took it: cancel
    // {"status": "cancelled", "inv"} (reply `success` 0), update "updated" (`success` 1, after
    // "order_update_msg"); none on any other reply.
    QCoro::Task<std::optional<QVariant>> send(QString typedReason, QObject *ctx) const;

private:
    Order_DetailPojo m_order;
    QString m_orderId;
    bool m_update;
    double m_refund;
    Json m_updateBody;
    QStringList m_reasons;
    QString m_reason;
    bool m_asksInventory = false;
    std::optional<QString> m_inventory;
    QList<PaymentMode> m_payModes;
    std::optional<PaymentMode> m_payMode;
};
