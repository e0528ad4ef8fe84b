#pragma once

#include "core/Json.h"

#include <QString>

// The dish catalog, in the order the service sent it.
class DBDishes
{
public:
    static constexpr const char *TABLE = "tblDishItemNew";
    static constexpr const char *CREATE_DISHES
        = "CREATE TABLE IF NOT EXISTS tblDishItemNew(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "dishid TEXT, cusineid TEXT, dishnmae TEXT, discription TEXT, price TEXT, "
          "dishimage TEXT, default_sale_WEIGHT TEXT, clr_code TEXT, pricewithouttax TEXT, "
          "tax_data TEXT, tax_amt TEXT, best_selling TEXT, open_dish_name TEXT, trackstock TEXT, "
          "currrentstock TEXT, sold_by TEXT, purchase_unit TEXT, used_unit TEXT, "
          "purchase_unit_id TEXT, used_unit_id TEXT, batch_no TEXT, barcode_no TEXT, "
          "prodct_no TEXT, hsnno TEXT, extra1 TEXT, extra2 TEXT, price_dis TEXT, "
          "price_wt_dis TEXT, tax_amt_dis TEXT, saving_amt TEXT, mrp TEXT, offer TEXT, "
          "discount TEXT)";

    // Replaces the whole catalog (dishes, variation options, modifier categories, combo and package
    // members) with a download, in one transaction: on any failure the old catalog stays and the
    // reason is in *error.
    static bool addDishes(const Json &dishes, QString *error = nullptr);
    static bool deleteAll();
    static bool updateStock(const QString &dishId, const QString &stock);
    static int getDishCount();

    // The outlet whose dishes carry no tax amount.
    static bool isTalveOutlet();
};
