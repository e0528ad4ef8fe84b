#include "BenchRun.h"
#include "OrderFixtures.h"
#include "core/AppConst.h"
#include "orders/SendOrderPojo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

SendOrderPojo buildOrder(int lines)
{
    return OrderFixtures::paidOrder(lines, QStringLiteral("41"), QStringLiteral("1001"));
}

// The log lines go nowhere: their making is measured, not the terminal they would scroll.
void dropLog(QtMsgType, const QMessageLogContext &, const QString &) { }

// Building the record and writing its posted text: the work of each paid order.
void BM_BuildAndSerialise(benchmark::State &state)
{
    for (auto _ : state) {
        const SendOrderPojo p = buildOrder(int(state.range(0)));
        benchmark::DoNotOptimize(JsonText::dumpUtf8(p.toJson(true)));
    }
    state.SetLabel("per order");
}
BENCHMARK(BM_BuildAndSerialise)->Arg(50)->Unit(benchmark::kMicrosecond);

// Reading the stored text back, as each upload step does.
void BM_ParseStored(benchmark::State &state)
{
    const QByteArray text = JsonText::dumpUtf8(buildOrder(int(state.range(0))).toJson(true));
    // The stored text reads back with every line.
    const std::optional<SendOrderPojo> back = SendOrderPojo::fromJson(*JsonText::parse(text));
    if (!back || !back->order || back->order->size() != state.range(0))
        state.SkipWithError("the stored text did not read back into its record");
    for (auto _ : state)
        benchmark::DoNotOptimize(SendOrderPojo::fromJson(*JsonText::parse(text)));
}
BENCHMARK(BM_ParseStored)->Arg(50)->Unit(benchmark::kMicrosecond);

// The floor: the same JSON text parsed and written by the JSON library alone.
void BM_JsonFloor(benchmark::State &state)
{
    const QByteArray text = JsonText::dumpUtf8(buildOrder(int(state.range(0))).toJson(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text.constData(), text.constData() + text.size()).dump());
}
BENCHMARK(BM_JsonFloor)->Arg(50)->Unit(benchmark::kMicrosecond);

// The post's log line of the body, as the request layer writes it.
void BM_PostLogLine(benchmark::State &state)
{
    const Json body = buildOrder(int(state.range(0))).toJson();
    const qsizetype bytes = JsonText::dumpUtf8(body).size();
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    for (auto _ : state)
        AppConst::printLogBody(body, bytes);
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_PostLogLine)->Arg(50)->Unit(benchmark::kMicrosecond);

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The three side by side in every iteration, so their ratios come from the same moments of a
// loaded machine: build and serialise, and the log line, each to the floor.
void BM_RecordToFloor(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QByteArray text = JsonText::dumpUtf8(buildOrder(lines).toJson(true));
    const QtMessageHandler previous = qInstallMessageHandler(dropLog);
    std::vector<double> build, log;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(Json::parse(text.constData(), text.constData() + text.size()).dump());
        const double floor = double(t.nsecsElapsed());
        t.start();
        const SendOrderPojo p = buildOrder(lines);
        const Json body = p.toJson(true);
        benchmark::DoNotOptimize(JsonText::dumpUtf8(body));
        build.push_back(double(t.nsecsElapsed()) / floor);
        t.start();
        AppConst::printLogBody(body, text.size());
        log.push_back(double(t.nsecsElapsed()) / floor);
    }
    qInstallMessageHandler(previous);
    state.counters["build_to_floor"] = median(build);
    state.counters["log_to_floor"] = median(log);
}
BENCHMARK(BM_RecordToFloor)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SendOrderPojo::setPlatformTag([] { return QStringLiteral("tavikorn"); });
    return BenchRun::run(argc, argv);
}
