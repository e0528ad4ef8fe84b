/*
 * Drives the cashier's table screen through a window with taps and checks what it shows and what
 * it closes with. init fills the database with a small floor, openScreen pushes the screen over an
 * empty page, and the route's task is kept so that closedWith can read the result. Several tests
 * change the database behind the open screen, which shows whether an action reloads it or leaves
 * it alone. The last ones start the order server of the same scope and check that the screen
 * follows its state.
 */
#include "FakeClock.h"
#include "KitchenFixtures.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppWiring.h"
#include "core/AppLocalizations.h"
#include "core/MirethAppModel.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/ChangeTblDialog.h"
#include "dinein/DineInScreen.h"
#include "dinein/MergeTblDialog.h"
#include "itemmaster/TableListDialog.h"
#include "lan/WaiterService.h"
#include "orders/DBSection.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/ThemeApplier.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>

using namespace TableOrderFixtures;

namespace {

// Gives the last one in findChildren order, or null when there is none. In the change dialog this
// is the button that carries out the move.
VelkoButton *lastVelkoButton(QWidget *in)
{
    const QList<VelkoButton *> buttons = in->findChildren<VelkoButton *>();
    return buttons.isEmpty() ? nullptr : buttons.last();
}

} // namespace

// The table screen as a cashier uses it: sections, running cards and free tables.
class TestDineInScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    // Optional, because the tasks exist only once a screen is opened. cleanup drops them before
    // the window whose pages they wait for.
    std::optional<QCoro::Task<QVariant>> closed, under;
    QString runningOrder;
    int deliveries = 0;

    DineInScreen *screen() const { return qobject_cast<DineInScreen *>(w->nav.currentPage()); }

    // Returns with the floor loaded. Rows a test needs on the first view must be stored before
    // this call, and the window size has to be chosen here, as the cards per row are settled on
    // opening.
    void openScreen(QSize size = QSize(1280, 800))
    {
        QVERIFY(w->show(size));
        under.emplace(w->nav.push(new QWidget)); // the order screen it returns to
        // The delivery action is passed in by the opener; here it counts its runs.
        DineInArgs args {[this] { ++deliveries; }};
        closed.emplace(w->nav.pushNamed(QStringLiteral("DineIn"), QVariant::fromValue(args)));
        // The page is there at once but still empty. Loading finishes after the fake clock has
        // moved, which leaves room to check the busy indicator first.
        QVERIFY(screen() && !screen()->state().loaded());
        QVERIFY(screen()->findChild<VelkoSpinner *>()); // the busy indicator first
        w->env.clock->advance(20);
        QTRY_VERIFY(screen()->state().loaded());
        settle();
    }

    // Section "A": table 1 running (two lines) and tables 2 and 3 free.
    void buildFloor()
    {
        QVERIFY(DBSection::addSection(SectionPojo {"A", QStringLiteral("Hall")}) > 0);
        addTable("1", DBTable::STATUS_ACTIVE);
        addTable("2");
        addTable("3");
        // The tables are added without a section, so each is put into "A" afterwards by writing
        // the column directly.
        for (const QString id : {"1", "2", "3"})
            setTableColumn(id, "section_id", "A");
        // The id is kept because the tests compare it with the result of the screen and use it to
        // look up the order's row.
        runningOrder = open(tableOrder("1", "A-1"));
        setLinePrice(addLine(runningOrder, "0"), "100", "");
        setLinePrice(addLine(runningOrder, "2"), "40", "");
    }

    QVariant closedWith()
    {
        // Waiting for the result uses up the task, so the emptied optional is reset and this can
        // be called once per opened screen.
        const QVariant v = runTask(std::move(*closed));
        closed.reset();
        return v;
    }

    // The outlet's order server started on a free port of loopback, the screen open over it.
    WaiterService &startServerOnScreen()
    {
        // Port 0 lets the system pick a free one, so tests have to ask server.port() for the real
        // number. The settings are written before the screen opens and the server starts.
        w->env.writeInstallation({"backoffice/base_url=" + w->bo.baseUrl(), "lan/port=0"});
        w->env.network->address = QStringLiteral("127.0.0.1");
        LanDeviceFixture::storeOutlet();
        // The screen is opened before the server is started, so a test can see the screen react to
        // the start by itself.
        openScreen();
        WaiterService &server = w->scope.waiterService();
        server.initState(true);
        return server;
    }

    // The screen opened, the running card's change dialog with the first free table (T2) picked.
    ChangeTblDialog *changeToFirstFreeTable()
    {
        // Null means that some step did not get as far as expected; the caller checks for it, so
        // the failure ends the test itself. On success the new table is picked but the move is not
        // yet confirmed.
        openScreen();
        tapThroughWindow(screen()->runningCards().first()->cell("btn_change_table"));
        settle();
        auto *dialog = topDialogPart<ChangeTblDialog>();
        if (!dialog)
            return nullptr;
        // A click on the field opens the list of tables in a dialog of its own, which takes a
        // moment to appear.
        QTest::mouseClick(dialog->newTableField()->lineEdit(), Qt::LeftButton);
        if (!QTest::qWaitFor([] { return topDialogPart<TableListDialog>() != nullptr; }))
            return nullptr;
        QListWidget *list = topDialogPart<TableListDialog>()->list();
        if (list->count() == 0 || list->item(0)->text() != u"T2")
            return nullptr;
        // List items are not widgets, so the click goes to the viewport, at the middle of the
        // item's rectangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        settle();
        return dialog;
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        w = std::make_unique<RouteWindow>();
        deliveries = 0;
        buildFloor();
    }
    void cleanup()
    {
        // The theme applies to the whole program, so the dark row would otherwise colour the tests
        // after it. The tasks are dropped next and the window last.
        ThemeApplier::apply(false);
        dismissAllDialogs();
        settle();
        closed.reset();
        under.reset();
        w.reset();
    }

    void showsTheFloorInLandscape_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void showsTheFloorInLandscape()
    {
        QFETCH(bool, dark);
        if (dark) {
            // Both steps come before the screen is opened, so it is drawn dark from the start.
            ThemeApplier::apply(true);
            w->scope.mirethAppModel().updateTheme();
        }
        // Two more running tables make three cards, which fill one row at this width. Tables 2 and
        // 3 stay free, hence two free buttons.
        for (const QString id : {"5", "6"}) {
            addTable(id, DBTable::STATUS_ACTIVE);
            setTableColumn(id, "section_id", "A");
            const QString order = open(tableOrder(id, "A-" + id));
            setLinePrice(addLine(order, "1"), "60", "");
            setLinePrice(addLine(order, "4"), "25", "");
        }
        QVERIFY(DBSection::addSection(SectionPojo {"B", QStringLiteral("Terrace")}) > 0);
        openScreen();
        QCOMPARE(screen()->state().cardsPerRow, 3);
        QCOMPARE(screen()->sectionCells().size(), 2);
        QCOMPARE(screen()->runningCards().size(), 3);
        QCOMPARE(screen()->freeButtons().size(), 2);
        // No server has been started here, so there are no devices to show and the button stays
        // hidden.
        QVERIFY(!screen()->action("devices")->isVisible());
        // Each row has a file name of its own, so the dark picture does not replace the light one.
        const QString shots = qEnvironmentVariable("TAVIKORN_SHOTS");
        if (!shots.isEmpty())
            w->window.grab().save(
                shots + (dark ? QStringLiteral("/DineInScreen-dark.png") : QStringLiteral("/DineInScreen.png")));
    }

    void portraitKeepsOneCardPerRowWhenTurned()
    {
        addTable("5", DBTable::STATUS_ACTIVE);
        setTableColumn("5", "section_id", "A");
        QVERIFY(!open(tableOrder("5", "A-5")).isEmpty());
        openScreen(QSize(600, 900));
        QCOMPARE(screen()->state().cardsPerRow, 1);
        // Wide enough for three cards when a screen is opened at this size, but the number chosen
        // at 600 x 900 must hold, even after a refresh.
        w->window.resize(1280, 800);
        settle();
        tapThroughWindow(screen()->action("refresh"));
        QCOMPARE(screen()->state().cardsPerRow, 1);
        const QList<ActiveTblRow *> cards = screen()->runningCards();
        QCOMPARE(cards.size(), 2);
        // Positions are taken relative to the window, so cards can be compared whatever widget
        // holds them. The same x and a y below the first card mean that they are stacked.
        const QPoint first = cards[0]->mapTo(&w->window, QPoint());
        const QPoint second = cards[1]->mapTo(&w->window, QPoint());
        QCOMPARE(second.x(), first.x());
        QVERIFY(second.y() >= first.y() + cards[0]->height());
        const QList<QPushButton *> free = screen()->freeButtons();
        QCOMPARE(free[1]->mapTo(&w->window, QPoint()).x(), free[0]->mapTo(&w->window, QPoint()).x());
    }

    void groupClosedStaysClosedAcrossReloads()
    {
        openScreen();
        QToolButton *running = screen()->groupToggle("running");
        QVERIFY(running && running->isChecked());
        QVERIFY(screen()->runningCards().first()->isVisible());
        tapThroughWindow(running);
        QVERIFY(!screen()->runningCards().first()->isVisible());
        tapThroughWindow(screen()->action("refresh"));
        // The toggle is looked up again after the refresh instead of using the earlier pointer, as
        // a reload may have replaced it.
        QVERIFY(!screen()->groupToggle("running")->isChecked());
        QVERIFY(!screen()->runningCards().first()->isVisible());
        QVERIFY(screen()->freeButtons().first()->isVisible());
        tapThroughWindow(screen()->groupToggle("running"));
        QVERIFY(screen()->runningCards().first()->isVisible());
    }

    void runningCardClosesWithItsRowId()
    {
        openScreen();
        tapThroughWindow(screen()->runningCards().first(), QPoint(20, 20));
        // The result is the order's row id as plain text, the simplest form that
        // DineInOpener::decode accepts.
        QCOMPARE(closedWith(), QVariant(runningOrder));
    }

    void payNowClosesWithTheMap()
    {
        openScreen();
        tapThroughWindow(screen()->runningCards().first()->cell("pay_now"));
        // The same keys and the "paynow" value that DineInOpener::decode reads as an order to be
        // paid at once.
        const QVariantMap expected {{"orderId", runningOrder}, {"act", "paynow"}};
        QCOMPARE(closedWith().toMap(), expected);
    }

    void deliveryClosesThenRunsTheAction()
    {
        openScreen();
        tapThroughWindow(screen()->action("delivery"));
        // The screen closes with an empty result, so no order counts as picked, and the action has
        // run exactly once.
        QCOMPARE(closedWith(), QVariant());
        QCOMPARE(deliveries, 1);
    }

    void refusedChangeShowsTheTextAndReloads()
    {
        ChangeTblDialog *dialog = changeToFirstFreeTable();
        QVERIFY(dialog);
        // Another terminal took the table meanwhile.
        setTableColumn("2", "table_status", DBTable::STATUS_ACTIVE);
        // The screen and the dialog still show T2 as free, so the refusal has to come from a check
        // made at the moment of the move.
        tapThroughWindow(lastVelkoButton(dialog));
        QTRY_COMPARE(w->hook.messages.value(0), DBTable::CHANGE_REFUSED);
        // Of the three tables only T3 is free after the reload, so one button is left. The order
        // itself has stayed on table 1.
        QTRY_COMPARE(screen()->freeButtons().size(), 1);
        QCOMPARE(column(runningOrder, "table_id"), QString("1"));
    }

    // The cashier's own table move takes the order's kitchen card along.
    void changedTableTakesItsKitchenCardAlong()
    {
        KitchenFixtures::BoardOrder card;
        card.orderId = runningOrder;
        card.tableId = QStringLiteral("1");
        card.tableName = QStringLiteral("T1");
        // Stored before the move, with the old table's id and name, so that both can be seen to
        // change.
        QVERIFY(!KitchenFixtures::storeBoardOrder(card).isEmpty());
        ChangeTblDialog *dialog = changeToFirstFreeTable();
        QVERIFY(dialog);
        tapThroughWindow(lastVelkoButton(dialog));
        QTRY_COMPARE(column(runningOrder, "table_id"), QString("2"));
        // The lists have a single entry, so the existing card was changed and no second one was
        // added for the new table.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_id"), QStringList {"2"});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T2"});
    }

    void mergeClosedWithoutResultDoesNotReload()
    {
        openScreen();
        QPushButton *firstFree = screen()->freeButtons().first();
        // Changed behind the open screen as a marker: a reload would leave one free button, and
        // the count staying at 2 shows that none took place.
        setTableColumn("3", "table_status", DBTable::STATUS_ACTIVE);
        tapThroughWindow(screen()->runningCards().first()->cell("merge_table"));
        settle();
        VelkoDialog *dialog = topDialog();
        QVERIFY(dialog);
        dialog->dismiss();
        settle();
        // The very same button object is still there, so the group was not even rebuilt with equal
        // contents.
        QCOMPARE(screen()->freeButtons().first(), firstFree);
        QCOMPARE(screen()->freeButtons().size(), 2);
    }

    void updateDataReloadsTheOpenScreen()
    {
        openScreen();
        addTable("4");
        setTableColumn("4", "section_id", "A");
        w->scope.waiterService().updateData();
        // Compared without waiting: the reload is done by the time updateData returns. Tables 2, 3
        // and the new 4 make three.
        QCOMPARE(screen()->freeButtons().size(), 3);
    }

    // A server that cannot listen says so on the screen, with the port and why.
    void serverThatCannotListenSaysSo()
    {
        // Holds a port for the whole test, so the order server set to the same number cannot
        // listen on it.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost));
        const QString port = QString::number(taken.serverPort());
        w->env.writeInstallation({"backoffice/base_url=" + w->bo.baseUrl(), "lan/port=" + port});
        w->env.network->address = QStringLiteral("127.0.0.1");
        openScreen();
        WaiterService &server = w->scope.waiterService();
        // Makes sure the label found later comes from the failed start and was not there from the
        // beginning.
        QVERIFY(!screen()->findChild<QLabel *>(QStringLiteral("serverListenError")));
        server.initState(true);
        QVERIFY(!server.running());
        QTRY_VERIFY(screen()->findChild<QLabel *>(QStringLiteral("serverListenError")));
        const QString text = screen()->findChild<QLabel *>(QStringLiteral("serverListenError"))->text();
        QVERIFY2(text.contains(port), qPrintable(text));
        // The screen shows the server's own text unchanged, so the port and the reason come from
        // one place.
        QCOMPARE(text, server.listenError());
    }

    void serverStartedLaterShowsItsDevices()
    {
        WaiterService &server = startServerOnScreen();
        QTRY_VERIFY(server.running());
        LanPeer asha, ravi;
        QVERIFY(asha.connectTo(server.port()) && ravi.connectTo(server.port()));
        // Only the device id is given, so the name that the dialog shows for this device is the
        // fixture's default.
        QVERIFY(LanDeviceFixture::accept(asha, QStringLiteral("Bar 1"), {.deviceId = QStringLiteral("a")}));
        QVERIFY(LanDeviceFixture::accept(ravi, QStringLiteral("Bar 2"),
            {.deviceId = QStringLiteral("r"), .userId = QStringLiteral("4"), .userName = QStringLiteral("<b>Ravi</b>")}));
        // The screen follows the server it watches: no refresh is needed.
        QTRY_VERIFY(screen()->action("devices")->isVisible());

        tapThroughWindow(screen()->action("devices"));
        settle();
        VelkoDialog *dialog = topDialog();
        QVERIFY(dialog);
        // The texts are collected in findChildren order, so an index in this list also finds the
        // label itself further down.
        QStringList lines;
        for (QLabel *l : dialog->findChildren<QLabel *>())
            lines << l->text();
        QVERIFY2(lines.contains(tr_("server_ip_address") + ": 127.0.0.1"), qPrintable(lines.join('|')));
        // A text that is missing gives -1, so the first is checked to be present before the two
        // are compared. The devices are listed in the order they joined.
        QVERIFY(lines.indexOf("Asha") >= 0 && lines.indexOf("Asha") < lines.indexOf("<b>Ravi</b>"));
        // A device's name is shown as it joined, never as markup.
        QCOMPARE(dialog->findChildren<QLabel *>().at(lines.indexOf("<b>Ravi</b>"))->textFormat(), Qt::PlainText);
    }

    // A device's messages leave the screen as it is: only the server's start, stop or listen
    // error is drawn again.
    void messagesOfADeviceDoNotRedrawTheFloor()
    {
        WaiterService &server = startServerOnScreen();
        QTRY_VERIFY(server.running());
        LanPeer asha;
        QVERIFY(asha.connectTo(server.port()));
        QVERIFY(LanDeviceFixture::accept(asha, QStringLiteral("Bar 1"), {.deviceId = QStringLiteral("a")}));
        QTRY_VERIFY(screen()->action("devices")->isVisible());
        // A QPointer turns null when its widget is deleted, so a redraw that replaced the cards
        // would show up even if the new card looked the same.
        const QPointer<ActiveTblRow> card = screen()->runningCards().first();
        for (int i = 0; i < 3; ++i)
            asha.send(QStringLiteral("checkConnection"));
        // Waiting for all three replies makes sure that the server has handled the messages before
        // the card is checked; otherwise the test could pass too early.
        QTRY_COMPARE(asha.messages().count(QStringLiteral("checkConnection")), 3);
        settle();
        QVERIFY(card);
        QCOMPARE(screen()->runningCards().first(), card.data());
    }
};

TAVIKORN_TEST_MAIN(TestDineInScreen)
#include "tst_dinescreen.moc"
