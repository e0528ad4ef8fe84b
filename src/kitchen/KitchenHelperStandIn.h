#pragma once

#include <QList>
#include <QString>

// Stands in for the kitchen-display store until it is built: keeps what the order screen hands it,
// in the order handed, so the hand-overs can be seen. Writes nothing.
class KitchenHelperStandIn
{
public:
    struct Message {
        QString json;
        QString source; // "dizurezi" for a table order, else "takeaway"
    };
    struct StatusChange {
        QString status;
        QString detailId;
    };

    // An order, "cancelOrder", "finishOrder" or "removeItem" message.
    static void addToDb(const QString &json, const QString &source);
    // A line's item status, as the kitchen-display detail would store it.
    static void updateDetailStatus(const QString &status, const QString &detailId);

    static const QList<Message> &messages();
    static const QList<StatusChange> &statusChanges();
    static void clear();
};
