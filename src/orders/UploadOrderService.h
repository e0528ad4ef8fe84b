#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class ClockTimer;
class QWidget;

// Posts the paid orders that the service does not have yet, one at a time: the counter outbox
// first, then (table service only) the finished and cancelled table orders. Runs every 180 s
// and whenever a screen asks.
class UploadOrderService : public QObject
{
    Q_OBJECT
public:
    static constexpr int INTERVAL_MS = 180000;

    UploadOrderService(QWidget *context, QObject *parent = nullptr);
    ~UploadOrderService() override;

    // One step: posts at most one order, then starts the next step when the reply asks for it.
    // With orderId, that outbox row only (if it is still to send).
    QCoro::Task<void> getData(QString orderId = QString());
    // The table-order part of a step.
    QCoro::Task<void> getOfflineData();
    void stopService();

    bool isBusy() const { return m_busy; }
    bool isStopped() const { return m_stopped; }

private:
    void tick();

    std::unique_ptr<ClockTimer> m_timer;
    QPointer<QWidget> m_context;
    bool m_busy = false;
    bool m_stopped = false;
};
