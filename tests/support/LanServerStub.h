#pragma once

#include "lan/MessageSplitter.h"

#include <QByteArrayList>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A scripted local order server on loopback, for tests of the kitchen-display client. It answers
// the messages a test names with the chunks the test gives, writes further chunks when told, each
// chunk one write sent at once exactly as given, can drop a connection, and records per connection
// the chunks as they were read and the messages cut out of them. HungConnect keeps its connection
// queue full, so a connect gets no answer.
class LanServerStub : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Normal, HungConnect };

    explicit LanServerStub(Mode mode = Mode::Normal, QObject *parent = nullptr);
    ~LanServerStub() override;

    // Listens on `address` at `port` (0: a free one).
    bool start(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    QString host() const { return m_address.toString(); }
    quint16 port() const { return m_port; }

    // Every time a connection sends exactly `message`, the chunks go back to it, one write each.
    void answer(const QString &message, const QByteArrayList &chunks);

    // Connections are numbered from 0 in the order they were accepted; -1 is the latest.
    int connections() const { return int(m_connections.size()); }
    void write(const QByteArray &chunk, int connection = -1);
    void drop(int connection = -1);
    bool isOpen(int connection = -1) const;

    const QByteArrayList &chunks(int connection = -1) const;
    QByteArray raw(int connection = -1) const { return chunks(connection).join(); }
    const QStringList &messages(int connection = -1) const;

signals:
    void messageReceived(int connection, const QString &message);

private:
    struct Connection;
    void take(QTcpSocket *socket);
    Connection &at(int connection) const;

    Mode m_mode;
    std::unique_ptr<QTcpServer> m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    QList<std::shared_ptr<Connection>> m_connections;
    QHash<QString, QByteArrayList> m_answers;
    QList<QTcpSocket *> m_fillers;
};
