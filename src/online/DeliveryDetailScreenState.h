#pragma once

#include "core/Json.h"
#include "lan/WaiterService.h"
#include "online/DeliveryOrderHelper.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PlaceOrderProvider;

// What a list hands the detail of one of its orders: the order (only its id is read), its own
// reload, and the local order server for the kitchen display.
struct DeliveryDetailArgs {
    Order_DetailPojo order {};
    std::function<void()> refresh {};
    QPointer<WaiterService> server {};
};
Q_DECLARE_METATYPE(DeliveryDetailArgs)

// A list's reload as a route argument value (the "refresh" of a "DeliveryDetail" map).
struct DeliveryDetailRefresh {
    std::function<void()> run;
};
Q_DECLARE_METATYPE(DeliveryDetailRefresh)

// What the detail shows of an order the service holds, as texts. A row without a value is left
// out; amounts carry the currency given.
struct DeliveryDetailRows {
    struct Row {
        QString label {};
        QString value {};
        QString note {}; // a smaller second line under the label
        bool operator==(const Row &) const = default;
    };
    struct Line {
        enum class Kind {
            Text, // `label` alone
            Phone, // `label` and the number in `value`, which a tap dials
            Note, // `label`, in the warning colour
            Image, // the picture at `value`
            Row, // a label and value row
        };
        Kind kind = Kind::Text;
        QString label {};
        QString value {};
        bool operator==(const Line &) const = default;
    };
    struct Button {
        QString key;
        QString label; // upper-cased
        bool operator==(const Button &) const = default;
    };

    QString picture; // a resource path
    QString typeText; // under the picture; may hold the OTP line
    QString number;
    QString channel; // aggregator orders only
    QString status;
    QString orderTime;
    QString deliveryTime;
    QList<Row> totals; // subtotal first; the split payments end it
    QList<Line> customer;
    bool preparationBar = false;
    QList<Button> timeRow; // delivery time, rider
    QList<Button> printRow;
    bool updateOrder = false; // after the status buttons

    static DeliveryDetailRows of(const Order_DetailPojo &order, const QString &currency, const QString &rounding,
        const QString &businessType, const QString &picture);
    // The OTP line of an aggregator order's type text; empty when it has none.
    static QString otpOf(const Order_DetailPojo &order);
    static QList<Row> partRows(const Order_DetailPojo &order, const QString &currency);
};

// One order the service holds, fetched afresh by its id: its texts, the actions of its state
// (through a DeliveryOrderHelper made for each fetched copy) and the preparation minutes of a
// pending UrbanPiper order. A page in portrait, the pane beside a list in landscape.
class DeliveryDetailScreenState : public QObject
{
    Q_OBJECT
public:
    enum class Body { Loading, NoNetwork, Failed, Order };

    // The dialogs of the screen's own actions; an unset one does nothing.
    struct Dialogs {
        // The order's delivery time: the time the service took ("yyyy-MM-dd HH:mm:ss"), or none.
        std::function<QCoro::Task<std::optional<QString>>(QString orderId)> deliveryTime;
        std::function<QCoro::Task<void>(QString orderNo, QString phone)> rider;
        // The minutes typed in; none when closed.
        std::function<QCoro::Task<std::optional<QString>>(QString minutes)> minutes;
    };

    static inline const QString UPDATE_RESULT = QStringLiteral("updateDeliveryOrder");
    static inline const QString START_MINUTES = QStringLiteral("10");

    // `provider` must outlive the state; `context` is the screen requests show on.
    DeliveryDetailScreenState(DeliveryDetailArgs args, const PlaceOrderProvider *provider, QObject *context,
        bool rtl, QObject *parent = nullptr);

    // Reads the settings, then fetches.
    void getInfo();
    QCoro::Task<void> getData();
    // The no-network panel's retry: the spinner again, then a fetch.
    void retry();
    // The opener's reload, then a fetch; the order shown stays until the reply.
    void refreshLayout();
    void btnClick(const QString &key);

    void plus();
    void minus();
    void setMinutes(const QString &minutes);
    // Opens the minutes dialog; a returned text becomes the minutes.
    QCoro::Task<void> typeMinutes();

    Body body() const;
    const std::optional<Json> &reply() const { return m_reply; }
    const Order_DetailPojo &order() const { return m_order; }
    bool isAggregator() const { return m_aggregator; }
    const QString &rounding() const { return m_rounding; }
    const QString &minutes() const { return m_minutes; }
    const QString &businessType() const { return m_businessType; }
    // Set once a reply was taken.
    DeliveryOrderHelper *helper() const { return m_helper.get(); }
    DeliveryDetailRows rows() const;
    QList<OrderStatusButton> statusButtons() const;
    // The address a tap on `phone` opens.
    static QString dialAddress(const QString &phone);
    // Dials the number; false (logged) when the system cannot.
    static bool dial(const QString &phone);

    Dialogs dialogs;

signals:
    void changed();
    // The screen asks its route (or the list holding it) to close with this text.
    void closeWith(const QString &result);
    // Only the minutes changed: the bar shows them, nothing is rebuilt.
    void minutesChanged();

private:
    void take(const Json &reply);
    QCoro::Task<void> openDeliveryTime();
    QCoro::Task<void> openRider();
    void handMinutes();

    DeliveryDetailArgs m_args;
    const PlaceOrderProvider *m_provider;
    QPointer<QObject> m_context;
    bool m_rtl;
    QString m_businessType;
    std::optional<Json> m_reply;
    Order_DetailPojo m_order;
    std::unique_ptr<DeliveryOrderHelper> m_helper;
    bool m_aggregator = false;
    QString m_rounding;
    QString m_minutes = START_MINUTES;
    // A delivery time the service took, shown until a fetched copy brings one of its own: a copy
    // still holding the time from before the change is older than it.
    struct SetTime {
        QString at;
        QString before;
    };
    std::optional<SetTime> m_setTime;
};
