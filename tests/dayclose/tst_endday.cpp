// The close of the cash day: the difference, the blind close, the checks before the close, what
// it sends, and the screen driven by real key clicks.
#include "EndDayFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/EndDayScreen.h"
#include "dayclose/EndDayState.h"
#include "orders/BalancePojo.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/DBTable.h"
#include "orders/TablePojo.h"
#include "signin/OpeningBalanceDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

using Reply = FakeBackOffice::Reply;
using namespace EndDayFixtures;

namespace {

// Builds the day that the faked service answers with: a copy of kDay, then the changes, then the
// drops. The drops come last, so a key named in both lists ends up missing. Missing and empty are
// separate cases for the code under test, which is why a key can be erased and not only blanked.
Json dayWith(
    std::initializer_list<std::pair<const char *, Json>> changes, std::initializer_list<const char *> drop = {})
{
    Json day = Json::parse(kDay);
    // Blanked before the changes are applied, so a test has no notes to count unless it hands them
    // in, as theCloseSent does with kNotes.
    day["denomination_json"] = "";
    for (const auto &[key, value] : changes)
        day[key] = value;
    for (const char *key : drop)
        day.erase(key);
    return day;
}

// Puts one order straight into the counter orders' table, with only its send state varying.
// QVERIFY leaves a function by a plain return, so a helper that uses it has to return void.
void addCounterOrder(const QString &status)
{
    QVERIFY(
        CatalogSql::execute(QStringLiteral("INSERT INTO %1 (issend, orderdata, ordertime, user_id) VALUES (?, ?, ?, ?)")
                                .arg(QLatin1String(DBOrder::TABLE)),
            {status, QStringLiteral("{}"), QStringLiteral("2026-03-05 10:00:00"), QStringLiteral("21")})
        > 0);
}

// The twin of addCounterOrder for table orders. These live in another table and keep their state
// in send_status instead of issend, so a count of waiting orders has to add up both.
void addTableOrder(const QString &status)
{
    QVERIFY(CatalogSql::execute(
                QStringLiteral("INSERT INTO %1 (send_status) VALUES (?)").arg(QLatin1String(DBOfflineOrder::TABLE)),
                {status})
        > 0);
}

// Adds a table and marks it active; the id "3" gives a table named "T3". The row has to exist
// first, because updateStatus finds it by its id.
void addActiveTable(const QString &id)
{
    const std::optional<TablePojo> t
        = TablePojo::fromJson(Json {{"id", id.toStdString()}, {"name", ("T" + id).toStdString()}});
    // Checked before the two lines below dereference it, since reading an empty optional is
    // undefined.
    QVERIFY(t);
    QVERIFY(DBTable::addTable(*t) > 0);
    QVERIFY(DBTable::updateStatus(id, DBTable::STATUS_ACTIVE));
}

} // namespace

// Tests of the state alone start from loaded() and need no visible screen; tests of the screen
// call w->show and push the route. Qt Test runs init and cleanup around each data row, so no row
// sees the orders, settings or replies of another through w. The _data functions run before init,
// so they must not touch w.
class TestEndDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Gives a state that has already read the given day. The reply is set before getData asks for
    // it, and runTask sees the coroutine through, so callers can check the figures on the next
    // line.
    std::unique_ptr<EndDayState> loaded(const Json &day)
    {
        w->bo.setReply("get_balance", Reply::json(day));
        auto s = std::make_unique<EndDayState>();
        runTask(s->getData());
        return s;
    }

private slots:
    // The settings a signed-in till holds. The daily_balance_id 77 matters most: the close has to
    // send it, and an accepted close has to remove it, which theCloseSent and theCloseReplies both
    // check.
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("daily_balance_id", "77");
        KeyConst::saveString("currency", "Rs");
        w->scope.placeOrderProvider().getBrandConfig();
    }
    // Runs after a failed row too, when the test returned early with a dialog still up. Dialogs go
    // first, while the window they were opened over still exists.
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
    }

    void theDayFiguresWriteInOrder()
    {
        // Read into BalancePojo and written back, the day must give the same text. Comparing the
        // dumps also catches a changed type: 1 and "1" print differently.
        const Json in = Json::parse(kDay);
        const std::optional<BalancePojo> day = BalancePojo::fromJson(in);
        QVERIFY(day);
        QCOMPARE(QString::fromStdString(day->toJson().dump()), QString::fromStdString(in.dump()));
        QCOMPARE(day->payModeSales->first().typeId, QStringLiteral("1"));
    }

    // The difference follows the actual cash; at zero it is green and the note goes.
    void theDifference_data()
    {
        // The amounts are text, as a cashier types them, and the tone travels as an int so that
        // the enum needs no registration with Qt's meta types.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("noteShown");
        QTest::addColumn<QString>("noteAfter"); // the note "earlier" was typed before the actual
        using T = EndDayState::Tone;
        // 100 counted against 100 expected leaves 0.00, and the note typed earlier is emptied as
        // well as hidden.
        QTest::newRow("even") << "100"
                              << "100"
                              << "0.00" << int(T::Zero) << false << "";
        // The difference is actual minus expected: 90 - 100 = -10.00, so missing cash is negative.
        QTest::newRow("short") << "100"
                               << "90"
                               << "-10.00" << int(T::Negative) << true << "earlier";
        // 120.5 - 100 is written with two decimals, 20.50. Too much cash has the normal tone, yet
        // still keeps its note.
        QTest::newRow("over") << "100"
                              << "120.5"
                              << "20.50" << int(T::Normal) << true << "earlier";
        // For the difference a lone point counts as 0, so 0 - 100 = -100.00. The check before the
        // close is stricter and refuses the same text, as theChecks shows.
        QTest::newRow("a lone point is 0") << "100"
                                           << "."
                                           << "-100.00" << int(T::Negative) << true << "earlier";
        // An emptied field is not read as 0 cash: it shows 0.00 and not -100.00, and the note goes
        // as it does for an even count.
        QTest::newRow("cleared") << "100"
                                 << ""
                                 << "0.00" << int(T::Zero) << false << "";
        // Without an expected amount the difference is taken from 0, so 40 - 0 = 40.00.
        QTest::newRow("no expected amount") << "<none>"
                                            << "40"
                                            << "40.00" << int(T::Normal) << true << "earlier";
        // 3 x 0.10 counted is 0.30000000000000004: a rounding remainder is no difference.
        QTest::newRow("a rounding remainder") << "0.30"
                                              << "0.30000000000000004"
                                              << "0.00" << int(T::Zero) << false << "";
    }
    void theDifference()
    {
        QFETCH(QString, expected);
        QFETCH(QString, actual);
        QFETCH(QString, difference);
        QFETCH(int, tone);
        QFETCH(bool, noteShown);
        QFETCH(QString, noteAfter);
        const Json day = expected == u"<none>" ? dayWith({}, {"expected_amount"})
                                               : dayWith({{"expected_amount", expected.toStdString()}});
        auto s = loaded(day);
        // Shows that the day was read at all; without this a failed load could pass for a day with
        // a difference of 0.00.
        QCOMPARE(s->body(), EndDayState::Body::Day);
        // An actual of 1 differs from the expected amount in each row (1 - 100 = -99, 1 - 0.30 =
        // 0.70, 1 - 0 = 1), so the note belongs on the screen when it is typed. The actual under
        // test follows last and alone decides whether "earlier" survives.
        s->setActual(QStringLiteral("1"));
        s->setNote(QStringLiteral("earlier"));
        s->setActual(actual);
        QCOMPARE(s->difference(), difference);
        QCOMPARE(int(s->tone()), tone);
        QCOMPARE(s->noteShown(), noteShown);
        QCOMPARE(s->note(), noteAfter);
    }

    // Every restriction but "off" is a blind close; the setting keeps what came.
    void theBlindClose_data()
    {
        QTest::addColumn<QString>("restriction"); // "<none>": the key is missing
        QTest::addColumn<bool>("blind");
        QTest::addColumn<QString>("stored");
        QTest::newRow("off") << "off" << false << "off";
        QTest::newRow("on") << "on" << true << "on";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("missing") << "<none>" << true << "";
    }
    void theBlindClose()
    {
        QFETCH(QString, restriction);
        QFETCH(bool, blind);
        QFETCH(QString, stored);
        // A value that no row expects. The rows for the empty and the missing restriction expect
        // "", so without it they could not tell a setting that was overwritten from one never
        // written.
        KeyConst::saveString("endday_restriction", "before");
        // A missing restriction is tested apart from an empty one; both have to end as a blind
        // close with "" stored.
        const Json day = restriction == u"<none>" ? dayWith({}, {"settlement_restriction"})
                                                  : dayWith({{"settlement_restriction", restriction.toStdString()}});
        auto s = loaded(day);
        QCOMPARE(s->blind(), blind);
        QCOMPARE(KeyConst::retriveString("endday_restriction"), stored);
        // The day expects 100, so 90 is short by 10.00. An open close shows the note and sends
        // -10.00; a blind one shows no note and sends an empty difference, which keeps the
        // shortfall from the cashier.
        s->setActual(QStringLiteral("90"));
        QCOMPARE(s->noteShown(), !blind);
        QCOMPARE(s->diffToSend(), blind ? QString() : QStringLiteral("-10.00"));
    }

    // The checks before the close, in their order.
    void theChecks_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("counter"); // send states of counter orders
        QTest::addColumn<QStringList>("table"); // of table orders
        QTest::addColumn<bool>("activeTable");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("stuck");
        using S = EndDayState::Step;
        const QStringList none;
        // With nothing entered the answer is EmptyBalance, ahead of the amount and note checks.
        QTest::newRow("no actual cash") << ""
                                        << "" << none << none << false << int(S::EmptyBalance) << 0 << 0;
        // The text is there but is no amount, so the step is InvalidAmount and not EmptyBalance.
        // The note is filled in, so a missing note cannot be what stops it.
        QTest::newRow("a lone point") << "."
                                      << "short" << none << none << false << int(S::InvalidAmount) << 0 << 0;
        // The second character is the letter O, not a zero.
        QTest::newRow("not an amount") << "9O"
                                       << "short" << none << none << false << int(S::InvalidAmount) << 0 << 0;
        // A sum of doubles can carry such a tail, and it must still pass as an amount. It is 0.30
        // over the expected 100, hence the note.
        QTest::newRow("a till count's total") << "100.30000000000001"
                                              << "over" << none << none << false << int(S::Send) << 0 << 0;
        // 90 against 100 leaves -10.00, and an open close with a difference needs its reason.
        QTest::newRow("a difference without a note") << "90"
                                                     << "" << none << none << false << int(S::EmptyNote) << 0 << 0;
        QTest::newRow("a difference with a note") << "90"
                                                  << "short" << none << none << false << int(S::Send) << 0 << 0;
        QTest::newRow("even") << "100"
                              << "" << none << none << false << int(S::Send) << 0 << 0;
        // Counter orders "no" and "queue" wait and "yes" is sent, which makes 2; the table order
        // "no" makes 3. A table is active as well, so the row also proves that waiting orders are
        // reported before active tables.
        QTest::newRow("orders waiting") << "100"
                                        << "" << QStringList {"no", "queue", "yes"} << QStringList {"no"} << true
                                        << int(S::Pending) << 3 << 0;
        // Stuck orders are part of the pending ones, not added to them: "refused" from the counter
        // and "error" from the tables give 2 pending, both of them stuck.
        QTest::newRow("a refused order holds it")
            << "100"
            << "" << QStringList {"refused", "yes"} << QStringList {"error"} << false << int(S::Pending) << 2 << 2;
        // With the orders sent, the active table is what remains to be reported, and both counts
        // are 0.
        QTest::newRow("active tables") << "100"
                                       << "" << QStringList {"yes"} << QStringList {"yes"} << true
                                       << int(S::ActiveTables) << 0 << 0;
    }
    void theChecks()
    {
        QFETCH(QString, actual);
        QFETCH(QString, note);
        QFETCH(QStringList, counter);
        QFETCH(QStringList, table);
        QFETCH(bool, activeTable);
        QFETCH(int, step);
        QFETCH(int, pending);
        QFETCH(int, stuck);
        auto s = loaded(dayWith({}));
        // The orders and the table arrive after the day was loaded, so submitCheck has to look at
        // the database when it is called and not rely on what getData saw.
        for (const QString &status : counter)
            addCounterOrder(status);
        for (const QString &status : table)
            addTableOrder(status);
        if (activeTable)
            addActiveTable(QStringLiteral("3"));
        // The actual goes first because setting one that leaves no difference clears the note.
        s->setActual(actual);
        s->setNote(note);
        const EndDayState::Check c = s->submitCheck();
        QCOMPARE(int(c.step), step);
        QCOMPARE(c.pending, pending);
        QCOMPARE(c.stuck, stuck);
    }

    // Counter orders that cannot even be counted may be unsent: they hold the close as waiting
    // ones do, and the check says they could not be read.
    void uncountableOrdersHoldTheClose()
    {
        auto s = loaded(dayWith({}));
        // Dropped only after the day has loaded, so the failure meets the check and not the load.
        // The query is a temporary and is gone at the end of the line, leaving no open statement
        // on the table.
        QVERIFY(QSqlQuery(DBCuisine::database()).exec(QStringLiteral("DROP TABLE tblorder")));
        // Even with the expected 100, so neither the amount nor the note can stop the check before
        // it reaches the orders.
        s->setActual(QStringLiteral("100"));
        const EndDayState::Check c = s->submitCheck();
        QCOMPARE(c.step, EndDayState::Step::Pending);
        // The step alone looks like ordinary waiting orders; this flag tells the two apart.
        QVERIFY(c.unreadable);
    }

    // Outlets that must finish their tables before the close.
    void tablesMustFinish_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("finish");
        QTest::newRow("another brand") << "cafe1" << false;
        QTest::newRow("lunde308") << "lunde308" << true;
        QTest::newRow("kespa591") << "kespa591" << true;
    }
    // The call is static and loads no day: the brand_id saved just before it is what decides.
    void tablesMustFinish()
    {
        QFETCH(QString, brand);
        QFETCH(bool, finish);
        KeyConst::saveString("brand_id", brand);
        QCOMPARE(EndDayState::tablesMustFinish(), finish);
    }

    // The close: nine fields in order, the counted rows only, the count's total as the balance.
    void theCloseSent_data()
    {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("blind");
        QTest::newRow("typed") << false << false;
        QTest::newRow("counted") << true << false;
        QTest::newRow("blind") << false << true;
    }
    void theCloseSent()
    {
        QFETCH(bool, notes);
        QFETCH(bool, blind);
        // The expected amount is 160 in each row, so the 150 entered below, typed or counted, is
        // short by 10.
        auto s = loaded(dayWith({{"denomination_json", notes ? kNotes : ""},
            {"settlement_restriction", blind ? "on" : "off"}, {"expected_amount", "160"}}));
        if (notes) {
            // Works on a copy of the rows, as the count dialog's result would arrive: the first
            // row is given a count, the second is left uncounted with the text "0" as its total,
            // and the third stays as it came.
            Json rows = s->denominationRows();
            QCOMPARE(rows.size(), 3u);
            rows[0]["count"] = "1";
            rows[0]["total"] = 100.0;
            rows[1]["count"] = "";
            rows[1]["total"] = "0";
            // The total is a JSON number, and the actual takes its text with the decimal, "150.0".
            // A typed 150 stays "150", which is why the balance sent differs between the rows
            // below.
            s->counted(Json {{"list", rows}, {"total", 150.0}});
            QCOMPARE(s->actual(), QStringLiteral("150.0"));
            // The state takes over the counted rows themselves, not only their total.
            QCOMPARE(s->denominationRows()[0]["count"], "1");
        } else {
            s->setActual(QStringLiteral("150"));
        }
        // A blind close asks for no reason, so its note stays empty.
        s->setNote(blind ? QString() : QStringLiteral("short by ten"));
        w->bo.setReply("balance_entry", Reply::json({{"success", 1}}));
        // The difference is handed in by the caller, and diffToSend already empties it for a blind
        // close.
        QVERIFY(runTask(s->sendData(s->diffToSend())));
        const auto req = w->bo.requests("balance_entry").front();
        // Compared as a whole list, so a missing, extra or moved field fails. The
        // denomination_data field comes last and is left out entirely when nothing was counted.
        std::vector<std::string> fields {"restaurant_id", "rest_unique_id", "type", "user_id", "balance",
            "daily_balance_id", "expected_amt", "difference_amt", "reason"};
        if (notes)
            fields.push_back("denomination_data");
        QCOMPARE(req.fieldNames(), fields);
        QCOMPARE(req.qfield("type"), QStringLiteral("closing"));
        QCOMPARE(req.qfield("balance"), notes ? QStringLiteral("150.0") : QStringLiteral("150"));
        QCOMPARE(req.qfield("daily_balance_id"), QStringLiteral("77"));
        // The expected amount is sent with two decimals, 160 as "160.00", and in a blind close
        // too. The balance above goes out as it was entered.
        QCOMPARE(req.qfield("expected_amt"), QStringLiteral("160.00"));
        QCOMPARE(req.qfield("difference_amt"), blind ? QString() : QStringLiteral("-10.00"));
        if (notes) {
            // The rows travel as JSON text inside one form field, so they have to be parsed again.
            const Json sent = Json::parse(req.field("denomination_data"));
            QCOMPARE(sent.size(), 3u); // the one never counted came with its total
            QCOMPARE(sent[0]["key"], "Note 100");
            QCOMPARE(sent[1]["total"], "0");
            QCOMPARE(sent[2]["key"], "Coin 10");
        }
        // Asked for after the close, when the stored id has already been removed. The balance
        // summary still needs 77, so the state must hold the id itself and not read it back from
        // the settings.
        const QVariantMap args = s->summaryArgs();
        QCOMPARE(args.value("balId").toString(), QStringLiteral("77"));
        QCOMPARE(args.value("actual").toString(), s->actual());
        // The day is closed: its id goes with it.
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), QString());
    }

    // Only the number 1 closes the day, and only a closed day gives up its id.
    void theCloseReplies_data()
    {
        // Kept as raw bytes so that the type of "success" is plain in each row: the number 1
        // closes the day, the text "1" does not.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closed");
        QTest::newRow("the number 1") << QByteArray(R"({"success":1})") << true;
        QTest::newRow("the text 1") << QByteArray(R"({"success":"1"})") << false;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"no open day"})") << false;
    }
    void theCloseReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closed);
        // Expected and actual are both 100, so there is no difference to explain and the reply
        // alone decides.
        auto s = loaded(dayWith({{"expected_amount", "100"}}));
        s->setActual(QStringLiteral("100"));
        w->bo.setReply("balance_entry", Reply::json(Json::parse(reply.toStdString())));
        QCOMPARE(runTask(s->sendData(s->diffToSend())), closed);
        // After a refusal the day is still open, so 77 has to stay for the next attempt.
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), closed ? QString() : QStringLiteral("77"));
    }

    // Typed by real key clicks: the difference turns green at zero and red below, the note comes
    // and goes; the close replaces the screen with the balance summary.
    void theScreen()
    {
        // Both replies are in place before the route is pushed, because the screen asks for the
        // day as it opens.
        w->bo.setReply("get_balance", Reply::json(dayWith({{"expected_amount", "100"}})));
        w->bo.setReply("balance_entry", Reply::json({{"success", 1}}));
        QVERIFY(w->show(QSize(1280, 800)));
        // The dashboard lies under the close so that the routes at the end can show what was
        // replaced and what stayed.
        w->nav.pushNamed(QStringLiteral("OutletDashboard"));
        w->nav.pushNamed(QStringLiteral("EndDay"));
        EndDayScreen *screen = nullptr;
        // Pushing the route and reading the day finish in the event loop, so the page and its
        // fields are waited for one after the other.
        QTRY_VERIFY((screen = qobject_cast<EndDayScreen *>(w->nav.currentPage())));
        QTRY_VERIFY(screen->actualField());
        QLineEdit *actual = screen->actualField()->lineEdit();
        QVERIFY(actual);
        actual->setFocus();
        // A lone point is no amount: refused as on the other cash screens.
        QTest::keyClicks(actual, ".");
        tapThroughWindow(screen->submitButton());
        QTRY_VERIFY(w->hook.messages.contains(tr_("invalid_amount")));
        // The refusal has to come before anything is sent.
        QVERIFY(w->bo.requests("balance_entry").empty());
        // Takes the lone point away; otherwise the next keys would make ".90".
        QTest::keyClick(actual, Qt::Key_Backspace);
        QTest::keyClicks(actual, "90");
        QCOMPARE(screen->differenceField()->text(), QStringLiteral("-10.00"));
        QCOMPARE(screen->differenceField()->property("tone").toInt(), int(EndDayState::Tone::Negative));
        QTRY_VERIFY(screen->noteField()->isVisible());
        tapThroughWindow(screen->submitButton());
        QTRY_VERIFY(w->hook.messages.contains(tr_("empty_note")));
        QVERIFY(w->bo.requests("balance_entry").empty());
        // Two presses remove "90" before 100 is typed; the field is empty for a moment, which by
        // itself counts as no difference.
        QTest::keyClick(actual, Qt::Key_Backspace);
        QTest::keyClick(actual, Qt::Key_Backspace);
        QTest::keyClicks(actual, "100");
        QCOMPARE(screen->differenceField()->text(), QStringLiteral("0.00"));
        QCOMPARE(screen->differenceField()->property("tone").toInt(), int(EndDayState::Tone::Zero));
        QVERIFY(!screen->noteField()->isVisible());
        saveScreenshot(&w->window, QStringLiteral("116-endday-open-landscape"));
        // Turned to portrait the screen lays its sections out again with what was typed.
        w->window.resize(QSize(800, 1280));
        // The field is asked for again because the new layout may have replaced it, and the wait
        // allows for it being null meanwhile. The pointer "actual" from before the turn must not
        // be used from here on.
        QTRY_VERIFY(screen->isPortrait() && screen->actualField() && screen->actualField()->isVisible());
        settle();
        QCOMPARE(screen->actualField()->text(), QStringLiteral("100"));
        QCOMPARE(screen->differenceField()->text(), QStringLiteral("0.00"));
        saveScreenshot(&w->window, QStringLiteral("116-endday-open-portrait"));
        tapThroughWindow(screen->submitButton());
        QTRY_COMPARE(w->nav.currentRouteName(), QStringLiteral("BalanceSummary"));
        // EndDay is gone from the routes and the dashboard is still there, so going back from the
        // summary cannot land on a day already closed.
        QCOMPARE(w->nav.routeNames(), (QStringList {"OutletDashboard", "BalanceSummary"}));
        QVERIFY(w->hook.messages.contains(tr_("closing_bal_success")));
        QCOMPARE(w->bo.requests("balance_entry").front().qfield("balance"), QStringLiteral("100"));
    }

    // The change of the opening balance starts from the balance it changes, not from 0, and sends
    // the new balance with its reason.
    void changingTheOpeningBalanceStartsFromIt()
    {
        w->bo.setReply("get_balance", Reply::json(dayWith({{"opening_balance", "500"}})));
        w->bo.setReply("update_opening_balance", Reply::json({{"success", 1}}));
        QVERIFY(w->show(QSize(1280, 800)));
        w->nav.pushNamed(QStringLiteral("OutletDashboard"));
        w->nav.pushNamed(QStringLiteral("EndDay"));
        EndDayScreen *screen = nullptr;
        QTRY_VERIFY((screen = qobject_cast<EndDayScreen *>(w->nav.currentPage())));
        QTRY_VERIFY(screen->changeButton());
        tapThroughWindow(screen->changeButton());
        OpeningBalanceDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = topDialogPart<OpeningBalanceDialog>()));
        QCOMPARE(dialog->balanceField()->text(), QStringLiteral("500.00"));
        QLineEdit *balance = dialog->balanceField()->lineEdit();
        balance->setFocus();
        // The field already holds 500.00, so it is selected whole for the typing to replace it.
        balance->selectAll();
        QTest::keyClicks(balance, "650");
        dialog->noteField()->textEdit()->setFocus();
        QTest::keyClicks(dialog->noteField()->textEdit(), "float topped up");
        tapThroughWindow(dialog->submitButton());
        // QTRY_COMPARE wants the same type on both sides, hence the size_t.
        QTRY_COMPARE(w->bo.requests("update_opening_balance").size(), size_t(1));
        const auto req = w->bo.requests("update_opening_balance").front();
        QCOMPARE(req.qfield("balance"), QStringLiteral("650"));
        QCOMPARE(req.qfield("reason"), QStringLiteral("float topped up"));
    }

    // A blind close shows no expected cash, difference or cashier button and signs the staff out.
    void theBlindScreen_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QString>("route");
        // With a device code the till can go back to its sign-in; without one it ends on the
        // dashboard.
        QTest::newRow("with a device code") << "DEMO01"
                                            << "Login";
        QTest::newRow("without") << ""
                                 << "OutletDashboard";
    }
    void theBlindScreen()
    {
        QFETCH(QString, deviceCode);
        QFETCH(QString, route);
        KeyConst::saveString("device_code", deviceCode);
        w->bo.setReply("get_balance", Reply::json(dayWith({{"settlement_restriction", "on"}})));
        w->bo.setReply("balance_entry", Reply::json({{"success", 1}}));
        QVERIFY(w->show(QSize(800, 1280)));
        w->nav.pushNamed(QStringLiteral("OutletDashboard"));
        w->nav.pushNamed(QStringLiteral("EndDay"));
        EndDayScreen *screen = nullptr;
        QTRY_VERIFY((screen = qobject_cast<EndDayScreen *>(w->nav.currentPage())));
        QTRY_VERIFY(screen->actualField());
        // These parts are not built at all in a blind close, so their pointers are null. In an
        // open close without a difference the note field exists and is merely hidden.
        QVERIFY(!screen->expectedField());
        QVERIFY(!screen->differenceField());
        QVERIFY(!screen->noteField());
        QVERIFY(!screen->summaryButton());
        // 10 short of the expected 100. An open close would stop here for a note, a blind one must
        // go straight through without hinting at the shortfall.
        QTest::keyClicks(screen->actualField()->lineEdit(), "90");
        saveScreenshot(&w->window, QStringLiteral("116-endday-blind-portrait"));
        w->window.resize(QSize(1280, 800));
        QTRY_VERIFY(!screen->isPortrait() && screen->actualField() && screen->actualField()->isVisible());
        settle();
        saveScreenshot(&w->window, QStringLiteral("116-endday-blind-landscape"));
        tapThroughWindow(screen->submitButton());
        // The list holds a single route: the dashboard and the close that were pushed are both
        // cleared away, so nothing is left to go back to.
        QTRY_COMPARE(w->nav.routeNames(), QStringList {route});
        const auto req = w->bo.requests("balance_entry").front();
        // The screen hides both figures, but only the difference is withheld from the request; the
        // expected amount is still sent.
        QCOMPARE(req.qfield("difference_amt"), QString());
        QCOMPARE(req.qfield("expected_amt"), QStringLiteral("100.00"));
    }

    // Orders waiting for upload hold the close with their count; nothing is sent.
    void ordersWaitingHoldTheClose()
    {
        w->bo.setReply("get_balance", Reply::json(dayWith({{"expected_amount", "100"}})));
        // Two counter orders and one table order make 3 waiting; the refused one among them is the
        // 1 reported as stuck.
        addCounterOrder(QStringLiteral("no"));
        addCounterOrder(QStringLiteral("refused"));
        addTableOrder(QStringLiteral("no"));
        QVERIFY(w->show(QSize(1280, 800)));
        w->nav.pushNamed(QStringLiteral("EndDay"));
        EndDayScreen *screen = nullptr;
        QTRY_VERIFY((screen = qobject_cast<EndDayScreen *>(w->nav.currentPage())));
        QTRY_VERIFY(screen->actualField());
        QTest::keyClicks(screen->actualField()->lineEdit(), "100");
        tapThroughWindow(screen->submitButton());
        QTRY_VERIFY(topDialog());
        // Collects the text of each label in the dialog, so the checks do not depend on which
        // label carries which message.
        const QStringList shown = [] {
            QStringList out;
            for (QLabel *l : topDialog()->findChildren<QLabel *>())
                out << l->text();
            return out;
        }();
        // The joined texts are printed when this fails, which shows what the dialog said instead.
        QVERIFY2(shown.join('|').contains(u"3 "_qs + tr_("order_not_upload")), qPrintable(shown.join('|')));
        QVERIFY(shown.join('|').contains(u"1 "_qs + tr_("order_not_upload_stuck")));
        QVERIFY(w->bo.requests("balance_entry").empty());
    }
};

TAVIKORN_TEST_MAIN(TestEndDay)
#include "tst_endday.moc"
