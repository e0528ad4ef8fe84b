/*
 * Drives the dine-in start screen with simulated clicks and key presses, then checks the order
 * that results. init() gives each test a new window, settings, two cashiers and two free tables; a
 * test saves further settings before openScreen() builds the page. The task of the pushed route
 * ends with an order id when the screen closes, and closedWith() hands over that id so that
 * column() can read the saved row. Tests in which nothing may start look at the order count, the
 * dialog still showing or the unfinished task instead.
 */
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/CashierSelection.h"
#include "dinein/DineInScreen.h"
#include "dinein/SittingDialog.h"
#include "dinein/StartDineInDialog.h"
#include "orders/DBWaiter.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace TableOrderFixtures;

// A cashier taps a free table or opens an other sitting, and the screen closes with the new order.
class TestTableStartScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    // Results of the two pushed routes: closed is the screen under test, under the plain page
    // beneath it. They are optional so that cleanup() can drop them before the window goes.
    std::optional<QCoro::Task<QVariant>> closed, under;

    // Null whenever the top page is something other than a DineInScreen, so it also serves as the
    // check that the screen is still open.
    DineInScreen *screen() const { return qobject_cast<DineInScreen *>(w->nav.currentPage()); }

    // A failed QVERIFY in this helper returns from the helper only, and the calling test runs on
    // with whatever was set up so far.
    void openScreen()
    {
        QVERIFY(w->show(QSize(1280, 800)));
        // The page beneath goes in first, so closing the screen still leaves a page in the
        // navigator.
        under.emplace(w->nav.push(new QWidget));
        closed.emplace(w->nav.pushNamed(QStringLiteral("DineIn"), QVariant::fromValue(DineInArgs {})));
        // The fake clock stands still until advanced, so timers due within 20 ms get their chance
        // here. The wait that follows runs the real event loop until the state reports loaded.
        w->env.clock->advance(20);
        QTRY_VERIFY(screen() && screen()->state().loaded());
        settle();
    }
    // Works once per openScreen(): the task is moved out, and a second call would dereference an
    // empty optional.
    QVariant closedWith()
    {
        const QVariant v = runTask(std::move(*closed));
        closed.reset();
        return v;
    }
    void addCashier(qint64 id, const char *userName, const char *fullName)
    {
        QVERIFY(DBWaiter::addwaiter(cashier(id, QString::fromLatin1(userName), QString::fromLatin1(fullName))) > 0);
    }
    // Sends real key events instead of setting the text, so the field's own input handling takes
    // part. The click comes first to give the field focus, and the keys add to text already there.
    void type(VelkoTextField *field, const QString &text)
    {
        QVERIFY(field);
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(field->lineEdit(), text);
    }
    // Takes a picture only if the variable names a folder. The folder must exist, since save()
    // creates none and its result is not looked at.
    void shoot(QWidget *what, const char *name)
    {
        const QString shots = qEnvironmentVariable("TAVIKORN_SHOTS");
        if (!shots.isEmpty())
            what->grab().save(shots + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::BusinessType, "3");
        KeyConst::saveString(SettingKey::DineinUserSelection, "true");
        // Matches the first cashier below, which is why the dialog opens with Asha Patil filled
        // in.
        KeyConst::saveString(SettingKey::WaiterId, "21");
        KeyConst::saveString(SettingKey::UserName, "Asha");
        w->scope.placeOrderProvider().getConfig();
        addCashier(21, "asha", "Asha Patil");
        // Without a full name the user name has to stand in: the chooser row, the field and the
        // saved cashier_name all show ravi.
        addCashier(22, "ravi", "");
        // The tests count on exactly these two: the first free button is table 2, and an untouched
        // screen has two free buttons.
        addTable("2");
        addTable("3");
    }
    // Runs after a failed test too, when a dialog or an unfinished task may be left. Dialogs are
    // closed while their window still lives, then the tasks go, and the window last.
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        closed.reset();
        under.reset();
        w.reset();
    }

    // Covers the whole path: fields typed, cashier changed in a second dialog, order started, and
    // each value read back from the row.
    void dialogStartsTheTableWithTheTypedValues()
    {
        openScreen();
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        auto *dialog = topDialogPart<StartDineInDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->field("cashier")->text(), QString("Asha Patil")); // the signed-in one
        type(dialog->field("name"), "Meera");
        type(dialog->field("phone"), "9876543210");
        type(dialog->field("guests"), "4x"); // digits only
        shoot(topDialog(), "StartDineInDialog");
        // The chooser opens over the start dialog, which stays alive beneath it, so the dialog
        // pointer is still good after the chooser has closed.
        QTest::mouseClick(dialog->field("cashier")->lineEdit(), Qt::LeftButton);
        settle();
        auto *cashiers = topDialogPart<CashierSelection>();
        QVERIFY(cashiers);
        QCOMPARE(cashiers->rows().size(), 2);
        QCOMPARE(cashiers->rows().at(1)->text(), QString("ravi"));
        tapThroughWindow(cashiers->rows().at(1));
        shoot(topDialog(), "CashierSelection");
        tapThroughWindow(cashiers->findChild<QWidget *>("save"));
        settle();
        QCOMPARE(dialog->field("cashier")->text(), QString("ravi"));
        tapThroughWindow(dialog->findChild<QWidget *>("yes"));
        const QString id = closedWith().toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(column(id, "table_id"), QString("2"));
        QCOMPARE(column(id, "cust_name"), QString("Meera"));
        QCOMPARE(column(id, "cust_phone"), QString("9876543210"));
        // Typed as 4x; the letter is dropped and 4 is stored.
        QCOMPARE(column(id, "no_people"), QString("4"));
        QCOMPARE(column(id, "cashier_id"), QString("22"));
        QCOMPARE(column(id, "cashier_name"), QString("ravi"));
        // A start changes two tables: the order row is added and the dining table's status turns
        // active.
        QCOMPARE(DBTable::getTableStatus("2"), DBTable::STATUS_ACTIVE);
    }

    void noStartWhenTheDialogIsLeft()
    {
        openScreen();
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        QVERIFY(topDialogPart<StartDineInDialog>());
        tapThroughWindow(buttonWithText(topDialog(), tr_("txt_no")));
        settle();
        QVERIFY(!topDialog());
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 0);
        QCOMPARE(screen()->freeButtons().size(), 2);
    }

    // With this brand id a name is required. The first Return finds only a phone, so the dialog
    // stays with an error on the name and no order is written; the second finds both and starts.
    // The phone 98765 does not hold it up.
    void enterSubmitsAndTheFirmsChecksHoldIt()
    {
        KeyConst::saveString(SettingKey::BrandId, "fenlo813");
        openScreen();
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        auto *dialog = topDialogPart<StartDineInDialog>();
        QVERIFY(dialog);
        type(dialog->field("phone"), "98765");
        QTest::keyClick(dialog->field("phone")->lineEdit(), Qt::Key_Return);
        settle();
        QCOMPARE(dialog->field("name")->error(), tr_("empty_name"));
        QVERIFY(topDialogPart<StartDineInDialog>());
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 0);
        type(dialog->field("name"), "Meera");
        QTest::keyClick(dialog->field("name")->lineEdit(), Qt::Key_Return);
        QVERIFY(!closedWith().toString().isEmpty());
    }

    // The customer's phone at the start is a phone of the outlet's country, in digits.
    void startPhoneIsAPhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("refused");
        QTest::newRow("letters") << "98abc" << true;
        // Eleven digits, one more than the ten that the error message names for +91.
        QTest::newRow("too long for the country") << "98765432101" << true;
        QTest::newRow("a phone") << "9876543210" << false;
    }
    void startPhoneIsAPhone()
    {
        QFETCH(QString, phone);
        QFETCH(bool, refused);
        KeyConst::saveString(SettingKey::CountryCode, "+91");
        openScreen();
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        auto *dialog = topDialogPart<StartDineInDialog>();
        QVERIFY(dialog);
        type(dialog->field("phone"), phone);
        tapThroughWindow(dialog->findChild<QWidget *>("yes"));
        // The accepted row ends here, because the checks below are for a dialog that is still
        // open.
        if (!refused) {
            QCOMPARE(column(closedWith().toString(), "cust_phone"), phone);
            return;
        }
        QCOMPARE(dialog->field("phone")->error(), tr_("invalid_phone").arg("10"));
        // Comparing the pointer shows that the same dialog stayed, not that a new one took its
        // place.
        QCOMPARE(topDialogPart<StartDineInDialog>(), dialog);
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 0);
    }

    void noCashierPreselectedOpensNoChooser()
    {
        // Neither cashier has id 9, so nobody is preselected.
        KeyConst::saveString(SettingKey::WaiterId, "9");
        openScreen();
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        auto *dialog = topDialogPart<StartDineInDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->field("cashier")->text(), QString());
        QTest::mouseClick(dialog->field("cashier")->lineEdit(), Qt::LeftButton);
        settle();
        // The click on the empty cashier field left the start dialog on top, so no chooser came
        // up, and the order can still be started without a cashier.
        QCOMPARE(topDialogPart<StartDineInDialog>(), dialog);
        tapThroughWindow(dialog->findChild<QWidget *>("yes"));
        const QString id = closedWith().toString();
        QCOMPARE(column(id, "cashier_id"), QString("NULL"));
    }

    void switchedOffStartsAtOnce()
    {
        // With this setting off, the tap on the table starts the order with no dialog between.
        KeyConst::saveString(SettingKey::DineinAlert, "false");
        openScreen();
        tapThroughWindow(screen()->freeButtons().first());
        const QString id = closedWith().toString();
        QVERIFY(!id.isEmpty());
        // column() tells an empty text from NULL, and the two differ here: the guest count comes
        // back empty, the name as NULL.
        QCOMPARE(column(id, "no_people"), QString(""));
        QCOMPARE(column(id, "cust_name"), QString("NULL"));
    }

    void tableTakenSinceTheReloadIsRefused()
    {
        KeyConst::saveString(SettingKey::DineinAlert, "false");
        openScreen();
        // Written after the screen has loaded, so the screen still offers table 2 as free and the
        // refusal must come at the tap.
        QVERIFY(!open(tableOrder("2", "H-1")).isEmpty()); // a handheld started it meanwhile
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        QCOMPARE(w->hook.messages.value(0), QString("T2 ") + tr_("already_active"));
        // The one order is the handheld's; the tap added none.
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 1);
        QVERIFY(!closed->isReady());
        // The refusal also refreshes the screen: table 2 has moved from the free buttons to the
        // running cards.
        QCOMPARE(screen()->freeButtons().size(), 1);
        QCOMPARE(screen()->runningCards().size(), 1);
    }

    void failedWriteIsSaidAndStartsNothing()
    {
        KeyConst::saveString(SettingKey::DineinAlert, "false");
        openScreen();
        // Only the update of the dining table is made to fail. The order count of 0 below then
        // shows that no order row outlives a failed table update.
        refuse("UPDATE", DBTable::TABLE);
        tapThroughWindow(screen()->freeButtons().first());
        settle();
        QCOMPARE(w->hook.messages.value(0), tr_("api_catch_error_msg"));
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 0);
        QVERIFY(!closed->isReady());
        QCOMPARE(screen()->freeButtons().size(), 2);
    }

    void sittingsGroupOpensAndListsSittings()
    {
        KeyConst::saveString(SettingKey::Sitting, "true");
        // A sitting is an order on table 0 with a label, the same shape that the sitting dialog
        // writes.
        const QString earlier = open(OfflineOrder {.table_id = QStringLiteral("0"),
            .token_number = QStringLiteral("7"),
            .starttime = QStringLiteral("2026-12-15 09:30:00"),
            .cust_name = QStringLiteral("Meera"),
            .sitting = QStringLiteral("Bar")});
        openScreen();
        QVERIFY(screen()->groupToggle("sittings"));
        QCOMPARE(screen()->groupToggle("sittings")->text(), tr_("other_sitting") + " (1)");
        QCOMPARE(screen()->sittingCards().size(), 1);
        QVERIFY(!screen()->sittingCards().first()->cell("btn_change_table"));
        shoot(&w->window, "SittingsGroup");
        tapThroughWindow(screen()->sittingCards().first(), QPoint(20, 20));
        // Tapping a card opens the order that exists: the result is the earlier id, not a new one.
        QCOMPARE(closedWith(), QVariant(earlier));
    }

    void sittingDialogNeedsALabel()
    {
        KeyConst::saveString(SettingKey::Sitting, "true");
        openScreen();
        QVERIFY(screen()->addSittingButton());
        tapThroughWindow(screen()->addSittingButton());
        settle();
        auto *dialog = topDialogPart<SittingDialog>();
        QVERIFY(dialog);
        // Submitting with no label puts an error on that field and keeps the dialog, which the
        // lines below go on to fill in.
        tapThroughWindow(dialog->findChild<QWidget *>("submit"));
        QCOMPARE(dialog->field("sitting")->error(), tr_("empty_sitting"));
        type(dialog->field("sitting"), "Garden 1");
        type(dialog->field("phone"), "555");
        shoot(topDialog(), "SittingDialog");
        QTest::keyClick(dialog->field("phone")->lineEdit(), Qt::Key_Enter);
        const QString id = closedWith().toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(column(id, "table_id"), QString("0"));
        QCOMPARE(column(id, "extra2"), QString("Garden 1"));
        // The name was left blank in the dialog and is stored as empty text, unlike the NULL of a
        // table started without a dialog.
        QCOMPARE(column(id, "cust_name"), QString(""));
        QCOMPARE(column(id, "cust_phone"), QString("555"));
        // The order number must equal the token kept in the settings after the start.
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), column(id, "order_no"));
    }

    // Leaving the dialog must write no order and must leave the screen itself open.
    void closedSittingDialogWritesNothing()
    {
        KeyConst::saveString(SettingKey::Sitting, "true");
        openScreen();
        tapThroughWindow(screen()->addSittingButton());
        settle();
        QVERIFY(topDialogPart<SittingDialog>());
        topDialog()->dismiss(); // a tap outside
        settle();
        QCOMPARE(CatalogSql::count(DBOfflineOrder::TABLE), 0);
        QVERIFY(screen());
    }
};

// The class is declared in a .cpp file, so the moc file has to be included after it for Q_OBJECT
// to link.
TAVIKORN_TEST_MAIN(TestTableStartScreen)
#include "tst_tablestartscreen.moc"
