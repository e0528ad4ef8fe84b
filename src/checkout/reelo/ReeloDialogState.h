#pragma once

#include "core/Json.h"
#include "orders/CustomerPojo.h"
#include "orders/OfflineOrder.h"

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

// The Reelo dialog without its widgets: the member look-up by phone, the choice between the
// member's points and coupons, and the OTP that confirms a redemption. It changes no totals: it
// closes with a value (`closeWith`) that checkout turns into a discount.
class ReeloDialogState : public QObject
{
    Q_OBJECT
public:
    static inline const QString LOYALTY = QStringLiteral("loyalty");
    static inline const QString COUPON = QStringLiteral("coupon");
    static inline const QString NOT_IN_CART = QStringLiteral("Sorry item is not avaliable in cart");

    struct Inputs {
        QString billAmount; // a number's text, "250.0"
        std::optional<CustomerPojo> cardCust {};
        std::optional<OfflineOrder> tableOrder {};
    };

    // `ctx` is the screen the requests show their spinner and messages over (none: silent).
    explicit ReeloDialogState(Inputs inputs, QObject *ctx = nullptr, QObject *parent = nullptr);
    ~ReeloDialogState() override;

    // Removes the keyboard focus before a request; set by the view.
    std::function<void()> dropFocus;

    // The three fields as typed.
    QString phoneText;
    QString otpText;
    QString redeemText;

    // Pre-fills the phone from the table order, else the card customer, the order's customer or
    // the delivery order being changed; a filled phone is looked up 10 ms later.
    void initState();
    QCoro::Task<void> searchCust();

    // What the look-up left.
    QString phone; // as the field stood when the reply came
    QString view; // LOYALTY, COUPON or empty
    QString couponFlag;
    QString pointsFlag;
    std::optional<Json> memberReply;
    std::optional<Json> otpReply;
    std::optional<Json> chosenCoupon;
    QList<Json> couponList; // the coupons the bill reaches, each with its "refId"
    std::optional<double> points;
    std::optional<double> maximum;
    std::optional<double> minBillNotice;
    QString appliesTo;
    bool redeemEditable = true;
    // The message under the redeem and OTP fields; empty while there is none.
    QString redeemError;
    QString otpError;

    // What the view shows.
    bool showTabs() const { return couponFlag == u"true" && points && !otpReply; }
    bool showAddWithReelo() const { return couponFlag == u"false" && pointsFlag == u"false"; }
    bool showOffers() const;
    bool showChosenBox() const { return chosenCoupon && otpReply; }
    bool showPoints() const { return points && maximum && view == LOYALTY; }
    bool showOtpForm() const { return otpReply.has_value(); }
    bool showSkip() const { return !chosenCoupon && !otpReply; }

    // Switching to the points view drops the chosen coupon, so the OTP asked for and the check
    // that follows are both about points.
    void setView(const QString &to);
    // Tapping the chosen coupon un-chooses it; another is chosen when the cart holds its items.
    void chooseCoupon(int index);
    // An item coupon passes when one of its products has a cart line of that dish in at least
    // its quantity; bill coupons always pass.
    static bool checkItemExist(const Json &coupon);
    // A value above the maximum is cut back to it; the text to show.
    QString setRedeemText(const QString &text);

    // "redeem_now" of the offers view: a coupon must be chosen.
    QCoro::Task<void> redeemCoupon();
    // Asks Reelo to send the customer an OTP, for the chosen coupon or for points.
    QCoro::Task<void> verifyCoupon();
    // Checks the typed OTP; an accepted one closes the dialog.
    QCoro::Task<void> verifyOTP();
    void skip() { emit closeWith(QStringLiteral("skip")); }
    // "add_with_reelo" and both "redeem_later".
    void noOffer();

    // The chip text: the name, with the first "Points Value" extra field on a line of its own.
    static QString couponLabel(const Json &coupon);
    QString pointsText() const;
    QString noticeText() const;
    QString chosenLabel() const { return chosenCoupon ? couponLabel(*chosenCoupon) : QString(); }

signals:
    void changed();
    void closeWith(const QVariant &value);

private:
    void reset();
    // The points a redemption asks for: the typed ones, or the maximum for an empty field; none
    // (with the message under the field) for a text that is not a number above 0.
    std::optional<double> pointsValue();

    Inputs m_inputs;
    double m_bill = 0;
    QObject *m_ctx;
    std::unique_ptr<ClockTimer> m_lookUpTimer;
};
