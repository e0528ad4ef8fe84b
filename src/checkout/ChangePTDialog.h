#pragma once

#include "checkout/ChangePTState.h"
#include "checkout/PaymentIntegrateHelper.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class ScreenWatch;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// Changes the payment type of an order the service holds; a BharatPe or NMI type is paid
// electronically first. Closes with the new type once the service has taken the change.
class ChangePTDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` is the order screen's shared state; it must outlive the dialog.
    ChangePTDialog(
        ChangePTInput input, const PlaceOrderProvider &provider, QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<PaymentMode>> open(
        QWidget *context, const PlaceOrderProvider &provider, ChangePTInput input);

    // The dialogs of the electronic payment; the status dialog over this one unless set.
    void setPaymentDialogs(PaymentDialogs dialogs) { m_dialogs = std::move(dialogs); }

    const ChangePTState &state() const { return m_state; }
    VelkoTextField *currentField() const { return m_current; }
    VelkoTextField *newField() const { return m_new; }
    VelkoButton *changeButton() const { return m_change; }

private:
    QCoro::Task<void> chooseType();
    QCoro::Task<void> allowOnlinePayment(ChangePTState::Online online);
    QCoro::Task<void> changePT(std::optional<QString> txnId);
    QCoro::Task<void> changePressed();
    void fitScreen(QSize screen);

    ChangePTState m_state;
    const PlaceOrderProvider &m_provider;
    PaymentDialogs m_dialogs;
    ScreenWatch *m_watch;
    VelkoForm *m_form = nullptr;
    VelkoTextField *m_current = nullptr;
    VelkoTextField *m_new = nullptr;
    VelkoButton *m_change = nullptr;
};
