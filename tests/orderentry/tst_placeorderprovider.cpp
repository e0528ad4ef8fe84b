/*
 * Checks how the order screen's settings provider takes its values from the stored settings. Tests
 * save settings through KeyConst inside a TestEnv, build a provider and call getConfig() to reload
 * at once, or let the event loop run the provider's own first reload. The remaining cases cover
 * values that depend on each other or on earlier reloads, the category list, the shared tax flag
 * in OrderValues and the online count.
 */
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "orders/OrderValues.h"

#include <QSignalSpy>

namespace {

// The keys stand in the same order as the getters in dineinSwitches(). A new switch needs an entry
// in both and a higher count in the final comparison of the table service test.
const char *const DINEIN_SWITCHES[]
    = {"default_dinein", "dinein_view", "edit_dinein_qty", "dinein_user_selection", "kot_without_print"};

QList<bool> dineinSwitches(const PlaceOrderProvider &p)
{
    return {p.defaultDinein(), p.dineinView(), p.editDineinQty(), p.dineinUserSelection(), p.kotWithoutPrint()};
}

void storeDineinSwitches(bool on)
{
    // QVERIFY leaves only this helper when a save fails; the failure is recorded, but the calling
    // test carries on.
    for (const char *key : DINEIN_SWITCHES)
        QVERIFY(KeyConst::saveVal(key, on));
}

} // namespace

class TestPlaceOrderProvider : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // Until its first reload has run, a new provider holds its construction values.
    void constructionValuesUntilLoaded()
    {
        TestEnv env;
        PlaceOrderProvider p;
        // The spy is connected before the event loop gets to run, so the first reload's signal
        // cannot be missed.
        QSignalSpy changed(&p, &PlaceOrderProvider::changed);
        QCOMPARE(p.colorStyle(), u"multi"_qs);
        QCOMPARE(p.showPriceWt(), u"true"_qs);
        QCOMPARE(p.listType(), QString());
        QCOMPARE(p.currency(), QString());
        QCOMPARE(p.dval(), 2);
        QCOMPARE(p.onlineCnt(), -1);
        // Waiting runs the event loop, which lets the pending first reload happen. Until then the
        // values above are those set at construction.
        QTRY_COMPARE(changed.count(), 1);
        // Nothing stored: the settings' defaults.
        QCOMPARE(p.colorStyle(), u"multi"_qs);
        // With nothing stored this goes from "true" to empty, so the construction value is not the
        // same as the setting's default. The list type and the currency differ in the same way.
        QCOMPARE(p.showPriceWt(), QString());
        QCOMPARE(p.listType(), u"grid"_qs);
        QCOMPARE(p.currency(), u" "_qs);
        QCOMPARE(p.dval(), 2);
        QCOMPARE(p.onlineCnt(), -1);
        QVERIFY(p.showCategory().isEmpty());
    }

    void storedValues()
    {
        TestEnv env;
        for (const auto &[key, value] :
            {std::pair {"menu_ui", "horizontal"}, {"listType", "list"}, {"colorstyle", "singlecolor"},
                {"currency", "Rs"}, {"dval", "3"}, {"show_pricewt", "true"}, {"type", "1"}})
            QVERIFY(KeyConst::saveString(key, value));
        for (const char *key : {"cart_item_img", "quick_mode", "shitting", "manual_remove_tax", "remove_tax_price",
                 "discount_price_without_tax", "qr_cart_item", "2digit_displaytoken"})
            QVERIFY(KeyConst::saveVal(key, true));
        PlaceOrderProvider p;
        // Saving alone changes nothing in the provider; the stored "singlecolor" shows only after
        // getConfig().
        QCOMPARE(p.colorStyle(), u"multi"_qs);
        p.getConfig();
        QCOMPARE(p.menuUI(), u"horizontal"_qs);
        QCOMPARE(p.listType(), u"list"_qs);
        QCOMPARE(p.colorStyle(), u"singlecolor"_qs);
        // A space is added after the stored currency, "Rs" becoming "Rs ", which also explains the
        // single space when none is stored.
        QCOMPARE(p.currency(), u"Rs "_qs);
        QCOMPARE(p.dval(), 3);
        QCOMPARE(p.showPriceWt(), u"true"_qs);
        QCOMPARE(p.type(), u"1"_qs);
        QVERIFY(p.cartItemImg() && p.quickMode() && p.sitting() && p.manualRemoveTax() && p.removeTaxPrice());
        QVERIFY(p.discountPriceWithoutTax() && p.qrCartItem() && p.digitDisplayToken());
    }

    // The dine-in switches are read only for table service; any other type keeps what they were.
    void dineinSwitchesOnlyForTableService_data()
    {
        QTest::addColumn<QStringList>("types"); // one reload per entry; the switches on for the first
        QTest::addColumn<bool>("on");
        QTest::newRow("table service") << QStringList {"3"} << true;
        QTest::newRow("never table service") << QStringList {"1"} << false;
        // The first reload reads the switches as on. The second finds them stored as off but has
        // type 1, so they are not read and stay on.
        QTest::newRow("table service, then take-away") << QStringList {"3", "1"} << true;
        QTest::newRow("table service, then none") << QStringList {"3", ""} << true;
        // Here the second reload is for table service again, so it does read the switches and
        // turns them off.
        QTest::newRow("table service twice") << QStringList {"3", "3"} << false;
    }
    void dineinSwitchesOnlyForTableService()
    {
        QFETCH(QStringList, types);
        QFETCH(bool, on);
        TestEnv env;
        PlaceOrderProvider p;
        for (int i = 0; i < types.size(); ++i) {
            // On for the first reload and off for later ones, so the final values tell which
            // reload last read them.
            storeDineinSwitches(i == 0);
            QVERIFY(KeyConst::saveString("type", types[i]));
            p.getConfig();
        }
        QCOMPARE(dineinSwitches(p), QList<bool>(5, on));
    }

    void shownCategories_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty: all") << "" << QStringList {};
        // Numbers and texts both come out as texts, so [3,"4"] gives "3" and "4".
        QTest::newRow("numbers and texts") << "[3,\"4\"]" << QStringList {"3", "4"};
        QTest::newRow("empty list") << "[]" << QStringList {};
        QTest::newRow("not a list") << "{\"a\":1}" << QStringList {};
        // A value that cannot be read as a list gives the same empty result as no value, which
        // stands for all categories.
        QTest::newRow("not JSON") << "3,4" << QStringList {};
    }
    void shownCategories()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, ids);
        TestEnv env;
        QVERIFY(KeyConst::saveString("show_category", stored));
        PlaceOrderProvider p;
        p.getConfig();
        QCOMPARE(p.showCategory(), ids);
    }

    // Without the remove-taxes switch the taxes are back on, with or without an order screen.
    void taxesBackWithoutTheSwitch_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::newRow("switch off") << false;
        QTest::newRow("switch on") << true;
    }
    void taxesBackWithoutTheSwitch()
    {
        QFETCH(bool, manual);
        TestEnv env;
        QVERIFY(KeyConst::saveVal("manual_remove_tax", manual));
        PlaceOrderProvider p;
        // Set just before the reload, so a false afterwards can only come from getConfig().
        OrderValues::taxRemoved = true;
        p.getConfig();
        QCOMPARE(OrderValues::taxRemoved, manual);
        // The flag is static and would otherwise carry over into the tests that follow.
        OrderValues::taxRemoved = false;
    }

    void onlineCount()
    {
        TestEnv env;
        PlaceOrderProvider p;
        QSignalSpy changed(&p, &PlaceOrderProvider::changed);
        p.setOnlineCnt(0);
        QCOMPARE(p.onlineCnt(), 0);
        // The setter signals at once. The event loop has not run here, so the provider's own first
        // reload is not part of the count.
        QCOMPARE(changed.count(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestPlaceOrderProvider)
#include "tst_placeorderprovider.moc"
