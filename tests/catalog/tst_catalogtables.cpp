#include "CategoryFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBPaymentType.h"
#include "catalog/DBUnit.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "orders/DBTable.h"

#include <QSqlQuery>

using CategoryFixtures::addCategory;

namespace {

void addDishRow(const QString &dishId, const QString &bestSelling)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(
        QStringLiteral("INSERT INTO tblDishItemNew (dishid, cusineid, dishnmae, best_selling) VALUES (?, ?, ?, ?)"));
    q.addBindValue(dishId);
    q.addBindValue(QStringLiteral("1"));
    q.addBindValue(QStringLiteral("dish ") + dishId);
    q.addBindValue(bestSelling);
    QVERIFY(q.exec());
}

QStringList names(const QList<CuisinePojo> &list)
{
    QStringList out;
    for (const CuisinePojo &c : list)
        out << c.cuisineId.value_or("?") + QLatin1Char(':') + c.cuisineName.value_or("?");
    return out;
}

} // namespace

class TestCatalogTables : public QObject
{
    Q_OBJECT
private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void categoriesByFilterOrderAndBestSellers_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<bool>("allowBest");
        QTest::addColumn<QString>("catIds");
        QTest::addColumn<QString>("bestSelling"); // best_selling of the one stored dish
        QTest::addColumn<QStringList>("expected");
        const QStringList stored {"1:cherry", "2:apple", "3:Banana"};
        QTest::newRow("stored order") << false << false << ""
                                      << "true" << stored;
        QTest::newRow("by name, any case") << true << false << ""
                                           << "true" << QStringList {"2:apple", "3:Banana", "1:cherry"};
        QTest::newRow("no filter allows best sellers")
            << false << true << ""
            << "true" << QStringList {"-2:Best Selling Item", "1:cherry", "2:apple", "3:Banana"};
        QTest::newRow("filter 0 allows best sellers")
            << true << true << "0"
            << "true" << QStringList {"-2:Best Selling Item", "2:apple", "3:Banana", "1:cherry"};
        QTest::newRow("no best sellers stored") << false << true << "0"
                                                << "false" << stored;
        QTest::newRow("filter never shows best sellers") << false << true << "3, 1"
                                                         << "true" << QStringList {"1:cherry", "3:Banana"};
        QTest::newRow("filter of an unknown id") << false << true << "9"
                                                 << "true" << QStringList {};
        QTest::newRow("ids are values, not statement text") << false << true << "1) OR (1=1"
                                                            << "true" << QStringList {};
    }
    void categoriesByFilterOrderAndBestSellers()
    {
        QFETCH(bool, alpha);
        QFETCH(bool, allowBest);
        QFETCH(QString, catIds);
        QFETCH(QString, bestSelling);
        QFETCH(QStringList, expected);
        TestEnv env;
        KeyConst::saveVal(QStringLiteral("isCatAlpha"), alpha);
        addCategory("1", "cherry");
        addCategory("2", "apple");
        addCategory("3", "Banana");
        addDishRow("10", bestSelling);
        QCOMPARE(names(DBCuisine::getCuisines(allowBest, catIds)), expected);
    }

    void emptyCategoryTableGivesNoPseudoCategory()
    {
        TestEnv env;
        addDishRow("10", "true");
        QVERIFY(DBCuisine::getCuisines(true).isEmpty());
        QCOMPARE(DBCuisine::getCuisineCount(), 0);
    }

    void categoryNames()
    {
        TestEnv env;
        addCategory("1", "cherry");
        addCategory("2", "apple");
        addCategory("1", "duplicate");
        QCOMPARE(DBCuisine::getCategorynm("1"), QStringLiteral("cherry"));
        QCOMPARE(DBCuisine::getCategorynm("7"), QString());
        QCOMPARE(DBCuisine::getCategorynmList("2,1"), QStringLiteral("cherry,apple,duplicate"));
        QCOMPARE(DBCuisine::getCategorynmList("7,8"), QString());
        QCOMPARE(
            DBCuisine::getCategorynms({"2", "1", "7"}), (QHash<QString, QString> {{"1", "cherry"}, {"2", "apple"}}));
        QVERIFY(DBCuisine::deleteAll());
        QCOMPARE(DBCuisine::getCuisineCount(), 0);
    }

    void groupsStartWithAll()
    {
        TestEnv env;
        const QString all = AppLocalizations::of().translate(QStringLiteral("txt_all"));
        QVERIFY(!all.isEmpty());
        QList<CuisineGroupPojo> groups = DBCuisineGroup::getCuiGroups();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].groupId, OptText("0"));
        QCOMPARE(groups[0].groupName, OptText(all));
        QCOMPARE(groups[0].catIds, OptText(QString()));

        CuisineGroupPojo drinks;
        drinks.groupId = "4";
        drinks.groupName = "Drinks";
        drinks.catIds = "1,2";
        QVERIFY(DBCuisineGroup::addCuisineGroup(drinks) > 0);
        groups = DBCuisineGroup::getCuiGroups();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[1].catIds, OptText("1,2"));
        QVERIFY(DBCuisineGroup::deleteAll());
        QCOMPARE(DBCuisineGroup::getCuiGroups().size(), 1);
    }

    void unitShortNamesAndPairs()
    {
        TestEnv env;
        auto add = [](const char *pid, const char *psort, const char *uid, const char *usort) {
            UnitPojo u;
            u.purchaseId = pid;
            u.purchaseSortName = psort;
            u.useId = uid;
            u.useSortName = usort;
            u.unitFormula = "1000";
            QVERIFY(DBUnit::addUnit(u) > 0);
        };
        add("7", "kg", "8", "g");
        add("6", "box", "9", "pc");
        QCOMPARE(DBUnit::getSortName("7", ""), QStringLiteral("kg"));
        // A used unit decides alone, even when the purchase unit exists.
        QCOMPARE(DBUnit::getSortName("7", "9"), QStringLiteral("pc"));
        QCOMPARE(DBUnit::getSortName("7", "5"), QString());
        QCOMPARE(DBUnit::getUnitInfo("7", "8").unitFormula, OptText("1000"));
        const UnitPojo missing = DBUnit::getUnitInfo("7", "9");
        QVERIFY(!missing.unitFormula && !missing.purchaseId);
    }

    void comments()
    {
        TestEnv env;
        QCOMPARE(DBItemComment::getCount(), 0);
        auto add = [](const char *id, const char *text) {
            ItemCmtPojo c;
            c.id = id;
            c.comment = text;
            return DBItemComment::addCMT(c);
        };
        QVERIFY(add("5", "extra hot") > 0);
        QVERIFY(add("3", "no onion") > 0);
        QVERIFY(add("10", "no salt") > 0);
        QCOMPARE(add("3", "again"), qint64(-1));
        QCOMPARE(DBItemComment::getCount(), 3);
        QCOMPARE(DBItemComment::getComments("5,3"), QStringLiteral("no onion,extra hot"));
        QCOMPARE(DBItemComment::getComments("4"), QString());
        QCOMPARE(DBItemComment::getComments(""), QString());

        const QList<ItemCmtPojo> list = DBItemComment::getList({"10"});
        QStringList seen;
        for (const ItemCmtPojo &c : list)
            seen << *c.id + (c.selected ? "*" : "");
        QCOMPARE(seen, QStringList({"3", "5", "10*"}));
    }

    void dataCountsAddEveryMasterTable()
    {
        TestEnv env;
        QCOMPARE(DBCuisine::getDataCounts(), 0);
        addCategory("1", "cherry");
        addDishRow("10", "false");
        addDishRow("11", "false");
        const auto mode = PaymentMode::fromJson(*JsonText::parse(QByteArray(R"({"id":1,"type":"Cash"})")));
        QVERIFY(DBPaymentType::addType(*mode) > 0);
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.exec("INSERT INTO tbltable (table_id, table_name) VALUES ('1', 'T1')"));
        QCOMPARE(DBPaymentType::getTypeCount(), 1);
        QCOMPARE(DBTable::getDataCounts(), 1);
        QCOMPARE(DBCuisine::getDataCounts(), 5);
        QVERIFY(DBPaymentType::deleteAll());
        QCOMPARE(DBPaymentType::getTypeCount(), 0);
    }
};

TAVIKORN_TEST_MAIN(TestCatalogTables)
#include "tst_catalogtables.moc"
