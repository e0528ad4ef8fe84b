#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The operating system's print spooler: its printers, and raw jobs sent to one of them.
class PrintSpooler
{
public:
    struct Queue {
        QString name; // the display name, or the queue name when the printer has none
        QString address; // the queue name
        bool operator==(const Queue &) const = default;
    };

    virtual ~PrintSpooler();
    // Empty when the spooler cannot be reached.
    virtual QCoro::Task<QList<Queue>> queues() = 0;
    // One raw job, titled "My Document", to the printer whose display name or queue name is
    // `printer`. False (logged) when it could not be handed over.
    virtual QCoro::Task<bool> printRaw(QString printer, QByteArray data) = 0;

    static inline const QString documentName = QStringLiteral("My Document");
};

// CUPS. Each call talks to the server on a worker thread of its own.
class DesktopPrintSpooler : public PrintSpooler
{
public:
    // `server`: "host:port" or a socket path; empty, the system's own server.
    explicit DesktopPrintSpooler(QString server = {});
    QCoro::Task<QList<Queue>> queues() override;
    QCoro::Task<bool> printRaw(QString printer, QByteArray data) override;

private:
    QString m_server;
};
