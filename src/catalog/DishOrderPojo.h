#pragma once

#include "catalog/ComboItem.h"
#include "catalog/Pre.h"
#include "catalog/TaxData.h"
#include "catalog/VarPojo.h"
#include "core/Json.h"

#include <QMap>
#include <QVariantMap>

class DishPojo;

// One line of the cart or of a table order. While isnew is true the price fields hold one unit
// (modifiers included); a line read back from the table-order store holds line totals.
// It carries the catalog records themselves; their JSON forms are written only with the line's.
struct DishOrderPojo {
    OptText dishid {};
    OptText dishname {};
    OptText changename {};
    OptText qty {};
    OptText tempQty {};
    OptText priceperdish {};
    OptText price {};
    OptText orderdetailid {};
    OptText status {};
    OptText prefid {};
    OptText prenm {};
    OptText discount {};
    OptText discper {};
    OptText cusineid {};
    OptText cusinenm {};
    OptText dishtpe {};
    OptText description {};
    OptText dishimage {};
    OptText hsn_no {};
    OptText preflag {};
    OptText mrp {};
    OptText saving_amt {};
    OptText comboflag {};
    OptText dish_comment {};
    OptText sold_by {};
    OptText purchase_id {};
    OptText purchase_nm {};
    OptText use_id {};
    OptText use_nm {};
    OptText unitid {};
    OptText unitname {};
    OptText weight {};
    OptText sort_nm {};
    OptText price_without_tax {};
    OptText priceper_without_tax {};
    OptText tax_amt {};
    OptText tot_tax {};
    OptText offer {};
    OptText tot_disc {};
    OptText oi_time {};
    OptText allow_open_price {};
    OptText packageflag {};
    OptText max_qty {};
    OptText item_type {};
    OptText service_duration {};
    OptText buffer_duration {};
    OptText cmt_ids {};
    OptText bogoId {};
    std::optional<bool> isnew = true;
    std::optional<QList<TaxData>> taxlist {}; // with the computed tax in each
    std::optional<QList<TaxData>> org_taxlist {}; // the taxes before order entry took the tax off the line
    std::optional<QList<Pre>> pre {}; // the dish's modifier options
    std::optional<QList<ComboItem>> combolist {};
    std::optional<QList<ComboItem>> packagelist {};
    std::optional<QList<VarPojo>> varPojoList {}; // the chosen modifiers
    // Values before order entry took the tax off the line: "price", "pricewt", "taxAmt", "totTax".
    std::optional<QMap<QString, QString>> org_price {};

    // The longest line comment (the note a kitchen ticket and card show): the counter's note field
    // takes no more, and a handheld's longer comment is cut to it.
    static constexpr int COMMENT_MAX = 200;
    static OptText boundComment(const OptText &comment)
    {
        return comment ? OptText(comment->left(COMMENT_MAX)) : std::nullopt;
    }

    // Cart-line JSON, as parked in the held-cart queue.
    Json toJson() const;
    static std::optional<DishOrderPojo> fromJson(const Json &obj, QString *error = nullptr);

    // Row of the table-order line table for the given order; fails when price, qty or
    // price_without_tax is not a number.
    std::optional<Json> toMap(const QString &orderId, QString *error = nullptr) const;
    // Columns rewritten for a stored line; fails when price or price_without_tax is not a number.
    std::optional<Json> toUpdateMap(QString *error = nullptr) const;
    // A line from a row of the table-order line table (column name to value).
    static std::optional<DishOrderPojo> fromLocalJson(const Json &row, QString *error = nullptr);
    static std::optional<DishOrderPojo> fromLocalJson(const QVariantMap &row, QString *error = nullptr);
    static std::optional<DishOrderPojo> fromLocalJson(const CatalogSql::Row &row, QString *error = nullptr);

    // An independent copy of the source line: changing the copy's lists leaves the source alone.
    static DishOrderPojo setData(const DishOrderPojo &source);
    // A new line of one unit of the dish at its stored prices, with its taxes, modifier options and
    // combo and package members; quantity, open price, name, note and discount total are the
    // caller's to change.
    static DishOrderPojo setData(const DishPojo &dish);
};
