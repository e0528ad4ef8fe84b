#pragma once

#include "FakeBackOffice.h"
#include "core/Json.h"

// What the fake back-office answers the transfer screens: two outlets of the brand, the items
// this outlet can send (a piece item with a barcode, a weight item in kg and g, a weight item in
// batches) and the batches.
namespace TransferFixtures {

inline Json outlets()
{
    return Json::array({{{"id", 5}, {"rest_unique_id", "K5"}, {"name", "Tavikorn Kiosk"}},
        {{"id", "6"}, {"rest_unique_id", "B6"}, {"name", "Tavikorn Bistro"}}});
}

inline Json items()
{
    return Json::array({{{"item_id", "104"}, {"item_name", "Eggs"}, {"sold_by", "each"}, {"purchased_unit_id", "5"},
                            {"used_unit_id", "5"}, {"purchased_unit_name", "pc"}, {"used_unit_name", "pc"},
                            {"stock_expiry_module", "off"}, {"barcode_no", "8901000000104"},
                            {"inventory_item_count", 120}, {"actual_stock", "20"}},
        {{"item_id", 101}, {"item_name", "Butter"}, {"sold_by", "weight"}, {"purchased_unit_id", 1},
            {"used_unit_id", 2}, {"purchased_unit_name", "kg"}, {"used_unit_name", "g"}, {"stock_expiry_module", "off"},
            {"barcode_no", ""}},
        {{"item_id", "102"}, {"item_name", "Paneer"}, {"sold_by", "weight"}, {"purchased_unit_id", "1"},
            {"used_unit_id", "2"}, {"purchased_unit_name", "kg"}, {"used_unit_name", "g"},
            {"stock_expiry_module", "ON"}, {"barcode_no", "8901000000102"}}});
}

inline Json bistroItems()
{
    return Json::array({{{"item_id", "301"}, {"item_name", "Mineral Water"}, {"sold_by", "each"},
        {"purchased_unit_id", "5"}, {"used_unit_id", "5"}, {"purchased_unit_name", "pc"}, {"used_unit_name", "pc"}}});
}

inline Json batches()
{
    return Json::array(
        {{{"id", 1}, {"batch_no", "B12"}, {"quantity", "40"}}, {{"id", "2"}, {"batch_no", "B13"}, {"quantity", "3"}}});
}

// The world of one screen: outlets, each outlet's items and the batches of the batch item.
inline void serve(FakeBackOffice &bo, const Json &outletList = outlets())
{
    using Reply = FakeBackOffice::Reply;
    for (const char *e : {"get_outlet_for_item_stock_transfer", "get_outlet_for_recipe_stock_transfer"})
        bo.setReply(e, Reply::json(outletList));
    for (const char *e : {"get_transfer_item", "get_transfer_recipe_item"})
        bo.setHandler(e, [](const FakeBackOffice::Request &r) {
            return Reply::json(r.field("transfer_to_outlet") == "6" ? bistroItems() : items());
        });
    bo.setReply("get_item_wise_batch_list", Reply::json(batches()));
}

// The body of a transfer of two eggs and 500 g of butter to the kiosk, written from the
// description of the post: keys in order, every value a text, no batch_id without a batch.
inline Json twoLineBody()
{
    return Json {{"transfer_from_outlet", "4"}, {"transfer_to_outlet", "5"}, {"comment", "For the weekend"},
        {"minus_raw_material_inventory", "no"},
        {"transfer_stock",
            Json::array({{{"stock_item_id", "104"}, {"stock", "2"}, {"unit_id", "0"}},
                {{"stock_item_id", "101"}, {"stock", "500"}, {"unit_id", "2"}}})}};
}

} // namespace TransferFixtures
