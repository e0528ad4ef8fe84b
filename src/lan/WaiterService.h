#pragma once

#include "orders/Waiter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The open dine-in screen, or none; it offers an invokable getData().
inline QPointer<QObject> dineInGlobalKey;

// The local order server for handhelds and kitchen displays. Created idle at start-up: nothing
// listens until a screen starts it.
class WaiterService : public QObject
{
    Q_OBJECT
public:
    explicit WaiterService(QObject *parent = nullptr);

    bool running() const { return m_running; }
    QString address() const { return m_address; }
    QList<Waiter> devices() const { return m_devices; }
    // The last attached screen, for translated replies and money formatting.
    QPointer<QObject> screenContext;

    void setRunning(bool running, const QString &address = QString());
    void setDevices(const QList<Waiter> &devices);

    // Pushes fresh table lists to the connected devices.
    void refreshData();
    // Table data changed through the server: reloads the open dine-in screen.
    void updateData(bool kitchenDisplay = false);
    // Pushes the four kitchen lists to every joined device.
    virtual void refreshKDS();
    // Sends a plain text to every joined device, handhelds included.
    virtual void replyMsg(const QString &text);

signals:
    void changed();
    // Asked for a push of fresh lists; the server side answers it.
    void refreshRequested();

private:
    bool m_running = false;
    QString m_address;
    QList<Waiter> m_devices;
};
