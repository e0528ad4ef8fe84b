#pragma once

#include "catalog/ItemCmtPojo.h"
#include "core/DbSchema.h"

#include <QList>
#include <QStringList>

// Ready-made line comments; the service's comment id is the row key.
class DBItemComment
{
public:
    static constexpr const char *TABLE = DbSchema::ItemComment.name;
    static constexpr const char *CREATE_CMT = DbSchema::ItemComment.create;

    static bool deleteAll();
    // Fails (-1) on an id that is already stored.
    static qint64 addCMT(const ItemCmtPojo &comment);
    // Every comment by ascending id, selected when its id is among `selectedIds`.
    static QList<ItemCmtPojo> getList(const QStringList &selectedIds);
    // The texts of a comma list of ids, by ascending id, joined with ","; "" when none.
    static QString getComments(const QString &commaIds);
    static int getCount();
};
