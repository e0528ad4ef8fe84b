// The lists and details of the orders kept on the terminal, headless: paging, search, the row
// texts, the totals, the local cancel, the manual upload against the fake back-office, and the
// device orders' wipe.
#include "BackOfficeFixture.h"
#include "DbDamage.h"
#include "DbFileProbe.h"
#include "LocalOrderFixtures.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/DeviceOrdersState.h"
#include "history/LocalDetailState.h"
#include "history/LocalListState.h"
#include "history/LocalOrderPorts.h"
#include "orders/DBLoyaltyPost.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/LoyaltyPosts.h"

#include <QSqlQuery>
#include <QTest>

using namespace LocalOrderFixtures;
using Reply = FakeBackOffice::Reply;

namespace {

// Walks rowCount(), so after a search it gives just the rows still shown, in display order.
// total() is what the paging tests use for the number of orders loaded.
QStringList shownNumbers(const LocalListModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.row(i)->number;
    return out;
}

// Reads the row from the database at the time of the call. A test can therefore call it again
// after an action and see what was stored, not what a detail state holds in memory.
LocalOrderPojo storedRow(int id)
{
    return DBOrder::getByOrderId(QString::number(id));
}

// A coroutine that finishes without waiting for anything, standing in for a dialog. The value is
// taken by copy, so it lives in the coroutine's own frame and does not depend on the caller's
// variable.
QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

// The wipe's questions, each answered yes; `asked` counts the outlet sign-ins it reached.
DeviceOrdersState::Asks yesToAll(int &asked)
{
    // The counter is captured by reference, so the caller's int has to outlive the returned pair.
    // Only the first question counts; the second, the yes or no, answers without leaving a trace.
    return {[&asked] {
                ++asked;
                return answer(true);
            },
        [] { return answer(true); }};
}

} // namespace

// Each test writes its rows straight into the tables, then builds a list, detail or device state
// over them and drives it as the screen would. Results are checked from up to three sides: the
// state's own getters, the stored columns, and the messages or back-office requests that came out.
// Coroutine calls such as upload() and deleteAll() go through runTask(), so their effects are
// complete when the next check runs.
class TestLocalOrders : public QObject, private BackOfficeFixture
{
    Q_OBJECT
    std::unique_ptr<RecordingUiHook> hook;

    // Stores orders with ids 1 to count, numbered N1 to N<count>. The lists show the highest id
    // first, so N<count> becomes the top row. One transaction covers all the inserts, which keeps
    // the 501-row tests from committing once per row.
    void fillOutbox(int count)
    {
        DbTransaction tx;
        for (int i = 1; i <= count; ++i)
            QVERIFY(insertOutbox(i, textOf(counterOrder(QStringLiteral("N%1").arg(i)))));
        QVERIFY(tx.commit());
    }

private slots:
    // The fixture is started before any setting is saved. The hook is made anew for each test, so
    // its messages are those of one test alone and can be compared as a whole list.
    void init()
    {
        QVERIFY(start());
        hook = std::make_unique<RecordingUiHook>();
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        // The brand of the outlet differs from the brands put on the orders in the upload tests,
        // "ownbrand" and "tablebrand", so the request header there tells which of the two was
        // used.
        KeyConst::saveString(SettingKey::BrandId, QStringLiteral("outletbrand"));
    }
    // Undoes init() in reverse: the hook goes first, then the fixture it was built on top of.
    void cleanup()
    {
        hook.reset();
        reset();
    }

    void emptyRecordsNeverListed()
    {
        // An empty object is left out of the list altogether. Text that cannot be parsed is
        // treated differently: rowTextsAndMarks() shows that it keeps a row, marked unreadable.
        QVERIFY(insertOutbox(1, QStringLiteral("{}")));
        QVERIFY(insertOutbox(2, textOf(counterOrder("A2"))));
        LocalListState s(LocalListSource::counterOrders());
        s.getData();
        QCOMPARE(shownNumbers(s.model()), QStringList {"A2"});
    }

    // A page holds 500 orders, so 501 is the smallest count that needs a second one. Page 1 brings
    // N501 to N2, page 2 brings N1 alone, and page 3 brings nothing. A short page does not end the
    // list; only the empty one does, which is why endOfData() is still false at 501 rows.
    void pagesUntilAnEmptyOne()
    {
        fillOutbox(501);
        LocalListState s(LocalListSource::counterOrders());
        // Before the first read the list is busy rather than empty, so a screen opened on it does
        // not claim that there are no orders.
        QCOMPARE(s.body(), LocalListState::Body::Busy);
        s.getData();
        QCOMPARE(s.model().total(), 500);
        QCOMPARE(s.model().row(0)->number, u"N501");
        // The pending count covers the whole table, not the pages loaded so far: 501 here while
        // the model has 500.
        QCOMPARE(s.pendingCount(), 501);
        s.loadMore();
        QCOMPARE(s.model().total(), 501);
        QCOMPARE(s.model().row(500)->number, u"N1");
        QVERIFY(!s.endOfData());
        s.loadMore();
        QCOMPARE(s.model().total(), 501);
        QVERIFY(s.endOfData());
        s.loadMore(); // load-more is off
        // Three reads were made and the fourth call did nothing, so the page number stays at 3.
        QCOMPARE(s.page(), 3);
        // A refresh starts over from page 1: the 501 rows shrink to 500 and load-more is possible
        // again.
        s.refresh();
        QVERIFY(!s.endOfData());
        QCOMPARE(s.model().total(), 500);
        QCOMPARE(s.model().row(0)->number, u"N501");
    }

    // Orders the file no longer gives whole are said to be unreadable: never a shorter list that
    // looks complete, nor a wipe of the orders that may still be unsent.
    void unreadableOrdersAreSaidSo()
    {
        QVERIFY(DbDamage::storeOrders());
        // The connection is dropped before the file is damaged, because an open connection may go
        // on answering from pages it has already cached and the damage would not be noticed.
        DBCuisine::resetConnection();
        const QString path = DbFileProbe::path();
        QVERIFY(DbDamage::apply(DbDamage::Damage::OrderPage, path));
        LocalListState s(LocalListSource::counterOrders());
        s.getData();
        QVERIFY(s.unreadable());
        QCOMPARE(s.body(), LocalListState::Body::Unreadable);
        // Asking for more after a failed read must not turn the unreadable state into an empty or
        // finished list.
        s.loadMore();
        QCOMPARE(s.body(), LocalListState::Body::Unreadable);

        // The upload's own look for the next order failed: the count says so too.
        QString error;
        // No order returned could also mean that nothing is left to send. The error text is what
        // tells a failed read from an empty outbox.
        QVERIFY(!DBOrder::getPending(QString(), &error));
        QVERIFY(!error.isEmpty());
        s.getData();
        // -1 stands for a count that could not be read, so it cannot be mistaken for 0, which
        // would mean that everything has been sent.
        QCOMPARE(s.pendingCount(), -1);

        DeviceOrdersState device;
        device.getData();
        int asked = 0;
        QVERIFY(!runTask(device.deleteAll(yesToAll(asked))));
        // The refusal comes before the sign-in question: with unreadable orders nobody is asked to
        // sign in for a wipe that cannot go ahead.
        QCOMPARE(asked, 0);
        QCOMPARE(hook->messages.size(), 1);
    }

    // Counter orders that cannot be counted may be unsent: the wipe is refused with that reason.
    void uncountableOrdersAreNotWiped()
    {
        QVERIFY(insertOutbox(1, textOf(counterOrder("A1"))));
        DeviceOrdersState device;
        device.getData();
        // Renaming the table makes the count fail while the order itself stays stored. It happens
        // after getData(), so the refusal with this message shows that deleteAll() looks at the
        // table again instead of relying on what was loaded earlier.
        QVERIFY(QSqlQuery(DBCuisine::database()).exec(QStringLiteral("ALTER TABLE tblorder RENAME TO tblorder_gone")));
        int asked = 0;
        QVERIFY(!runTask(device.deleteAll(yesToAll(asked))));
        QCOMPARE(asked, 0);
        QCOMPARE(hook->messages, QStringList {tr_("orders_unreadable")});
    }

    // Returning from a detail calls getData() on a list that is already two pages deep. It has to
    // read both pages again: reading just the first would drop the list to 500 rows and lose the
    // user's place. Order 1, the last row at index 500, is the one changed, so its new mark proves
    // that page 2 was read afresh.
    void backFromDetailRereadsThroughTheCurrentPage()
    {
        fillOutbox(501);
        LocalListState s(LocalListSource::counterOrders());
        s.getData();
        s.loadMore();
        QVERIFY(DBOrder::setSendStatus(QStringLiteral("1"), DBOrder::SEND_YES));
        s.getData();
        QCOMPARE(s.model().total(), 501);
        QVERIFY(s.model().row(500)->sent);
        // One of 501 orders is now marked sent, which leaves 500.
        QCOMPARE(s.pendingCount(), 500);
    }

    // Once the end has been reached, getData() leaves the loaded rows alone and renews the count
    // only. The fourth order is therefore counted as pending but not listed; a refresh() is what
    // starts the list again from its first page.
    void atTheEndBackFromDetailReadsOnlyTheCount()
    {
        fillOutbox(3);
        LocalListState s(LocalListSource::counterOrders());
        s.getData();
        s.loadMore();
        QVERIFY(s.endOfData());
        QVERIFY(insertOutbox(4, textOf(counterOrder("N4"))));
        s.getData();
        QCOMPARE(s.pendingCount(), 4);
        QCOMPARE(s.model().total(), 3);
    }

    // The setting changes how the title is written and nothing else. The token is searched in both
    // cases, so B7 is found by its token 12 even when the token is not displayed.
    void searchKeepsNumberOrToken_data()
    {
        QTest::addColumn<bool>("allowDt");
        QTest::addColumn<QString>("tokenTitle");
        QTest::newRow("tokens shown") << true << "B7(12)";
        QTest::newRow("tokens hidden") << false << "B7";
    }
    void searchKeepsNumberOrToken()
    {
        QFETCH(bool, allowDt);
        QFETCH(QString, tokenTitle);
        KeyConst::saveVal(SettingKey::AllowDisplayToken, allowDt);
        QVERIFY(insertOutbox(1, textOf(counterOrder("A120", "3"))));
        QVERIFY(insertOutbox(2, textOf(counterOrder("B7", "12"))));
        QVERIFY(insertOutbox(3, textOf(counterOrder("C9", "4"))));
        LocalListState s(LocalListSource::counterOrders());
        s.getData();
        s.setSearchText(QStringLiteral("12"));
        // "12" is part of the number A120 and is the token of B7, while C9 with token 4 matches
        // neither way. The matches keep the list's order, newest first.
        QCOMPARE(shownNumbers(s.model()), (QStringList {"B7", "A120"}));
        QCOMPARE(s.model().row(0)->title, tokenTitle);
        // The search narrows the rows shown but not the count of orders waiting.
        QCOMPARE(s.pendingCount(), 3);
        s.setSearchText(QString());
        QCOMPARE(s.model().rowCount(), 3);
    }

    void rowTextsAndMarks()
    {
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        SendOrderPojo cancelled = counterOrder("X1");
        cancelled.orderStatus = QStringLiteral("4");
        cancelled.payMode = QStringLiteral("-2");
        // The three rows come back newest first: the unreadable record with id 3 is row 0, the
        // refused order is row 1 and the cancelled one is row 2.
        QVERIFY(insertOutbox(1, textOf(cancelled), DBOrder::SEND_YES));
        QVERIFY(insertOutbox(2, textOf(counterOrder("X2")), DBOrder::SEND_REFUSED));
        QVERIFY(insertOutbox(3, QStringLiteral("{not json")));
        LocalListState s(LocalListSource::counterOrders());
        s.getData();
        const LocalListRow *unreadable = s.model().row(0);
        QVERIFY(unreadable->unreadable);
        QCOMPARE(unreadable->amount, tr_("order_unreadable"));
        const LocalListRow *refused = s.model().row(1);
        // Refused and sent exclude each other: the back-office has answered for this order, but
        // does not have it.
        QVERIFY(refused->refused && !refused->sent);
        QVERIFY(refused->amount.endsWith(tr_("order_refused")));
        const LocalListRow *first = s.model().row(2);
        QVERIFY(first->cancelled && first->sent);
        // The amount cell is one text of up to several lines. For this order, with pay mode -2, it
        // has three: the amount, the payment name and the partial mark in brackets.
        QCOMPARE(first->amount, QStringList({"2100.00", "CASH", u'(' + tr_("txt_partial") + u')'}).join(u'\n'));
        QCOMPARE(first->kind, u"Take Away");
        QCOMPARE(first->customer, u"Asha 98200");
        QCOMPARE(s.pendingCount(), 2); // the refused row and the unreadable one are not on the service
    }

    // The running order 1 is left out, while finished and cancelled ones are listed whatever their
    // send status. Of the four, just order 2 counts as pending: 1 is unsent but still running, 3
    // is sent and 4 is queued.
    void tableListShowsFinishedOrdersOnly()
    {
        QVERIFY(insertTable(7, QStringLiteral("T-Seven")));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_RUNNING, DBOrder::SEND_NO, QStringLiteral("7")));
        QVERIFY(insertTableOrder(2, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_NO, QStringLiteral("7")));
        QVERIFY(insertTableOrder(3, DBOfflineOrder::STATUS_CANCELLED, DBOrder::SEND_YES, "0", "S2-1"));
        QVERIFY(insertTableOrder(4, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_QUEUE));
        LocalListState s(LocalListSource::tableOrders());
        s.getData();
        QCOMPARE(shownNumbers(s.model()), (QStringList {"T4", "T3", "T2"}));
        QCOMPARE(s.pendingCount(), 1); // the queued one is not waiting
        // An order that points at a stored table shows that table's name. Order 3 has table id "0"
        // and shows its own sitting text instead.
        QCOMPARE(s.model().row(2)->kind, tr_("table") + QStringLiteral(":T-Seven"));
        QCOMPARE(s.model().row(1)->kind, u"S2-1");
        QVERIFY(s.model().row(1)->cancelled && s.model().row(1)->sent);
        QCOMPARE(s.model().row(2)->customer, u"Ravi");
        // The customer's name is displayed but not searched, so "Ravi" empties the list although a
        // row shows it.
        s.setSearchText(QStringLiteral("Ravi"));
        QCOMPARE(s.model().rowCount(), 0);
        s.setSearchText(QStringLiteral("3"));
        QCOMPARE(shownNumbers(s.model()), QStringList {"T3"});
    }

    // One part of 40 against a total of 100 leaves 60.00 due, as the last of three rows. The
    // second case has two parts and four rows; its empty due means that the test below skips the
    // check of the last row.
    void partPaymentRows_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("due");
        QTest::newRow("one") << R"([{"amount":"40","payment_mode_text":"Cash"}])" << 3 << "60.00";
        QTest::newRow("two")
            << R"([{"amount":"40","payment_mode_text":"Cash"},{"amount":"10","payment_mode_text":"Card"}])" << 4 << "";
    }
    void partPaymentRows()
    {
        QFETCH(QString, parts);
        QFETCH(int, rows);
        QFETCH(QString, due);
        KeyConst::saveString(SettingKey::DecimalPlaces, QStringLiteral("2"));
        SendOrderPojo p = counterOrder("P1");
        p.grandTotal = QStringLiteral("100");
        p.payMode = QStringLiteral("-2");
        p.partPaymentAmt = parts;
        const LocalOrderRows r = LocalOrderRows::of(p, LocalOrderRows::Kind::Counter, QString(), QString());
        QCOMPARE(r.parts.size(), rows);
        // The part's amount appears as it was stored, "40", whereas the amount due is calculated
        // and so takes the two decimals from the setting.
        QCOMPARE(r.parts.at(0).value, u"40");
        if (!due.isEmpty()) {
            QCOMPARE(r.parts.last().label, tr_("amount_due"));
            QCOMPARE(r.parts.last().value, due);
        }
    }

    // The same record is turned into rows twice, so any difference comes from the kind alone. The
    // counter order opens with the subtotal and lists the packaging charge of 5; the table order
    // does neither, even though the record carries that charge, and closes with the grand total.
    void tableTotalsDiffer()
    {
        SendOrderPojo p = counterOrder("P2");
        p.packagingCharge = QStringLiteral("5");
        p.totalAmt = QString();
        const QList<LocalOrderRows::Row> counter
            = LocalOrderRows::of(p, LocalOrderRows::Kind::Counter, QString(), QString()).totals;
        const QList<LocalOrderRows::Row> table
            = LocalOrderRows::of(p, LocalOrderRows::Kind::Table, QString(), QString()).totals;
        QCOMPARE(counter.first().label, tr_("txt_subtotal"));
        QVERIFY(table.first().label != tr_("txt_subtotal"));
        QVERIFY(std::any_of(
            counter.cbegin(), counter.cend(), [](const auto &r) { return r.label == tr_("txt_packaging_charge"); }));
        QVERIFY(std::none_of(
            table.cbegin(), table.cend(), [](const auto &r) { return r.label == tr_("txt_packaging_charge"); }));
        QCOMPARE(table.last().label, tr_("txt_grand_total"));
    }

    // Each restriction removes its own reprint and leaves the other. In the last case no
    // restriction is set, yet the brand id alone withdraws the bill while the KOT stays.
    void reprintsOffered_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<bool>("billRestrict");
        QTest::addColumn<bool>("kotRestrict");
        QTest::addColumn<bool>("bill");
        QTest::addColumn<bool>("kot");
        QTest::newRow("open") << "b1" << false << false << true << true;
        QTest::newRow("bill restricted") << "b1" << true << false << false << true;
        QTest::newRow("kot restricted") << "b1" << false << true << true << false;
        QTest::newRow("dorven") << "dorve267" << false << false << false << true;
    }
    void reprintsOffered()
    {
        QFETCH(QString, brand);
        QFETCH(bool, billRestrict);
        QFETCH(bool, kotRestrict);
        KeyConst::saveString(SettingKey::BrandId, brand);
        KeyConst::saveVal(SettingKey::ReprintBillRestrict, billRestrict);
        KeyConst::saveVal(SettingKey::ReprintKotRestrict, kotRestrict);
        QVERIFY(insertOutbox(1, textOf(counterOrder("R1"))));
        LocalOrderDetailState d(storedRow(1), {});
        QTEST(d.offers().bill, "bill");
        QTEST(d.offers().kot, "kot");
        // Upload and refund do not depend on the reprint settings or the brand, so they are
        // offered in all four cases.
        QVERIFY(d.offers().upload && d.offers().refund);
    }

    // The first line's category is taken as it is, even when empty; later empty ones are skipped.
    // The lines "", "4", "", "9" therefore give ",4,9", with the leading comma left by the empty
    // first entry. An order without lines gives an empty string.
    void kotCategoriesSkipLaterEmpties()
    {
        SendOrderPojo p = counterOrder("K1", {}, 0);
        QList<Order> lines;
        for (const char *cat : {"", "4", "", "9"}) {
            Order o = OrderFixtures::teaLine("1", "Tea");
            o.cusineid = QString::fromLatin1(cat);
            lines << o;
        }
        p.order = lines;
        QVERIFY(insertOutbox(1, textOf(p)));
        QVERIFY(insertOutbox(2, textOf(counterOrder("K2", {}, 0))));
        QCOMPARE(LocalOrderDetailState(storedRow(1), {}).categoryIds(), u",4,9");
        QCOMPARE(LocalOrderDetailState(storedRow(2), {}).categoryIds(), QString());
    }

    void unreadableRecordOffersNothing()
    {
        // This is valid JSON, but the order lines are a number instead of a list. The detail can
        // still be built over it; it has no record and so nothing to act on.
        QVERIFY(insertOutbox(1, QStringLiteral("{\"order\": 5}")));
        LocalOrderDetailState d(storedRow(1), {});
        QVERIFY(!d.record());
        QVERIFY(!d.offers().upload && !d.offers().refund && !d.offers().bill);
    }

    // A cancel changes the order's status, both in the open detail and in the stored text, but not
    // its send status. The row stays unsent and so still waits to be uploaded, now as a cancelled
    // order. The callback runs once, and a refund is no longer offered.
    void cancelMarksOnlyAnUnsentOrder()
    {
        QVERIFY(insertOutbox(1, textOf(counterOrder("C1"))));
        int called = 0;
        LocalOrderDetailState d(storedRow(1), [&called] { ++called; });
        d.cancel();
        QCOMPARE(called, 1);
        QCOMPARE(d.status(), u"4");
        QVERIFY(!d.offers().refund);
        QCOMPARE(column("tblorder", "issend", 1), DBOrder::SEND_NO);
        QCOMPARE(JsonText::parse(storedRow(1).orderdata)->at("order_status"), "4");
        QVERIFY(hook->messages.isEmpty());
    }

    void cancelOfAClaimedRowIsRefused()
    {
        QVERIFY(insertOutbox(1, textOf(counterOrder("C2"))));
        LocalOrderDetailState d(storedRow(1), {});
        // The row is claimed after the detail was opened, so the detail's own copy still says
        // unsent. cancel() has to go by the table: changing an order while it is being sent would
        // leave the terminal and the service with different versions.
        QVERIFY(DBOrder::claim(QStringLiteral("1")));
        const QString before = storedRow(1).orderdata;
        d.cancel();
        QCOMPARE(hook->messages, QStringList {tr_("order_already_upload")});
        // The refusal leaves both sides untouched, the stored text as well as the status held by
        // the detail.
        QCOMPARE(storedRow(1).orderdata, before);
        QCOMPARE(d.status(), u"3");
    }

    // Each answer leaves its own send status. 200 marks the row sent and 418 marks it refused.
    // With no network, or a body that says success 0, the row goes back to unsent. Any other
    // status, such as 500, leaves it queued, a state that a later upload() does not post again.
    void uploadByReply_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("200") << 0 << DBOrder::SEND_YES << QStringList {tr_("upload_success_msg")};
        QTest::newRow("418") << 1 << DBOrder::SEND_REFUSED << QStringList {tr_("upload_fail")};
        QTest::newRow("no network") << 2 << DBOrder::SEND_NO << QStringList {KeyConst::noNetMsg()};
        QTest::newRow("other status") << 3 << DBOrder::SEND_QUEUE << QStringList {tr_("upload_fail")};
        QTest::newRow("refused by success") << 4 << DBOrder::SEND_NO << QStringList {tr_("upload_fail")};
    }
    void uploadByReply()
    {
        QFETCH(int, kind);
        // The list is indexed by the "kind" column, so its order must match the data rows. Entry 2
        // only fills a place: that case switches the network off and queues no reply.
        const QList<Reply> replies {Reply::json({{"status", 200}}), Reply::json({{"status", 418}}), Reply::json({}),
            Reply::json({{"status", 500}}), Reply::json({{"success", 0}, {"message", "no"}})};
        if (kind == 2)
            env->reachability->connected = false;
        else
            bo->enqueue("take_away_order_add", replies.at(kind));
        SendOrderPojo p = counterOrder("U1");
        p.brandId = QStringLiteral("ownbrand");
        QVERIFY(insertOutbox(1, textOf(p)));
        int called = 0;
        LocalOrderDetailState d(storedRow(1), [&called] { ++called; });
        runTask(d.upload(this));
        QTEST(column("tblorder", "issend", 1), "state");
        QTEST(hook->messages, "messages");
        // The callback tells the caller that the order has gone, so it runs for the 200 answer and
        // for none of the failures.
        QCOMPARE(called, kind == 0 ? 1 : 0);
        if (kind != 2)
            QCOMPARE(bo->requests("take_away_order_add").front().header("brand-id"), "ownbrand");
    }

    // Being sent is treated like sent: a second post could give the service the same order twice.
    // A refused order may be posted again, since the service did not take it.
    void uploadPostsOnlyUnsentOrRefusedRows_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("posts");
        QTest::newRow("sent") << DBOrder::SEND_YES << 0;
        QTest::newRow("being sent") << DBOrder::SEND_QUEUE << 0;
        QTest::newRow("refused") << DBOrder::SEND_REFUSED << 1;
    }
    void uploadPostsOnlyUnsentOrRefusedRows()
    {
        QFETCH(QString, state);
        QFETCH(int, posts);
        // The reply is set up in all three cases, so a post that should not happen would be
        // answered and show up in the count.
        bo->setReply("take_away_order_add", Reply::json({{"status", 200}}));
        QVERIFY(insertOutbox(1, textOf(counterOrder("U2")), state));
        LocalOrderDetailState d(storedRow(1), {});
        runTask(d.upload(this));
        QCOMPARE(bo->count("take_away_order_add"), posts);
        QCOMPARE(hook->messages, QStringList {posts ? tr_("upload_success_msg") : tr_("order_already_upload")});
    }

    // Two replies are queued, a refusal and then a success, and upload() is called three times.
    // The first leaves the order refused, the second sends it, and the third finds it sent and
    // makes no request: two posts but three messages.
    void tableUploadUnderItsBrand()
    {
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        bo->enqueue("dinein_offline_order_add", Reply::json({{"status", 418}}));
        bo->enqueue("dinein_offline_order_add", Reply::json({{"status", 200}}));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_NO, "0", "S1", "tablebrand"));
        OfflineOrderDetailState d(DBOfflineOrder::getOrderData(QStringLiteral("1")), {});
        // The table detail is loaded by this call, which the tests make before reading anything
        // from it. The counter detail is used straight after construction.
        d.getData();
        QVERIFY(!d.unreadable());
        QCOMPARE(d.sitting(), u"S1");
        runTask(d.upload(this));
        QCOMPARE(column("tblofflineorderInfo", "send_status", 1), DBOrder::SEND_REFUSED);
        runTask(d.upload(this)); // a refused one goes again on demand
        QCOMPARE(column("tblofflineorderInfo", "send_status", 1), DBOrder::SEND_YES);
        runTask(d.upload(this));
        QCOMPARE(bo->count("dinein_offline_order_add"), 2);
        QCOMPARE(
            hook->messages, (QStringList {tr_("upload_fail"), tr_("upload_success_msg"), tr_("order_already_upload")}));
        QCOMPARE(bo->requests("dinein_offline_order_add").front().header("brand-id"), "tablebrand");
    }

    // A loyalty post of the order that waits for its service is said on the detail; UPLOAD sends
    // it with the order, or alone when the service has the order already, once.
    void aWaitingLoyaltyPostIsSaidAndUploaded_data()
    {
        // The two post counts are what the back-office should receive, by order and by loyalty
        // post. When both go out together the user sees the order's message alone; the loyalty
        // message appears when the post was the only thing left to send.
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("orderState");
        QTest::addColumn<QString>("postState");
        QTest::addColumn<int>("orderPosts");
        QTest::addColumn<int>("loyaltyPosts");
        QTest::addColumn<QStringList>("messages");
        const QString no = DBOrder::SEND_NO;
        const QString yes = DBOrder::SEND_YES;
        const QString sent = tr_("upload_success_msg");
        QTest::newRow("counter, both wait") << false << no << no << 1 << 1 << QStringList {sent};
        QTest::newRow("counter, the post waits")
            << false << yes << no << 0 << 1 << QStringList {tr_("loyalty_posts_sent")};
        QTest::newRow("counter, nothing waits")
            << false << yes << yes << 0 << 0 << QStringList {tr_("order_already_upload")};
        QTest::newRow("table, both wait") << true << no << no << 1 << 1 << QStringList {sent};
        QTest::newRow("table, the post waits")
            << true << yes << no << 0 << 1 << QStringList {tr_("loyalty_posts_sent")};
    }
    void aWaitingLoyaltyPostIsSaidAndUploaded()
    {
        QFETCH(bool, table);
        QFETCH(QString, orderState);
        QFETCH(QString, postState);
        QFETCH(int, orderPosts);
        QFETCH(int, loyaltyPosts);
        const std::string orderEndpoint = table ? "dinein_offline_order_add" : "take_away_order_add";
        // These are standing replies rather than queued ones, because the test uploads twice and a
        // wrongly repeated post should be answered and counted.
        bo->setReply(orderEndpoint, Reply::json({{"status", 200}}));
        bo->setReply("volm_init_transaction", Reply::json({{"success", 1}}));
        if (table) {
            KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
            QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_FINISHED, orderState));
        } else {
            QVERIFY(insertOutbox(1, textOf(counterOrder("V1")), orderState));
        }
        // The id is "1" in either table, so the reference also has to say which kind of order it
        // belongs to.
        const auto ref = table ? LoyaltyPosts::OrderRef::tableOrder(u"1"_qs) : LoyaltyPosts::OrderRef::outbox(u"1"_qs);
        QVERIFY(LoyaltyPosts::keepVolm(u"5550001"_qs, u"100.00"_qs, u"100.00"_qs, u"0"_qs, u"V1"_qs, ref));
        // A post that has just been kept is unsent, so only a different state needs to be written.
        if (postState != DBOrder::SEND_NO)
            QVERIFY(DBLoyaltyPost::setOutcome(DBLoyaltyPost::all().first().id, postState));
        const QStringList waiting
            = postState == DBOrder::SEND_NO ? QStringList {tr_("loyalty_post_waiting").arg(u"VOLM"_qs)} : QStringList();

        // Just one of the two is built. Both are declared out here so that the second UPLOAD
        // further down acts on the same open detail as the first.
        std::unique_ptr<LocalOrderDetailState> counter;
        std::unique_ptr<OfflineOrderDetailState> tableDetail;
        if (table) {
            tableDetail = std::make_unique<OfflineOrderDetailState>(DBOfflineOrder::getOrderData(u"1"_qs), nullptr);
            tableDetail->getData();
            QCOMPARE(tableDetail->loyaltyWaiting(), waiting);
            runTask(tableDetail->upload(this));
            // The waiting text is gone without another getData(): upload() brings the open detail
            // up to date itself.
            QCOMPARE(tableDetail->loyaltyWaiting(), QStringList());
        } else {
            counter = std::make_unique<LocalOrderDetailState>(storedRow(1), nullptr);
            QCOMPARE(counter->loyaltyWaiting(), waiting);
            runTask(counter->upload(this));
            QCOMPARE(counter->loyaltyWaiting(), QStringList());
        }
        QCOMPARE(bo->count(orderEndpoint), orderPosts);
        QCOMPARE(bo->count("volm_init_transaction"), loyaltyPosts);
        QCOMPARE(DBLoyaltyPost::all().first().sendStatus, DBOrder::SEND_YES);
        QTEST(hook->messages, "messages");
        // The number comes from the kept post, which was given V1, and that holds for the table
        // order as well.
        if (loyaltyPosts)
            QCOMPARE(bo->last("volm_init_transaction")->qfield("order_no"), u"V1"_qs);
        // A second UPLOAD sends neither again.
        hook->messages.clear();
        // The messages were cleared first, while the request counts run on from the first upload;
        // equal counts therefore mean that nothing more was sent.
        runTask(table ? tableDetail->upload(this) : counter->upload(this));
        QCOMPARE(bo->count(orderEndpoint), orderPosts);
        QCOMPARE(bo->count("volm_init_transaction"), loyaltyPosts);
        QCOMPARE(hook->messages, QStringList {tr_("order_already_upload")});
    }

    // A cancelled order can still be uploaded, since the service may not know of it yet, but
    // neither its bill nor its KOT can be printed again. The finished order, set up the same way,
    // shows that the status makes the difference.
    void cancelledTableOrderOffersNoReprint()
    {
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_CANCELLED, DBOrder::SEND_NO));
        QVERIFY(insertTableOrder(2, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_NO));
        OfflineOrderDetailState cancelled(DBOfflineOrder::getOrderData(QStringLiteral("1")), {});
        cancelled.getData();
        QVERIFY(cancelled.offers().upload && !cancelled.offers().bill && !cancelled.offers().kot);
        OfflineOrderDetailState finished(DBOfflineOrder::getOrderData(QStringLiteral("2")), {});
        finished.getData();
        QVERIFY(finished.offers().bill && finished.offers().kot);
        QCOMPARE(finished.categoryIds(), QString()); // no lines, no KOT
    }

    void deviceTabsByBusinessType()
    {
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("1"));
        DeviceOrdersState s;
        s.getData();
        QVERIFY(!s.tabsShown());
        // Where no tabs are shown, a request for the dine-in tab is ignored and the state stays on
        // takeaway. With no orders stored there is nothing to delete, so that is not offered
        // either.
        s.setTab(DeviceOrdersState::Tab::Dinein);
        QCOMPARE(s.tab(), DeviceOrdersState::Tab::Takeaway);
        QVERIFY(!s.deleteShown());
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        s.getData();
        QVERIFY(s.tabsShown());
    }

    // The delete button is shown because there are rows, yet the wipe is refused because none of
    // them has been sent. The message starts with how many are waiting, the sign-in is not
    // reached, and all three rows remain.
    void unsentOrdersBlockTheWipe()
    {
        for (int i = 1; i <= 3; ++i)
            QVERIFY(insertOutbox(i, textOf(counterOrder(QStringLiteral("W%1").arg(i)))));
        DeviceOrdersState s;
        s.getData();
        QVERIFY(s.deleteShown());
        int asked = 0;
        DeviceOrdersState::Asks asks {[&asked] {
                                          ++asked;
                                          return answer(true);
                                      },
            [] { return answer(true); }};
        QVERIFY(!runTask(s.deleteAll(asks)));
        QCOMPARE(asked, 0);
        QCOMPARE(hook->messages, QStringList {u"3 "_qs + tr_("order_not_upload")});
        QCOMPARE(DBOrder::getCount(), 3);
    }

    // The finished order is already sent, so the running one is what blocks the wipe. Both
    // questions would be answered yes, which rules them out as the cause of the refusal.
    void runningTableOrderBlocksTheTableWipe()
    {
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_RUNNING, DBOrder::SEND_NO));
        QVERIFY(insertTableOrder(2, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_YES));
        DeviceOrdersState s;
        s.getData();
        s.setTab(DeviceOrdersState::Tab::Dinein);
        QVERIFY(!runTask(s.deleteAll({[] { return answer(true); }, [] { return answer(true); }})));
        QCOMPARE(DBOfflineOrder::getCount(), 2);
    }

    // With all orders sent, the two answers alone decide: the rows go only if the sign-in succeeds
    // and the question is answered yes.
    void wipeAfterSignInAndYes_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("yes");
        QTest::newRow("deleted") << true << true;
        QTest::newRow("sign-in closed") << false << true;
        QTest::newRow("no") << true << false;
    }
    void wipeAfterSignInAndYes()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, yes);
        KeyConst::saveString(SettingKey::BusinessType, QStringLiteral("3"));
        QVERIFY(insertOutbox(1, textOf(counterOrder("S1")), DBOrder::SEND_YES));
        QVERIFY(insertTableOrder(1, DBOfflineOrder::STATUS_FINISHED, DBOrder::SEND_YES));
        QSqlQuery q(DBCuisine::database());
        // A line belonging to order 1 is stored too. The count at the end is 1 in all three cases:
        // the wipe removes the order rows and leaves this table as it was.
        QVERIFY(q.exec("INSERT INTO tblofflineorderdetailInfo(order_id, dish_id) VALUES('1', '5')"));
        DeviceOrdersState s;
        s.getData();
        s.setTab(DeviceOrdersState::Tab::Dinein);
        const bool deleted
            = runTask(s.deleteAll({[signedIn] { return answer(signedIn); }, [yes] { return answer(yes); }}));
        QCOMPARE(deleted, signedIn && yes);
        QCOMPARE(DBOfflineOrder::getCount(), deleted ? 0 : 1);
        QCOMPARE(DBOrder::getCount(), 1); // the other tab keeps its rows
        QVERIFY(q.exec("SELECT COUNT(*) FROM tblofflineorderdetailInfo") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // After a wipe the tab is empty and the offer to delete disappears at once, with no
        // getData() in between.
        QCOMPARE(s.deleteShown(), !deleted);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the class definition.
TAVIKORN_TEST_MAIN(TestLocalOrders)
#include "tst_localorders.moc"
