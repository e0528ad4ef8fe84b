// The order detail screen against the fake back-office: its bodies, its reloads, the footer and
// the action sheet by real taps.
#include "PayDialogFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "history/CancelOrderDialog.h"
#include "history/OrderActionSheet.h"
#include "history/OrderDetailScreen.h"
#include "signin/PinLoginDialog.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/ImageDialog.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/dialogs/EmailDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <future>

using Reply = FakeBackOffice::Reply;

// Each test sets the fake's replies before it opens the screen, because opening already asks for
// the order. The tests then follow bodyIndex(): 0 while the reply is awaited, 1 without a network,
// 2 for a failure, 3 for the order and 4 for the reply's own message.
class TestOrderDetailScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Shows the window and opens the order by its route, as the app's navigator would. It returns
    // null when the window does not show or another page is on top, so callers check the pointer
    // before using it.
    OrderDetailScreen *openDetail(QSize size = {600, 1024}, const char *id = "9101")
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"OrderDetail"_qs, QString::fromLatin1(id));
        settle();
        return qobject_cast<OrderDetailScreen *>(w->nav.currentPage());
    }
    // The buttons carry their action's name as object name, so the footer can be compared with the
    // same words the rules use.
    static QStringList actionsOf(const QList<QWidget *> &buttons)
    {
        QStringList out;
        for (QWidget *b : buttons)
            out << b->objectName();
        return out;
    }

private slots:
    void init()
    {
        // A new window, with its own fake back-office, for each test and each data row. Settings a
        // single test needs are saved later in that test, but before the detail is opened.
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("currency", "Rs");
        w->scope.placeOrderProvider().getConfig();
    }
    void cleanup() { w.reset(); }

    void asksForTheOrderAndShowsIt()
    {
        w->bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::paidOrder()));
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        // Compared at once and without retries: right after opening, the reply has not been taken
        // in yet.
        QCOMPARE(s->bodyIndex(), 0);
        QTRY_COMPARE(s->bodyIndex(), 3);
        const FakeBackOffice::Request asked = *w->bo.last("get_order_details");
        // The fields are checked with their order, and nothing beyond these three may be sent.
        QCOMPARE(asked.fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "order_id"}));
        QCOMPARE(asked.qfield("order_id"), u"9101"_qs);
        // The wait is shown by the screen's own body, so the progress display must not have been
        // called as well.
        QCOMPARE(w->hook.progressShown, 0);
        QVERIFY(s->titleBar()->isVisible());
        QCOMPARE(s->findChild<QLabel *>(u"orderNumber"_qs)->text(), u"Order #CAFE-9101(7)"_qs);
        QCOMPARE(s->findChildren<QLabel *>(u"lineName"_qs).size(), 2);
        saveScreenshot(s, u"order-detail-portrait"_qs);
    }

    // A cancelled order's detail says what was paid back and by which pay mode.
    void aCancelledOrderShowsItsRefund()
    {
        // The pay type is stored before the screen opens, so that the refund's mode "1" can be
        // shown as "Cash".
        PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
        Json o = ServerOrderFixtures::paidOrder();
        o["status"] = "4";
        o["refund_amount"] = "525.00";
        o["refund_amt_pay_mode"] = "1";
        w->bo.setReply("get_order_details", Reply::json(o));
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        QStringList shown;
        // Joins the labels of each refund row with "=", which gives the same label=value form the
        // rules are tested in, but read from the widgets on the screen.
        for (QWidget *row : s->findChildren<QWidget *>(u"refundRow"_qs)) {
            QStringList texts;
            for (QLabel *l : row->findChildren<QLabel *>())
                texts << l->text();
            shown << texts.join(u'=');
        }
        QCOMPARE(shown, (QStringList {tr_("refund_amt") + u"=Rs 525.00"_qs, tr_("refund_payment_type") + u"=Cash"_qs}));
    }

    // 101: the no-network panel, whose retry asks again.
    void noNetworkPanelAsksAgain()
    {
        w->bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::paidOrder()));
        // Taken offline before the screen opens. The count of 0 below shows that the order was not
        // even asked for, so the single request at the end comes from the retry.
        w->env.reachability->connected = false;
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        QCOMPARE(w->bo.count("get_order_details"), 0);
        w->env.reachability->connected = true;
        tapThroughWindow(s->findChild<NoInternetDialog *>()->retryButton());
        QTRY_COMPARE(s->bodyIndex(), 3);
        QCOMPARE(w->bo.count("get_order_details"), 1);
    }

    // Whatever holds no order shows the reply's message, else the failure text; never a footer.
    void repliesWithoutAnOrder_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("failure") << Reply::raw("<html>down</html>", "text/html", 500) << 2 << QString();
        // Valid JSON and a complete order, but wrapped in a list: it is not unpacked and counts as
        // a failure.
        QTest::newRow("a list") << Reply::json(Json::array({ServerOrderFixtures::paidOrder()})) << 2 << QString();
        // A refusal with a message is shown as body 4 with that text; the replies without a
        // message end in body 2.
        QTest::newRow("a refusal") << Reply::json({{"success", 0}, {"message", "No order 9101"}}) << 4
                                   << u"No order 9101"_qs;
        // The lambda is called on the spot to build the reply. An order without its lines is not
        // shown in part; it is treated as no order.
        QTest::newRow("no lines") << Reply::json([] {
            Json o = ServerOrderFixtures::paidOrder();
            o.erase("order_details");
            return o;
        }()) << 2 << QString();
        // The status is needed too. As this reply has a message, it ends in body 4 although its
        // lines are there.
        QTest::newRow("no status") << Reply::json([] {
            Json o = ServerOrderFixtures::paidOrder();
            o.erase("status");
            o["message"] = "Order not ready";
            return o;
        }()) << 4 << u"Order not ready"_qs;
    }
    void repliesWithoutAnOrder()
    {
        QFETCH(Reply, reply);
        QFETCH(int, body);
        QFETCH(QString, message);
        w->bo.setReply("get_order_details", reply);
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), body);
        QVERIFY(s->footerButtons().isEmpty());
        QVERIFY(!s->moreButton());
        if (body == 4)
            QCOMPARE(s->messageLabel()->text(), message);
        // The failure is told in the body alone; no message may pop up besides.
        QCOMPARE(w->hook.messages, QStringList {});
    }

    // A reload after an action answers first; the earlier load's late reply must not put the
    // old order back.
    void aLateReplyOfAnEarlierLoadIsIgnored()
    {
        std::promise<void> release;
        // The gate is a shared future because the handler's lambda holds it by value and a plain
        // future cannot be copied.
        std::shared_future<void> gate = release.get_future().share();
        auto calls = std::make_shared<std::atomic<int>>(0);
        // The first request is held until the test opens the gate; later ones get the cancelled
        // order at once. This works only because the fake can answer the second request while the
        // first still waits, hence also the atomic counter.
        w->bo.setHandler("get_order_details", [gate, calls](const FakeBackOffice::Request &) {
            if (calls->fetch_add(1) == 0) {
                gate.wait();
                return Reply::json(ServerOrderFixtures::paidOrder());
            }
            return Reply::json(ServerOrderFixtures::cancelled());
        });
        // Declared before the screen, whose callback refers to it, so that it outlives the screen.
        int refreshed = 0;
        QVERIFY(w->show({1280, 800}));
        OrderDetailScreen s(
            w->scope, OrderDetailArgs {.id = u"9101"_qs, .reorderToCart = true}, [&refreshed] { ++refreshed; },
            &w->window);
        w->window.addWidget(&s);
        w->window.setCurrentWidget(&s);
        // The first load must have reached the handler before the reload starts. Otherwise the
        // reload could become the held request and the two replies would change places.
        QTRY_COMPARE(*calls, 1);
        // The reload tells its owner through the callback, counted on the next line, and asks for
        // the order a second time.
        s.state().refreshLayout();
        QCOMPARE(refreshed, 1);
        QTRY_COMPARE(s.bodyIndex(), 3);
        QCOMPARE(s.state().order()->status, OptText(u"4"_qs));
        release.set_value();
        // Waits until the late reply has really come in. Without this, the check below could pass
        // simply because the old order had not arrived yet.
        QTRY_COMPARE(s.state().pendingReplies(), 0);
        settle();
        QCOMPARE(s.state().order()->status, OptText(u"4"_qs));
        QCOMPARE(OrderActionRules::actions(s.state().offered().orderActions), QStringList {"reOrder"});
        // Embedded in landscape: no title bar.
        QVERIFY(!s.titleBar()->isVisible());
        // The screen is a local object with the window as parent. It is taken out of the window's
        // pages here and destroyed at the end of the function, before cleanup() ends the window.
        w->window.removeWidget(&s);
    }

    // A partly paid order with a kitchen printer: the footer completes the payment, the sheet
    // also reprints the KOT; each tap asks for its action.
    void footerAndSheetByTaps()
    {
        // Both printers and this business type are needed for the sheet to hold kitchenPrint
        // beside "partial", and they are saved before the screen opens.
        KeyConst::saveVal(SettingKey::KitchenPrinterOn, true);
        KeyConst::saveVal(SettingKey::CashPrinterOn, true);
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        w->bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::partlyPaid()));
        OrderDetailScreen *s = openDetail({1024, 1280});
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        QCOMPARE(actionsOf(s->footerButtons()), (QStringList {"printBill", "partial"}));
        // One payment gives three rows: amount paid, payment type and amount due.
        QCOMPARE(s->findChildren<QWidget *>(u"partRow"_qs).size(), 3);
        tapThroughWindow(s->footerButtons().at(1));
        QCOMPARE(s->state().actionsAsked(), QStringList {"partial"});
        // Completing the payment asks first; "no" leaves the order as it is.
        ConfirmationAlert *question = nullptr;
        // The assignment runs again on each retry, so the pointer is set as soon as the question
        // is up. The extra parentheses mark the assignment as meant.
        QTRY_VERIFY((question = topDialogPart<ConfirmationAlert>()));
        tapThroughWindow(question->noButton());
        QTRY_VERIFY(!topDialog());
        // After "no", not a single payment request may have gone out.
        QCOMPARE(w->bo.count("part_payment_update"), 0);

        tapThroughWindow(s->moreButton());
        OrderActionSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = topDialogPart<OrderActionSheet>()));
        QVERIFY(sheet->findChild<QPushButton *>(u"kitchenPrint"_qs));
        QVERIFY(sheet->findChild<QPushButton *>(u"partial"_qs));
        saveScreenshot(topDialog(), u"order-detail-sheet"_qs);
        tapThroughWindow(sheet->findChild<QPushButton *>(u"kitchenPrint"_qs));
        QTRY_VERIFY(!topDialog());
        // Retried, because the sheet may be gone shortly before its choice reaches the screen. The
        // earlier "partial" stays in the list, which only grows.
        QTRY_COMPARE(s->state().actionsAsked(), (QStringList {"partial", "kitchenPrint"}));

        // Closed from its title bar, the sheet asks for nothing.
        tapThroughWindow(s->moreButton());
        QTRY_VERIFY((sheet = topDialogPart<OrderActionSheet>()));
        tapThroughWindow(sheet->findChild<QToolButton *>(u"velkoClose"_qs));
        QTRY_VERIFY(!topDialog());
        settle();
        // Still the two actions from before: closing the sheet added none.
        QCOMPARE(s->state().actionsAsked().size(), 2);
    }

    // The share, SMS, WhatsApp and e-mail entries go out through the screen's receipt sender.
    void receiptsGoOutFromTheScreen()
    {
        KeyConst::saveString(SettingKey::CountryCode, u"91"_qs);
        Json o = ServerOrderFixtures::paidOrder();
        // The shared receipt's address ends with this value, which is what the clipboard check
        // looks for.
        o["order_timestamp"] = "1797240600000";
        w->bo.setReply("get_order_details", Reply::json(o));
        // Two different requests: the SMS goes out through the take-away one with send_sms set to
        // "yes", the e-mail through the other. Each is counted by itself.
        w->bo.setReply("send_take_away_order_email_to_customer", Reply::json({{"success", 1}}));
        w->bo.setReply("send_order_email_to_customer", Reply::json({{"success", 1}}));
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);

        s->state().btnClick(u"shareBill"_qs);
        QTRY_VERIFY(QGuiApplication::clipboard()->text().endsWith(u"/receipt/1797240600000"_qs));

        s->state().btnClick(u"sendSMS"_qs);
        QTRY_COMPARE(w->bo.count("send_take_away_order_email_to_customer"), 1);
        const Json sms = w->bo.last("send_take_away_order_email_to_customer")->json.value_or(Json());
        QCOMPARE(JsonText::get(sms, "send_sms"), u"yes"_qs);
        QCOMPARE(JsonText::get(sms, "cust_phone"), u"9820000001"_qs);

        s->state().btnClick(u"whatsApp"_qs);
        QTRY_COMPARE(w->env.urls->opened.size(), 1);
        // The number in the opened address is the country code followed by the customer's phone:
        // 91 and 9820000001 make 919820000001.
        QVERIFY2(w->env.urls->opened.first().toString().contains(u"919820000001"_qs),
            qPrintable(w->env.urls->opened.first().toString()));

        s->state().btnClick(u"sendEmail"_qs);
        EmailDialog *email = nullptr;
        QTRY_VERIFY((email = topDialogPart<EmailDialog>()));
        QTest::keyClicks(email->field()->lineEdit(), u"aarav@example.com"_qs);
        tapThroughWindow(email->submitButton());
        QTRY_COMPARE(w->bo.count("send_order_email_to_customer"), 1);
        QCOMPARE(w->bo.last("send_order_email_to_customer")->qfield("order_id"), u"9101"_qs);
        QCOMPARE(w->bo.last("send_order_email_to_customer")->qfield("cust_email"), u"aarav@example.com"_qs);
        QTRY_VERIFY(!topDialog());
    }

    // A wrong cancel PIN is refused each time and keeps the pad; the right one opens the cancel.
    void wrongCancelPinsAreRefusedEachTime()
    {
        // Both settings are needed: one turns the PIN question on, the other holds the PIN.
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, u"enable"_qs);
        KeyConst::saveString(SettingKey::PinCancelOrder, u"2468"_qs);
        w->bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::paidOrder()));
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        s->state().btnClick(u"cancelOrder"_qs);
        PinLoginDialog *pad = nullptr;
        QTRY_VERIFY((pad = topDialogPart<PinLoginDialog>()));
        int refused = 0;
        // The last of the wrong codes differs from 2468 in its final digit only, so a check of the
        // first digits alone would be noticed.
        for (const QString &code : {u"1111"_qs, u"1357"_qs, u"2469"_qs}) {
            for (QChar k : code)
                tapThroughWindow(pad->digitKey(k.digitValue()));
            ++refused;
            // The fourth digit sets off the check without a further key. The count must rise by
            // one for each code, so a repeated refusal is neither swallowed nor told twice.
            QTRY_COMPARE(w->hook.messages.count(tr_("invalid_pwd")), refused);
            // One delete for each digit typed, so that the next code starts on an empty pad.
            for (int i = 0; i < 4; ++i)
                tapThroughWindow(pad->deleteKey());
        }
        // The same pointer as at the start: the pad stayed open through the refusals and was not
        // closed and opened anew.
        QCOMPARE(topDialogPart<PinLoginDialog>(), pad);
        QVERIFY(!topDialogPart<CancelOrderDialog>());
        for (QChar k : u"2468"_qs)
            tapThroughWindow(pad->digitKey(k.digitValue()));
        QTRY_VERIFY(topDialogPart<CancelOrderDialog>());
        // The right PIN must not add a refusal to the three from before.
        QCOMPARE(w->hook.messages.count(tr_("invalid_pwd")), 3);
        dismissAllDialogs();
        settle();
    }

    void photoOpensInTheImageDialog()
    {
        Json o = ServerOrderFixtures::paidOrder();
        // The picture's address points at the fake back-office, so opening it does not reach out
        // to a real server.
        o["item_album_img_url"] = w->bo.baseUrl().toStdString() + "p/9101.png";
        w->bo.setReply("get_order_details", Reply::json(o));
        OrderDetailScreen *s = openDetail();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        auto *link = s->findChild<QToolButton *>(u"viewImage"_qs);
        QVERIFY(link);
        QCOMPARE(link->text(), u"View Image"_qs);
        tapThroughWindow(link);
        QTRY_VERIFY(topDialogPart<ImageDialog>());
        // The dialog is closed and the events are worked off while the window still exists;
        // cleanup() destroys it next.
        dismissAllDialogs();
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestOrderDetailScreen)
#include "tst_orderdetailscreen.moc"
