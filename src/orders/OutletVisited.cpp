/*
 * Reads and writes one outlet's sales for a customer, taking the amount through the figure helper
 * of CustStatisticsPojo.
 */
#include "orders/OutletVisited.h"

#include "orders/CustStatisticsPojo.h"

std::optional<OutletVisited> OutletVisited::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    OutletVisited o;
    o.rest_id = r.integer("rest_id");
    o.rest_name = r.text("rest_name");
    o.sales_amt = CustStatisticsPojo::figure(r, "sales_amt");
    o.city = r.text("city");
    return r.finish(o, QStringLiteral("outlet visited"), error);
}

Json OutletVisited::toJson() const
{
    // sales_amt is no optional, so it is written as it stands, while an unset rest_id becomes a
    // JSON null.
    return Json {{"rest_id", rest_id ? Json(*rest_id) : Json()}, {"rest_name", JsonText::of(rest_name)},
        {"sales_amt", JsonText::toStd(sales_amt)}, {"city", JsonText::of(city)}};
}
