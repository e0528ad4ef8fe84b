#include "FakeClock.h"
#include "TestMain.h"
#include "core/AppConst.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"
#include "orderentry/OfferHelper.h"

namespace {

DishOrderPojo line(const QString &id, const QString &name)
{
    DishOrderPojo d;
    d.dishid = id;
    d.dishname = name;
    d.qty = QStringLiteral("1");
    d.price = QStringLiteral("90.0");
    d.price_without_tax = QStringLiteral("90.0");
    d.tax_amt = QStringLiteral("0");
    d.tot_tax = QStringLiteral("0");
    d.offer = QString();
    return d;
}

} // namespace

class TestHeldCarts : public QObject
{
    Q_OBJECT

private slots:
    void purgeKeepsOnlyCartsYoungerThanFiveHours_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("parked");
        QTest::addColumn<bool>("kept");
        const QDateTime ten(QDate(2026, 12, 15), QTime(10, 0));
        QTest::newRow("exactly five hours") << ten << "2026-12-15 05:00:00" << false;
        QTest::newRow("one second younger") << ten << "2026-12-15 05:00:01" << true;
        const QDateTime early(QDate(2026, 12, 15), QTime(2, 30));
        QTest::newRow("previous evening") << early << "2026-12-14 21:30:00" << false;
        QTest::newRow("just after") << early << "2026-12-14 21:30:01" << true;
    }
    void purgeKeepsOnlyCartsYoungerThanFiveHours()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, parked);
        QFETCH(bool, kept);
        TestEnv env;
        QVERIFY(DBQueue::addToQueue("[]", parked) > 0);
        QVERIFY(DBQueue::deleteQueue(now));
        QCOMPARE(DBQueue::getOrders().size(), kept ? 1 : 0);
    }

    void newestCartIsListedFirst()
    {
        TestEnv env;
        const qint64 first = DBQueue::addToQueue("[]", "2026-12-15 09:00:00");
        const qint64 second = DBQueue::addToQueue("[]", "2026-12-15 09:00:00");
        const auto rows = DBQueue::getOrders();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("id").toLongLong(), second);
        QCOMPARE(rows[1].value("id").toLongLong(), first);
        QVERIFY(DBQueue::deleteById(QString::number(second)));
        QCOMPARE(DBQueue::getOrders().size(), 1);
    }

    // Park then restore: saved prices come back, the bogo line returns to the offer lines with its
    // offer id, and the row stays so it can be restored again.
    void parkAndRestoreRoundTrip()
    {
        TestEnv env;
        DishOrderPojo taxed = line("12", "Tea");
        taxed.price = QStringLiteral("80.0"); // tax taken off
        taxed.price_without_tax = QStringLiteral("80.0");
        taxed.org_price
            = QMap<QString, QString> {{"price", "100.0"}, {"pricewt", "90.0"}, {"taxAmt", "10.0"}, {"totTax", "10.0"}};
        taxed.org_taxlist = QList<TaxData> {*TaxData::fromLocalJson(Json {{"id", "1"}, {"txt", "VAT"}, {"val", "10"}})};
        DishOrderPojo other = line("13", "Cake");
        other.offer = QStringLiteral(R"({"discount_type":"percent","id":"3"})");
        DishOrderPojo free = line("12", "Tea free");
        free.offer = QStringLiteral(R"({"discount_type":"bogo","id":"7","paid_item_id":"12"})");
        AppConst::dishorederlist = {taxed, other};
        OfferHelper::offerItemList = {free};

        QVERIFY(HeldCart::park() > 0);
        const auto rows = DBQueue::getOrders();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("queuetime").toString(), QString("2026-12-15 10:00:00"));
        QCOMPARE(HeldCart::dishNames(rows[0].value("queuedata").toString()), QString("Tea, Cake, Tea free"));

        for (int round = 0; round < 2; ++round) {
            AppConst::dishorederlist = {};
            OfferHelper::offerItemList = {};
            QVERIFY(HeldCart::restore(rows[0]));
            QCOMPARE(AppConst::dishorederlist.size(), 2);
            QCOMPARE(AppConst::selidlist, (QList<int> {12, 13}));
            const DishOrderPojo &back = AppConst::dishorederlist[0];
            QCOMPARE(back.price, OptText("100.0"));
            QCOMPARE(back.price_without_tax, OptText("90.0"));
            QCOMPARE(back.tax_amt, OptText("10.0"));
            QCOMPARE(back.tot_tax, OptText("10.0"));
            QCOMPARE(back.taxlist->size(), 1);
            QCOMPARE(OfferHelper::offerItemList.size(), 1);
            QCOMPARE(OfferHelper::offerIds, QStringList {"7_12"});
            QCOMPARE(DBQueue::getOrders().size(), 1);
        }
    }

    void unreadableRowChangesNothing()
    {
        TestEnv env;
        AppConst::dishorederlist = {line("5", "Soup")};
        QVERIFY(!HeldCart::restore({{"id", 1}, {"queuedata", "{not json"}, {"queuetime", ""}}));
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestHeldCarts)
#include "tst_heldcarts.moc"
