// Opening a table order of 40 lines among 100,000 stored lines of 5,000 orders: the cart read,
// the handheld maps and the upload lines, each beside a bare select of the same 40 rows.
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/AppPaths.h"
#include "core/DbTransaction.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kLines = 100000;
constexpr int kOrders = 5000;
constexpr int kOrderLines = 40;
constexpr int kDishes = 500;
constexpr int kCategories = 25;
const QString kOrder = QString::number(kOrders);

// Two dishes in three carry four options, every tenth is a combo of two members.
bool storeCatalog()
{
    Json dishes = Json::array();
    for (int i = 1; i <= kDishes; ++i) {
        Json d = {{"dishid", i}, {"cusineid", std::to_string(i % kCategories + 1)},
            {"dishname", "Dish " + std::to_string(i)}, {"price", "120"}, {"price_without_tax", "100"}};
        if (i % 3) {
            Json pre = Json::array();
            for (int o = 1; o <= 4; ++o)
                pre.push_back({{"preid", i * 10 + o}, {"pretype", "7"}, {"prenm", "Option"}, {"preprice", "10"}});
            d["preflag"] = "true";
            d["pre"] = pre;
            d["modifier_cat"] = Json::array({{{"cat_id", 7}, {"cat_name", "Extras"}}});
        }
        if (i % 10 == 0) {
            d["combo_flag"] = "true";
            d["combo_item"] = Json::array({{{"item_id", 1}, {"item_name", "Dish 1"}, {"qty", "1"}},
                {{"item_id", 2}, {"item_name", "Dish 2"}, {"qty", "2"}}});
        }
        dishes.push_back(d);
    }
    if (!DBDishes::addDishes(dishes))
        return false;
    for (int c = 1; c <= kCategories; ++c) {
        CuisinePojo cat;
        cat.cuisineId = QString::number(c);
        cat.cuisineName = QStringLiteral("Category %1").arg(c);
        if (DBCuisine::addCuisine(cat) < 0)
            return false;
    }
    return true;
}

// The other orders' lines spread between each other, as a busy day leaves them; the 40 lines of
// the order read come last, each of another dish.
bool storeLines()
{
    DbTransaction tx;
    QSqlQuery q(tx.database());
    q.prepare(QStringLiteral("INSERT INTO %1 (order_id, dish_id, dnm, qty, priceperdish, price, sold_by, tot_tax, "
                             "tax_amt, price_without_tax, priceper_without_tax, taxdata, offer, disamount, var_array, "
                             "add_time, status, prefid, prenm, discount, dishcmt, description) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(DBOfflineOrderDetail::TABLE)));
    const QString taxes = QStringLiteral(R"([{"id":"1","txt":"VAT","val":"5","tax_amount":"1","tax_value":"11.43"}])");
    const QString vars
        = QStringLiteral(R"([{"amount":"20.0","amount_wt":"19.05","id":"11","name":"Option","quantity":"2"}])");
    const int others = kLines - kOrderLines;
    for (int i = 0; i < kLines; ++i) {
        const bool target = i >= others;
        const int dish = target ? 1 + (i - others) * 7 % kDishes : 1 + i % kDishes;
        const bool withOption = dish % 3 != 0 && i % 2 == 0;
        for (const QVariant &v : QVariantList {target ? kOrder : QString::number(1 + i % (kOrders - 1)),
                 QString::number(dish), QStringLiteral("Dish %1").arg(dish), QStringLiteral("2"), QStringLiteral("120"),
                 QStringLiteral("240.0"), QStringLiteral("each"), QStringLiteral("5"), QStringLiteral("5.71"),
                 QStringLiteral("228.57"), QStringLiteral("114.29"), taxes,
                 i % 9 ? QString() : QStringLiteral(R"({"id":"4","discount_type":"flat"})"),
                 i % 9 ? QStringLiteral("0") : QStringLiteral("12"), withOption ? vars : QString(),
                 QString::number(1700000000000LL + i), i % 5 ? QStringLiteral("0") : QStringLiteral("2"),
                 withOption ? QString::number(dish * 10 + 1) : QStringLiteral("0"),
                 withOption ? QStringLiteral("2 X Option") : QString(), QStringLiteral("0"), QString(), QString()})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

// The floor: the order's rows read with nothing but SQLite, every column of each.
void bareSelect()
{
    QSqlQuery q(DBCuisine::database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE order_id = ? ORDER BY id")
                  .arg(QLatin1String(DBOfflineOrderDetail::TABLE)));
    q.addBindValue(kOrder);
    q.exec();
    const int columns = q.record().count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    if (rows.size() != kOrderLines)
        std::fprintf(stderr, "bare select read %lld rows\n", static_cast<long long>(rows.size()));
    benchmark::DoNotOptimize(rows);
}

template <typename F> double secondsOf(F run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times the bare select and the read one after the other, so the ratio does not
// depend on what else ran in the process.
template <typename F> void againstBare(benchmark::State &state, F read)
{
    double bare = 0, measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bare += secondsOf(bareSelect);
        state.ResumeTiming();
        measured += secondsOf([&] {
            if (!read())
                state.SkipWithError("the read did not give the order's lines");
        });
    }
    state.counters["bare_us"] = 1e6 * bare / double(state.iterations());
    if (bare > 0)
        state.counters["ratio_to_bare"] = measured / bare;
}

void BM_CartRead(benchmark::State &state)
{
    againstBare(state,
        [] { return DBOfflineOrderDetail::getOrderDetail(kOrder) && AppConst::dishorederlist.size() == kOrderLines; });
}
BENCHMARK(BM_CartRead)->Unit(benchmark::kMicrosecond);

void BM_HandheldRead(benchmark::State &state)
{
    againstBare(state, [] {
        const QList<Json> maps = DBOfflineOrderDetail::getOrderDetailArray(kOrder);
        benchmark::DoNotOptimize(maps);
        // One line in five is served, none cancelled: all 40 are open.
        return maps.size() == kOrderLines;
    });
}
BENCHMARK(BM_HandheldRead)->Unit(benchmark::kMicrosecond);

void BM_UploadRead(benchmark::State &state)
{
    againstBare(state, [] {
        DbTransaction tx;
        const auto lines = DBOfflineOrderDetail::getOrderDetailByOrderId1(kOrder);
        benchmark::DoNotOptimize(lines);
        return lines && lines->size() == kOrderLines && tx.commit();
    });
}
BENCHMARK(BM_UploadRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    if (!DBCuisine::database().isOpen() || !storeCatalog() || !storeLines())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DBCuisine::resetConnection();
    return 0;
}
