#pragma once

#include <QtGlobal>

class Waiter;

// The outlet's staff list.
class DBWaiter
{
public:
    static constexpr const char *TABLE = "tblwaiter";
    static constexpr const char *CREATE_TBL
        = "CREATE TABLE IF NOT EXISTS tblwaiter(id INTEGER PRIMARY KEY AUTOINCREMENT, wid TEXT, "
          "wnm TEXT, allow_payment TEXT, clr TEXT, role TEXT, description TEXT, kdk_show TEXT, "
          "emp_code TEXT, fullname TEXT)";

    // Deletes every row whose role is not "Salesman" (rows without a role too); false on failure.
    static bool deleteAll();
    // Deletes every row whose role is "Salesman"; false on failure.
    static bool deleteSalesman();
    // The new row id, -1 when the insert failed.
    static qint64 addwaiter(const Waiter &waiter);
};
