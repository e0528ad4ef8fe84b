#pragma once

#include "core/DbSchema.h"
#include "printing/KOPojo.h"

#include <QList>
#include <optional>

// The KOT log: every kitchen ticket printed, as JSON. Rows are only ever added.
class DBKP
{
public:
    static constexpr const char *TABLE = DbSchema::KP.name;
    static constexpr const char *CREATE_KPD = DbSchema::KP.create;

    // The row of a list: what a list shows without reading the ticket itself.
    struct Heading {
        qint64 id = 0;
        QString orderNo;
        QString orderTime;
    };

    // Stores one ticket; the new row id, -1 when the insert failed.
    static qint64 addData(const QString &orderNo, const QString &orderTime, const QString &printData);
    // Every entry, in stored order.
    static QList<KOPojo> getList();
    // Every entry's row id, order number and time, in stored order.
    static QList<Heading> getHeadings();
    // The entry of a row id; none when there is no such row.
    static std::optional<KOPojo> getEntry(qint64 id);
};
