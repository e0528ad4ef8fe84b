// A kitchen's steady evening on loopback: two captains' handhelds each send a request every 100 ms
// (a table's order started, twenty lines one a request, then cancelled, and again), a remote
// kitchen display in a process of its own joins and taps an order every two seconds, and the
// counter's kitchen board stands open over the kitchen's 59 running orders of 2,772 lines, where
// a keystroke in its search or a tap on a tab chip comes every second. Five minutes by hand, a few
// seconds in the smoke run. Prints the handhelds' reply times and rate, how late the display's
// taps reached the server beyond the display's own send delay, how long the board took to show a
// keystroke or a chip tap, the longest the server's and the display's loops went without turning,
// how much the server and the display grew (resident memory) from their start, and the most the
// server held unsent; the events of the server's loop that ran over 16 ms go to stderr.
//
// The same program started with --display <address> <port> is that display.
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
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KDSPlaceOrder.h"
#include "kitchen/KitchenBoardPage.h"
#include "kitchen/KitchenService.h"
#include "kitchen/MultiKitchenScreenState.h"
#include "lan/LanProtocol.h"
#include "lan/WaiterService.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/fields/VelkoSearch.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace LanLoad;

const int kSoakSeconds = BenchRun::size(300, 6);
constexpr int kRequestMs = 100;
constexpr int kLinesAnOrder = 20;
constexpr int kTapMs = 2000;
constexpr int kBoardMs = 1000;
constexpr int kDishes = 10;
constexpr double kSlowEventMs = 16;

using SoakClock = std::chrono::steady_clock;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SoakClock::now().time_since_epoch()).count();
}

double msSince(qint64 ns)
{
    return double(nowNs() - ns) / 1e6;
}

// Resident memory of a process, in MB; 0 when it cannot be read.
double residentMb(qint64 pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : 0;
}

// The application of both processes: while watching, it counts the events of its own thread that
// ran over kSlowEventMs, by the class of their receiver and the event's type.
class WatchedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool watching = false;
    std::map<std::string, std::pair<int, double>> slow;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!watching || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // The receiver may be gone after its event (a deferred delete).
        const std::string name
            = std::string(receiver->metaObject()->className()) + " event " + std::to_string(int(event->type()));
        QElapsedTimer took;
        took.start();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = double(took.nsecsElapsed()) / 1e6;
        if (ms > kSlowEventMs) {
            auto &[count, longest] = slow[name];
            ++count;
            longest = std::max(longest, ms);
        }
        return handled;
    }
};

WatchedApplication *watchedApp()
{
    return static_cast<WatchedApplication *>(QCoreApplication::instance());
}

void signIn()
{
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
    KeyConst::saveString(SettingKey::MultiKitchenView, QStringLiteral("mkstatusview"));
}

// --- The remote display -------------------------------------------------------------------------

// The display's process: joins the server at `address` and `port` as a kitchen manager, draws the board of what
// the server pushes, taps the first order every kTapMs (printing "tap <ns>"), and on "quit" from
// its input prints its longest loop stall and leaves.
int displayMain(int argc, char **argv, const QString &address, quint16 port)
{
    WatchedApplication app(argc, argv);
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    AppWiring::install();
    signIn();
    KeyConst::saveString(SettingKey::WaiterId, QStringLiteral("9"));
    KeyConst::saveString(SettingKey::UserName, QStringLiteral("kitchen1"));
    KitchenService client(port);
    client.initState();
    client.setServerIp(address);
    MultiKitchenScreenState state(client);
    state.open();
    KitchenBoardPage page(state);
    page.resize(1280, 800);
    QObject::connect(&state, &MultiKitchenScreenState::changed, &page, [&page] { page.rebuild(false); });
    page.show();
    client.connectToServer();

    LoopWatch loop;
    loop.start();
    QTimer taps;
    QObject::connect(&taps, &QTimer::timeout, [&] {
        const Json &list = state.boardList();
        if (!client.joined() || !list.is_array() || list.empty())
            return;
        std::printf("tap %lld\n", static_cast<long long>(nowNs()));
        std::fflush(stdout);
        state.orderAction(list.at(0));
    });
    taps.start(kTapMs);
    QObject::connect(&client, &KitchenService::changed, [&client, said = false]() mutable {
        if (!said && client.joined()) {
            said = true;
            std::printf("joined\n");
            std::fflush(stdout);
        }
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0 && !QByteArray(buffer, int(got)).contains("quit"))
            return;
        std::printf("stall %.1f\n", loop.longestMs());
        std::fflush(stdout);
        client.dispose();
        app.quit();
    });
    return app.exec();
}

// --- The server terminal ------------------------------------------------------------------------

// What the handhelds share with the run, from their own thread.
struct Heard {
    std::mutex lock;
    std::vector<double> replyMs;
    std::atomic<int> requests {0};
    std::atomic<int> failures {0};
};

// A captain's handheld at its table: every kRequestMs, once the last request was answered, the
// next one: the order started, a line, ..., the order cancelled. Once joined it lives in the
// handhelds' thread.
struct SoakHandheld {
    LanPeer peer;
    QTimer ticks;
    int table = 0;
    QString orderId;
    QString lastSent;
    QString waitingFor;
    qint64 sentAt = 0;
    int lines = 0;
    qint64 stamp = 0;
    Heard *shared = nullptr;

    void send(const QString &text, const char *reply)
    {
        lastSent = text;
        waitingFor = QString::fromLatin1(reply);
        sentAt = nowNs();
        ++shared->requests;
        peer.send(text);
    }
    void tick()
    {
        if (!waitingFor.isEmpty())
            return; // still waiting: the handheld sends its next request once answered
        if (orderId.isEmpty()) {
            const Json msg {{"rest_id", "15"}, {"rest_uniq_id", "u15"}, {"table_id", std::to_string(table)},
                {"token_number", std::to_string(table)}, {"order_no", "S-" + std::to_string(table)},
                {"userid", std::to_string(100 + table)}, {"noppl", "2"},
                {"usernm", "Captain " + std::to_string(table)}};
            send(LanPeer::request("startNewOrder", Json::object(), msg), R"({"key":"startNewOrderResult")");
        } else if (lines < kLinesAnOrder) {
            const int dish = 1 + lines % kDishes;
            const std::string price = std::to_string(100 + 10 * dish);
            const Json line {{"dish_id", std::to_string(dish)}, {"dish_name", "Dish " + std::to_string(dish)},
                {"price", price}, {"priceperdish", price}, {"price_wt", price}, {"tot_tax", "0"}, {"soldby", "each"},
                {"qty", "1"}, {"pre_nm", ""}, {"pre_id", "0"}, {"tax_amt", "0"}, {"pref_flag", "false"},
                {"cuisine_id", "4"}, {"comment", "less spicy"},
                {"oi_time", std::to_string(1800000000000LL + table * 10000000LL + stamp++)}};
            send(LanPeer::request(
                     "updateOrder", {{"oid", JsonText::toStd(orderId)}, {"msg", Json::array({line}).dump()}}),
                R"({"key":"updateOrderResult")");
        } else {
            send(LanPeer::request(
                     "cancelOrder", {{"order_id", JsonText::toStd(orderId)}, {"table_id", std::to_string(table)}}),
                R"({"key":"cancelOrderResult")");
        }
    }
    void heard(const QString &message)
    {
        if (message == lastSent || waitingFor.isEmpty() || !message.startsWith(waitingFor))
            return; // the echo, or a push
        const double ms = double(nowNs() - sentAt) / 1e6;
        {
            const std::lock_guard<std::mutex> hold(shared->lock);
            shared->replyMs.push_back(ms);
        }
        waitingFor.clear();
        if (message.startsWith(QLatin1StringView(R"({"key":"startNewOrderResult")"))) {
            const Json reply = JsonText::parse(message).value_or(Json());
            const Json started = JsonText::parse(JsonText::get(reply, "msg")).value_or(Json());
            orderId = JsonText::get(started, "order_id");
            lines = 0;
            if (orderId.isEmpty())
                ++shared->failures;
        } else if (message.startsWith(QLatin1StringView(R"({"key":"updateOrderResult")"))) {
            ++lines;
        } else {
            orderId.clear();
        }
    }
};

// A press and a release on the widget's middle, as a finger's tap.
void tap(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void BM_SoakTwoHandheldsAndADisplay(benchmark::State &state)
{
    AppObjects scope;
    AppWiring::install();
    // The server's kitchen status writes, timed: a display's tap has reached the server once one ran.
    std::vector<qint64> statusWrites;
    {
        WaiterService::KitchenStore store = WaiterService::kitchenStore();
        const auto timed = [&statusWrites](auto write) {
            return [&statusWrites, write](auto... args) {
                statusWrites.push_back(nowNs());
                return write(args...);
            };
        };
        store.setLinesStatus = timed(store.setLinesStatus);
        store.serveLines = timed(store.serveLines);
        store.setLineStatus = timed(store.setLineStatus);
        store.serveLine = timed(store.serveLine);
        store.serveOrder = timed(store.serveOrder);
        WaiterService::setKitchenStore(std::move(store));
    }
    WaiterService &server = scope.waiterService();
    server.initState(true);
    if (!spinUntil([&] { return server.running(); })) {
        state.SkipWithError("the order server did not start");
        return;
    }
    KDSPlaceOrder board(scope);
    board.resize(1280, 800);
    board.show();

    // The remote display.
    QProcess display;
    display.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    display.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--display"), server.address(), QString::number(server.port())});
    std::vector<qint64> taps;
    double displayStallMs = -1;
    bool displayJoined = false;
    QByteArray displayOutput;
    QObject::connect(&display, &QProcess::readyReadStandardOutput, [&] {
        displayOutput += display.readAllStandardOutput();
        while (displayOutput.contains('\n')) {
            const qsizetype end = displayOutput.indexOf('\n');
            const QByteArray line = displayOutput.left(end);
            displayOutput.remove(0, end + 1);
            if (line == "joined")
                displayJoined = true;
            else if (line.startsWith("tap "))
                taps.push_back(line.mid(4).toLongLong());
            else if (line.startsWith("stall "))
                displayStallMs = line.mid(6).toDouble();
        }
    });
    const auto endDisplay = qScopeGuard([&] {
        if (display.state() == QProcess::NotRunning)
            return;
        display.write("quit\n");
        if (!display.waitForFinished(10000))
            display.kill();
    });
    if (!display.waitForStarted(10000)
        || !spinUntil([&] { return displayJoined && server.devices().size() == 1; }, 60000)) {
        state.SkipWithError("the remote display did not join");
        return;
    }

    // The two handhelds join here, then read and send in their own thread.
    Heard shared;
    PeerThread<SoakHandheld> peers;
    std::vector<SoakHandheld *> &handhelds = peers.handhelds;
    for (int i = 1; i <= 2; ++i) {
        auto *h = new SoakHandheld;
        handhelds.push_back(h);
        h->table = i;
        h->shared = &shared;
        const QString name = QStringLiteral("Captain %1").arg(i);
        const LanProtocol::ConnectionRecord record {.rest_id = QStringLiteral("15"),
            .rest_uniq_id = QStringLiteral("u15"),
            .device_model = QStringLiteral("Captain X2"),
            .device_id = QStringLiteral("soak-%1").arg(i),
            .user_id = QString::number(100 + i),
            .user_name = name,
            .user_role = std::nullopt,
            .user_ip = std::nullopt};
        if (!h->peer.connectTo(server.port(), QHostAddress(server.address()))) {
            state.SkipWithError("a handheld could not connect");
            return;
        }
        h->peer.send(LanProtocol::joinText(name));
        if (!spinUntil([&] { return h->peer.messages().contains(name + LanProtocol::JoinedSuffix); })) {
            state.SkipWithError("a handheld was not answered its join");
            return;
        }
        h->peer.send(record.write());
        if (!spinUntil([&] {
                return !h->peer.messages().filter(QStringLiteral(R"("key":"connection","success":"1")")).isEmpty();
            })) {
            state.SkipWithError("a handheld was not accepted");
            return;
        }
        // Minutes of pushed lists: heard, not kept.
        h->peer.stopKeeping();
        QObject::connect(&h->peer, &LanPeer::messageReceived, &h->peer, [h](const QString &m) { h->heard(m); });
        QObject::connect(&h->ticks, &QTimer::timeout, &h->peer, [h] { h->tick(); });
        h->peer.moveToThread(&peers.thread);
        h->ticks.moveToThread(&peers.thread);
    }

    // The counter's board: a keystroke or a chip tap every kBoardMs, timed from when it was due.
    std::vector<double> boardMs;
    QLineEdit *search = board.searchField()->lineEdit();
    int boardStep = 0;
    QTimer boardTicks;
    boardTicks.setTimerType(Qt::PreciseTimer);
    qint64 boardDue = 0;
    QObject::connect(&boardTicks, &QTimer::timeout, [&] {
        const int step = boardStep++;
        if (step % 2 == 0) {
            search->setText(step % 4 == 0 ? QStringLiteral("1") : QString());
        } else {
            const QList<QWidget *> chips = board.tabChips();
            if (!chips.isEmpty())
                tap(chips.at((step / 2) % 2));
        }
        boardMs.push_back(std::max(0.0, msSince(boardDue)));
        boardDue += qint64(kBoardMs) * 1000000;
    });

    LoopWatch loop;
    std::vector<double> serverMb, displayMb;
    qsizetype unsentMost = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        serverMb.push_back(residentMb(QCoreApplication::applicationPid()));
        displayMb.push_back(residentMb(display.processId()));
        unsentMost = std::max(unsentMost, server.unsentBytes());
    });

    // The taps made by the end of the run, each of which must have reached the server.
    std::size_t tapped = 0;
    for (auto _ : state) {
        serverMb.clear();
        displayMb.clear();
        serverMb.push_back(residentMb(QCoreApplication::applicationPid()));
        displayMb.push_back(residentMb(display.processId()));
        watchedApp()->slow.clear();
        watchedApp()->watching = true;
        loop.start();
        sample.start(1000);
        boardDue = nowNs() + qint64(kBoardMs) * 1000000;
        boardTicks.start(kBoardMs);
        for (SoakHandheld *h : handhelds)
            inThread(&h->peer, [h] { h->ticks.start(kRequestMs); });
        const qint64 started = nowNs();
        spinUntil([&] { return display.state() == QProcess::NotRunning; }, kSoakSeconds * 1000);
        // And no shorter than the display's first tap and its way to the server: under load a
        // smoke run's display may take its seconds to show its first list.
        spinUntil(
            [&] {
                return display.state() == QProcess::NotRunning
                    || (!taps.empty() && !statusWrites.empty() && statusWrites.back() >= taps.front());
            },
            60000);
        for (SoakHandheld *h : handhelds)
            inThread(&h->peer, [h] { h->ticks.stop(); });
        boardTicks.stop();
        sample.stop();
        loop.stop();
        watchedApp()->watching = false;
        const double seconds = double(nowNs() - started) / 1e9;
        serverMb.push_back(residentMb(QCoreApplication::applicationPid()));
        displayMb.push_back(residentMb(display.processId()));
        // Under load more than the last tap may still be on its way: the figures wait for every
        // tap made by now, not for the display's next ones.
        tapped = taps.size();
        spinUntil(
            [&] {
                return display.state() == QProcess::NotRunning || tapped == 0
                    || (!statusWrites.empty() && statusWrites.back() >= taps[tapped - 1]);
            },
            60000);
        if (display.state() == QProcess::NotRunning) {
            state.SkipWithError("the remote display ended during the run");
            break;
        }
        state.counters["requests_per_s"] = double(shared.requests) / seconds;
        state.counters["longest_stall_ms"] = loop.longestMs();
    }
    // How late each tap reached the server beyond the display's own send delay.
    std::vector<double> tapMs;
    for (std::size_t i = 0; i < tapped; ++i) {
        const qint64 at = taps[i];
        const auto reached = std::lower_bound(statusWrites.begin(), statusWrites.end(), at);
        if (reached != statusWrites.end())
            tapMs.push_back(std::max(0.0, double(*reached - at) / 1e6 - KitchenService::SEND_DELAY_MS));
    }
    display.write("quit\n");
    spinUntil([&] { return displayStallMs >= 0; }, 10000);
    const std::lock_guard<std::mutex> hold(shared.lock);
    if (shared.replyMs.empty() || shared.failures > 0) {
        state.SkipWithError("the handhelds' orders were not answered");
        return;
    }
    if (tapped == 0 || tapMs.size() < tapped) {
        state.SkipWithError("the display's taps did not reach the server");
        return;
    }
    state.counters["replies"] = double(shared.replyMs.size());
    state.counters["reply_median_ms"] = percentile(shared.replyMs, 0.5);
    state.counters["reply_worst_ms"] = worst(shared.replyMs);
    state.counters["taps"] = double(tapped);
    state.counters["tap_late_worst_ms"] = worst(tapMs);
    state.counters["board_worst_ms"] = worst(boardMs);
    state.counters["display_stall_ms"] = displayStallMs;
    state.counters["server_grew_mb"] = worst(serverMb) - serverMb.front();
    state.counters["display_grew_mb"] = worst(displayMb) - displayMb.front();
    state.counters["unsent_most_kb"] = double(unsentMost) / 1024.0;
    for (const auto &[name, seen] : watchedApp()->slow)
        std::fprintf(stderr, "over %.0f ms on the server's loop: %s, %d times, at most %.1f ms\n", kSlowEventMs,
            name.c_str(), seen.first, seen.second);
}
BENCHMARK(BM_SoakTwoHandheldsAndADisplay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 2 < argc; ++i)
        if (qstrcmp(argv[i], "--display") == 0)
            return displayMain(argc, argv, QString::fromLatin1(argv[i + 1]), quint16(QByteArray(argv[i + 2]).toUInt()));
    return BareRatio::runOnOwnDatabaseWith<WatchedApplication>(
        argc, argv, [] { return storeOutlet(kDishes, 2) && storeRunningKitchen(kDishes); });
}
