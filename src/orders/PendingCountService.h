#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ClockTimer;

// Asks the service every 90 s how many online orders wait; when some do, it updates the order
// screen's badge, signals the new order and offers the new-order alert.
class PendingCountService : public QObject
{
    Q_OBJECT
public:
    static constexpr int INTERVAL_MS = 90000;

    // What the poll needs of the order screen; the order screen registers itself while it exists.
    class OrderScreen
    {
    public:
        virtual ~OrderScreen();
        virtual void setOnlineCnt(int count) = 0;
        virtual int cartCount() const = 0;
        // The order screen's route is the top route.
        virtual bool isTop() const = 0;
        // Opens the new-order alert; its answer ("yes", "pelmo_order", "no") or empty when dismissed.
        virtual QCoro::Task<QString> openOrderAlert(int count, bool tableFlag) = 0;
        virtual void deliveryClick() = 0;
        virtual void openDinein() = 0;
        // Refreshes the delivery and online order lists that are on screen.
        virtual void refreshOrderLists() = 0;
        // Reloads the occupied tables of the cloud dine-in screen while it is open.
        virtual void reloadOnlineTables() { }
    };

    // Who runs the count steps: the poll and the notification socket, each with its own alert flag.
    struct CountCaller {
        QPointer<QObject> owner; // the steps touch nothing of a caller that has gone
        const bool *stopped = nullptr; // a stopped caller acts on no reply, even one on its way
        bool *alertOpen = nullptr; // the caller's own: on while its alert is open
        QString cartNotice; // the snackbar instead of the alert while the cart holds lines
        // Run once the count is above 0 or the table flag is set, before the alert (the poll's sound).
        std::function<void()> announce;
        bool reloadTables = false; // the cloud dine-in tables reload on the table flag
    };
    // Asks the pending count and acts on it: the badge takes the count whenever the reply carries
    // it (0 included) and the order screen is open; the snackbar or the alert need a count above 0
    // or the table flag.
    static QCoro::Task<void> countSteps(CountCaller caller);
    // Asks the pending count for the badge alone (after an order was taken): no sound, snackbar
    // or alert.
    static QCoro::Task<void> refreshBadge();
    static void setOrderScreen(OrderScreen *screen);
    static OrderScreen *orderScreen();

    explicit PendingCountService(QObject *parent = nullptr);
    ~PendingCountService() override;

    QCoro::Task<void> getonlinecount();
    void playSound();
    void stopService();

    bool isAlertOpen() const { return m_alertOpen; }

private:
    std::unique_ptr<ClockTimer> m_timer;
    bool m_alertOpen = false;
    bool m_stopped = false;
};
