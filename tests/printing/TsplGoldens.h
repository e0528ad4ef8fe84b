#pragma once

#include "core/Json.h"

#include <QStringList>

// Label commands as the barcode printer must receive them, one raw job each.
namespace TsplGoldens {

// The label data map whose commands orderLabel() lists: a quote in the name, a line end and a
// command in the order comment.
inline Json orderLabelData()
{
    Json line = Json::object();
    line["qty"] = "1";
    line["name"] = "Cold Coffee \"Large\"";
    line["prenm"] = "Less ice";
    line["qtyNo"] = "2/5";
    Json map = Json::object();
    map["paymentMode"] = "Zomato";
    map["token"] = "T7";
    map["time"] = "2024-01-30 14:05:33";
    map["ordertype"] = "Take Away";
    map["ordercmt"] = "ok\r\nPRINT 99";
    map["item"] = Json::array({line});
    return map;
}

inline QStringList orderLabel()
{
    return {
        "SIZE 60 mm,40 mm",
        "GAP 1.5 mm,0 mm",
        "CLS",
        "REFERENCE 0,0",
        "TEXT 10, 10, \"3.EFT\", 0, 1 , 2, \"ORDER#:T7  (2/5) \" ",
        "TEXT 15, 60, \"3.EFT\", 0, 1 , 1, \"30-01 14:05   Take Away  Zomato\" ",
        "TEXT 10, 85, \"3.EFT\", 0, 1 , 2, \"Cold Coffee \\[\"]Large\\[\"]\" ",
        "TEXT 10, 140, \"3\", 0, 1 , 1, \"ok  PRINT 99\" ",
        "BLOCK 25, 140, 420, 520, \"ROMAN.TTF\",  0, 10, 10, 0, 1, \"Less ice\" ",
        "PRINT 1",
    };
}

inline QStringList item50x25()
{
    return {
        "SIZE 100 mm,25 mm",
        "GAP 1.5 mm,0 mm",
        "CLS",
        "TEXT 5, 5, \"B.FNT\", 0, 2 , 2, \"Cafe\" ",
        "TEXT 430, 5, \"B.FNT\", 0, 2 , 2, \"Cafe\" ",
        "TEXT 10, 40, \"B.FNT\", 0, 1 , 2, \"Tea-12.00\" ",
        "TEXT 430, 40, \"B.FNT\", 0, 1 , 2, \"Tea  - 12.00\" ",
        "BARCODE 10,80,\"128M\",45,1,0,2,3,\"8901234567890\" ",
        "BARCODE 430,80,\"128M\",45,1,0,2,3,\"8901234567890\" ",
        "PRINT 3",
    };
}

inline QStringList item50x38PriceOnly()
{
    return {
        "SIZE 100 mm,38 mm",
        "GAP 1.5 mm,0 mm",
        "CLS",
        "REFERENCE 0,0",
        "TEXT 10, 100, \"3.EFT\", 0, 1 , 1, \"12.00\" ",
        "TEXT 450, 100, \"3.EFT\", 0, 1 , 1, \"12.00\" ",
        "PRINT 1",
    };
}

} // namespace TsplGoldens
