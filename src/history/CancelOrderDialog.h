#pragma once

#include "history/CancelOrderDialogState.h"
#include "online/CancelFormDialog.h"

#include <QCoro/QCoroTask>

class QLabel;
class VelkoRadio;

// Cancels a whole order the service holds, or confirms an update that returns some of its lines:
// the refund and its pay mode, a reason and the stock question. Closes with its result only once
// the service took the request; a refusal or a failure leaves everything as entered.
class CancelOrderDialog : public CancelFormDialog<CancelOrderDialogState>
{
    Q_OBJECT
public:
    CancelOrderDialog(CancelOrderDialogState state, QWidget *context = nullptr, QWidget *parent = nullptr);

    // Cancel mode: {"status": "cancelled", "inv"} once cancelled; none when closed.
    static QCoro::Task<std::optional<QVariantMap>> cancel(QWidget *context, Order_DetailPojo order, QString orderId);
    // Update mode: "updated" once the update is taken; none when closed.
    static QCoro::Task<std::optional<QString>> update(
        QWidget *context, Order_DetailPojo order, QString orderId, double refund, Json body);

    QLabel *refundLabel() const { return m_refund; }
    // None without the stock question.
    VelkoRadio *inventoryYes() const { return m_yes; }
    VelkoRadio *inventoryNo() const { return m_no; }

private:
    void answerInventory(bool consume);
    QCoro::Task<void> submit();

    QLabel *m_refund = nullptr;
    VelkoRadio *m_yes = nullptr;
    VelkoRadio *m_no = nullptr;
};
