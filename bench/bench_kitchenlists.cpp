// The kitchen displays' four lists over 5,000 kitchen orders of 8 lines each that this outlet
// stored today (every tenth order still in the kitchen, the others served whole), each beside one
// bare joined select of the same rows.
#include "BareRatio.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kOrders = 5000;
constexpr int kLines = 8;
constexpr int kActiveEvery = 10;
constexpr int kActive = kOrders / kActiveEvery;
// The served orders a display lists: the latest ones.
constexpr int kHistory = DBMultiKitchenOrder::HISTORY_ORDERS;
static_assert(kHistory % kActiveEvery == 0 && kHistory < kOrders);
// The lines of an order still in the kitchen: two new, two preparing, one prepared, three served.
const char *const kActiveStatuses[kLines] = {"0", "1", "0", "4", "1", "2", "2", "2"};

// Midnight of today, in the form the rows are stamped with.
QString kitchenMidnight()
{
    return DBMultiKitchenOrderDetail::storedAt(Platform::clock().now().date().startOfDay());
}

bool storeOrders()
{
    // The lists hold the signed-in outlet's orders.
    if (!KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"))
        || !KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15")))
        return false;
    const QString now = DBMultiKitchenOrderDetail::storedAt(Platform::clock().now());
    DbTransaction tx;
    QSqlQuery o(tx.database());
    o.prepare(QStringLiteral("INSERT INTO %1 (id, table_id, table_nm, user_id, user_name, order_no, token_number, "
                             "order_id, order_time, rest_id, rest_uniq_id, order_type, cust_name, order_status, "
                             "status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBMultiKitchenOrder::TABLE)));
    QSqlQuery d(tx.database());
    d.prepare(QStringLiteral("INSERT INTO %1 (order_id, dish_id, dnm, qty, status, unit_nm, weight, cuisine_id, "
                             "detail_id, prenm, dishcmt, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE)));
    for (int i = 1; i <= kOrders; ++i) {
        const bool active = i % kActiveEvery == 0;
        if (!BareRatio::execWith(o,
                {i, QString::number(i % 40), QStringLiteral("Table %1").arg(i % 40), QStringLiteral("3"),
                    QStringLiteral("Asha"), QStringLiteral("A-%1").arg(i), QString::number(i % 100),
                    QString::number(9000 + i), QStringLiteral("2026-12-15 09:30:00"), QStringLiteral("15"),
                    QStringLiteral("u15"), QStringLiteral("dine_in"), QStringLiteral("Ann\t555"), QStringLiteral("1"),
                    active ? QStringLiteral("no") : QStringLiteral("yes"), now}))
            return false;
        for (int k = 0; k < kLines; ++k) {
            const int line = (i - 1) * kLines + k;
            if (!BareRatio::execWith(d,
                    {QString::number(i), QString::number(1 + line % 500), QStringLiteral("Dish %1").arg(line % 500),
                        QStringLiteral("1"), QString::fromLatin1(active ? kActiveStatuses[k] : "2"),
                        QStringLiteral("pc"), QVariant(), QString::number(1 + line % 12), QString::number(line),
                        k % 2 ? QStringLiteral("Lemon") : QVariant(), QString(), now}))
                return false;
        }
    }
    return tx.commit();
}

// The same join as a list reads, over this outlet's orders (of today, or the latest served), with
// nothing made of its rows.
QString bareSql(const char *lineFilter, bool inner, const QString &orderFilter, const char *lineOrder)
{
    return QStringLiteral("SELECT o.*, d.* FROM %1 o %2 JOIN %3 d ON d.order_id = CAST(o.id AS TEXT) AND %4 "
                          "WHERE o.rest_id = '15' AND o.rest_uniq_id = 'u15' AND %5 ORDER BY o.id, %6")
        .arg(QLatin1String(DBMultiKitchenOrder::TABLE), inner ? QStringLiteral("INNER") : QStringLiteral("LEFT"),
            QLatin1String(DBMultiKitchenOrderDetail::TABLE), QLatin1String(lineFilter), orderFilter,
            QLatin1String(lineOrder));
}

// What a list must hold: its orders, the lines of the first and those of the first order still in
// the kitchen (at `active`).
struct Expected {
    size_t orders;
    size_t firstLines;
    size_t active;
    size_t activeLines;
};

bool plausible(const std::optional<Json> &list, const Expected &e)
{
    if (!list || list->size() != e.orders)
        return false;
    return (*list)[0]["items"].size() == e.firstLines && (*list)[e.active]["items"].size() == e.activeLines;
}

void run(benchmark::State &state, const QString &bare, const QVariantList &values, int bareRows,
    std::optional<Json> (*read)(), const Expected &expected)
{
    BareRatio::againstBare(
        state,
        [&] {
            if (BareRatio::bareRows(bare, values) != bareRows)
                state.SkipWithError("the bare select did not give the rows");
        },
        [&] {
            const std::optional<Json> list = read();
            benchmark::DoNotOptimize(list);
            return plausible(list, expected);
        });
}

const QString kToday = QStringLiteral("o.created_at >= ?");

void BM_NewLines(benchmark::State &state)
{
    static const QString bare
        = bareSql("d.status = '0'", false, QStringLiteral("o.status = 'no' AND ") + kToday, "d.id");
    run(state, bare, {kitchenMidnight()}, kActive * 2, DBMultiKitchenOrder::getData, {kActive, 2, 0, 2});
}
BENCHMARK(BM_NewLines)->Unit(benchmark::kMicrosecond);

void BM_InProcess(benchmark::State &state)
{
    static const QString bare = bareSql("d.status IN ('1', '4')", true, kToday, "d.status, d.id");
    run(state, bare, {kitchenMidnight()}, kActive * 3, DBMultiKitchenOrder::getInProcess, {kActive, 3, 0, 3});
}
BENCHMARK(BM_InProcess)->Unit(benchmark::kMicrosecond);

void BM_History(benchmark::State &state)
{
    // The latest served orders are the last ones stored.
    static const QString bare
        = bareSql("d.status = '2'", true, QStringLiteral("o.id > %1").arg(kOrders - kHistory), "d.id");
    run(state, bare, {}, (kHistory - kHistory / kActiveEvery) * kLines + kHistory / kActiveEvery * 3,
        DBMultiKitchenOrder::getHistory, {kHistory, kLines, kActiveEvery - 1, 3});
}
BENCHMARK(BM_History)->Unit(benchmark::kMicrosecond);

void BM_Pending(benchmark::State &state)
{
    static const QString bare = bareSql("d.status IN ('0', '1')", true, kToday, "d.id");
    run(state, bare, {kitchenMidnight()}, kActive * 4, DBMultiKitchenOrder::getPending, {kActive, 4, 0, 4});
}
BENCHMARK(BM_Pending)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, storeOrders);
}
