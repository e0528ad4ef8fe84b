// The demo receipts of the printer test: their lines, the picture of image mode, and each
// back-end's test on the printer chosen on the screen.
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "printsettings/PrinterTestPrint.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <cmath>

using Kind = EscPosDecoder::Kind;
using Outlet = PrinterTestPrint::Outlet;

namespace {

// Only the tax number varies, because an empty one must drop its line from the receipts. The
// values fill the struct by position, and the expected lines below repeat them as literals, so
// both have to change together.
Outlet sampleOutlet(const QString &gstno = QStringLiteral("GST 29ABCDE1234F1Z5"))
{
    return {QStringLiteral("SAFFRON"), QStringLiteral("Saffron House"), QStringLiteral("12 MG Road"),
        QStringLiteral("080 4000 1234"), gstno, QStringLiteral("asha")};
}

// The single-digit month, day, hour, minute and second show which output pads them: the receipts
// give 9:5:3, the picture text 09:05:03. The 417 milliseconds become the picture's file name,
// 417.png.
const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 5, 3, 417));

// simplified() also shrinks inner runs of blanks to one, so "TOTAL   10.97" compares as "TOTAL
// 10.97". Checks of padding or line width must therefore read the raw lines or events instead.
QStringList trimmedLines(const EscPosDecoder &d)
{
    QStringList out;
    for (const QString &line : d.lines())
        out << line.simplified();
    return out;
}

// Bytes that are no PNG give a null image of width 0, so the size comparisons of the callers fail
// on it.
QImage pictureOf(const QByteArray &png)
{
    return QImage::fromData(png, "PNG");
}

} // namespace

// Demos that return bytes are decoded and compared as events. Those that send go to a FakePrinter
// over the network or to the Bluetooth fake in env, and their tasks are run to the end with
// runTask.
class TestPrinterTestPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    // Runs before each data row as well. The clock has to be set here because testPrint and
    // printTestBT take no time argument, and the Bluetooth test expects the date of kNow.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->clock->setNow(kNow);
    }
    // Drops the environment before the next init builds its own; otherwise the new one would be
    // constructed while the old one is still alive.
    void cleanup() { env.reset(); }

    void networkDemo_data()
    {
        QTest::addColumn<QString>("gstno");
        QTest::newRow("with a tax number") << "GST 29ABCDE1234F1Z5";
        QTest::newRow("without") << "";
    }
    void networkDemo()
    {
        QFETCH(QString, gstno);
        EscPosGenerator g(EscPosGenerator::Paper::mm80, *EscPosGenerator::Profile::load());
        const EscPosDecoder d = EscPosDecoder::decode(PrinterTestPrint::printDemoReceipt(g, sampleOutlet(gstno), kNow));
        QStringList expected {"SAFFRON", "Saffron House", "12 MG Road", "080 4000 1234"};
        if (!gstno.isEmpty())
            expected << gstno;
        const QString rule(48, u'-');
        // The date is unpadded here. The amounts add up: 2 x 0.99 = 1.98 and 3 x 0.85 = 2.55, and
        // with 3.45 and 2.99 that makes 10.97.
        expected << rule << "Order By:asha 03/07/2026 9:5:3"
                 << "ORDER # 1025555555555" << rule << "TOKEN # 203 Dinein" << rule << "Item Qty Price Total"
                 << "ONION RINGS 2 0.99 1.98"
                 << "PIZZA 1 3.45 3.45"
                 << "SPRING ROLLS 1 2.99 2.99"
                 << "CRUNCHY STICKS 3 0.85 2.55" << rule << "SubTotal 10.97"
                 << "Tax 0.00"
                 << "TOTAL 10.97"
                 << "Thank you!";
        // The whole list is compared, so a stray, missing or misplaced line fails too, such as a
        // blank one left where the tax number would stand.
        QCOMPARE(trimmedLines(d), expected);

        const QList<EscPosDecoder::Event> texts = d.all(Kind::Text);
        const EscPosDecoder::Style twice {false, 1, 2, 2};
        QCOMPARE(texts.first().style, twice);
        QCOMPARE(texts[1].style, (EscPosDecoder::Style {false, 1, 1, 1}));
        // Counted from the end, because the tax number shifts every later index by one: the last
        // text is the thanks, the one before it the total, and the fourth from the end the
        // subtotal.
        const EscPosDecoder::Event &total = texts[texts.size() - 2];
        QCOMPARE(total.text.trimmed(), QStringLiteral("TOTAL   10.97"));
        QCOMPARE(total.style, twice);
        QCOMPARE(texts.last().style, (EscPosDecoder::Style {true, 1, 1, 1}));
        // The amounts end at the right edge.
        QVERIFY(texts[texts.size() - 4].text.endsWith(QStringLiteral("10.97")));
        // This demo leaves the cut to its caller; the job that testPrint sends does end with one.
        QCOMPARE(d.count(Kind::Cut), 0);
    }

    void shortDemo_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        QTest::newRow("58mm") << "58mm" << 32;
        // A size between the two known ones takes the wide layout of 48 columns.
        QTest::newRow("79mm") << "79mm" << 48;
        QTest::newRow("80mm") << "80mm" << 48;
    }
    void shortDemo()
    {
        QFETCH(QString, paper);
        QFETCH(int, width);
        // Takes the paper as text and builds its own job, unlike the network demo, which writes
        // into a generator handed to it. The nullopt means no picture, so lines of text are
        // printed.
        const QByteArray bytes = PrinterTestPrint::printUBDemoReceipt(paper, sampleOutlet(), std::nullopt, kNow);
        const EscPosDecoder d = EscPosDecoder::decode(bytes);
        const QStringList lines = trimmedLines(d);
        QCOMPARE(lines.first(), QStringLiteral("Order - 101"));
        QCOMPARE(lines[1], QStringLiteral("Saffron House"));
        QCOMPARE(lines[2], QString(width, u'-'));
        // No user name, no address, phone or tax number.
        QVERIFY(lines[3].startsWith(QStringLiteral("Order By: 03/07/2026")));
        QCOMPARE(lines.join(u' ').count(QStringLiteral("asha")), 0);
        QVERIFY(!lines.contains(QStringLiteral("12 MG Road")));
        QVERIFY(!lines.join(u' ').contains(QStringLiteral("GST")));
        QVERIFY(lines.contains(PrinterTestPrint::sampleCustomer + QStringLiteral(" Dinein")));
        // The short demo stops after the first item and its note: no other items, no totals, no
        // thanks.
        QCOMPARE(lines.mid(lines.size() - 2), QStringList({"ONION RINGS", "- Spicy, with ketchup"}));
        // The raw text has two blanks after the dash, which the simplified line above cannot show.
        QCOMPARE(d.all(Kind::Text).last().text.trimmed(), QStringLiteral("-  Spicy, with ketchup"));
        for (const QString &line : d.lines())
            QVERIFY2(line.size() <= width, qPrintable(line));
        QCOMPARE(d.kinds().last(), Kind::Cut);
        QCOMPARE(d.count(Kind::Picture), 0);
    }

    // A long date (two-digit month, day, hour, minute and second) stays whole beside "Order By:",
    // or on the row under it where the two do not fit side by side; no line runs past the paper.
    void theDateLineStaysWhole_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("network"); // the network demo, else the short one
        QTest::addColumn<int>("width");
        QTest::newRow("network demo, 80mm") << "80mm" << true << 48;
        QTest::newRow("network demo, 58mm") << "58mm" << true << 32;
        QTest::newRow("short demo, 80mm") << "80mm" << false << 48;
        QTest::newRow("short demo, 58mm") << "58mm" << false << 32;
    }
    void theDateLineStaysWhole()
    {
        QFETCH(QString, paper);
        QFETCH(bool, network);
        QFETCH(int, width);
        // Each part has two digits, which makes the date 19 characters. With "Order By:asha" (13)
        // and a blank that is 33, one more than the 32 columns of 58 mm paper, so there the
        // network demo needs a second row. Without the name it is 29 and fits.
        const QDateTime late(QDate(2026, 12, 17), QTime(22, 36, 45));
        EscPosGenerator g(PrinterTestPrint::paperOf(paper), *EscPosGenerator::Profile::load());
        const EscPosDecoder d = EscPosDecoder::decode(network
                ? PrinterTestPrint::printDemoReceipt(g, sampleOutlet(), late)
                : PrinterTestPrint::printUBDemoReceipt(paper, sampleOutlet(), std::nullopt, late));
        const QStringList lines = trimmedLines(d);
        const QString by = network ? u"Order By:asha"_qs : u"Order By:"_qs;
        const QString date = u"12/17/2026 22:36:45"_qs;
        const qsizetype at = lines.indexOf(by);
        // Either both stand on one line or the date is alone on the next. The check for at >= 0
        // matters: with -1, at + 1 would look at the first line. value() gives an empty string
        // past the end instead of asserting.
        QVERIFY2(lines.contains(by + u' ' + date) || (at >= 0 && lines.value(at + 1) == date),
            qPrintable(lines.join(u'\n')));
        for (const QString &line : d.lines())
            QVERIFY2(line.size() <= width, qPrintable(line));
    }

    // With a picture the receipt is the image, a feed of two and the cut, with no text beside it.
    // The file is used up: it is gone once the bytes are built.
    void shortDemoWithThePicture()
    {
        QImage drawn(500, 90, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        drawn.setPixelColor(10, 10, Qt::black);
        const QString file = AppPaths::filePath(QStringLiteral("417.png"));
        QVERIFY(drawn.save(file));
        const EscPosDecoder d = EscPosDecoder::decode(
            PrinterTestPrint::printUBDemoReceipt(QStringLiteral("80mm"), sampleOutlet(), file, kNow));
        QCOMPARE(d.pictures().size(), 1);
        QCOMPARE(d.pictures().first().width, 500);
        QVERIFY(d.lines().isEmpty());
        QCOMPARE(d.all(Kind::Feed).first().value, 2);
        QCOMPARE(d.kinds().last(), Kind::Cut);
        QVERIFY(!QFile::exists(file));
    }

    // A file that does not decode is not replaced by the text receipt. The job shrinks to the cut,
    // and the file is deleted all the same.
    void unreadablePictureSendsOnlyTheCut()
    {
        const QString file = AppPaths::filePath(QStringLiteral("9.png"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        const EscPosDecoder d = EscPosDecoder::decode(
            PrinterTestPrint::printUBDemoReceipt(QStringLiteral("80mm"), sampleOutlet(), file, kNow));
        QCOMPARE(d.count(Kind::Picture), 0);
        QVERIFY(d.lines().isEmpty());
        QCOMPARE(d.count(Kind::Cut), 1);
        QVERIFY(!QFile::exists(file));
    }

    void imageDemoText_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("gstno");
        // PrintFormat gives 30 columns for 58 mm, not the 32 of the printer commands. For 80 mm
        // the 48 is only an upper bound, as its divider is 34 dashes long.
        QTest::newRow("58mm, tax number") << "58mm" << 30 << "GST 29";
        QTest::newRow("80mm, no tax number") << "80mm" << 48 << "";
    }
    void imageDemoText()
    {
        QFETCH(QString, paper);
        QFETCH(int, width);
        QFETCH(QString, gstno);
        const QStringList lines = PrinterTestPrint::createDemoText(paper, sampleOutlet(gstno), kNow).split(u'\n');
        PrintFormat pf;
        pf.setPaperSize(paper);
        // Counts whole lines equal to the divider, so a rule of another length is not counted.
        QCOMPARE(lines.count(pf.divider()), 4);
        QCOMPARE(lines.first().trimmed(), QStringLiteral("SAFFRON"));
        // The tax number only when there is one: the rule follows the phone line otherwise.
        QCOMPARE(lines[4], gstno.isEmpty() ? pf.divider() : gstno);
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("03/07/2026 09:05:03")));
        // Item names in Gujarati, Devanagari and Arabic script have to reach the picture text
        // unchanged.
        for (const QString &name : {u"પિઝા"_qs, u"स्प्रिंग रोल्स"_qs, u"أصابع كرانشي"_qs})
            QVERIFY2(lines.join(u'\n').contains(name), qPrintable(name));
        // Two empty lines before the closing thanks.
        QCOMPARE(lines.last().trimmed(), QStringLiteral("Thank you!"));
        // With the check after it this fixes the ending: TOTAL, two empty lines, thanks.
        QCOMPARE(lines.mid(lines.size() - 3, 2), QStringList({"", ""}));
        QVERIFY(lines[lines.size() - 4].startsWith(QStringLiteral("TOTAL")));
        for (const QString &line : lines)
            QVERIFY2(line.size() <= width, qPrintable(line));
    }

    void pictureIsAsTallAsItsText_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("five lines") << 5;
        QTest::newRow("with empty lines") << 9;
    }
    void pictureIsAsTallAsItsText()
    {
        QFETCH(int, lines);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << (i % 3 == 1 ? QString() : QStringLiteral("Line %1").arg(i));
        const QImage picture = pictureOf(PrinterTestPrint::multilineTextImage(text.join(u'\n')));
        QCOMPARE(picture.width(), PrinterTestPrint::pictureWidth);
        const QFontMetricsF fm(PrinterTestPrint::pictureFont());
        // The height is rounded up once for the whole text, not line by line. With a line height
        // of 22.5, five lines would give 113 and not 5 x 23 = 115.
        QCOMPARE(picture.height(), int(std::ceil(lines * fm.height())));
        // Black text on white from the top-left corner.
        QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::white));
        // Starts at white and keeps the darkest grey found in the first 60 columns of the first
        // line. A blank picture stays at 255, and text that is only pale grey misses the limit of
        // 40 too.
        int darkest = 255;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < int(fm.height()); ++y)
                darkest = qMin(darkest, qGray(picture.pixel(x, y)));
        QVERIFY(darkest < 40);
    }

    // The width is fixed at 500, so an address too long for one line can only add height. A
    // picture of unchanged height would mean the text was cut.
    void longAddressWrapsTaller()
    {
        Outlet outlet = sampleOutlet();
        const QImage plain
            = pictureOf(PrinterTestPrint::multilineTextImage(PrinterTestPrint::createDemoText("80mm", outlet, kNow)));
        outlet.restaurantAddress
            = QStringLiteral("Shop 4, Ground Floor, Brigade Road Junction, Near the Old Clock Tower, "
                             "Bengaluru, Karnataka 560001, India");
        const QImage wrapped
            = pictureOf(PrinterTestPrint::multilineTextImage(PrinterTestPrint::createDemoText("80mm", outlet, kNow)));
        QCOMPARE(plain.width(), 500);
        QCOMPARE(wrapped.width(), 500);
        QVERIFY(wrapped.height() > plain.height());
    }

    void pictureIsNamedByTheMillisecond()
    {
        const QByteArray png = PrinterTestPrint::multilineTextImage(QStringLiteral("first"));
        const std::optional<QString> first = PrinterTestPrint::writePicture(png, kNow);
        QCOMPARE(first, AppPaths::filePath(QStringLiteral("417.png")));
        // Another second, the same millisecond: the older file is replaced.
        const QByteArray other = PrinterTestPrint::multilineTextImage(QStringLiteral("second\nsecond"));
        // Three seconds later the millisecond part is still 417, so the same path comes back. The
        // text differs so that the bytes read below prove that the file was overwritten and not
        // kept.
        QCOMPARE(PrinterTestPrint::writePicture(other, kNow.addSecs(3)), first);
        QFile f(*first);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == other);
        QCOMPARE(QDir(AppPaths::dataDir()).entryList({QStringLiteral("*.png")}), QStringList {"417.png"});
    }

    void unwritablePictureGivesNone()
    {
        // A directory under the picture's name makes opening the file for writing fail, whatever
        // rights the user running the test has.
        QVERIFY(QDir().mkpath(AppPaths::filePath(QStringLiteral("417.png"))));
        QCOMPARE(PrinterTestPrint::writePicture(PrinterTestPrint::multilineTextImage("x"), kNow), std::nullopt);
    }

    void networkTestOnAFakePrinter_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("text") << false;
        QTest::newRow("picture") << true;
    }
    void networkTestOnAFakePrinter()
    {
        QFETCH(bool, withPicture);
        FakePrinter printer;
        QVERIFY(printer.start());
        std::optional<QString> picture;
        if (withPicture)
            picture = PrinterTestPrint::writePicture(PrinterTestPrint::multilineTextImage("TOTAL 10.97"), kNow);
        QVERIFY(runTask(PrinterTestPrint::testPrint(
            printer.host(), QString::number(printer.port()), QStringLiteral("58mm"), sampleOutlet(), picture)));
        // The task may end before the fake has recorded the job, hence the polling.
        QTRY_COMPARE(printer.jobs().size(), 1);
        const EscPosDecoder d = EscPosDecoder::decode(printer.jobs().first());
        QCOMPARE(d.kinds().first(), Kind::Init);
        QCOMPARE(d.kinds().last(), Kind::Cut);
        if (withPicture) {
            QVERIFY(d.lines().isEmpty());
            // Narrowed to the 58 mm paper.
            QCOMPARE(d.pictures().size(), 1);
            // The picture is drawn 500 pixels wide and has to come down to 384 for this paper.
            QCOMPARE(d.pictures().first().width, 384);
            // testPrint leaves the file in place, whereas printUBDemoReceipt deletes it.
            QVERIFY(QFile::exists(*picture));
        } else {
            QCOMPARE(d.lines().first().trimmed(), QStringLiteral("SAFFRON"));
            QVERIFY(d.lines().contains(QString(32, u'-')));
        }
    }

    void networkTestPrintsNothingWithoutAPrinter_data()
    {
        QTest::addColumn<QString>("port");
        // An empty port stands for the fake's own, which is known only after start(). The other
        // rows are bad port texts: "91x" must not be read as 91, and 70000 lies above the highest
        // TCP port, 65535.
        QTest::newRow("refused") << "";
        QTest::newRow("not a port number") << "91x";
        QTest::newRow("out of range") << "70000";
    }
    void networkTestPrintsNothingWithoutAPrinter()
    {
        QFETCH(QString, port);
        FakePrinter printer(FakePrinter::Mode::Refuse);
        QVERIFY(printer.start());
        const QString target = port.isEmpty() ? QString::number(printer.port()) : port;
        QVERIFY(!runTask(
            PrinterTestPrint::testPrint(printer.host(), target, QStringLiteral("80mm"), sampleOutlet(), std::nullopt)));
        QCOMPARE(printer.received(), 0);
    }

    void bluetoothDemo_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        // The widths are those of PrintFormat, 30 and 34, not the 32 and 48 columns of the network
        // receipts.
        QTest::newRow("58mm") << "58mm" << 30;
        QTest::newRow("80mm") << "80mm" << 34;
    }
    void bluetoothDemo()
    {
        QFETCH(QString, paper);
        QFETCH(int, width);
        // Has to be set before printing, because printTestBT refuses to print without a
        // connection.
        env->bluetooth->connected = true;
        QVERIFY(runTask(PrinterTestPrint::printTestBT(paper, sampleOutlet())));
        PrintFormat pf;
        pf.setPaperSize(paper);
        const QString divider = QStringLiteral("custom 1 1 ") + QString(width, u'-');
        QCOMPARE(pf.divider(), QString(width, u'-'));
        // The fake keeps one text per call, so this list fixes the order of the calls as well as
        // their contents. The padded rows come from the same PrintFormat, while the item names and
        // amounts are literals.
        const QStringList expected {"new line", "custom 0 1 Order - 101", "custom 0 1 Saffron House", divider,
            "pair 0 Order By:asha|03/07/2026 9:5:3", "custom 1 1 ORDER # 1025555555555", divider,
            "pair 0 " + PrinterTestPrint::sampleCustomer + "|Dinein", divider,
            "custom 0 1 " + pf.padLine1("Item", "Qty", "Price", "Total"), divider,
            "custom 0 1 " + pf.padLine1("Onion Rings", "2", "0.99", "1.98"), "custom 0 1 -Spicy, with ketchup",
            "custom 0 1 " + pf.padLine1("PIZZA", "1", "3.45", "3.45"),
            "custom 0 1 " + pf.padLine1("SPRING ROLLS", "1", "2.99", "2.99"),
            "custom 0 1 " + pf.padLine1("CRUNCHY STICKS", "3", "0.85", "2.55"), divider, "pair 1 SubTotal|10.97",
            "pair 1 Tax|0.00", "custom 4 1 " + pf.padLine3("TOTAL", "10.97"), "new line", "custom 0 1 Thank You",
            "new line", "new line", "cut"};
        QCOMPARE(env->bluetooth->lines, expected);
    }

    void bluetoothDemoNeedsTheConnection()
    {
        env->bluetooth->connected = false;
        QVERIFY(!runTask(PrinterTestPrint::printTestBT(QStringLiteral("80mm"), sampleOutlet())));
        QVERIFY(env->bluetooth->lines.isEmpty());
        // The refusal comes without any attempt to connect.
        QVERIFY(env->bluetooth->connects.isEmpty());
    }

    void outletTextsFromTheSettings()
    {
        KeyConst::saveString("brandname", "SAFFRON");
        KeyConst::saveString("restaurant_name", "Saffron House");
        KeyConst::saveString("username", "asha");
        const Outlet o = Outlet::read();
        QCOMPARE(o.brandname, QStringLiteral("SAFFRON"));
        QCOMPARE(o.restaurantName, QStringLiteral("Saffron House"));
        QCOMPARE(o.username, QStringLiteral("asha"));
        // Keys that were not stored read as empty, and an empty tax number is what leaves its line
        // out of the receipts.
        QCOMPARE(o.gstno, QString());
        QCOMPARE(o.restaurantAddress, QString());
    }
};

TAVIKORN_TEST_MAIN(TestPrinterTestPrint)
#include "tst_printertestprint.moc"
