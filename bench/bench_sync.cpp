// The whole master-data sync against the demo outlet with its dish list made by the demo
// generator at 10,000 and 20,000 dishes: start to redirect; what follows the dish reply's last
// byte (reading it the layer's way, log line included, and storing it); and, beside them, the
// floors: the reply bodies parsed by the JSON library alone and the dish rows written bare.
#include "BenchRun.h"
#include "DemoBackOffice.h"
#include "LoopbackBackOffice.h"
#include "catalog/DBDishes.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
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

// The demo replies, with the dish list made again at the given scale.
const std::map<std::string, QByteArray> &replies(int dishes)
{
    static std::map<int, std::map<std::string, QByteArray>> made;
    auto &out = made[dishes];
    if (!out.empty())
        return out;
    const QString data = QString::fromStdString(DemoBackOffice::defaultDataDir());
    for (const QFileInfo &fi : QDir(data).entryInfoList({QStringLiteral("*.json")}, QDir::Files))
        out[fi.completeBaseName().toStdString()] = fileBytes(fi.filePath());
    QTemporaryDir tmp;
    QProcess::execute(QStringLiteral("python3"),
        {QFileInfo(data).dir().filePath(QStringLiteral("gen_catalog.py")), QStringLiteral("--dishes"),
            QString::number(dishes), QStringLiteral("--out"), tmp.path()});
    out["get_all_dish_modifier_new"] = fileBytes(tmp.filePath(QStringLiteral("get_all_dish_modifier_new.json")));
    return out;
}

const QByteArray &dishReply(int dishes)
{
    return replies(dishes).at("get_all_dish_modifier_new");
}

struct World : LoopbackBackOffice {
    explicit World(int dishes)
    {
        for (const auto &[endpoint, body] : replies(dishes))
            bo.setReply(endpoint, FakeBackOffice::Reply::raw(body.toStdString(), "application/json"));
        start();
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("4"));
    }
};

void BM_WholeSync(benchmark::State &state)
{
    World w(int(state.range(0)));
    PlaceOrderProvider provider;
    NoDialogs host;
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    for (auto _ : state) {
        MasterDataSync sync(false, provider, host);
        const auto ending = QCoro::waitFor(sync.run());
        if (ending != MasterDataSync::Ending::HomeScreen)
            state.SkipWithError("sync failed");
    }
    qInstallMessageHandler(previous);
    state.counters["dish_reply_MB"] = double(dishReply(int(state.range(0))).size()) / 1e6;
}
BENCHMARK(BM_WholeSync)
    ->ArgsProduct({BenchRun::args({10000, 20000}, 300)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(3));

// From the dish reply's last byte to its rows committed: read as the layer reads a reply (its
// log line too) and stored as the sync stores it.
void BM_DishReplyToStored(benchmark::State &state)
{
    World w(int(state.range(0)));
    const QByteArray &body = dishReply(int(state.range(0)));
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    for (auto _ : state) {
        QString why;
        const std::optional<Json> list = api_service::readBody(body, "application/json", &why);
        if (!list || !DBDishes::addDishes(*list))
            state.SkipWithError("not stored");
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_DishReplyToStored)
    ->ArgsProduct({BenchRun::args({10000, 20000}, 300)})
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
