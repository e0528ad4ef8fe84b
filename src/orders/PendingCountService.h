#pragma once

#include <QObject>
#include <memory>

class ClockTimer;

class PendingCountService : public QObject
{
    Q_OBJECT
public:
    static constexpr int INTERVAL_MS = 90000;
    explicit PendingCountService(QObject *parent = nullptr);
    ~PendingCountService() override;
    void stopService();

private:
    std::unique_ptr<ClockTimer> m_timer;
};
