// The image-mode render dialog. With TAVIKORN_GALLERY_DIR set, the multilingual receipt and the
// dialog showing it are written there to be looked at.
#include "../support/ScreenFixture.h"
#include "FakeClock.h"
#include "TestMain.h"
#include "core/AppPaths.h"
#include "core/PrintFormat.h"
#include "printing/ShowImage.h"
#include "printing/ShowImg.h"
#include "ui/host/ThemeApplier.h"
#include "ui/host/velkoAlert.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>

// The tests drive ShowImage::render on a fake clock and share one timeline, counted from when the
// rows appear: at 1000 ms the capture starts and an old file of that name is deleted, from 1200 ms
// the new file may exist, and from 1300 ms the dialog closes and the task yields the path. Closing
// it earlier yields no file.
class TestShowImage : public QObject, ScreenFixture
{
    Q_OBJECT

    static QList<PrintFormat::Row> receipt(const QString &paper)
    {
        // The rows come from an instance that already knows its paper, so the size is set before
        // the first row is made.
        PrintFormat pf;
        pf.setPaperSize(paper);
        return {
            pf.row(QStringLiteral("Saffron House"), true, true),
            pf.row(QStringLiteral("12 MG Road, Bengaluru")),
            pf.rowDivider(),
            pf.row1(QStringLiteral("Invoice"), QStringLiteral("#3041"), false, true, true),
            pf.row2(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Rate"), QStringLiteral("Amount")),
            pf.row2(
                QStringLiteral("Masala Dosa"), QStringLiteral("2"), QStringLiteral("60.00"), QStringLiteral("120.00")),
            pf.row2(
                QStringLiteral("شاورما دجاج"), QStringLiteral("1"), QStringLiteral("90.00"), QStringLiteral("90.00")),
            pf.row2(
                QStringLiteral("पनीर टिक्का"), QStringLiteral("1"), QStringLiteral("180.00"), QStringLiteral("180.00")),
            pf.rowDivider(),
            pf.row1(QStringLiteral("Total"), QStringLiteral("390.00"), true, true, false),
            pf.rowSpace(),
            pf.row(QStringLiteral("شكرا لزيارتكم"), false, false),
            pf.row(QStringLiteral("फिर से पधारें"), false, false),
            pf.row(QStringLiteral("Thank you, visit again"), false, false, Qt::AlignLeading),
            pf.rowPicture(
                PrintFormat::generateTextQRCode(QStringLiteral("https://example.com/bill/3041")), QSize(150, 150)),
        };
    }

    // Null when no dialog is open and also when the top one shows something else, so callers can
    // poll it while the preview is still opening.
    static ShowImage *preview()
    {
        VelkoDialog *d = topDialog();
        return d ? qobject_cast<ShowImage *>(d->part()) : nullptr;
    }

    // Runs the dialog's steps on the fake clock until it has closed by itself.
    std::optional<QString> capture(QCoro::Task<std::optional<QString>> &task)
    {
        ShowImage *shown = nullptr;
        // QTRY_VERIFY leaves its function with a plain return, which a function with a result does
        // not allow; the lambda takes that return. After a failure the code below still runs.
        [&] { QTRY_VERIFY((shown = preview()) && !shown->isLoading()); }();
        // Small steps with a settle between them let each stage start its own timer before time
        // moves on. The 2000 ms limit leaves room beyond the 1300 ms a capture needs.
        for (int ms = 0; ms < 2000 && !task.isReady(); ms += 50) {
            env->clock->advance(50);
            settle();
        }
        // A task that never finished gives the same empty result as a dialog closed without a
        // file. Otherwise the task is moved out, and the caller must not use it again.
        if (!task.isReady())
            return std::nullopt;
        return runTask(std::move(task));
    }

    // The captures in the support folder (named by a millisecond), not the QR pictures.
    QStringList pictures() const
    {
        QStringList out;
        for (const QString &name : QDir(AppPaths::dataDir()).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            bool number = false;
            // Dropping the four characters of ".png" leaves "7" from "7.png", which is a number,
            // but "qrImg" from the QR picture that receipt() itself writes.
            name.chopped(4).toInt(&number);
            if (number)
                out << name;
        }
        return out;
    }

    // Does nothing unless the gallery folder is set, so ordinary runs write no extra files. A
    // failed save marks the test as failed.
    void keep(const QImage &image, const QString &name)
    {
        const QString dir = qEnvironmentVariable("TAVIKORN_GALLERY_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        QVERIFY(image.save(QDir(dir).filePath(name)));
    }

private slots:
    void init() { QVERIFY(setUp(Screen)); }
    void cleanup()
    {
        tearDown();
        // The theme is applied through a static call and not to one screen, so the dark test would
        // otherwise leave it on for the tests after it.
        ThemeApplier::apply(false);
    }

    // Just 58mm gives the narrow picture; an unlisted size such as 78mm, or no size at all, falls
    // back to 550 like the wide papers.
    void pictureWidthFollowsThePaper_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("width");
        QTest::newRow("58mm") << "58mm" << 200;
        QTest::newRow("79mm") << "79mm" << 550;
        QTest::newRow("80mm") << "80mm" << 550;
        QTest::newRow("default") << "78mm" << 550;
        QTest::newRow("empty") << "" << 550;
    }
    void pictureWidthFollowsThePaper()
    {
        QFETCH(QString, paper);
        QFETCH(int, width);
        auto task = ShowImage::render(screen.get(), paper, receipt(paper));
        const std::optional<QString> file = capture(task);
        QVERIFY(file);
        const QImage picture(*file);
        QCOMPARE(picture.width(), width);
        QVERIFY(picture.height() > 200);
        keep(picture, QStringLiteral("showimage-%1.png").arg(width));
        QVERIFY(VelkoDialog::openDialogs().isEmpty());
    }

    // The clock starts at 11:59:59.007, so one second later it reads 12:00:00.007. The name is the
    // millisecond part alone, without leading zeros: "7.png".
    void pictureIsNamedByTheMillisecond()
    {
        // The capture starts one second after the rows appear.
        env->clock->setNow(QDateTime(QDate(2026, 12, 15), QTime(11, 59, 59, 7)));
        auto task = ShowImage::render(screen.get(), QStringLiteral("80mm"), receipt(QStringLiteral("80mm")));
        QCOMPARE(capture(task), AppPaths::filePath(QStringLiteral("7.png")));
        QCOMPARE(pictures(), QStringList {"7.png"});
    }

    // The old picture is 10 pixels wide and the new one 200, so the width tells which of them is
    // on disk.
    void staleFileOfTheNameIsReplaced()
    {
        const QString stale = AppPaths::filePath(QStringLiteral("0.png"));
        QImage old(10, 10, QImage::Format_RGB32);
        old.fill(Qt::red);
        QVERIFY(old.save(stale));
        auto task = ShowImage::render(screen.get(), QStringLiteral("58mm"), receipt(QStringLiteral("58mm")));
        QCOMPARE(capture(task), stale);
        QCOMPARE(QImage(stale).width(), 200);
    }

    void unwritablePictureClosesWithoutAFile()
    {
        // A folder where the picture should go: it can be neither deleted nor written over.
        QVERIFY(QDir().mkpath(AppPaths::filePath(QStringLiteral("0.png"))));
        auto task = ShowImage::render(screen.get(), QStringLiteral("80mm"), receipt(QStringLiteral("80mm")));
        QTRY_VERIFY(preview() && !preview()->isLoading());
        // Enough to pass the capture and the closing delay. The failed save must still close the
        // dialog, or the caller would wait forever.
        env->clock->advance(1300);
        QTRY_VERIFY(task.isReady());
        QCOMPARE(runTask(std::move(task)), std::nullopt);
        QVERIFY(VelkoDialog::openDialogs().isEmpty());
    }

    // The tap times lie on both sides of the 1000 ms mark: 0 and 600 come before the capture,
    // while 1100 falls between deleting the old file and writing the new one.
    void barrierTapYieldsNoFile_data()
    {
        QTest::addColumn<int>("tapAfterMs");
        QTest::newRow("rows just shown") << 0;
        QTest::newRow("rows shown a while") << 600;
        QTest::newRow("old file deleted, not yet written") << 1100;
    }
    void barrierTapYieldsNoFile()
    {
        QFETCH(int, tapAfterMs);
        // A dialog below the preview, as a screen that prints from a dialog has.
        auto *below = new QLabel(QStringLiteral("order done"));
        below->setMinimumSize(300, 200);
        auto belowTask = velkoAlert::openAlertDialog(screen.get(), below);
        QVERIFY(topDialog());
        // Kept before the preview opens, since topDialog() returns the preview from then on.
        VelkoDialog *belowDialog = topDialog();

        const QString stale = AppPaths::filePath(QStringLiteral("100.png"));
        QImage old(10, 10, QImage::Format_RGB32);
        old.fill(Qt::red);
        QVERIFY(old.save(stale));
        // At 100 ms past the second, a capture one second later would again be named "100.png",
        // the very file placed above.
        env->clock->setNow(QDateTime(QDate(2026, 12, 15), QTime(11, 59, 59, 100)));

        auto task = ShowImage::render(screen.get(), QStringLiteral("80mm"), receipt(QStringLiteral("80mm")));
        QTRY_VERIFY(preview() && !preview()->isLoading());
        VelkoDialog *shown = topDialog();
        QVERIFY(shown != belowDialog);
        env->clock->advance(tapAfterMs);
        settle();
        // A point close to the corner lies outside the receipt and so hits the barrier.
        tapThroughWindow(shown, QPoint(3, 3));
        QTRY_VERIFY(task.isReady());
        QCOMPARE(runTask(std::move(task)), std::nullopt);

        // Runs well past the remaining steps, so a write or close still pending after the tap
        // would show up in the checks below.
        env->clock->advance(2000);
        settle();
        if (tapAfterMs < 1000) {
            // The capture never began: the file of that name is not touched.
            QCOMPARE(pictures(), QStringList {"100.png"});
            QCOMPARE(QImage(stale).size(), QSize(10, 10));
        } else {
            // The old file was already deleted when the tap came, and the cancelled capture must
            // not write a new one.
            QVERIFY(pictures().isEmpty());
        }
        // Nothing else was closed.
        QCOMPARE(VelkoDialog::openDialogs(), QList<VelkoDialog *> {belowDialog});
        QVERIFY(belowDialog->isVisible());
        QVERIFY(!belowTask.isReady());
        QVERIFY(screen->isVisible());
    }

    void neverClosesBeforeTheFileIsWritten()
    {
        auto task = ShowImage::render(screen.get(), QStringLiteral("58mm"), receipt(QStringLiteral("58mm")));
        QTRY_VERIFY(preview() && !preview()->isLoading());
        const QString file = AppPaths::filePath(QStringLiteral("0.png"));
        int elapsed = 0;
        while (!task.isReady() && elapsed < 3000) {
            // Looks before the clock moves, so "elapsed" is the time at which the file was seen.
            // Steps of 10 ms keep the limits sharp.
            QVERIFY2(!QFile::exists(file) || elapsed >= 1200, "written before the capture");
            env->clock->advance(10);
            elapsed += 10;
            settle();
            if (task.isReady()) {
                // The file must load at the moment the task is ready, since the caller may print
                // it right away.
                QVERIFY(!QImage(file).isNull());
                QVERIFY(elapsed >= 1300);
            }
        }
        QCOMPARE(runTask(std::move(task)), file);
        QVERIFY(elapsed < 1400);
    }

    void darkThemeStillCapturesDarkTextOnWhite()
    {
        ThemeApplier::apply(true);
        auto task = ShowImage::render(screen.get(), QStringLiteral("80mm"), receipt(QStringLiteral("80mm")));
        QTRY_VERIFY(preview() && !preview()->isLoading());
        QPixmap onScreen = screen->grab();
        // Stops at 1000 ms, while the dialog is still open to be drawn. capture() below needs to
        // find the preview, so this must stay under 1300.
        env->clock->advance(1000);
        settle();
        {
            // The dialog as the cashier sees it, drawn over its screen.
            QPainter p(&onScreen);
            for (VelkoDialog *d : VelkoDialog::openDialogs())
                p.drawPixmap(d->geometry().topLeft() - screen->geometry().topLeft(), d->grab());
        }
        keep(onScreen.toImage(), QStringLiteral("showimage-dark-dialog.png"));
        const std::optional<QString> file = capture(task);
        QVERIFY(file);
        // A format with alpha lets the loop below notice see-through pixels.
        const QImage picture = QImage(*file).convertToFormat(QImage::Format_ARGB32);
        keep(picture, QStringLiteral("showimage-receipt.png"));

        qsizetype white = 0, dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                QCOMPARE(c.alpha(), 255);
                // Text is grey at most where it is smoothed: never coloured.
                QVERIFY(qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8);
                // Adds one for each pixel that passes the test; mid greys count for neither sum.
                white += c.lightness() > 245;
                dark += c.lightness() < 60;
            }
        const qsizetype all = qsizetype(picture.width()) * picture.height();
        // More than 60 percent must be white and more than 2 percent dark. In a picture of 550 by
        // 1000 that is over 330000 and over 11000 pixels, so neither a dark background nor a blank
        // page passes.
        QVERIFY(white > all * 3 / 5);
        QVERIFY(dark > all / 50);
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white));
    }

    void readyToPrintShowsThePicture()
    {
        const QString file = AppPaths::filePath(QStringLiteral("417.png"));
        QImage demo(550, 300, QImage::Format_RGB32);
        demo.fill(Qt::white);
        QVERIFY(demo.save(file));
        auto *part = new ShowImg(file, screen.get());
        auto task = velkoAlert::openAlertDialog(screen.get(), part);
        const QList<QLabel *> labels = part->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == u"Ready to print"; }));
        // The picture is shown at its own size, not scaled to the dialog.
        QCOMPARE(part->picture()->pixmap().size(), QSize(550, 300));
        tapThroughWindow(topDialog(), QPoint(3, 3));
        QTRY_VERIFY(task.isReady());
        // Closing by a tap on the barrier gives an empty result here too.
        QCOMPARE(runTask(std::move(task)), std::nullopt);
    }
};

TAVIKORN_TEST_MAIN(TestShowImage)
#include "tst_showimage.moc"
