/*
 * Converts a table order between its struct and its database row. On the way out, toMap builds the
 * columns for a newly opened order. On the way in, fromMap and fromRow share one template that
 * copies the plain text columns through a table of member pointers and then treats the id, the
 * total, the receipt count and the custom fields one by one. The two directions are not mirror
 * images: toMap writes fewer columns than are read and puts fixed values in the two status
 * columns.
 */
#include "orders/OfflineOrder.h"

#include "catalog/RecordText.h"

#include <QDebug>

namespace {

// Ties one text member to its column, so that a single loop can fill them. The pointer type admits
// OptText members alone; a number or a list has to be read by hand in readOrder.
struct OfflineOrderColumn {
    OptText OfflineOrder::*member;
    const char *column;
};

// The text members a row read gives back, each from its column. The outlet ids, the taxes, the
// customer's tax id and the loyalty redemption are not read back.
constexpr OfflineOrderColumn kOfflineOrderColumns[] = {
    {&OfflineOrder::table_id, "table_id"},
    {&OfflineOrder::userid, "user_id"},
    {&OfflineOrder::username, "user_name"},
    {&OfflineOrder::order_no, "order_no"},
    {&OfflineOrder::token_number, "token_number"},
    {&OfflineOrder::send_status, "send_status"},
    {&OfflineOrder::order_status, "order_status"},
    {&OfflineOrder::starttime, "start_time"},
    {&OfflineOrder::otimestamp, "order_timestamp"},
    {&OfflineOrder::cust_name, "cust_name"},
    {&OfflineOrder::cust_phone, "cust_phone"},
    {&OfflineOrder::order_discount, "order_discount"},
    {&OfflineOrder::no_of_people, "no_people"},
    {&OfflineOrder::offerid, "offerid"},
    {&OfflineOrder::offernm, "offername"},
    {&OfflineOrder::bill_amt_discount, "billdiscountamt"},
    {&OfflineOrder::sitting, "extra2"},
    {&OfflineOrder::service_charge, "service_charge"},
    {&OfflineOrder::cashier_id, "cashier_id"},
    {&OfflineOrder::cashier_name, "cashier_name"},
    {&OfflineOrder::cash, "cash"},
    {&OfflineOrder::cust_address, "cust_address"},
    {&OfflineOrder::cust_email, "cust_email"},
    {&OfflineOrder::trans_json, "trans_json"},
    {&OfflineOrder::grand_total, "grand_total"},
    {&OfflineOrder::pay_mode, "pay_mode"},
    {&OfflineOrder::return_cash, "return_cash"},
    {&OfflineOrder::order_comment, "order_comment"},
    {&OfflineOrder::is_split, "is_split"},
    {&OfflineOrder::splitdata, "splitdata"},
    {&OfflineOrder::rounding_json, "rounding_json"},
    {&OfflineOrder::redeem_points, "redeem_points"},
    {&OfflineOrder::trans_id, "trans_id"},
    {&OfflineOrder::tip, "tip"},
    {&OfflineOrder::is_merged, "is_merged"},
    {&OfflineOrder::total_amt, "total_amt"},
    {&OfflineOrder::part_amt, "part_amt"},
    {&OfflineOrder::part_flag, "part_flag"},
    {&OfflineOrder::extra_charges, "extra_charges"},
};

} // namespace

// Keeps "not given" apart from "given but empty". A null QString inside a QVariant can still reach
// the database as NULL in Qt SQL, so a set text that is null is replaced by a real empty string.
QVariant OfflineOrder::columnOf(const OptText &text)
{
    if (!text)
        return QVariant();
    return text->isNull() ? QVariant(QStringLiteral("")) : QVariant(*text);
}

QVariantMap OfflineOrder::toMap()
{
    // Must run before the map is built, because the map takes its order_comment from this member.
    // This write is also why the method cannot be const.
    if (!order_comment)
        order_comment = QStringLiteral("");
    // These keys are in every map, so an unset member gives an explicit empty QVariant. The
    // customer and cashier keys further down are left out altogether when unset.
    QVariantMap m {
        {QStringLiteral("restaurantid"), columnOf(restaurantid)},
        {QStringLiteral("runiqueid"), columnOf(runiqueid)},
        {QStringLiteral("table_id"), columnOf(table_id)},
        {QStringLiteral("user_id"), columnOf(userid)},
        {QStringLiteral("user_name"), columnOf(username)},
        {QStringLiteral("order_no"), columnOf(order_no)},
        {QStringLiteral("token_number"), columnOf(token_number)},
        {QStringLiteral("send_status"), QStringLiteral("no")},
        {QStringLiteral("order_status"), QStringLiteral("1")},
        {QStringLiteral("start_time"), columnOf(starttime)},
        {QStringLiteral("order_timestamp"), columnOf(otimestamp)},
    };
    // Tests for set, not for filled: a name given as "" is still written as "".
    if (cust_name)
        m.insert(QStringLiteral("cust_name"), columnOf(cust_name));
    if (cust_phone)
        m.insert(QStringLiteral("cust_phone"), columnOf(cust_phone));
    // An order with a sitting label gets extra2 and goes without is_merged, order_comment and
    // no_people; any other order gets those three and no extra2. With sitting "Patio", for
    // example, a comment held by the object does not reach the map.
    if (JsonText::filled(sitting)) {
        m.insert(QStringLiteral("extra2"), *sitting);
    } else {
        m.insert(QStringLiteral("is_merged"), QStringLiteral("no"));
        m.insert(QStringLiteral("order_comment"), columnOf(order_comment));
        m.insert(QStringLiteral("no_people"), columnOf(no_of_people));
    }
    if (JsonText::filled(extra_charges))
        m.insert(QStringLiteral("extra_charges"), *extra_charges);
    // A count of zero is left out, and readOrder gives 0 for a value that is not a number, so
    // nothing is lost by it.
    if (receiptCnt > 0)
        m.insert(QStringLiteral("receipt_cnt"), receiptCnt);
    if (cashier_id)
        m.insert(QStringLiteral("cashier_id"), columnOf(cashier_id));
    if (cashier_name)
        m.insert(QStringLiteral("cashier_name"), columnOf(cashier_name));
    return m;
}

namespace {

// The overloads of valueOf and has hide the two key types, QString for a map and a Latin-1 view
// for a Row, so that readOrder is written once. In a map a missing column and an empty one both
// give an invalid QVariant here; has is what tells them apart.
QVariant valueOf(const QVariantMap &row, const char *column)
{
    return row.value(QString::fromLatin1(column));
}
QVariant valueOf(const CatalogSql::Row &row, const char *column)
{
    return row.value(QLatin1StringView(column));
}
bool has(const QVariantMap &row, const char *column)
{
    return row.contains(QString::fromLatin1(column));
}
bool has(const CatalogSql::Row &row, const char *column)
{
    return row.contains(QLatin1StringView(column));
}

// Builds the order from either kind of row. The table's name is not among the columns read, so
// tblnm stays unset until a caller fills it.
template <typename RowT> OfflineOrder readOrder(const RowT &row)
{
    OfflineOrder o;
    // Goes through toString, so the id is set whatever the column held. The warning below relies
    // on that when it dereferences o.id.
    o.id = valueOf(row, "id").toString();
    for (const OfflineOrderColumn &c : kOfflineOrderColumns)
        o.*c.member = RecordText::fromColumn(row, c.column);
    // Only an unset total becomes "0"; an empty text stays as it is.
    if (!o.total_amt)
        o.total_amt = QStringLiteral("0");
    bool counted = false;
    // Read as text, so surrounding blanks do no harm: " 3 " gives 3, while "" and "3.0" give 0.
    const int count = valueOf(row, "receipt_cnt").toString().trimmed().toInt(&counted);
    o.receiptCnt = counted ? count : 0;
    // Rows of a file made before these columns existed do not have them.
    if (has(row, "cust_birthdate"))
        o.cust_birthdate = RecordText::fromColumn(row, "cust_birthdate");
    if (has(row, "cust_custom")) {
        const OptText custom = RecordText::fromColumn(row, "cust_custom");
        // An empty column means no custom fields and is passed over without a log line; only a
        // text that fails to parse is reported.
        if (JsonText::filled(custom)) {
            QString error;
            o.customFields = JsonText::readListText<FieldPojo>(*custom, FieldPojo::fromJson, &error);
            if (!o.customFields)
                qWarning().noquote() << "table order" << *o.id << "has custom fields that cannot be read:" << error;
        }
    }
    return o;
}

} // namespace

OfflineOrder OfflineOrder::fromMap(const QVariantMap &row)
{
    return readOrder(row);
}

OfflineOrder OfflineOrder::fromRow(const CatalogSql::Row &row)
{
    return readOrder(row);
}

// An unset table_id does not count as table "0" and falls through to the table's name. For
// example, table "0" with sitting "Bar" gives "Bar", and table "7" named "T7" gives "T7". An order
// fresh from fromMap or fromRow gives "" for a real table until tblnm has been filled.
QString OfflineOrder::tableLabel() const
{
    if (table_id.value_or(QString()) == u"0")
        return sitting.value_or(QString());
    return tblnm.value_or(QString());
}
