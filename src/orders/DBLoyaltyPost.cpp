/*
 * Keeps loyalty posts in a table and decides which of them may be sent. A post is stored with add,
 * picked with next or dueById, and given its result with setOutcome. All reads go through
 * loyaltyRows, which adds the caller's condition to one common SELECT. The rule for a due post is
 * split into an SQL text and a list of values, which must be changed together.
 */
#include "orders/DBLoyaltyPost.h"

#include "catalog/CatalogSql.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"

namespace {

// loyaltyRowOf looks the values up by these names, so a new column has to be added here, there and
// in add.
const QString LOYALTY_COLUMNS = QStringLiteral(
    "id, service, kind, endpoint, body, is_form, order_no, order_store, order_row, brand_id, send_status, message, "
    "created_at");

LoyaltyPostRow loyaltyRowOf(const QVariantMap &m)
{
    LoyaltyPostRow r;
    r.id = m.value(QStringLiteral("id")).toString();
    r.service = m.value(QStringLiteral("service")).toString();
    r.kind = m.value(QStringLiteral("kind")).toString();
    r.endpoint = m.value(QStringLiteral("endpoint")).toString();
    // A stored body that cannot be parsed is read as an empty object, so the row itself is still
    // returned.
    r.body = JsonText::parse(m.value(QStringLiteral("body")).toString()).value_or(Json::object());
    r.isForm = m.value(QStringLiteral("is_form")).toString() == u"1";
    r.orderNo = m.value(QStringLiteral("order_no")).toString();
    r.orderStore = m.value(QStringLiteral("order_store")).toString();
    r.orderRow = m.value(QStringLiteral("order_row")).toString();
    r.brandId = m.value(QStringLiteral("brand_id")).toString();
    r.sendStatus = m.value(QStringLiteral("send_status")).toString();
    r.message = m.value(QStringLiteral("message")).toString();
    r.createdAt = m.value(QStringLiteral("created_at")).toString();
    return r;
}

// The condition must use the alias p for the posts table. It is joined on after arg has run, so a
// percent sign in it is left alone.
QList<LoyaltyPostRow> loyaltyRows(const QString &where, const QVariantList &values)
{
    QList<LoyaltyPostRow> out;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 p ").arg(LOYALTY_COLUMNS, QLatin1String(DBLoyaltyPost::TABLE))
        + where;
    for (const QVariantMap &m : CatalogSql::select(sql, values))
        out << loyaltyRowOf(m);
    return out;
}

// A post goes once its order is on the service (a row gone from the store holds nobody back) and,
// for a reversal, once no award of the same bill is still unanswered.
QString loyaltyDueWhere()
{
    // IS NOT also counts NULL as different, so an order whose state was never set holds its post
    // back; with <> the comparison would give NULL and the post would slip through. An award for
    // bill 57 in state SEND_NO or SEND_QUEUE blocks the reversal of bill 57 at the same service,
    // but not at another one.
    return QStringLiteral(
        "WHERE p.send_status = ? "
        "AND NOT (p.order_store = '%1' AND EXISTS (SELECT 1 FROM %1 o WHERE o.id = p.order_row AND o.issend IS NOT ?)) "
        "AND NOT (p.order_store = '%2' AND EXISTS (SELECT 1 FROM %2 t WHERE t.id = p.order_row "
        "AND t.send_status IS NOT ?)) "
        "AND NOT (p.kind = 'reversal' AND EXISTS (SELECT 1 FROM %3 a WHERE a.kind = 'award' "
        "AND a.service = p.service AND a.order_no = p.order_no AND a.send_status IN (?, ?))) ")
        .arg(QLatin1String(DBOrder::TABLE), QLatin1String(DBOfflineOrder::TABLE), QLatin1String(DBLoyaltyPost::TABLE));
}

QVariantList loyaltyDueValues()
{
    // The order follows the question marks in loyaltyDueWhere: the post's own state, the sent
    // state for each of the two order tables, then the two states in which an award is still open.
    return {DBOrder::SEND_NO, DBOrder::SEND_YES, DBOrder::SEND_YES, DBOrder::SEND_NO, DBOrder::SEND_QUEUE};
}

} // namespace

qint64 DBLoyaltyPost::add(const LoyaltyPostRow &row)
{
    // The row's id is not passed on; the new one is the return value. An empty state becomes
    // SEND_NO, which is the state loyaltyDueWhere looks for, so such a post waits to be sent.
    QVariantMap m {{QStringLiteral("service"), row.service}, {QStringLiteral("kind"), row.kind},
        {QStringLiteral("endpoint"), row.endpoint}, {QStringLiteral("body"), JsonText::dump(row.body)},
        {QStringLiteral("is_form"), row.isForm ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("order_no"), row.orderNo}, {QStringLiteral("order_store"), row.orderStore},
        {QStringLiteral("order_row"), row.orderRow}, {QStringLiteral("brand_id"), row.brandId},
        {QStringLiteral("send_status"), row.sendStatus.isEmpty() ? DBOrder::SEND_NO : row.sendStatus},
        {QStringLiteral("message"), row.message}, {QStringLiteral("created_at"), row.createdAt}};
    return CatalogSql::insert(TABLE, m);
}

std::optional<LoyaltyPostRow> DBLoyaltyPost::next()
{
    // The smallest id goes first among the posts that are due, so a blocked post does not hold up
    // later ones. This only reads: until setOutcome stores another state, the next call can return
    // the same post.
    const QList<LoyaltyPostRow> rows = loyaltyRows(loyaltyDueWhere() + QStringLiteral("ORDER BY p.id LIMIT 1"),
                                                   loyaltyDueValues());
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<LoyaltyPostRow> DBLoyaltyPost::dueById(const QString &id)
{
    QVariantList values = loyaltyDueValues();
    // The id must come last, since its question mark follows those of the due rule.
    values << id;
    const QList<LoyaltyPostRow> rows = loyaltyRows(loyaltyDueWhere() + QStringLiteral("AND p.id = ?"), values);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Ignores the due rule, so it also finds posts that are blocked or already answered.
std::optional<LoyaltyPostRow> DBLoyaltyPost::byId(const QString &id)
{
    const QList<LoyaltyPostRow> rows = loyaltyRows(QStringLiteral("WHERE p.id = ?"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

bool DBLoyaltyPost::setOutcome(const QString &id, const QString &status, const QString &message)
{
    // Success means exactly one changed row, so an id that matches no post gives false. The
    // message is replaced each time, and leaving it out clears an earlier one.
    return CatalogSql::execute(QStringLiteral("UPDATE %1 SET send_status = ?, message = ? WHERE id = ?")
                                   .arg(QLatin1String(TABLE)),
               {status, message, id})
        == 1;
}

QList<LoyaltyPostRow> DBLoyaltyPost::ofOrder(const QString &orderStore, const QString &orderRow)
{
    // Both values are needed, because row ids from two order tables can be equal: row 12 may exist
    // in each.
    return loyaltyRows(QStringLiteral("WHERE p.order_store = ? AND p.order_row = ? ORDER BY p.id"),
                       {orderStore, orderRow});
}

QList<LoyaltyPostRow> DBLoyaltyPost::all()
{
    // No condition is set, so posts in every state are returned, lowest id first.
    return loyaltyRows(QStringLiteral("ORDER BY p.id"), {});
}
