#pragma once

#include "online/CancelDeliveryOrderDialogState.h"
#include "online/CancelFormParts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class FitScrollArea;
class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// Cancels an order the service holds, with a reason and, for a paid order, the pay mode of the
// refund. Closes with "cancelled" only once the service took the cancellation; a refusal or a
// failure leaves it open with everything as entered.
class CancelDeliveryOrderDialog : public QWidget
{
    Q_OBJECT
public:
    CancelDeliveryOrderDialog(Order_DetailPojo order, QString orderId, double refundAmount, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // True once the service took the cancellation.
    static QCoro::Task<bool> open(QWidget *context, Order_DetailPojo order, QString orderId, double refundAmount);

    static inline const QString CANCELLED = QStringLiteral("cancelled");

    const CancelDeliveryOrderDialogState &state() const { return m_state; }
    // None without the refund section.
    QLabel *refundAmountLabel() const { return m_refundAmount; }
    const QList<QWidget *> &payModeChips() const { return m_chips; }
    velkoDropDown *reasonField() const { return m_reasonField; }
    VelkoTextField *otherReasonField() const { return m_other; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    QCoro::Task<void> chooseReason();
    void choosePayMode(int index, bool selected);
    void showReason();
    QCoro::Task<void> submit();
    void fitScreen(QSize screen);

    CancelDeliveryOrderDialogState m_state;
    ScreenWatch *m_watch;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_reason;
    VelkoTextController *m_otherReason;
    QLabel *m_refundAmount = nullptr;
    QList<QWidget *> m_chips;
    CancelFormParts::ChipRows *m_chipRows = nullptr;
    velkoDropDown *m_reasonField = nullptr;
    VelkoTextField *m_other = nullptr;
    VelkoButton *m_submit = nullptr;
    bool m_posting = false;
};
