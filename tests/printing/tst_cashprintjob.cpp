// The cash-printer job: the role switch and record, the dispatch by job id, the drawer pulse,
// and the busy spinner around a print.
#include "CashPrintFixture.h"
#include "core/AppLocalizations.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"

#include <algorithm>

// Follows a print job from its settings to its end rather than checking its layout. It covers what
// a request prints, when the drawer opens, what the user is told and how the busy spinner is
// counted. Most cases print the fixture order on a fake printer and then read two sources: the
// bytes or connections the printer got, and the messages and spinner counts of the fixture's UI.
// Other printers refuse or hang, to show that a failed or abandoned print leaves the same clean
// state.
class TestCashPrintJob : public QObject
{
    Q_OBJECT

    std::unique_ptr<CashPrintFixture> f;

    static QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

    // The cash printer a row names: "normal" takes the job, "refused" is `refusing`, any other
    // a record that does not read.
    void useBillPrinter(const QString &printer, const FakePrinter &refusing)
    {
        // The refusing printer is passed in and stays with the caller, because it has to be
        // running while the job tries to connect. It must be started before this call, as its
        // record is made from it here.
        if (printer == QLatin1String("normal"))
            f->useCashPrinter("1");
        else if (printer == QLatin1String("refused"))
            CashPrintFixture::setText("cash_printer_info", PrinterFixtures::networkRecord(refusing));
        else
            CashPrintFixture::setText("cash_printer_info", QStringLiteral("counter printer"));
    }

private slots:
    void init() { f = std::make_unique<CashPrintFixture>(); }
    void cleanup() { f.reset(); }

    // The rows show which part of a request wins. The drawer flag comes first and suppresses even
    // a bill, an order comes next and prints as a bill under any job id, and a request with
    // neither prints nothing.
    void dispatch_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<bool>("withOrder");
        QTest::addColumn<bool>("drawer");
        QTest::addColumn<QString>("prints"); // "pulse", "nothing", "bill"
        QTest::newRow("drawer flag with an order, network") << "1"
                                                            << "p_placeorder" << true << true << "pulse";
        QTest::newRow("drawer flag with an order, spooler") << "4"
                                                            << "p_placeorder" << true << true << "pulse";
        QTest::newRow("drawer flag, empty job id") << "3"
                                                   << "" << false << true << "pulse";
        QTest::newRow("p_placeorder with nothing") << "4"
                                                   << "p_placeorder" << false << false << "nothing";
        QTest::newRow("empty job id with nothing") << "4"
                                                   << "" << false << false << "nothing";
        QTest::newRow("p_devicesummary with an order") << "1"
                                                       << "p_devicesummary" << true << false << "bill";
        QTest::newRow("p_wallet with an order") << "4"
                                                << "p_wallet" << true << false << "bill";
    }

    // A job reaches the printer in every row, even if it is empty, and the spinner has gone up
    // once and come down again.
    void dispatch()
    {
        QFETCH(QString, deviceType);
        QFETCH(QString, jobId);
        QFETCH(bool, withOrder);
        QFETCH(bool, drawer);
        QFETCH(QString, prints);
        f->useCashPrinter(deviceType);
        OtherPrintReceipt::PrintRequest request;
        if (withOrder)
            request.orderJson = BillFixtures::fixtureOrder();
        request.openDrawer = drawer;
        const QByteArray bytes = f->print(jobId, request);
        QCOMPARE(f->jobsTaken(), 1);
        const EscPosDecoder d = EscPosDecoder::decode(bytes);
        if (prints == QLatin1String("pulse")) {
            // The pulse is the entire job here, with no text or cut around it. Over the network it
            // is one command. The other device types get two, in the same order as the {5, 2} that
            // a bill sends them below.
            QCOMPARE(bytes, deviceType == QLatin1String("1") ? hex("1b70303330") : hex("1b70313330 1b70303330"));
        } else if (prints == QLatin1String("nothing")) {
            // The back-end still opens and closes: the spooler gets an empty job.
            QVERIFY(bytes.isEmpty());
        } else {
            // The whole line is compared with its spaces: name, quantity, rate and amount fill 48
            // columns, with the amount ending at the last one.
            QVERIFY(d.lines().contains(QStringLiteral("Masala Dosa                  2     60.00  120.00")));
            const QList<int> pulses = deviceType == QLatin1String("1") ? QList<int> {2} : QList<int> {5, 2};
            QCOMPARE(d.pulses(), pulses);
        }
        QCOMPARE(f->ui.progressShown, 1);
        // Shown and hidden calls must balance: a depth above 0 would leave the screen blocked
        // after the print.
        QCOMPARE(f->ui.progressDepth, 0);
    }

    // The role is switched off after a working printer has been set up, so the switch alone stops
    // the job. It ends before the spinner is shown and before any connection is opened.
    void switchedOffShowsOnlyTheMessage()
    {
        f->useCashPrinter("1");
        CashPrintFixture::set("cashprinter", false);
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_placeorder);
        runTask(job.createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()}));
        QCOMPARE(f->ui.messages, QStringList {"The cash printer is disabled"});
        QCOMPARE(f->ui.progressShown, 0);
        QCOMPARE(f->printer->accepted(), 0);
    }

    // Having no cash printer is a normal setup and not an error, so this case stays silent where
    // the switched-off role gives a message.
    void noCashPrinterShowsNothing()
    {
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_placeorder);
        runTask(job.createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()}));
        QVERIFY(f->ui.messages.isEmpty());
        QCOMPARE(f->ui.progressShown, 0);
        QCOMPARE(f->jobsTaken(), 0);
    }

    void withoutProgressTheSpinnerNeverShows()
    {
        f->useCashPrinter("1");
        f->print(PrintFormat::p_placeorder, {.orderJson = BillFixtures::fixtureOrder(), .showProgress = false});
        QCOMPARE(f->jobsTaken(), 1);
        QCOMPARE(f->ui.progressShown, 0);
    }

    // The three outcomes leave the job by different ways: a full print, a failed connection and a
    // record that is rejected before one is tried. The spinner count has to come out the same for
    // all of them.
    void theSpinnerIsHiddenOnceAndOnlyItsOwn_data()
    {
        QTest::addColumn<QString>("printer"); // "normal", "refused", "bad record"
        QTest::newRow("printed") << "normal";
        QTest::newRow("printer refuses") << "refused";
        QTest::newRow("record does not read") << "bad record";
    }

    void theSpinnerIsHiddenOnceAndOnlyItsOwn()
    {
        QFETCH(QString, printer);
        FakePrinter refusing(FakePrinter::Mode::Refuse);
        QVERIFY(refusing.start());
        useBillPrinter(printer, refusing);
        // Another caller's spinner is up all along; the print must not close it.
        f->ui.showProgress();
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_placeorder);
        runTask(job.createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()}));
        // Two calls were made in all, the other caller's and the job's. A depth of 1 means that
        // only the job's own was taken back. 0 would mean that the job closed the other one too,
        // and 2 that it left its own up.
        QCOMPARE(f->ui.progressShown, 2);
        QCOMPARE(f->ui.progressDepth, 1);
    }

    // A bill the printer did not take says so and answers false; a printed one answers true.
    void billNotTakenSaysSo_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("printed");
        QTest::newRow("printed") << "normal" << true;
        QTest::newRow("printer refuses") << "refused" << false;
        QTest::newRow("record does not read") << "bad record" << false;
    }
    // The answer of the task and the message must agree: true comes with no message at all, false
    // with exactly one. A record that cannot be read gives the same message as a printer that
    // refuses, so the user sees one text for both.
    void billNotTakenSaysSo()
    {
        QFETCH(QString, printer);
        QFETCH(bool, printed);
        FakePrinter refusing(FakePrinter::Mode::Refuse);
        QVERIFY(refusing.start());
        useBillPrinter(printer, refusing);
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_placeorder);
        QCOMPARE(runTask(job.createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()})), printed);
        QCOMPARE(f->ui.messages,
            printed ? QStringList() : QStringList {AppLocalizations::of().translate(QStringLiteral("bill_not_printed"))});
    }

    // The printer never completes the connection, which holds the job in the middle of its work.
    // The job is made with new so that it can be deleted at that point, while the task that was
    // started on it lives on.
    void aJobGoneMidPrintTakesItsSpinnerAlong()
    {
        FakePrinter hung(FakePrinter::Mode::HungConnect);
        QVERIFY(hung.start());
        CashPrintFixture::setText("cash_printer_info", PrinterFixtures::networkRecord(hung));
        auto *job = new OtherPrintReceipt(nullptr, *f->provider, PrintFormat::p_placeorder);
        auto task = job->createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()});
        // The spinner is already up when the call returns, so it is shown before the job first
        // waits for the printer.
        QCOMPARE(f->ui.progressDepth, 1);
        delete job;
        QCOMPARE(f->ui.progressDepth, 0);
        // Nor does the call put it back when it ends after its job.
        QTRY_VERIFY(task.isReady());
        // The depth is checked again after the task has ended, since a second hide from the
        // finished call would take it below 0 or close the spinner of someone else.
        QCOMPARE(f->ui.progressDepth, 0);
    }

    // The brand name is changed between making the job and printing with it, and the slip still
    // opens with the old one. Callers must therefore make a new job to pick up changed settings.
    // Empty data is enough here, because the brand line is printed anyway.
    void settingsAreThoseOfWhenTheJobWasMade()
    {
        f->useCashPrinter("4");
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_stock);
        CashPrintFixture::setText("brandname", QStringLiteral("Renamed Later"));
        const QStringList lines = EscPosDecoder::decode(f->print(job, {.data = Json::object()})).lines();
        QCOMPARE(lines.first().trimmed(), QStringLiteral("Tavikorn Cafe"));
    }

    // The bill of an order paid by card, UPI or on credit leaves the drawer shut, as does a
    // duplicate; cash anywhere in the payment opens it, and so does a drawer-only job.
    void theDrawerOpensForTheCashABillTook_data()
    {
        QTest::addColumn<bool>("withOrder");
        QTest::addColumn<OrderChange>("change");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("pulses");
        // One pay mode, no split and no part payment.
        const auto paidBy = [](const QString &id, const QString &name) {
            return OrderChange([=](SendOrderPojo &o) {
                o.payMode = id;
                o.payModeTxt = name;
                o.splitData.reset();
                o.partPaymentAmt.reset();
            });
        };
        QTest::newRow("cash") << true << paidBy("1", "Cash") << false << true;
        // The name is compared without regard to case or to spaces around it.
        QTest::newRow("cash named in capitals") << true << paidBy("1", " CASH ") << false << true;
        QTest::newRow("card") << true << paidBy("2", "Card") << false << false;
        // With an empty name only the id is left, and it has to be looked up among the payment
        // types. The test adds those before it prints: 1 is cash, 2 is card and 3 is UPI.
        QTest::newRow("card by its id only") << true << paidBy("2", "") << false << false;
        QTest::newRow("cash by its id only") << true << paidBy("1", "") << false << true;
        QTest::newRow("on credit") << true << paidBy("-1", "Due") << false << false;
        QTest::newRow("no pay mode") << true << paidBy("", "") << false << false;
        // The order is the same as in the cash row. Only the duplicate flag differs, as no money
        // is taken when a bill is printed again.
        QTest::newRow("duplicate of a cash bill") << true << paidBy("1", "Cash") << true << false;
        // A split of 283.00 by card and 200.00 by the mode of `secondId`, named by its id alone.
        const auto splitWith = [](const QString &secondId) {
            // The parts add up to the order's 483. The second has no name, so the lookup by id
            // must work inside a split too, and one cash part is enough to open the drawer.
            return OrderChange([=](SendOrderPojo &o) {
                o.payMode = QStringLiteral("-3");
                o.payModeTxt = QStringLiteral("Split");
                o.partPaymentAmt.reset();
                o.splitData = QList<SplitPojo> {{.paymentMode = QStringLiteral("2"),
                                                    .splitAmount = QStringLiteral("283"),
                                                    .paymentModeName = QStringLiteral("Card")},
                    {.paymentMode = secondId, .splitAmount = QStringLiteral("200")}};
            });
        };
        // Part payments only, as `parts` lists them.
        const auto paidInParts = [](const QString &parts) {
            return OrderChange([=](SendOrderPojo &o) {
                o.splitData.reset();
                o.partPaymentAmt = parts;
            });
        };
        QTest::newRow("split card and UPI") << true << splitWith("3") << false << false;
        QTest::newRow("split with a cash part") << true << splitWith("1") << false << true;
        // Each part may name its mode by text or by id, and the row mixes both forms. 300 + 183 is
        // the full 483, and neither part is cash.
        QTest::newRow("part payments by UPI and card")
            << true
            << paidInParts(R"([{"amount":"300","payment_mode_text":"UPI"},{"amount":"183","payment_mode":"2"}])")
            << false << false;
        QTest::newRow("part payments with cash")
            << true
            << paidInParts(R"([{"amount":"300","payment_mode":"1"},{"amount":"183","payment_mode_text":"UPI"}])")
            << false << true;
        // The change function is empty in this row and must not be called; the test runs it only
        // when there is an order.
        QTest::newRow("drawer only") << false << OrderChange() << false << true;
    }

    void theDrawerOpensForTheCashABillTook()
    {
        QFETCH(bool, withOrder);
        QFETCH(OrderChange, change);
        QFETCH(bool, duplicate);
        QFETCH(bool, pulses);
        // The ids in the orders mean nothing without these rows. They are inserted before the
        // print so that an id without a name can be resolved.
        for (const auto &[id, name] : {std::pair {"1", "Cash"}, {"2", "Card"}, {"3", "UPI"}})
            QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, {{"payment_type_id", id}, {"type", name}}) > 0);
        f->useCashPrinter("1");
        // The drawer flag would suppress the bill, so it is set only for the row that has no
        // order.
        OtherPrintReceipt::PrintRequest request {.dupRec = duplicate, .openDrawer = !withOrder};
        if (withOrder) {
            request.orderJson = BillFixtures::fixtureOrder();
            change(*request.orderJson);
        }
        const EscPosDecoder d = EscPosDecoder::decode(f->print(PrintFormat::p_placeorder, request));
        QCOMPARE(d.pulses(), pulses ? QList<int> {2} : QList<int> {});
        // The bill is printed whether or not the drawer opens: a missing pulse must not come from
        // a missing bill.
        if (withOrder)
            QVERIFY(d.lines().contains(QStringLiteral("Masala Dosa                  2     60.00  120.00")));
    }

    // A job can be used for several prints. Each one with an order replaces the order it keeps,
    // and the duplicate flag belongs to the single request and not to the job.
    void oneJobPrintsAgainAndKeepsItsLastOrder()
    {
        f->useCashPrinter("1");
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_orderdetail);
        SendOrderPojo first = BillFixtures::fixtureOrder();
        SendOrderPojo second = first;
        second.orderNo = QStringLiteral("1025");
        f->print(job, {.orderJson = first});
        const QStringList lines = EscPosDecoder::decode(f->print(job, {.dupRec = true, .orderJson = second})).lines();
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.trimmed() == u"Duplicate"; }));
        QCOMPARE(job.orderJson().orderNo, QStringLiteral("1025"));
        // A later drawer-only print leaves the kept order as it was.
        f->print(job, {.openDrawer = true});
        QCOMPARE(job.orderJson().orderNo, QStringLiteral("1025"));
        // Three prints made three connections, so the job opens a new one each time and does not
        // hold the last one open.
        QCOMPARE(f->printer->accepted(), 3);
    }
};

TAVIKORN_TEST_MAIN(TestCashPrintJob)
#include "tst_cashprintjob.moc"
