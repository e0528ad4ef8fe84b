#include "KitchenStoreFixture.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "kitchen/KitchenHelper.h"

#include <memory>

Q_DECLARE_METATYPE(DBMultiKitchenOrder::MovedLine)

using namespace KitchenFixtures;
using namespace KitchenStoreFixture;

namespace {

// A kitchen card of a table order: the order's id and number, its table, and one line per detail
// id ("id" or "id:qty"), each new, or served when it ends in "*". Its row id, "" when not stored.
QString storeCard(const QString &orderId, const QString &orderNo, const QString &tableId, const QStringList &lines,
    bool served = false)
{
    KitchenOrderPojo k = kitchenOrder(orderId, orderNo);
    k.tableId = tableId;
    k.tableName = tableId.isEmpty() ? QString() : QStringLiteral("T") + tableId;
    const qint64 row = DBMultiKitchenOrder::addOrder(k);
    if (row < 0)
        return QString();
    const QString rowId = QString::number(row);
    for (QString line : lines) {
        const bool lineServed = line.endsWith(u'*');
        line.remove(u'*');
        OrderDetailPojo l = kitchenLine(line.section(u':', 0, 0));
        if (line.contains(u':'))
            l.quantity = line.section(u':', 1);
        const qint64 id = DBMultiKitchenOrderDetail::addOrderDetail(l, rowId);
        if (id < 0
            || (lineServed
                && !DBMultiKitchenOrderDetail::updateItemStatus(
                    QString::number(id), DBMultiKitchenOrderDetail::STATUS_SERVED)))
            return QString();
    }
    if (served && !DBMultiKitchenOrder::serverItem(rowId))
        return QString();
    return rowId;
}

// Every card as "order id/order no/table name/token/served flag:[detail id x qty, ...]", lines by
// detail id.
QStringList cards()
{
    QStringList out;
    for (const QVariantMap &card : CatalogSql::select(
             QStringLiteral("SELECT id, order_id, order_no, table_nm, token_number, status FROM %1 ORDER BY id")
                 .arg(QLatin1String(DBMultiKitchenOrder::TABLE)))) {
        QStringList lines;
        for (const QVariantMap &line :
            CatalogSql::select(QStringLiteral("SELECT detail_id, qty FROM %1 WHERE order_id = ? ORDER BY detail_id")
                                   .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE)),
                {card.value("id").toString()}))
            lines << line.value("detail_id").toString() + u'x' + line.value("qty").toString();
        out << QStringList {card.value("order_id").toString(), card.value("order_no").toString(),
                   card.value("table_nm").toString(), card.value("token_number").toString(),
                   card.value("status").toString()}
                    .join(u'/')
                + QStringLiteral(":[") + lines.join(u',') + u']';
    }
    return out;
}

// The order T6 took the others into: id 20, number A-20, token 7.
KitchenOrderPojo tableSix()
{
    KitchenOrderPojo k = kitchenOrder(QStringLiteral("20"), QStringLiteral("A-20"));
    k.token = QStringLiteral("7");
    k.tableId = QStringLiteral("6");
    k.tableName = QStringLiteral("T6");
    return k;
}

} // namespace

// The kitchen cards of table orders follow their orders: a merge takes the merged orders' cards
// into the target's, moved lines take their kitchen lines along, and an ended or vanished table
// order leaves no card.
class TestTableCards : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
    }
    void cleanup() { env.reset(); }

    // T3 (order 10, a new line) and T5 (order 11, a served line) merged into T6 (order 20).
    void mergeJoinsTheTargetsCard_data()
    {
        QTest::addColumn<QString>("target"); // "" none, "new" or "served": T6's own card
        QTest::addColumn<bool>("fromServed");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("into the target's card")
            << "new" << false << 2 << QStringList {"20/A-20/T6/5/no:[1x1,2x1,3x1]", "10/B-10//5/no:[9x1]"};
        QTest::newRow("into a served card, a line to cook")
            << "served" << false << 2 << QStringList {"20/A-20/T6/5/no:[1x1,2x1,3x1]", "10/B-10//5/no:[9x1]"};
        QTest::newRow("into a served card, every line served")
            << "served" << true << 2 << QStringList {"20/A-20/T6/5/yes:[1x1,2x1,3x1]", "10/B-10//5/no:[9x1]"};
        // The first merged card becomes T6's, with its order's number and token.
        QTest::newRow("into a table without a card")
            << "" << false << 2 << QStringList {"20/A-20/T6/7/no:[1x1,2x1]", "10/B-10//5/no:[9x1]"};
    }
    void mergeJoinsTheTargetsCard()
    {
        QFETCH(QString, target);
        QFETCH(bool, fromServed);
        QFETCH(int, changed);
        QFETCH(QStringList, expected);
        if (!target.isEmpty())
            QVERIFY(!storeCard("20", "A-20", "6", {"3*"}, target == u"served").isEmpty());
        QVERIFY(!storeCard("10", "A-10", "3", {fromServed ? "1*" : "1"}, fromServed).isEmpty());
        QVERIFY(!storeCard("11", "A-11", "5", {"2*"}, true).isEmpty());
        // A take-away's card of the same order id: not the table order's.
        QVERIFY(!storeCard("10", "B-10", "", {"9"}).isEmpty());
        QCOMPARE(DBMultiKitchenOrder::mergeOrders({{"10", "A-10"}, {"11", "A-11"}}, tableSix()), changed);
        QCOMPARE(cards(), expected);
    }

    // Lines of order 10 (T3) moved to order 20 (T6): whole, or a part under the new line's id.
    void movedLinesFollow_data()
    {
        using Moved = DBMultiKitchenOrder::MovedLine;
        QTest::addColumn<bool>("targetCard");
        QTest::addColumn<QList<Moved>>("moved");
        QTest::addColumn<int>("changed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a whole line, to a table without a card")
            << false << QList<Moved> {{.detailId = "1"}} << 1
            << QStringList {"10/A-10/T3/5/no:[2x3]", "20/A-20/T6/7/no:[1x1]"};
        QTest::newRow("a part of a line")
            << false << QList<Moved> {{.detailId = "2", .partId = "9", .partQty = "1", .restQty = "2"}} << 1
            << QStringList {"10/A-10/T3/5/no:[1x1,2x2]", "20/A-20/T6/7/no:[9x1]"};
        QTest::newRow("every line, to the target's card") << true << QList<Moved> {{.detailId = "1"}, {.detailId = "2"}}
                                                          << 2 << QStringList {"20/A-20/T6/5/no:[1x1,2x3,5x1]"};
        QTest::newRow("a line the kitchen never had")
            << false << QList<Moved> {{.detailId = "7"}} << 0 << QStringList {"10/A-10/T3/5/no:[1x1,2x3]"};
    }
    void movedLinesFollow()
    {
        QFETCH(bool, targetCard);
        QFETCH(QList<DBMultiKitchenOrder::MovedLine>, moved);
        QFETCH(int, changed);
        QFETCH(QStringList, expected);
        if (targetCard)
            QVERIFY(!storeCard("20", "A-20", "6", {"5*"}, true).isEmpty());
        QVERIFY(!storeCard("10", "A-10", "3", {"1", "2:3"}).isEmpty());
        QCOMPARE(DBMultiKitchenOrder::moveLines({"10", "A-10"}, moved, tableSix()), changed);
        QCOMPARE(cards(), expected);
    }

    // Cards of a running, a finished, a cancelled and a finished sitting's table order, of a table
    // order the terminal does not hold, and a take-away's of the finished order's id and number.
    void endedTableOrdersGo_data()
    {
        QTest::addColumn<bool>("goneToo");
        QTest::addColumn<bool>("tablesOnService");
        QTest::addColumn<QStringList>("left"); // the cards' order numbers
        QTest::newRow("ended ones") << false << false << QStringList {"R-1", "U-1", "F-1"};
        QTest::newRow("ended and gone ones") << true << false << QStringList {"R-1", "F-1"};
        QTest::newRow("tables kept on the service") << true << true << QStringList {"R-1", "U-1", "F-1"};
    }
    void endedTableOrdersGo()
    {
        QFETCH(bool, goneToo);
        QFETCH(bool, tablesOnService);
        QFETCH(QStringList, left);
        KeyConst::saveVal(SettingKey::DineinView, tablesOnService);
        const auto order = [](const char *tableId, const char *orderNo, const QString &status) {
            const QString id = TableOrderFixtures::open(TableOrderFixtures::tableOrder(tableId, orderNo));
            if (!id.isEmpty() && status != DBOfflineOrder::STATUS_RUNNING)
                TableOrderFixtures::setColumns(id, {"order_status=" + status});
            return id;
        };
        const QString running = order("1", "R-1", DBOfflineOrder::STATUS_RUNNING);
        const QString finished = order("2", "F-1", DBOfflineOrder::STATUS_FINISHED);
        const QString cancelled = order("3", "C-1", DBOfflineOrder::STATUS_CANCELLED);
        const QString sitting = order("0", "S-1", DBOfflineOrder::STATUS_FINISHED);
        QVERIFY(!running.isEmpty() && !finished.isEmpty() && !cancelled.isEmpty() && !sitting.isEmpty());
        QVERIFY(!storeCard(running, "R-1", "1", {"1"}).isEmpty());
        QVERIFY(!storeCard(finished, "F-1", "2", {"2"}).isEmpty());
        QVERIFY(!storeCard(cancelled, "C-1", "3", {"3"}).isEmpty());
        QVERIFY(!storeCard(sitting, "S-1", "0", {"4"}).isEmpty());
        QVERIFY(!storeCard("99", "U-1", "4", {"5"}).isEmpty());
        QVERIFY(!storeCard(finished, "F-1", "", {"6"}).isEmpty());
        QVERIFY(KitchenHelper::dropEndedCards(goneToo));
        QCOMPARE(kitchenOrderColumn("order_no"), left);
        QCOMPARE(kitchenColumn("detail_id").size(), left.size());
    }
};

TAVIKORN_TEST_MAIN(TestTableCards)
#include "tst_tablecards.moc"
