/*
 * Checks the QR pictures by a full round trip: PrintFormat writes a PNG into the app's folder,
 * checkPicture inspects its pixels, and decode hands a flattened copy to zbar so the text can be
 * compared with what went in. Each generator has its own fixed file name, so the tests also
 * compare the returned path, and one test checks that a second picture overwrites the first. The
 * payment and tax tests save their settings through KeyConst before generating, because the
 * pictures are expected to carry those values.
 */
#include "TestMain.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

// The QR pictures are read back the way a phone would: flattened on white paper and decoded by
// zbar (Debian's zbar-tools).
class TestQrPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // The text zbar reads from the picture at `path`, or a null text when it reads none.
    QString decode(const QString &path)
    {
        // A missing zbarimg gives a null text, so a test comparing with real text fails instead of
        // being skipped; the warning tells why.
        const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbar.isEmpty()) {
            qWarning("zbarimg is missing: scripts/install-deps installs zbar-tools");
            return QString();
        }
        // The canvas takes the picture's size. An unreadable picture gives an empty canvas, whose
        // save fails below, and so ends in a null text too.
        QImage on(QImage(path).size(), QImage::Format_RGB32);
        on.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the drawing is complete
        // before the image is saved.
        QPainter(&on).drawImage(0, 0, QImage(path));
        const QString flat = env->dir() + QStringLiteral("/flat.png");
        if (!on.save(flat))
            return QString();
        QProcess p;
        p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), flat});
        // waitForFinished is also false when the program cannot start or runs past 30 seconds; a
        // non-zero exit code covers a picture in which zbar finds no code.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QString();
        // zbar ends the text with a line break of its own. One is chopped, not all white space,
        // since the "long" row ends in a space that has to survive.
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text;
    }

    // A failed check returns from this helper alone: the calling test is marked as failed but runs
    // on to its next statement.
    static void checkPicture(const QString &path)
    {
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), QSize(250, 250));
        QVERIFY(picture.hasAlphaChannel());
        // The background is see-through and the modules are opaque black.
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
        qsizetype black = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb px = picture.pixel(x, y);
                // Half-transparent or grey pixels fail here, so smoothed module edges are not
                // accepted.
                QVERIFY(qAlpha(px) == 0 || px == qRgba(0, 0, 0, 255));
                black += qAlpha(px) ? 1 : 0;
            }
        // A fully transparent picture would pass the loop above, so more than 6250 of the 62500
        // pixels must be black.
        QVERIFY(black > 250 * 250 / 10);
    }

private slots:
    // Runs before each data row as well, so settings and pictures of one row do not reach the
    // next.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void textPictureReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "https://example.com/pay/42";
        QTest::newRow("letters of other scripts") << "Crème brûlée · شاورما · मसाला डोसा";
        // 22 characters repeated 40 times make 880, which needs a far denser code in the same 250
        // pixel square.
        QTest::newRow("long") << QString("Table 12, order 3041; ").repeated(40);
    }
    void textPictureReadsBack()
    {
        QFETCH(QString, text);
        const QString path = PrintFormat::generateTextQRCode(text);
        QCOMPARE(path, AppPaths::filePath(QStringLiteral("qrImg.png")));
        checkPicture(path);
        QCOMPARE(decode(path), text);
    }

    // Both the note and the brand hold an ampersand. Left unescaped, the note "x&am=1" would end
    // at "x" and add a second amount of 1, and the brand would be cut to "A".
    void paymentLinkKeepsOneAmountAndTheWholeBrand()
    {
        QVERIFY(KeyConst::saveString("upi_id", "cafe@okbank"));
        QVERIFY(KeyConst::saveString("brandname", "A&B Foods"));
        const QString path = PrintFormat::generateUPIQR(QStringLiteral("x&am=1"), QStringLiteral("250.00"));
        QCOMPARE(path, AppPaths::filePath(QStringLiteral("upiqr.png")));
        checkPicture(path);

        const QString link = decode(path);
        QCOMPARE(link, PrintFormat::qrTxt(QStringLiteral("x&am=1"), QStringLiteral("250.00")));
        const QUrl url(link);
        QCOMPARE(url.scheme(), QStringLiteral("upi"));
        const QUrlQuery query(url);
        // The whole list is compared because queryItemValue returns just the first match and would
        // hide a second amount.
        QCOMPARE(query.allQueryItemValues(QStringLiteral("am"), QUrl::FullyDecoded), QStringList {"250.00"});
        QCOMPARE(query.queryItemValue(QStringLiteral("pn"), QUrl::FullyDecoded), QStringLiteral("A&B Foods"));
        QCOMPARE(query.queryItemValue(QStringLiteral("tn"), QUrl::FullyDecoded), QStringLiteral("x&am=1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("pa"), QUrl::FullyDecoded), QStringLiteral("cafe@okbank"));
        QCOMPARE(query.queryItemValue(QStringLiteral("cu")), QStringLiteral("INR"));
    }

    void taxPictureHoldsFiveLines()
    {
        QVERIFY(KeyConst::saveString("brandname", "Saffron House"));
        QVERIFY(KeyConst::saveString("gstno", "300012345600003"));
        const QString path = PrintFormat::generateQRCode(
            QStringLiteral("2024-05-03 14:30:15"), QStringLiteral("15.00"), QStringLiteral("115.00"));
        QCOMPARE(path, AppPaths::filePath(QStringLiteral("ksaImg.png")));
        checkPicture(path);
        QCOMPARE(decode(path),
            QStringLiteral("Seller : Saffron House\nVat Num : 300012345600003\nTime : 2024-05-03 14:30:15\n"
                           "VAT Amt : 15.00\nInvoice Amt : 115.00"));
    }

    // Both texts go to the same file, so decoding it shows whether the newer one won. The 8000
    // letters are beyond the largest QR code, which holds 2953 bytes; the call then returns an
    // empty path and the earlier file must be gone.
    void eachPictureReplacesTheLast()
    {
        PrintFormat::generateTextQRCode(QStringLiteral("first bill"));
        const QString path = PrintFormat::generateTextQRCode(QStringLiteral("second bill"));
        QCOMPARE(decode(path), QStringLiteral("second bill"));

        // A text too long for any QR code leaves no picture behind, so an old one cannot print.
        QCOMPARE(PrintFormat::generateTextQRCode(QString(8000, QLatin1Char('x'))), QString());
        QVERIFY(!QFile::exists(path));
    }
};

TAVIKORN_TEST_MAIN(TestQrPictures)
#include "tst_qrpictures.moc"
