// The table orders as the upload and the order history read them, with 20,000 orders kept on the
// terminal and their lines: the first page of the order list, the counts, and the next order to
// send (30 lines), each beside a bare select of the same rows.
#include "BareRatio.h"
#include "BenchRun.h"
#include "StoredOrderLines.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBPaymentType.h"
#include "core/DbTransaction.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

// More than a page of finished orders in the smoke run too.
const int kOrders = BenchRun::size(20000, 1200);
constexpr int kLinesPerOrder = 5;
constexpr int kNextLines = 30;
const int kNextOrder = kOrders / 2; // the one order not yet sent
constexpr int kRunning = 40; // the newest orders are still open at their tables
constexpr int kTables = 50;
constexpr int kPayTypes = 5;

bool storeTablesAndPayTypes()
{
    DbTransaction tx;
    QSqlQuery t(tx.database()), p(tx.database());
    t.prepare(QStringLiteral("INSERT INTO %1 (id, table_id, table_name, table_status) VALUES (?, ?, ?, ?)")
                  .arg(QLatin1String(DBTable::TABLE)));
    p.prepare(QStringLiteral("INSERT INTO %1 (payment_type_id, type, charge_per) VALUES (?, ?, '0')")
                  .arg(QLatin1String(DBPaymentType::TABLE)));
    for (int i = 1; i <= kTables; ++i)
        if (!BareRatio::execWith(t, {i, QString::number(i), QStringLiteral("Table %1").arg(i), DBTable::STATUS_ACTIVE}))
            return false;
    for (int i = 1; i <= kPayTypes; ++i)
        if (!BareRatio::execWith(p, {QString::number(i), QStringLiteral("Type %1").arg(i)}))
            return false;
    return tx.commit();
}

// Finished orders, every tenth cancelled, all sent but one; a few left in "queue" by a crash; the
// newest still running. Every seventh is a sitting, every eleventh part paid.
bool storeOrders()
{
    DbTransaction tx;
    QSqlQuery q(tx.database());
    q.prepare(QStringLiteral(
        "INSERT INTO %1 (id, restaurantid, runiqueid, brand_id, table_id, user_id, user_name, cashier_id, "
        "cashier_name, order_no, token_number, order_discount, cash, cust_name, cust_phone, grand_total, pay_mode, "
        "return_cash, billdiscountamt, start_time, end_time, order_comment, no_people, offerid, offername, is_split, "
        "splitdata, rounding_json, order_timestamp, extra2, service_charge, is_merged, total_amt, tax, part_flag, "
        "order_status, receipt_cnt, send_status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?)")
                  .arg(QLatin1String(DBOfflineOrder::TABLE)));
    const QString tax = QStringLiteral(R"([{"tax_name":"VAT","tax_per":"5","tax_value":"11.43"}])");
    const QString discount = QStringLiteral(R"({"discount_amount":"10.00","discount_per":"0"})");
    for (int i = 1; i <= kOrders; ++i) {
        const bool sitting = i % 7 == 0;
        const bool running = i > kOrders - kRunning;
        const QString send = i == kNextOrder || running ? QStringLiteral("no")
            : i <= 3                                    ? QStringLiteral("queue")
                                                        : QStringLiteral("yes");
        const QString status = running ? QStringLiteral("1") : i % 10 ? QStringLiteral("3") : QStringLiteral("4");
        const QString payMode = i % 11 ? QString::number(1 + i % kPayTypes) : QStringLiteral("-2");
        if (!BareRatio::execWith(q,
                {i, QStringLiteral("15"), QStringLiteral("u15"), QStringLiteral("7"),
                    sitting ? QStringLiteral("0") : QString::number(1 + i % kTables), QStringLiteral("3"),
                    QStringLiteral("Asha"), QStringLiteral("8"), QStringLiteral("Ravi"), QStringLiteral("A-%1").arg(i),
                    QString::number(i % 100), discount, QStringLiteral("300.00"), QStringLiteral("Mira"),
                    QStringLiteral("5550101"), QStringLiteral("240.00"), payMode, QStringLiteral("60.00"),
                    QStringLiteral("10.00"), QStringLiteral("2026-12-15 09:30:00"),
                    QStringLiteral("2026-12-15 10:30:00"), QString(), QStringLiteral("4"), QString(), QString(),
                    QStringLiteral("no"), QString(), QString(), QStringLiteral("1797240600000"),
                    sitting ? QStringLiteral("153-%1").arg(i) : QVariant(), QString(), QStringLiteral("no"),
                    QStringLiteral("228.57"), tax, QStringLiteral("no"), status, QStringLiteral("1"), send}))
            return false;
    }
    return tx.commit();
}

// The other orders' lines spread between each other as a day leaves them; the next order's 30
// among them.
bool storeLines()
{
    DbTransaction tx;
    QSqlQuery q(tx.database());
    if (!StoredOrderLines::prepare(q))
        return false;
    const int others = (kOrders - 1) * kLinesPerOrder;
    int nextStored = 0;
    for (int i = 0; i < others + kNextLines; ++i) {
        // One line of the next order in every few thousand, so its lines are far apart in the table.
        const bool next = nextStored < kNextLines && i % ((others + kNextLines) / kNextLines) == 0;
        nextStored += next;
        int order = 1 + i % kOrders;
        if (!next && order == kNextOrder)
            order = kNextOrder + 1;
        const StoredOrderLines::Line line {.orderId = QString::number(next ? kNextOrder : order),
            .dish = 1 + i % 500,
            .withOption = i % 2 == 0,
            .offered = i % 9 == 0,
            .status = i % 5 ? QStringLiteral("2") : QStringLiteral("3"),
            .addTime = 1700000000000LL + i};
        if (!StoredOrderLines::insert(q, line))
            return false;
    }
    return nextStored == kNextLines && tx.commit();
}

int bareCount(const QString &sql)
{
    QSqlQuery q(DBCuisine::database());
    q.setForwardOnly(true);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

QString ordersSql(const char *text)
{
    return QString::fromLatin1(text)
        .replace(QLatin1String("%1"), QLatin1String(DBOfflineOrder::TABLE))
        .replace(QLatin1String("%2"), QLatin1String(DBTable::TABLE));
}

void BM_OrdersPage1(benchmark::State &state)
{
    const QString bare = ordersSql("SELECT * FROM %1 WHERE order_status IN ('3', '4') ORDER BY id DESC LIMIT 500");
    BareRatio::againstBare(
        state,
        [&] {
            if (BareRatio::bareRows(bare) != DBOfflineOrder::PAGE_SIZE)
                std::fprintf(stderr, "the bare page is not full\n");
        },
        [] {
            const QList<OfflineOrder> page = DBOfflineOrder::getOrders(1);
            benchmark::DoNotOptimize(page);
            return page.size() == DBOfflineOrder::PAGE_SIZE && page.first().id == QString::number(kOrders - kRunning)
                && page.first().paymentTypeName;
        });
}
BENCHMARK(BM_OrdersPage1)->Unit(benchmark::kMicrosecond);

// The upload's counts, the dine-in screen's repair count and the device view's total.
void BM_Counts(benchmark::State &state)
{
    const QStringList bare {
        ordersSql("SELECT COUNT(*) FROM %1 WHERE send_status IS NULL OR send_status < 'yes' OR send_status > 'yes'"),
        ordersSql("SELECT COUNT(*) FROM %1 WHERE send_status = 'queue'"),
        ordersSql("SELECT COUNT(*) FROM %1 o JOIN %2 t ON t.id = o.table_id WHERE o.table_id IS NOT '0' AND "
                  "o.send_status = 'no' AND o.order_status = '1' AND t.table_status = 'inactive'"),
        ordersSql("SELECT COUNT(*) FROM %1")};
    BareRatio::againstBare(
        state,
        [&] {
            for (const QString &sql : bare)
                benchmark::DoNotOptimize(bareCount(sql));
        },
        [] {
            const int pending = DBOfflineOrder::getPendingcount(), failed = DBOfflineOrder::getFailcount();
            const int repair = DBOfflineOrder::getPendingFinish(), all = DBOfflineOrder::getCount();
            return pending == kRunning + 4 && failed == 3 && repair == 0 && all == kOrders;
        });
}
BENCHMARK(BM_Counts)->Unit(benchmark::kMicrosecond);

void BM_NextToSend(benchmark::State &state)
{
    const QString row
        = ordersSql("SELECT * FROM %1 WHERE send_status = 'no' AND order_status IN ('3', '4') ORDER BY id LIMIT 1");
    const QString lines = QStringLiteral("SELECT * FROM %1 WHERE order_id = ? ORDER BY id")
                              .arg(QLatin1String(DBOfflineOrderDetail::TABLE));
    BareRatio::againstBare(
        state,
        [&] {
            if (BareRatio::bareRows(row) + BareRatio::bareRows(lines, {QString::number(kNextOrder)}) != 1 + kNextLines)
                std::fprintf(stderr, "the bare select did not find the next order\n");
        },
        [] {
            const std::optional<SendOrderPojo> next = DBOfflineOrder::getSendData();
            benchmark::DoNotOptimize(next);
            return next && next->orderId == QString::number(kNextOrder) && next->order->size() == kNextLines;
        });
}
BENCHMARK(BM_NextToSend)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(
        argc, argv, [] { return storeTablesAndPayTypes() && storeOrders() && storeLines(); });
}
