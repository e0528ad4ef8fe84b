#pragma once

#include "checkout/reelo/ReeloDialogState.h"
#include "orderentry/CheckoutDialogs.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <optional>

class FitScrollArea;
class QFrame;
class QLabel;
class QPushButton;
class VelkoButton;
class VelkoButtonRed;
class VelkoSearch;
class VelkoTextController;
class VelkoTextField;

// Looks a customer up in Reelo by phone before payment and redeems points or one coupon, each
// confirmed by an OTP sent to the customer. Closes with "skip", the "nooffer" map, the
// redemption map, or nothing when dismissed.
class ReeloDialog : public QWidget
{
    Q_OBJECT
public:
    ReeloDialog(ReeloDialogState::Inputs inputs, QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, ReeloDialogState::Inputs inputs);
    // What checkout reads of the value: a map, a text, or nothing for a dismissed dialog.
    static CheckoutAnswer answer(const std::optional<QVariant> &value);

    ReeloDialogState &state() { return *m_state; }
    VelkoSearch *phoneField() const { return m_search; }
    QPushButton *pointsTab() const { return m_pointsTab; }
    QPushButton *offersTab() const { return m_offersTab; }
    QList<QPushButton *> couponChips() const { return m_chips; }
    VelkoTextField *redeemField() const { return m_redeemField; }
    VelkoTextField *otpField() const { return m_otpField; }
    QLabel *pointsLine() const { return m_pointsLine; }
    QLabel *noticeLine() const { return m_notice; }
    QLabel *chosenLine() const { return m_chosenLine; }
    VelkoButton *addWithReeloButton() const { return m_addWithReelo; }
    VelkoButton *offersRedeemNow() const { return m_offersRedeemNow; }
    VelkoButton *pointsRedeemNow() const { return m_pointsRedeemNow; }
    VelkoButton *verifyButton() const { return m_verify; }
    VelkoButtonRed *skipButton() const { return m_skip; }

private:
    void redraw();
    void rebuildChips();
    QCoro::Task<void> verify();

    ReeloDialogState *m_state;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_phoneText;
    VelkoTextController *m_redeemText;
    VelkoTextController *m_otpText;
    VelkoSearch *m_search = nullptr;
    QWidget *m_tabs = nullptr;
    QPushButton *m_pointsTab = nullptr;
    QPushButton *m_offersTab = nullptr;
    VelkoButton *m_addWithReelo = nullptr;
    QWidget *m_offers = nullptr;
    QWidget *m_chipBox = nullptr;
    QList<QPushButton *> m_chips;
    VelkoButton *m_offersRedeemNow = nullptr;
    QFrame *m_chosenBox = nullptr;
    QLabel *m_chosenLine = nullptr;
    QWidget *m_points = nullptr;
    QLabel *m_pointsLine = nullptr;
    VelkoTextField *m_redeemField = nullptr;
    QLabel *m_notice = nullptr;
    QWidget *m_otpForm = nullptr;
    VelkoTextField *m_otpField = nullptr;
    VelkoButton *m_verify = nullptr;
    QWidget *m_pointsActions = nullptr;
    VelkoButton *m_pointsRedeemNow = nullptr;
    VelkoButtonRed *m_skip = nullptr;
};
