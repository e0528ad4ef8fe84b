// Opening a table order of 40 lines among 100,000 stored lines of 5,000 orders: the cart read,
// the handheld maps and the upload lines, each beside a bare select of the same 40 rows.
#include "BareRatio.h"
#include "BenchRun.h"
#include "StoredOrderLines.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPreference.h"
#include "core/AppConst.h"
#include "core/DbTransaction.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kLines = BenchRun::size(100000, 5000);
const int kOrders = BenchRun::size(5000, 250);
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
    if (!StoredOrderLines::prepare(q))
        return false;
    const int others = kLines - kOrderLines;
    for (int i = 0; i < kLines; ++i) {
        const bool target = i >= others;
        const int dish = target ? 1 + (i - others) * 7 % kDishes : 1 + i % kDishes;
        const StoredOrderLines::Line line {.orderId = target ? kOrder : QString::number(1 + i % (kOrders - 1)),
            .dish = dish,
            .withOption = dish % 3 != 0 && i % 2 == 0,
            .offered = i % 9 == 0,
            .status = i % 5 ? QStringLiteral("0") : QStringLiteral("2"),
            .addTime = 1700000000000LL + i};
        if (!StoredOrderLines::insert(q, line))
            return false;
    }
    return tx.commit();
}

// The floor: the order's rows read with nothing but SQLite, every column of each.
void bareSelect()
{
    const int rows = BareRatio::bareRows(QStringLiteral("SELECT * FROM %1 WHERE order_id = ? ORDER BY id")
                                             .arg(QLatin1String(DBOfflineOrderDetail::TABLE)),
        {kOrder});
    if (rows != kOrderLines)
        std::fprintf(stderr, "bare select read %d rows\n", rows);
}

// The catalog rows the cart and the handheld add to the lines, read as bare: the lines' dishes'
// options, combo members and first dish rows, then those dishes' categories.
void bareCatalog()
{
    QStringList dishes;
    for (int k = 0; k < kOrderLines; ++k)
        dishes << QString::number(1 + k * 7 % kDishes);
    const QString in = CatalogSql::placeholders(dishes.size());
    const QVariantList keys = CatalogSql::values(dishes);
    BareRatio::bareRows(
        QStringLiteral("SELECT * FROM %1 WHERE dish_id IN (%2)").arg(QLatin1String(DBPreference::TABLE), in), keys);
    BareRatio::bareRows(
        QStringLiteral("SELECT * FROM %1 WHERE dish_id IN (%2)").arg(QLatin1String(DBCombo::TABLE), in), keys);
    BareRatio::bareRows(
        QStringLiteral("SELECT dishid, cusineid FROM %1 WHERE dishid IN (%2)").arg(QLatin1String(DBDishes::TABLE), in),
        keys);
    QVariantList categories;
    for (int c = 1; c <= kCategories; ++c)
        categories << QString::number(c);
    BareRatio::bareRows(QStringLiteral("SELECT cuisine_id, cuisine_name FROM %1 WHERE cuisine_id IN (%2)")
                            .arg(QLatin1String(DBCuisine::TABLE), CatalogSql::placeholders(kCategories)),
        categories);
}

template <typename F> void againstBare(benchmark::State &state, F read)
{
    BareRatio::againstBare(state, bareSelect, read);
}

// As againstBare, and beside it the ratio to the bare lines with the catalog rows that a reader of
// the cart or the handheld needs too.
template <typename F> void againstBareWithCatalog(benchmark::State &state, F read)
{
    double catalogSeconds = 0;
    BareRatio::againstBare(
        state,
        [&] {
            bareSelect();
            catalogSeconds += BareRatio::secondsOf(bareCatalog);
        },
        read);
    // The bare figure holds the catalog rows too: the lines alone are what ratio_to_bare compares with.
    const double catalogUs = 1e6 * catalogSeconds / double(state.iterations());
    const double withCatalogUs = state.counters["bare_us"];
    const double readUs = state.counters["ratio_to_bare"] * withCatalogUs;
    state.counters["bare_us"] = withCatalogUs - catalogUs;
    state.counters["ratio_to_bare"] = readUs / (withCatalogUs - catalogUs);
    state.counters["bare_catalog_us"] = withCatalogUs;
    state.counters["ratio_to_bare_with_catalog"] = readUs / withCatalogUs;
}

void BM_CartRead(benchmark::State &state)
{
    againstBareWithCatalog(state,
        [] { return DBOfflineOrderDetail::getOrderDetail(kOrder) && AppConst::dishorederlist.size() == kOrderLines; });
}
BENCHMARK(BM_CartRead)->Unit(benchmark::kMicrosecond);

void BM_HandheldRead(benchmark::State &state)
{
    againstBareWithCatalog(state, [] {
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
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return storeCatalog() && storeLines(); });
}
