#pragma once

#include "history/CancelOrderDialogState.h"
#include "online/CancelFormParts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class FitScrollArea;
class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoRadio;
class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// Cancels a whole order the service holds, or confirms an update that returns some of its lines:
// the refund and its pay mode, a reason and the stock question. Closes with its result only once
// the service took the request; a refusal or a failure leaves everything as entered.
class CancelOrderDialog : public QWidget
{
    Q_OBJECT
public:
    CancelOrderDialog(CancelOrderDialogState state, QWidget *context = nullptr, QWidget *parent = nullptr);

    // Cancel mode: {"status": "cancelled", "inv"} once cancelled; none when closed.
    static QCoro::Task<std::optional<QVariantMap>> cancel(QWidget *context, Order_DetailPojo order, QString orderId);
    // Update mode: "updated" once the update is taken; none when closed.
    static QCoro::Task<std::optional<QString>> update(
        QWidget *context, Order_DetailPojo order, QString orderId, double refund, Json body);

    const CancelOrderDialogState &state() const { return m_state; }
    QLabel *refundLabel() const { return m_refund; }
    const QList<QWidget *> &payModeChips() const { return m_chips; }
    // None without the stock question.
    VelkoRadio *inventoryYes() const { return m_yes; }
    VelkoRadio *inventoryNo() const { return m_no; }
    velkoDropDown *reasonField() const { return m_reasonField; }
    VelkoTextField *otherReasonField() const { return m_other; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    QCoro::Task<void> chooseReason();
    void choosePayMode(int index, bool selected);
    void answerInventory(bool consume);
    void showReason();
    QCoro::Task<void> submit();
    void fitScreen(QSize screen);

    CancelOrderDialogState m_state;
    ScreenWatch *m_watch;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_reason;
    VelkoTextController *m_otherReason;
    QLabel *m_refund = nullptr;
    QList<QWidget *> m_chips;
    CancelFormParts::ChipRows *m_chipRows = nullptr;
    VelkoRadio *m_yes = nullptr;
    VelkoRadio *m_no = nullptr;
    velkoDropDown *m_reasonField = nullptr;
    VelkoTextField *m_other = nullptr;
    VelkoButton *m_submit = nullptr;
    bool m_posting = false;
};
