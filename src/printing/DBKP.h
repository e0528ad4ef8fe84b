#pragma once

#include "core/DbSchema.h"

// The KOT log: every kitchen ticket printed, as JSON.
class DBKP
{
public:
    static constexpr const char *TABLE = DbSchema::KP.name;
    static constexpr const char *CREATE_KPD = DbSchema::KP.create;
};
