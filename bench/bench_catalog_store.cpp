// The catalog download against a bare insert of the same rows.
#include "BenchRun.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DishPojo.h"
#include "core/AppPaths.h"
#include "core/DbSchema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// Set before main() runs, so TAVIKORN_BENCH_SMOKE has to be in the environment when the process
// starts.
const int kDishes = BenchRun::size(10000, 300);

// Each dish brings 15 options and 3 groups, and every twentieth also 2 combo items: 10000 dishes
// make 150000 option rows, 30000 group rows and 1000 combo rows.
Json makeCatalog()
{
    Json list = Json::array();
    for (int i = 1; i <= kDishes; ++i) {
        Json d = {{"dishid", i}, {"cusineid", std::to_string(i % 40)}, {"dishname", "Dish " + std::to_string(i)},
            {"dishimage_url", "https://img.example/" + std::to_string(i) + ".png"}, {"color_code", "#336699"},
            {"sold_by", "each"}, {"barcode_no", std::to_string(890000000 + i)}, {"price", "120"},
            {"price_without_tax", "114.29"}, {"tax_amt", "5.71"}, {"preflag", "true"}, {"offers", ""},
            {"tax_data", Json::array({{{"id", "1"}, {"text", "VAT"}, {"value", "5"}, {"tax_amount", "1"}}})}};
        Json pre = Json::array();
        Json cats = Json::array();
        for (int c = 0; c < 3; ++c) {
            cats.push_back(
                {{"cat_id", 100 + c}, {"cat_name", "Group"}, {"modifier_selection", 2}, {"min_selection", 0}});
            // pretype repeats the cat_id of its group as text, 100 to 102. The option ids 0 to 4,
            // 10 to 14 and 20 to 24 are unique only within a dish.
            for (int o = 0; o < 5; ++o)
                pre.push_back({{"preid", c * 10 + o}, {"pretype", std::to_string(100 + c)}, {"prenm", "Option"},
                    {"preprice", "10"}, {"type", "Multi"}});
        }
        d["pre"] = pre;
        d["modifier_cat"] = cats;
        if (i % 20 == 0) {
            d["combo_flag"] = "true";
            d["combo_item"] = Json::array({{{"item_id", 1}, {"item_name", "Dish 1"}, {"qty", "1"}},
                {{"item_id", 2}, {"item_name", "Dish 2"}, {"qty", "2"}}});
        }
        list.push_back(d);
    }
    return list;
}

const Json &catalog()
{
    static const Json c = makeCatalog();
    return c;
}

struct Rows {
    QList<QVariantMap> dishes, pre, mods, combos;
};

// The rows addDishes writes, built once, outside the measurement.
const Rows &rows()
{
    static const Rows r = [] {
        Rows out;
        for (const Json &obj : catalog()) {
            const DishPojo d = *DishPojo::fromJson(obj);
            out.dishes << d.toMap();
            // Each child row is given the id of its dish, since option and group ids repeat from
            // dish to dish.
            for (const Pre &p : d.pre)
                out.pre << p.toMap(*d.dishid);
            for (const ModifierCat &m : d.modifierCat)
                out.mods << m.toMap(*d.dishid);
            for (const ComboItem &c : d.comboItem)
                out.combos << c.toMap(*d.dishid);
        }
        return out;
    }();
    return r;
}

// The statement addDishes runs: every column of the table but the row id, those a row leaves out
// bound as NULL.
void bareInsert(QSqlDatabase db, const DbSchema::TableDef &table, const QList<QVariantMap> &list)
{
    QStringList cols = DbSchema::columns(table);
    cols.removeOne(QStringLiteral("id"));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                  .arg(QLatin1String(table.name), cols.join(u','), CatalogSql::placeholders(cols.size())));
    // The statement is prepared once and every position is bound again for each row, so no value
    // of the row before is carried over.
    for (const QVariantMap &row : list) {
        for (int i = 0; i < cols.size(); ++i)
            q.bindValue(i, row.value(cols[i]));
        q.exec();
    }
}

// The same rows written with nothing but SQLite: the floor of the download.
void bareDownload(QSqlDatabase db, const Rows &r)
{
    // One transaction spans the deletes and all four inserts. Without it SQLite would commit every
    // row by itself, and the floor would mostly measure commits.
    db.transaction();
    // Clears what the last download or bare write left, so the floor starts from empty tables in
    // every iteration.
    for (const char *table : {DBDishes::TABLE, DBPreference::TABLE, DBModifier::TABLE, DBCombo::TABLE})
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    bareInsert(db, DbSchema::Dishes, r.dishes);
    bareInsert(db, DbSchema::Preference, r.pre);
    bareInsert(db, DbSchema::Modifier, r.mods);
    bareInsert(db, DbSchema::Combo, r.combos);
    db.commit();
}

template <typename F> double secondsOf(F run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times the bare write and the download one after the other and takes their
// ratio, so it never depends on another iteration, repetition or benchmark of the same process.
void BM_AddDishes(benchmark::State &state)
{
    // The catalog and its rows are built on first use; asking for them ahead of the loop keeps
    // that work out of the timing.
    const Json &c = catalog();
    const Rows &r = rows();
    QSqlDatabase db = DBCuisine::database();
    double bare = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        const double b = secondsOf([&] { bareDownload(db, r); });
        state.ResumeTiming();
        const double d = secondsOf([&] {
            // The bare write has just left kDishes dishes in the table, so the count also catches
            // a download that adds to them instead of replacing them.
            if (!DBDishes::addDishes(c) || CatalogSql::count(DBDishes::TABLE) != kDishes)
                state.SkipWithError("addDishes failed");
        });
        bare += b;
        ratios.push_back(d / b);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["bare_ms"] = 1000 * bare / double(state.iterations());
    // The middle ratio is barely moved by one slow iteration: of 1.9, 2.0, 2.1, 2.2 and 6.0 it is
    // index 5 / 2 = 2, so 2.1. A single ratio has index 0.
    if (!ratios.empty())
        state.counters["ratio_to_bare"] = ratios[ratios.size() / 2];
}

BENCHMARK(BM_AddDishes)->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(5));

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Has to come before the first DBCuisine::database() call, in BM_AddDishes, so that the
    // benchmark writes to the temporary folder.
    AppPaths::setDataDirOverride(dir.path());
    const int status = BenchRun::run(argc, argv);
    // Done while dir is still alive, since leaving main() deletes the folder with the database in
    // it.
    DBCuisine::resetConnection();
    return status;
}
