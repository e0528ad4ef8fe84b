// The KOT list opened over 100,000 stored tickets and its first screen of rows drawn, against
// the bare select of every row's order number and time.
#include "BareRatio.h"
#include "BenchRun.h"
#include "app/AppObjects.h"
#include "core/DbTransaction.h"
#include "printing/DBKP.h"
#include "printing/KitchenPrintOrderListScreen.h"

#include <QApplication>
#include <QListView>
#include <QSqlQuery>

namespace {

// Both the storing loop and the row check read this count, so a change of size keeps them in step.
const int kKotEntries = BenchRun::size(100000, 2000);

// Stores the tickets in one transaction; the first insert that fails returns false before the
// commit is reached.
bool storeKotEntries()
{
    DbTransaction tx;
    QSqlQuery q(tx.database());
    q.prepare(QStringLiteral("INSERT INTO %1 (order_no, order_time, print_data, is_upload) VALUES (?, ?, ?, ?)")
                  .arg(QLatin1String(DBKP::TABLE)));
    // The raw string keeps \n as two characters, which is the JSON escape for a line break inside
    // prenm. Its single %1 takes the order number.
    const QString ticket = QStringLiteral(
        R"({"token":"12","restname":"Bistro Tavi","order_no":"%1","orderby":"Asha","time":"2026-12-16 09:30:05",)"
        R"("ordertype":"take_away","paymentmode":"","paymode":"","item":[{"qty":"2","name":"Paneer Tikka",)"
        R"("cusineid":"5","weight":"","status":"","prenm":"1 X Cheese\n  2 X Olives","dish_comment":"",)"
        R"("combo":"","sortnm":""},{"qty":"1","name":"Masala Chai","cusineid":"7","weight":"","status":"",)"
        R"("prenm":"","dish_comment":"less sugar","combo":"","sortnm":""}]})");
    for (int i = 1; i <= kKotEntries; ++i) {
        const QString orderNo = QStringLiteral("T-%1").arg(i);
        // Hours run from 09 to 20 and minutes from 00 to 59, zero-padded: ticket 125 gets 9 + 5
        // and 5, so 16-12-2026 14:05:00. The times don't rise with the id, as ticket 11 has 20:11
        // and ticket 12 has 09:12.
        const QString time = QStringLiteral("16-12-2026 %1:%2:00")
                                 .arg(9 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        if (!BareRatio::execWith(q, {orderNo, time, ticket.arg(orderNo), QStringLiteral("no")}))
            return false;
    }
    return tx.commit();
}

void BM_KotListOpen(benchmark::State &state)
{
    AppObjects scope;
    BareRatio::againstBare(
        state,
        [] {
            BareRatio::bareRows(
                QStringLiteral("SELECT id, order_no, order_time FROM %1 ORDER BY id").arg(QLatin1String(DBKP::TABLE)));
        },
        [&scope] {
            // Built anew in each call, so no rows loaded by an earlier screen are reused; its
            // destruction also falls inside the call.
            KitchenPrintOrderListScreen screen(scope);
            screen.resize(1280, 800);
            screen.show();
            // The first screen of rows, drawn.
            screen.grab();
            return screen.model().rowCount() == kKotEntries;
        });
}

BENCHMARK(BM_KotListOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The screen is a widget, so a QApplication has to exist before it is built.
    return BareRatio::runOnOwnDatabaseWith<QApplication>(argc, argv, storeKotEntries);
}
