// The device summary of a busy day (2,000 counter orders of 10 lines and 300 table orders of 6
// lines) read, decoded and merged by mode and dish, against the natural floor of the same load:
// decoding the 2,000 order texts alone. The names are looked up once per new entry, so the
// merge adds little to the decoding.
#include "BareRatio.h"
#include "OrderFixtures.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dayclose/DeviceSummaryState.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"

#include <QStringList>

namespace {

const int kCounterOrders = BenchRun::size(2000, 200);
constexpr int kLines = 10;
const int kTableOrders = BenchRun::size(300, 30);
constexpr int kTableLines = 6;
const QDate kDay(2026, 12, 15);

QStringList &storedTexts()
{
    static QStringList texts;
    return texts;
}

bool fillDay()
{
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("R-15"));
    DbTransaction tx;
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("INSERT INTO %1 (orderdata, issend, ordertime, user_id) VALUES (?, 'yes', ?, '3')")
                  .arg(QLatin1String(DBOrder::TABLE)));
    for (int i = 0; i < kCounterOrders; ++i) {
        SendOrderPojo p = OrderFixtures::paidOrder(kLines, QStringLiteral("15"), QStringLiteral("CAFE-%1").arg(i));
        p.payMode = QString::number(1 + i % 3);
        p.payModeTxt = QString();
        const QString text = JsonText::fromStd(p.toJson(true).dump());
        storedTexts() << text;
        const QString at = QDateTime(kDay, QTime(8, 0)).addSecs(i * 20).toString(u"yyyy-MM-dd HH:mm:ss"_qs);
        if (!BareRatio::execWith(q, {text, at}))
            return false;
    }
    for (int mode = 1; mode <= 3; ++mode)
        if (CatalogSql::insert(DBPaymentType::TABLE,
                {{"payment_type_id", QString::number(mode)}, {"type", QStringLiteral("Mode %1").arg(mode)}})
            <= 0)
            return false;
    for (int dish = 0; dish < kLines + kTableLines; ++dish)
        if (CatalogSql::insert(DBDishes::TABLE,
                {{"dishid", QString::number(100 + dish)}, {"dishnmae", QStringLiteral("Dish %1").arg(dish)}})
            <= 0)
            return false;
    for (int i = 0; i < kTableOrders; ++i) {
        const qint64 id = CatalogSql::insert(DBOfflineOrder::TABLE,
            {{"restaurantid", "15"}, {"runiqueid", "R-15"}, {"order_status", "3"},
                {"end_time", QDateTime(kDay, QTime(12, 0)).addSecs(i * 60).toString(u"yyyy-MM-dd HH:mm:ss"_qs)},
                {"pay_mode", QString::number(1 + i % 4)}, {"grand_total", "640.00"}});
        if (id <= 0)
            return false;
        for (int l = 0; l < kTableLines; ++l)
            if (CatalogSql::insert(DBOfflineOrderDetail::TABLE,
                    {{"order_id", QString::number(id)}, {"dish_id", QString::number(105 + l)}, {"price", "100"},
                        {"qty", "1"}, {"disamount", "5"}, {"status", "1"}})
                <= 0)
                return false;
    }
    return tx.commit();
}

void BM_DayLoad(benchmark::State &state)
{
    DeviceSummaryState summary;
    summary.setEnd(QDateTime(kDay, QTime(23, 59)));
    summary.setStart(QDateTime(kDay, QTime(0, 0)));
    BareRatio::againstBare(
        state,
        [&] {
            int objects = 0;
            for (const QString &text : std::as_const(storedTexts()))
                objects += JsonText::parse(text).has_value() ? 1 : 0;
            benchmark::DoNotOptimize(objects);
        },
        [&] {
            summary.load();
            // The two totals and four modes; the counter dishes and the table ones overlap by five.
            return summary.payModes().size() == 6
                && summary.payModes().front().sales == QString::number(kCounterOrders + kTableOrders)
                && summary.items().size() == kLines + 1;
        });
}

BENCHMARK(BM_DayLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, [] { return fillDay(); });
}
