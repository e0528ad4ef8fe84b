#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>
#include <optional>

// The JSON requests of the local order server, one record each, read from the object that
// LanProtocol::classify decoded. Members keep the wire names. Every value is a text unless said
// otherwise; a required field that is absent (or null) or a field that is not of its kind fails
// the read, and the server then drops the request without a reply. Fields that travel inside the
// request's "msg" are read from that text decoded once more. `user_ip` is the address a reply is
// sent to (and echoed back as "client_ip").
namespace LanProtocol {

struct StartNewOrder {
    QString rest_id, rest_uniq_id, table_id, token_number, order_no, userid, noppl, usernm;
    QString cust_nm, cust_ph; // "" when absent
    OptText sitting;
    OptText user_ip;
    static std::optional<StartNewOrder> read(const Json &request, QString *error = nullptr);
};

struct GetOrderDetail {
    QString userid;
    QString orderid; // any JSON value, in its text form
    OptText user_ip;
    static std::optional<GetOrderDetail> read(const Json &request, QString *error = nullptr);
};

// One variant of a handheld line.
struct LineVariant {
    OptText amount, amount_wt, id, name;
    QString quantity; // "1" when absent or empty
};

// One line of "updateOrder", as a handheld sends it.
struct HandheldLine {
    QString dish_id;
    OptText dish_name, price, priceperdish, price_wt, tot_tax, soldby, qty, pre_nm, pre_id, tax_amt, pref_flag,
        cuisine_id;
    OptText priceper_wt, tot_disc, comment;
    // Read when soldby is not "each"; on an "each" line only text values are kept, failing nothing.
    // The order server keeps them for a dish its catalog sells by weight, whatever soldby says.
    OptText weight, uu_id, uu_nm, pu_id, pu_nm, u_id, u_nm, sortnm;
    OptText offer;
    OptText tax; // text of {"taxdata": [...]}
    Json taxdata; // the decoded "taxdata" list when tax is not empty; null otherwise
    QList<LineVariant> var_array; // empty unless var_array is a list with entries
    QString oi_time; // the handheld's time stamp of the line, required

    static std::optional<HandheldLine> read(const Json &line, QString *error = nullptr);
};

struct UpdateOrder {
    QString oid;
    // The lines in order, up to the first that could not be read; lineError then says why, and
    // the server ends the request once the lines before it are stored.
    QList<HandheldLine> lines;
    QString lineError;
    bool has_table_id = false; // only its presence counts: then no reply
    OptText user_ip;
    // None also when "msg" is empty: nothing happens then.
    static std::optional<UpdateOrder> read(const Json &request, QString *error = nullptr);
};

struct CancelItem {
    QString orderdetail_id;
    OptText order_id;
    OptText user_ip;
    static std::optional<CancelItem> read(const Json &request, QString *error = nullptr);
};

struct CancelOrder {
    QString order_id;
    QString table_id; // "0" when empty or null; the field itself must be there
    OptText user_ip;
    static std::optional<CancelOrder> read(const Json &request, QString *error = nullptr);
};

struct UpdateDiscountOffer {
    QString order_id;
    QString disc_json, offer_id, offer_name, bill_disc_amt, service_charge; // "" when absent
    OptText user_ip;
    static std::optional<UpdateDiscountOffer> read(const Json &request, QString *error = nullptr);
};

// The payment fields of finishing and splitting a table order.
struct TablePayment {
    OptText cash, cust_address, cust_email, cust_name, cust_phone, cust_tax_no, grand_total, order_comment, pay_mode,
        return_cash, total_amt, taxes, issplit, split_array, extra_charges;
    // finishOrder only.
    OptText rounding_json, redeem_points, trans_id, tip;
};

struct FinishOrder {
    QString order_id, tabel_id;
    QString is_merge; // "" when absent
    TablePayment payment;
    OptText user_ip;
    static std::optional<FinishOrder> read(const Json &request, QString *error = nullptr);
};

struct ChangeTable {
    QString old_table_id, new_table_id, order_id;
    OptText user_id;
    OptText user_ip;
    static std::optional<ChangeTable> read(const Json &request, QString *error = nullptr);
};

struct SplitOrder {
    QString rest_id, rest_uniq_id, table_id, token_number, order_no, userid;
    QString noppl, cust_nm, cust_ph; // "" when absent
    OptText sitting, usernm, order_id, order_detail_ids;
    TablePayment payment; // "taxes" may be any JSON value: kept as its JSON text
    Json msg; // the decoded "msg", which the reply sends back
    OptText user_ip;
    static std::optional<SplitOrder> read(const Json &request, QString *error = nullptr);
};

struct AddMergeTables {
    QString sel_tbl; // comma list of table ids
    QString main_table_id, main_order_id; // from the text of {"table_id", "order_id"} in "main_tbl"
    static std::optional<AddMergeTables> read(const Json &request, QString *error = nullptr);
};

struct UpdateItemStatus {
    QString status, id;
    QString msg; // the request's "msg" text, which the reply sends back unchanged
    OptText user_ip;
    static std::optional<UpdateItemStatus> read(const Json &request, QString *error = nullptr);
};

struct UpdatePaymentTrans {
    QString order_id, trans_id, merchant_id, qr_string;
    OptText user_ip;
    static std::optional<UpdatePaymentTrans> read(const Json &request, QString *error = nullptr);
};

struct Disconnect {
    QString device_id;
    OptText ip;
    static std::optional<Disconnect> read(const Json &request, QString *error = nullptr);
};

struct CheckConnection {
    OptText ip;
    static std::optional<CheckConnection> read(const Json &request, QString *error = nullptr);
};

// A kitchen display started or served one kitchen line.
struct KitchenItemStatus {
    QString orderdetailid;
    OptText status, tblId, orderTbl_OrderId, orderTbl_detailId;
    static std::optional<KitchenItemStatus> read(const Json &request, QString *error = nullptr);
};

// A kitchen display served a whole kitchen order.
struct KitchenOrderStatus {
    QString order_id;
    static std::optional<KitchenOrderStatus> read(const Json &request, QString *error = nullptr);
};

// A kitchen display started or served several lines of one kitchen order.
struct KitchenItemsStatus {
    QString order_id, orderdetailids;
    OptText orderTbl_DetailIds, status, tblId, orderTbl_OrderId;
    static std::optional<KitchenItemsStatus> read(const Json &request, QString *error = nullptr);
};

} // namespace LanProtocol
