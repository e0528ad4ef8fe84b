#include "OrderFixtures.h"
#include "orders/SendOrderPojo.h"

#include <benchmark/benchmark.h>

namespace {

SendOrderPojo buildOrder(int lines)
{
    SendOrderPojo p {.restUniqueId = QStringLiteral("R-1"), .restaurantId = QStringLiteral("41")};
    p.orderNo = QStringLiteral("1001");
    p.orderTime = QStringLiteral("2026-12-15 10:00:00");
    p.orderTimestamp = QStringLiteral("1797328800000");
    p.orderType = QStringLiteral("Take Away");
    p.payMode = QStringLiteral("1");
    p.payModeTxt = QStringLiteral("Cash");
    p.grandTotal = QStringLiteral("2100.00");
    p.totalAmt = QStringLiteral("2000.00");
    p.token = QStringLiteral("7");
    p.userId = QStringLiteral("3");
    p.taxes = OrderFixtures::vat(QStringLiteral("100.00"));
    QList<Order> order;
    order.reserve(lines);
    for (int i = 0; i < lines; ++i)
        order.append(OrderFixtures::teaLine(QString::number(100 + i), QStringLiteral("Dish %1").arg(i)));
    p.order = std::move(order);
    return p;
}

// Building the record and writing its posted text: the work of each paid order.
void BM_BuildAndSerialise(benchmark::State &state)
{
    SendOrderPojo::setPlatformTag([] { return QStringLiteral("tavikorn"); });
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

} // namespace

BENCHMARK_MAIN();
