#pragma once

#include "online/CancelDeliveryOrderDialogState.h"
#include "online/CancelFormDialog.h"

#include <QCoro/QCoroTask>

class QLabel;

// Cancels an order the service holds, with a reason and, for a paid order, the pay mode of the
// refund. Closes with "cancelled" only once the service took the cancellation; a refusal or a
// failure leaves it open with everything as entered.
class CancelDeliveryOrderDialog : public CancelFormDialog<CancelDeliveryOrderDialogState>
{
    Q_OBJECT
public:
    CancelDeliveryOrderDialog(Order_DetailPojo order, QString orderId, double refundAmount, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // True once the service took the cancellation.
    static QCoro::Task<bool> open(QWidget *context, Order_DetailPojo order, QString orderId, double refundAmount);

    static inline const QString CANCELLED = QStringLiteral("cancelled");

    // None without the refund section.
    QLabel *refundAmountLabel() const { return m_refundAmount; }

private:
    QCoro::Task<void> submit();

    QLabel *m_refundAmount = nullptr;
};
