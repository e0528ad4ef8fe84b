/*
 * Converts an outlet record from JSON and back. Both directions use the same ten keys, so a new
 * field has to be added to each of them to survive a round trip.
 */
#include "signin/RestaurantPojo.h"

RestaurantPojo RestaurantPojo::fromJson(const Json &j)
{
    JsonText::requireObject(j, "outlet");
    RestaurantPojo r;
    // The id and the sales amount are held as text like the rest; no number is parsed here.
    r.id = JsonText::get(j, "id");
    r.restUniqueId = JsonText::get(j, "rest_unique_id");
    r.stockExpiryModule = JsonText::get(j, "stock_expiry_module");
    r.name = JsonText::get(j, "name");
    r.address = JsonText::get(j, "address");
    r.phno = JsonText::get(j, "phno");
    r.logo = JsonText::get(j, "logo");
    r.email = JsonText::get(j, "email");
    r.username = JsonText::get(j, "username");
    r.totalSalesAmount = JsonText::get(j, "total_sales_amount");
    return r;
}

Json RestaurantPojo::toJson() const
{
    using JsonText::toStd;
    return Json {{"id", toStd(id)}, {"rest_unique_id", toStd(restUniqueId)},
        {"stock_expiry_module", toStd(stockExpiryModule)}, {"name", toStd(name)}, {"address", toStd(address)},
        {"phno", toStd(phno)}, {"logo", toStd(logo)}, {"email", toStd(email)}, {"username", toStd(username)},
        {"total_sales_amount", toStd(totalSalesAmount)}};
}
