// Category kitchen printers: which row serves a category, the rows with their category names, the
// categories still free, and the row writes.
#include "CategoryFixtures.h"
#include "TestMain.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "printing/DBPrinter.h"

#include <QSqlQuery>

using CategoryFixtures::addCategory;

namespace {

// A row ready to add, with fixed printer details; the category list and the title are what the
// tests vary. It sets neither id nor imageMode, so tests that need them fill them in afterwards.
KitchenPrinterPojo printerRow(const QString &categoryIds, const QString &title = QStringLiteral("P"))
{
    KitchenPrinterPojo p;
    p.categoryIds = categoryIds;
    p.printerName = QStringLiteral("1");
    p.printerTitle = title;
    p.printerDetail = QStringLiteral(R"({"papersize":"80mm","deviceType":"1","ip":"10.0.0.9","port":"9100"})");
    p.paperWidth = QStringLiteral("80mm");
    return p;
}

// Gives the new row's id as text, or an empty string when addPrinter returns 0 or less. Callers
// that ignore the result notice a failed add only through their later comparisons.
QString addRow(const QString &categoryIds, const QString &title = QStringLiteral("P"))
{
    const qint64 id = DBPrinter::addPrinter(printerRow(categoryIds, title));
    return id > 0 ? QString::number(id) : QString();
}

// One "ids=names" text per row, in the order given, so a single comparison checks order as well as
// content. An unset field shows as "?", which keeps it apart from one that is set but empty.
QStringList idsAndNames(const QList<KitchenPrinterPojo> &rows)
{
    QStringList out;
    for (const KitchenPrinterPojo &p : rows)
        out << p.categoryIds.value_or("?") + u'=' + p.categoryNames.value_or("?");
    return out;
}

QStringList categoryIds(const QList<CuisinePojo> &list)
{
    QStringList out;
    for (const CuisinePojo &c : list)
        out << c.cuisineId.value_or("?");
    return out;
}

} // namespace

// Each test adds printer rows through DBPrinter and checks what its look-ups give back. QtTest
// runs init() before every test function and again before every data row, so each starts with the
// same five categories and no rows of an earlier test. The ids include 12 beside single digits
// because text order would put "12" before "3", while the tests expect 3, 4, 5, 7, 12.
class TestCategoryPrinters : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        addCategory("3", "Soups");
        addCategory("4", "Starters");
        addCategory("5", "Mains");
        addCategory("7", "Drinks");
        addCategory("12", "Desserts");
    }
    // Ends the old environment before init() builds the next. Without it, the assignment in init()
    // would construct the new one while the old one was still alive.
    void cleanup() { env.reset(); }

    // The ids are looked up against two rows added in this order: "4,12" and then "12,7".
    void firstServingRowByWholeId_data()
    {
        QTest::addColumn<QString>("catId");
        QTest::addColumn<QString>("title"); // "" for none
        QTest::newRow("in both rows: the first") << "12"
                                                 << "first";
        QTest::newRow("first of the list") << "4"
                                           << "first";
        QTest::newRow("last of the list") << "7"
                                          << "second";
        // "2" occurs in the text "12", so a plain substring search would wrongly find a row.
        QTest::newRow("inside another id only") << "2"
                                                << "";
        QTest::newRow("prefix of an id") << "1"
                                         << "";
        // The same text as the first row's whole list, yet not a category id, so comparing the
        // complete column must not count as a match.
        QTest::newRow("a served pair") << "4,12"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void firstServingRowByWholeId()
    {
        QFETCH(QString, catId);
        QFETCH(QString, title);
        addRow("4,12", "first");
        addRow("12,7", "second");
        const std::optional<KitchenPrinterPojo> p = DBPrinter::getCatPrinters(catId);
        // No row becomes an empty string, which matches the "" of the data table. A row found
        // without a title becomes "?", so it can't pass for no row.
        QCOMPARE(p ? p->printerTitle.value_or("?") : QString(), title);
    }

    void servedRowCarriesItsCategoryNames()
    {
        addRow("12,4,99");
        // The list is out of category order and names 99, which init() doesn't add. The ids must
        // come back exactly as stored, while the names follow the categories.
        const std::optional<KitchenPrinterPojo> p = DBPrinter::getCatPrinters("4");
        QVERIFY(p);
        QCOMPARE(p->categoryIds, QStringLiteral("12,4,99"));
        // In stored order of the categories; the missing 99 is left out.
        QCOMPARE(p->categoryNames, QStringLiteral("Starters,Desserts"));
    }

    // Ids that a LIKE pattern would read as wildcards, or that would end a quoted text.
    void idsAreMatchedAsText_data()
    {
        QTest::addColumn<QString>("catId");
        QTest::addColumn<QString>("title"); // "" for none
        // As a LIKE pattern "3_" would match the 31 of the first row.
        QTest::newRow("underscore") << "3_"
                                    << "";
        QTest::newRow("percent") << "%"
                                 << "";
        QTest::newRow("percent inside") << "1%"
                                        << "";
        // Stored in the second row, so the quote has to survive both the insert and the look-up.
        QTest::newRow("quote") << "1'2"
                               << "quoted";
        QTest::newRow("quote, not stored") << "7'"
                                           << "";
    }
    void idsAreMatchedAsText()
    {
        QFETCH(QString, catId);
        QFETCH(QString, title);
        addRow("31,12", "plain");
        addRow("1'2", "quoted");
        const std::optional<KitchenPrinterPojo> p = DBPrinter::getCatPrinters(catId);
        QCOMPARE(p ? p->printerTitle.value_or("?") : QString(), title);
        // Both rows are still there, so no part of the id ran as a statement that removed or added
        // one.
        QCOMPARE(DBPrinter::getPrinterCount(), 2);
    }

    void allCategoriesRow()
    {
        QVERIFY(!DBPrinter::isAllCat());
        addRow("-1");
        QVERIFY(DBPrinter::isAllCat());
        const std::optional<KitchenPrinterPojo> p = DBPrinter::getCatPrinters("-1");
        QVERIFY(p);
        // The stored "-1" is replaced here by the ids of the existing categories. getPrinters() in
        // contrast keeps "-1" and names it with txt_all.
        QCOMPARE(p->categoryIds, QStringLiteral("3,4,5,7,12"));
        QCOMPARE(p->categoryNames, QStringLiteral("Soups,Starters,Mains,Drinks,Desserts"));
        // Routing expands it; by the serving rule it serves no single category.
        QVERIFY(!DBPrinter::getCatPrinters("5"));
        // By the same rule a "-1" row takes no category, so all five stay free.
        QCOMPARE(categoryIds(DBPrinter::getCusines()), QStringList({"3", "4", "5", "7", "12"}));
    }

    // The row "5,3" takes two categories. "31" is no category's id and the empty list names none,
    // so neither takes anything and 4, 7 and 12 remain.
    void freeCategoriesAreThoseNoRowServes()
    {
        addRow("5,3");
        addRow("31");
        addRow("");
        QCOMPARE(categoryIds(DBPrinter::getCusines()), QStringList({"4", "7", "12"}));
        const CuisinePojo first = DBPrinter::getCusines().first();
        QCOMPARE(first.cuisineName, QStringLiteral("Starters"));
    }

    // The "-1" row and the one with an empty list move ahead of the rows whose names come from the
    // categories. Within each group the order of adding stays: "-1" before "", and "5,3" before
    // "7". The names of "5,3" read Soups,Mains because they follow the categories, not the list.
    void printersNeedingNoLookUpComeFirst()
    {
        addRow("5,3");
        addRow("-1");
        addRow("7");
        addRow("");
        QCOMPARE(idsAndNames(DBPrinter::getPrinters()),
            QStringList({"-1=" + tr_("txt_all"), "=", "5,3=Soups,Mains", "7=Drinks"}));
    }

    void rowRoundTrip()
    {
        KitchenPrinterPojo p = printerRow("3,5", "Grill");
        // Set to true because a missing column value also reads as false, so a lost flag would go
        // unnoticed otherwise.
        p.imageMode = true;
        const qint64 id = DBPrinter::addPrinter(p);
        QVERIFY(id > 0);
        const QList<KitchenPrinterPojo> rows = DBPrinter::getPrinters();
        QCOMPARE(rows.size(), 1);
        const KitchenPrinterPojo &stored = rows.first();
        QCOMPARE(stored.id, QString::number(id));
        QCOMPARE(stored.categoryIds, p.categoryIds);
        QCOMPARE(stored.printerName, p.printerName);
        QCOMPARE(stored.printerTitle, p.printerTitle);
        QCOMPARE(stored.printerDetail, p.printerDetail);
        QCOMPARE(stored.paperWidth, p.paperWidth);
        QVERIFY(stored.imageMode);
    }

    void imageModeReadsOnlyYes_data()
    {
        QTest::addColumn<QVariant>("column");
        QTest::addColumn<bool>("on");
        QTest::newRow("yes") << QVariant("yes") << true;
        QTest::newRow("no") << QVariant("no") << false;
        QTest::newRow("other case") << QVariant("Yes") << false;
        QTest::newRow("NULL") << QVariant() << false;
    }
    void imageModeReadsOnlyYes()
    {
        QFETCH(QVariant, column);
        QFETCH(bool, on);
        // Written with plain SQL because imageMode is only on or off in the struct and can't carry
        // "Yes" or NULL into the column. An invalid QVariant is bound as NULL.
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.prepare("INSERT INTO tblprinter (category_id, advance_printer) VALUES ('3', ?)"));
        q.addBindValue(column);
        QVERIFY(q.exec());
        QCOMPARE(DBPrinter::getPrinters().first().imageMode, on);
        // A map without the advance_printer key also reads as off.
        QCOMPARE(KitchenPrinterPojo::fromMap({{"id", 1}}).imageMode, false);
    }

    void updateReplacesTheRow()
    {
        const QString first = addRow("3", "Old");
        const QString second = addRow("4", "Other");
        KitchenPrinterPojo edit = printerRow("3", "Bar");
        // The id picks the row to replace; printerRow() leaves it unset.
        edit.id = first;
        edit.printerName = QStringLiteral("4");
        edit.imageMode = true;
        QVERIFY(DBPrinter::updatePrinterCategory(edit));
        const QList<KitchenPrinterPojo> rows = DBPrinter::getPrinters();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].printerTitle, QStringLiteral("Bar"));
        QCOMPARE(rows[0].printerName, QStringLiteral("4"));
        QVERIFY(rows[0].imageMode);
        // The neighbouring row keeps its title, so the update reached only the row with the given
        // id.
        QCOMPARE(rows[1].printerTitle, QStringLiteral("Other"));

        // An id that no row has, and then no id at all, both report failure. The count below shows
        // that neither was turned into an insert.
        edit.id = QStringLiteral("999");
        QVERIFY(!DBPrinter::updatePrinterCategory(edit));
        edit.id.reset();
        QVERIFY(!DBPrinter::updatePrinterCategory(edit));
        QCOMPARE(DBPrinter::getPrinterCount(), 2);
        Q_UNUSED(second);
    }

    void deletingTheLastRowLeavesNone()
    {
        const QString id = addRow("3");
        QCOMPARE(DBPrinter::getPrinterCount(), 1);
        QVERIFY(DBPrinter::deletePrinter(id));
        QCOMPARE(DBPrinter::getPrinterCount(), 0);
        QVERIFY(DBPrinter::getPrinters().isEmpty());
        // Category 3 is free again once its row is gone, which brings the list back to five.
        QCOMPARE(categoryIds(DBPrinter::getCusines()).size(), 5);
    }

    // The rows cover a single category, the "-1" row and a list, since the reset must not depend
    // on what a row serves.
    void resetDeletesEveryRow()
    {
        addRow("3");
        addRow("-1");
        addRow("4,5");
        QVERIFY(DBPrinter::deleteAll());
        QCOMPARE(DBPrinter::getPrinterCount(), 0);
        QVERIFY(!DBPrinter::isAllCat());
    }
};

TAVIKORN_TEST_MAIN(TestCategoryPrinters)
#include "tst_categoryprinters.moc"
