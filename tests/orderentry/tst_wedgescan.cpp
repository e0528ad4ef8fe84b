#include "FakeClock.h"
#include "OrderScreenFixture.h"
#include "PunchFixture.h"
#include "UiTestHelpers.h"
#include "WedgeKeys.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "checkout/CheckoutParts.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/SearchDish.h"
#include "ui/fields/VelkoSearch.h"

#include <QLabel>
#include <QLineEdit>

// A keyboard-wedge scanner typing on the order screen puts the dish in the cart.
class TestWedgeScan : public QObject
{
    Q_OBJECT

    static void typeScan(PunchFixture &f, QWidget *window, const QString &code)
    {
        WedgeKeys(window->windowHandle(), *f.env.clock).scan(code);
    }

    static bool cartRowNamed(QWidget *screen, const QString &name)
    {
        const QList<QLabel *> names = screen->findChildren<QLabel *>(u"cartItemName"_qs);
        return std::any_of(names.begin(), names.end(), [&](QLabel *l) { return l->text() == name && l->isVisible(); });
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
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

    // On an outlet whose menu is the dish search: a barcode typed into the search field and Enter
    // only searches, even with the keys handled back to back behind a busy window; a scanner's
    // burst is a scan, into the field or not, even when its keys wait behind that work. A scan
    // after it shows the keys have all been handled.
    void typedOrScannedOnTheDishSearch_data()
    {
        QTest::addColumn<bool>("intoTheField");
        QTest::addColumn<int>("pressGap");
        QTest::addColumn<int>("handledGap");
        QTest::addColumn<QStringList>("cart");
        const QStringList once {u"Tea x1"_qs};
        const QStringList twice {u"Tea x2"_qs};
        QTest::newRow("typed, handled back to back") << true << 180 << 0 << once;
        QTest::newRow("typed, handled as typed") << true << 180 << 180 << once;
        QTest::newRow("scanned into the field, handled late") << true << 20 << 400 << twice;
        QTest::newRow("scanned, no field focused") << false << 20 << 20 << twice;
    }
    void typedOrScannedOnTheDishSearch()
    {
        QFETCH(bool, intoTheField);
        QFETCH(int, pressGap);
        QFETCH(int, handledGap);
        QFETCH(QStringList, cart);
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        auto *search = screen->findChild<SearchDish *>(u"dishSearch"_qs);
        QVERIFY(search && search->isVisible());
        QLineEdit *field = search->field()->lineEdit();
        if (intoTheField) {
            tapThroughWindow(field);
            QTRY_VERIFY(field->hasFocus());
        } else if (QWidget *focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        WedgeKeys keys(f.window.windowHandle(), *f.env.clock);
        keys.type(u"9CH01"_qs, pressGap, handledGap);
        if (intoTheField)
            QCOMPARE(field->text(), u"9CH01"_qs);
        keys.scan(u"9CH01"_qs);
        QTRY_COMPARE(OrderScreenFixture::cart(), cart);
        settle();
        QCOMPARE(OrderScreenFixture::cart(), cart);
    }
};

TAVIKORN_TEST_MAIN(TestWedgeScan)
#include "tst_wedgescan.moc"
