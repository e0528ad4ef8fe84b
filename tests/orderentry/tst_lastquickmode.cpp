/*
 * Runs the order screen in quick mode and reads the strip of the last quick order through its
 * labels. StripFixture writes the settings and payment types, a test stores an order as JSON text
 * under last_quick_order, and show() follows so that all of it is in place when the screen comes
 * up. Later changes to the stored order are brought to the strip by clearData() on the screen
 * state and then settle().
 */
#include "CouponFixture.h"
#include "app/AppWiring.h"
#include "catalog/DBPaymentType.h"
#include "checkout/CheckoutParts.h"
#include "orderentry/LastQuickModeUI.h"

#include <QLabel>

// The last quick order's strip: what it shows of the stored order, and that it follows the
// setting as orders are paid and the outlet signs out.
class TestLastQuickMode : public QObject
{
    Q_OBJECT

    struct StripFixture : CouponFixture {
        // The loop pairs id "1" with Cash, "2" with Card and "3" with UPI, as the list is read at
        // i - 1.
        StripFixture()
        {
            LastQuickModeUI::install();
            KeyConst::saveVal("quick_mode", true);
            KeyConst::saveString("currency", "Rs");
            for (int i = 1; i <= 3; ++i) {
                PaymentMode mode;
                mode.id = QString::number(i);
                mode.type = QStringList {u"Cash"_qs, u"Card"_qs, u"UPI"_qs}.at(i - 1);
                DBPaymentType::addType(mode);
            }
        }
        ~StripFixture()
        {
            // The null keeps the base fixture, whose destructor runs after this one, from meeting
            // a dangling pointer.
            delete screen;
            screen = nullptr;
            PlaceOrder::parts().lastQuickMode = {};
        }
        LastQuickModeUI *ui() const { return find<LastQuickModeUI>(u"lastQuickMode"_qs); }
        // Also false when the widget is not found at all, so showsTheStoredOrder checks ui() on
        // its own first.
        bool stripShown() const { return ui() && ui()->strip()->isVisible(); }
        // A missing label reads as empty text, which fails the comparison instead of crashing the
        // test.
        QString text(const char *name) const
        {
            QLabel *l = find<QLabel>(QLatin1String(name));
            return l ? l->text() : QString();
        }
    };

    static QString order(const char *orderNo, const char *token, const char *amount)
    {
        return JsonText::dump(Json {{"order_no", orderNo}, {"token", token}, {"amount", amount}});
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase()
    {
        AppWiring::install();
        CheckoutParts::install();
    }
    void showsTheStoredOrder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("amount");
        QTest::newRow("no quick order yet") << "" << false << "";
        QTest::newRow("a paid order") << order("T4-0012", "12", "150") << true << "Rs 150.00";
        QTest::newRow("without an order number") << order("", "12", "150") << false << "";
        QTest::newRow("not JSON") << "oops" << false << "";
    }
    void showsTheStoredOrder()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        QFETCH(QString, amount);
        StripFixture f;
        KeyConst::saveString("last_quick_order", stored);
        f.show();
        QVERIFY(f.ui() && f.ui()->isVisible());
        QCOMPARE(f.stripShown(), shown);
        // A hidden strip has no texts to compare, so those rows leave the amount empty.
        if (!shown)
            return;
        QCOMPARE(f.text("lastQuickAmount"), amount);
        QCOMPARE(f.text("lastQuickToken"), u"12"_qs);
        QCOMPARE(f.text("lastQuickOrderNo"), u"T4-0012"_qs);
        QVERIFY(f.find<QLabel>(u"lastQuickToken"_qs)->font().pixelSize()
            > f.find<QLabel>(u"lastQuickOrderNo"_qs)->font().pixelSize());
        saveScreenshot(&f.frame, u"quick-mode-strip"_qs);
    }

    // Signed out and in again, nothing shows until the next quick order has been paid, and the
    // order just paid shows once the screen clears it.
    void followsPaidOrdersAndSignOut()
    {
        StripFixture f;
        KeyConst::saveString("last_quick_order", order("T4-0007", "7", "80"));
        QVERIFY(KeyConst::logoutOutlet());
        // The outlet's keys are written again by hand, as a new sign-in, before the screen opens.
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("brand_id", "gravi174");
        f.show();
        QVERIFY(!f.stripShown());
        f.state().clearData();
        settle();
        QVERIFY(!f.stripShown());
        KeyConst::saveString("last_quick_order", order("T4-0008", "8", "95.5"));
        // Storing the order does not change the strip by itself; it appears after clearData()
        // below.
        QVERIFY(!f.stripShown());
        f.state().clearData();
        settle();
        QVERIFY(f.stripShown());
        QCOMPARE(f.text("lastQuickToken"), u"8"_qs);
        QCOMPARE(f.text("lastQuickAmount"), u"Rs 95.50"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestLastQuickMode)
#include "tst_lastquickmode.moc"
