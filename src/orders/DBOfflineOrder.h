#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// Table orders (running, finished, cancelled) and their send status.
class DBOfflineOrder
{
public:
    static constexpr const char *TABLE = "tblofflineorderInfo";
    static constexpr const char *CREATE_OFFLINE_ORDER
        = "CREATE TABLE IF NOT EXISTS tblofflineorderInfo(id INTEGER PRIMARY KEY AUTOINCREMENT, "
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
          "reelo_data TEXT, send_status TEXT)";

    // The newest order (highest id) of that user in this outlet (settings rest_id and
    // rest_uniq_id): last_order_time (its start_time) and last_order_no (its order_no, "" when
    // NULL); none when there is no such order.
    static std::optional<QVariantMap> getLastOrder(const QString &userId);
    // The sitting label (extra2) of the newest order whose label begins with prefix, when that
    // order started today; else "".
    static QString getLastSitting(const QString &prefix);
};
