/*
 * Runs DBOrder's outbox functions against a real database that is set up anew for every test and
 * data row. Rows go in through add, and because numbering starts at 1 each time, the expected ids
 * are simply the insertion positions. A row's state decides what may happen to it: a waiting row
 * can be picked up and rewritten, a queued one can be put back to waiting, and a sent one stays as
 * it is. The look-ups by order number read the stored JSON and depend on the outlet id saved in
 * init.
 */
#include "TestMain.h"
#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "orders/DBOrder.h"

#include <QSqlQuery>

namespace {

// The defaults describe a waiting order of user 3 at a fixed time, so a test names just what it
// varies. Returns the id of the new row.
qint64 add(const QString &data, const QString &state = DBOrder::SEND_NO,
    const QString &time = QStringLiteral("2026-12-15 10:00:00"), const QString &user = QStringLiteral("3"))
{
    LocalOrderPojo row;
    row.orderdata = data;
    row.issend = state;
    row.ordertime = time;
    row.user_id = user;
    return DBOrder::addOrder(row);
}

// The smallest order text the look-up by number can use. The default outlet matches the rest_id
// that init saves.
QString order(const QString &orderNo, const QString &restId = QStringLiteral("15"))
{
    return QStringLiteral(R"({"order_no":"%1","restaurant_id":"%2"})").arg(orderNo, restId);
}

QStringList ids(const QList<LocalOrderPojo> &rows)
{
    QStringList out;
    for (const LocalOrderPojo &r : rows)
        out << r.id;
    return out;
}

} // namespace

// The outbox's reads and writes straight against the database.
class TestOutboxStore : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        // A new environment per test restarts the row ids at 1, which the hard-coded ids below
        // rely on.
        env = std::make_unique<TestEnv>();
        KeyConst::saveString("rest_id", "15");
    }
    void cleanup() { env.reset(); }

    void pendingPicksByState_data()
    {
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("found");
        // Rows 3, 7 and 9 are waiting, and the lowest id is taken, so the oldest goes first. An
        // empty id behaves the same as none.
        QTest::newRow("first waiting row") << QString() << "3";
        QTest::newRow("empty id as none") << ""
                                          << "3";
        QTest::newRow("asked-for waiting row") << "7"
                                               << "7";
        // Asking for a row that is not waiting gives nothing. It must not fall back to row 3, or
        // the caller would get a different order from the one it named.
        QTest::newRow("queued row") << "4"
                                    << "";
        QTest::newRow("sent row") << "5"
                                  << "";
        QTest::newRow("refused row") << "6"
                                     << "";
        QTest::newRow("unknown row") << "99"
                                     << "";
    }
    void pendingPicksByState()
    {
        QFETCH(QString, orderId);
        QFETCH(QString, found);
        // Rows 1..9: 3, 7 and 9 wait; 1 and 2 cannot be read; the rest are past "no".
        const QStringList states {DBOrder::SEND_ERROR, DBOrder::SEND_ERROR, DBOrder::SEND_NO, DBOrder::SEND_QUEUE,
            DBOrder::SEND_YES, DBOrder::SEND_REFUSED, DBOrder::SEND_NO, DBOrder::SEND_YES, DBOrder::SEND_NO};
        // All rows carry the same order number, so id and state alone decide the result. The order
        // of the states list fixes the ids.
        for (const QString &s : states)
            add(order("N"), s);
        const std::optional<LocalOrderPojo> row = DBOrder::getPending(orderId);
        QCOMPARE(row ? row->id : QString(), found);
    }

    void pagesNewestFirstWithoutEmptyOrders()
    {
        {
            // Puts all 1203 inserts into one transaction, and the block ends it before the pages
            // are read.
            DbTransaction tx;
            for (int i = 1; i <= 1203; ++i)
                add(i % 100 == 0 ? QStringLiteral("{}") : order(QString::number(i)));
            QVERIFY(tx.commit());
        }
        QStringList listed; // newest first, every hundredth row is "{}"
        // Ids 100 to 1200 in steps of 100 are left out, 12 in all, so 1191 rows remain listed.
        for (int i = 1203; i >= 1; --i)
            if (i % 100 != 0)
                listed << QString::number(i);
        const QList<LocalOrderPojo> p1 = DBOrder::getOrders(1);
        const QList<LocalOrderPojo> p2 = DBOrder::getOrders(2);
        const QList<LocalOrderPojo> p3 = DBOrder::getOrders(3);
        // Empty orders are filtered out before the page is cut, so they don't shorten it: page 1
        // runs from 1203 down to 698, passes over six "{}" rows and still holds 500.
        QCOMPARE(ids(p1), listed.mid(0, DBOrder::PAGE_SIZE));
        QCOMPARE(ids(p2), listed.mid(DBOrder::PAGE_SIZE, DBOrder::PAGE_SIZE));
        QCOMPARE(ids(p3), listed.mid(2 * DBOrder::PAGE_SIZE));
        // 1191 listed rows less two full pages of 500 leave 191. Changing PAGE_SIZE means changing
        // this number too.
        QCOMPARE(p3.size(), 191);
        QVERIFY(DBOrder::getOrders(4).isEmpty());
    }

    void infoMatchesOrderNumberExactly_data()
    {
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "12"
                               << "4";
        // Rows 3 and 6 both hold order number 7, and the higher id wins.
        QTest::newRow("newest of two") << "7"
                                       << "6";
        // Rows 1, 4 and 7 hold 112, 12 and 120, which all contain a 1, so a partial match would
        // show here.
        QTest::newRow("longer number not a match") << "1"
                                                   << "";
        // Row 5 has this number but belongs to outlet 16, while the saved rest_id is 15.
        QTest::newRow("other outlet only") << "55"
                                           << "";
        QTest::newRow("wildcard text") << "%"
                                       << "";
        QTest::newRow("nowhere") << "999"
                                 << "";
    }
    void infoMatchesOrderNumberExactly()
    {
        QFETCH(QString, orderNo);
        QFETCH(QString, found);
        add(order("112")); // 1
        add(QStringLiteral("{broken")); // 2: not JSON, must not fail the look-up
        add(order("7")); // 3
        add(order("12")); // 4
        add(order("55", "16")); // 5
        add(order("7")); // 6
        add(order("120")); // 7
        const LocalOrderPojo row = DBOrder::getInfo(orderNo);
        QCOMPARE(row.isEmpty() ? QString() : row.id, found);
    }

    void infoReadsNumericOrderNumber()
    {
        // Number and outlet are JSON numbers here and must still match the text "12" and the saved
        // "15".
        add(QStringLiteral(R"({"order_no":12,"restaurant_id":15})"));
        QCOMPARE(DBOrder::getInfo("12").id, QString("1"));
    }

    void deviceSummaryBounds_data()
    {
        QTest::addColumn<QString>("ordertime");
        QTest::addColumn<bool>("listed");
        // Both ends of the range are included: 10:00:00 and 10:00:59 are listed, one second
        // outside either end is not.
        QTest::newRow("first second") << "2026-12-15 10:00:00" << true;
        QTest::newRow("last second") << "2026-12-15 10:00:59" << true;
        QTest::newRow("next minute") << "2026-12-15 10:01:00" << false;
        QTest::newRow("minute before") << "2026-12-15 09:59:59" << false;
        QTest::newRow("other day") << "2026-12-14 10:00:30" << false;
        QTest::newRow("not a time") << "null" << false;
        QTest::newRow("empty") << "" << false;
    }
    void deviceSummaryBounds()
    {
        QFETCH(QString, ordertime);
        QFETCH(bool, listed);
        add(order("1"), DBOrder::SEND_YES, ordertime);
        const QList<QVariantMap> rows = DBOrder::deviceSummary("2026-12-15 10:00:00", "2026-12-15 10:00:59");
        QCOMPARE(rows.size(), listed ? 1 : 0);
        // The guard is needed because first() must not be called on an empty list. QVariantMap
        // sorts its keys, so the expected names are alphabetical and say nothing about column
        // order.
        if (listed)
            QCOMPARE(rows.first().keys(), QStringList({"id", "issend", "orderdata", "ordertime", "user_id"}));
    }

    void idsNeverReusedAfterDeleteAll()
    {
        add(order("1"));
        add(order("2"));
        const qint64 last = add(order("3"));
        DBOrder::deleteAll();
        QCOMPARE(DBOrder::getCount(), 0);
        // Numbering goes on after the table is emptied: the last id was 3, so the next is 4. A
        // reused id would let a reference to a deleted order point to a new one.
        QCOMPARE(add(order("4")), last + 1);
    }

    void pendingCountHoldsEveryUnsentState()
    {
        for (const QString &s : {DBOrder::SEND_NO, DBOrder::SEND_QUEUE, DBOrder::SEND_YES, DBOrder::SEND_ERROR,
                 DBOrder::SEND_REFUSED, DBOrder::SEND_YES})
            add(order("1"), s);
        // Six rows less the two sent ones leave four. Queued, failed and refused rows count as
        // pending along with the waiting one.
        QCOMPARE(DBOrder::getPendingcount(), 4);
        QCOMPARE(DBOrder::getCount(), 6);
        // Despite the name, this puts the queued row 2 back to waiting and leaves sent, failed and
        // refused rows alone.
        DBOrder::updatestatustoallfail();
        QCOMPARE(DBOrder::getByOrderId("2").issend, DBOrder::SEND_NO);
        QCOMPARE(DBOrder::getByOrderId("3").issend, DBOrder::SEND_YES);
        QCOMPARE(DBOrder::getByOrderId("4").issend, DBOrder::SEND_ERROR);
        QCOMPARE(DBOrder::getByOrderId("5").issend, DBOrder::SEND_REFUSED);
    }

    void rewriteOnlyWhileUnsent_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("waiting") << DBOrder::SEND_NO << true;
        QTest::newRow("queued") << DBOrder::SEND_QUEUE << false;
        QTest::newRow("sent") << DBOrder::SEND_YES << false;
    }
    void rewriteOnlyWhileUnsent()
    {
        QFETCH(QString, state);
        QFETCH(bool, rewritten);
        add(order("1"), state);
        // The given text replaces the whole stored order, not just its status, and the send state
        // stays unchanged. A queued or sent row is refused with false and keeps its old text.
        QCOMPARE(DBOrder::updateOrderStatus(R"({"order_status":"4"})", "1"), rewritten);
        const LocalOrderPojo row = DBOrder::getByOrderId("1");
        QCOMPARE(row.orderdata, rewritten ? QString(R"({"order_status":"4"})") : order("1"));
        QCOMPARE(row.issend, state);
        QVERIFY(!DBOrder::updateOrderStatus("{}", "42"));
    }

    void lastOrderAndUnsetUser()
    {
        QVERIFY(!DBOrder::getLastOrder("3"));
        add(order("1"), DBOrder::SEND_NO, "2026-12-15 10:00:00", "4");
        add(order("2"));
        add(order("3"), DBOrder::SEND_NO, "2026-12-15 10:00:00", "4");
        // An unset user is stored as the text "null". The row therefore belongs to nobody's list,
        // and the last order of user 4 is still row 3.
        add(order("4"), DBOrder::SEND_NO, "2026-12-15 10:00:00", QString());
        QCOMPARE(DBOrder::getLastOrder("4")->id, QString("3"));
        QCOMPARE(DBOrder::getByOrderId("4").user_id, QString("null"));
        QVERIFY(DBOrder::getByOrderId("9").isEmpty());
    }

    void dineinItemsSkipCancelledLines()
    {
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.prepare("INSERT INTO tblofflineorderdetailInfo(order_id, dish_id, price, qty, disamount, status) "
                          "VALUES(?, ?, ?, ?, ?, ?)"));
        // Values follow the column order of the insert above, so the last one is the status. Lines
        // with status 3 are skipped, those with 1 or 2 count.
        const QList<QVariantList> lines {{"1", "10", 100, 1, 5, "1"}, {"1", "10", 50, 2, 0, "3"},
            {"2", "10", 30, 1, 1, "2"}, {"2", "11", 70, 1, 0, "3"}, {"3", "12", 9, 1, 0, "1"}};
        for (const QVariantList &line : lines) {
            for (int i = 0; i < line.size(); ++i)
                q.bindValue(i, line[i]);
            QVERIFY(q.exec());
        }
        // Takes order ids as a comma-separated text and merges lines of the same dish across them.
        // Dish 11 has just a skipped line and dish 12 belongs to order 3, so dish 10 alone
        // remains.
        const QList<QVariantMap> items = DBOrder::dineinItems("1,2");
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().value("dish_id").toString(), QString("10"));
        // The two kept lines add up to 100 + 30 = 130 for p, 1 + 1 = 2 for q and 5 + 1 = 6 for
        // dis. Counting the skipped line of 50 would change p and q.
        QCOMPARE(items.first().value("p").toDouble(), 130.0);
        QCOMPARE(items.first().value("q").toDouble(), 2.0);
        QCOMPARE(items.first().value("dis").toDouble(), 6.0);
        QVERIFY(DBOrder::dineinItems("").isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestOutboxStore)
#include "tst_outboxstore.moc"
