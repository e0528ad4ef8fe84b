#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <memory>

class ClockTimer;
class QWidget;

// Posts the paid orders that the service does not have yet, one at a time: the counter outbox
// first, then (table service only) the finished and cancelled table orders, then the loyalty
// posts of orders the service has. Runs every 180 s and whenever a screen asks.
class UploadOrderService : public QObject
{
    Q_OBJECT
public:
    static constexpr int INTERVAL_MS = 180000;

    // The screen that starts the service is named for the callers' sake only: nothing is shown
    // from here, and the service never touches it.
    UploadOrderService(QWidget *context, QObject *parent = nullptr);
    ~UploadOrderService() override;

    // One step: posts at most one order, then starts the next step when the reply asks for it.
    // With orderId, that outbox row only (if it is still to send). The first step with a network
    // first puts every "queue" row of both stores that no post of this process holds back to "no".
    QCoro::Task<void> getData(QString orderId = QString());
    // The table-order part of a step.
    QCoro::Task<void> getOfflineData();
    void stopService();

    // True while a step runs (from its network check to the reply of its post).
    bool isBusy() const { return m_running > 0; }
    bool isStopped() const { return m_stopped; }

signals:
    // A step ended without starting another one (the chain has run out, or no network).
    void chainEnded();

private:
    struct Running;
    void tick();
    void startNext();
    // True when it started the next step.
    QCoro::Task<bool> tableStep();
    // One loyalty post whose order is on the service; true when it started the next step.
    QCoro::Task<bool> loyaltyStep();

    std::unique_ptr<ClockTimer> m_timer;
    int m_running = 0;
    bool m_stopped = false;
    // The first step puts back the rows left claimed by an earlier run.
    bool m_claimsReleased = false;
};
