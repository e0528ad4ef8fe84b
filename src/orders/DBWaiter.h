#pragma once

#include "core/DbSchema.h"
#include "orders/Waiter.h"

#include <QList>
#include <optional>

// The outlet's staff list.
class DBWaiter
{
public:
    static constexpr const char *TABLE = DbSchema::Waiter.name;
    static constexpr const char *CREATE_TBL = DbSchema::Waiter.create;

    // Deletes every row whose role is not "Salesman" (rows without a role too); false on failure.
    static bool deleteAll();
    // Deletes every row whose role is "Salesman"; false on failure.
    static bool deleteSalesman();

    // Empties the table (salesmen too) and stores `staff` in its place, in one transaction: false,
    // with the old rows kept, when any write fails.
    [[nodiscard]] static bool replaceAll(const QList<Waiter> &staff);
    // Inserts one staff row; the new row id, or -1 when the insert failed.
    static qint64 addwaiter(const Waiter &waiter);
    // Number of staff rows; 0 when empty or unreadable.
    static int getCounts();
    // The "Cashier" rows whose kdk_show equals `kdkShow`, in table order.
    static QList<Waiter> getWaiterList(const QString &kdkShow);
    // The first "Salesman" row with this employee code; none when there is no such row.
    static std::optional<Waiter> getSalesman(const QString &empCode);
};
