#pragma once

#include "core/Json.h"
#include "lan/MessageSplitter.h"

#include <QByteArrayList>
#include <QHostAddress>
#include <QObject>
#include <QStringList>

#include <optional>

class QTcpSocket;

// A handheld or a kitchen display on loopback, for tests of the local order server. It writes
// what a test gives exactly as given, each chunk one write sent at once (two messages glued in one
// chunk, one message over several chunks, a UTF-8 character cut between them), can drop the line,
// and records what arrives: the chunks as they were read, and the messages cut out of them.
class LanPeer : public QObject
{
    Q_OBJECT
public:
    // `bound`: what may wait for the rest of a message (a kitchen display's by default).
    explicit LanPeer(qsizetype bound = MessageSplitter::ClientBound, QObject *parent = nullptr);
    ~LanPeer() override;

    // False when no connection was made within timeoutMs. With `from`, the connection leaves from
    // that address (another loopback address plays another device).
    bool connectTo(quint16 port, const QHostAddress &host = QHostAddress::LocalHost, int timeoutMs = 5000,
        const QHostAddress &from = QHostAddress());
    bool connected() const;

    void write(const QByteArray &chunk);
    // One message, as UTF-8, in one write.
    void send(const QString &message) { write(message.toUtf8()); }
    // A handheld's JSON request: its top-level fields, and the document it carries as text in "msg".
    static QString request(const char *key, Json top = Json::object(), const std::optional<Json> &msg = std::nullopt);
    // Ends the connection at once, without closing it in order.
    void drop();
    // Stops reading, as a display too busy to keep up: what arrives waits in the network, which
    // holds little, and then at the sender. Reading again takes all of it.
    void pauseReading();
    void resumeReading();

    // From now on what arrives is only announced (messageReceived), not kept: a peer that listens
    // for minutes, as a soak's handheld does.
    void stopKeeping() { m_keeping = false; }

    const QByteArrayList &chunks() const { return m_chunks; }
    QByteArray raw() const { return m_chunks.join(); }
    const QStringList &messages() const { return m_messages; }
    // The other side ended the connection.
    bool closedByOtherSide() const { return m_closedByOtherSide; }
    bool overflowed() const { return m_splitter.overflowed(); }

signals:
    void messageReceived(const QString &message);

private:
    void read();

    QTcpSocket *m_socket;
    MessageSplitter m_splitter;
    QByteArrayList m_chunks;
    QStringList m_messages;
    bool m_dropping = false;
    bool m_paused = false;
    bool m_keeping = true;
    bool m_closedByOtherSide = false;
};
