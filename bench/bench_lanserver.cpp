// Twenty captains' handhelds on loopback each add ten lines to a table of their own, one line a
// request and the next as soon as the last was answered, while a screen of the counter is open as
// it is in the terminal: the dine-in screen, which reloads on every change, or the kitchen board
// over the kitchen's running orders. Prints the median and the worst reply time, the longest the
// server's loop went without turning, and what the server pushed to each device (table and kitchen
// lists, alerts) over the run and until it fell quiet.
#include "BareRatio.h"
#include "BenchRun.h"
#include "LanLoad.h"
#include "LanPeer.h"
#include "app/AppObjects.h"
#include "app/AppWiring.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "core/AppPaths.h"
#include "core/DbTransaction.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/DineInScreen.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSPlaceOrder.h"
#include "lan/LanProtocol.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using namespace LanLoad;

const int kHandhelds = BenchRun::size(20, 4);
const int kLinesEach = BenchRun::size(10, 3);
constexpr int kDishes = 10;
// After the last reply the server still pushes what the run changed: the run ends once no
// device has heard anything for this long.
const int kQuietMs = BenchRun::size(3000, 1000);

using BenchClock = std::chrono::steady_clock;

// The tables free again and no order left from an earlier run.
bool clearFloor()
{
    DbTransaction tx;
    for (const char *table : {DBOfflineOrder::TABLE, DBOfflineOrderDetail::TABLE})
        if (CatalogSql::execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {}) < 0)
            return false;
    return DBMultiKitchenOrder::deleteAll()
        && CatalogSql::execute(QStringLiteral("UPDATE %1 SET table_status = ?").arg(QLatin1String(DBTable::TABLE)),
               {DBTable::STATUS_INACTIVE})
        >= 0
        && tx.commit();
}

// One unit of a dish at its catalog price, as a handheld sends a line.
QString addLineRequest(const QString &orderId, int dish, qint64 stamp)
{
    const std::string price = std::to_string(100 + 10 * dish);
    const Json line {{"dish_id", std::to_string(dish)}, {"dish_name", "Dish " + std::to_string(dish)},
        {"price", price}, {"priceperdish", price}, {"price_wt", price}, {"tot_tax", "0"}, {"soldby", "each"},
        {"qty", "1"}, {"pre_nm", ""}, {"pre_id", "0"}, {"tax_amt", "0"}, {"pref_flag", "false"}, {"cuisine_id", "4"},
        {"comment", "less spicy"}, {"oi_time", std::to_string(stamp)}};
    return LanPeer::request("updateOrder", {{"oid", JsonText::toStd(orderId)}, {"msg", Json::array({line}).dump()}});
}

// What the handhelds share with the run, from their own thread: the reply times, and when any of
// them last heard something.
struct Heard {
    std::mutex lock;
    std::vector<double> replyMs;
    std::atomic<qint64> lastHeardNs {0};
    std::atomic<int> replies {0};

    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(BenchClock::now().time_since_epoch()).count();
    }
    void heard() { lastHeardNs = nowNs(); }
    bool quietFor(int ms) const { return nowNs() - lastHeardNs > qint64(ms) * 1000000; }
};

// A captain's handheld that runs its table: it starts the order, then sends one line after the
// other, each when the last was answered. What it hears besides its echoes and replies is pushed.
// Once joined it lives in the handhelds' thread, so that their reading is not the server's work.
struct BenchHandheld {
    LanPeer peer;
    int table = 0;
    QString orderId;
    QString lastSent;
    BenchClock::time_point sentAt;
    int answered = 0;
    qint64 pushedBytes = 0;
    bool counting = false;
    Heard *shared = nullptr;

    void send(const QString &text)
    {
        lastSent = text;
        sentAt = BenchClock::now();
        peer.send(text);
    }
    void sendLine()
    {
        send(addLineRequest(orderId, 1 + answered % kDishes, 1800000000000LL + table * 100 + answered));
    }
    void heard(const QString &message)
    {
        shared->heard();
        if (message == lastSent)
            return; // the echo
        if (message.startsWith(QLatin1StringView(R"({"key":"startNewOrderResult")"))) {
            const Json reply = JsonText::parse(message).value_or(Json());
            const Json started = JsonText::parse(JsonText::get(reply, "msg")).value_or(Json());
            orderId = JsonText::get(started, "order_id");
            sendLine();
            return;
        }
        if (message.startsWith(QLatin1StringView(R"({"key":"updateOrderResult")"))) {
            {
                const std::lock_guard<std::mutex> hold(shared->lock);
                shared->replyMs.push_back(
                    std::chrono::duration<double, std::milli>(BenchClock::now() - sentAt).count());
            }
            ++shared->replies;
            if (++answered < kLinesEach)
                sendLine();
            return;
        }
        if (counting)
            pushedBytes += message.toUtf8().size();
    }
};

// The run with the counter's screen that openScreen() opens; floor() readies the stored orders
// before each iteration.
void runTwentyHandhelds(benchmark::State &state,
    const std::function<std::unique_ptr<QWidget>(AppObjects &)> &openScreen, const std::function<bool()> &floor)
{
    AppObjects scope;
    AppWiring::install();
    WaiterService &server = scope.waiterService();
    server.initState(true);
    if (!floor()) {
        state.SkipWithError("the stored orders could not be readied");
        return;
    }
    const std::unique_ptr<QWidget> screen = openScreen(scope);
    screen->resize(1280, 800);
    screen->show();
    const QHostAddress address(server.address());
    if (!spinUntil([&] { return server.running(); })) {
        state.SkipWithError("the order server did not start");
        return;
    }
    Heard shared;
    shared.heard();
    PeerThread<BenchHandheld> peers;
    std::vector<BenchHandheld *> &handhelds = peers.handhelds;
    for (int i = 1; i <= kHandhelds; ++i) {
        auto *h = new BenchHandheld;
        handhelds.push_back(h);
        h->table = i;
        h->shared = &shared;
        QObject::connect(&h->peer, &LanPeer::messageReceived, &h->peer, [h](const QString &m) { h->heard(m); });
        const LanProtocol::ConnectionRecord record {.rest_id = QStringLiteral("15"),
            .rest_uniq_id = QStringLiteral("u15"),
            .device_model = QStringLiteral("Captain X2"),
            .device_id = QStringLiteral("bench-%1").arg(i),
            .user_id = QString::number(100 + i),
            .user_name = QStringLiteral("Captain %1").arg(i),
            .user_role = std::nullopt,
            .user_ip = std::nullopt};
        const QString name = QStringLiteral("Captain %1").arg(i);
        const qsizetype before = h->peer.messages().size();
        if (!h->peer.connectTo(server.port(), address)) {
            state.SkipWithError("a handheld could not connect");
            return;
        }
        h->send(LanProtocol::joinText(name));
        if (!spinUntil([&] { return h->peer.messages().contains(name + LanProtocol::JoinedSuffix); })) {
            state.SkipWithError("a handheld was not answered its join");
            return;
        }
        h->send(record.write());
        if (!spinUntil([&] {
                return h->peer.messages().size() > before + 3
                    && h->peer.messages().filter(QStringLiteral(R"("key":"connection","success":"1")")).size() == 1;
            })) {
            state.SkipWithError("a handheld was not accepted");
            return;
        }
    }
    // Joined: from now on they read and answer in their own thread.
    for (BenchHandheld *h : handhelds)
        h->peer.moveToThread(&peers.thread);

    LoopWatch loop;
    double longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!floor()) {
            state.SkipWithError("the stored orders could not be readied");
            break;
        }
        // What the joins and the last run set off has gone out.
        spinUntil([&] { return shared.quietFor(kQuietMs); }, 60000);
        {
            const std::lock_guard<std::mutex> hold(shared.lock);
            shared.replyMs.clear();
        }
        shared.replies = 0;
        for (BenchHandheld *h : handhelds)
            inThread(&h->peer, [h] {
                h->answered = 0;
                h->pushedBytes = 0;
                h->counting = true;
            });
        state.ResumeTiming();
        loop.start();
        for (BenchHandheld *h : handhelds) {
            const Json msg {{"rest_id", "15"}, {"rest_uniq_id", "u15"}, {"table_id", std::to_string(h->table)},
                {"token_number", std::to_string(h->table)}, {"order_no", "B-" + std::to_string(h->table)},
                {"userid", std::to_string(100 + h->table)}, {"noppl", "2"},
                {"usernm", "Captain " + std::to_string(h->table)}};
            const QString start = LanPeer::request("startNewOrder", Json::object(), msg);
            QMetaObject::invokeMethod(
                &h->peer, [h, start] { h->send(start); }, Qt::QueuedConnection);
        }
        const bool answered = spinUntil([&] { return shared.replies == kHandhelds * kLinesEach; }, 120000);
        loop.stop();
        longestStallMs = std::max(longestStallMs, loop.longestMs());
        spinUntil([&] { return shared.quietFor(kQuietMs); }, 120000);
        if (!answered) {
            state.SkipWithError("not every line was answered");
            break;
        }
        for (BenchHandheld *h : handhelds)
            inThread(&h->peer, [h] { h->counting = false; });
    }
    qint64 pushedMost = 0, pushedAll = 0;
    for (BenchHandheld *h : handhelds)
        inThread(&h->peer, [&, h] {
            pushedMost = std::max(pushedMost, h->pushedBytes);
            pushedAll += h->pushedBytes;
        });
    const std::lock_guard<std::mutex> hold(shared.lock);
    const std::vector<double> &replyMs = shared.replyMs;
    state.counters["replies"] = double(replyMs.size());
    state.counters["median_ms"] = percentile(replyMs, 0.5);
    state.counters["worst_ms"] = replyMs.empty() ? 0 : *std::max_element(replyMs.begin(), replyMs.end());
    state.counters["pushed_kb_per_device"] = double(pushedAll) / kHandhelds / 1024.0;
    state.counters["pushed_kb_most"] = double(pushedMost) / 1024.0;
    state.counters["longest_stall_ms"] = longestStallMs;
}

void BM_TwentyHandheldsWithTheDineInScreen(benchmark::State &state)
{
    runTwentyHandhelds(
        state,
        [](AppObjects &scope) -> std::unique_ptr<QWidget> { return std::make_unique<DineInScreen>(scope, [] {}); },
        clearFloor);
}
BENCHMARK(BM_TwentyHandheldsWithTheDineInScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// The counter's kitchen board open over the kitchen's running orders, which the handhelds' lines join.
void BM_TwentyHandheldsWithTheKitchenBoard(benchmark::State &state)
{
    runTwentyHandhelds(
        state, [](AppObjects &scope) -> std::unique_ptr<QWidget> { return std::make_unique<KDSPlaceOrder>(scope); },
        [] { return clearFloor() && storeRunningKitchen(kDishes); });
}
BENCHMARK(BM_TwentyHandheldsWithTheKitchenBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabaseWith<QApplication>(argc, argv, [] { return storeOutlet(kDishes, kHandhelds); });
}
