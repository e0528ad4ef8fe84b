// The server order detail's actions without a window: the part payment and its copies, the
// cancel (earlier day, PIN, the terminal's copy, stock, loyalty), the update screen's cancel, the
// update rule, the KOT categories, the invoice address and the receipts not built yet.
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TableOrderFixtures.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "history/ServerOrderActions.h"
#include "orders/DBOrder.h"
#include "orders/LocalOrderPojo.h"

using Reply = FakeBackOffice::Reply;

namespace {

// The base order most tests start from: a counter order with an empty table_id, a total of 100 and
// one payment of 40.00, so 60.00 is still due. The second line has an empty cusineid on purpose;
// theKotCategories() relies on it. A test that needs another kind of order changes its own copy of
// this Json and hands it to make().
Json serverOrder()
{
    return Json {{"order_id", "900"}, {"order_no", "C-1"}, {"order_type", "Take away"}, {"table_id", ""},
        {"order_time", "2026-12-16 10:00:00"}, {"grand_total", "100"}, {"part_payment_flag", "yes"},
        {"part_payment_amt", R"([{"payment_mode":"1","payment_mode_text":"Cash","amount":"40.00","paid_at":"2026-12-16 10:01:00"}])"},
        {"status", "2"}, {"is_split", "no"}, {"pay_mode", "-2"},
        {"order_details", Json::array({{{"orderdetailid", "1"}, {"cusineid", "3"}, {"dishname", "Tea"}, {"quantity", "1"}},
                              {{"orderdetailid", "2"}, {"cusineid", ""}, {"dishname", "Bun"}, {"quantity", "1"}},
                              {{"orderdetailid", "3"}, {"cusineid", "5"}, {"dishname", "Soup"}, {"quantity", "1"}}})}};
}

// The counter order as checkout stored it on this terminal.
void storeCopy(const char *restId = "15")
{
    LocalOrderPojo row;
    // The order fields sit as JSON text inside one column, so a patch shows only after that text
    // is parsed again. The number must stay "C-1", since storedCopy() looks the row up by it.
    // rest_unique_id stays "u15" whatever restId is passed, which lets a test vary the outlet id
    // alone. The "x" stands in for a payment list.
    row.orderdata = QString::fromStdString(Json {{"order_no", "C-1"}, {"restaurant_id", restId},
        {"rest_unique_id", "u15"}, {"order_time", "2026-12-16 10:00:00"}, {"order_status", "2"},
        {"order_type", "Take away"}, {"part_payment_flag", "yes"}, {"part_payment_amt", "x"}}
                                               .dump());
    row.issend = QStringLiteral("yes");
    // A failed QVERIFY leaves only this helper; the test that called it goes on with the failure
    // recorded.
    QVERIFY(DBOrder::addOrder(row) > 0);
}

// Reads the copy back by its order number. Text that does not parse becomes an empty object, so a
// broken copy shows up as a failed comparison and not as a read through an empty optional.
Json storedCopy()
{
    const LocalOrderPojo row = DBOrder::getInfo(QStringLiteral("C-1"));
    return JsonText::parse(row.orderdata).value_or(Json::object());
}

// Tea (77), its stock tracked, 5 on hand; and its stock as it stands.
void storeTrackedTea()
{
    // The odd spellings dishnmae and currrentstock are the column names used here and in
    // teaStock(), so correcting one place alone would break the stock checks.
    QVERIFY(CatalogSql::insert("tblDishItemNew",
                {{"dishid", "77"}, {"dishnmae", "Tea"}, {"trackstock", "true"}, {"sold_by", "each"},
                    {"extra2", "composite_item"}, {"currrentstock", "5"}})
        > 0);
}
QString teaStock()
{
    // A dish that is not there gives an empty text, which matches none of the expected stock
    // figures.
    return DBDishes::getItemById(QStringLiteral("77")).value_or(QVariantMap()).value("currrentstock").toString();
}

} // namespace

// Each test starts from the state init() builds: outlet 15, noon on the day of the order, and
// actions around serverOrder(). A test then puts its own coroutines in place of the dialogs and
// ports, presses an action by its name through btnClick(), and looks at the order, the stored
// copy, the requests sent and the messages shown.
class TestServerOrderActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeBackOffice> bo;
    std::unique_ptr<RecordingUiHook> hook;
    // The actions reach this order through a lambda that looks it up on each call, so what they
    // change can be read here directly afterwards.
    std::optional<Order_DetailPojo> order;
    std::unique_ptr<ServerOrderActions> actions;
    // Counts the calls of the refresh callback. Qt Test runs all the functions on one object, so
    // init() has to set it back to 0.
    int refreshes = 0;

    // Replaces the order and builds new actions around it. Dialogs and ports set earlier belong to
    // the old actions and are lost, so a test calls make() first and sets its stubs afterwards.
    void make(const Json &o = serverOrder())
    {
        order = Order_DetailPojo::fromJson(o);
        // Order text that cannot be read stops here, before actions are built on an empty order.
        QVERIFY(order);
        actions = std::make_unique<ServerOrderActions>(
            QStringLiteral("900"), [this] { return order ? &*order : nullptr; }, [this] { ++refreshes; });
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        hook = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        // The server has to be running before the installation file is written, because the file
        // takes its address from baseUrl().
        QVERIFY(bo->start());
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // Noon on 2026-12-16 is two hours after the order's order_time, so by default it is an
        // order of the same day. The "12:00:00" stamps expected by the part payment test come from
        // this clock.
        env->clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
        KeyConst::saveString(SettingKey::DecimalPlaces, QStringLiteral("2"));
        refreshes = 0;
        make();
    }
    void cleanup()
    {
        // Torn down in the reverse order of init(): the actions go first, while the back office,
        // the hook and the environment they work with still exist, and the environment goes last.
        actions.reset();
        bo.reset();
        hook.reset();
        env.reset();
    }

    // Goes the whole way from the button: confirm, choose a payment mode, post, then patch the
    // order and the copy. With 40.00 of 100 already paid, the new entry has to be 60.00.
    void partPaymentPostsTheRemainderAndPatchesTheCopy()
    {
        storeCopy();
        bo->setReply("part_payment_update", Reply::json({{"success", 1}}));
        QString question;
        // The lambda writes to a local of the test by reference. That holds because the task has
        // finished by the time the local is read, and the lambda itself lives on in the actions'
        // dialogs while its coroutine runs.
        actions->dialogs.confirm = [&question](QString, QString message) -> QCoro::Task<bool> {
            question = message;
            co_return true;
        };
        actions->dialogs.paymentMode = [](QList<PaymentMode>) -> QCoro::Task<std::optional<PaymentMode>> {
            PaymentMode m;
            m.id = QStringLiteral("3");
            m.type = QStringLiteral("UPI");
            co_return m;
        };
        runTask(actions->btnClick(QStringLiteral("partial")));
        // The question says what it asks, not only "Are you sure?".
        QVERIFY(!question.isEmpty());
        const std::optional<FakeBackOffice::Request> sent = bo->last("part_payment_update");
        QVERIFY(sent);
        const std::optional<Json> parts = JsonText::parse(sent->qfield("part_payment_amt"));
        // The list sent is the whole history: the 40.00 in cash stays at index 0 and the new
        // payment is added at index 1.
        QVERIFY(parts && parts->size() == 2);
        QCOMPARE(JsonText::get(parts->at(1), "amount"), QStringLiteral("60.00"));
        QCOMPARE(JsonText::get(parts->at(1), "payment_mode_text"), QStringLiteral("UPI"));
        QCOMPARE(JsonText::get(parts->at(1), "paid_at"), QStringLiteral("2026-12-16 12:00:00"));
        QCOMPARE(sent->qfield("part_pay_last_updated_at"), QStringLiteral("2026-12-16 12:00:00"));
        // 40.00 and 60.00 make up the full 100, so the flag turns from "yes" to "no", in the order
        // here and in the terminal's copy on the next line.
        QCOMPARE(order->part_payment_flag, OptText(QStringLiteral("no")));
        QCOMPARE(JsonText::get(storedCopy(), "part_payment_flag"), QStringLiteral("no"));
        QCOMPARE(refreshes, 1);
    }

    // Calls updatePart() directly, past the confirmation and the choice of payment mode. The copy
    // is stored first so that a patch made in spite of the refusal would show.
    void aRefusedPartPaymentShowsWhyAndChangesNothing()
    {
        storeCopy();
        bo->setReply("part_payment_update", Reply::json({{"success", 0}, {"message", "Already paid"}}));
        runTask(actions->updatePart(QStringLiteral("[]"), QStringLiteral("2026-12-16 12:00:00")));
        QVERIFY(hook->messages.contains(QStringLiteral("Already paid")));
        QCOMPARE(order->part_payment_flag, OptText(QStringLiteral("yes")));
        QCOMPARE(JsonText::get(storedCopy(), "part_payment_flag"), QStringLiteral("yes"));
        QCOMPARE(refreshes, 0);
    }

    // The rows of that order number in this outlet take the new list; another outlet's row of the
    // same number stays as it was.
    void aTablePartPaymentPatchesThisOutletsRows()
    {
        const QString own = TableOrderFixtures::open();
        OfflineOrder elsewhere = TableOrderFixtures::tableOrder();
        elsewhere.restaurantid = QStringLiteral("16");
        const QString other = TableOrderFixtures::open(elsewhere);
        QVERIFY(!own.isEmpty() && !other.isEmpty());
        // Known values in the other outlet's row: without them an unwanted change could not be
        // told from what the fixture wrote.
        TableOrderFixtures::setColumns(other, {"part_flag=yes", "part_amt=old"});
        // Turns the counter order into a table order: its number has to match the fixture's rows,
        // and it gets a table_id and the type dinein.
        Json o = serverOrder();
        o["order_no"] = "A-1";
        o["order_type"] = "dinein";
        o["table_id"] = "12";
        make(o);
        bo->setReply("part_payment_update", Reply::json({{"success", 1}}));
        const QString parts = QStringLiteral(R"([{"amount":"100.00"}])");
        runTask(actions->updatePart(parts, QStringLiteral("2026-12-16 12:00:00")));
        // Flag and list change together, and the list is stored exactly as it was passed to
        // updatePart().
        QCOMPARE(TableOrderFixtures::column(own, "part_flag"), QStringLiteral("no"));
        QCOMPARE(TableOrderFixtures::column(own, "part_amt"), parts);
        QCOMPARE(TableOrderFixtures::column(other, "part_flag"), QStringLiteral("yes"));
        QCOMPARE(TableOrderFixtures::column(other, "part_amt"), QStringLiteral("old"));
        QCOMPARE(order->part_payment_amt, OptText(parts));
    }

    // The new pay type reaches the terminal's copy only when it is this outlet's.
    void aPayTypeChangePatchesOnlyThisOutletsCopy_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("copyOutlet");
        QTest::addColumn<bool>("patched");
        // Two kinds of copy, each once for this outlet (15) and once for another (16). Only the
        // copy is expected to differ; the server order takes the new mode in all four rows.
        QTest::newRow("table row of this outlet") << true << "15" << true;
        QTest::newRow("table row of another outlet") << true << "16" << false;
        QTest::newRow("counter copy of this outlet") << false << "15" << true;
        QTest::newRow("counter copy of another outlet") << false << "16" << false;
    }
    void aPayTypeChangePatchesOnlyThisOutletsCopy()
    {
        QFETCH(bool, table);
        QFETCH(QString, copyOutlet);
        QFETCH(bool, patched);
        QString row;
        if (table) {
            OfflineOrder copy = TableOrderFixtures::tableOrder();
            copy.restaurantid = copyOutlet;
            row = TableOrderFixtures::open(copy);
            QVERIFY(!row.isEmpty());
            // Starts from mode 1, so a row that is left alone reads "1" and a patched one "3".
            TableOrderFixtures::setColumns(row, {"pay_mode=1"});
            Json o = serverOrder();
            o["order_no"] = "A-1";
            // order_type stays "Take away" and table_id stays empty here; the order number and the
            // table name are what set this order apart from the counter one.
            o["table_name"] = "T12";
            make(o);
        } else {
            // The temporary byte array lives until the end of this statement, so the pointer stays
            // valid for the whole call.
            storeCopy(copyOutlet.toLatin1().constData());
        }
        actions->dialogs.changePaymentType = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<PaymentMode>> {
            PaymentMode m;
            m.id = QStringLiteral("3");
            m.type = QStringLiteral("UPI");
            co_return m;
        };
        runTask(actions->btnClick(QStringLiteral("changePaymentType")));
        QCOMPARE(order->pay_mode, OptText(QStringLiteral("3")));
        QCOMPARE(order->payment_mode, OptText(QStringLiteral("UPI")));
        QCOMPARE(refreshes, 1);
        // The counter copy is stored without a pay_mode, so "none", the fallback given to get(),
        // means it was not touched. A table row has the column from the start and keeps its "1".
        if (table)
            QCOMPARE(TableOrderFixtures::column(row, "pay_mode"), patched ? QStringLiteral("3") : QStringLiteral("1"));
        else
            QCOMPARE(JsonText::get(storedCopy(), "pay_mode", QStringLiteral("none")),
                patched ? QStringLiteral("3") : QStringLiteral("none"));
    }

    // The lines go back into the stock once, and only when the cancel dialog says so; the update
    // screen's cancel has put them back itself.
    void aCancelPutsTheStockBackOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<QString>("stock");
        const QVariantMap cancelled {{"status", "cancelled"}};
        QVariantMap yes = cancelled;
        yes.insert(QStringLiteral("inv"), QStringLiteral("yes"));
        QVariantMap no = cancelled;
        no.insert(QStringLiteral("inv"), QStringLiteral("no"));
        // Two teas go back on the 5 in stock, which makes 7. A result without "inv" counts as no.
        // In the last row the "yes" is never read, because updateOrder opens the other dialog, and
        // the stock stays 5.
        QTest::newRow("inv yes") << "cancelOrder" << yes << "7";
        QTest::newRow("inv no") << "cancelOrder" << no << "5";
        QTest::newRow("inv missing") << "cancelOrder" << cancelled << "5";
        QTest::newRow("update screen's cancel") << "updateOrder" << yes << "5";
    }
    void aCancelPutsTheStockBackOnlyWhenAsked()
    {
        QFETCH(QString, action);
        QFETCH(QVariantMap, result);
        QFETCH(QString, stock);
        storeTrackedTea();
        Json o = serverOrder();
        // An order with part payments may not be opened for update, so the list is emptied or the
        // updateOrder row would stop before its dialog.
        o["part_payment_amt"] = "";
        o["order_details"][0]["dishid"] = "77";
        o["order_details"][0]["quantity"] = "2";
        make(o);
        // Both dialogs are set in every row, and the action's name decides which one opens. The
        // cancel dialog answers with a map, the update screen with a plain text.
        actions->dialogs.cancelOrder
            = [result](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> { co_return result; };
        actions->dialogs.updateOrder = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("cancelled");
        };
        runTask(actions->btnClick(action));
        // "4" is the status of a cancelled order, reached by either way of cancelling.
        QCOMPARE(order->status, OptText(QStringLiteral("4")));
        QCOMPARE(teaStock(), stock);
    }

    // A line cancelled before the bill took no stock: the refund gives back only the line sold.
    void aRefundGivesBackOnlyTheLinesSold()
    {
        storeTrackedTea();
        Json o = serverOrder();
        o["part_payment_amt"] = "";
        // Both lines are made from one Json, so they share dish 77 and differ only in id, quantity
        // and status: 1 sold with status "2", 2 cancelled with status "3". The stock goes from 5
        // to 6; counting both lines would give 8.
        Json sold = o["order_details"][0];
        sold["dishid"] = "77";
        sold["quantity"] = "1";
        sold["status"] = "2";
        Json cancelled = sold;
        cancelled["orderdetailid"] = "2";
        cancelled["quantity"] = "2";
        cancelled["status"] = "3";
        o["order_details"] = Json::array({cancelled, sold});
        make(o);
        actions->dialogs.cancelOrder = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            co_return QVariantMap {{"status", "cancelled"}, {"inv", "yes"}};
        };
        runTask(actions->btnClick(QStringLiteral("cancelOrder")));
        QCOMPARE(order->status, OptText(QStringLiteral("4")));
        QCOMPARE(teaStock(), QStringLiteral("6"));
    }

    // Where the outlet refunds no earlier day's order, neither the cancel nor the update opens:
    // an update returning every line is a cancel, and returning some refunds them.
    void anEarlierDayIsNotRefundedWhenRestricted_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("said");
        QTest::newRow("cancel") << "cancelOrder"
                                << "cancel_order_restriction_msg";
        QTest::newRow("update: says it cannot be updated") << "updateOrder"
                                                           << "update_order_restriction_msg";
    }
    void anEarlierDayIsNotRefundedWhenRestricted()
    {
        QFETCH(QString, action);
        QFETCH(QString, said);
        KeyConst::saveString(SettingKey::CancelPreviousDateOrdersStatus, QStringLiteral("disable"));
        // 09:00 on the next day is only 23 hours after the order, so it is the calendar date that
        // counts and not a full day gone by.
        env->clock->setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        bool opened = false;
        actions->dialogs.cancelOrder = [&opened](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            opened = true;
            co_return std::nullopt;
        };
        actions->dialogs.updateOrder = [&opened](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QString>> {
            opened = true;
            co_return std::nullopt;
        };
        runTask(actions->btnClick(action));
        // tr_ is given a plain char pointer, so the bytes need a named variable that lives through
        // the comparisons below.
        const QByteArray key = said.toLatin1();
        // Makes sure the key has a text of its own; otherwise the next comparison could hold with
        // the bare key on both sides.
        QVERIFY(tr_(key.constData()) != said);
        // Compares the whole list, so a second message would fail the test as well.
        QCOMPARE(hook->messages, QStringList {tr_(key.constData())});
        QVERIFY(!opened);
    }

    // The stub refuses the PIN, and the cancel dialog must then stay closed. askPin is handed the
    // setting that holds the PIN, not the one that switches the question on.
    void theCancelPinGuardsTheDialog()
    {
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, QStringLiteral("enable"));
        QString askedKey;
        actions->dialogs.askPin = [&askedKey](QString key, QString, QString, QString) -> QCoro::Task<bool> {
            askedKey = key;
            co_return false;
        };
        bool opened = false;
        actions->dialogs.cancelOrder = [&opened](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            opened = true;
            co_return std::nullopt;
        };
        runTask(actions->btnClick(QStringLiteral("cancelOrder")));
        QCOMPARE(askedKey, QString(SettingKey::PinCancelOrder));
        QVERIFY(!opened);
    }

    // The copy is found by the English order type, whatever language the screen shows.
    void aCancelMarksTheCounterCopyAndReversesThePoints_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Hindi") << "hi";
    }
    void aCancelMarksTheCounterCopyAndReversesThePoints()
    {
        QFETCH(QString, language);
        AppLocalizations::load(language);
        storeCopy();
        // With Reelo on, a cancel also posts the reversal of the points; the reply is set
        // beforehand so that the request succeeds.
        KeyConst::saveVal(SettingKey::Reelo, true);
        bo->setReply("reelo_revert_points_delete_bill", Reply::json({{"success", 1}}));
        actions->dialogs.cancelOrder = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            co_return QVariantMap {{"status", "cancelled"}, {"inv", "no"}};
        };
        runTask(actions->btnClick(QStringLiteral("cancelOrder")));
        // English is loaded again before the first check, because a failed QCOMPARE returns at
        // once and would leave the tests that follow in Hindi.
        AppLocalizations::load(QStringLiteral("en"));
        QCOMPARE(order->status, OptText(QStringLiteral("4")));
        QCOMPARE(JsonText::get(storedCopy(), "order_status"), QStringLiteral("4"));
        QCOMPARE(bo->count("reelo_revert_points_delete_bill"), 1);
        // The points are taken back under the order number, C-1, and not under the server's id,
        // 900.
        QCOMPARE(bo->last("reelo_revert_points_delete_bill")->qfield("transaction_id"), QStringLiteral("C-1"));
    }

    void aCancelMarksTheTableCopy_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::newRow("with lines: cancelled") << true;
        QTest::newRow("without lines: deleted") << false;
    }
    void aCancelMarksTheTableCopy()
    {
        QFETCH(bool, withLines);
        const QString row = TableOrderFixtures::open();
        QVERIFY(!row.isEmpty());
        // Without lines the id stays empty; that row is expected to be deleted, so no line is
        // looked up for it.
        const QString line = withLines ? TableOrderFixtures::addLine(row) : QString();
        Json o = serverOrder();
        o["order_no"] = "A-1";
        o["order_type"] = "dinein";
        o["table_id"] = "12";
        o["table_name"] = "T12";
        // The order is from the day before the clock's date. The cancel still goes through,
        // because this test does not switch on the restriction for earlier days.
        o["order_time"] = "2026-12-15 09:30:00";
        make(o);
        actions->dialogs.cancelOrder = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            co_return QVariantMap {{"status", "cancelled"}};
        };
        runTask(actions->btnClick(QStringLiteral("cancelOrder")));
        if (withLines) {
            // The order and its lines use different codes for cancelled: "4" on the order row, "3"
            // on the line.
            QCOMPARE(TableOrderFixtures::column(row, "order_status"), QStringLiteral("4"));
            QCOMPARE(TableOrderFixtures::column(line, "status", DBOfflineOrderDetail::TABLE), QStringLiteral("3"));
        } else {
            QCOMPARE(TableOrderFixtures::column(row, "order_status"), QStringLiteral("<none>"));
        }
    }

    void aCopyOfAnotherOutletStaysAsItIs()
    {
        // The copy carries outlet 16 but keeps the unique id "u15", while the terminal is now
        // outlet 16 with the unique id "other". The outlet ids agree and the unique ids do not, so
        // the id alone must not be enough to patch the copy. The server order is cancelled all the
        // same.
        storeCopy("16");
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("16"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("other"));
        actions->dialogs.cancelOrder = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QVariantMap>> {
            co_return QVariantMap {{"status", "cancelled"}};
        };
        runTask(actions->btnClick(QStringLiteral("cancelOrder")));
        QCOMPARE(order->status, OptText(QStringLiteral("4")));
        QCOMPARE(JsonText::get(storedCopy(), "order_status"), QStringLiteral("2"));
    }

    void theUpdateRule_data()
    {
        QTest::addColumn<QString>("partPayments");
        QTest::addColumn<QString>("split");
        QTest::addColumn<bool>("opens");
        // Both "0" and an empty text mean that nothing was paid in part. A list with even one
        // empty entry counts as part paid, and a split order is refused although its list is
        // empty.
        QTest::newRow("\"0\"") << "0" << "no" << true;
        QTest::newRow("empty") << "" << "no" << true;
        QTest::newRow("part paid") << "[{}]" << "no" << false;
        QTest::newRow("split") << "" << "yes" << false;
    }
    void theUpdateRule()
    {
        QFETCH(QString, partPayments);
        QFETCH(QString, split);
        QFETCH(bool, opens);
        Json o = serverOrder();
        o["part_payment_amt"] = partPayments.toStdString();
        o["is_split"] = split.toStdString();
        make(o);
        bool opened = false;
        actions->dialogs.updateOrder = [&opened](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QString>> {
            opened = true;
            co_return std::nullopt;
        };
        runTask(actions->btnClick(QStringLiteral("updateOrder")));
        QCOMPARE(opened, opens);
        QVERIFY(!tr_("update_order_alert_msg").isEmpty());
        // The message has to appear exactly when the screen does not open, so both outcomes are
        // covered by one comparison.
        QCOMPARE(hook->messages.contains(tr_("update_order_alert_msg")), !opens);
    }

    // A cancel through the update screen changes the copy and takes the points back too.
    void theUpdateScreensCancelPatchesTheCopyAndReverses()
    {
        Json o = serverOrder();
        // Without this the 40.00 already paid would keep the update screen from opening.
        o["part_payment_amt"] = "";
        make(o);
        storeCopy();
        KeyConst::saveVal(SettingKey::Reelo, true);
        bo->setReply("reelo_revert_points_delete_bill", Reply::json({{"success", 1}}));
        actions->dialogs.updateOrder = [](Order_DetailPojo, QString) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("cancelled");
        };
        runTask(actions->btnClick(QStringLiteral("updateOrder")));
        QCOMPARE(order->status, OptText(QStringLiteral("4")));
        QCOMPARE(JsonText::get(storedCopy(), "order_status"), QStringLiteral("4"));
        QCOMPARE(bo->count("reelo_revert_points_delete_bill"), 1);
    }

    // The categories are the cusineid values of the lines joined by commas: 3, empty and 5 give
    // "3,5", with no gap for the empty one. An order without lines must not reach the printer at
    // all, so the count stays at 1.
    void theKotCategories()
    {
        QString categories;
        int prints = 0;
        actions->ports.printKitchen = [&](SendOrderPojo, QString ids) -> QCoro::Task<void> {
            ++prints;
            categories = ids;
            co_return;
        };
        runTask(actions->btnClick(QStringLiteral("kitchenPrint")));
        QCOMPARE(categories, QStringLiteral("3,5"));
        Json o = serverOrder();
        o["order_details"] = Json::array();
        make(o);
        // Set a second time because make() has just built new actions without the first stub. It
        // still counts, so a print that should not happen would raise the number to 2.
        actions->ports.printKitchen = [&](SendOrderPojo, QString) -> QCoro::Task<void> {
            ++prints;
            co_return;
        };
        runTask(actions->btnClick(QStringLiteral("kitchenPrint")));
        QCOMPARE(prints, 1);
    }

    void theInvoiceOpensOnlyAWebAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        // Only the first address has both a web scheme and a host. The third has the right scheme
        // but nothing between the slashes and the path, so its host is empty.
        QTest::newRow("https") << "https://bo.example.com/invoice/900.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///invoice.pdf" << false;
    }
    void theInvoiceOpensOnlyAWebAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        bo->setReply("generate_invoice_pdf_using_order_id", Reply::json({{"success", 1}, {"file_url", url.toStdString()}}));
        runTask(actions->btnClick(QStringLiteral("invoice")));
        // The environment is built anew for each row, so the list of opened addresses starts
        // empty.
        QCOMPARE(env->urls->opened.size(), opened ? 1 : 0);
    }

    void whatsAppCarriesWhatIsStillDue()
    {
        std::optional<SendOrderPojo> sent;
        actions->ports.whatsApp = [&sent](SendOrderPojo r) -> QCoro::Task<void> {
            sent = r;
            co_return;
        };
        runTask(actions->btnClick(QStringLiteral("whatsApp")));
        QVERIFY(sent);
        // 100 less the 40.00 already paid. The order's Json carries no outlet id, so the 15
        // checked below comes from the terminal's own setting.
        QCOMPARE(sent->partAmtDue, OptText(QStringLiteral("60.00")));
        QCOMPARE(sent->restaurantId, OptText(QStringLiteral("15")));
    }

    void receiptsNotBuiltYetSaySo_data()
    {
        QTest::addColumn<QString>("action");
        // whatsApp is in this list because make() sets no ports: the same action that sends in the
        // test above has only the message to show here.
        for (const char *a : {"shareBill", "sendSMS", "whatsApp", "sendEmail"})
            QTest::newRow(a) << a;
    }
    void receiptsNotBuiltYetSaySo()
    {
        QFETCH(QString, action);
        runTask(actions->btnClick(action));
        QCOMPARE(hook->messages, QStringList {tr_("not_available_yet")});
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included after it,
// or the link fails for want of its meta-object.
TAVIKORN_TEST_MAIN(TestServerOrderActions)
#include "tst_serverorderactions.moc"
