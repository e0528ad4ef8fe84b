#pragma once

#include "FakeBackOffice.h"
#include "core/Json.h"

#include <string>

// Purchase orders as the service sends them, and a back-office scripted with them: the list,
// one order's detail by its id, its dispatched lines and the acceptance.
namespace POFixtures {

inline Json line(const char *id, const char *itemId, const char *name, const char *orderQty, const char *price)
{
    return {{"id", id}, {"item_id", itemId}, {"item_name", name}, {"unit_id", "1"}, {"unit_name", "kg"},
        {"order_qty", orderQty}, {"price", price}, {"total", JsonText::toStd(JsonText::number(std::stod(orderQty) * std::stod(price)))},
        {"received_qty", "0"}};
}

// A dispatched line of po_dispatch_data: ordered `mainQty`, dispatched `qty`.
inline Json dispatched(const char *id, const char *itemId, const char *name, const char *mainQty, const char *qty,
    const char *price)
{
    Json l = line(id, itemId, name, mainQty, price);
    l["main_qty"] = mainQty;
    l["qty"] = qty;
    return l;
}

inline Json order(const char *id, const char *no, const char *status, const char *showAccept, Json lines)
{
    return {{"id", id}, {"purchase_order_no", no}, {"date_time", "2026-12-12 10:30:00"}, {"stock_type", "item"},
        {"po_type", "supplier"}, {"supplier", "Pune Wholesale Traders"}, {"status", status}, {"received", "0"},
        {"received_items", "0"}, {"total_items", std::to_string(lines.size())}, {"show_accept_btn", showAccept},
        {"supplier_id", "2"}, {"supplier_name", "Pune Wholesale Traders"}, {"order_date", "2026-12-12"},
        {"purchase_order_status", status}, {"purchase_details", std::move(lines)}};
}

// PO-0001 pending with one line, PO-0002 dispatched with two (10 and 8 of them sent).
inline Json pending()
{
    return order("1", "PO-0001", "1", "no", Json::array({line("1", "101", "Butter", "5", "480")}));
}
inline Json dispatchedOrder()
{
    return order("2", "PO-0002", "5", "yes",
        Json::array({line("2", "201", "Basmati Rice", "25", "90"), line("3", "202", "Sugar", "10", "42")}));
}
inline Json dispatchLines()
{
    return Json::array({dispatched("2", "201", "Basmati Rice", "25", "10", "90"),
        dispatched("3", "202", "Sugar", "10", "8", "42")});
}

// po_detail answers the order of the id asked for; po_dispatch_data the dispatched lines.
inline void serve(FakeBackOffice &bo, Json orders, Json lines = dispatchLines())
{
    bo.setReply("po_list", FakeBackOffice::Reply::json(orders));
    bo.setHandler("po_detail", [orders](const FakeBackOffice::Request &r) {
        for (const Json &o : orders)
            if (JsonText::fromStd(o.value("id", "")) == r.qfield("purchase_order_id"))
                return FakeBackOffice::Reply::json(o);
        return FakeBackOffice::Reply::json({{"success", 0}, {"message", "No such purchase order"}});
    });
    bo.setReply("po_dispatch_data", FakeBackOffice::Reply::json(lines));
    bo.setReply("accept_po_items", FakeBackOffice::Reply::json({{"success", 1}, {"message", "Stock accepted"}}));
}

} // namespace POFixtures
