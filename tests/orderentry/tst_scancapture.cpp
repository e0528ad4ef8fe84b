/*
 * Feeds scanned texts to the order screen's scan handling and checks the cart they produce. A text
 * can be a scale label, a plain barcode, or, when the setting allows it, a cart code listing
 * several pieces with quantities. PunchFixture supplies the catalog and scripted dialogs and
 * records what was opened, so a test scans and then compares that record and the shared cart. The
 * wedge and camera tests enter through their own functions, which add conditions before the text
 * counts as a scan.
 */
#include "FakeClock.h"
#include "PunchFixture.h"
#include "core/AppLocalizations.h"
#include "orderentry/OrderScan.h"
#include "platform/CameraScanner.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// Replies at once with a prepared text and keeps the cancel labels it was given, so a test can see
// both that the camera was asked and with what wording.
class ScriptedCameraScanner : public CameraScanner
{
public:
    QString answer;
    QStringList asked;
    QCoro::Task<QString> scan(const QString &cancelLabel) override
    {
        asked.append(cancelLabel);
        co_return answer;
    }
};

} // namespace

// Scanned texts on the order screen: barcodes, scale labels and cart codes.
class TestScanCapture : public QObject
{
    Q_OBJECT

    static void scan(const QString &text) { runTask(OrderScan::handle(text, nullptr)); }

private slots:
    // The first five characters are the product number and the next five the weight. A row with
    // "-" expects no label.
    void scaleLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("productNo"); // "-" no label
        QTest::addColumn<QString>("weight");
        QTest::newRow("usual label") << punchLabel("4021500500"
                                                   "7")
                                     << "40215"
                                     << "00500";
        QTest::newRow("hash in the middle") << "40215" + punchLabel("00500") << "40215"
                                            << "00500";
        // Below ten characters the last one is dropped from the weight: after 40215 there remains
        // 0050, which gives 005. The ten digits of the row above keep their full 00500.
        QTest::newRow("nine characters") << punchLabel("402150050") << "40215"
                                         << "005";
        QTest::newRow("rest unused") << punchLabel("40215005001234") << "40215"
                                     << "00500";
        // The same rule leaves nothing here: the single character after the product number is
        // dropped, so the label is valid but its weight is empty.
        QTest::newRow("six characters") << punchLabel("402151") << "40215"
                                        << "";
        QTest::newRow("too short") << punchLabel("40215") << "-"
                                   << "";
        QTest::newRow("hash alone") << punchLabel("") << "-"
                                    << "";
    }
    void scaleLabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, productNo);
        QFETCH(QString, weight);
        const auto label = ItemPunchHelper::readScaleLabel(text);
        QCOMPARE(bool(label), productNo != u"-"_qs);
        // Rows without a label stop at the check above, since there is nothing to dereference.
        if (label) {
            QCOMPARE(label->productNo, productNo);
            QCOMPARE(label->weight, weight);
        }
    }

    void labelOpensWeightDialog()
    {
        PunchFixture f;
        f.open();
        f.weightAnswer = QVariant(u"added"_qs);
        // The line in the cart comes from this script and not from the label, so 0.5 below says
        // that the dialog's line was kept, not that 00500 was converted.
        f.placeOnAdded(u"8"_qs, u"0.5"_qs);
        scan(punchLabel("4021500500"
                        "7"));
        // The dialog receives the weight digits as they stand on the label, leading zeros
        // included.
        QCOMPARE(f.opened, QStringList {u"weight Sweet 00500 00001"_qs});
        QCOMPARE(PunchFixture::cart(), QStringList {u"Sweet x0.5"_qs});
        QVERIFY(f.cals > 0);
    }

    // Nothing happens for a label that names no weighed dish, nor for a code the catalog lacks.
    void ignored_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("label of a dish sold each") << punchLabel("P000100500"
                                                                 "1");
        QTest::newRow("unknown product number") << punchLabel("9999900500"
                                                              "1");
        QTest::newRow("label too short") << punchLabel("4021");
        QTest::newRow("unknown barcode") << "123456";
        QTest::newRow("empty") << "";
    }
    void ignored()
    {
        QFETCH(QString, text);
        PunchFixture f;
        // Scripted although no dialog is expected: one opened by mistake would be answered and
        // show up in the opened list instead of holding up the test.
        f.weightAnswer = QVariant(u"added"_qs);
        scan(text);
        QVERIFY(f.opened.isEmpty());
        // An ignored scan is silent as well: no message tells the cashier about it.
        QVERIFY(f.hook.messages.isEmpty());
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    void barcode()
    {
        PunchFixture f;
        scan(u"789"_qs);
        // The leading zero makes no difference to the match, so both scans find Tea and the second
        // raises the quantity of the same line to 2.
        scan(u"0789"_qs);
        QCOMPARE(PunchFixture::cart(), QStringList {u"Tea x2"_qs});
    }

    // Pieces are parted by commas and written as number@quantity. A piece that cannot be used is
    // passed over and those after it still count.
    void cartCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cart");
        QTest::newRow("two pieces") << "P0001@2,P0011@3" << QStringList {"Tea x2", "Juice x3"};
        QTest::newRow("unknown piece skipped") << "P0001@2,P9999@1,P0011@1" << QStringList {"Tea x2", "Juice x1"};
        QTest::newRow("same dish twice adds up") << "P0001@2,P0001@3" << QStringList {"Tea x5"};
        QTest::newRow("negative") << "P0001@-5,P0011@1" << QStringList {"Juice x1"};
        // The quantity must be written in plain digits; 1e9 is refused although it would parse as
        // a number.
        QTest::newRow("exponent") << "P0001@1e9,P0011@1" << QStringList {"Juice x1"};
        QTest::newRow("letters") << "P0001@abc,P0011@1" << QStringList {"Juice x1"};
        QTest::newRow("zero") << "P0001@0,P0011@1" << QStringList {"Juice x1"};
        // 9999 is still accepted and 10000 is not, so Juice is missing from the cart.
        QTest::newRow("largest") << "P0001@9999,P0011@10000" << QStringList {"Tea x9999"};
        // A dish sold by the piece takes whole quantities; 1.5 is refused rather than rounded.
        QTest::newRow("decimal for a piece") << "P0001@1.5" << QStringList();
        // Both halves are unusable: the first has no quantity after the sign, the second has no
        // sign at all.
        QTest::newRow("no quantity") << "P0001@,P0011" << QStringList();
        QTest::newRow("two at signs") << "P0001@1@2" << QStringList();
    }
    void cartCode()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, cart);
        PunchFixture f;
        KeyConst::saveVal("qr_cart_item", true);
        f.open();
        scan(text);
        QCOMPARE(PunchFixture::cart(), cart);
        QVERIFY(f.opened.isEmpty());
    }

    void cartCodeOff()
    {
        PunchFixture f;
        KeyConst::saveVal("qr_cart_item", false);
        // The whole text is looked up as a barcode.
        Json catalog = punchCatalog();
        // Gives the catalog entry a barcode that looks just like a cart code. Found as a barcode
        // it adds one Juice; split as a cart code it would have added two.
        catalog[10]["barcode_no"] = "P0011@2";
        QVERIFY(DBDishes::addDishes(catalog));
        f.open();
        scan(u"P0011@2"_qs);
        QCOMPARE(PunchFixture::cart(), QStringList {u"Juice x1"_qs});
    }

    // A weighed piece goes to the weight dialog with its weight; a bad weight is skipped.
    void cartCodeWeighed()
    {
        PunchFixture f;
        KeyConst::saveVal("qr_cart_item", true);
        f.open();
        // The middle piece is refused for its negative weight. The last reaches the dialog as
        // ".25", so the text is passed on as scanned and not normalised to 0.25.
        scan(u"40215@0.5,40215@-1,40215@.25"_qs);
        QCOMPARE(f.opened, (QStringList {u"weight Sweet 0.5 none"_qs, u"weight Sweet .25 none"_qs}));
    }

    // Each piece is punched to its end before the next starts: a weight dialog never opens over
    // another, and every line is in when the next piece is punched.
    void piecesInTurn()
    {
        PunchFixture f;
        KeyConst::saveVal("qr_cart_item", true);
        f.open();
        QStringList events;
        // Starts from the dialogs the fixture installed and replaces the weight dialog alone, so
        // the others stay scripted.
        ItemPunchHelper::Dialogs d = ItemPunchHelper::dialogs();
        d.weightDialog
            = [&events](QWidget *, const DishPojo &, OptText weight, OptText) -> QCoro::Task<std::optional<QVariant>> {
            events.append(u"open "_qs + weight.value_or(QString()) + u" cart "_qs
                + QString::number(AppConst::dishorederlist.size()));
            // Suspends while the dialog counts as open. Were the pieces not taken in turn, the
            // next "open" would be recorded before this "close".
            co_await Platform::clock().delay(100);
            DishOrderPojo line = DishOrderPojo::setData(PunchFixture::dish(u"8"_qs));
            line.qty = *weight;
            AppConst::dishorederlist.append(line);
            // The id list runs parallel to the cart, so a line appended by hand needs its id
            // appended too.
            AppConst::selidlist.append(8);
            events.append(u"close "_qs + *weight);
            co_return QVariant(u"added"_qs);
        };
        ItemPunchHelper::setDialogs(d);
        bool done = false;
        // The closure is a named local because the coroutine reads its capture through it; a
        // temporary would be gone after the first suspension.
        const auto body = [&done]() -> QCoro::Task<void> {
            co_await OrderScan::handle(u"40215@1,P0001@2,40215@2"_qs, nullptr);
            done = true;
        };
        QCoro::Task<void> task = body();
        // Each weight waits 100 ms on the clock; the clock moves on only once a step waits on it.
        for (int i = 0; i < 5 && !done; ++i) {
            // Advancing before a timer is waiting would move the clock past nothing. Two weights
            // need two steps of 100 ms; the limit of five keeps a stuck scan from looping on.
            QTRY_VERIFY(done || f.env.clock->activeTimers() > 0);
            if (!done)
                f.env.clock->advance(100);
        }
        QTRY_VERIFY(done);
        // The second dialog opens on a cart of 2, the first Sweet and the Tea, so the piece
        // between them was finished first.
        QCOMPARE(events, (QStringList {u"open 1 cart 0"_qs, u"close 1"_qs, u"open 2 cart 2"_qs, u"close 2"_qs}));
        QCOMPARE(PunchFixture::cart(), (QStringList {u"Sweet x1"_qs, u"Tea x2"_qs, u"Sweet x2"_qs}));
    }

    void wedgeNeedsVisibleStrip()
    {
        PunchFixture f;
        PlaceOrderState &s = f.open();
        int rebuilds = 0;
        QObject::connect(&s, &PlaceOrderState::changed, [&rebuilds] { ++rebuilds; });
        // The strip is not visible yet, so the text is dropped and not even remembered as the last
        // barcode.
        runTask(OrderScan::wedgeScan(s, u"789"_qs, nullptr));
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(!s.lastBarcode);
        s.visible = true;
        // Visibility alone is not enough: an empty text leaves the last barcode unset as well.
        runTask(OrderScan::wedgeScan(s, QString(), nullptr));
        QVERIFY(!s.lastBarcode);
        runTask(OrderScan::wedgeScan(s, u"789"_qs, nullptr));
        QCOMPARE(PunchFixture::cart(), QStringList {u"Tea x1"_qs});
        QCOMPARE(s.lastBarcode, u"789"_qs);
        QVERIFY(rebuilds > 0);
    }

    void camera_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("cart");
        QTest::newRow("scanned") << "0789" << QStringList {"Tea x1"};
        // "-1" is what a scanner returns for a cancelled scan. It must not be looked up as a
        // barcode.
        QTest::newRow("cancelled") << "-1" << QStringList();
    }
    void camera()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, cart);
        PunchFixture f;
        PlaceOrderState &s = f.open();
        auto scanner = std::make_unique<ScriptedCameraScanner>();
        scanner->answer = answer;
        // Ownership passes to Platform in the next line, so this bare pointer is the way to read
        // the record afterwards, as long as the scanner stays installed.
        ScriptedCameraScanner *seen = scanner.get();
        Platform::setCameraScanner(std::move(scanner));
        runTask(OrderScan::cameraScan(nullptr));
        QCOMPARE(seen->asked, QStringList {tr_("cancel")});
        QCOMPARE(PunchFixture::cart(), cart);
        // A camera scan fills the cart without setting the last barcode, unlike a wedge scan.
        QVERIFY(!s.lastBarcode);
        Platform::setCameraScanner(nullptr);
    }

    void desktopCamera()
    {
        PunchFixture f;
        DesktopCameraScanner scanner;
        // Without a camera the scanner gives the same "-1" as a cancelled scan, so a caller needs
        // no separate case; the message tells the user why.
        QCOMPARE(runTask(scanner.scan(tr_("cancel"))), u"-1"_qs);
        QCOMPARE(f.hook.messages, QStringList {tr_("camera_scan_unavailable")});
    }
};

TAVIKORN_TEST_MAIN(TestScanCapture)
#include "tst_scancapture.moc"
