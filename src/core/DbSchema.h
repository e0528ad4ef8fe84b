#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The local database's tables: their names and create statements, and the bootstrap that makes a
// new file or brings an older one up to the current version. Each table's access class (DBDishes,
// DBOrder, ...) takes its TABLE and create statement from here and is still the only class that
// writes the table; the definitions sit down here so that opening the file needs no area above core.
namespace DbSchema {

inline constexpr int VERSION = 24;

struct TableDef {
    const char *name;
    const char *create;
};

inline constexpr TableDef Combo {"tblcombo",
        "CREATE TABLE IF NOT EXISTS tblcombo(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "combo_id TEXT, combo_name TEXT, combo_qty TEXT, dish_id TEXT)"};
inline constexpr TableDef Cuisine {"tblcusines",
        "CREATE TABLE IF NOT EXISTS tblcusines(id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, cuisine_name TEXT, cuisine_id TEXT, cuisine_image TEXT)"};
inline constexpr TableDef CuisineGroup {"tblcusinesgroup",
        "CREATE TABLE IF NOT EXISTS tblcusinesgroup(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "group_id TEXT, group_name TEXT, cat_id TEXT)"};
inline constexpr TableDef CustFields {"tblcustfields",
        "CREATE TABLE IF NOT EXISTS tblcustfields(id INTEGER PRIMARY KEY, field_belongs_to TEXT, "
        "field_name TEXT, is_required TEXT, field_type TEXT, options_data TEXT, "
        "default_value TEXT, value TEXT)"};
inline constexpr TableDef Customer {"tblcustomer",
        "CREATE TABLE IF NOT EXISTS tblcustomer(id INTEGER PRIMARY KEY, cust_name TEXT, "
        "cust_alt_phone TEXT, card_no TEXT, balance TEXT, cust_id TEXT, membership_id TEXT, "
        "cust_phone TEXT)"};
inline constexpr TableDef Discount {"tbldiscount",
        "CREATE TABLE IF NOT EXISTS tbldiscount(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "dis_id TEXT, dis_name TEXT, dis_val TEXT, dis_per TEXT, max_amount TEXT, "
        "min_loyalty_bal TEXT, dis_type TEXT, offer_type TEXT, item_id TEXT, bill_amount TEXT)"};
inline constexpr TableDef Dishes {"tblDishItemNew",
        "CREATE TABLE IF NOT EXISTS tblDishItemNew(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "dishid TEXT, cusineid TEXT, dishnmae TEXT, discription TEXT, price TEXT, "
        "dishimage TEXT, default_sale_WEIGHT TEXT, clr_code TEXT, pricewithouttax TEXT, "
        "tax_data TEXT, tax_amt TEXT, best_selling TEXT, open_dish_name TEXT, trackstock TEXT, "
        "currrentstock TEXT, sold_by TEXT, purchase_unit TEXT, used_unit TEXT, "
        "purchase_unit_id TEXT, used_unit_id TEXT, batch_no TEXT, barcode_no TEXT, "
        "prodct_no TEXT, hsnno TEXT, extra1 TEXT, extra2 TEXT, price_dis TEXT, "
        "price_wt_dis TEXT, tax_amt_dis TEXT, saving_amt TEXT, mrp TEXT, offer TEXT, "
        "discount TEXT)"};
inline constexpr TableDef ItemComment {"tblitemcomment",
        "CREATE TABLE IF NOT EXISTS tblitemcomment(id INTEGER PRIMARY KEY, comment TEXT)"};
inline constexpr TableDef KP {"tblkitchenprint",
        "CREATE TABLE IF NOT EXISTS tblkitchenprint(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "order_no TEXT, order_time TEXT, print_data TEXT, is_upload TEXT, "
        "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)"};
// The loyalty posts of the stored orders (Bingage billing, Reelo award and reversal, VOLM
// transaction): each kept with its order and sent by the upload once its order is on the service.
inline constexpr TableDef LoyaltyPost {"tblloyaltypost",
        "CREATE TABLE IF NOT EXISTS tblloyaltypost(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "service TEXT, kind TEXT, endpoint TEXT, body TEXT, is_form TEXT, order_no TEXT, "
        "order_store TEXT, order_row TEXT, brand_id TEXT, send_status TEXT, message TEXT, "
        "created_at TEXT)"};
inline constexpr TableDef Modifier {"tblmodifier",
        "CREATE TABLE IF NOT EXISTS tblmodifier(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "cat_id TEXT, cat_name TEXT, modifier_selection INTEGER, min_selection INTEGER, "
        "dish_id TEXT)"};
inline constexpr TableDef MultiKitchenOrder {"tblmulti_kds",
        "CREATE TABLE IF NOT EXISTS tblmulti_kds(id INTEGER PRIMARY KEY, table_id TEXT, "
        "table_nm TEXT, user_id TEXT, user_name TEXT, order_no TEXT, token_number TEXT, "
        "order_id TEXT, order_time TEXT, rest_id TEXT, rest_uniq_id TEXT, order_type TEXT, "
        "cust_name TEXT, order_status TEXT, status TEXT, "
        "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)"};
inline constexpr TableDef MultiKitchenOrderDetail {"tblmulti_kdsdetail",
        "CREATE TABLE IF NOT EXISTS tblmulti_kdsdetail(id INTEGER PRIMARY KEY, order_id TEXT, "
        "dish_id TEXT, dnm TEXT, qty TEXT, status TEXT, unit_nm TEXT, weight TEXT, "
        "cuisine_id TEXT, detail_id TEXT, prenm TEXT, dishcmt TEXT, "
        "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)"};
inline constexpr TableDef OfflineOrder {"tblofflineorderInfo",
        "CREATE TABLE IF NOT EXISTS tblofflineorderInfo(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "restaurantid TEXT, runiqueid TEXT, brand_id TEXT, table_id TEXT, user_id TEXT, "
        "user_name TEXT, cashier_id TEXT, cashier_name TEXT, order_no TEXT, token_number TEXT, "
        "order_discount TEXT, cash TEXT, cust_address TEXT, cust_email TEXT, cust_name TEXT, "
        "trans_json TEXT, cust_phone TEXT, cust_birthdate TEXT, cust_custom TEXT, "
        "grand_total TEXT, pay_mode TEXT, return_cash TEXT, billdiscountamt TEXT, "
        "start_time TEXT, end_time TEXT, order_comment TEXT, no_people TEXT, offerid TEXT, "
        "offername TEXT, is_split TEXT, splitdata TEXT, rounding_json TEXT, redeem_points TEXT, "
        "order_timestamp TEXT, trans_id TEXT, extra1 TEXT, extra2 TEXT, tip TEXT, "
        "service_charge TEXT, is_merged TEXT, cardmembershipid TEXT, total_amt TEXT, tax TEXT, "
        "part_amt TEXT, part_flag TEXT, order_status TEXT, extra_charges TEXT, receipt_cnt TEXT, "
        "reelo_data TEXT, send_status TEXT)"};
inline constexpr TableDef OfflineOrderDetail {"tblofflineorderdetailInfo",
        "CREATE TABLE IF NOT EXISTS tblofflineorderdetailInfo("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, order_id TEXT, dish_id TEXT, dnm TEXT, "
        "change_dnm TEXT, qty TEXT, priceperdish TEXT, price TEXT, sold_by TEXT, tot_tax TEXT, "
        "tax_amt TEXT, purchase_id TEXT, purchase_nm TEXT, use_id TEXT, use_nm TEXT, "
        "sort_nm TEXT, unit_id TEXT, unit_nm TEXT, weight TEXT, price_without_tax TEXT, "
        "priceper_without_tax TEXT, taxdata TEXT, offer TEXT, disamount TEXT, var_array TEXT, "
        "add_time TEXT, status TEXT, prefid TEXT, prenm TEXT, discount TEXT, dishcmt TEXT, "
        "description TEXT)"};
inline constexpr TableDef Order {"tblorder",
        "CREATE TABLE IF NOT EXISTS tblorder(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "orderdata TEXT, issend TEXT, ordertime TEXT, user_id TEXT)"};
inline constexpr TableDef PaymentType {"tblpaymenttype",
        "CREATE TABLE IF NOT EXISTS tblpaymenttype(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "payment_type_id TEXT, type TEXT, charge_per TEXT, foodcout_wallet TEXT DEFAULT 'no', "
        "is_rounding TEXT DEFAULT 'off')"};
inline constexpr TableDef Preference {"tblpreference",
        "CREATE TABLE IF NOT EXISTS tblpreference(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "pre_id TEXT, pre_type TEXT, pre_name TEXT, pre_price TEXT, type TEXT, dish_id TEXT)"};
inline constexpr TableDef Printer {"tblprinter",
        "CREATE TABLE IF NOT EXISTS tblprinter(id INTEGER PRIMARY KEY, category_id TEXT, "
        "printer_name TEXT, printer_title TEXT, printer_detail TEXT, advance_printer TEXT, "
        "paper_width TEXT)"};
inline constexpr TableDef Queue {"tblqueue",
        "CREATE TABLE IF NOT EXISTS tblqueue(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "queuedata TEXT, queuetime TEXT)"};
inline constexpr TableDef SavePref {"tblsavepref",
        "CREATE TABLE IF NOT EXISTS tblsavepref(sp_key String PRIMARY KEY, sp_val TEXT)"};
inline constexpr TableDef Section {"tblsection",
        "CREATE TABLE IF NOT EXISTS tblsection(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "section_id TEXT, section_name TEXT)"};
inline constexpr TableDef Table {"tbltable",
        "CREATE TABLE IF NOT EXISTS tbltable(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "table_id TEXT(5), table_name TEXT, merge_tbl_id TEXT, section_id TEXT, "
        "table_status TEXT)"};
inline constexpr TableDef Unit {"tblunit",
        "CREATE TABLE IF NOT EXISTS tblunit(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "purchase_id TEXT, purchase_name TEXT, purchase_sortname TEXT, use_id TEXT, "
        "use_name TEXT, use_sortname TEXT, unit_formula TEXT)"};
inline constexpr TableDef Waiter {"tblwaiter",
        "CREATE TABLE IF NOT EXISTS tblwaiter(id INTEGER PRIMARY KEY AUTOINCREMENT, wid TEXT, "
        "wnm TEXT, allow_payment TEXT, clr TEXT, role TEXT, description TEXT, kdk_show TEXT, "
        "emp_code TEXT, fullname TEXT)"};

// The table's columns in create order, as its create statement names them; the one list of them.
QStringList columns(const TableDef &table);

// Sets the file's pragmas (WAL, synchronous FULL, no foreign keys), then creates the tables of a
// new file or upgrades an older one and sets user_version last, all in one transaction, so a
// half-done file is simply done again on the next open. False with the reason in `error` and, when
// given, the database's own code of the failed statement in `nativeCode`.
bool prepare(QSqlDatabase db, QString &error, QString *nativeCode = nullptr);

} // namespace DbSchema
