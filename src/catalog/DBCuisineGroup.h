#pragma once

#include "catalog/CuisineGroupPojo.h"
#include "core/DbSchema.h"

#include <QList>

// Category groups: which categories each group gathers.
class DBCuisineGroup
{
public:
    static constexpr const char *TABLE = DbSchema::CuisineGroup.name;
    static constexpr const char *CREATE_MODI = DbSchema::CuisineGroup.create;

    static bool deleteAll();
    // The new row id, -1 when the insert failed.
    static qint64 addCuisineGroup(const CuisineGroupPojo &group);
    // The "all" tab (id "0", no category filter) first, then the stored groups in stored order.
    static QList<CuisineGroupPojo> getCuiGroups();
};
