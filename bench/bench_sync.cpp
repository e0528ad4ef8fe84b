// The whole master-data sync against the demo outlet scaled to 10,000 dishes: start to redirect,
// and separately the JSON parsing of the replies and the database writes, so the remainder of the
// whole-chain time is the wait on the service.
#include "LoopbackBackOffice.h"
#include "catalog/DBDishes.h"
#include "catalog/MasterDataSync.h"
#include "core/KeyConst.h"
#include "orderentry/PlaceOrderProvider.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDishes = 10000;

class NoDialogs : public MasterDataSync::Host
{
public:
    QCoro::Task<void> showLowStock(Json, Json) override { co_return; }
    QCoro::Task<void> showKitchenChoice() override { co_return; }
};

QString toolDir()
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tools/demo-backoffice"));
}

QString dataDir()
{
    return toolDir() + QStringLiteral("/data");
}

// The demo replies, with the dish list made again at the benchmark's scale.
const std::map<std::string, std::string> &replies()
{
    static const std::map<std::string, std::string> r = [] {
        std::map<std::string, std::string> out;
        for (const QFileInfo &fi : QDir(dataDir()).entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile f(fi.filePath());
            f.open(QIODevice::ReadOnly);
            out[fi.completeBaseName().toStdString()] = f.readAll().toStdString();
        }
        static QTemporaryDir tmp;
        QProcess::execute(QStringLiteral("python3"),
            {toolDir() + QStringLiteral("/gen_catalog.py"), QStringLiteral("--dishes"), QString::number(kDishes),
                QStringLiteral("--out"), tmp.path()});
        QFile dishes(tmp.filePath(QStringLiteral("get_all_dish_modifier_new.json")));
        dishes.open(QIODevice::ReadOnly);
        out["get_all_dish_modifier_new"] = dishes.readAll().toStdString();
        return out;
    }();
    return r;
}

struct World : LoopbackBackOffice {
    World()
    {
        for (const auto &[endpoint, body] : replies())
            bo.setReply(endpoint, FakeBackOffice::Reply::raw(body, "application/json"));
        start();
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("4"));
    }
};

void BM_WholeSync(benchmark::State &state)
{
    World w;
    PlaceOrderProvider provider;
    NoDialogs host;
    for (auto _ : state) {
        MasterDataSync sync(false, provider, host);
        const auto ending = QCoro::waitFor(sync.run());
        if (ending != MasterDataSync::Ending::HomeScreen)
            state.SkipWithError("sync failed");
    }
}
BENCHMARK(BM_WholeSync)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseReplies(benchmark::State &state)
{
    for (auto _ : state)
        for (const auto &[endpoint, body] : replies())
            benchmark::DoNotOptimize(JsonText::parse(QByteArray::fromStdString(body)));
}
BENCHMARK(BM_ParseReplies)->Unit(benchmark::kMillisecond)->Iterations(3);

// The dish table dominates the writes.
void BM_StoreDishes(benchmark::State &state)
{
    World w;
    const Json dishes = *JsonText::parse(QByteArray::fromStdString(replies().at("get_all_dish_modifier_new")));
    for (auto _ : state)
        if (!DBDishes::addDishes(dishes))
            state.SkipWithError("not stored");
}
BENCHMARK(BM_StoreDishes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
