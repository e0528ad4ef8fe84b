#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QTcpSocket;

// A network receipt printer on loopback: every connection is one job, recorded to the end of the
// sender's stream. The other modes play a printer that is not there (refused), not answering (its
// connection queue is full, so a connect hangs), out of paper (accepts and never reads; its
// receive buffer is small) or dropping the line after some bytes.
class FakePrinter : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Normal, Refuse, HungConnect, NeverRead, DropAfter };

    explicit FakePrinter(Mode mode = Mode::Normal, qint64 dropAfter = 0, QObject *parent = nullptr);
    ~FakePrinter() override;

    // Listens on `address` at `port` (0: a free one).
    bool start(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    QString host() const { return m_address.toString(); }
    quint16 port() const { return m_port; }

    // Connections taken, and the bytes of those the sender has closed, in order of closing.
    int accepted() const { return m_accepted; }
    const QList<QByteArray> &jobs() const { return m_jobs; }
    // Bytes read on every connection so far.
    qint64 received() const { return m_received; }

signals:
    void jobEnded(const QByteArray &bytes);

private:
    void take(qintptr descriptor);

    class Server;
    Mode m_mode;
    qint64 m_dropAfter;
    std::unique_ptr<Server> m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    int m_refusing = -1;
    int m_accepted = 0;
    qint64 m_received = 0;
    QList<QByteArray> m_jobs;
    QList<qintptr> m_unread;
    QList<QTcpSocket *> m_fillers;
};
