/*
 * Converts a customer's statistics from and to JSON. Plain texts and lists go through the reader
 * directly, while the figures go through figure, which accepts numbers and texts alike. All of
 * them share one reader, so a single value of a wrong kind fails the whole record at finish.
 */
#include "orders/CustStatisticsPojo.h"

QString CustStatisticsPojo::figure(JsonText::Reader &r, const char *key)
{
    // Both tests protect the at call below, which throws when the value is no object or lacks the
    // key. A missing figure therefore has to end here, as does a null one.
    if (!r.ok() || r.isNull(key))
        return QString();
    const Json &v = r.object().at(key);
    // The number 120 becomes "120" and a text stays as it is, but true, a list or a map marks the
    // reader as failed. The empty text returned then is only a filler.
    if (!v.is_number() && !v.is_string()) {
        r.fail(QStringLiteral("%1: neither a number nor a text").arg(QLatin1String(key)));
        return QString();
    }
    return JsonText::text(v);
}

std::optional<CustStatisticsPojo> CustStatisticsPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CustStatisticsPojo s;
    s.success = r.integer("success");
    s.name = r.text("name");
    s.phone_no = r.text("phone_no");
    s.email = r.text("email");
    s.points = figure(r, "points");
    s.address = r.text("address");
    // Each list entry is read by its own type's fromJson. A list the reply lacks stays absent,
    // which toJson tells apart from an empty one.
    s.address_json = r.list<AddressPojo>("address_json", &AddressPojo::fromJson);
    s.tax_id = r.text("tax_id");
    s.total_orders = figure(r, "total_orders");
    s.total_spend_amount = figure(r, "total_spend_amount");
    s.outlet_visited = r.list<OutletVisited>("outlet_visited", &OutletVisited::fromJson);
    s.last_order_time = r.text("last_order_time");
    s.last_order_no = figure(r, "last_order_no");
    s.last_order_amount = figure(r, "last_order_amount");
    s.last_order_outlet = r.text("last_order_outlet");
    s.top_items = r.list<TopItems>("top_items", &TopItems::fromJson);
    return r.finish(s, QStringLiteral("customer analytics"), error);
}

Json CustStatisticsPojo::toJson() const
{
    // Figures have no absent state, so a missing one is written as "" and not as null; figure
    // reads that back as "".
    const auto figureJson = [](const QString &t) { return Json(JsonText::toStd(t)); };
    // Starts as null and turns into an object with the first key assigned.
    Json j;
    j["success"] = success ? Json(*success) : Json();
    j["name"] = JsonText::of(name);
    j["phone_no"] = JsonText::of(phone_no);
    j["email"] = JsonText::of(email);
    j["points"] = figureJson(points);
    j["address"] = JsonText::of(address);
    // An absent list leaves its key out, whereas absent texts and an absent success are written as
    // null.
    if (address_json)
        j["address_json"] = JsonText::array(*address_json);
    j["tax_id"] = JsonText::of(tax_id);
    j["total_orders"] = figureJson(total_orders);
    j["total_spend_amount"] = figureJson(total_spend_amount);
    if (outlet_visited)
        j["outlet_visited"] = JsonText::array(*outlet_visited);
    j["last_order_time"] = JsonText::of(last_order_time);
    j["last_order_no"] = figureJson(last_order_no);
    j["last_order_amount"] = figureJson(last_order_amount);
    j["last_order_outlet"] = JsonText::of(last_order_outlet);
    if (top_items)
        j["top_items"] = JsonText::array(*top_items);
    return j;
}
