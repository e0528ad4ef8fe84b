#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "signin/DashboardPage.h"
#include "ui/host/Navigator.h"

#include <QImage>
#include <QToolButton>

namespace {

struct AdminWindow : RouteWindow {
    // `below` is the page the admin area is opened over ("" for none); `staff` is who is signed in.
    bool open(const QString &below, const QString &staff)
    {
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("outlet_type", "1");
        KeyConst::saveString("waiterid", staff);
        const bool shown = show(QSize(1366, 768));
        if (!below.isEmpty()) {
            nav.pushNamed(below);
            settle();
        }
        nav.pushNamed("OutletAdminDashboard");
        env.clock->advance(20);
        settle();
        return shown;
    }
    DashboardPage *admin() const { return qobject_cast<DashboardPage *>(nav.currentPage()); }
};

} // namespace

class TestAdminWayBack : public QObject
{
    Q_OBJECT

private slots:
    // A cashier who opened the admin area from the drawer has no leave tile: the bar's arrow and
    // the back keys take them back to the order screen.
    void backToWhereItWasOpened_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("how");
        for (const char *how : {"arrow", "Escape", "back key"})
            QTest::addRow("cashier from the home screen, %s", how) << "HomeScreen"
                                                                   << "11" << how;
        QTest::newRow("outlet from its dashboard") << "OutletDashboard"
                                                   << ""
                                                   << "arrow";
    }
    void backToWhereItWasOpened()
    {
        QFETCH(QString, below);
        QFETCH(QString, staff);
        QFETCH(QString, how);
        AdminWindow w;
        QVERIFY(w.open(below, staff));
        DashboardPage *admin = w.admin();
        QVERIFY(admin);
        QVERIFY(admin->backButton() && admin->backButton()->isVisible());
        if (how == u"arrow"_qs)
            tapThroughWindow(admin->backButton());
        else
            QTest::keyClick(admin, how == u"Escape"_qs ? Qt::Key_Escape : Qt::Key_Back);
        settle();
        QCOMPARE(w.nav.currentRouteName(), below);
        QCOMPARE(w.nav.depth(), 1);
    }

    // Under the pointer the arrow stays a white arrow on the bar's colour, not a light box.
    void theArrowStaysVisibleUnderThePointer()
    {
        AdminWindow w;
        QVERIFY(w.open("OutletDashboard", {}));
        DashboardPage *admin = w.admin();
        QVERIFY(admin);
        QToolButton *back = admin->backButton();
        QVERIFY(back && back->isVisible());
        QTest::mouseMove(back, back->rect().center());
        QTRY_VERIFY(back->underMouse());
        settle();
        const int light = lightPixels(back);
        QVERIFY2(light > 0 && light * 4 < back->width() * back->height(), qPrintable(QString::number(light)));
        // Only the pointer or a press shows the round: a page opened with the arrow focused
        // shows it on the bar's own colour.
        QTest::mouseMove(admin, admin->rect().center());
        QTRY_VERIFY(!back->underMouse());
        back->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(back->window()));
        back->setFocus();
        QTRY_VERIFY(back->hasFocus());
        settle();
        const QColor corner = back->parentWidget()->grab(back->geometry()).toImage().pixelColor(24, 4);
        const QRect beside(back->geometry().right() + 2, back->geometry().top() + 4, 1, 1);
        QCOMPARE(corner, back->parentWidget()->grab(beside).toImage().pixelColor(0, 0));
    }

    // Opened as the only page there is nothing to go back to: no arrow, and Escape stays.
    void onlyPageHasNoArrow()
    {
        AdminWindow w;
        QVERIFY(w.open({}, {}));
        DashboardPage *admin = w.admin();
        QVERIFY(admin);
        QVERIFY(admin->backButton() && !admin->backButton()->isVisible());
        QTest::keyClick(admin, Qt::Key_Escape);
        settle();
        QCOMPARE(w.nav.currentPage(), admin);
    }

    // The arrow comes back when a page opened over the admin area is closed.
    void arrowStaysAfterATile()
    {
        AdminWindow w;
        QVERIFY(w.open("HomeScreen", "11"));
        DashboardPage *admin = w.admin();
        QVERIFY(admin);
        w.nav.pushNamed("Profile");
        settle();
        QVERIFY(w.nav.pop());
        settle();
        QCOMPARE(w.nav.currentPage(), admin);
        QVERIFY(admin->backButton()->isVisible());
    }
};

TAVIKORN_TEST_MAIN(TestAdminWayBack)
#include "tst_adminwayback.moc"
