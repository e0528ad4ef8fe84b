/*
 * Supplies the catalogue tests with one fixed JSON menu and with small helpers that work on stored
 * state. The menu goes in as a JSON array, and a test can then read a dish back by its id as a
 * column-to-value map and compare single columns. Settings are written through KeyConst, so they
 * have to be in place before the code that depends on them runs.
 */
#pragma once

#include "catalog/DBCuisine.h"
#include "core/Json.h"
#include "core/KeyConst.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Kept out of the test source: moc cannot read multi-line raw strings.
namespace {

Json parse(const char *text)
{
    return *JsonText::parse(QByteArray(text));
}

// Six dishes: variants with shared modifier category, combo, package, open price, colours, MRP.
Json fixture()
{
    // Dish 1 has a numeric id and the others use strings, so both forms get exercised. Dishes 1
    // and 2 both use category 10 and both offer Cheese, under preid 7 and 9. Dish 6 lists
    // modifiers although its preflag is "false".
    return parse(R"([
      {"dishid": 1, "cusineid": "4", "dishname": "Pizza", "dishimage_url": "http://img/1.png", "color_code": "#ff0000",
       "sold_by": "each", "price": "100", "price_without_tax": "95.24", "tax_amt": "4.76", "mrp": "120",
       "saving_amt": "20", "preflag": "true", "allow_open_price": "false",
       "offers": {"type": "membership_card_wise", "id": "3"}, "discount_amount": "5",
       "tax_data": [{"id": "1", "text": "VAT", "value": 5, "tax_amount": "1"}],
       "pre": [{"preid": 7, "pretype": "10", "prenm": "Cheese", "preprice": "10"},
               {"preid": 8, "pretype": "10", "prenm": "Olives", "preprice": "5", "type": "Single"}],
       "modifier_cat": [{"cat_id": 10, "cat_name": "Toppings"}]},
      {"dishid": "2", "cusineid": "4", "dishname": "Pasta", "dishimage_url": "", "color_code": "red", "price": "80",
       "price_without_tax": "", "tax_amt": "", "preflag": "true",
       "pre": [{"preid": 9, "pretype": "10", "prenm": "Cheese", "preprice": "10", "type": ""}],
       "modifier_cat": [{"cat_id": 10, "cat_name": "Toppings", "modifier_selection": "2", "min_selection": 1}]},
      {"dishid": "3", "cusineid": "5", "dishname": "Meal", "price": "150", "combo_flag": "true",
       "combo_item": [{"item_id": 1, "item_name": "Pizza", "qty": "1"}, {"item_id": 2, "item_name": "Pasta", "qty": 2}]},
      {"dishid": "4", "cusineid": "5", "dishname": "Party pack", "price": "500", "item_type": "package",
       "package_flag": "true", "package_item": [{"item_id": 3, "item_name": "Meal", "qty": "4"}]},
      {"dishid": "5", "cusineid": "6", "dishname": "Catering", "price": "0", "item_type": "service",
       "allow_open_price": "true", "offers": {"discount_type": "flat"}, "discount_amount": "3"},
      {"dishid": "6", "cusineid": "6", "dishname": "Salad", "price": "60", "preflag": "false",
       "offers": {"discount_type": "bogo", "paid_item_id": "6"}, "discount_amount": "2",
       "pre": [{"preid": 11, "pretype": "12", "prenm": "Dressing", "preprice": "3"}],
       "modifier_cat": [{"cat_id": 12, "cat_name": "Extras", "modifier_selection": 1}]}
    ])");
}

QVariantMap row(const QString &dishId)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT * FROM tblDishItemNew WHERE dishid = ?"));
    q.addBindValue(dishId);
    QVariantMap out;
    // A failed query and an unknown id both give an empty map. A NULL column still gets a key, so
    // contains() tells whether the column exists, not whether it is filled.
    if (q.exec() && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out.insert(q.record().fieldName(i), q.value(i));
    return out;
}

void setSetting(const char *key, const char *value)
{
    // On failure QVERIFY returns from this helper only; the calling test carries on.
    QVERIFY(KeyConst::saveString(QString::fromLatin1(key), QString::fromLatin1(value)));
}

} // namespace
