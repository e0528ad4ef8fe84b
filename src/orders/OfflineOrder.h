#pragma once

#include "catalog/FieldPojo.h"
#include "core/Json.h"

#include <QList>
#include <QMetaType>
#include <QVariantMap>

namespace CatalogSql {
class Row;
}

// One table order as its row holds it. Every text is unset until given; the members up to
// service_charge are the ones an opener names, in that order, so they can be given by name.
struct OfflineOrder {
    OptText id {};
    OptText restaurantid {};
    OptText runiqueid {};
    OptText table_id {};
    OptText tblnm {}; // the table's name, filled by the reads that look it up; "" for table "0"
    OptText userid {};
    OptText username {};
    OptText order_no {};
    OptText token_number {};
    OptText send_status {};
    OptText order_status {};
    OptText starttime {};
    OptText otimestamp {};
    OptText cust_name {};
    OptText cust_phone {};
    OptText order_discount {};
    OptText no_of_people {};
    OptText offerid {};
    OptText offernm {};
    OptText bill_amt_discount {};
    OptText sitting {}; // the label of an other sitting (extra2)
    OptText service_charge {};

    OptText cashier_id {};
    OptText cashier_name {};
    OptText cash {};
    OptText cust_address {};
    OptText cust_email {};
    OptText trans_json {};
    OptText cust_birthdate {};
    OptText grand_total {};
    OptText pay_mode {};
    OptText return_cash {};
    OptText order_comment {};
    OptText is_split {};
    OptText splitdata {};
    OptText rounding_json {};
    OptText redeem_points {};
    OptText trans_id {};
    OptText extra1 {}; // the customer's tax id
    OptText tip {};
    OptText is_merged {};
    OptText total_amt {};
    OptText tax {};
    OptText part_amt {};
    OptText part_flag {};
    OptText extra_charges {};
    OptText reelo_data {};

    int receiptCnt = 0;
    OptText paymentTypeName {}; // not stored: filled by the order list and the payment dialog
    std::optional<QList<FieldPojo>> customFields {}; // cust_custom read; absent when there are none

    // The columns an opened order is inserted with. An unset order comment becomes "" on this
    // object too; the statuses are always running and unsent, whatever the object holds.
    QVariantMap toMap();
    // What the order is called on screen and in the kitchen: the sitting label for table "0",
    // else the table's name.
    QString tableLabel() const;
    // A text as its column: NULL when unset, the text (an empty one too) when set.
    static QVariant columnOf(const OptText &text);
    // A row read back. A stored custom-field list that cannot be read is logged and left absent,
    // so the order itself can still be shown and paid.
    static OfflineOrder fromMap(const QVariantMap &row);
    // The same from a select's Row.
    static OfflineOrder fromRow(const CatalogSql::Row &row);
};

Q_DECLARE_METATYPE(OfflineOrder)
