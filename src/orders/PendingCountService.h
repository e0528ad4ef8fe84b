#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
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
    };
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
