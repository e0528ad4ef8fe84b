#pragma once

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// Loopback stand-ins listen through here. A hung one answers no connect: its connection queue
// holds one connection, which it never accepts, so later handshakes get no answer. The fillers
// that hold the queue are the caller's to delete.
namespace FullBacklog {

inline bool listen(
    QTcpServer &server, const QHostAddress &address, quint16 port, bool hung, QList<QTcpSocket *> &fillers)
{
    if (hung)
        server.setListenBacklogSize(0);
    if (!server.listen(address, port))
        return false;
    if (!hung)
        return true;
    server.pauseAccepting();
    for (int i = 0; i < 2; ++i) {
        auto *filler = new QTcpSocket;
        filler->connectToHost(address, server.serverPort());
        fillers << filler;
    }
    return fillers.first()->waitForConnected(5000);
}

} // namespace FullBacklog
