// Finishing a table order of 60 lines with a stored 10 % bill discount on the terminal: the line
// taxes and discounts, the finish row and the table release as one transaction, beside a bare
// SQLite transaction of the same updates.
#include "BareRatio.h"
#include "catalog/DBCuisine.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "core/AppConst.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kFinishLines = 60;
const QString kFinishTable = QStringLiteral("12");
QString finishOrderId;
QList<DishOrderPojo> finishCart;

DishOrderPojo finishBenchLine(int i)
{
    const QString price = QString::number(100 + i);
    DishOrderPojo l {.dishid = QString::number(i + 1),
        .dishname = QStringLiteral("Dish"),
        .qty = QStringLiteral("1"),
        .priceperdish = price,
        .price = price,
        .status = QStringLiteral("0"),
        .prefid = QStringLiteral("0"),
        .price_without_tax = price,
        .priceper_without_tax = price};
    TaxData t;
    t.id = QStringLiteral("1");
    t.text = QStringLiteral("GST");
    t.value = QStringLiteral("5");
    t.taxAmount = QStringLiteral("0");
    t.taxValue = QStringLiteral("5.00");
    l.taxlist = QList<TaxData> {t};
    l.tot_disc = QStringLiteral("0");
    return l;
}

bool storeFinishOrder()
{
    TablePojo table;
    table.id = kFinishTable;
    table.name = QStringLiteral("T12");
    if (!DBTable::Exists(table))
        return false;
    OfflineOrder o {.restaurantid = QStringLiteral("15"),
        .runiqueid = QStringLiteral("u15"),
        .table_id = kFinishTable,
        .order_no = QStringLiteral("A-1")};
    const qint64 id = DBOfflineOrder::startOrder(o);
    if (id <= 0)
        return false;
    finishOrderId = QString::number(id);
    for (int i = 0; i < kFinishLines; ++i) {
        DishOrderPojo line = finishBenchLine(i);
        const qint64 lineId = DBOfflineOrderDetail::addOrderDetail(line, finishOrderId);
        if (lineId <= 0)
            return false;
        line.orderdetailid = QString::number(lineId);
        finishCart << line;
    }
    return DBOfflineOrder::updateDiscount(finishOrderId,
               QStringLiteral(R"({"discount_amount":"10","discount_per":10})"), QString(), QString(),
               QStringLiteral("10"), QString())
        == 1;
}

// The order running again at an occupied table, as before a finish.
void reopenFinishOrder()
{
    QSqlQuery q(DBCuisine::database());
    q.exec(QStringLiteral("UPDATE %1 SET order_status = '1' WHERE id = %2")
               .arg(QLatin1String(DBOfflineOrder::TABLE), finishOrderId));
    q.exec(QStringLiteral("UPDATE %1 SET table_status = 'active' WHERE id = %2")
               .arg(QLatin1String(DBTable::TABLE), kFinishTable));
    AppConst::dishorederlist = finishCart;
}

// The floor: the same line, order and table updates in one transaction with nothing but SQLite.
void bareFinish()
{
    QSqlDatabase db = DBCuisine::database();
    db.transaction();
    QSqlQuery line(db);
    line.prepare(QStringLiteral("UPDATE %1 SET taxdata = ?, disamount = ? WHERE id = ?")
                     .arg(QLatin1String(DBOfflineOrderDetail::TABLE)));
    for (const DishOrderPojo &l : std::as_const(finishCart))
        BareRatio::execWith(line,
            {QStringLiteral(R"([{"id":"1","txt":"GST","val":"5","tax_amount":"0","tax_value":"4.50"}])"),
                QStringLiteral("10.00"), *l.orderdetailid});
    QSqlQuery order(db);
    order.prepare(QStringLiteral("UPDATE %1 SET cash = ?, return_cash = ?, grand_total = ?, pay_mode = ?, "
                                 "total_amt = ?, tax = ?, order_status = ?, end_time = ?, is_split = ?, "
                                 "splitdata = ?, tip = ? WHERE id = ?")
                      .arg(QLatin1String(DBOfflineOrder::TABLE)));
    BareRatio::execWith(order,
        {QString(), QString(), QStringLiteral("100.00"), QStringLiteral("1"), QStringLiteral("100.00"), QString(),
            QStringLiteral("3"), QStringLiteral("2026-12-15 10:00:00"), QStringLiteral("no"), QString(), QString(),
            finishOrderId});
    QSqlQuery table(db);
    table.prepare(QStringLiteral("UPDATE %1 SET table_status = ? WHERE id = ?").arg(QLatin1String(DBTable::TABLE)));
    BareRatio::execWith(table, {QStringLiteral("inactive"), kFinishTable});
    db.commit();
}

void BM_LocalFinish(benchmark::State &state)
{
    double bareSeconds = 0, measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reopenFinishOrder();
        bareSeconds += BareRatio::secondsOf(bareFinish);
        reopenFinishOrder();
        OfflineOrder detail = DBOfflineOrder::getOrderData(finishOrderId);
        DineInPaymentMap map;
        map.bill.grandTotal = 100;
        map.bill.subTotal = 100;
        DineInPaymentDialogState dialog(detail, map, nullptr);
        dialog.initState();
        state.ResumeTiming();
        measured += BareRatio::secondsOf([&] {
            if (!QCoro::waitFor(dialog.finishOrder(SettlementInputs {})))
                state.SkipWithError("the order was not finished");
        });
    }
    state.counters["bare_us"] = 1e6 * bareSeconds / double(state.iterations());
    if (bareSeconds > 0)
        state.counters["ratio_to_bare"] = measured / bareSeconds;
}
BENCHMARK(BM_LocalFinish)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] {
        const bool stored = storeFinishOrder();
        if (!stored)
            std::fprintf(stderr, "the table order was not stored\n");
        return stored;
    });
}
