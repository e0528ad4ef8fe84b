#pragma once

#include "checkout/UPIQRDialogState.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class QBoxLayout;
class QLabel;
class ScreenWatch;
class VelkoButton;

// Shows the outlet's UPI QR code with the amount to pay; the cashier continues once the money
// has arrived (nothing here checks the payment).
class UPIQRDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int START_DELAY_MS = 10;
    static constexpr int QR_SIZE = 300;

    UPIQRDialog(const QString &amount, const PlaceOrderProvider &provider, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // "continue"; none when closed otherwise.
    static QCoro::Task<std::optional<QString>> open(
        QWidget *context, const QString &amount, const PlaceOrderProvider &provider);

    // A centred line of text that wraps, as the payment QR dialogs show their texts.
    static QLabel *textLine(int size, bool bold);

    const UPIQRDialogState &state() const { return m_state; }
    QLabel *nameLine() const { return m_name; }
    QLabel *amountLine() const { return m_amount; }
    QLabel *upiIdLine() const { return m_upiId; }
    QLabel *qrCode() const { return m_qr; }
    VelkoButton *continueButton() const { return m_continue; }

private:
    QCoro::Task<void> start();
    void fitScreen(QSize screen);
    void showLoaded();

    UPIQRDialogState m_state;
    ScreenWatch *m_watch;
    QBoxLayout *m_content = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_amount = nullptr;
    QLabel *m_upiId = nullptr;
    QLabel *m_qr = nullptr;
    VelkoButton *m_continue = nullptr;
};
