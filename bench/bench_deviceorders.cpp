// The counter-order list of the device orders over an outbox of 5,000 stored 20-line orders: one
// page of 500 read and decoded into the list's model, against the bare SELECT of the same page;
// and one keystroke of the search over 5,000 loaded rows, against a plain substring scan of the
// same order numbers.
#include "BareRatio.h"
#include "OrderFixtures.h"
#include "core/DbTransaction.h"
#include "history/LocalListState.h"
#include "orders/DBOrder.h"

#include <QStringList>

namespace {

// More than a page in the smoke run too.
const int kOrders = BenchRun::size(5000, 600);
constexpr int kLines = 20;

bool fillOutbox()
{
    DbTransaction tx;
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("INSERT INTO %1 (orderdata, issend, ordertime, user_id) VALUES (?, ?, ?, '3')")
                  .arg(QLatin1String(DBOrder::TABLE)));
    for (int i = 0; i < kOrders; ++i) {
        SendOrderPojo p
            = OrderFixtures::paidOrder(kLines, QStringLiteral("15"), QStringLiteral("CAFE-%1").arg(100000 + i));
        p.displayToken = QString::number(i % 100);
        if (!BareRatio::execWith(q,
                {JsonText::fromStd(p.toJson(true).dump()), i % 7 ? QStringLiteral("yes") : QStringLiteral("no"),
                    QStringLiteral("2026-12-15 10:00:00")}))
            return false;
    }
    return tx.commit();
}

void BM_PageIntoModel(benchmark::State &state)
{
    const QString bare
        = QStringLiteral("SELECT id, orderdata, issend, ordertime, user_id FROM %1 WHERE orderdata IS NOT "
                         "'{}' ORDER BY id DESC LIMIT ? OFFSET ?")
              .arg(QLatin1String(DBOrder::TABLE));
    LocalListState list(LocalListSource::counterOrders());
    BareRatio::againstBare(
        state,
        [&] {
            benchmark::DoNotOptimize(BareRatio::bareRows(bare, {DBOrder::PAGE_SIZE, 0}));
        },
        [&] {
            list.refresh();
            return list.model().rowCount() == DBOrder::PAGE_SIZE;
        });
}

void BM_SearchKeystroke(benchmark::State &state)
{
    LocalListState list(LocalListSource::counterOrders());
    list.getData();
    while (!list.endOfData())
        list.loadMore();
    QStringList numbers;
    for (int i = 0; i < kOrders; ++i)
        numbers << QStringLiteral("CAFE-%1").arg(100000 + i);
    // Each keystroke changes the text, so each one filters every loaded row again.
    const QString texts[] = {QStringLiteral("123"), QStringLiteral("1234")};
    int turn = 0;
    BareRatio::againstBare(
        state,
        [&] {
            int hits = 0;
            for (const QString &n : std::as_const(numbers))
                hits += n.contains(texts[turn % 2]) ? 1 : 0;
            benchmark::DoNotOptimize(hits);
        },
        [&] {
            list.setSearchText(texts[turn++ % 2]);
            return list.model().rowCount() > 0 && list.model().total() == kOrders;
        });
}

BENCHMARK(BM_PageIntoModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return fillOutbox(); });
}
