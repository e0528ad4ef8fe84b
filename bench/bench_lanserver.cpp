// Twenty captains' handhelds on loopback each add ten lines to a table of their own, one line a
// request and the next as soon as the last was answered, while the dine-in screen is open and
// reloads on every change as it does in the terminal. Prints the median and the worst reply
// time, and what the server pushed to each device (table and kitchen lists, alerts) over the run
// and until it fell quiet.
#include "BareRatio.h"
#include "BenchRun.h"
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
#include "lan/LanProtocol.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

const int kHandhelds = BenchRun::size(20, 4);
const int kLinesEach = BenchRun::size(10, 3);
constexpr int kDishes = 10;
// After the last reply the server still pushes what the run changed: the run ends once no
// device has heard anything for this long.
const int kQuietMs = BenchRun::size(3000, 1000);

using BenchClock = std::chrono::steady_clock;

bool storeOutlet()
{
    QFile ini(AppPaths::filePath(QStringLiteral("installation.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[lan]\nport=0\n") < 0)
        return false;
    ini.close();
    InstallationSettings::reload();
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
    KeyConst::saveString(SettingKey::CaptainIp, QStringLiteral("127.0.0.1"));
    // A table-service outlet: its table orders reach the kitchen displays.
    KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
    Json dishes = Json::array();
    for (int i = 1; i <= kDishes; ++i)
        dishes.push_back({{"dishid", i}, {"cusineid", "4"}, {"dishname", "Dish " + std::to_string(i)},
            {"price", std::to_string(100 + 10 * i)}});
    QString error;
    if (!DBDishes::addDishes(dishes, &error))
        return false;
    for (int i = 1; i <= kHandhelds; ++i) {
        TablePojo t;
        t.id = QString::number(i);
        t.name = QStringLiteral("T%1").arg(i);
        if (!DBTable::Exists(t))
            return false;
    }
    return true;
}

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

// Runs the event loop until done() holds, sleeping while nothing happens.
template <typename Done> bool spinUntil(Done done, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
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

// A captain's handheld that runs its table: it starts the order, then sends one line after the
// other, each when the last was answered. What it hears besides its echoes and replies is pushed.
struct BenchHandheld {
    LanPeer peer;
    int table = 0;
    QString orderId;
    QString lastSent;
    BenchClock::time_point sentAt;
    int answered = 0;
    qint64 pushedBytes = 0;
    bool counting = false;
    std::vector<double> *replyMs = nullptr;
    BenchClock::time_point *lastHeard = nullptr;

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
        *lastHeard = BenchClock::now();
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
            replyMs->push_back(std::chrono::duration<double, std::milli>(BenchClock::now() - sentAt).count());
            if (++answered < kLinesEach)
                sendLine();
            return;
        }
        if (counting)
            pushedBytes += message.toUtf8().size();
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5)));
}

void BM_TwentyHandheldsWithTheDineInScreen(benchmark::State &state)
{
    AppObjects scope;
    AppWiring::install();
    WaiterService &server = scope.waiterService();
    server.initState(true);
    DineInScreen screen(scope, [] { });
    screen.resize(1280, 800);
    screen.show();
    const QHostAddress address(server.address());
    if (!spinUntil([&] { return server.running(); })) {
        state.SkipWithError("the order server did not start");
        return;
    }
    std::vector<double> replyMs;
    BenchClock::time_point lastHeard = BenchClock::now();
    std::vector<std::unique_ptr<BenchHandheld>> handhelds;
    for (int i = 1; i <= kHandhelds; ++i) {
        auto h = std::make_unique<BenchHandheld>();
        h->table = i;
        h->replyMs = &replyMs;
        h->lastHeard = &lastHeard;
        BenchHandheld *raw = h.get();
        QObject::connect(&h->peer, &LanPeer::messageReceived, [raw](const QString &m) { raw->heard(m); });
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
        handhelds.push_back(std::move(h));
    }

    for (auto _ : state) {
        state.PauseTiming();
        if (!clearFloor()) {
            state.SkipWithError("the floor could not be cleared");
            return;
        }
        replyMs.clear();
        // What the joins set off has gone out.
        spinUntil([&] { return BenchClock::now() - lastHeard > std::chrono::milliseconds(kQuietMs); }, 60000);
        for (auto &h : handhelds) {
            h->answered = 0;
            h->pushedBytes = 0;
            h->counting = true;
        }
        state.ResumeTiming();
        for (auto &h : handhelds) {
            const Json msg {{"rest_id", "15"}, {"rest_uniq_id", "u15"}, {"table_id", std::to_string(h->table)},
                {"token_number", std::to_string(h->table)}, {"order_no", "B-" + std::to_string(h->table)},
                {"userid", std::to_string(100 + h->table)}, {"noppl", "2"},
                {"usernm", "Captain " + std::to_string(h->table)}};
            h->send(LanPeer::request("startNewOrder", Json::object(), msg));
        }
        const bool answered = spinUntil(
            [&] { return replyMs.size() == size_t(kHandhelds * kLinesEach); }, 120000);
        spinUntil([&] { return BenchClock::now() - lastHeard > std::chrono::milliseconds(kQuietMs); }, 120000);
        if (!answered) {
            state.SkipWithError("not every line was answered");
            return;
        }
        for (auto &h : handhelds)
            h->counting = false;
    }
    qint64 pushedMost = 0, pushedAll = 0;
    for (auto &h : handhelds) {
        pushedMost = std::max(pushedMost, h->pushedBytes);
        pushedAll += h->pushedBytes;
    }
    state.counters["replies"] = double(replyMs.size());
    state.counters["median_ms"] = percentile(replyMs, 0.5);
    state.counters["worst_ms"] = replyMs.empty() ? 0 : *std::max_element(replyMs.begin(), replyMs.end());
    state.counters["pushed_kb_per_device"] = double(pushedAll) / kHandhelds / 1024.0;
    state.counters["pushed_kb_most"] = double(pushedMost) / 1024.0;
}
BENCHMARK(BM_TwentyHandheldsWithTheDineInScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabaseWith<QApplication>(argc, argv, storeOutlet);
}
