#pragma once

#include "core/DbSchema.h"

// Category kitchen printers.
class DBPrinter
{
public:
    static constexpr const char *TABLE = DbSchema::Printer.name;
    static constexpr const char *CREATE_KP = DbSchema::Printer.create;
};
