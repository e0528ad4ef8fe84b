#pragma once

#include "printing/EscPosGenerator.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class ClockTimer;
class QTcpSocket;

// One job's connection to a network receipt printer: connect, the bytes of each primitive as it
// is made, and a close once everything is sent. The job has a deadline from its connect on; a
// printer that takes the connection but no bytes (paper out) fails the job there instead of
// holding it. Failures are logged; the job only learns that it failed.
class NetworkPrinterClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultConnectTimeoutMs = 5000;
    static constexpr int defaultDeadlineMs = 30000;

    NetworkPrinterClient(EscPosGenerator::Paper paper, EscPosGenerator::Profile profile, QObject *parent = nullptr);
    ~NetworkPrinterClient() override;

    EscPosGenerator &generator() { return m_generator; }

    // Connected within the connect time-out; the initialise command is then the first thing sent.
    QCoro::Task<bool> connectTo(
        QString host, quint16 port, int connectTimeoutMs = defaultConnectTimeoutMs, int deadlineMs = defaultDeadlineMs);
    // Connected and not failed: writes still go out.
    bool isOpen() const;
    // Queued for sending; dropped once the connection failed.
    void write(const QByteArray &bytes);
    // Closes once everything written has gone. False when the connection failed or the deadline
    // passed first.
    QCoro::Task<bool> finish();

signals:
    // Something the waiting job may look at happened; always queued, so the job resumes on a turn
    // of the event loop of its own, never inside the socket.
    void changed();

private:
    void fail(const QString &why);
    void notify();
    // Resumes when `done` holds; false when the client went away first.
    QCoro::Task<bool> waitUntil(std::function<bool()> done);

    QTcpSocket *m_socket;
    EscPosGenerator m_generator;
    std::unique_ptr<ClockTimer> m_connectTimer;
    std::unique_ptr<ClockTimer> m_deadline;
    QString m_peer;
    bool m_connected = false;
    bool m_failed = false;
};

// Wakes one waiting coroutine; lives in that coroutine's frame.
class PrinterWakeUp : public QObject
{
    Q_OBJECT
signals:
    void done();
};
