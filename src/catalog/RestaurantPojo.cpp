/*
 * Carries one outlet between a JSON object and plain texts, using the same ten keys in both
 * directions.
 */
#include "catalog/RestaurantPojo.h"

std::optional<RestaurantPojo> RestaurantPojo::fromJson(const Json &j, QString *error)
{
    JsonText::Reader rd(j);
    RestaurantPojo r;
    // Any kind of value is taken as its text, and a missing key gives the text "null", so an
    // absent field is not empty here.
    r.id = rd.form("id");
    r.restUniqueId = rd.form("rest_unique_id");
    r.stockExpiryModule = rd.form("stock_expiry_module");
    r.name = rd.form("name");
    r.address = rd.form("address");
    r.phno = rd.form("phno");
    r.logo = rd.form("logo");
    r.email = rd.form("email");
    r.username = rd.form("username");
    r.totalSalesAmount = rd.form("total_sales_amount");
    return rd.finish(std::move(r), "outlet", error);
}

Json RestaurantPojo::toJson() const
{
    using JsonText::toStd;
    // The members are plain texts, so an absent field goes out as the string "null".
    return Json {{"id", toStd(id)}, {"rest_unique_id", toStd(restUniqueId)},
        {"stock_expiry_module", toStd(stockExpiryModule)}, {"name", toStd(name)}, {"address", toStd(address)},
        {"phno", toStd(phno)}, {"logo", toStd(logo)}, {"email", toStd(email)}, {"username", toStd(username)},
        {"total_sales_amount", toStd(totalSalesAmount)}};
}
