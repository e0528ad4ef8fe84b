#pragma once

#include <QObject>
#include <memory>

class ClockTimer;
class QWidget;

class UploadOrderService : public QObject
{
    Q_OBJECT
public:
    static constexpr int INTERVAL_MS = 180000;
    UploadOrderService(QWidget *context, QObject *parent = nullptr);
    ~UploadOrderService() override;
    void stopService();

private:
    std::unique_ptr<ClockTimer> m_timer;
};
