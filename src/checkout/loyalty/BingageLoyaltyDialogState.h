#pragma once

#include "core/Json.h"
#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

// The Bingage dialog without its widgets: the member look-up by phone, the sign-up of a phone
// Bingage does not know, the redemption of part of a member's balance confirmed by an OTP, and
// skipping. It bills nothing itself: a sale to bill closes the dialog with the "redeem" map and
// the body to bill under BILL_KEY, which the payment flow keeps with the order it stores (sent
// once the order is on the service), so a payment that stops spends no balance.
class BingageLoyaltyDialogState : public QObject
{
    Q_OBJECT
public:
    static constexpr int CHECK_DELAY_MS = 10;
    static constexpr int VERIFY_WAIT_MS = 20;
    // The "redeem" map's key holding the body to bill, as JSON text.
    static inline const QString BILL_KEY = QStringLiteral("billBody");

    struct Inputs {
        std::optional<CustomerPojo> cardCust {};
        QString invoiceAmount; // a number's text, "250.0"
    };

    // `ctx` is the screen the requests show their spinner and messages over (none: silent).
    explicit BingageLoyaltyDialogState(Inputs inputs, QObject *ctx = nullptr, QObject *parent = nullptr);
    ~BingageLoyaltyDialogState() override;

    // Removes the keyboard focus before a request; set by the view.
    std::function<void()> dropFocus;

    // The fields as typed.
    QString phoneText;
    QString otpText;
    QString redeemText;
    QString signUpName;
    QString signUpPhone;

    // Loads the local customers and runs checkCardCust 10 ms later.
    void initState();
    void getData();
    // The card customer's phone, else the order's customer's, goes into the field (the customer is
    // kept locally) and is looked up.
    void checkCardCust();
    // The search action: an empty field is refused.
    QCoro::Task<void> searchClick();
    QCoro::Task<void> searchCust();

    QList<CustomerPojo> localCustomers;
    std::optional<Json> memberReply;
    std::optional<Json> transReply;
    std::optional<Json> transBody;
    QString redeemAmount = QStringLiteral("0");
    // The message under the redeem field; empty while there is none.
    QString redeemError;

    // What the view shows.
    bool showSignUp() const;
    bool showMember() const;
    bool hasBalance() const;
    bool showOtpForm() const { return showMember() && transReply.has_value(); }
    bool showRedeemForm() const;
    // The balance is below the invoice amount.
    bool balanceShort() const;
    QString memberName() const;
    QString memberPhone() const;
    QString payableLine() const;
    QString balanceLine() const;
    // The most that may be redeemed: the smaller of the invoice amount and the balance.
    double maximum() const;

    // The sign-up fields' checks: the message, or none.
    static std::optional<QString> nameError(const QString &text);
    static std::optional<QString> phoneError(const QString &text);
    static std::optional<QString> otpError(const QString &text);

    // "txt_redeem": checks the typed amount and starts the transaction.
    QCoro::Task<void> redeem();
    // The billing body: the sale's customer, amount, time and lines.
    Json createObj() const;
    QCoro::Task<void> initTrans();
    QCoro::Task<void> resendOtp();
    // The view has checked the field is filled.
    QCoro::Task<void> verifyOTP();
    // Closes with the "redeem" map and `body` to bill.
    void billingBingage(const Json &body);
    void skip();
    // "btn_save", once the view has checked the form.
    void save();

    // The body a "redeem" map carries, if any.
    static std::optional<Json> billOf(const QVariantMap &redeem);

signals:
    void changed();
    // The phone field's text was set by the dialog.
    void phoneFilled(const QString &text);
    void closeWith(const QVariant &value);

private:
    QString balanceText() const;

    Inputs m_inputs;
    double m_invoice = 0;
    QObject *m_ctx;
    std::unique_ptr<ClockTimer> m_checkTimer;
};
