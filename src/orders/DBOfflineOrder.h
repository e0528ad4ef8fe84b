#pragma once

#include "orders/OutboxRows.h"
#include "orders/SendOrderPojo.h"

#include <QList>
#include <QString>
#include <QStringList>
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
    static constexpr OutboxRows ROWS {TABLE, "send_status"};

    // The newest order (highest id) of that user in this outlet (settings rest_id and
    // rest_uniq_id): last_order_time (its start_time) and last_order_no (its order_no, "" when
    // NULL); none when there is no such order.
    static std::optional<QVariantMap> getLastOrder(const QString &userId);
    // The sitting label (extra2) of the newest order whose label begins with prefix, when that
    // order started today; else "".
    static QString getLastSitting(const QString &prefix);

    // Orders not yet on the service: every row that is not "yes" (running orders included).
    static int getPendingcount();
    static int getFailcount();
    // Finished or cancelled orders waiting in "no", lowest id first.
    static QList<QVariantMap> getPending();
    // Moves the row to "queue" only from one of the given states; true when this call moved it.
    static bool claim(const QString &id, const QStringList &from);
    static void updateStatusqueue(const QString &id);
    static void updateStatusfail(const QString &id);
    static void updateSendStatus(const QString &id);
    static void setSendStatus(const QString &id, const QString &status);
    // Every "queue" row back to "no", except those whose post is still under way.
    static void updatestatustoallfail(const QStringList &inFlight = {});

    // The outgoing record with its lines. Without an id: the first finished or cancelled order in
    // "no". With an id and chkStatus: that order only when finished or cancelled. None when no row
    // qualifies; a row whose stored lists cannot be read gives none with *error set.
    static std::optional<SendOrderPojo> getSendData(
        const QString &orderId = QString(), bool chkStatus = true, QString *error = nullptr);
};
