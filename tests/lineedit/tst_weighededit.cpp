/*
 * Tests UpdateDishState, the state behind the line editor, on weighed lines and without opening a
 * widget. A dish is stored in the catalogue, a cart line is built for it with WeighedLine, and
 * that line becomes the sole entry of the global AppConst::dishorederlist before the editor opens
 * on index 0. The tests then change weight, amount or unit through the setters and save, and the
 * outcome is read back from the same list. Because the list outlives a test, it is emptied both
 * before and after each one.
 */
#include "TestMain.h"
#include "WeighedDishFixture.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lineedit/UpdateDishState.h"
#include "lineedit/WeighedLine.h"

using namespace WeighedDishFixture;

namespace {

// The editor is opened with a cart line and not with the dish, so the dish has to be stored first.
// A failed QVERIFY2 marks the test as failed but returns from this helper only, and the caller
// runs on.
void storeWeighedDish(const DishPojo &d)
{
    QString error;
    QVERIFY2(DBDishes::addDishes(Json::array({d.toJson()}), &error), qPrintable(error));
}

// The line the weight dialog would have added for `weight` in the purchase (or used) unit.
DishOrderPojo weighedCartLine(const DishPojo &d, const QString &weight, bool used = false, const QString &open = {})
{
    // The unit is set before weCal so that the weight is priced in it: 250 means grams with `used`
    // and kilograms without.
    WeighedLine w(d);
    used ? w.setUsedUnit() : w.setPurchaseUnit();
    w.weCal(true, weight, QString(), open);
    return w.newLine(QStringLiteral("1"), QString(), false);
}

} // namespace

// The line editor's weight section: weight and amount following each other, and the save.
class TestWeighedEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // The line is both the list's entry and the editor's input, and the 0 passed here is its index
    // in the list. saved() reads the same slot, so the two must stay in step.
    static UpdateDishState openOn(const DishOrderPojo &line)
    {
        AppConst::dishorederlist = {line};
        UpdateDishState s(line, 0, false);
        s.setData();
        return s;
    }

    // A refused save is logged and the list entry is returned as it stands, which is then the line
    // the editor was opened on. With an empty list, value(0) gives a default line instead of
    // reading out of range.
    static DishOrderPojo saved(UpdateDishState &s)
    {
        const UpdateDishState::SaveResult r = s.save();
        if (!r.saved)
            qWarning().noquote() << "not saved:" << r.message;
        return AppConst::dishorederlist.value(0);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        addKiloGram();
        AppConst::dishorederlist.clear();
    }
    void cleanup()
    {
        AppConst::dishorederlist.clear();
        env.reset();
    }

    void amountMode_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("price");
        // The dish costs 200 a kilogram. An amount of 50 buys 50 / 200 = 0.25 kg, which is under
        // one kilogram and so becomes 250.0 grams; 300 buys 1.5 kg and stays in kilograms.
        QTest::newRow("50 in grams") << "50"
                                     << "250.0"
                                     << "GRAM" << 50.0;
        QTest::newRow("300 in kilograms") << "300"
                                          << "1.5"
                                          << "KILOGRAM" << 300.0;
    }
    void amountMode()
    {
        QFETCH(QString, amount);
        QFETCH(QString, weight);
        QFETCH(QString, unit);
        QFETCH(double, price);
        const DishPojo d = dishA(QStringLiteral("200"), QStringLiteral("200"));
        storeWeighedDish(d);
        UpdateDishState s = openOn(weighedCartLine(d, QStringLiteral("1")));
        s.setWeightMode(false);
        s.setAmountText(amount);
        QCOMPARE(s.weightText, weight);
        QCOMPARE(s.weighedLine().unitName(), unit);
        QCOMPARE(s.weighedLine().price(), price);
        // The line was opened as 1 KILOGRAM, so the grams row also shows that the unit changed by
        // the amount reaches the saved line.
        QCOMPARE(saved(s).unitname, unit);
    }

    void weightModeFillsAmount()
    {
        const DishPojo d = dishA(QStringLiteral("200"), QStringLiteral("200"));
        storeWeighedDish(d);
        UpdateDishState s = openOn(weighedCartLine(d, QStringLiteral("1")));
        s.setWeightText(QStringLiteral("0.75"));
        QCOMPARE(s.amountText, QStringLiteral("150.0"));
        s.setWeightText(QStringLiteral("500"));
        // Choosing the used unit keeps the typed 500 and reads it as grams, so the amount follows
        // as 0.5 kg x 200 = 100.0.
        s.chooseUnit(true);
        QCOMPARE(s.amountText, QStringLiteral("100.0"));
        QCOMPARE(saved(s).weight, QStringLiteral("500"));
    }

    // Opening at 2 kg and saving 0.5 kg forces the price fields to be worked out anew: 0.5 x 105 =
    // 52.5 with tax, 0.5 x 100 = 50.0 without, and the tax is the difference, 2.5. The per-dish
    // prices stay those of a whole kilogram.
    void saveWritesWeighedFields()
    {
        const DishPojo d = dishA(QStringLiteral("105"), QStringLiteral("100"));
        storeWeighedDish(d);
        UpdateDishState s = openOn(weighedCartLine(d, QStringLiteral("2")));
        s.setWeightText(QStringLiteral("0.5"));
        const DishOrderPojo out = saved(s);
        QCOMPARE(out.price, QStringLiteral("52.5"));
        QCOMPARE(out.price_without_tax, QStringLiteral("50.0"));
        QCOMPARE(out.tax_amt, QStringLiteral("2.5"));
        QCOMPARE(out.priceperdish, QStringLiteral("105.0"));
        QCOMPARE(out.priceper_without_tax, QStringLiteral("100.0"));
        QCOMPARE(out.weight, QStringLiteral("0.500"));
        QCOMPARE(out.purchase_nm, QStringLiteral("KILOGRAM"));
    }

    void unchangedSaveKeepsTheLine()
    {
        const DishPojo d = dishA();
        storeWeighedDish(d);
        // A line in grams is used because the editor has to take the unit from the line; reading
        // 250 as kilograms would change both unit and price.
        const DishOrderPojo line = weighedCartLine(d, QStringLiteral("250"), true);
        UpdateDishState s = openOn(line);
        const DishOrderPojo out = saved(s);
        QCOMPARE(out.weight, line.weight);
        QCOMPARE(out.unitname, QStringLiteral("GRAM"));
        QCOMPARE(out.price, line.price);
        QCOMPARE(out.price_without_tax, line.price_without_tax);
    }

    void clearedWeightIsRefused()
    {
        const DishPojo d = dishA();
        storeWeighedDish(d);
        UpdateDishState s = openOn(weighedCartLine(d, QStringLiteral("1")));
        s.setWeightText(QString());
        // save() is called directly here, since saved() would drop the message that this test
        // compares.
        const UpdateDishState::SaveResult r = s.save();
        QVERIFY(!r.saved);
        QCOMPARE(r.message, tr_("txt_fill_data"));
    }

    void openPriceKeptUnderBothFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::newRow("tax included") << "1";
        QTest::newRow("tax added") << "0";
    }
    void openPriceKeptUnderBothFlags()
    {
        QFETCH(QString, flag);
        DishPojo d = dishA();
        d.allowOpenPrice = QStringLiteral("true");
        d.taxData = {weighedTax(QStringLiteral("5"), flag)};
        storeWeighedDish(d);
        const DishOrderPojo line = weighedCartLine(d, QStringLiteral("1"), false, QStringLiteral("420"));
        UpdateDishState s = openOn(line);
        const DishOrderPojo out = saved(s);
        // The expected values come from the line itself, so under either flag the typed 420 must
        // pass through opening and saving without tax being taken off or added a second time.
        QCOMPARE(out.priceperdish, line.priceperdish);
        QCOMPARE(out.priceper_without_tax, line.priceper_without_tax);
        QCOMPARE(out.price, line.price);
    }
};

TAVIKORN_TEST_MAIN(TestWeighedEdit)
#include "tst_weighededit.moc"
