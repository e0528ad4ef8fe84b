#include "TestMain.h"
#include "UiTestHelpers.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <optional>

namespace {

// A coloured block that stands for a screen or a page's content.
QLabel *block(const char *colour, const QSize &minimum = {})
{
    auto *l = new QLabel;
    l->setStyleSheet(QStringLiteral("background:%1;").arg(QLatin1String(colour)));
    l->setMinimumSize(minimum);
    return l;
}

// What the display shows: the root window's pixels, as a VNC server reads them.
QImage rootWindow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The points of `dialog` that the display must show as the dialog draws them, the part's middle
// and the barrier (or the page) near a corner, with what the dialog draws there.
QList<std::pair<QPoint, QColor>> expectedOf(VelkoDialog *dialog)
{
    const QImage own = dialog->grab().toImage();
    QList<std::pair<QPoint, QColor>> points;
    for (const QPoint at : {dialog->part()->mapTo(dialog, dialog->part()->rect().center()), QPoint(12, 12)})
        points.append({dialog->mapToGlobal(at), own.pixelColor(at)});
    return points;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

QString shownWrong(const QList<std::pair<QPoint, QColor>> &expected)
{
    const QImage shown = rootWindow();
    for (const auto &[at, colour] : expected)
        if (!near(shown.pixelColor(at), colour))
            return QStringLiteral("at %1,%2 the display shows %3, the dialog draws %4")
                .arg(at.x())
                .arg(at.y())
                .arg(shown.pixelColor(at).name(), colour.name());
    return QString();
}

} // namespace

// Many counter terminals run a bare X session, with no compositing manager: a page over a page,
// or an alert over a screen, must show there as the cashier would see it anywhere else, also while
// what lies beneath repaints (a cursor blinks, a list refreshes). A translucent window is drawn
// there by the X server on its own, which a screen reader (a VNC server, a capture) need not see
// change: no dialog window has an alpha channel, and the host shows under the barrier as the
// dialog's own picture of it.
class TestBareDisplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display without a window manager: ctest runs it on an Xvfb of its own");
    }
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        env.reset();
    }

    void dialogShowsOnTheScreen_data()
    {
        QTest::addColumn<bool>("overPage"); // the upper dialog opens over a page, not over the screen
        QTest::addColumn<int>("kind");
        QTest::newRow("alert over the screen") << false << int(VelkoDialog::Alert);
        QTest::newRow("sheet over the screen") << false << int(VelkoDialog::Sheet);
        QTest::newRow("page over the screen") << false << int(VelkoDialog::Page);
        QTest::newRow("alert over a page (stock alert over the sync)") << true << int(VelkoDialog::Alert);
        QTest::newRow("page over a page (success over the payment)") << true << int(VelkoDialog::Page);
    }
    void dialogShowsOnTheScreen()
    {
        QFETCH(bool, overPage);
        QFETCH(int, kind);
        QWidget screen;
        screen.setGeometry(40, 0, 900, 640);
        QLabel *screenContent = block("#c03030");
        screenContent->setParent(&screen);
        screenContent->setGeometry(screen.rect());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        QWidget *context = screenContent;
        std::optional<QCoro::Task<std::optional<QVariant>>> lower;
        QLabel *lowerPage = nullptr;
        if (overPage) {
            lowerPage = block("#30a030");
            lower.emplace(VelkoDialog::run(new VelkoDialog(&screen, lowerPage, VelkoDialog::Page, true)));
            QVERIFY(QTest::qWaitForWindowExposed(VelkoDialog::of(lowerPage)));
            context = lowerPage;
        }
        QLabel *part = block("#3030c0", QSize(300, 160));
        auto upper = VelkoDialog::run(new VelkoDialog(context, part, VelkoDialog::Kind(kind), true));
        VelkoDialog *dialog = VelkoDialog::of(part);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        for (VelkoDialog *open : VelkoDialog::openDialogs(true))
            QVERIFY2(!open->windowHandle()->format().hasAlpha(), "a dialog is a translucent window");
        const auto expected = expectedOf(dialog);
        // The display shows the dialog once it is drawn...
        QTRY_VERIFY2(shownWrong(expected).isEmpty(), qPrintable(shownWrong(expected)));

        // ...and still does right after what lies beneath has painted itself again.
        screenContent->repaint();
        QString wrong = shownWrong(expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (lowerPage) {
            lowerPage->repaint();
            wrong = shownWrong(expected);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
};

TAVIKORN_TEST_MAIN(TestBareDisplay)
#include "tst_baredisplay.moc"
