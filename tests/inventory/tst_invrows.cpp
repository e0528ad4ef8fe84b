/*
 * Checks the texts the inventory rows show and the taps they pass to their callbacks. Helpers
 * build stock items and one category; the tests turn them into text directly through InvRowText,
 * or into row widgets added to the fixture's column, which are then read through their labels and
 * tapped. Counters and lists captured by reference in the callbacks record which row was tapped.
 * The expandable section is tested both inside a category row and alone, since its children must
 * survive closing.
 */
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "inventory/InvRowText.h"
#include "inventory/ItemRecipeRow.h"
#include "inventory/ItemRow.h"
#include "inventory/ListItemRow.h"
#include "ui/controls/ExpandableSection.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

StockItemPojo stockItem(const QString &name, const QString &stock, const QString &unit)
{
    StockItemPojo s;
    // The id is the first three letters of the name, so names used together must differ there:
    // Butter, Paneer and Milk give "But", "Pan" and "Mil".
    s.stockItemId = name.left(3);
    s.stockItemName = name;
    s.actualStock = stock;
    s.purchasedUnitName = unit;
    return s;
}

// Three items for three cases: a whole figure with a unit, a long name with a figure of three
// decimals, and an item with neither figure nor unit.
CatInventoryPojo dairy()
{
    CatInventoryPojo c;
    c.cuisineName = u"Dairy and cold storage"_qs;
    c.inventoryItemData = {stockItem(u"Butter"_qs, u"5"_qs, u"box"_qs),
        stockItem(u"Paneer from the local dairy, full cream"_qs, u"12.456"_qs, u"kg"_qs),
        stockItem(u"Milk"_qs, u""_qs, u""_qs)};
    return c;
}

} // namespace

// The inventory rows: their stock and line texts, the category section and the taps they hand on.
class TestInvRows : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUp(Hook | ScreenColumn)); }
    void cleanup() { tearDown(); }

    void stockTexts_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        // A figure that is a number is shown with two decimals, then a space and the unit. Without
        // a unit the space goes too.
        QTest::newRow("a box") << "5"
                               << "box"
                               << "5.00 box";
        QTest::newRow("no unit name") << "5"
                                      << ""
                                      << "5.00";
        QTest::newRow("rounded to two") << "12.456"
                                        << "kg"
                                        << "12.46 kg";
        QTest::newRow("below zero") << "-1.5"
                                    << "kg"
                                    << "-1.50 kg";
        // An empty figure leaves the unit alone, with no zero put in its place and no leading
        // space.
        QTest::newRow("no figure") << ""
                                   << "kg"
                                   << "kg";
        // Text that is not a number passes through unchanged instead of becoming 0.00.
        QTest::newRow("no number") << "n/a"
                                   << "kg"
                                   << "n/a kg";
        // "inf" needs its own row because Qt's text-to-double conversion accepts it as a number;
        // it must still be shown as it came.
        QTest::newRow("infinite") << "inf"
                                  << ""
                                  << "inf";
    }
    void stockTexts()
    {
        QFETCH(QString, figure);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        QCOMPARE(InvRowText::itemStock(stockItem(u"Butter"_qs, figure, unit)), shown);
    }

    void aRecipeShowsTheStockOfItsUnits_data()
    {
        QTest::addColumn<QString>("usedUnit");
        QTest::addColumn<QString>("shown");
        // The purchased unit id is "1" in the test. A used unit of "2" differs, so the actual
        // stock 2.75 is shown; a used unit of "1" is the same, so the in-stock 3 is shown as 3.00.
        QTest::newRow("different units: actual stock") << "2"
                                                       << "2.75 kg";
        QTest::newRow("one unit: in stock") << "1"
                                            << "3.00 kg";
    }
    void aRecipeShowsTheStockOfItsUnits()
    {
        QFETCH(QString, usedUnit);
        QFETCH(QString, shown);
        ReceipeStockPojo r;
        r.recipeItemName = u"Wheat flour"_qs;
        r.purchasedUnitId = u"1"_qs;
        r.purchasedUnitName = u"kg"_qs;
        r.usedUnitId = usedUnit;
        r.inStock = u"3"_qs;
        r.actualStock = u"2.75"_qs;
        int taps = 0;
        auto *row = new ItemRecipeRow(r, [&taps] { ++taps; });
        screen->layout()->addWidget(row);
        QCOMPARE(row->stockLabel()->text(), shown);
        tapThroughWindow(row);
        QCOMPARE(taps, 1);
    }

    // Open at first; closing hides the items but keeps them, and a tap hands on the item tapped.
    void aCategoryRow()
    {
        QList<QString> tapped;
        auto *row = new ItemRow(dairy(), [&tapped](const StockItemPojo &item) { tapped.append(item.stockItemId); });
        // The cast is unchecked and relies on init() asking the fixture for ScreenColumn.
        auto *column = static_cast<QVBoxLayout *>(screen->layout());
        column->addWidget(row);
        // The stretch takes the spare height below the row, so the row is not pulled to the full
        // height of the screen.
        column->addStretch(1);
        screen->resize(700, 500);
        QVERIFY(row->section()->isOpen());
        QCOMPARE(row->rows().size(), 3);
        QTRY_VERIFY(row->rows().at(2)->isVisible());
        QCOMPARE(row->rows().at(0)->stockLabel()->text(), u"5.00 box"_qs);
        // With no figure and no unit the label is empty, without a stray space.
        QCOMPARE(row->rows().at(2)->stockLabel()->text(), u""_qs);
        saveScreenshot(screen.get(), u"126-category-row"_qs);
        tapThroughWindow(row->rows().at(1));
        // "Pan" is the id stockItem() made from the Paneer name, so this shows that the second row
        // handed on its own item.
        QCOMPARE(tapped, QList<QString> {u"Pan"_qs});

        // The row pointers are kept to compare after closing and opening again: equal lists mean
        // the same widgets were hidden and shown, not built anew.
        const QList<ItemRowUI *> before = row->rows();
        tapThroughWindow(row->section()->header());
        QVERIFY(!row->section()->isOpen());
        QTRY_VERIFY(!row->rows().at(0)->isVisible());
        tapThroughWindow(row->section()->header());
        QVERIFY(row->section()->isOpen());
        QTRY_VERIFY(row->rows().at(0)->isVisible());
        QCOMPARE(row->rows(), before);
    }

    // Closed, a section keeps what its children hold.
    void aClosedSectionKeepsItsChildren()
    {
        auto *section = new ExpandableSection(u"Notes"_qs);
        auto *field = new VelkoTextField(u"Note"_qs);
        section->bodyLayout()->addWidget(field);
        screen->layout()->addWidget(section);
        field->setText(u"half typed"_qs);
        section->setOpen(false);
        QTRY_VERIFY(!field->isVisible());
        section->setOpen(true);
        QTRY_VERIFY(field->isVisible());
        QCOMPARE(field->text(), u"half typed"_qs);
    }

    void chosenLines_data()
    {
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        // The quantity is shown as entered, "2 kg" and not "2.00 kg", unlike the stock figures
        // above. The price text is unchanged too, so "120.50" keeps its last zero.
        QTest::newRow("weight, dated") << "kg"
                                       << "2026-12-15"
                                       << "480"
                                       << "2 kg";
        QTest::newRow("piece, no date") << ""
                                        << ""
                                        << "120.50"
                                        << "2";
        QTest::newRow("scanned") << ""
                                 << ""
                                 << "0"
                                 << "2";
    }
    void chosenLines()
    {
        QFETCH(QString, unitName);
        QFETCH(QString, date);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        // The purchased unit is "kg" in every case, so the rows that expect a bare "2" prove that
        // the line does not fall back to it when unitName is empty.
        StockItemPojo line = stockItem(u"Butter"_qs, u""_qs, u"kg"_qs);
        line.addStock = u"2"_qs;
        line.unitName = unitName;
        line.stockDate = date;
        line.totalPrice = price;
        ReceipeStockPojo recipe;
        recipe.recipeItemName = u"Wheat flour"_qs;
        recipe.addStock = u"2"_qs;
        recipe.unitName = unitName;
        recipe.stockDate = date;
        recipe.price = price;
        int taps = 0;
        auto *stock = new ListItemRow(line, [&taps] { ++taps; });
        // The recipe callback adds 10 and the stock callback 1, so the sum tells them apart: 11
        // means one tap each, while 2 or 20 would mean both taps reached the same row.
        auto *rec = new ListRecipeRow(recipe, [&taps] { taps += 10; });
        screen->layout()->addWidget(stock);
        screen->layout()->addWidget(rec);
        // The geometry compared below is valid only once the rows are laid out, so wait until the
        // last one is visible.
        QTRY_VERIFY(rec->isVisible());
        // Both pointers are cast to the shared base because a braced list in a range-for needs a
        // single element type.
        for (InvLineBlock *row : {static_cast<InvLineBlock *>(stock), static_cast<InvLineBlock *>(rec)}) {
            QCOMPARE(row->quantityLabel()->text(), quantity);
            // A line without a date has no date label at all, so the label is null and not merely
            // empty.
            QCOMPARE(row->dateLabel() != nullptr, !date.isEmpty());
            if (row->dateLabel())
                QCOMPARE(row->dateLabel()->text(), date);
            QCOMPARE(row->priceLabel()->text(), price);
            // The price sits at the end of its line.
            QVERIFY(row->priceLabel()->alignment() & Qt::AlignTrailing);
            QCOMPARE(row->priceLabel()->geometry().right(), row->quantityLabel()->geometry().right());
        }
        tapThroughWindow(stock);
        tapThroughWindow(rec);
        QCOMPARE(taps, 11);
    }
};

TAVIKORN_TEST_MAIN(TestInvRows)
#include "tst_invrows.moc"
