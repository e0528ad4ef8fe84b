// The whole master-data sync against the demo outlet's replies with its dish list made by the demo
// generator at 10,000, 20,000 and 50,000 dishes: start to redirect, with the peak resident memory
// of this process (the replies are sent from a process of its own) and what the sync leaves behind;
// the dish reply read as the sync reads it and stored; and, beside them, the floors: the reply
// bodies parsed by the JSON library alone.
#include "BenchRun.h"
#include "DemoBackOffice.h"
#include "LanLoad.h"
#include "LoopbackBackOffice.h"
#include "catalog/DBDishes.h"
#include "catalog/DishDownload.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "signin/MasterDataSync.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

class NoDialogs : public MasterDataSync::Host
{
public:
    QCoro::Task<void> showLowStock(Json, Json) override { co_return; }
    QCoro::Task<void> showKitchenChoice() override { co_return; }
};

// The log lines go nowhere: their making is measured, not the terminal they would scroll.
void dropLog(QtMsgType, const QMessageLogContext &, const QString &) { }

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// This process's resident memory ("VmRSS") or its peak ("VmHWM"), in MB.
double memoryMb(const char *field)
{
    const QList<QByteArray> lines = fileBytes(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Starts the peak over from the memory resident now.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QString demoData()
{
    return QString::fromStdString(DemoBackOffice::defaultDataDir());
}

void makeDishes(const QString &into, int dishes)
{
    QProcess::execute(QStringLiteral("python3"),
        {QFileInfo(demoData()).dir().filePath(QStringLiteral("gen_catalog.py")), QStringLiteral("--dishes"),
            QString::number(dishes), QStringLiteral("--out"), into});
}

// The demo replies, with the dish list made again at the given size, served from a process of
// its own (bench/reply_server.py) that only sends the files: neither its copies of the replies
// nor any work on them are the terminal's.
struct ReplyProcess : LoopbackBackOffice {
    QTemporaryDir data;
    QProcess server;
    int port = 0;

    explicit ReplyProcess(int dishes)
    {
        for (const QFileInfo &fi : QDir(demoData()).entryInfoList({QStringLiteral("*.json")}, QDir::Files))
            QFile::copy(fi.filePath(), data.filePath(fi.fileName()));
        QFile::remove(data.filePath(QStringLiteral("get_all_dish_modifier_new.json")));
        makeDishes(data.path(), dishes);
        server.start(QStringLiteral("python3"), {QStringLiteral(TAVIKORN_BENCH_DIR "/reply_server.py"), data.path()});
        // Its first line, once it listens, is the port.
        while (!server.canReadLine() && server.waitForReadyRead(10000)) { }
        port = server.readLine().trimmed().toInt();
        QFile ini(dir.filePath(QStringLiteral("installation.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[backoffice]\nbase_url=http://127.0.0.1:%1/\n").arg(port).toUtf8());
        ini.close();
        InstallationSettings::reload();
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("4"));
    }
    ~ReplyProcess()
    {
        server.kill();
        server.waitForFinished();
    }
    qint64 dishReplyBytes() const
    {
        return QFileInfo(data.filePath(QStringLiteral("get_all_dish_modifier_new.json"))).size();
    }
};

void BM_WholeSync(benchmark::State &state)
{
    const int dishes = int(state.range(0));
    ReplyProcess w(dishes);
    if (w.port == 0) {
        state.SkipWithError("the reply server did not start");
        return;
    }
    PlaceOrderProvider provider;
    NoDialogs host;
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    double peak = 0, before = 0, after = 0, stall = 0;
    // How long the event loop was held at once: the sync page's progress moves only between.
    LanLoad::LoopWatch loop;
    for (auto _ : state) {
        before = memoryMb("VmRSS:");
        resetPeak();
        {
            MasterDataSync sync(false, provider, host);
            loop.start();
            const auto ending = QCoro::waitFor(sync.run());
            loop.stop();
            stall = std::max(stall, loop.longestMs());
            if (ending != MasterDataSync::Ending::HomeScreen)
                state.SkipWithError("sync failed");
        }
        peak = std::max(peak, memoryMb("VmHWM:"));
        after = memoryMb("VmRSS:");
    }
    qInstallMessageHandler(previous);
    if (DBDishes::getDishCount() != dishes)
        state.SkipWithError("the dishes were not all stored");
    state.counters["dish_reply_MB"] = double(w.dishReplyBytes()) / 1e6;
    state.counters["peak_rss_MB"] = peak;
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = after;
    state.counters["longest_loop_stall_ms"] = stall;
}
// First, so no benchmark of this process holds a reply yet.
BENCHMARK(BM_WholeSync)
    ->ArgsProduct({BenchRun::args({10000, 20000, 50000}, 300)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(3));

// The demo replies, with the dish list made again at the given size, held in this process.
const std::map<std::string, QByteArray> &replies(int dishes)
{
    static std::map<int, std::map<std::string, QByteArray>> made;
    auto &out = made[dishes];
    if (!out.empty())
        return out;
    for (const QFileInfo &fi : QDir(demoData()).entryInfoList({QStringLiteral("*.json")}, QDir::Files))
        out[fi.completeBaseName().toStdString()] = fileBytes(fi.filePath());
    QTemporaryDir tmp;
    makeDishes(tmp.path(), dishes);
    out["get_all_dish_modifier_new"] = fileBytes(tmp.filePath(QStringLiteral("get_all_dish_modifier_new.json")));
    return out;
}

// The dish reply's bytes read as the sync reads them (dish by dish into the rows it stores, in
// the chunks a transfer brings) and stored.
void BM_DishReplyToStored(benchmark::State &state)
{
    const int dishes = int(state.range(0));
    LoopbackBackOffice w;
    const QByteArray &body = replies(dishes).at("get_all_dish_modifier_new");
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    constexpr qsizetype chunk = 64 * 1024;
    for (auto _ : state) {
        DishDownload download;
        JsonText::ListStream stream([&download](QByteArray &&dish) { download.addText(std::move(dish)); });
        for (qsizetype at = 0; at < body.size(); at += chunk)
            stream.feed(body.constData() + at, std::min(chunk, body.size() - at));
        const bool split = stream.finish();
        download.finish();
        if (!split || download.dishes() != dishes || !DBDishes::replaceAll(download))
            state.SkipWithError("not stored");
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_DishReplyToStored)
    ->ArgsProduct({BenchRun::args({10000, 20000, 50000}, 300)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(3));

// Every reply of the sync read the layer's way, log lines included.
void BM_ReadReplies(benchmark::State &state)
{
    const auto &all = replies(int(state.range(0)));
    const QuietStdout quiet;
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    for (auto _ : state)
        for (const auto &[endpoint, body] : all) {
            QString why;
            benchmark::DoNotOptimize(api_service::readBody(body, "application/json", &why));
        }
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_ReadReplies)
    ->ArgsProduct({BenchRun::args({10000, 20000}, 300)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(3));

// The floor of the reading: the same bytes parsed by the JSON library alone.
void BM_ParseRepliesBare(benchmark::State &state)
{
    const auto &all = replies(int(state.range(0)));
    for (auto _ : state)
        for (const auto &[endpoint, body] : all)
            benchmark::DoNotOptimize(Json::parse(body.constData(), body.constData() + body.size()));
}
BENCHMARK(BM_ParseRepliesBare)
    ->ArgsProduct({BenchRun::args({10000, 20000}, 300)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(3));

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
