// The open day's figures per cashier: the records, what an entry shows, and the dialog.
#include "CashierSummaryFixtures.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "dayclose/CashierSummaryDialog.h"
#include "dayclose/CashierSummaryLines.h"
#include "dayclose/CashierSummaryPojo.h"
#include "ui/alerts/ReplyPages.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
using namespace CashierSummaryFixtures;

// Checks the per-cashier figures at three levels: the records read from JSON and written back, the
// lines built from one record, and the dialog that loads and shows them. The record and line tests
// work on literals and fixture texts. The dialog tests set the fake back-office's reply, or cut
// the network, then start the dialog's coroutine and wait for its page to change, since loading
// finishes later. init() gives each test a new provider on a fresh setup, and cleanup() ends the
// coroutine before that provider goes.
class TestCashierSummary : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // Keeps the coroutine started by open() alive after open() returns, so that finishDialogTask()
    // can end it later. Optional because the record and line tests start no dialog.
    std::optional<QCoro::Task<void>> task;

    // Dereferences the parse result unchecked, so it is only for literals that are valid JSON.
    static Json parsed(const char *text) { return *JsonText::parse(QByteArray(text)); }

    // Visibility is judged relative to the given widget: a label hidden itself, or inside a hidden
    // child, is left out, whether or not the widget itself is on screen.
    static QStringList texts(QWidget *in)
    {
        QStringList out;
        for (QLabel *l : in->findChildren<QLabel *>())
            if (l->isVisibleTo(in))
                out << l->text();
        return out;
    }

    // Starts the dialog without waiting for it to close, lets pending work run, then picks the
    // dialog from the top of the screen. Each caller checks the pointer before using it. A dialog
    // opened earlier in the same test has to be finished first, because the task is overwritten
    // here.
    CashierSummaryDialog *open()
    {
        task = CashierSummaryDialog::open(screen.get(), *provider);
        settle();
        return topDialogPart<CashierSummaryDialog>();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        // Stored before the provider is made and loads its brand config; the amounts expected
        // below carry this currency as their "Rs " prefix.
        KeyConst::saveString("currency", "Rs");
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getBrandConfig();
    }
    void cleanup()
    {
        // The dialog was handed the provider by reference, so its task ends first, then the
        // provider goes, and the screen and fakes last.
        finishDialogTask(task);
        provider.reset();
        tearDown();
    }

    // Each record written back gives its keys in the order of its reply.
    void recordsKeepTheirKeyOrder_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::newRow("pay-mode sale") << "sale" << kPayModeSale;
        // There is no type_id here, so the written record must not gain the key, not even as null.
        QTest::newRow("pay-mode sale without a code") << "sale"
                                                      << R"({"id":"3","type":"Card","sales":"1750.00"})";
        QTest::newRow("pay-mode cash out") << "cashout" << kPayModeCashOut;
        QTest::newRow("cashier") << "cashier" << kCashier;
        QTest::newRow("cashier without lists") << "cashier" << kCashierNoLists;
        QTest::newRow("summary") << "summary" << kSummary;
        // The three nulls must come back as null keys instead of being dropped, and the absent
        // cashier list must not turn into an empty one.
        QTest::newRow("summary without cashiers")
            << "summary"
            << R"({"settlement_restriction":null,"opening_balance":"0","op_time":null,"current_time":null})";
    }
    void recordsKeepTheirKeyOrder()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        const Json in = *JsonText::parse(json.toUtf8());
        Json out;
        // A name other than the first three is read as the summary, so a new kind of record needs
        // its own branch before the last else.
        if (record == u"sale")
            out = PayModeSale::fromJson(in).value().toJson();
        else if (record == u"cashout")
            out = PayModeCashOut::fromJson(in).value().toJson();
        else if (record == u"cashier")
            out = CashierWiseSummary::fromJson(in).value().toJson();
        else
            out = CashierSummaryPojo::fromJson(in).value().toJson();
        // Comparing the dumped texts makes key order, nulls and the kind of each value count. The
        // input is dumped too, so spacing in the fixtures does not matter.
        QCOMPARE(QString::fromStdString(out.dump()), QString::fromStdString(in.dump()));
    }

    // Values of any kind are read as their text; a name that is no text fails the read.
    void valuesAsText()
    {
        // Bare numbers become text just as they stand: 4620.5 stays "4620.5" here, and the second
        // decimal is added only when the lines are built.
        const std::optional<CashierWiseSummary> c
            = CashierWiseSummary::fromJson(parsed(R"({"user_id":21,"total_order":18,"total_sales":4620.5})"));
        QVERIFY(c);
        QCOMPARE(c->userId, QStringLiteral("21"));
        QCOMPARE(c->totalOrder, QStringLiteral("18"));
        QCOMPARE(c->totalSales, QStringLiteral("4620.5"));
        QVERIFY(!c->payModeSales);
        QString why;
        // Names are stricter than amounts: the number 7 is refused where user_id took 21, and the
        // reason is left in why.
        QVERIFY(!CashierWiseSummary::fromJson(parsed(R"({"full_name":7})"), &why));
        QVERIFY(!why.isEmpty());
        const std::optional<PayModeSale> sale = PayModeSale::fromJson(parsed(R"({"id":4,"type_id":2,"type":"Card"})"));
        QVERIFY(sale);
        QCOMPARE(sale->id, QStringLiteral("4"));
        QCOMPARE(sale->typeId, QStringLiteral("2"));
        // A missing type_id is nullopt and not an empty text, so it can be told from a code that
        // was sent.
        QCOMPARE(PayModeSale::fromJson(parsed(R"({"type":"Card"})"))->typeId, std::nullopt);
    }

    // The title falls back to the user name when the full name is empty or missing.
    void theTitle_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title");
        QTest::newRow("full name") << R"({"user_name":"asha","full_name":"Asha Menon"})"
                                   << "Asha Menon";
        QTest::newRow("empty full name") << R"({"user_name":"ravi","full_name":""})"
                                         << "ravi";
        QTest::newRow("no full name") << R"({"user_name":"ravi"})"
                                      << "ravi";
        // A null name counts as missing, unlike the number in valuesAsText(), which fails the
        // whole read.
        QTest::newRow("null full name") << R"({"user_name":"ravi","full_name":null})"
                                        << "ravi";
    }
    void theTitle()
    {
        QFETCH(QString, json);
        QFETCH(QString, title);
        QCOMPARE(CashierWiseSummary::fromJson(*JsonText::parse(json.toUtf8()))->title(), title);
    }

    // The orders stand as a count; the amounts with the currency and two decimals; the cash-out
    // heading only over pay-mode cash outs.
    void anEntrysLines_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("heading");
        QTest::newRow("with cash outs") << kCashier << true;
        QTest::newRow("without the list") << kCashierNoLists << false;
        // The heading depends on there being cash outs, not on the list being present. This record
        // also lacks the amounts, yet must still give the seven fixed lines.
        QTest::newRow("with an empty list") << R"({"total_order":"7","pay_mode_cash_out":[]})" << false;
    }
    void anEntrysLines()
    {
        QFETCH(QString, json);
        QFETCH(bool, heading);
        const CashierWiseSummary c = CashierWiseSummary::fromJson(*JsonText::parse(json.toUtf8())).value();
        const QList<CashierSummaryLine> lines = CashierSummaryLines::of(c, provider->currency());
        // Seven lines are there for any cashier, at 0 to 6; this also guards the at() calls on
        // them below.
        QVERIFY(lines.size() >= 7);
        QCOMPARE(lines.at(0), (CashierSummaryLine {tr_("total_orders"), c.totalOrder}));
        QCOMPARE(lines.at(1).label, tr_("total_sales"));
        // The expected amount goes through the same formatter, so the row without total_sales is
        // checked as well, however a missing amount is printed.
        QCOMPARE(lines.at(1).value, u"Rs "_qs + PrintFormat::setFormat(c.totalSales));
        const QStringList order {tr_("total_orders"), tr_("total_sales"), tr_("todays_total_sales"), tr_("refund_amt"),
            tr_("amount_due"), tr_("txt_cash_in"), tr_("txt_cash_out")};
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(lines.at(i).label, order.at(i));
        const bool hasHeading = std::any_of(lines.begin(), lines.end(), [](const auto &l) { return l.heading; });
        QCOMPARE(hasHeading, heading);
        if (heading) {
            QCOMPARE(lines.at(7), (CashierSummaryLine {"Cash", "Rs 2870.50"}));
            QCOMPARE(lines.at(8), (CashierSummaryLine {tr_("txt_cash_out"), QString(), true}));
            QCOMPARE(lines.at(9), (CashierSummaryLine {"Cash", "Rs 300.00"}));
        }
    }

    // The dialog loads without a spinner, one collapsed entry per cashier; an entry opens on a tap.
    void theDialog()
    {
        bo->setReply("get_balance_cashier_wise",
            Reply::json(FakeBackOffice::Json::parse(
                std::string(R"({"cashier_wise_summary":[)") + kCashier + "," + kCashierNoLists + "]}")));
        screen->resize(1280, 800);
        CashierSummaryDialog *dlg = open();
        QVERIFY(dlg);
        QTRY_COMPARE(dlg->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(hook->progressShown, 0);
        QVERIFY(hook->messages.isEmpty());
        const auto req = bo->requests("get_balance_cashier_wise");
        QCOMPARE(req.size(), 1u);
        // Compared as a whole list, so an extra field or another order of the two fails as well.
        QCOMPARE(req.front().fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id"}));
        const QList<QWidget *> titles = dlg->entryTitles();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(static_cast<QToolButton *>(titles.at(0))->text(), QStringLiteral("Asha Menon"));
        QCOMPARE(static_cast<QToolButton *>(titles.at(1))->text(), QStringLiteral("ravi"));
        // Both bodies exist from the start and are merely hidden, so they can be asked for before
        // a tap.
        QVERIFY(!dlg->entryBody(0)->isVisible());
        tapThroughWindow(titles.at(0));
        QTRY_VERIFY(dlg->entryBody(0)->isVisible());
        QVERIFY(!dlg->entryBody(1)->isVisible());
        const QStringList shown = texts(dlg->entryBody(0));
        QVERIFY(shown.contains(QStringLiteral("18")));
        QVERIFY(shown.contains(QStringLiteral("Rs 4620.50")));
        QVERIFY(shown.contains(QStringLiteral("Rs 300.00")));
        // Once as the label of the cash-out total and once as the heading over the pay-mode cash
        // outs. The second cashier has no such list, so the same text is counted once there.
        QCOMPARE(shown.count(tr_("txt_cash_out")), 2);
        saveScreenshot(dlg->window(), QStringLiteral("115-cashier-summary"));
        // The open entry may have pushed the next one out of sight.
        dlg->findChild<QScrollArea *>(QStringLiteral("cashiers"))->ensureWidgetVisible(titles.at(1));
        tapThroughWindow(titles.at(1));
        QTRY_VERIFY(dlg->entryBody(1)->isVisible());
        QCOMPARE(texts(dlg->entryBody(1)).count(tr_("txt_cash_out")), 1);
    }

    // No network: the panel, whose retry loads again; a failure shows no entries and no message.
    void noNetworkThenRetry()
    {
        env->reachability->connected = false;
        CashierSummaryDialog *dlg = open();
        QVERIFY(dlg);
        QTRY_COMPARE(dlg->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        QVERIFY(hook->messages.isEmpty());
        env->reachability->connected = true;
        // The reply is set only now, since the first attempt must not get as far as the service.
        bo->setReply("get_balance_cashier_wise",
            Reply::json(FakeBackOffice::Json::parse(std::string(R"({"cashier_wise_summary":[)") + kCashier + "]}")));
        QPushButton *retry = buttonWithText(dlg->pages()->widget(ReplyPages::NoNetwork), tr_("try_again"));
        QVERIFY(retry);
        tapThroughWindow(retry);
        QTRY_COMPARE(dlg->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(dlg->entryTitles().size(), 1);
        // One request after two attempts: the one made offline sent nothing.
        QCOMPARE(bo->requests("get_balance_cashier_wise").size(), 1u);
    }

    void aFailureShowsNoEntries()
    {
        // The body is no JSON and the status is 500, so there is nothing to read records from.
        bo->setReply("get_balance_cashier_wise", Reply::raw("down", "text/plain", 500));
        CashierSummaryDialog *dlg = open();
        QVERIFY(dlg);
        // A failed load ends on the same page as a good one, not on the no-network panel; only the
        // missing entries tell them apart.
        QTRY_COMPARE(dlg->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(dlg->entryTitles().isEmpty());
        QVERIFY(hook->messages.isEmpty());
    }

    // Each opening asks the service again.
    void reopeningLoadsAgain()
    {
        bo->setReply("get_balance_cashier_wise", Reply::json(FakeBackOffice::Json::parse(kSummary)));
        // The counter is also the number of requests expected so far: one after the first opening,
        // two after the second.
        for (int i = 1; i <= 2; ++i) {
            CashierSummaryDialog *dlg = open();
            QVERIFY(dlg);
            QTRY_COMPARE(dlg->pages()->currentIndex(), int(ReplyPages::FirstOwn));
            QCOMPARE(int(bo->requests("get_balance_cashier_wise").size()), i);
            // Ends this dialog before the next round, so that open() finds the new one on top and
            // not this one.
            finishDialogTask(task);
        }
    }
};

TAVIKORN_TEST_MAIN(TestCashierSummary)
#include "tst_cashiersummary.moc"
