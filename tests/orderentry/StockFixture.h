/*
 * Fixed dish and unit rows for stock tests, each parsed from JSON text into an array ready for
 * loading into the dish and unit stores. The two functions belong together: a weighed dish finds
 * its conversion factor through its pair of unit ids.
 */
#pragma once

#include "core/Json.h"

// Kept out of the test source: moc cannot read raw strings holding quotes.
inline Json stockCatalog()
{
    // Sugar's pair 1/2 has a factor of 1000, Salt's pair 1/3 has 0, and Flour's pair 5/6 has no
    // row in stockUnits.
    return *JsonText::parse(QByteArray(R"([
      {"dishid": 1, "cusineid": "1", "dishname": "Tea", "sold_by": "each", "price": "10",
       "composite_item_track_stock": "true", "in_stock": "7"},
      {"dishid": 2, "cusineid": "1", "dishname": "Rice", "sold_by": "each", "price": "60",
       "composite_item_track_stock": "false", "in_stock": "9"},
      {"dishid": 3, "cusineid": "1", "dishname": "Sugar", "sold_by": "weight", "price": "40",
       "composite_item_track_stock": "true", "in_stock": "2500",
       "purchased_unit_id": "1", "used_unit_id": "2"},
      {"dishid": 4, "cusineid": "1", "dishname": "Salt", "sold_by": "weight", "price": "20",
       "composite_item_track_stock": "true", "in_stock": "500",
       "purchased_unit_id": "1", "used_unit_id": "3"},
      {"dishid": 5, "cusineid": "1", "dishname": "Flour", "sold_by": "weight", "price": "30",
       "composite_item_track_stock": "true", "in_stock": "800",
       "purchased_unit_id": "5", "used_unit_id": "6"}
    ])"));
}

inline Json stockUnits()
{
    // The parse result is dereferenced unchecked, so the text must stay valid JSON.
    return *JsonText::parse(QByteArray(R"([
      {"purchased_unit_id": "1", "purchased_unit_name": "kg", "used_unit_id": "2", "used_unit_name": "g",
       "used_unit": "1000"},
      {"purchased_unit_id": "1", "purchased_unit_name": "kg", "used_unit_id": "3", "used_unit_name": "g",
       "used_unit": "0"}
    ])"));
}
