// The summary of a closed cash day: its rows as the route and the record give them, the staff
// member's item summary and sign-out, the failed replies, the prints and the WhatsApp send.
#include "EndDayFixtures.h"
#include "EscPosDecoder.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/BalanceSummaryScreen.h"
#include "dayclose/BalanceSummaryState.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;
namespace {

// Parses the day afresh on each call, so a change made for one data row cannot reach another.
// Changes go in first and drops come last: a key named in both ends up missing.
Json closedDay(
    std::initializer_list<std::pair<const char *, Json>> changes = {}, std::initializer_list<const char *> drop = {})
{
    Json day = Json::parse(EndDayFixtures::kDay);
    // The fixture's day has a closing balance of "0"; 640 gives the closing row a figure of its
    // own to show. A change for the same key still replaces it.
    day["closing_balance"] = "640";
    for (const auto &[key, value] : changes)
        day[key] = value;
    for (const char *key : drop)
        day.erase(key);
    return day;
}

// The route arguments as the close hands them over. The difference is actual less expected: 90 -
// 100 = -10.00. The actual amount has no decimals, so its row shows whether the screen's state
// adds them.
const QVariantMap kFromTheClose {
    {"balId", "77"}, {"expected", "100.00"}, {"actual", "90"}, {"diffamt", "-10.00"}, {"comment", "Paid the milkman"}};

// Joins label and value into one text a row, such as "Cash=Rs 4255.50", so that a single list
// comparison catches a wrong label, value, order or number of rows.
QStringList rowsOf(const BalanceSummaryState &s)
{
    QStringList out;
    for (const BalanceSummaryState::Row &row : s.rows(QStringLiteral("Rs ")))
        out << row.label + u'=' + row.value;
    return out;
}

// The two amounts add up to the total, 60 + 80 = 140. Just the second dish has an hsn_no, so the
// print map is checked with and without that key.
Json items()
{
    return Json {
        {"item_data",
            Json::array({{{"dish_name", "Masala Tea"}, {"quantity", "3"}, {"total_amount", "60"}},
                {{"dish_name", "Veg Sandwich"}, {"quantity", "1"}, {"total_amount", "80"}, {"hsn_no", "996331"}}})},
        {"total", "140"}};
}

} // namespace

// Tests the state alone through loaded() and the whole page through opened(). Both work against
// the fake back office in the RouteWindow, which is made anew for each test and each data row, so
// replies and requests do not carry over.
class TestBalanceSummary : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

    // Runs the load to its end before handing the state back: the callers compare its rows and the
    // recorded requests straight away, without waiting.
    std::unique_ptr<BalanceSummaryState> loaded(const QVariantMap &args)
    {
        auto s = std::make_unique<BalanceSummaryState>(args);
        runTask(s->load());
        return s;
    }

    // Puts a dashboard under the summary so that going back has a page to land on. The result is
    // null when the window does not show or another page is on top, so callers check it first. The
    // day may still be loading on return; they wait for a button before they go on.
    BalanceSummaryScreen *opened(const QVariantMap &args, QSize size = QSize(1280, 800))
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(QStringLiteral("OutletDashboard"));
        w->nav.pushNamed(QStringLiteral("BalanceSummary"), args);
        return qobject_cast<BalanceSummaryScreen *>(w->nav.currentPage());
    }

private slots:
    // Saves the keys before getBrandConfig() runs and sets good replies for both requests. A test
    // that needs another reply or key sets it after this and before it loads.
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("daily_balance_id", "77");
        KeyConst::saveString("currency", "Rs");
        w->scope.placeOrderProvider().getBrandConfig();
        w->bo.setReply("get_summary_by_end_day_id", Reply::json(closedDay()));
        w->bo.setReply("get_end_day_item_summary_report", Reply::json(items()));
    }
    // Closes open dialogs while the window still exists, then drops the window. Qt Test calls this
    // after a failed test too, so a dialog left open by a failure does not stay for the next one.
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
    }

    // The rows follow the record and what the close handed over; a figure that is no number
    // shows as it came, one the record lacks shows empty.
    void theRows_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<Json>("day");
        QTest::addColumn<QStringList>("rows");
        // The rows before the pay modes. Rows further down pick from this list by index: 0 opening
        // time, 1 opening balance, 2 closing time, 3 closing balance. The record's "500" is
        // expected as "Rs 500.00".
        const QStringList head {tr_("opening_time") + "=2026-03-05 09:00:00", tr_("txt_opening_balance") + "=Rs 500.00",
            tr_("closing_time") + "=2026-03-05 21:30:00", tr_("txt_closing_balance") + "=Rs 640.00"};
        // The rows after the pay modes, also picked by index below: 0 total sales, 1 cash in, 2
        // cash out.
        const QStringList tail {tr_("total_sales") + "=Rs 6005.50", tr_("txt_cash_in").toUpper() + "=Rs 200.00",
            tr_("txt_cash_out").toUpper() + "=Rs 450.00"};
        // A pay mode's row takes its label from the entry's type, and it stands between head and
        // tail.
        const QString cash = "Cash=Rs 4255.50";
        // The three amounts from the close come last, with actual before expected. The comment
        // gives no row.
        QTest::newRow("from the close") << kFromTheClose << closedDay()
                                        << head + QStringList {cash} + tail
                + QStringList {tr_("actual_cash") + "=Rs 90.00", tr_("expected_cash") + "=Rs 100.00",
                    tr_("txt_difference") + "=Rs -10.00"};
        // Without the amounts from the close their rows are left out, not shown empty.
        QTest::newRow("the id alone") << QVariantMap {{"balId", "77"}} << closedDay()
                                      << head + QStringList {cash} + tail;
        // What counts is whether the text is there, not its value: "0.00" still gives a difference
        // row, while the empty actual and the missing expected amount give none.
        QTest::newRow("a zero difference")
            << QVariantMap {{"balId", "77"}, {"diffamt", "0.00"}, {"actual", ""}} << closedDay()
            << head + QStringList {cash} + tail + QStringList {tr_("txt_difference") + "=Rs 0.00"};
        QTest::newRow("no pay-mode list")
            << QVariantMap {{"balId", "77"}} << closedDay({}, {"pay_mode_sales"}) << head + tail;
        QTest::newRow("an empty pay-mode list")
            << QVariantMap {{"balId", "77"}} << closedDay({{"pay_mode_sales", Json::array()}}) << head + tail;
        // Text that is no number keeps the currency in front, as in "Rs n/a". The changed cash in
        // takes the place of tail[1].
        QTest::newRow("money that is no number")
            << QVariantMap {{"balId", "77"}} << closedDay({{"opening_balance", "n/a"}, {"cash_in", "-"}})
            << QStringList {head[0], tr_("txt_opening_balance") + "=Rs n/a", head[2], head[3], cash, tail[0],
                   tr_("txt_cash_in").toUpper() + "=Rs -", tail[2]};
        // A missing amount loses the currency as well: its row ends right after the equals sign.
        QTest::newRow("no opening time or closing balance")
            << QVariantMap {{"balId", "77"}} << closedDay({}, {"op_time", "closing_balance"})
            << QStringList {tr_("opening_time") + "=", head[1], head[2], tr_("txt_closing_balance") + "=", cash} + tail;
    }
    void theRows()
    {
        QFETCH(QVariantMap, args);
        QFETCH(Json, day);
        QFETCH(QStringList, rows);
        // Replaces the reply from init(), so it has to come before the load.
        w->bo.setReply("get_summary_by_end_day_id", Reply::json(day));
        const auto s = loaded(args);
        QCOMPARE(s->body(), BalanceSummaryState::Body::Summary);
        QCOMPARE(rowsOf(*s), rows);
        // The id asked for comes from the route's balId.
        QCOMPARE(w->bo.requests("get_summary_by_end_day_id").front().qfield("balance_id"), QStringLiteral("77"));
    }

    // Only a signed-in staff member's screen fetches the day's items, for the record's opening to
    // closing time. Viewing a day, a past one from the balance report too, leaves the open day's
    // id alone: the close clears it.
    void theStaffMember_data()
    {
        QTest::addColumn<QString>("waiter");
        QTest::addColumn<QString>("day");
        QTest::newRow("no staff member") << ""
                                         << "77";
        QTest::newRow("a staff member") << "21"
                                        << "77";
        // The viewed day 12 differs from the saved open day 77, so this row shows that the request
        // follows the route and not the saved id.
        QTest::newRow("a staff member, a past day") << "21"
                                                    << "12";
    }
    void theStaffMember()
    {
        QFETCH(QString, waiter);
        QFETCH(QString, day);
        KeyConst::saveString("waiterid", waiter);
        // A filled waiterid is what makes a staff member here; the empty text stands for nobody
        // signed in.
        const bool staff = !waiter.isEmpty();
        const auto s = loaded({{"balId", day}});
        QCOMPARE(s->staff(), staff);
        QCOMPARE(s->hasItems(), staff);
        QCOMPARE(w->bo.requests("get_summary_by_end_day_id").front().qfield("balance_id"), day);
        // Still 77 after day 12 was viewed: loading a summary must not touch the saved id.
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), QStringLiteral("77"));
        const auto asked = w->bo.requests("get_end_day_item_summary_report");
        // Counts the requests as well as the result, so a fetch whose reply was merely thrown away
        // would fail too.
        QCOMPARE(asked.size(), size_t(staff ? 1 : 0));
        if (staff) {
            QCOMPARE(asked.front().qfield("op_time"), QStringLiteral("2026-03-05 09:00:00"));
            // The closing time sent is the record's current_time.
            QCOMPARE(asked.front().qfield("cl_time"), QStringLiteral("2026-03-05 21:30:00"));
            QCOMPARE(asked.front().qfield("rest_unique_id"), QStringLiteral("R4"));
            // The print map takes the list under "items", while the reply has it under
            // "item_data". The dumped texts are compared, so the order of the keys counts too.
            QCOMPARE(QString::fromStdString(s->itemsPrint().dump()),
                QString::fromStdString(Json({{"items", items()["item_data"]}, {"total", "140"}}).dump()));
        }
    }

    // Replies without a day show the failure text or the no-network panel; an item reply without
    // its list gives no item print, without a word.
    void theReplies_data()
    {
        // In both reply columns "101" and "102" are marks that the test turns into a failure;
        // other text is parsed as the reply. An empty items column leaves the good reply from
        // init() in place.
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("hasItems");
        using B = BalanceSummaryState::Body;
        const QByteArray day = QByteArray::fromStdString(closedDay().dump());
        QTest::newRow("no network") << QByteArray("101") << QByteArray() << int(B::NoNetwork) << false;
        QTest::newRow("a failure") << QByteArray("102") << QByteArray() << int(B::Failed) << false;
        // An object with success and message but no day in it must not be taken for an empty day.
        QTest::newRow("another success") << QByteArray(R"({"success":0,"message":"no such day"})") << QByteArray()
                                         << int(B::Failed) << false;
        QTest::newRow("a list") << QByteArray("[]") << QByteArray() << int(B::Failed) << false;
        // The opening time is a list where text is expected, so reading the record fails as a
        // whole.
        QTest::newRow("a record that does not read")
            << QByteArray(R"({"op_time":["09:00"]})") << QByteArray() << int(B::Failed) << false;
        // A missing or failed item list costs just the item print; the day itself is still shown.
        QTest::newRow("items without their list") << day << QByteArray(R"({"total":"0"})") << int(B::Summary) << false;
        QTest::newRow("items failing") << day << QByteArray("102") << int(B::Summary) << false;
    }
    void theReplies()
    {
        QFETCH(QByteArray, summary);
        QFETCH(QByteArray, items);
        QFETCH(int, body);
        QFETCH(bool, hasItems);
        // Signs a staff member in, since without one the items would not be asked for and the item
        // rows would prove nothing.
        KeyConst::saveString("waiterid", "21");
        const auto reply = [](const QByteArray &text) {
            if (text == "101")
                return Reply::json({{"success", 101}});
            if (text == "102")
                return Reply::dropped();
            return Reply::json(Json::parse(text.toStdString()));
        };
        // No network is made by cutting reachability, not by a reply; the other failures need the
        // back office to be reached.
        if (summary == "101")
            w->env.reachability->connected = false;
        else
            w->bo.setReply("get_summary_by_end_day_id", reply(summary));
        if (!items.isEmpty())
            w->bo.setReply("get_end_day_item_summary_report", reply(items));
        const auto s = loaded({{"balId", "77"}});
        QCOMPARE(int(s->body()), body);
        QCOMPARE(s->hasItems(), hasItems);
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), QStringLiteral("77"));
        // None of these failures may put up a message; the page's own panel or text is all that
        // tells of them.
        QVERIFY(w->hook.messages.isEmpty());
    }

    // The print maps: the record and the route map as it came, and the items with their total.
    void thePrintMaps()
    {
        const auto alone = loaded({{"balId", "77"}});
        QCOMPARE(QString::fromStdString(alone->summaryPrint().dump()),
            QString::fromStdString(Json({{"sales", closedDay()}, {"extra", {{"balId", "77"}}}}).dump()));
        const auto full = loaded(kFromTheClose);
        // A QVariantMap runs through its keys in sorted order, so the expected keys stand
        // alphabetically and not as kFromTheClose writes them.
        QCOMPARE(QString::fromStdString(full->summaryPrint()["extra"].dump()),
            QString::fromStdString(Json({{"actual", "90"}, {"balId", "77"}, {"comment", "Paid the milkman"},
                                            {"diffamt", "-10.00"}, {"expected", "100.00"}})
                                       .dump()));
    }

    // The close's note and the pay modes' names are shown as typed: markup in them is not drawn.
    void theNoteAndThePayModesAreShownAsTyped()
    {
        w->bo.setReply("get_summary_by_end_day_id",
            Reply::json(closedDay({{"pay_mode_sales",
                Json::array({{{"id", "1"}, {"type", "<i>Cash</i>"}, {"sales", "4255.5"}, {"type_id", "1"}}})}})));
        QVariantMap args = kFromTheClose;
        args["comment"] = "Paid <b>the</b> milkman";
        BalanceSummaryScreen *screen = opened(args);
        QVERIFY(screen);
        QTRY_VERIFY(screen->closeButton() && screen->closeButton()->isVisible());
        QStringList texts;
        for (const QLabel *l : screen->panel()->findChildren<QLabel *>())
            texts << l->text();
        // Exactly one label holds the pay mode's markup, which shows that the text reached the
        // page unaltered.
        QVERIFY2(texts.contains("Paid <b>the</b> milkman") && texts.filter("<i>Cash</i>").size() == 1,
            qPrintable(texts.join(u'|')));
        // QLabel::text() gives back the raw text even when the label draws it as markup, so the
        // check above cannot tell the two apart; this one can.
        QCOMPARE(drawnAsMarkup(screen), QStringList());
    }

    // No staff member: no item print, and both ways out go back; the print reaches the printer.
    void withoutAStaffMemberCloseGoesBack()
    {
        // The printer has to be running before its record is saved, and the record has to be there
        // before the print button is tapped.
        FakePrinter printer;
        printer.start();
        KeyConst::saveString("cash_printer_info", PrinterFixtures::networkRecord(printer));
        BalanceSummaryScreen *screen = opened(kFromTheClose);
        QVERIFY(screen);
        QTRY_VERIFY(screen->closeButton() && screen->closeButton()->isVisible());
        // Checked after the close button shows: by then the day is drawn, so a missing button is
        // not just a late one.
        QVERIFY(!screen->printItemButton());
        QCOMPARE(
            screen->panel()->findChild<QLabel *>(QStringLiteral("note"))->text(), QStringLiteral("Paid the milkman"));
        saveScreenshot(&w->window, QStringLiteral("117-balancesummary-landscape"));
        tapThroughWindow(screen->printSummaryButton());
        QTRY_COMPARE(printer.jobs().size(), size_t(1));
        // The printed note is accepted with its label before it or anywhere inside a line, so the
        // layout of the slip may change.
        const QStringList lines = EscPosDecoder::decode(printer.jobs().front()).lines();
        QVERIFY2(lines.contains(tr_("txt_note") + u' ' + u"Paid the milkman"_qs)
                || std::any_of(
                    lines.begin(), lines.end(), [](const QString &l) { return l.contains(u"Paid the milkman"_qs); }),
            qPrintable(lines.join(u'\n')));
        QTest::keyClick(screen, Qt::Key_Escape);
        QTRY_COMPARE(w->nav.routeNames(), QStringList {"OutletDashboard"});
        // The day's id outlives both the print and the way back.
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), QStringLiteral("77"));
    }

    // A staff member gets the item print; the close and the back key sign out instead of going back.
    void aStaffMemberIsSignedOut_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("the close button") << false;
        QTest::newRow("the back key") << true;
    }
    void aStaffMemberIsSignedOut()
    {
        QFETCH(bool, byKey);
        KeyConst::saveString("waiterid", "21");
        BalanceSummaryScreen *screen = opened({{"balId", "77"}}, QSize(800, 1280));
        QVERIFY(screen);
        QTRY_VERIFY(screen->printItemButton() && screen->printItemButton()->isVisible());
        settle();
        saveScreenshot(&w->window, QStringLiteral("117-balancesummary-portrait"));
        // Alt+Left stands for the back key; both rows must end in the same sign-out.
        if (byKey)
            QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier);
        else
            tapThroughWindow(screen->closeButton());
        QTRY_VERIFY(w->nav.currentRouteName() != u"BalanceSummary"_qs);
        // Going back would leave one page on the stack as well, so the emptied waiterid is what
        // tells a sign-out from a plain step back.
        QTRY_COMPARE(KeyConst::retriveString("waiterid"), QString());
        QCOMPARE(w->nav.depth(), 1);
    }

    // The no-network panel's retry asks again and shows the day.
    void theRetryReloads()
    {
        // Reachability is cut before the page opens, because opening it starts the load.
        w->env.reachability->connected = false;
        BalanceSummaryScreen *screen = opened({{"balId", "77"}});
        QVERIFY(screen);
        QTRY_COMPARE(screen->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        w->env.reachability->connected = true;
        QPushButton *retry = buttonWithText(screen->pages()->currentWidget(), tr_("try_again"));
        QVERIFY(retry);
        tapThroughWindow(retry);
        QTRY_VERIFY(screen->closeButton() && screen->closeButton()->isVisible());
        // One request after two attempts: the first stopped at the missing network and did not
        // reach the back office.
        QCOMPARE(w->bo.requests("get_summary_by_end_day_id").size(), size_t(1));
    }

    // A phone dialog closed without a number sends nothing; a number opens the chat with the day.
    void theWhatsAppSend()
    {
        // The code is joined to the typed number: +91 and 9876543210 must appear in the opened
        // address as 919876543210.
        KeyConst::saveString("countrycode", "+91");
        BalanceSummaryScreen *screen = opened({{"balId", "77"}});
        QVERIFY(screen);
        QTRY_VERIFY(screen->whatsAppButton() && screen->whatsAppButton()->isVisible());
        tapThroughWindow(screen->whatsAppButton());
        QTRY_VERIFY(topDialogPart<PhoneDialog>());
        topDialog()->dismiss();
        QTRY_VERIFY(!topDialog());
        // Gives a late send time to happen, so that the empty list below means something.
        settle();
        QVERIFY(w->env.urls->opened.isEmpty());
        // The same button must open the dialog again after it was closed without a number.
        tapThroughWindow(screen->whatsAppButton());
        QTRY_VERIFY(topDialogPart<PhoneDialog>());
        auto *phone = topDialogPart<PhoneDialog>();
        QTest::keyClicks(phone->field()->lineEdit(), QStringLiteral("9876543210"));
        tapThroughWindow(phone->submitButton());
        QTRY_COMPARE(w->env.urls->opened.size(), 1);
        QVERIFY(w->env.urls->opened.front().toString().contains(u"919876543210"_qs));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
TAVIKORN_TEST_MAIN(TestBalanceSummary)
#include "tst_balancesummary.moc"
