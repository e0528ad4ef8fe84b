// The upload chain draining an outbox of N stored orders to a back-office on loopback that keeps
// one order per order_no, and separately the terminal's own work per order (read, parse, build
// the body, claim, status write) without the post, so the rest of the chain time is the wait on
// the service and the HTTP layer.
#include "LoopbackBackOffice.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "orders/DBOrder.h"
#include "orders/SendOrderPojo.h"
#include "orders/UploadOrderService.h"

#include <QEventLoop>
#include <mutex>
#include <set>

namespace {

struct World : LoopbackBackOffice {
    std::mutex mutex;
    std::set<std::string> kept;

    World()
    {
        bo.setHandler("take_away_order_add", [this](const FakeBackOffice::Request &req) {
            std::lock_guard lock(mutex);
            kept.insert(req.json ? (*req.json).value("order_no", std::string()) : std::string());
            return FakeBackOffice::Reply::json({{"status", 200}});
        });
        start();
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("15"));
        KeyConst::saveString(QStringLiteral("type"), QStringLiteral("1"));
    }

    // A fresh outbox of n waiting orders, outside the timed part.
    void refill(benchmark::State &state, int n)
    {
        state.PauseTiming();
        DBOrder::deleteAll();
        DbTransaction tx;
        for (int i = 0; i < n; ++i) {
            SendOrderPojo p;
            p.orderNo = QStringLiteral("B%1").arg(i);
            p.restaurantId = QStringLiteral("15");
            p.orderType = QStringLiteral("takeaway");
            p.grandTotal = QStringLiteral("120.50");
            LocalOrderPojo row;
            row.orderdata = JsonText::fromStd(p.toJson(true).dump());
            row.issend = DBOrder::SEND_NO;
            row.ordertime = QStringLiteral("2026-12-15 10:00:00");
            row.user_id = QStringLiteral("3");
            DBOrder::addOrder(row);
        }
        tx.commit();
        state.ResumeTiming();
    }
};

void BM_UploadChain(benchmark::State &state)
{
    World w;
    const int n = int(state.range(0));
    for (auto _ : state) {
        w.refill(state, n);
        UploadOrderService svc(nullptr);
        QEventLoop loop;
        QObject::connect(&svc, &UploadOrderService::chainEnded, &loop, &QEventLoop::quit);
        svc.getData();
        loop.exec();
        if (DBOrder::getPendingcount() != 0)
            state.SkipWithError("orders left unsent");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UploadChain)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the terminal does per order besides waiting for the reply.
void BM_TerminalShare(benchmark::State &state)
{
    World w;
    const int n = int(state.range(0));
    for (auto _ : state) {
        w.refill(state, n);
        while (const std::optional<LocalOrderPojo> row = DBOrder::getPending()) {
            const std::optional<SendOrderPojo> order = SendOrderPojo::fromJson(*JsonText::parse(row->orderdata));
            benchmark::DoNotOptimize(order->toJson().dump());
            if (!DBOrder::claim(row->id) || !DBOrder::setSendStatus(row->id, DBOrder::SEND_YES)) {
                state.SkipWithError("status not written");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TerminalShare)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runLoopbackBenchmarks(argc, argv);
}
