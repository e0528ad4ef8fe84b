// The running-table lists of the dine-in screen and the handhelds with 100 running tables of 20
// lines each (every tenth table has absorbed another, every fifth line is cancelled or served)
// among a day's finished orders, beside one bare grouped select giving the same figures.
#include "BareRatio.h"
#include "StoredOrderLines.h"
#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"
#include "orders/ActiveTablePojo.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

// Fills three tables with a fixed evening, then compares DBTable's two list calls with one SQL
// statement over the same rows. The sizes here fix all the ids: tables 1 to 100 are running and
// 101 to 110 absorbed, orders 1 to 2000 are finished and 2001 to 2100 running, one for each
// running table. The store functions and the checks both work from these constants, so a changed
// size has to keep their arithmetic whole. Each measured call also checks its list, so a fast but
// wrong answer is noticed.
constexpr int kRunning = 100;
constexpr int kLinesPerOrder = 20;
constexpr int kMergedEvery = 10; // running table i absorbs table kRunning + i / kMergedEvery
constexpr int kAbsorbed = kRunning / kMergedEvery;
constexpr int kFinished = 2000;
constexpr int kFinishedLines = 5;

bool storeTables()
{
    DbTransaction tx;
    QSqlQuery t(tx.database());
    t.prepare(QStringLiteral(
        "INSERT INTO %1 (id, table_id, table_name, merge_tbl_id, section_id, table_status) VALUES (?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBTable::TABLE)));
    for (int i = 1; i <= kRunning + kAbsorbed; ++i) {
        const bool absorbed = i > kRunning;
        // An absorbed table names its main table here: 101 gives (101 - 100) * 10 = 10, and 110
        // gives 100. Running tables get a null. Absorbed tables are active too; they stay out of
        // the bare select because no order is stored for them.
        const QVariant main = absorbed ? QVariant(QString::number((i - kRunning) * kMergedEvery)) : QVariant();
        if (!BareRatio::execWith(t,
                {i, QString::number(i), QStringLiteral("Table %1").arg(i), main, QString::number(1 + i % 3),
                    DBTable::STATUS_ACTIVE}))
            return false;
    }
    return tx.commit();
}

// The day's finished orders first, then one running order per table.
bool storeOrders()
{
    DbTransaction tx;
    QSqlQuery q(tx.database());
    q.prepare(QStringLiteral("INSERT INTO %1 (id, restaurantid, runiqueid, brand_id, table_id, user_id, user_name, "
                             "order_no, token_number, order_discount, billdiscountamt, start_time, no_people, "
                             "offerid, service_charge, is_merged, order_status, receipt_cnt, send_status) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBOfflineOrder::TABLE)));
    for (int i = 1; i <= kFinished + kRunning; ++i) {
        const bool running = i > kFinished;
        // Order 2001 goes to table 1 and order 2100 to table 100. Finished orders are spread over
        // the same hundred tables, 20 on each, so a query has to tell them apart by status and not
        // by table.
        const int table = running ? i - kFinished : 1 + i % kRunning;
        const bool merged = running && table % kMergedEvery == 0;
        if (!BareRatio::execWith(q,
                {i, QStringLiteral("15"), QStringLiteral("u15"), QStringLiteral("7"), QString::number(table),
                    QStringLiteral("3"), QStringLiteral("Asha"), QStringLiteral("A-%1").arg(i),
                    QString::number(i % 100), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("2026-12-15 09:30:00"), QStringLiteral("4"), QString(), QStringLiteral("0"),
                    merged ? QStringLiteral("yes") : QStringLiteral("no"),
                    running ? DBOfflineOrder::STATUS_RUNNING : QStringLiteral("3"), QStringLiteral("1"),
                    running ? QStringLiteral("no") : QStringLiteral("yes")}))
            return false;
    }
    return tx.commit();
}

// Lines interleaved across orders, as a busy evening adds them.
bool storeLines()
{
    DbTransaction tx;
    QSqlQuery q(tx.database());
    if (!StoredOrderLines::prepare(q))
        return false;
    const int finished = kFinished * kFinishedLines;
    const int running = kRunning * kLinesPerOrder;
    for (int i = 0; i < finished + running; ++i) {
        const int order = i < finished ? 1 + i % kFinished : kFinished + 1 + (i - finished) % kRunning;
        // The line's place in its order: every fifth cancelled, the others served, preparing or new.
        const int k = i < finished ? i / kFinished : (i - finished) / kRunning;
        // Over the 20 lines of a running order, k runs from 0 to 19 and gives 4 cancelled, 4
        // served, 4 preparing and 8 new lines. That leaves the 16 that plausible expects.
        const QString status = k % 5 == 0 ? QStringLiteral("3")
            : k % 5 == 1                  ? QStringLiteral("2")
            : k % 5 == 2                  ? QStringLiteral("1")
                                          : QStringLiteral("0");
        // As 100 is even, all the lines of one running order have the same parity of i: order 2001
        // has an option on every line, order 2002 on none. Its dishes repeat every five lines: 1,
        // 101, 201, 301 and 401.
        const StoredOrderLines::Line line {.orderId = QString::number(order),
            .dish = 1 + i % 500,
            .withOption = i % 2 == 0,
            .offered = i % 9 == 0,
            .status = status,
            .addTime = 1700000000000LL + i};
        if (!StoredOrderLines::insert(q, line))
            return false;
    }
    return tx.commit();
}

// Every figure the lists give, in one statement over the same rows.
QString bareSql()
{
    // The inner select narrows the lines to running orders before they are grouped, so the
    // finished ones are not summed. IS NOT '3' is also true for a null status, where a plain <>
    // would give null and drop the line from amount and cnt. TOTAL gives 0.0 when it has nothing
    // to add, where SUM would give null and make the whole difference null.
    return QStringLiteral(
        "SELECT t.table_id, t.table_name, t.section_id, o.*, f.amount, f.cnt, f.pending, f.s0, f.s1, f.s4, f.s2, "
        "(SELECT group_concat(m.table_name) FROM %1 m WHERE m.merge_tbl_id = t.table_id) "
        "FROM %1 t JOIN %2 o ON o.table_id = t.id LEFT JOIN (SELECT order_id, "
        "TOTAL(CASE WHEN status IS NOT '3' THEN price END) - TOTAL(CASE WHEN status IS NOT '3' THEN disamount END) "
        "AS amount, SUM(status IS NOT '3') AS cnt, SUM(status IN ('0', '1', '4')) AS pending, SUM(status = '0') AS s0, "
        "SUM(status = '1') AS s1, SUM(status = '4') AS s4, SUM(status = '2') AS s2 FROM %3 WHERE order_id IN "
        "(SELECT id FROM %2 WHERE send_status = 'no' AND order_status = '1') GROUP BY order_id) f "
        "ON f.order_id = o.id WHERE o.table_id IS NOT '0' AND o.send_status = 'no' AND o.order_status = '1' "
        "AND t.table_status = 'active' ORDER BY t.id, o.id")
        .arg(QLatin1String(DBTable::TABLE), QLatin1String(DBOfflineOrder::TABLE),
            QLatin1String(DBOfflineOrderDetail::TABLE));
}

void bare()
{
    // A wrong row count is only printed, and the run goes on; the message on stderr is the sign
    // that the ratio means nothing.
    if (BareRatio::bareRows(bareSql()) != kRunning)
        std::fprintf(stderr, "the bare select did not find the running tables\n");
}

// Four of each order's lines are cancelled; every tenth table has absorbed one.
bool plausible(qint64 lineCount, int merged)
{
    return lineCount == kLinesPerOrder * 4 / 5 && merged == kAbsorbed;
}

void BM_ActiveTables(benchmark::State &state)
{
    BareRatio::againstBare(state, bare, [] {
        const QList<ActiveTablePojo> list = DBTable::getActiveTables();
        benchmark::DoNotOptimize(list);
        int merged = 0;
        for (const ActiveTablePojo &t : list)
            merged += t.mergedTables.has_value();
        // The size is compared first, so first() is not reached on an empty list. A missing line
        // count becomes 0 and fails the check. Only the first table's count is looked at, while
        // the merged tables are counted over the whole list.
        return list.size() == kRunning && plausible(list.first().lineCount.value_or(0), merged)
            && list.first().statusCounts;
    });
}
BENCHMARK(BM_ActiveTables)->Unit(benchmark::kMicrosecond);

void BM_ActiveArray(benchmark::State &state)
{
    BareRatio::againstBare(state, bare, [] {
        const QList<Json> list = DBTable::getActiveArray();
        benchmark::DoNotOptimize(list);
        int merged = 0;
        for (const Json &m : list)
            merged += m.contains("merge_tbl");
        // The JSON form is checked by its keys: merge_tbl may be present only on the ten tables
        // that absorbed another, as its mere presence is counted.
        return list.size() == kRunning && plausible(list.first()["item_count"].get<qint64>(), merged);
    });
}
BENCHMARK(BM_ActiveArray)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return storeTables() && storeOrders() && storeLines(); });
}
