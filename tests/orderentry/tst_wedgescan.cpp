#include "FakeClock.h"
#include "PunchFixture.h"
#include "UiTestHelpers.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "orderentry/PlaceOrder.h"

#include <QLabel>

// A keyboard-wedge scanner typing on the order screen puts the dish in the cart.
class TestWedgeScan : public QObject
{
    Q_OBJECT

    static void typeScan(PunchFixture &f, QWidget *window, const QString &code)
    {
        for (QChar c : code) {
            f.env.clock->advance(20);
            QTest::keyClick(window->windowHandle(), Qt::Key(c.unicode()));
        }
        f.env.clock->advance(20);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }

    static bool cartRowNamed(QWidget *screen, const QString &name)
    {
        const QList<QLabel *> names = screen->findChildren<QLabel *>(u"cartItemName"_qs);
        return std::any_of(names.begin(), names.end(), [&](QLabel *l) { return l->text() == name && l->isVisible(); });
    }

private slots:
    void scanAddsLine_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("screen shown") << true;
        QTest::newRow("screen hidden") << false;
    }
    void scanAddsLine()
    {
        QFETCH(bool, shown);
        PunchFixture f;
        CuisinePojo c;
        c.cuisineId = u"1"_qs;
        c.cuisineName = u"Drinks"_qs;
        QVERIFY(DBCuisine::addCuisine(c) > 0);
        QWidget window;
        window.resize(1000, 700);
        auto *cover = new QWidget(&window);
        cover->resize(1000, 700);
        auto *screen = new PlaceOrder(f.window.scope, PlaceOrderState::Host(), &window);
        screen->resize(1000, 700);
        // Another page over the order screen, as when a route is pushed on top of it.
        if (shown)
            cover->hide();
        else
            screen->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        settle();

        typeScan(f, &window, u"789"_qs);
        auto *cartList = screen->findChild<QWidget *>(u"cartList"_qs);
        QVERIFY(cartList);
        if (shown) {
            QTRY_COMPARE(PunchFixture::cart(), QStringList {u"Tea x1"_qs});
            QTRY_VERIFY(cartRowNamed(screen, u"Tea"_qs));
            QCOMPARE(screen->findChild<QLabel *>(u"scanStrip"_qs)->text(), u"BARCODE: 789"_qs);
        } else {
            settle();
            QVERIFY(AppConst::dishorederlist.isEmpty());
        }
    }
};

TAVIKORN_TEST_MAIN(TestWedgeScan)
#include "tst_wedgescan.moc"
