#pragma once

#include "FakeBackOffice.h"
#include "core/Json.h"

#include <string>
#include <vector>

// The lists of the online availability and price screens as the service sends them, and the
// endpoints that serve them.
namespace OnlineMenuFixtures {

inline const std::string itemsEndpoint = "get_online_category_wise_items_status";
inline const std::string platformsEndpoint = "get_rest_status";
inline const std::string wfPlatformsEndpoint = "werafoods_get_rest_status";
inline const std::string variationsEndpoint = "get_online_variation_list";

// Two categories: "Mains" (a burger that is on with a price, a wrap without a status or price)
// and "Drinks" (a cola whose price is null, a lassi switched off).
inline Json categories()
{
    return Json::parse(R"([
      {"category_name": "Mains", "category_item": [
        {"item_id": 11, "item_name": "Veg Burger", "urban_piper_status": "enable", "online_price": "120.50"},
        {"item_id": 12, "item_name": "Paneer Wrap"}]},
      {"category_name": "Drinks", "category_item": [
        {"item_id": 21, "item_name": "Cola", "urban_piper_status": "enable", "online_price": null},
        {"item_id": 22, "item_name": "Sweet Lassi", "urban_piper_status": "disable", "online_price": 60}]}
    ])");
}

// Platforms 3 (on), 5 (off) and 7 (on), in that order.
inline Json platforms()
{
    return Json::parse(R"([
      {"id": 3, "kitchen": "swiggy", "status": "enable"},
      {"id": 5, "kitchen": "zomato", "status": "disable"},
      {"id": 7, "kitchen": "ubereats", "status": "enable"}
    ])");
}

// Two groups: a size that is active with a price, a size in another state without one, a spice
// level whose price is null.
inline Json variations()
{
    return Json::parse(R"([
      {"preid": 31, "prenm": "Large", "cat_name": "Size", "status": "active", "preprice": "40"},
      {"preid": 32, "prenm": "Small", "cat_name": "Size", "status": "paused"},
      {"preid": 41, "prenm": "Extra Hot", "cat_name": "Spice", "status": "inactive", "preprice": null}
    ])");
}

inline void serveLists(FakeBackOffice &bo)
{
    bo.setReply(itemsEndpoint, FakeBackOffice::Reply::json(categories()));
    bo.setReply(platformsEndpoint, FakeBackOffice::Reply::json(platforms()));
    bo.setReply(wfPlatformsEndpoint, FakeBackOffice::Reply::json(platforms()));
    bo.setReply(variationsEndpoint, FakeBackOffice::Reply::json(variations()));
}

inline std::vector<std::string> endpointsOf(const std::vector<FakeBackOffice::Request> &requests)
{
    std::vector<std::string> out;
    for (const FakeBackOffice::Request &r : requests)
        out.push_back(r.endpoint);
    return out;
}

inline std::vector<std::string> namesOf(const FakeBackOffice::Request &request)
{
    return request.fieldNames();
}

} // namespace OnlineMenuFixtures
