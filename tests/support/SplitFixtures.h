#pragma once

#include "TableOrderFixtures.h"
#include "catalog/DBDishes.h"

// A running order at table 1 with lines to split: three units with a tax and a discount, three
// units with a variation, a cancelled line and a weighed one. Table 2 is free, table 3 runs an
// order of its own and table 4 is merged into table 3.
namespace SplitFixtures {

struct Floor {
    QString source, other; // orders at tables 1 and 3
    QString taxed, varied, cancelled, weighed; // lines of the source order
};

inline QString storeLine(const QString &orderId, QVariantMap columns)
{
    columns.insert("order_id", orderId);
    columns.insert("dish_id", "1");
    columns.insert("prefid", "0");
    const qint64 id = CatalogSql::insert(DBOfflineOrderDetail::TABLE, columns);
    return id > 0 ? QString::number(id) : QString();
}

inline Floor buildSplitFloor()
{
    using namespace TableOrderFixtures;
    Floor f;
    QString error;
    if (!DBDishes::addDishes(
            Json::array({{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Pizza"}, {"price", "10"}}}), &error))
        return f;
    for (const QString id : {"1", "3", "4"})
        addTable(id, DBTable::STATUS_ACTIVE);
    addTable("2", DBTable::STATUS_INACTIVE);
    if (!DBTable::mergeInto({"4"}, "3"))
        return f;
    f.source = open(tableOrder("1", "A-1"));
    f.other = open(tableOrder("3", "A-3"));
    f.taxed = storeLine(f.source,
        {{"dnm", "Pizza"}, {"qty", "3"}, {"price", "30.0"}, {"price_without_tax", "27.0"}, {"priceperdish", "10"},
            {"tax_amt", "1.0"}, {"status", "2"}, {"discount", "2"}, {"disamount", "6.0"},
            {"taxdata", R"([{"id":"1","txt":"VAT","val":"10","tax_amount":"1","tax_value":"3.0"}])"}});
    f.varied = storeLine(f.source,
        {{"dnm", "Pasta"}, {"qty", "3"}, {"price", "36.0"}, {"price_without_tax", "36.0"}, {"status", "1"},
            {"prenm", "3 X Cheese,2 X Olives"},
            {"var_array",
                R"([{"id":"7","name":"Cheese","amount":"6.0","amount_wt":"6.0","quantity":"3"},)"
                R"({"id":"8","name":"Olives","amount":"4.0","amount_wt":"4.0","quantity":"2"}])"}});
    f.cancelled = storeLine(
        f.source, {{"dnm", "Tea"}, {"qty", "1"}, {"price", "20"}, {"price_without_tax", "20"}, {"status", "3"}});
    f.weighed = storeLine(f.source,
        {{"dnm", "Cheese wheel"}, {"qty", "1.5"}, {"price", "60"}, {"price_without_tax", "60"}, {"status", "0"}});
    return f;
}

} // namespace SplitFixtures
