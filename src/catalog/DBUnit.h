#pragma once

#include "catalog/UnitPojo.h"
#include "core/DbSchema.h"

// Purchase and use units of weighed dishes.
class DBUnit
{
public:
    static constexpr const char *TABLE = DbSchema::Unit.name;
    static constexpr const char *CREATE_UNIT = DbSchema::Unit.create;

    // Empties the table (before a refill, and at outlet sign-out); false on failure.
    static bool deleteAll();
    static qint64 addUnit(const UnitPojo &unit);
    // The first stored pair; an empty record (every field unset) when there is none.
    static UnitPojo getUnitInfo(const QString &purchaseId, const QString &useId);
    // The used unit's short name when a used unit is given, else the purchase unit's; "" when none.
    static QString getSortName(const QString &purchaseId, const QString &useId);
};
