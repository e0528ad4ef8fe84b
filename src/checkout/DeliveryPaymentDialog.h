#pragma once

#include "checkout/DeliveryPaymentDialogState.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class PaymentChipRow;
class PlaceOrderProvider;
class QLabel;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;
class VelkoKeyPad;
class VelkoTextField;

// The page that settles a server-held order at delivery: the payable amount, the payment modes,
// the cash amounts with a keypad for a custom one, the totals and the change. Closes with the
// result map, or with nothing from its back arrow or a tap outside.
class DeliveryPaymentDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` (may be null) gives the currency; `context` hosts the dialogs it opens.
    DeliveryPaymentDialog(Order_DetailPojo order, double remaining, const PlaceOrderProvider *provider,
        QWidget *context = nullptr, QWidget *parent = nullptr);

    // The result map in its key order, or none when closed without settling. `prepare` may
    // replace the state's dialogs before the page shows (tests).
    static QCoro::Task<std::optional<Json>> open(QWidget *context, Order_DetailPojo order, double remaining,
        const PlaceOrderProvider *provider, std::function<void(DeliveryPaymentDialogState &)> prepare = {});

    DeliveryPaymentDialogState &state() { return m_state; }
    bool isPortrait() const { return m_isPortrait; }

    QLabel *titleLine() const { return m_title; }
    PaymentChipRow *modeChips() const { return m_modeChips; }
    QWidget *amountSection() const { return m_amountSection; }
    PaymentChipRow *amountChips() const { return m_amountChips; }
    VelkoTextField *amountField() const { return m_amountField; }
    VelkoKeyPad *keyPad() const { return m_keyPad; }
    QWidget *keyPadSide() const { return m_keyPadSide; }
    QLabel *grandTotalLine() const { return m_grandTotal; }
    QLabel *subTotalLine() const { return m_subTotal; }
    QLabel *changeLine() const { return m_change; }
    QLabel *roundingLine() const { return m_rounding; }
    VelkoButton *doneButton() const { return m_done; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void redraw();
    void placeKeyPad();
    void fitScreen(QSize screen);
    QString money(double amount) const;

    DeliveryPaymentDialogState m_state;
    ScreenWatch *m_watch;
    bool m_isPortrait = true;
    bool m_keyPressing = false;

    QLabel *m_title = nullptr;
    QWidget *m_modeSection = nullptr;
    PaymentChipRow *m_modeChips = nullptr;
    QWidget *m_amountSection = nullptr;
    PaymentChipRow *m_amountChips = nullptr;
    VelkoTextField *m_amountField = nullptr;
    QVBoxLayout *m_keyPadUnder = nullptr;
    QWidget *m_keyPadSide = nullptr;
    VelkoKeyPad *m_keyPad = nullptr;
    QLabel *m_grandTotal = nullptr;
    QLabel *m_subTotal = nullptr;
    QLabel *m_change = nullptr;
    QLabel *m_rounding = nullptr;
    VelkoButton *m_done = nullptr;
};
