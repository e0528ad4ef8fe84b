#pragma once

#include "core/ApiResponse.h"
#include "core/Json.h"
#include "core/api_service.h"
#include "orders/CustStatisticsPojo.h"
#include "orders/CustomerPojo.h"
#include "orders/SendOrderPojo.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QObject;

// Request functions of the order endpoints. Each returns the reply as decoded, or the request
// layer's {"success": 101} / {"success": 102}, unless its comment says otherwise.
// `ctx` of a call is the screen that asks for it: with one, the busy spinner and the no-network
// and failure texts show (where the function shows them at all); without one the call is silent.
// Only whether there is one matters; it is never touched, so it may be gone before the reply
// comes. Functions without `ctx` run in the background of their screens and show nothing.
class orderAPI
{
public:
    // The outlet's logo, receipt-footer picture and footer text: a list of {text, value}
    // entries, or the request layer's failure map. The reply is returned as it came.
    static QCoro::Task<Json> get_rest_logo_footer();

    // Posts one stored counter order to take_away_order_add. The row is claimed first ("no" to
    // "queue"; on demand also from refused); when it cannot be claimed (sent, or being sent by
    // someone else) nothing is posted and the reply is an empty object. The reply then sets the
    // row: success -> "no", status 200 -> "yes", 418 -> refused, anything else stays "queue".
    static QCoro::Task<Json> sendOrder(
        SendOrderPojo order, QString rowId, QString brandId = QString(), QObject *ctx = nullptr, bool onDemand = false);
    // Outbox rows whose post is under way in this process.
    static QSet<QString> &inFlight();

    static QCoro::Task<Json> getOnlineCnt();

    static QCoro::Task<Json> sendDeliveryOrder(SendOrderPojo order, QObject *ctx);
    // An empty object when the reply is not an object.
    static QCoro::Task<Json> updateDeliveryOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendFoodCourtOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendFOCOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendPackOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> bookAppointment(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> generateInvoiceByJson(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> sendEmailTakeAway(SendOrderPojo order, QObject *ctx);

    // Loyalty postings of a settled bill. The VOLM transaction goes as a form with the outlet id,
    // without spinner, and with a screen shows the no-network and failure texts. The Reelo award
    // (the record's award body with `customer_key`) shows nothing whatever the reply.
    static QCoro::Task<Json> initVOLMTrans(
        QString contactNumber, QString billAmount, QString payableAmount, QString redeemablePoints, QObject *ctx);
    static QCoro::Task<Json> initTransReelo(SendOrderPojo order, std::optional<QVariantMap> reeloCust);
    // Reverses the award of a cancelled bill: no spinner; with a screen the no-network and failure
    // texts, nothing for any other reply.
    static QCoro::Task<Json> deleteBillReelo(QString orderNo, QObject *ctx);

    // The Reelo member of a phone number, and the OTP steps of a redemption, each with the spinner
    // and the no-network and failure texts when asked from a screen. Points go as a real number's
    // text ("50.0"). The OTP request carries the coupon code when one is given, else the points.
    static QCoro::Task<Json> getReeloMember(QString phone, QObject *ctx);
    static QCoro::Task<Json> sendOTPReelo(
        QString phone, std::optional<QString> couponCode, std::optional<double> points, QObject *ctx);
    static QCoro::Task<Json> checkOTPReeloPoints(QString phone, double points, QString otp, QObject *ctx);
    static QCoro::Task<Json> checkOTPReelo(QString phone, QString couponCode, QString otp, QObject *ctx);

    // The Bingage member of a phone number, the transaction of a redemption and its OTP, and the
    // billing of a sale, each with the outlet id; with a screen the spinner and the no-network and
    // failure texts. The transaction and the billing go as JSON, the others as forms.
    static QCoro::Task<Json> getBingageMember(QString phone, QObject *ctx);
    static QCoro::Task<Json> initTransBingage(Json body, QObject *ctx);
    static QCoro::Task<Json> resendOTPBingage(QString transactionId, QObject *ctx);
    static QCoro::Task<Json> verifyOTPBingage(QString transactionId, QString otp, QObject *ctx);
    static QCoro::Task<Json> transBillingBingage(Json body, QObject *ctx);

    // The VOLM points a phone may redeem on a bill of `billAmount`, with the spinner and the
    // no-network and failure texts when asked from a screen.
    static QCoro::Task<Json> getVOLMInfo(QString contactNumber, QString billAmount, QObject *ctx);

    // The posted body of a counter order: "tableid" moves to "table_id" at the end.
    static Json takeAwayBody(const SendOrderPojo &order);
    // The posted body of a food-court order (table and food-court ids as that endpoint wants).
    static Json foodCourtBody(const SendOrderPojo &order);

    // Online and delivery orders. The status posts take the caller's fields and put the outlet
    // ids, the order and its new status into them (putStatusFields).
    static QCoro::Task<Json> updateStatus(QString orderId, QString status, api_service::Form fields, QObject *ctx);
    // Also puts "user_id", the signed-in staff member.
    static QCoro::Task<Json> changeStatusCustApp(
        QString orderId, QString newState, api_service::Form fields, QObject *ctx);
    static QCoro::Task<Json> updateDeliveryTm(QString orderId, QString pickupDateTime, QObject *ctx);
    // The rider checks carry no outlet ids.
    static QCoro::Task<Json> riderWearMask(QString orderNo, QString wearingMask, QObject *ctx);
    static QCoro::Task<Json> riderBodyTemp(QString orderNo, QString temperature, QString phone, QObject *ctx);

    // Past orders on the service; each gives an empty object when the reply is not an object
    // (updatePayment: none). The cancellation time is the moment of the post.
    static QCoro::Task<Json> cancelorder(QString orderId, QString reason, QString refundAmount, QString refundPayMode,
        QObject *ctx, std::optional<QString> inventoryConsume = std::nullopt);
    // Posts the caller's map as it stands.
    static QCoro::Task<Json> updateOrderDetail(Json fields, QObject *ctx);
    // Birth date and custom fields go only when the customer has them.
    static QCoro::Task<Json> updateOrderCustomer(QString orderId, CustomerPojo customer, QObject *ctx);
    // `partPayments` is the JSON text of every part payment, the new one last; `lastPaidAt` is its time.
    static QCoro::Task<std::optional<Json>> updatePayment(
        QString orderId, QString partPayments, QString lastPaidAt, QObject *ctx);

    // Table orders run on the service and its kitchen screen. updateOrder and finish_table_order
    // give an empty object when the reply is not an object.
    static QCoro::Task<Json> updateOrder(SendOrderPojo order, QObject *ctx);
    static QCoro::Task<Json> finish_table_order(SendOrderPojo order, QObject *ctx);
    // `discount` as discountData() writes it; the two amounts are money texts.
    static QCoro::Task<Json> update_discount(QString orderId, QString discount, QString offerId,
        QString billAmtDiscount, QString serviceCharge, QObject *ctx);
    // The bill discount as update_discount sends it: the JSON text of the amount (as given) and the
    // percent for an amount above 0, else the empty text; a chosen offer adds its discount type
    // and, when it has one, its kind.
    static QString discountData(const QString &amount, double percent, const OptText &discountType = std::nullopt,
        const OptText &offerType = std::nullopt);
    static QCoro::Task<Json> cancel_table_order(QString orderId, QObject *ctx);
    static QCoro::Task<Json> cancel_table_dish(QString orderDetailId, QObject *ctx);
    // An answer without "success" is the order, its lines under "order_detail".
    static QCoro::Task<Json> getOrderDetail(QString orderId, QObject *ctx);
    // One line's id, or the ids of all lines of an order; empty ids are left out.
    static QCoro::Task<Json> orderServed(QStringList orderDetailIds, QObject *ctx);
    static QCoro::Task<Json> getKitchenOrder();
    static QCoro::Task<Json> orderHistory();

    // Order lists (an array of rows; an object stands for none) and single orders. They show no
    // message: their screens show an empty or error state from the object. Dates are
    // "yyyy-MM-dd"; page numbers count from "1".
    static QCoro::Task<Json> OrderList(QString status, QString pageNo);
    // "date_param" only for a date.
    static QCoro::Task<Json> advanceOrderList(QString date, QString pageNo);
    static QCoro::Task<Json> orderDeliveryDetail(QString orderId);
    // With a screen the busy spinner shows, yet no message.
    static QCoro::Task<Json> getTodaysOrder(
        QObject *ctx, std::optional<QString> duration = std::nullopt, std::optional<QString> dt = std::nullopt);
    static QCoro::Task<Json> orderByPaymentMode(QString payMode, QString duration, QObject *ctx);
    static QCoro::Task<Json> orderDetail(QString orderId);
    static QCoro::Task<Json> customerorderHistory(QString custId);
    static QCoro::Task<Json> getFOCList();
    static QCoro::Task<Json> getfocOrderDetail(QString orderId);
    static QCoro::Task<Json> getCancelKot(QString startDate, QString endDate);

    // Invoice and e-mail of a past order. sendEmail gives an empty object when the reply is not
    // an object and says when the service sent the mail.
    static QCoro::Task<Json> generateInvoice(QString orderId, QObject *ctx);
    static QCoro::Task<Json> sendEmail(QString orderId, QString email, QObject *ctx);

    // The outlet's riders, one per element of a list reply; an element that does not read as a
    // staff member is left out (and logged). Empty for any other reply.
    static QCoro::Task<QList<Waiter>> getDriverList(QObject *ctx);
    // The outlet's taxes. Without `showProgress` no spinner shows (and none is hidden); the
    // messages still do.
    static QCoro::Task<Json> getAllPrefernces(QObject *ctx, bool showProgress = true);
    // The figures of the customer with this phone, without outlet ids or spinner. None after the
    // no-network or failure text, and for a reply that cannot be read (logged).
    static QCoro::Task<std::optional<CustStatisticsPojo>> getCustDetail(QString phone, QObject *ctx);

    // Electronic payments, driven by the service. The initiate requests carry the signed-in staff
    // member, the order number, the request time (ms since 1970, as text) and the amount exactly
    // as given; with a screen, Pine Labs shows only the spinner, the others spinner and texts.
    static QCoro::Task<Json> initTransPineLab(
        QString orderNo, QString timestamp, QString amount, QString paymentMode, int choice, QObject *ctx);
    // `paymentType` is the display name of the payment type held by razorpay_payment_mode.
    static QCoro::Task<Json> initRazorpay(
        QString orderNo, QString timestamp, QString amount, QString paymentType, QObject *ctx);
    static QCoro::Task<Json> paytmSaleRequest(QString orderNo, QString timestamp, QString amount, QObject *ctx);
    static QCoro::Task<Json> initNMI(QString orderNo, QString timestamp, QString amount, QObject *ctx);
    static QCoro::Task<Json> initBharatPe(QString orderNo, QString timestamp, QString amount, QObject *ctx);
    static QCoro::Task<Json> initQRBharatPe(QString orderNo, QString timestamp, QString amount, QObject *ctx);
    // The status checks and cancels of a started payment. Pine Labs and the Razorpay cancel show
    // nothing.
    static QCoro::Task<Json> checkPinelabStatus(QString transactionId, QString plutusReference);
    static QCoro::Task<Json> cancelPineLab(QString transactionId, QString plutusReference);
    static QCoro::Task<Json> checkStatusRazorpay(QString transactionId, QObject *ctx);
    static QCoro::Task<Json> cancelRazorpay(QString transactionId);
    static QCoro::Task<Json> checkPaytmStatus(QString transactionId, QObject *ctx);
    static QCoro::Task<Json> checkStatusBharatPe(QString transactionId, QObject *ctx);
    static QCoro::Task<Json> checkStatusQRBharatPe(QString transactionId, QObject *ctx);
    static QCoro::Task<Json> checkStatusNMI(QString transactionId, QObject *ctx);
    // The new payment type of an order held by the service; `txnId` (the record of the payment
    // taken for it) goes only when given. None when the reply is not an object.
    static QCoro::Task<std::optional<Json>> updateOrderPayment(
        QString orderId, QString payMode, QObject *ctx, std::optional<QString> txnId = std::nullopt);

    // "success" reads as 1.
    static bool succeeded(const Json &reply);
    // What a status post adds to the caller's fields: a key they already hold keeps its place and
    // gets the new value, the others are appended.
    static void putStatusFields(api_service::Form &fields, const api_service::Form &values);

private:
    // What a call shows, fixed once from its screen before anything is awaited.
    using Ui = ApiResponse::Show;
    static constexpr Ui QUIET {.spinner = false, .messages = false};
    static Ui uiFor(const QObject *ctx) { return Ui {ctx != nullptr, ctx != nullptr}; }

    // The outlet ids, then `fields`.
    static api_service::Form outletForm(const api_service::Form &fields = {});
    static api_service::Form outletForm(const QString &key, const QString &value) { return outletForm({{key, value}}); }
    static Json objectOrEmpty(const Json &reply) { return reply.is_object() ? reply : Json::object(); }
    static QCoro::Task<Json> booking(QString endpoint, SendOrderPojo order, Ui ui);
    // The outlet ids, the staff member, the order, its time and amount, then `fields`.
    static api_service::Form initiateForm(
        const QString &orderNo, const QString &timestamp, const QString &amount, const api_service::Form &fields);
};
