/*
 * Reads one running table from a service record: the fields go through a shared reader, and its
 * closing call decides whether the filled value or an error goes back.
 */
#include "orders/ActiveTablePojo.h"

std::optional<ActiveTablePojo> ActiveTablePojo::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("running table: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    ActiveTablePojo t;
    t.orderId = r.form("order_id");
    t.orderNo = r.form("order_no");
    t.token = r.text("token");
    t.tableId = r.integer("table_id");
    // A null count becomes 0 here, while the other whole numbers stay unset.
    t.pendingCount = r.integer("pendingCount").value_or(0);
    t.tableName = r.form("table_name");
    if (!r.isNull("pin"))
        t.pin = r.form("pin");
    t.lineCount = r.integer("total_dish");
    t.amount = r.form("amount");
    t.staffName = r.text("username");
    t.startTime = r.text("start_time");
    t.people = r.form("no_of_people");
    return r.finish(std::move(t), QStringLiteral("running table ") + t.orderId, error);
}
