/*
 * Covers starting an order at a table or as a sitting without one, from the order number to the
 * stored row and the lists the screen then shows. Most tests go through start(), which first
 * creates a number and then writes the order, and they compare the stored columns, the table's
 * status and the saved order number. A start has three outcomes: a row id, a refusal text, or both
 * empty when the write failed. The remaining tests check how stored settings and constructor
 * switches shape the start dialog and the sittings group. Each test gets a new environment with
 * one free table, 2.
 */
#include "FakeClock.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/ActiveTblCells.h"
#include "dinein/DineInScreenState.h"
#include "dinein/StartDineInDialogState.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBSection.h"
#include "orders/DBWaiter.h"

using namespace TableOrderFixtures;

namespace {

// Counts the order rows in the whole store, so a test can show that a failed start left none
// behind.
int orderCount()
{
    return CatalogSql::count(DBOfflineOrder::TABLE);
}

} // namespace

// Starting a table order or an other sitting, as the table screen writes it.
class TestTableStart : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // The number has to be created first, because startneworder stores the state's orderNo and
    // token in the new row. Calling it twice on one state gives two different numbers.
    DineInScreenState::Started start(DineInScreenState &s, const DineInScreenState::StartFields &f)
    {
        runTask(s.createToken());
        return s.startneworder(f);
    }
    // Carries an id and a name but no status, so a start given this table has to find out from the
    // store whether it is free.
    TablePojo table(const QString &id)
    {
        TablePojo t;
        t.id = id;
        t.name = QStringLiteral("T") + id;
        return t;
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        // The environment comes first because the settings and the table are written into it. The
        // waiter, user name and restaurant id saved here are the values expected in the order row.
        env = std::make_unique<TestEnv>();
        KeyConst::saveString(SettingKey::RestId, "15");
        KeyConst::saveString(SettingKey::RestUniqId, "u15");
        KeyConst::saveString(SettingKey::WaiterId, "3");
        KeyConst::saveString(SettingKey::UserName, "Asha");
        addTable("2");
    }
    void cleanup() { env.reset(); }

    void startDialogUnlessSwitchedOff_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("asks");
        // A null string stands for a setting that was never saved, and the dialog is then shown.
        // Only a stored "false" among these cases turns it off.
        QTest::newRow("never stored") << QString() << true;
        QTest::newRow("on") << "true" << true;
        QTest::newRow("off") << "false" << false;
    }
    void startDialogUnlessSwitchedOff()
    {
        QFETCH(QString, stored);
        QFETCH(bool, asks);
        // Saving the null string would store a value, and the case without a stored setting would
        // no longer be tested.
        if (!stored.isNull())
            KeyConst::saveString(SettingKey::DineinAlert, stored);
        QCOMPARE(DineInScreenState::askBeforeStart(), asks);
    }

    // With the dialog switched off the start is given the table alone.
    void tableAloneWritesABareRunningOrder()
    {
        DineInScreenState s;
        const DineInScreenState::Started started = start(s, {.table = table("2")});
        QVERIFY(!started.rowId.isEmpty());
        QVERIFY(started.refused.isEmpty());
        const QString id = started.rowId;
        QCOMPARE(column(id, "table_id"), QString("2"));
        // The number of people is stored as empty text, while the guest and cashier fields that
        // were left out become null.
        QCOMPARE(column(id, "no_people"), QString(""));
        QCOMPARE(column(id, "cust_name"), QString("NULL"));
        QCOMPARE(column(id, "cust_phone"), QString("NULL"));
        QCOMPARE(column(id, "cashier_id"), QString("NULL"));
        QCOMPARE(column(id, "user_id"), QString("3"));
        QCOMPARE(column(id, "user_name"), QString("Asha"));
        QCOMPARE(column(id, "restaurantid"), QString("15"));
        QCOMPARE(column(id, "order_no"), s.orderNo);
        QCOMPARE(column(id, "token_number"), s.token);
        // The time comes from the environment's clock, so the value read here after the start
        // still equals the one written. The row holds it twice, as text to the second and as
        // milliseconds since the epoch.
        const QDateTime now = env->clock->now();
        QCOMPARE(column(id, "start_time"), now.toString("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(column(id, "order_timestamp"), QString::number(now.toMSecsSinceEpoch()));
        QCOMPARE(DBTable::getTableStatus("2"), DBTable::STATUS_ACTIVE);
    }

    void dialogValuesAreStored()
    {
        DineInScreenState s;
        // The phone is given here but holds no text, and is stored as an empty string. Left out,
        // as in the test above, it would be null.
        const QString id = start(s,
            {.table = table("2"),
                .name = QStringLiteral("Meera"),
                .phone = QString(),
                .people = QString(),
                .cashier = cashier(21, "ravi", "")})
                               .rowId;
        QCOMPARE(column(id, "cust_name"), QString("Meera"));
        QCOMPARE(column(id, "cust_phone"), QString(""));
        QCOMPARE(column(id, "no_people"), QString(""));
        QCOMPARE(column(id, "cashier_id"), QString("21"));
        QCOMPARE(column(id, "cashier_name"), QString("ravi")); // no full name: the user name
    }

    void orderTokenFollowsEveryStart()
    {
        DineInScreenState s;
        start(s, {.table = table("2")});
        // The saved number must equal the one just used after a table start and again after a
        // sitting, and the second must differ from the first.
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), s.orderNo);
        const QString first = s.orderNo;
        start(s, {.sitting = QStringLiteral("Bar")});
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), s.orderNo);
        QVERIFY(s.orderNo != first);
    }

    // The number of a started table is used up with its order: once that order is gone from the
    // terminal and the staff member has signed out and in again, the next start still gets a new one.
    void aStartedNumberOutlivesItsOrder()
    {
        DineInScreenState s;
        QVERIFY(!start(s, {.table = table("2")}).rowId.isEmpty());
        const QString first = s.orderNo;
        // With the order rows gone, the next number cannot be worked out from the orders in the
        // store, so the used one has to be remembered elsewhere, and that memory must survive the
        // sign-out.
        QVERIFY(DBOfflineOrder::deleteAll());
        QVERIFY(KeyConst::logoutWaiter());
        // Signing out is followed by saving the waiter id again, which stands for the same staff
        // member coming back.
        KeyConst::saveString(SettingKey::WaiterId, "3");
        runTask(s.createToken());
        QVERIFY2(s.orderNo != first, qPrintable(first));
    }

    // Another device started the table since the screen's last reload.
    void tableTakenMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("ordered");
        // Either sign is enough to refuse: the table's own status, or an order running at it while
        // the status still says free.
        QTest::newRow("marked occupied") << true << false;
        QTest::newRow("running order, still marked free") << false << true;
        QTest::newRow("both") << true << true;
    }
    void tableTakenMeanwhileIsRefused()
    {
        QFETCH(bool, marked);
        QFETCH(bool, ordered);
        DineInScreenState s;
        // The screen's lists are loaded while table 2 is still free and are not reloaded before
        // the start, so the refusal must come from the store and not from these lists.
        s.getData();
        QCOMPARE(s.freeTables->size(), 1);
        if (marked)
            setTableColumn("2", "table_status", DBTable::STATUS_ACTIVE);
        if (ordered)
            QVERIFY(!open(tableOrder("2", "H-1")).isEmpty());
        const int before = orderCount();
        // start() creates a new number even when the table is then refused. The saved number must
        // stay as it was, so a refused start uses none up.
        const QString token = KeyConst::retriveString(SettingKey::OrderToken);
        const DineInScreenState::Started started = start(s, {.table = table("2")});
        QVERIFY(started.rowId.isEmpty());
        // The refusal names the table, "T2", followed by a space and the translated text.
        QCOMPARE(started.refused, QString("T2 ") + tr_("already_active"));
        QCOMPARE(orderCount(), before);
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), token);
        // After a reload the table counts as running because of its order, even in the case where
        // its status was never set to active.
        if (ordered) {
            s.getData();
            QCOMPARE(s.runningTables->size(), 1);
            QVERIFY(s.freeTables->isEmpty());
        }
    }

    void failedWriteLeavesTheTableFree()
    {
        // The order row and the table's status belong to one write. With the status refused, the
        // order must go too, or the table would look free while an order runs at it.
        refuse("UPDATE", DBTable::TABLE);
        DineInScreenState s;
        const DineInScreenState::Started started = start(s, {.table = table("2")});
        QVERIFY(started.rowId.isEmpty());
        // An empty refusal beside an empty row id tells a failed write from a table that was
        // taken.
        QVERIFY(started.refused.isEmpty());
        QCOMPARE(orderCount(), 0);
        QCOMPARE(DBTable::getTableStatus("2"), DBTable::STATUS_INACTIVE);
    }

    void sittingsHaveNoTableAndShareLabels()
    {
        // The section gives the screen one to select. Both sittings must still be listed with it
        // selected, as they belong to no table.
        QVERIFY(DBSection::addSection(SectionPojo {"A", QStringLiteral("Hall")}) > 0);
        DineInScreenState s;
        const QString a = start(s, {.name = QStringLiteral("Meera"), .phone = QString(), .sitting = "Bar"}).rowId;
        const QString b = start(s, {.name = QString(), .phone = QString(), .sitting = "Bar"}).rowId;
        // Two sittings may share the label "Bar", and each gets an order row of its own.
        QVERIFY(!a.isEmpty() && !b.isEmpty() && a != b);
        // A sitting is stored under table id 0 with its label in extra2. Its number of people is
        // null, unlike the empty text of a table order.
        QCOMPARE(column(a, "table_id"), QString("0"));
        QCOMPARE(column(a, "extra2"), QString("Bar"));
        QCOMPARE(column(a, "no_people"), QString("NULL"));
        QCOMPARE(DBTable::getTableStatus("2"), DBTable::STATUS_INACTIVE);
        // The cancelled line is priced at 20, so the amount of 0 checked below shows that it is
        // not counted and not merely that it costs nothing.
        setLinePrice(addLine(b, "3"), "20", ""); // only a cancelled line

        s.getData();
        QCOMPARE(s.selectedSection->id, QString("A"));
        QCOMPARE(s.otherSittings->size(), 2);
        const QDateTime now = env->clock->now();
        const ActiveTblCells named = ActiveTblCells::of(s.otherSittings->at(0), true, {}, false, now);
        QCOMPARE(named.title, QString("Bar"));
        // The guest line keeps the space after the name although the phone is empty. The second
        // sitting has neither, and its guest line is empty.
        QCOMPARE(named.guestLine, QString("Meera "));
        const ActiveTablePojo &cancelled = s.otherSittings->at(1);
        QCOMPARE(ActiveTblCells::of(cancelled, true, {}, false, now).guestLine, QString());
        QCOMPARE(cancelled.amount.toDouble(), 0.0);
        QVERIFY(ActiveTblCells::of(cancelled, true, {}, false, now).statusCells.isEmpty());
    }

    void sittingsGroupNeedsTheSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        // This setting is off until it is stored, the reverse of the start dialog's switch.
        QTest::newRow("never stored") << QString() << false;
        QTest::newRow("on") << "true" << true;
    }
    void sittingsGroupNeedsTheSetting()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        if (!stored.isNull())
            KeyConst::saveString(SettingKey::Sitting, stored);
        DineInScreenState s;
        s.getData();
        QCOMPARE(s.showOtherSittings, shown);
    }

    void dialogPreselectsTheSignedInCashier_data()
    {
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("selected");
        // Cashier 22 has no full name but can still be preselected by id. Id 9 matches neither
        // stored cashier, so nobody is selected.
        QTest::newRow("one of them") << "22"
                                     << "meera";
        QTest::newRow("none of them") << "9"
                                      << "";
    }
    void dialogPreselectsTheSignedInCashier()
    {
        QFETCH(QString, signedIn);
        QFETCH(QString, selected);
        QVERIFY(DBWaiter::addwaiter(cashier(21, "ravi", "Ravi Kumar")) > 0);
        QVERIFY(DBWaiter::addwaiter(cashier(22, "meera", "")) > 0);
        KeyConst::saveString(SettingKey::WaiterId, signedIn);
        StartDineInDialogState d(false, true);
        d.load();
        QCOMPARE(d.cashiers.size(), 2);
        QCOMPARE(d.selected ? d.selected->userName : QString(), selected);
        const QVariantMap result = d.result("", "", "");
        // The key is present even when nobody is selected, with an invalid value. Whoever reads
        // the result must test the value and not just the key.
        QVERIFY(result.contains("cashier"));
        QCOMPARE(result.value("cashier").isValid(), !selected.isEmpty());
    }

    void fieldsFollowTheSwitches_data()
    {
        QTest::addColumn<bool>("dineinView");
        QTest::addColumn<bool>("userSelection");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("cashierField");
        // Tables on the service hide both fields, even with cashier selection switched on. For own
        // tables the customer is always asked and the cashier follows the second switch.
        QTest::newRow("own tables, cashier chosen") << false << true << true << true;
        QTest::newRow("own tables, no cashier") << false << false << true << false;
        QTest::newRow("tables on the service") << true << true << false << false;
    }
    void fieldsFollowTheSwitches()
    {
        QFETCH(bool, dineinView);
        QFETCH(bool, userSelection);
        QFETCH(bool, customer);
        QFETCH(bool, cashierField);
        StartDineInDialogState d(dineinView, userSelection);
        QCOMPARE(d.showCustomer(), customer);
        QCOMPARE(d.showCashier(), cashierField);
        // When the cashier field is hidden the result has no such key at all, which differs from a
        // shown field left unselected.
        QCOMPARE(d.result("", "", "2").contains("cashier"), cashierField);
    }

    void oneFirmNeedsTheCustomer()
    {
        // An error function returns nothing when the value is acceptable. This state is built and
        // checked before the brand id is saved, so empty customer fields pass.
        StartDineInDialogState plain(false, false);
        QVERIFY(!plain.nameError(""));
        QVERIFY(!plain.phoneError(""));
        KeyConst::saveString(SettingKey::BrandId, "fenlo813");
        // Built after the brand id is stored, with the same switches as before, so the brand alone
        // makes name and phone required.
        StartDineInDialogState firm(false, false);
        QCOMPARE(firm.nameError(""), std::optional<QString>(tr_("empty_name")));
        QCOMPARE(firm.phoneError(""), std::optional<QString>(tr_("empty_phone")));
        QVERIFY(!firm.nameError("Meera"));
    }
};

TAVIKORN_TEST_MAIN(TestTableStart)
#include "tst_tablestart.moc"
