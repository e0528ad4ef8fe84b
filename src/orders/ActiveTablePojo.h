#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One running table order (or sitting) as the running-table card shows it: read from the
// service's list, or filled from the local tables and table orders.
struct ActiveTablePojo {
    QString orderId;
    QString orderNo;
    OptText token;
    std::optional<qint64> tableId;
    qint64 pendingCount = 0; // items ordered from the customer app and not yet accepted
    QString tableName;
    OptText pin;
    std::optional<qint64> lineCount;
    std::optional<qint64> receiptCount; // local orders only
    QString amount;
    OptText staffName;
    OptText startTime; // "yyyy-MM-dd HH:mm:ss"
    OptText people;
    OptText custName; // sittings only
    OptText custPhone; // sittings only
    OptText sitting; // sittings only: the sitting label
    OptText mergedTables; // local tables only: names of the tables merged into this one, comma-joined
    // Local orders only: {cnt, status} per kitchen status "0", "1", "4", "2" that has lines.
    std::optional<QList<QVariantMap>> statusCounts;

    // A get_active_tables element. None (with the reason) when it is no map or a member has a
    // kind its rule does not take: table_id, total_dish and pendingCount a whole number or null,
    // token, username and start_time a text or null.
    static std::optional<ActiveTablePojo> fromJson(const Json &obj, QString *error = nullptr);
};
