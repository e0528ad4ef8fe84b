/*
 * Checks the model behind the recipe line form without opening a window: the fields a mode shows,
 * what check() complains of and the line that line() hands back. A test builds its model from a
 * raw material or an earlier line, a flag for editing, a mode and a fixed day, may then set values
 * as the form would, and reads the outcome. The tests share nothing but that day and the flour
 * material, so their order does not matter.
 */
#include "TestMain.h"
#include "inventory/ReceipeDialogModel.h"

using Field = ReceipeDialogModel::Field;

namespace {

// A fixed day keeps the default stock date and the limit of tomorrow independent of the machine's
// calendar.
const QDate kToday(2026, 12, 15);

// Bought in kg (id 1) and used in g (id 2); with sameUnits both are kg, which leaves one unit to
// choose.
ReceipeStockPojo flour(bool sameUnits = false)
{
    ReceipeStockPojo m;
    m.recipeItemId = u"1"_qs;
    m.recipeItemName = u"Flour"_qs;
    m.purchasedUnitId = u"1"_qs;
    m.purchasedUnitName = u"kg"_qs;
    m.usedUnitId = sameUnits ? u"1"_qs : u"2"_qs;
    m.usedUnitName = sameUnits ? u"kg"_qs : u"g"_qs;
    m.price = u"45"_qs;
    m.inStock = u"20"_qs;
    return m;
}

} // namespace

// The recipe line form.
class TestReceipeDialogModel : public QObject
{
    Q_OBJECT

private slots:
    void aNewAddLineOpensReady()
    {
        const ReceipeDialogModel m(flour(), false, u"add"_qs, kToday);
        QCOMPARE(m.quantity, u"1"_qs);
        QCOMPARE(m.price, u"45"_qs);
        QVERIFY(m.shows(Field::Price));
        QVERIFY(m.shows(Field::Date));
        // The unit is not asked for here, so the line below takes the purchased one, kg.
        QVERIFY(!m.shows(Field::Unit));
        QVERIFY(!m.check().any());
        const ReceipeStockPojo line = m.line();
        QCOMPARE(line.unitId, u"1"_qs);
        QCOMPARE(line.unitName, u"kg"_qs);
        QCOMPARE(line.stockDate, u"2026-12-15"_qs);
        // The material's stock of 20 is not carried into the line.
        QCOMPARE(line.inStock, u""_qs);
        QCOMPARE(m.title(), u"Flour"_qs);
    }

    void reconcileShowsQuantityUnitAndComment()
    {
        ReceipeDialogModel m(flour(), false, u"reconcile"_qs, kToday);
        QVERIFY(m.shows(Field::Quantity));
        QVERIFY(m.shows(Field::Unit));
        QVERIFY(m.shows(Field::Comment));
        QVERIFY(!m.shows(Field::Date));
        QVERIFY(!m.shows(Field::Price));
        // check() gives a text key, not a translated text. The comment is required in this mode.
        QCOMPARE(m.check().comment, u"empty_comment"_qs);
        m.comment = u"counted"_qs;
        m.unitId = u"2"_qs;
        // The date field is hidden, yet the line still carries today's date.
        QCOMPARE(m.line().stockDate, u"2026-12-15"_qs);
        QCOMPARE(m.line().unitName, u"g"_qs);
    }

    void equalUnitsGiveOneChoice_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("minus") << "minus";
        QTest::newRow("reconcile") << "reconcile";
    }
    void equalUnitsGiveOneChoice()
    {
        QFETCH(QString, mode);
        QCOMPARE(ReceipeDialogModel(flour(true), false, mode, kToday).units().size(), 1);
        QCOMPARE(ReceipeDialogModel(flour(false), false, mode, kToday).units().size(), 2);
    }

    void anEditedLineKeepsItsValues()
    {
        ReceipeStockPojo line = flour().asLine();
        line.addStock = u""_qs;
        line.unitId = u"2"_qs;
        line.stockDate = u"2026-12-01"_qs;
        line.price = u""_qs;
        ReceipeDialogModel m(line, true, u"minus"_qs, kToday);
        QCOMPARE(m.unitId, u"2"_qs);
        QCOMPARE(m.initialDate(), QDate(2026, 12, 1));
        // The emptied addStock is kept as it is and does not fall back to the "1" of a new line.
        QCOMPARE(m.check().quantity, u"empty_qty"_qs);
        m.setDate(QDate(2026, 12, 17)); // after tomorrow: refused
        QCOMPARE(m.line().stockDate, u"2026-12-01"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestReceipeDialogModel)
#include "tst_receipedialogmodel.moc"
