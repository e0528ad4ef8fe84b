#pragma once

#include "catalog/PaymentMode.h"
#include "core/api_service.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

// The cancellation of an order the service holds, without its widgets: a reason from the list of
// the order's channel (the last one asks for a typed text), and for a paid or part-paid order the
// pay mode the refund goes back in. The cancellation posts status "4" through the channel's
// endpoint.
class CancelDeliveryOrderDialogState
{
public:
    // `refundAmount`: what the customer paid (the part payments of a part-paid order).
    CancelDeliveryOrderDialogState(Order_DetailPojo order, QString orderId, double refundAmount);

    // Reads the stock setting and, for a paid or part-paid order, the pay modes; fills the reasons
    // and chooses the first.
    void getData();

    const QStringList &reasons() const { return m_reasons; }
    const QString &reason() const { return m_reason; }
    void setReason(const QString &reason) { m_reason = reason; }
    // The last reason is chosen: the reason sent is the typed one.
    bool asksOtherReason() const { return !m_reasons.isEmpty() && m_reason == m_reasons.last(); }

    // The refund amount and its pay modes show only for a paid order with something to refund.
    bool showsRefund() const { return !m_payModes.isEmpty() && m_refund != 0; }
    double refundAmount() const { return m_refund; }
    const QList<PaymentMode> &payModes() const { return m_payModes; }
    const std::optional<PaymentMode> &payMode() const { return m_payMode; }
    // A chip selected chooses its mode; deselected, no mode is chosen.
    void selectPayMode(int index, bool selected);

    // The key of what stops a submit before anything is sent: "empty_reason" (the last reason
    // without a typed text) or "empty_payment_type" (a refund without its pay mode); none when
    // it may be sent.
    std::optional<QString> refusal(const QString &typedReason) const;
    // The fields posted at `now`, before the request function adds the outlet, order and status.
    api_service::Form body(const QString &typedReason, const QDateTime &now) const;
    // Posts the cancellation; true when the service took it (`success` 1). With a screen the
    // spinner and the no-network and failure texts show.
    QCoro::Task<bool> refundOrder(QString typedReason, QObject *ctx) const;

private:
    Order_DetailPojo m_order;
    QString m_orderId;
    double m_refund;
    QStringList m_reasons;
    QString m_reason;
    QString m_recipeInventory;
    QList<PaymentMode> m_payModes;
    std::optional<PaymentMode> m_payMode;
};
