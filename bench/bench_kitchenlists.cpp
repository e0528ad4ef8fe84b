// The kitchen displays' four lists over 5,000 stored kitchen orders of 8 lines each (every tenth
// order still in the kitchen, the others served whole), each beside one bare joined select of the
// same rows.
#include "BareRatio.h"
#include "core/DbTransaction.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kOrders = 5000;
constexpr int kLines = 8;
constexpr int kActiveEvery = 10;
constexpr int kActive = kOrders / kActiveEvery;
// The lines of an order still in the kitchen: two new, two preparing, one prepared, three served.
const char *const kActiveStatuses[kLines] = {"0", "1", "0", "4", "1", "2", "2", "2"};

bool storeOrders()
{
    DbTransaction tx;
    QSqlQuery o(tx.database());
    o.prepare(QStringLiteral("INSERT INTO %1 (id, table_id, table_nm, user_id, user_name, order_no, token_number, "
                             "order_id, order_time, rest_id, rest_uniq_id, order_type, cust_name, order_status, "
                             "status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBMultiKitchenOrder::TABLE)));
    QSqlQuery d(tx.database());
    d.prepare(QStringLiteral("INSERT INTO %1 (order_id, dish_id, dnm, qty, status, unit_nm, weight, cuisine_id, "
                             "detail_id, prenm, dishcmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE)));
    for (int i = 1; i <= kOrders; ++i) {
        const bool active = i % kActiveEvery == 0;
        if (!BareRatio::execWith(o,
                {i, QString::number(i % 40), QStringLiteral("Table %1").arg(i % 40), QStringLiteral("3"),
                    QStringLiteral("Asha"), QStringLiteral("A-%1").arg(i), QString::number(i % 100),
                    QString::number(9000 + i), QStringLiteral("2026-12-15 09:30:00"), QStringLiteral("15"),
                    QStringLiteral("u15"), QStringLiteral("dine_in"), QStringLiteral("Ann\t555"), QStringLiteral("1"),
                    active ? QStringLiteral("no") : QStringLiteral("yes")}))
            return false;
        for (int k = 0; k < kLines; ++k) {
            const int line = (i - 1) * kLines + k;
            if (!BareRatio::execWith(d,
                    {QString::number(i), QString::number(1 + line % 500), QStringLiteral("Dish %1").arg(line % 500),
                        QStringLiteral("1"), QString::fromLatin1(active ? kActiveStatuses[k] : "2"),
                        QStringLiteral("pc"), QVariant(), QString::number(1 + line % 12), QString::number(line),
                        k % 2 ? QStringLiteral("Lemon") : QVariant(), QString()}))
                return false;
        }
    }
    return tx.commit();
}

// The same join as a list reads, with nothing made of its rows.
QString bareSql(const char *lineFilter, bool inner, const char *orderFilter, const char *lineOrder)
{
    return QStringLiteral("SELECT o.*, d.* FROM %1 o %2 JOIN %3 d ON d.order_id = CAST(o.id AS TEXT) AND %4 %5 "
                          "ORDER BY o.id, %6")
        .arg(QLatin1String(DBMultiKitchenOrder::TABLE), inner ? QStringLiteral("INNER") : QStringLiteral("LEFT"),
            QLatin1String(DBMultiKitchenOrderDetail::TABLE), QLatin1String(lineFilter),
            orderFilter ? QStringLiteral("WHERE ") + QLatin1String(orderFilter) : QString(), QLatin1String(lineOrder));
}

// The orders listed and the lines under the first of them and under the first active one.
bool plausible(const std::optional<Json> &list, size_t orders, size_t firstLines, size_t activeLines)
{
    if (!list || list->size() != orders)
        return false;
    const Json &active = orders == kOrders ? (*list)[kActiveEvery - 1] : list->front();
    return (*list)[0]["items"].size() == firstLines && active["items"].size() == activeLines;
}

void run(benchmark::State &state, const QString &bare, int bareRows, std::optional<Json> (*read)(), size_t orders,
    size_t firstLines, size_t activeLines)
{
    BareRatio::againstBare(
        state,
        [&] {
            if (BareRatio::bareRows(bare) != bareRows)
                std::fprintf(stderr, "the bare select did not give the rows\n");
        },
        [&] {
            const std::optional<Json> list = read();
            benchmark::DoNotOptimize(list);
            return plausible(list, orders, firstLines, activeLines);
        });
}

void BM_NewLines(benchmark::State &state)
{
    static const QString bare = bareSql("d.status = '0'", false, "o.status = 'no'", "d.id");
    run(state, bare, kActive * 2, DBMultiKitchenOrder::getData, kActive, 2, 2);
}
BENCHMARK(BM_NewLines)->Unit(benchmark::kMicrosecond);

void BM_InProcess(benchmark::State &state)
{
    static const QString bare = bareSql("d.status IN ('1', '4')", false, nullptr, "d.status, d.id");
    run(state, bare, kOrders - kActive + kActive * 3, DBMultiKitchenOrder::getInProcess, kOrders, 0, 3);
}
BENCHMARK(BM_InProcess)->Unit(benchmark::kMicrosecond);

void BM_History(benchmark::State &state)
{
    static const QString bare = bareSql("d.status = '2'", false, nullptr, "d.id");
    run(state, bare, (kOrders - kActive) * kLines + kActive * 3, DBMultiKitchenOrder::getHistory, kOrders, kLines, 3);
}
BENCHMARK(BM_History)->Unit(benchmark::kMicrosecond);

void BM_Pending(benchmark::State &state)
{
    static const QString bare = bareSql("d.status IN ('0', '1')", true, nullptr, "d.id");
    run(state, bare, kActive * 4, DBMultiKitchenOrder::getPending, kActive, 4, 4);
}
BENCHMARK(BM_Pending)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, storeOrders);
}
