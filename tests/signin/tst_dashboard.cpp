/*
 * Exercises the dashboards from the choice of tiles to what happens after a tap. The tile lists,
 * the first-run check and the tile actions are tested without a window, with plain inputs or with
 * hooks that log what was asked and opened. The password guard and the first-run prompt run in a
 * real window, where the test answers the dialog while the task is suspended. Staff loading, the
 * label download and the contact query run against prepared back-office replies, and the results
 * are read back from the local tables, the message log or the recorded request.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlaceholderWindow.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "orders/DBWaiter.h"
#include "signin/ContactQuery.h"
#include "signin/DashboardMenu.h"
#include "signin/DashboardStaff.h"
#include "signin/OutletDashboard.h"
#include "signin/OutletLoginDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Reduces the tiles to their keys in list order, so that one comparison covers both which tiles
// are present and how they are arranged.
QStringList keys(const QList<DashboardTile> &tiles)
{
    QStringList out;
    for (const DashboardTile &t : tiles)
        out.append(t.key);
    return out;
}

// Builds a staff row in the shape the service sends. The name follows from the id, so id 4 is
// "u4", which staffRows() relies on.
Json staff(int id, const char *kdk, const char *role)
{
    return {{"user_id", id}, {"user_name", "u" + std::to_string(id)}, {"kdk_show", kdk}, {"role", role}};
}

// RFC 3986 query values read the way a web server reads them: "+" is a space.
QString formValue(const QUrl &url, const QString &key)
{
    // The query is split while still encoded. An ampersand inside a value is "%26" at this stage
    // and cannot be taken for the end of the pair.
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        // The plus signs have to be replaced before the percent decoding. "Chips%2BCo" then keeps
        // its plus and gives "Chips+Co"; in the other order the decoded plus would turn into a
        // space.
        if (pair.left(eq) == key)
            return QUrl::fromPercentEncoding(pair.mid(eq + 1).replace(u'+', u' ').toUtf8());
    }
    return {};
}

// A shown window with a navigator whose routes are placeholders, the outlet dashboard on top.
struct DashboardWindow : PlaceholderWindow {
    OutletDashboard *dash = nullptr;
    // Call this before using `dash`, which is null until then. The dashboard is put on the
    // navigator before the window is shown.
    bool open()
    {
        dash = new OutletDashboard(scope, {});
        nav.push(dash, "OutletDashboard");
        return show(QSize(1000, 800));
    }
};

} // namespace

class TestDashboard : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, not just once per test function, so stored settings
    // and replies are set up anew for each row. The number given here is the one contactLink()
    // expects in the opened link.
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn, {"links/support_whatsapp=15550100"})); }
    void cleanup() { tearDown(); }

    void outletTiles_data()
    {
        QTest::addColumn<QString>("outletType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reseller");
        QTest::addColumn<bool>("dorven");
        QTest::addColumn<QStringList>("tiles");
        // The full set for an outlet of type 1. The rows below spell out what remains of it when
        // one of the inputs takes tiles away.
        const QStringList all {"item_start_order", "item_kitchen", "item_admin", "item_support", "help", "item_logout"};
        QTest::newRow("restaurant with kitchen display") << "1"
                                                         << "3"
                                                         << "" << false << all;
        QTest::newRow("type 2 has no kitchen")
            << "1"
            << "2"
            << "0" << false << QStringList {"item_start_order", "item_admin", "item_support", "help", "item_logout"};
        QTest::newRow("firm switch hides kitchen")
            << "1"
            << "1"
            << "" << true << QStringList {"item_start_order", "item_admin", "item_support", "help", "item_logout"};
        // Type "3" would allow the kitchen tile, as the first row shows, so its absence here comes
        // from the outlet type. The same goes for the next row.
        QTest::newRow("outlet type 2") << "2"
                                       << "3"
                                       << "" << false << QStringList {"item_start_order", "item_logout"};
        QTest::newRow("outlet type 3") << "3"
                                       << "3"
                                       << "" << false
                                       << QStringList {"item_admin", "item_support", "help", "item_logout"};
        // An empty reseller id and "0" both keep the support tile in the rows above; "5" drops it.
        // The kitchen tile is gone because of outlet type 3, whatever the second column says.
        QTest::newRow("reseller hides support") << "3"
                                                << "1"
                                                << "5" << false << QStringList {"item_admin", "help", "item_logout"};
    }
    void outletTiles()
    {
        QFETCH(QString, outletType);
        QFETCH(QString, type);
        QFETCH(QString, reseller);
        QFETCH(bool, dorven);
        QFETCH(QStringList, tiles);
        DashboardInputs in;
        in.outletType = outletType;
        in.type = type;
        in.resellerId = reseller;
        in.dorven = dorven;
        const QList<DashboardTile> got = DashboardMenu::outletTiles(in);
        QCOMPARE(keys(got), tiles);
        // The tile names its image as a plain string, so a misspelt or unbundled file would not
        // stop the build. The row fails with the image name instead.
        for (const DashboardTile &t : got)
            QVERIFY2(QFile::exists(":/assets/images/" + t.image), qPrintable(t.image));
    }

    void adminTiles_data()
    {
        QTest::addColumn<bool>("dorven");
        QTest::addColumn<QString>("waiterId");
        QTest::addColumn<bool>("itemMaster");
        QTest::addColumn<bool>("installedPrinters");
        QTest::addColumn<QStringList>("tiles");
        QTest::newRow("outlet, everything") << false << "" << true << true
                                            << QStringList {"item_profile", "txt_settings", "item_reports",
                                                   "item_master", "inventory", "barcode_print", "help", "logout"};
        // Three inputs change at once, and each removes its own tile from the full list: the staff
        // id removes logout, the item master flag item_master, and the printer flag barcode_print.
        QTest::newRow("staff, no item master, no installed printers")
            << false << "11" << false << false
            << QStringList {"item_profile", "txt_settings", "item_reports", "inventory", "help"};
        // Both flags are on here, yet only reports and logout are left: the firm switch overrules
        // them.
        QTest::newRow("firm build, outlet") << true << "" << true << true << QStringList {"item_reports", "logout"};
        QTest::newRow("firm build, staff") << true << "11" << true << true << QStringList {};
    }
    void adminTiles()
    {
        QFETCH(bool, dorven);
        QFETCH(QString, waiterId);
        QFETCH(bool, itemMaster);
        QFETCH(bool, installedPrinters);
        QFETCH(QStringList, tiles);
        DashboardInputs in;
        in.dorven = dorven;
        in.waiterId = waiterId;
        in.itemMaster = itemMaster;
        in.installedPrinters = installedPrinters;
        const QList<DashboardTile> got = DashboardMenu::adminTiles(in);
        QCOMPARE(keys(got), tiles);
        for (const DashboardTile &t : got)
            QVERIFY2(QFile::exists(":/assets/images/" + t.image), qPrintable(t.image));
        // The firm build's report tile has the action that skips the PIN, as tileActivation()
        // shows. The emptiness check is needed because the staff row has no tiles and first() must
        // not be called on an empty list.
        if (dorven && !got.isEmpty())
            QCOMPARE(got.first().action, TileAction::ReportsDirect);
    }

    void firstRun_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("prompt");
        QTest::newRow("no catalogue") << QByteArray(R"({"data_added":"no"})") << true;
        QTest::newRow("catalogue") << QByteArray(R"({"data_added":"yes"})") << false;
        // Only an explicit "no" may bring up the prompt. A reply without the key, an error code,
        // or a list that merely contains "no" must count as not the first run.
        QTest::newRow("missing key") << QByteArray(R"({"success":1})") << false;
        QTest::newRow("failure") << QByteArray(R"({"success":102})") << false;
        QTest::newRow("list") << QByteArray(R"(["no"])") << false;
    }
    void firstRun()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, prompt);
        QCOMPARE(DashboardMenu::isFirstRun(Json::parse(reply.toStdString())), prompt);
    }

    // Where the staff list comes from and what ends it.
    void staffLoading_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QList<int>>("stored"); // local rows (kdk "no" cashiers), by id
        QTest::addColumn<QByteArray>("service");
        QTest::addColumn<bool>("handedOver"); // one cashier handed over by the sign-in
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("listed");
        QTest::newRow("local rows skip the service")
            << "takeaway" << QList<int> {1, 2} << QByteArray("[]") << false << 0 << "" << 2;
        // The service sends two people, but only one is listed: user 6 has kdk_show "yes" and does
        // not belong among the takeaway cashiers.
        QTest::newRow("service list stored")
            << "takeaway" << QList<int> {}
            << QByteArray(R"([{"user_id":5,"user_name":"a","kdk_show":"no","role":"Cashier"},)"
                          R"({"user_id":6,"user_name":"k","kdk_show":"yes","role":"Cashier"}])")
            << false << 1 << "" << 1;
        // The list from the sign-in is the last resort. The request is still made, hence one
        // request, and the handed-over cashier is used only because the answer is empty.
        QTest::newRow("handed-over list when the service has none")
            << "takeaway" << QList<int> {} << QByteArray("[]") << true << 1 << "" << 1;
        QTest::newRow("nobody anywhere") << "takeaway" << QList<int> {} << QByteArray(R"({"success":102})") << false
                                         << 1 << "empty_userlist" << 0;
        // The stored cashier is enough to skip the service, so no request is made even though
        // nobody fits the kitchen role. The result is an empty list with the kitchen's own
        // message.
        QTest::newRow("kitchen manager missing among cashiers")
            << "Kitchen Manager" << QList<int> {1} << QByteArray("[]") << false << 0 << "empty_kitchen_userlist" << 0;
    }
    void staffLoading()
    {
        QFETCH(QString, role);
        QFETCH(QList<int>, stored);
        QFETCH(QByteArray, service);
        QFETCH(bool, handedOver);
        QFETCH(int, requests);
        QFETCH(QString, message);
        QFETCH(int, listed);
        // The local rows have to be in place before load() runs, because their presence decides
        // whether the service is asked at all.
        for (int id : stored)
            QVERIFY(DBWaiter::addwaiter(*Waiter::fromJson(staff(id, "no", "Cashier"))) > 0);
        bo->setReply("get_waiters", Reply::raw(service.toStdString(), "application/json"));
        QList<Waiter> handed;
        if (handedOver)
            handed.append(*Waiter::fromJson(staff(9, "no", "Cashier")));
        const DashboardStaff::Result r = runTask(DashboardStaff::load(role, handed));
        QCOMPARE(bo->count("get_waiters"), requests);
        QCOMPARE(r.messageKey, message);
        // With nobody to list, a missing "waiters" entry reads as an empty list, so the size is 0
        // and the same check serves the failing rows.
        QCOMPARE(r.waiterListArg.value("waiters").toList().size(), listed);
        if (listed) {
            QCOMPARE(r.waiterListArg.value("roleView").toString(), role);
            QCOMPARE(r.waiterListArg.value("title").toString(), tr_("selectcashier"));
        }
    }

    // The staff rows as the lists read them back.
    void staffRows()
    {
        // The employee code contains a single quote, the character that delimits strings in SQL,
        // so the insert has to cope with it.
        Json salesman = staff(3, "no", "Salesman");
        salesman["emp_code"] = "E'1";
        for (const Json &j :
            {staff(1, "yes", "Cashier"), staff(2, "no", "Waiter"), salesman, staff(4, "no", "Cashier")})
            QVERIFY(DBWaiter::addwaiter(*Waiter::fromJson(j)) > 0);
        QCOMPARE(DBWaiter::getCounts(), 4);
        const QList<Waiter> kitchen = DBWaiter::getWaiterList("yes");
        QCOMPARE(kitchen.size(), 1);
        QCOMPARE(kitchen.first().id, std::optional<qint64>(1));
        // Three of the four rows have kdk "no", but only the Cashier comes back; the Waiter (2)
        // and the Salesman (3) are left out. So "no" filters by role as well as by the kitchen
        // flag.
        const QList<Waiter> cashiers = DBWaiter::getWaiterList("no");
        QCOMPARE(cashiers.size(), 1);
        QCOMPARE(cashiers.first().userName, QStringLiteral("u4"));
        // This row was added without an employee code. It reads back as an empty string inside a
        // set optional, not as an unset optional.
        QCOMPARE(cashiers.first().empCode, std::optional<QString>(QString()));
        QVERIFY(DBWaiter::deleteAll() && DBWaiter::deleteSalesman());
        QCOMPARE(DBWaiter::getCounts(), 0);
    }

    // The outlet password guard: off passes at once; on passes only on true.
    void adminGuard_data()
    {
        QTest::addColumn<bool>("askpin");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("route");
        QTest::newRow("askpin off") << false << false << "OutletAdminDashboard";
        QTest::newRow("password accepted") << true << true << "OutletAdminDashboard";
        QTest::newRow("dialog closed") << true << false << "OutletDashboard";
    }
    void adminGuard()
    {
        QFETCH(bool, askpin);
        QFETCH(bool, accept);
        QFETCH(QString, route);
        KeyConst::saveVal("askpin", askpin);
        KeyConst::saveString("outlet_type", "1");
        bo->setReply("restaurant_login", Reply::json({{"success", 1}}));
        DashboardWindow w;
        QVERIFY(w.open());
        // The task is kept instead of being run to its end: with askpin on it stops at the dialog,
        // and the test has to answer that dialog before the task can finish.
        auto task = w.dash->run(TileAction::Admin);
        if (askpin) {
            QVERIFY(topDialog());
            auto *login = qobject_cast<OutletLoginDialog *>(topDialog()->part());
            QVERIFY(login);
            if (accept) {
                QTest::keyClicks(login->field()->lineEdit(), "pw");
                QTest::keyClick(login->field()->lineEdit(), Qt::Key_Return);
            } else {
                // Closing the dialog also ends the wait, without a true answer, so the dashboard
                // stays on top.
                topDialog()->dismiss();
            }
        }
        // Waiting is possible only now that the dialog has been answered or was never shown.
        // Placed before the answer, it would wait for input that never comes.
        runTask(std::move(task));
        QCOMPARE(w.nav.currentRouteName(), route);
    }

    // What a tile does once its guard answered; "-" is no guard asked / nothing opened.
    void tileActivation_data()
    {
        QTest::addColumn<TileAction>("action");
        QTest::addColumn<QString>("reportPin"); // pin_report_status
        QTest::addColumn<bool>("passes"); // what the asked guard answers
        QTest::addColumn<bool>("ownerGone"); // the screen is closed while the guard is shown
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("opened"); // "*" before the route: every other route removed
        QTest::newRow("admin passed") << TileAction::Admin << "" << true << false << "password"
                                      << "OutletAdminDashboard";
        QTest::newRow("admin refused") << TileAction::Admin << "" << false << false << "password"
                                       << "-";
        // The guard says yes, but the owner is destroyed before the answer arrives, so nothing may
        // be opened on behalf of a screen that no longer exists.
        QTest::newRow("admin passed after the screen went") << TileAction::Admin << "" << true << true << "password"
                                                            << "-";
        QTest::newRow("item master passed") << TileAction::ItemMaster << "" << true << false << "password"
                                            << "ItemMaster";
        QTest::newRow("item master refused") << TileAction::ItemMaster << "" << false << false << "password"
                                             << "-";
        QTest::newRow("reports behind the PIN") << TileAction::Reports << "enable" << true << false << "pin_report"
                                                << "ReportMaster";
        QTest::newRow("reports PIN refused") << TileAction::Reports << "enable" << false << false << "pin_report"
                                             << "-";
        // In the rows that expect "-" as the asked guard, the guard would answer no. If the code
        // asked it after all, the log would show the key and the route would not open.
        QTest::newRow("reports PIN off") << TileAction::Reports << "disable" << false << false << "-"
                                         << "ReportMaster";
        QTest::newRow("firm reports never ask") << TileAction::ReportsDirect << "enable" << false << false << "-"
                                                << "ReportMaster";
        QTest::newRow("settings") << TileAction::Settings << "" << false << false << "-"
                                  << "ChangePassword";
        // These two tiles only hand a role to the staff hook. What opens next is up to that hook,
        // so the log of opened routes stays empty.
        QTest::newRow("start order") << TileAction::StartOrder << "" << false << false << "staff takeaway"
                                     << "-";
        QTest::newRow("kitchen") << TileAction::Kitchen << "" << false << false << "staff Kitchen Manager"
                                 << "-";
        QTest::newRow("leave admin") << TileAction::LeaveAdmin << "" << false << false << "-"
                                     << "*OutletDashboard";
        QTest::newRow("sign out") << TileAction::Logout << "" << false << false << "-"
                                  << "*Login";
    }
    void tileActivation()
    {
        QFETCH(TileAction, action);
        QFETCH(QString, reportPin);
        QFETCH(bool, passes);
        QFETCH(bool, ownerGone);
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        KeyConst::saveString("pin_report_status", reportPin);
        // The owner lives on the heap so that a hook can destroy it halfway through the action, as
        // happens when the screen closes under an open guard.
        auto owner = std::make_unique<QObject>();
        QStringList askedLog, openedLog;
        TileHooks h;
        h.owner = owner.get();
        // Shared by both guards. It destroys the owner first and answers afterwards, so the action
        // resumes with its answer after the owner has gone.
        auto answer = [&]() -> QCoro::Task<bool> {
            if (ownerGone)
                owner.reset();
            co_return passes;
        };
        // The question is logged before it is answered, so a refused guard still appears in the
        // log.
        h.outletPassword = [&]() -> QCoro::Task<bool> {
            askedLog << "password";
            co_return co_await answer();
        };
        h.pin = [&](QString key) -> QCoro::Task<bool> {
            askedLog << key;
            co_return co_await answer();
        };
        h.staff = [&](QString role) -> QCoro::Task<void> {
            askedLog << "staff " + role;
            co_return;
        };
        h.open = [&](QString route) { openedLog << route; };
        h.openAlone = [&](QString route) { openedLog << "*" + route; };
        runTask(DashboardMenu::activate(action, h));
        // Joining the log also exposes repeats: a guard asked twice gives "password,password" and
        // fails. The "-" of the data row stands for an empty log.
        QCOMPARE(askedLog.join(","), asked == "-" ? QString() : asked);
        QCOMPARE(openedLog.join(","), opened == "-" ? QString() : opened);
        // Only the outlet sign-out clears the outlet.
        QCOMPARE(KeyConst::retriveString("rest_id").isEmpty(), action == TileAction::Logout);
    }

    // The label tile downloads the catalogue, then opens the label screen 100 ms later; a failed
    // download stays on the dashboard.
    void barcodeTileRefreshesTheCatalogFirst_data()
    {
        QTest::addColumn<QByteArray>("dishes");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("messages");
        // The barcode starts with a zero on purpose: it has to be stored as text, since "0123" is
        // looked up again at the end.
        QTest::newRow("downloaded") << QByteArray(R"([{"dishid":"9","dishname":"Tea","barcode_no":"0123"}])")
                                    << "BarcodePrint" << QStringList();
        QTest::newRow("no network") << QByteArray(R"({"success":101})") << "" << QStringList {KeyConst::noNetMsg()};
    }
    void barcodeTileRefreshesTheCatalogFirst()
    {
        QFETCH(QByteArray, dishes);
        QFETCH(QString, opened);
        QFETCH(QStringList, messages);
        bo->setReply(
            "get_cuisine_by_restaurant", Reply::json(Json::array({{{"cuisine_id", "4"}, {"cuisine_name", "Drinks"}}})));
        bo->setReply("get_all_dish_modifier_new", Reply::raw(dishes.toStdString(), "application/json"));
        auto owner = std::make_unique<QObject>();
        QStringList openedLog;
        TileHooks h;
        h.owner = owner.get();
        h.open = [&](QString route) { openedLog << route; };
        // The task is held instead of being run through, because the test has to look at the state
        // between the download and the delayed opening.
        QCoro::Task<void> run = DashboardMenu::activate(TileAction::BarcodePrint, h);
        QTRY_COMPARE(bo->count("get_all_dish_modifier_new"), 1);
        // The spinner goes off once the reply has been handled; the tile then waits or has ended.
        QTRY_VERIFY(hook->progressShown > 0 && hook->progressDepth == 0);
        // The download is finished but the clock has not moved, so even the successful row must
        // not have opened anything yet.
        QVERIFY(openedLog.isEmpty());
        env->clock->advance(100);
        QTRY_VERIFY(run.isReady());
        QCOMPARE(openedLog.join(","), opened);
        QCOMPARE(hook->messages, messages);
        // The categories arrive properly in both rows, so "Drinks" is stored even when the dish
        // download fails. Only the dish itself depends on the row.
        QCOMPARE(DBCuisine::getCategorynm("4"), QStringLiteral("Drinks"));
        QCOMPARE(DBDishes::getItemByBarcode("0123").has_value(), opened == "BarcodePrint");
    }

    void firstRunPrompt_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("prompt");
        QTest::newRow("no catalogue") << QByteArray(R"({"data_added":"no"})") << true;
        QTest::newRow("catalogue") << QByteArray(R"({"data_added":"yes"})") << false;
        // The body is not JSON at all. The check has to end quietly, without a prompt, although
        // the request was made.
        QTest::newRow("failed") << QByteArray("<html>oops</html>") << false;
    }
    void firstRunPrompt()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, prompt);
        bo->setReply("get_count", Reply::raw(reply.toStdString(), "application/json"));
        DashboardWindow w;
        QVERIFY(w.open());
        runTask(w.dash->getCount());
        QCOMPARE(bo->count("get_count"), 1);
        QCOMPARE(bool(topDialog()), prompt);
        if (prompt)
            QCOMPARE(topDialog()->part()->objectName(), QStringLiteral("firstRunPrompt"));
    }

    // "later" closes the prompt; "lets_go" opens the item master with the prompt out of its way,
    // and the prompt is back when the user leaves the item master.
    void firstRunAnswers_data()
    {
        QTest::addColumn<bool>("go");
        QTest::newRow("later") << false;
        QTest::newRow("lets go") << true;
    }
    void firstRunAnswers()
    {
        QFETCH(bool, go);
        bo->setReply("get_count", Reply::json({{"data_added", "no"}}));
        DashboardWindow w;
        QVERIFY(w.open());
        runTask(w.dash->getCount());
        QVERIFY(topDialog());
        // The pointer is kept to compare at the end: the prompt that returns has to be this same
        // widget, not a newly built one.
        QWidget *part = topDialog()->part();
        QPushButton *later = buttonWithText(part, tr_("later"));
        // This button shows its label in capitals while "later" is shown as translated, so the
        // search text has to match each form.
        QPushButton *letsGo = buttonWithText(part, tr_("lets_go").toUpper());
        QVERIFY(later && letsGo);
        tapThroughWindow(go ? letsGo : later);
        settle();
        // Both answers take the prompt off the screen. They differ in whether it is gone for good
        // or only while the item master is open.
        QVERIFY(!topDialog());
        if (!go) {
            QCOMPARE(w.nav.currentRouteName(), QStringLiteral("OutletDashboard"));
            return;
        }
        QCOMPARE(w.nav.currentRouteName(), QStringLiteral("ItemMaster"));
        QVERIFY(w.nav.pop());
        settle();
        QCOMPARE(w.nav.currentRouteName(), QStringLiteral("OutletDashboard"));
        QVERIFY(topDialog());
        QCOMPARE(topDialog()->part(), part);
    }

    void contactLink()
    {
        // The name holds a space, an ampersand and a plus, each with a meaning of its own in a
        // query. If the ampersand were left as it is, the text would be cut off after "Fish ".
        KeyConst::saveString("brandname", "Fish & Chips+Co");
        OutletHelper::support();
        QCOMPARE(env->urls->opened.size(), 1);
        const QUrl url = env->urls->opened.first();
        QCOMPARE(formValue(url, "text"), QStringLiteral("Hello, I am from Fish & Chips+Co"));
        QCOMPARE(formValue(url, "phone"), QStringLiteral("15550100"));
        // The link could be opened, so the contact form must not appear as well.
        QCOMPARE(hook->contactFormShown, 0);
    }

    void contactFallsBackToForm()
    {
        // From here on opening a link fails. contactUs() then shows the form, while support() does
        // not fall back to it, so the count stays at 1 after the second call.
        env->urls->succeed = false;
        OutletHelper::contactUs(nullptr);
        QCOMPARE(hook->contactFormShown, 1);
        OutletHelper::support();
        QCOMPARE(hook->contactFormShown, 1);
    }

    void contactQuery_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << QByteArray(R"({"success":1})") << true << "requestsent";
        QTest::newRow("refused") << QByteArray(R"({"success":0})") << false << "queryfailed";
        // A reply without the success key keeps the form open like a refusal does, but shows no
        // message.
        QTest::newRow("no success") << QByteArray(R"({"message":"x"})") << false << "";
    }
    void contactQuery()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        bo->setReply("send_mail_query", Reply::raw(reply.toStdString(), "application/json"));
        QCOMPARE(runTask(ContactQuery::sendData("help me")), closes);
        // The whole message list is compared, so an empty key in the row means that nothing at all
        // was shown.
        QCOMPARE(hook->messages, message.isEmpty() ? QStringList {} : QStringList {tr_(message.toUtf8())});
        QCOMPARE(bo->last("send_mail_query")->qfield("query_message"), QStringLiteral("help me"));
    }
};

TAVIKORN_TEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
