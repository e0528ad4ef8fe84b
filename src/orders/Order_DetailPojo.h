#pragma once

#include "catalog/FieldPojo.h"
#include "orders/OrderDetailPojo.h"
#include "orders/SplitPojo.h"

#include <QMetaType>

// An order as the service sends it back, with its lines; fields named after its keys.
struct Order_DetailPojo {
    std::optional<QList<OrderDetailPojo>> order_details {};
    OptText amount {};
    OptText discount {};
    OptText bill_amt_discount {};
    OptText grand_total {};
    OptText rounding_json {};
    OptText redeem_points {};
    OptText service_charge {};
    OptText table_id {};
    OptText table_name {};
    OptText order_no {};
    OptText channel_order_id {};
    OptText token {};
    OptText display_token {};
    OptText order_type {};
    OptText order_comment {};
    OptText order_time {};
    OptText order_timestamp {};
    OptText appointment_start_time {};
    OptText appointment_end_time {};
    OptText delivery_charge {};
    OptText delivery_type {};
    OptText packaging_charge {};
    OptText is_split {};
    OptText total_split {};
    OptText part_payment_flag {};
    OptText part_payment_amt {};
    OptText offer_id {};
    OptText offer_name {};
    OptText pay_mode {};
    OptText payment_mode {};
    OptText payment_status {};
    OptText status {};
    OptText status_text {};
    OptText cust_name {};
    OptText cust_phone {};
    OptText cust_email {};
    OptText cust_address {};
    OptText cust_tax_id {};
    OptText cust_birth_date {};
    OptText note {};
    OptText cash {};
    OptText change_cash {};
    std::optional<QList<Tax>> taxes_data {};
    std::optional<QList<SplitPojo>> split_data {};
    OptText no_of_people {};
    OptText driver_id {};
    OptText driver_name {};
    OptText cust_points {};
    OptText txn_id {};
    OptText sitting {};
    OptText tip {};
    OptText customer_data {};
    OptText card_number {};
    OptText card_issue_date {};
    OptText card_expiry_date {};
    OptText item_album_img_url {};
    OptText order_id {};
    OptText delivery_pickup_datetime {};
    OptText rider_status {};
    OptText is_advance_order {};
    OptText extra_charges {};
    OptText extra_json {};
    OptText platform_type {};
    std::optional<QList<FieldPojo>> customer_custom_fields {};
    // The preparation minutes the online order list chose for the order: in memory only, never
    // read from or written to its JSON.
    OptText prepTime {};
    // What the service paid back on a cancel or an update, and the pay mode it went by: read
    // when the reply has them, never written to the order's JSON.
    OptText refund_amount {};
    OptText refund_amt_pay_mode {};

    static std::optional<Order_DetailPojo> fromJson(const Json &obj, QString *error = nullptr);
    // From the reply of the cloud table-order detail; the caller fills ids, table, token and time.
    static std::optional<Order_DetailPojo> fromOrderJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};

// Travels as a route argument ("UpdateOrder").
Q_DECLARE_METATYPE(Order_DetailPojo)
