// The add stock screen over 5,000 items in 100 categories: one keystroke's filter of the
// categories and one scan's look-up of its items, each against a bare pass over the same
// lower-cased texts (a substring test of every text; an equality test of every barcode); and
// on the screen itself, the list from the reply to its first paint, and a cleared search from
// the keystroke to the paint of the whole list again.
#include "BareRatio.h"
#include "BenchRun.h"
#include "LoopbackBackOffice.h"
#include "app/AppObjects.h"
#include "core/Json.h"
#include "inventory/AddStockState.h"
#include "inventory/CatInventoryPojo.h"
#include "inventory/EntryScreenFrame.h"
#include "ui/fields/VelkoTextController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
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

// The add stock state that notes when its reply has arrived, before anything is made of it.
class StampedAddStock : public AddStockState
{
public:
    std::chrono::steady_clock::time_point replied;

protected:
    QCoro::Task<Json> fetch() override
    {
        Json reply = co_await AddStockState::fetch();
        replied = std::chrono::steady_clock::now();
        co_return reply;
    }
};

// Until nothing waits to be done, then one paint of what is on screen: what the user sees once
// the window answers again.
void paintedOnce(QWidget &window)
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
    window.repaint();
}

// The add stock screen at 1366x768 over the categories, its supplier list empty.
struct EntryScreen {
    LoopbackBackOffice world;
    AppObjects scope;
    StampedAddStock state;
    QWidget window; // goes before the state its frame shows
    EntryScreenFrame *frame = nullptr;
    Json categories = stockCategories();

    EntryScreen()
    {
        world.bo.setReply("get_inventory_item_category_wise", FakeBackOffice::Reply::json(categories));
        world.bo.setReply("get_supplier_list", FakeBackOffice::Reply::json(Json::array()));
        world.start();
        window.resize(1366, 768);
        frame = EntryScreenFrame::make(scope, state, {.title = QStringLiteral("Stock"), .actions = {}, .scanStrip = true}, &window);
        window.show();
        paintedOnce(window);
    }
    // One read of the categories, to the first paint of the list; the milliseconds since the reply.
    std::optional<double> showList()
    {
        state.load();
        QElapsedTimer waited;
        waited.start();
        while (!(state.hasReply() && !state.reading() && !state.suppliers().loading()) && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (state.catalogue().size() != kCategories || frame->bodyIndex() != int(EntryStateBase::Body::Entry))
            return std::nullopt;
        paintedOnce(window);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - state.replied).count();
    }
    // As typed: the field's text goes to its controller.
    void search(const QString &text)
    {
        frame->searchText()->setText(text);
        paintedOnce(window);
    }
};

// From the arrival of the reply to the first paint of the list on a screen just opened (the
// goal: 300 ms); the bare figure is reading the reply's records, which nothing can skip.
void BM_ListShownAfterReply(benchmark::State &bm)
{
    const Json categories = stockCategories();
    double bareSeconds = 0;
    for (auto _ : bm) {
        bareSeconds += BareRatio::secondsOf([&] {
            QList<CatInventoryPojo> read;
            for (const Json &c : categories)
                read.append(*CatInventoryPojo::fromJson(c));
            benchmark::DoNotOptimize(read);
        });
        auto s = std::make_unique<EntryScreen>();
        const std::optional<double> ms = s->showList();
        if (!ms) {
            bm.SkipWithError("the list did not load");
            return;
        }
        bm.SetIterationTime(*ms / 1000);
    }
    bm.counters["bare_read_ms"] = 1000 * bareSeconds / double(bm.iterations());
}

// A search that shows one category cleared: from the keystroke to the paint of the whole list
// (the goal: 50 ms); the bare figure is the state's filter alone over the same texts.
void BM_ClearedSearch(benchmark::State &bm)
{
    EntryScreen s;
    if (!s.showList()) {
        bm.SkipWithError("the list did not load");
        return;
    }
    Loaded bare;
    if (!bare.load()) {
        bm.SkipWithError("the categories did not load");
        return;
    }
    double bareSeconds = 0;
    for (auto _ : bm) {
        s.search(QStringLiteral("pn-4321"));
        bare.state.setSearch(QStringLiteral("pn-4321"));
        if (s.state.isShown(0) || !s.state.isShown(4321 / kItems)) {
            bm.SkipWithError("the search did not narrow the list");
            break;
        }
        bareSeconds += BareRatio::secondsOf([&] { bare.state.setSearch(QString()); });
        bm.SetIterationTime(BareRatio::secondsOf([&] { s.search(QString()); }));
        if (!s.state.isShown(0)) {
            bm.SkipWithError("the cleared search did not show the list");
            break;
        }
    }
    bm.counters["bare_filter_ms"] = 1000 * bareSeconds / double(bm.iterations());
}

BENCHMARK(BM_KeystrokeFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListShownAfterReply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(5));
BENCHMARK(BM_ClearedSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BenchRun::iterations(10));

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
