#pragma once

#include "core/DbSchema.h"

struct TablePojo;

// Dining tables; the row id is the service's table id.
class DBTable
{
public:
    static constexpr const char *TABLE = DbSchema::Table.name;
    static constexpr const char *CREATE_TABLE = DbSchema::Table.create;

    static int getDataCounts();
    // Merges one downloaded table: a known table_id gets only its section (unset writes NULL), so
    // its name, status and merge state stay; an unknown one is added free. False on failure.
    static bool Exists(const TablePojo &table);
};
