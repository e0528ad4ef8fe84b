// The add stock screen over 5,000 items in 100 categories: one keystroke's filter of the
// categories and one scan's look-up of its items, each against a bare pass over the same
// lower-cased texts (a substring test of every text; an equality test of every barcode).
#include "BareRatio.h"
#include "LoopbackBackOffice.h"
#include "core/Json.h"
#include "inventory/AddStockState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <vector>

namespace {

constexpr int kCategories = 100;
constexpr int kItems = 50;

Json stockCategories()
{
    Json out = Json::array();
    for (int c = 0; c < kCategories; ++c) {
        Json items = Json::array();
        for (int i = 0; i < kItems; ++i) {
            const int n = c * kItems + i;
            items.push_back({{"stock_item_id", std::to_string(n)},
                {"stock_item_name", "Stock item " + std::to_string(n)}, {"barcode_no", std::to_string(890100000 + n)},
                {"prodct_no", "PN-" + std::to_string(n)}, {"sold_by", i % 4 ? "piece" : "weight"},
                {"purchased_unit_id", "1"}, {"purchased_unit_name", "KG"}, {"actual_stock", "10"}});
        }
        out.push_back({{"cuisine_name", "Category " + std::to_string(c)}, {"inventory_item_data", items}});
    }
    return out;
}

// The texts the screen searches, lower-cased once, as a bare pass would have them.
std::vector<QStringList> bareTexts(const Json &categories)
{
    std::vector<QStringList> out;
    for (const Json &c : categories) {
        QStringList texts {JsonText::get(c, "cuisine_name").toLower()};
        for (const Json &i : c.at("inventory_item_data"))
            for (const char *key : {"stock_item_name", "barcode_no", "prodct_no"})
                texts << JsonText::get(i, key).toLower();
        out.push_back(std::move(texts));
    }
    return out;
}

struct Loaded {
    LoopbackBackOffice world;
    AddStockState state;
    Json categories = stockCategories();

    bool load()
    {
        world.bo.setReply("get_inventory_item_category_wise", FakeBackOffice::Reply::json(categories));
        world.bo.setReply("get_supplier_list", FakeBackOffice::Reply::json(Json::array()));
        world.start();
        state.load();
        QElapsedTimer waited;
        waited.start();
        while (!(state.hasReply() && !state.reading() && !state.suppliers().loading()) && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return state.catalogue().size() == kCategories;
    }
};

void BM_KeystrokeFilter(benchmark::State &bm)
{
    Loaded l;
    if (!l.load()) {
        bm.SkipWithError("the categories did not load");
        return;
    }
    const std::vector<QStringList> texts = bareTexts(l.categories);
    // Each keystroke changes the text; the second matches one item's product number.
    const QString typed[] = {QStringLiteral("pn-4"), QStringLiteral("pn-4321")};
    int turn = 0;
    BareRatio::againstBare(
        bm,
        [&] {
            const QString needle = typed[turn % 2];
            int shown = 0;
            for (const QStringList &t : texts) {
                bool hit = false;
                for (qsizetype i = 0; !hit && i < t.size(); ++i)
                    hit = t.at(i).contains(needle);
                shown += hit ? 1 : 0;
            }
            benchmark::DoNotOptimize(shown);
        },
        [&] {
            l.state.setSearch(typed[turn++ % 2].toUpper());
            return l.state.isShown(4321 / kItems);
        });
}

void BM_ScanLookup(benchmark::State &bm)
{
    Loaded l;
    if (!l.load()) {
        bm.SkipWithError("the categories did not load");
        return;
    }
    const std::vector<QStringList> texts = bareTexts(l.categories);
    const QString code = QString::number(890100000 + 4321);
    BareRatio::againstBare(
        bm,
        [&] {
            int found = 0;
            for (const QStringList &t : texts)
                for (const QString &s : t)
                    found += s == code ? 1 : 0;
            benchmark::DoNotOptimize(found);
        },
        [&] {
            l.state.searchStockItem(code);
            return l.state.lines().size() == 1;
        });
}

BENCHMARK(BM_KeystrokeFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanLookup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
