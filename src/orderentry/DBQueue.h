#pragma once

#include "core/DbSchema.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QDateTime;

// Parked (held) carts: one row per cart, its lines as a JSON array.
class DBQueue
{
public:
    static constexpr const char *TABLE = DbSchema::Queue.name;
    static constexpr const char *CREATE_QUEUE = DbSchema::Queue.create;
    // Held carts older than this are thrown away.
    static constexpr int KEEP_HOURS = 5;
    static constexpr const char *TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    // The new row id, or -1 when the insert failed.
    static qint64 addToQueue(const QString &queuedata, const QString &queuetime);
    // Every row as {"id", "queuedata", "queuetime"}, newest first.
    static QList<QVariantMap> getOrders();
    static bool deleteById(const QString &id);
    // Deletes the carts parked KEEP_HOURS or longer before `now` (the clock's time when unset).
    static bool deleteQueue();
    static bool deleteQueue(const QDateTime &now);
    // Empties the table (sign-out); false on failure.
    static bool deleteAll();
};
