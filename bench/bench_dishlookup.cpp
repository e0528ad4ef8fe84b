// Dish look-ups of order entry against 50,000 stored dishes (the largest catalogs outlets keep): a
// menu page, opening the menu panel on a category of 5,000 dishes and reading its tenth page, a name
// search and a barcode scan, each per call, beside a bare select of the same rows.
#include "BareRatio.h"
#include "BenchRun.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppPaths.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "orderentry/DishSearchModel.h"
#include "orderentry/MenuCuisineDishState.h"
#include "orderentry/MenuUIState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const int kDishes = BenchRun::size(50000, 3000);
constexpr int kCategories = 50;
// The first 5,000 dishes form one large category of their own (ten pages of the dish area and more).
const int kLargeCategoryDishes = BenchRun::size(5000, 1100);
const QString kLargeCategory = QStringLiteral("51");

void fill()
{
    {
        DbTransaction tx;
        QSqlQuery cat(tx.database());
        cat.prepare(QStringLiteral("INSERT INTO tblcusines (cuisine_id, cuisine_name) VALUES (?, ?)"));
        for (int c = 1; c <= kCategories + 1; ++c) {
            cat.addBindValue(QString::number(c));
            cat.addBindValue(QStringLiteral("Category %1").arg(c));
            cat.exec();
        }
        QSqlQuery q(tx.database());
        q.prepare(QStringLiteral("INSERT INTO tblDishItemNew (dishid, cusineid, dishnmae, price, pricewithouttax, "
                                 "tax_amt, barcode_no, batch_no, prodct_no, offer, discount, tax_data, best_selling) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= kDishes; ++i) {
            q.addBindValue(QString::number(i));
            q.addBindValue(i <= kLargeCategoryDishes ? kLargeCategory : QString::number(i % kCategories + 1));
            q.addBindValue(QStringLiteral("Dish number %1").arg(i));
            q.addBindValue(QStringLiteral("120.0"));
            q.addBindValue(QStringLiteral("100.0"));
            q.addBindValue(QStringLiteral("20.0"));
            q.addBindValue(QStringLiteral("0%1").arg(890000000 + i));
            q.addBindValue(QStringLiteral("B%1").arg(i));
            q.addBindValue(QString::number(5000 + i));
            q.addBindValue(
                i % 10 ? QStringLiteral("") : QStringLiteral(R"({"type":"item_wise","discount_type":"amount"})"));
            q.addBindValue(i % 10 ? QStringLiteral("") : QStringLiteral("5"));
            q.addBindValue(QStringLiteral(R"([{"id":"1","text":"VAT","value":"20","tax_amount":"1"}])"));
            q.addBindValue(i % 7 ? QStringLiteral("false") : QStringLiteral("true"));
            q.exec();
        }
        tx.commit();
    }
    KeyConst::saveVal(QStringLiteral("allow_item_offer"), true);
    KeyConst::saveVal(QStringLiteral("isItemAlpha"), false);
}

// A small category holds 300 dishes; the pages alternate between the first two.
constexpr int kPageSize = 100;

QList<DishPojo> appPage(int page)
{
    return DBDishes::getDishes(QStringLiteral("7"), kPageSize, page);
}

// The natural limit: the same page's rows read bare (every column), without records or offer rules.
int barePage(int page)
{
    return BareRatio::bareRows(
        QStringLiteral("SELECT * FROM tblDishItemNew WHERE cusineid = ? ORDER BY id LIMIT ? OFFSET ?"),
        {QStringLiteral("7"), kPageSize, (page - 1) * kPageSize});
}

void BM_PageOfCategory(benchmark::State &state)
{
    int page = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(appPage(page));
        page = page % 2 + 1;
    }
}
BENCHMARK(BM_PageOfCategory);

void BM_BarePageSelect(benchmark::State &state)
{
    int page = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(barePage(page));
        page = page % 2 + 1;
    }
}
BENCHMARK(BM_BarePageSelect);

// Both for the same page in every iteration; the median of their ratios.
void BM_PageToBare(benchmark::State &state)
{
    int page = 1;
    std::vector<double> ratios;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const int bareCount = barePage(page);
        const double bare = double(t.nsecsElapsed());
        t.start();
        const QList<DishPojo> dishes = appPage(page);
        ratios.push_back(double(t.nsecsElapsed()) / bare);
        if (dishes.size() != bareCount)
            state.SkipWithError("the page is not the bare page's rows");
        page = page % 2 + 1;
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["page_to_bare"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_PageToBare);

// Opening the menu panel: its categories, then the first page of the large category into the
// dish area's model.
int openMenuPanel()
{
    const QList<CuisinePojo> tabs = MenuUIState::keptCategories(DBCuisine::getCuisines(true), {});
    MenuCuisineDishState dishes(kLargeCategory);
    dishes.fetchDishData();
    // Every category but none emptied, and a full first page.
    if (tabs.size() < kCategories + 1 || dishes.rowCount() != MenuCuisineDishState::PAGE_SIZE)
        return -1;
    return int(tabs.size()) + dishes.rowCount();
}

int bareOpenMenuPanel()
{
    const int tabs = BareRatio::bareRows(QStringLiteral("SELECT * FROM tblcusines ORDER BY id"))
        + BareRatio::bareRows(
            QStringLiteral("SELECT COUNT(*) FROM tblDishItemNew WHERE best_selling = ?"), {QStringLiteral("true")});
    return tabs
        + BareRatio::bareRows(QStringLiteral("SELECT * FROM tblDishItemNew WHERE cusineid = ? ORDER BY id LIMIT ?"),
            {kLargeCategory, MenuCuisineDishState::PAGE_SIZE});
}

void BM_OpenMenuPanel(benchmark::State &state)
{
    for (auto _ : state)
        if (openMenuPanel() < 0)
            state.SkipWithError("the menu panel did not open on a full page");
}
BENCHMARK(BM_OpenMenuPanel)->Unit(benchmark::kMillisecond);

// Both in every iteration; the median of their ratios.
void BM_OpenMenuPanelToBare(benchmark::State &state)
{
    std::vector<double> ratios;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(bareOpenMenuPanel());
        const double bare = double(t.nsecsElapsed());
        t.start();
        if (openMenuPanel() < 0)
            state.SkipWithError("the menu panel did not open on a full page");
        ratios.push_back(double(t.nsecsElapsed()) / bare);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["open_to_bare"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_OpenMenuPanelToBare)->Unit(benchmark::kMillisecond);

// The tenth page of the large category appended to a dish area that shows nine, against the
// bare select of the same rows; the nine pages are read outside the measure.
void BM_TenthPageToBare(benchmark::State &state)
{
    std::vector<double> ratios;
    std::vector<double> pageMs;
    QElapsedTimer t;
    for (auto _ : state) {
        state.PauseTiming();
        MenuCuisineDishState dishes(kLargeCategory);
        dishes.fetchDishData();
        while (dishes.page() < 9)
            dishes.loadMore(0);
        state.ResumeTiming();
        t.start();
        benchmark::DoNotOptimize(BareRatio::bareRows(
            QStringLiteral("SELECT * FROM tblDishItemNew WHERE cusineid = ? ORDER BY id LIMIT ? OFFSET ?"),
            {kLargeCategory, MenuCuisineDishState::PAGE_SIZE, 9 * MenuCuisineDishState::PAGE_SIZE}));
        const double bare = double(t.nsecsElapsed());
        t.start();
        dishes.loadMore(0);
        const double app = double(t.nsecsElapsed());
        if (dishes.rowCount() != 10 * MenuCuisineDishState::PAGE_SIZE)
            state.SkipWithError("the tenth page was not appended");
        ratios.push_back(app / bare);
        pageMs.push_back(app / 1e6);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    std::nth_element(pageMs.begin(), pageMs.begin() + pageMs.size() / 2, pageMs.end());
    state.counters["page10_to_bare"] = ratios[ratios.size() / 2];
    state.counters["page10_ms"] = pageMs[pageMs.size() / 2];
}
BENCHMARK(BM_TenthPageToBare)->Unit(benchmark::kMillisecond);

// Its natural limit: the same four-column scan, the matching rows read bare.
int bareNameSearch()
{
    const QString pattern = QStringLiteral("%number 77%");
    return BareRatio::bareRows(QStringLiteral("SELECT * FROM tblDishItemNew WHERE dishnmae LIKE ? OR batch_no LIKE ? "
                                              "OR barcode_no LIKE ? OR prodct_no LIKE ? ORDER BY id"),
        {pattern, pattern, pattern, pattern});
}

void BM_NameSearch(benchmark::State &state)
{
    const int expected = bareNameSearch();
    for (auto _ : state) {
        auto dishes = DBDishes::filterItems(QStringLiteral("number 77"));
        if (dishes.size() != expected || expected == 0)
            state.SkipWithError("the search did not find the bare scan's rows");
        benchmark::DoNotOptimize(dishes);
    }
}
BENCHMARK(BM_NameSearch);

void BM_BareNameSearch(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareNameSearch());
}
BENCHMARK(BM_BareNameSearch);

// Both in every iteration; the median of their ratios.
void BM_NameSearchToBare(benchmark::State &state)
{
    std::vector<double> ratios;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(bareNameSearch());
        const double bare = double(t.nsecsElapsed());
        t.start();
        benchmark::DoNotOptimize(DBDishes::filterItems(QStringLiteral("number 77")));
        ratios.push_back(double(t.nsecsElapsed()) / bare);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["search_to_bare"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_NameSearchToBare);

// A two-letter text in every name ("Dish number ..."), as the second keystroke of a search
// types it: from the text to a filled result model.
const QString kCommonText = QStringLiteral("er");

int bareCommonSearch()
{
    const QString pattern = QLatin1Char('%') + kCommonText + QLatin1Char('%');
    return BareRatio::bareRows(QStringLiteral("SELECT * FROM tblDishItemNew WHERE dishnmae LIKE ? OR batch_no LIKE ? "
                                              "OR barcode_no LIKE ? OR prodct_no LIKE ? ORDER BY id"),
        {pattern, pattern, pattern, pattern});
}

void BM_CommonSearchToModel(benchmark::State &state)
{
    DishSearchModel model;
    for (auto _ : state) {
        model.filterDish(kCommonText);
        if (model.rowCount() != kDishes)
            state.SkipWithError("the search did not find every dish");
        // The first rows, as the list shows them at once.
        benchmark::DoNotOptimize(model.dish(0));
    }
    state.counters["hits"] = model.rowCount();
}
BENCHMARK(BM_CommonSearchToModel)->Unit(benchmark::kMillisecond);

void BM_BareCommonSearch(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareCommonSearch());
}
BENCHMARK(BM_BareCommonSearch)->Unit(benchmark::kMillisecond);

// Both in every iteration; the median of their ratios.
void BM_CommonSearchToBare(benchmark::State &state)
{
    DishSearchModel model;
    std::vector<double> ratios;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(bareCommonSearch());
        const double bare = double(t.nsecsElapsed());
        t.start();
        model.filterDish(kCommonText);
        benchmark::DoNotOptimize(model.dish(0));
        ratios.push_back(double(t.nsecsElapsed()) / bare);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["model_to_bare"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_CommonSearchToBare)->Unit(benchmark::kMillisecond);

void BM_BarcodeScan(benchmark::State &state)
{
    int i = 1;
    for (auto _ : state) {
        // Stored with a leading zero: the scan takes the second query, the worse case.
        auto dish = DBDishes::getItemByBarcode(QString::number(890000000 + i));
        if (!dish)
            state.SkipWithError("a stored barcode was not found");
        benchmark::DoNotOptimize(dish);
        i = i % kDishes + 1;
    }
}
BENCHMARK(BM_BarcodeScan);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    if (!DBCuisine::database().isOpen())
        return 1;
    fill();
    const int status = BenchRun::run(argc, argv);
    DBCuisine::resetConnection();
    return status;
}
