#pragma once

#include "checkout/loyalty/BingageLoyaltyDialogState.h"
#include "orderentry/CheckoutDialogs.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <optional>

class FitScrollArea;
class QLabel;
class QPushButton;
class VelkoAutoComplete;
class VelkoButton;
class VelkoButtonRed;
class VelkoTextController;
class VelkoTextField;

// Looks a customer up in Bingage by phone at payment: a member may redeem part of the balance
// after an OTP, a phone Bingage does not know signs up with a name. Closes with "skip", the
// "redeem" map (with the body the payment bills once the order is recorded), or nothing when
// dismissed.
class BingageLoyaltyDialog : public QWidget
{
    Q_OBJECT
public:
    BingageLoyaltyDialog(
        BingageLoyaltyDialogState::Inputs inputs, QWidget *context = nullptr, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QVariant>> open(QWidget *context, BingageLoyaltyDialogState::Inputs inputs);
    // What the payment dialogs read of the value: a map, a text, or nothing for a dismissed dialog.
    static CheckoutAnswer answer(const std::optional<QVariant> &value);

    BingageLoyaltyDialogState &state() { return *m_state; }
    VelkoAutoComplete *phoneField() const { return m_search; }
    QWidget *signUpForm() const { return m_signUp; }
    VelkoTextField *nameField() const { return m_name; }
    VelkoTextField *signUpPhoneField() const { return m_phone; }
    VelkoButton *saveButton() const { return m_save; }
    QWidget *memberBlock() const { return m_member; }
    QLabel *balanceLine() const { return m_balance; }
    QWidget *redeemForm() const { return m_redeemForm; }
    VelkoTextField *redeemField() const { return m_redeemField; }
    VelkoButton *redeemButton() const { return m_redeem; }
    QWidget *otpForm() const { return m_otpForm; }
    VelkoTextField *otpField() const { return m_otpField; }
    VelkoButton *submitButton() const { return m_submit; }
    QPushButton *resendButton() const { return m_resend; }
    VelkoButtonRed *skipButton() const { return m_skip; }

private:
    void redraw();
    QCoro::Task<void> submit();
    QCoro::Task<void> saveSignUp();

    BingageLoyaltyDialogState *m_state;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_phoneText;
    VelkoTextController *m_redeemText;
    VelkoTextController *m_otpText;
    VelkoTextController *m_nameText;
    VelkoTextController *m_signUpPhoneText;
    QWidget *m_body = nullptr;
    VelkoAutoComplete *m_search = nullptr;
    QWidget *m_signUp = nullptr;
    VelkoTextField *m_name = nullptr;
    VelkoTextField *m_phone = nullptr;
    VelkoButton *m_save = nullptr;
    QWidget *m_member = nullptr;
    QLabel *m_memberName = nullptr;
    QLabel *m_memberPhone = nullptr;
    QLabel *m_payable = nullptr;
    QLabel *m_balance = nullptr;
    QWidget *m_redeemForm = nullptr;
    VelkoTextField *m_redeemField = nullptr;
    VelkoButton *m_redeem = nullptr;
    QWidget *m_otpForm = nullptr;
    VelkoTextField *m_otpField = nullptr;
    VelkoButton *m_submit = nullptr;
    QPushButton *m_resend = nullptr;
    VelkoButtonRed *m_skip = nullptr;
};
