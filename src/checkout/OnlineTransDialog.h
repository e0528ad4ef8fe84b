#pragma once

#include "checkout/OnlineTransState.h"
#include "checkout/PaymentIntegrateHelper.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class QBoxLayout;
class QLabel;
class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;

// Stays up while an electronic payment is under way: the provider's QR code or a waiting text,
// and the status check the cashier presses. Closes with the transaction record once confirmed.
class OnlineTransDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` is the order screen's shared state (currency, printing); it must outlive the dialog.
    OnlineTransDialog(OnlineTransInput input, const PlaceOrderProvider &provider, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QString>> open(
        QWidget *context, const PlaceOrderProvider &provider, OnlineTransInput input);
    // The Pine Labs choice and this dialog over `context`, for a PaymentIntegrateHelper.
    static PaymentDialogs dialogsFor(QWidget *context, const PlaceOrderProvider &provider);

    const OnlineTransState &state() const { return m_state; }
    QLabel *invoiceLine() const { return m_invoice; }
    QLabel *amountLine() const { return m_amount; }
    QLabel *qrCode() const { return m_qr; }
    QLabel *waitingLine() const { return m_waiting; }
    VelkoButton *printButton() const { return m_print; }
    VelkoButtonRed *closeButton() const { return m_close; }
    VelkoButton *checkButton() const { return m_check; }

private:
    QCoro::Task<void> check();
    QCoro::Task<void> closePressed();
    QCoro::Task<void> print();
    void fitScreen(QSize screen);

    OnlineTransState m_state;
    QPointer<const PlaceOrderProvider> m_provider;
    ScreenWatch *m_watch;
    QBoxLayout *m_content = nullptr;
    QLabel *m_invoice = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_qr = nullptr;
    QLabel *m_waiting = nullptr;
    VelkoButton *m_print = nullptr;
    VelkoButtonRed *m_close = nullptr;
    VelkoButton *m_check = nullptr;
};
