/*
 * Checks the form model behind the stock dialog without any window. Each test builds a model from
 * an item, an edit flag, a mode and a fixed today, writes the public entries directly where it
 * needs them, and reads back results such as shows(), check() or line(). As the day is passed in,
 * the expected dates follow from kToday and not from the clock. The expiry test also depends on
 * two saved settings, which it stores before building the model.
 */
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/StockDialogModel.h"

using Field = StockDialogModel::Field;

namespace {

const QDate kToday(2026, 12, 15);

// Expiry tracking is off by default, so that the field lists of the other tests do not depend on
// the saved settings.
StockItemPojo weightItem(const QString &expiry = u"off"_qs)
{
    StockItemPojo s;
    s.stockItemId = u"101"_qs;
    s.stockItemName = u"Butter"_qs;
    s.soldBy = u"weight"_qs;
    s.stockExpiryModule = expiry;
    s.purchasedUnitId = u"1"_qs;
    s.purchasedUnitName = u"kg"_qs;
    s.usedUnitId = u"2"_qs;
    s.usedUnitName = u"g"_qs;
    s.actualStock = u"12.5"_qs;
    return s;
}

StockItemPojo pieceItem()
{
    StockItemPojo s = weightItem();
    s.soldBy = u"each"_qs;
    s.purchasedUnitName = u"pc"_qs;
    // Both units get the same id, as in an item bought and used by piece; together with "each"
    // this leaves no unit to choose.
    s.usedUnitId = s.purchasedUnitId;
    return s;
}

// Asks for each field in a fixed order, so the result can be compared as a list. Expected lists
// have to keep this order, Quantity first and Comment last.
QList<Field> shown(const StockDialogModel &m)
{
    QList<Field> out;
    for (Field f : {Field::Quantity, Field::Date, Field::Unit, Field::Price, Field::Batch, Field::MfgDate,
             Field::ExpDate, Field::Comment})
        if (m.shows(f))
            out.append(f);
    return out;
}

} // namespace

// The stock line form: what each mode shows, the checks, the unit rule and the line it gives.
class TestStockDialogModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // A fresh TestEnv for every test function and data row; cleanup destroys it before the next is
    // made.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void requestShowsTheQuantityAloneAndCarriesTodayAndThePurchasedUnit()
    {
        StockDialogModel m(weightItem(), false, u"request"_qs, kToday);
        QCOMPARE(shown(m), QList<Field> {Field::Quantity});
        m.quantity = u"3"_qs;
        const StockItemPojo line = m.line();
        // The date and the unit are not shown in request, yet the line carries them: today and the
        // purchased unit.
        QCOMPARE(line.stockDate, u"2026-12-15"_qs);
        QCOMPARE(line.unitId, OptText(u"1"_qs));
        QCOMPARE(line.unitName, u"kg"_qs);
        // The item's stock of 12.5 is not passed on in the line.
        QCOMPARE(line.actualStock, u""_qs);
    }

    void reconcileShowsTheUnitsOfAWeightItem()
    {
        StockDialogModel piece(pieceItem(), false, u"reconcile"_qs, kToday);
        QCOMPARE(shown(piece), (QList<Field> {Field::Quantity, Field::Comment}));
        StockDialogModel weight(weightItem(), false, u"reconcile"_qs, kToday);
        QCOMPARE(shown(weight), (QList<Field> {Field::Quantity, Field::Unit, Field::Comment}));
        QCOMPARE(weight.units().size(), 2);
        QCOMPARE(weight.unitId, u"1"_qs); // the purchased one marked
        weight.unitId = u"2"_qs;
        weight.quantity = u"500"_qs;
        weight.comment = u"counted"_qs;
        QCOMPARE(weight.line().unitId, OptText(u"2"_qs));
        // Only unitId was set; the name g follows from it, so the two agree in the line.
        QCOMPARE(weight.line().unitName, u"g"_qs);
        const StockDialogModel pieceLine(pieceItem(), false, u"minus"_qs, kToday);
        // A piece item gives a blank id in minus although its purchased unit is 1.
        QCOMPARE(pieceLine.line().unitId, OptText(u""_qs));
    }

    void expiryFields_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("stockExpiry");
        QTest::addColumn<QString>("brandExpiry");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shown");
        // Three spellings of on, which all have to count. The fields need the item's module, both
        // settings and add mode at once; each later row breaks one of these four.
        QTest::newRow("On, ON, on") << "On"
                                    << "ON"
                                    << "on"
                                    << "add" << true;
        QTest::newRow("setting off") << "on"
                                     << "off"
                                     << "on"
                                     << "add" << false;
        QTest::newRow("brand setting off") << "on"
                                           << "on"
                                           << ""
                                           << "add" << false;
        QTest::newRow("item not tracked") << "off"
                                          << "on"
                                          << "on"
                                          << "add" << false;
        QTest::newRow("another mode") << "on"
                                      << "on"
                                      << "on"
                                      << "minus" << false;
    }
    void expiryFields()
    {
        QFETCH(QString, module);
        QFETCH(QString, stockExpiry);
        QFETCH(QString, brandExpiry);
        QFETCH(QString, mode);
        QFETCH(bool, shown);
        KeyConst::saveString(SettingKey::StockExpiry, stockExpiry);
        KeyConst::saveString(SettingKey::BrandStockExpiry, brandExpiry);
        const StockDialogModel m(weightItem(module), false, mode, kToday);
        QCOMPARE(m.expiryFields(), shown);
        // All three follow the one expiry condition; none may show without the others.
        for (Field f : {Field::Batch, Field::MfgDate, Field::ExpDate})
            QCOMPARE(m.shows(f), shown);
    }

    void editingAScannedLine()
    {
        StockItemPojo scanned = pieceItem().asLine();
        scanned.addStock = u"1"_qs;
        scanned.totalPrice = u"0"_qs;
        scanned.unitId = u""_qs;
        const StockDialogModel m(scanned, true, u"add"_qs, kToday);
        QCOMPARE(m.quantity, u"1"_qs);
        QCOMPARE(m.price, u"0"_qs);
        // A blank stock date stays unset when editing, so line() returns it blank and does not
        // turn it into today.
        QVERIFY(!m.date(Field::Date));
        QCOMPARE(m.line().stockDate, u""_qs);
        QVERIFY(m.isEdit());
    }

    void checksOnConfirm_data()
    {
        // The error columns hold keys, not translated text, since check() gives the key and leaves
        // the wording to its caller.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("quantityError");
        QTest::addColumn<QString>("commentError");
        QTest::newRow("empty quantity") << "add"
                                        << ""
                                        << ""
                                        << "empty_qty"
                                        << "";
        QTest::newRow("reconcile without comment") << "reconcile"
                                                   << "4"
                                                   << ""
                                                   << ""
                                                   << "empty_comment";
        // Only a blank quantity is refused; 0 is an entry.
        QTest::newRow("quantity 0 passes") << "add"
                                           << "0"
                                           << ""
                                           << ""
                                           << "";
        QTest::newRow("minus without comment passes") << "minus"
                                                      << "2"
                                                      << ""
                                                      << ""
                                                      << "";
    }
    void checksOnConfirm()
    {
        QFETCH(QString, mode);
        QFETCH(QString, quantity);
        QFETCH(QString, comment);
        QFETCH(QString, quantityError);
        QFETCH(QString, commentError);
        StockDialogModel m(pieceItem(), false, mode, kToday);
        m.quantity = quantity;
        m.comment = comment;
        m.price = u"."_qs; // a price without digits passes
        const StockDialogModel::Errors e = m.check();
        QCOMPARE(e.quantity, quantityError);
        QCOMPARE(e.comment, commentError);
    }

    // Stock and manufacturing dates stop at tomorrow; a batch may expire years ahead.
    void dateRanges()
    {
        StockDialogModel m(weightItem(u"on"_qs), false, u"add"_qs, kToday);
        QCOMPARE(StockDialogModel::firstDate(), QDate(2018, 1, 1));
        QCOMPARE(m.lastDate(Field::Date), QDate(2026, 12, 16));
        QCOMPARE(m.lastDate(Field::MfgDate), QDate(2026, 12, 16));
        QVERIFY(m.lastDate(Field::ExpDate) >= QDate(2027, 12, 15));
        // With no expiry date set, the picker's starting day falls back to today; after setDate it
        // is the stored day.
        QCOMPARE(m.initialDate(Field::ExpDate), kToday);
        m.setDate(Field::ExpDate, QDate(2027, 12, 15));
        m.setDate(Field::MfgDate, QDate(2027, 1, 1)); // past the range: refused
        QCOMPARE(m.initialDate(Field::ExpDate), QDate(2027, 12, 15));
        QCOMPARE(m.line().expDate, u"2027-12-15"_qs);
        // 2027-01-01 lies after 2026-12-16, the last allowed day, so setDate left the field unset
        // and the line has no manufacturing date.
        QCOMPARE(m.line().mfgDate, u""_qs);
        // The title joins the item name and the purchased unit name.
        QCOMPARE(m.title(), u"Butter kg"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestStockDialogModel)
#include "tst_stockdialogmodel.moc"
