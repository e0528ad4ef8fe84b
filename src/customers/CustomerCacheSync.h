#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

// The download of the outlet's card-holding customers into the local cache, without its window:
// pages from 1 until an empty one, then the whole download replaces the cache in one transaction
// (replaced, not merged: a customer the service no longer lists goes). Any failure, and a cancel,
// leaves the cache as it was.
class CustomerCacheSync : public QObject
{
    Q_OBJECT
public:
    enum class Ending {
        Stored,
        NoNetwork, // the layer's 101
        Failed, // the layer's 102, any other map, a reply that is not a list, or the store refused
        Cancelled,
    };

    using QObject::QObject;

    QCoro::Task<Ending> run();
    // Stops after the request in flight, writing nothing.
    void cancel() { m_cancelled = true; }

    // What the cashier is told of an ending; empty when nothing is said.
    static QString message(Ending ending);

private:
    bool m_cancelled = false;
};
