#pragma once

#include "core/Json.h"
#include "core/api_service.h"
#include "online/DispatchDialogState.h"
#include "orders/Order_DetailPojo.h"
#include "orders/SendOrderPojo.h"
#include "orders/Waiter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PlaceOrderProvider;
class QObject;
class WaiterService;

// What a status change of a server-held order sets off in the areas above this one: the bill and
// the kitchen tickets of an accepted order, and the stock a completed one takes. The application
// installs them at start-up (AppWiring); an unset member does nothing.
struct DeliveryOrderPorts {
    using PrintBill
        = std::function<QCoro::Task<void>(QObject *context, const PlaceOrderProvider &provider, SendOrderPojo order)>;
    using PrintKitchen = std::function<QCoro::Task<void>(QObject *context, SendOrderPojo order, QString categoryIds)>;
    PrintBill printBill;
    PrintKitchen printKitchen;
    std::function<void(const SendOrderPojo &order)> lowerStock;
};

// The page that settles an unpaid order at delivery, which checkout installs at start-up
// (CheckoutParts): the result map in its key order, none when it was closed without settling.
// `remaining` is what a part-paid order still owes, 0 otherwise.
using DeliveryPaymentPage = std::function<QCoro::Task<std::optional<Json>>(
    QObject *context, const PlaceOrderProvider *provider, Order_DetailPojo order, double remaining)>;

// What the online order list lends the status post while it is open; the list installs it and
// takes it back when it goes. Unset members stand for a list that is not open.
struct OnlineOrderListHooks {
    // The preparation minutes the list keeps for the order of that id, none when it keeps none.
    std::function<OptText(const QString &orderId)> prepTime;
    // Reloads the list when it shows the order's detail beside it (a screen wider than high).
    std::function<void()> refreshBesideDetail;
    // Closes the detail panel beside the list before one of its cards acts.
    std::function<void()> hideDetail;
};

// The dialogs an action opens, installed at start-up by the area that has them (CheckoutParts);
// tests script their own. An unset member answers nothing, so nothing is posted.
struct DeliveryOrderDialogs {
    // The yes/no alert: true only on "yes".
    std::function<QCoro::Task<bool>(QObject *context, QString title, QString message)> confirm;
    // The PIN pad titled `title`. `check` answers each typed code; the pad closes only when it says
    // true, and then answers true. False when closed without an accepted code.
    std::function<QCoro::Task<bool>(QObject *context, QString title, std::function<bool(const QString &code)> check)>
        pinPad;
    // The minutes a WeraFoods order needs; none when closed without a choice.
    std::function<QCoro::Task<std::optional<QString>>(QObject *context)> preparationTime;
    std::function<QCoro::Task<std::optional<DispatchDialogState::Choice>>(
        QObject *context, QList<Waiter> drivers, Order_DetailPojo order)>
        dispatch;
    // True once the service took the cancellation.
    std::function<QCoro::Task<bool>(QObject *context, Order_DetailPojo order, QString orderId, double refundAmount)>
        cancelOrder;
};

// One button the host draws for an order's state: equal shares of the row's width, each after
// the first set apart on its leading side.
struct OrderStatusButton {
    enum class Fill { Main, Orange };
    QString key; // handed to btnClick
    QString label; // upper-cased
    Fill fill = Fill::Orange;
    int gapLeft = 0;
    int gapRight = 0;

    bool operator==(const OrderStatusButton &) const = default;
};

// The named arguments of a status post; each one given adds its key on its branch.
struct OrderStatusArgs {
    OptText cash {};
    std::optional<Waiter> driver {};
    OptText driverId {};
    OptText grand {};
    OptText memberId {};
    OptText orderNo {};
    OptText partPayAmt {};
    OptText partTm {};
    OptText payMode {};
    OptText paymentStatus {};
    OptText preparationTm {};
    OptText rJSON {};
    OptText retCash {};
    OptText tok {};
    OptText txnId {};
};

// The status workflow of one order the service holds (customer app and kiosks, the UrbanPiper and
// WeraFoods platforms, the outlet's own delivery): the status post through the endpoint of the
// order's channel and, once the service takes it, its local effects (numbers, bill and kitchen
// tickets, kitchen display, stock). One helper per shown order; its work outlives it, so a host
// that rebuilds while a post runs loses nothing.
class DeliveryOrderHelper
{
public:
    // A host's action for a key ("print", "kitchen_print"), run in the helper's place.
    using Action = std::function<QCoro::Task<void>(QString key)>;

    struct Host {
        // The screen the order shows on: while it is there, requests show the spinner and texts.
        QObject *context = nullptr;
        // The order screen's shared settings (business type, money texts); must outlive the work.
        const PlaceOrderProvider *provider = nullptr;
        WaiterService *server = nullptr; // the local order server, if any
        // After every status change the service took, and after a payment taken at the door was
        // kept because its post was not taken (the host then shows it waiting).
        std::function<void()> refresh;
        Action kitchenPrint; // none: the helper's own "kitchen_print"
        Action print; // none: the helper's own "print"
        bool rtl = false; // the layout direction when the helper was made
    };

    using Status = OrderStatusArgs;

    static inline const QString LIST = QStringLiteral("list");
    static inline const QString DETAIL = QStringLiteral("detail");
    // The channels by `order_type`; any other type is the outlet's own delivery.
    static inline const QString CUSTOMER_APP = QStringLiteral("customer_app");
    static inline const QString URBAN_PIPER = QStringLiteral("urban_piper");
    static inline const QString WERAFOOD = QStringLiteral("werafood");
    // The space before every button but the first.
    static constexpr int BUTTON_GAP = 6;

    // `source` is LIST or DETAIL.
    DeliveryOrderHelper(QString source, Order_DetailPojo order, Host host);

    const QString &source() const;
    const Order_DetailPojo &order() const;
    // "urban_piper" or "werafood" when the helper was made.
    bool isAggregator() const;
    bool isRtl() const;
    // The minutes the detail screen's stepper chose; "" until then.
    const QString &preparationMinutes() const;
    void setPreparationMinutes(const QString &minutes);

    // The buttons the order's state offers, in the order drawn; none for a paid, completed or
    // cancelled order.
    QList<OrderStatusButton> statusBtn() const;
    static QList<OrderStatusButton> statusBtn(const Order_DetailPojo &order, bool aggregator, bool rtl);
    // The channel's picture under the host's image folder; "" for the host's own icon.
    QString imgTxt() const;
    static inline const QString PICTURE_FOLDER = QStringLiteral(":/assets/images/online/");

    // Runs the action of a key: "ready", "accept_order", "dispatch", "delivered", "cancel_order",
    // "print" (the bill, awaited) and "kitchen_print" (its kitchen tickets); any other key does
    // nothing. From the list, the order is fetched again first.
    QCoro::Task<void> btnClick(QString key);

    // Posts the new status with the given arguments through the order's channel and, on the
    // service's `success` 1, applies its effects. Anything else changes nothing; 101 and 102 show
    // their texts while the host is there.
    QCoro::Task<void> updateOrderStatus(QString status, Status args = {});

    // Hands kitchen-display JSON to the kitchen store for business types "1" and "3", with the
    // order's type as its source.
    void sendToKDS(const QString &json) const;

    static void setPorts(DeliveryOrderPorts ports);
    static void setPaymentPage(DeliveryPaymentPage page);
    // The installed payment page; unset until checkout installs it.
    static const DeliveryPaymentPage &paymentPage();
    static void setOnlineOrderList(OnlineOrderListHooks list);
    static void setDialogs(DeliveryOrderDialogs dialogs);
    static const DeliveryOrderDialogs &dialogs();

    // Paid in parts: its pay mode is "-2" or its flag says so.
    static bool isPartPaid(const Order_DetailPojo &order);
    // What a part-paid order still owes: the grand total less every entry paid so far, never
    // below 0; 0 for any other order.
    static double remainingDue(const Order_DetailPojo &order);
    // The sum of the part payments' amounts; 0 when it holds none.
    static double partPaid(const Order_DetailPojo &order);

    // A payment taken at the door is kept on the terminal until the status post that carries it is
    // taken, so the next tap sends it again instead of charging the customer twice. The post it
    // waits in; none when nothing waits for that order.
    static std::optional<Status> heldPayment(const QString &orderId);
    // A payment waits for the order, which is neither completed nor cancelled.
    static bool paymentWaiting(const Order_DetailPojo &order);
    // A fetched copy of an order the service has completed or cancelled meanwhile (the reply to the
    // post that carried its payment was lost, or another terminal settled it): the payment kept for
    // it has no post left to wait for and is dropped, into the log.
    static void forgetSettledPayment(const Order_DetailPojo &order);

private:
    struct Data;
    // True once the service took the status.
    static QCoro::Task<bool> post(std::shared_ptr<Data> d, QString status, Status args);
    // The completion of an order whose payments already cover it; none while something is owed.
    static std::optional<Status> paidInFull(const Data &d);
    static bool keepPayment(const QString &orderId, const Status &args);
    static void dropPayment(const QString &orderId);
    static QCoro::Task<void> ownAction(std::shared_ptr<Data> d, QString key);
    static QCoro::Task<void> act(std::shared_ptr<Data> d, QString key);
    static QCoro::Task<void> refetch(std::shared_ptr<Data> d);
    static QCoro::Task<void> acceptOrder(std::shared_ptr<Data> d);
    static QCoro::Task<void> protectedCancel(std::shared_ptr<Data> d);
    static QCoro::Task<void> cancelOrderDialog(std::shared_ptr<Data> d);
    static QCoro::Task<void> delivered(std::shared_ptr<Data> d);
    static QCoro::Task<void> dispatch(std::shared_ptr<Data> d);
    static QCoro::Task<void> fetchDrivers(std::shared_ptr<Data> d);
    static QCoro::Task<void> paymentModeDialog(std::shared_ptr<Data> d);
    // The host's action for the key, else the helper's own.
    static QCoro::Task<void> runAction(std::shared_ptr<Data> d, QString key);
    static void toKitchen(const Data &d, const QString &json);
    static api_service::Form bodyOf(Data &d, const QString &status, Status &args);
    static void applyTaken(Data &d, const QString &status, const api_service::Form &body, const Status &args);
    static SendOrderPojo recordOf(const Order_DetailPojo &order);

    std::shared_ptr<Data> m_d;
};
