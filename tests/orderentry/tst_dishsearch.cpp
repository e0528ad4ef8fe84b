#include "OrderScreenFixture.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBUnit.h"
#include "checkout/CheckoutParts.h"
#include "inventory/ShowStockDialog.h"
#include "orderentry/DishSearchModel.h"
#include "orderentry/MenuDish.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

namespace {

QStringList names(const DishSearchModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.dish(row).dishname.value_or(QString()));
    return out;
}

MenuDish *rowOf(SearchDish *search, const QString &name)
{
    for (MenuDish *row : search->findChildren<MenuDish *>())
        if (row->dish().dishname == name && row->isVisible())
            return row;
    return nullptr;
}

// The embedded search in the order screen of an outlet whose menu is "barcode".
SearchDish *embedded(OrderScreenFixture &f)
{
    PlaceOrder *screen = f.open();
    auto *search = screen ? screen->findChild<SearchDish *>(u"dishSearch"_qs) : nullptr;
    return search && search->isVisible() ? search : nullptr;
}

} // namespace

class TestDishSearch : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // Any of the four columns may hold the text; one character searches nothing.
    void findsTheTextInNameBatchBarcodeAndProductNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("ch") << "ch"
                            << QStringList {"Chicken Roll", "Masala Chai", "Cheese Toast", "Tea", "Lassi", "Idli",
                                   quotedDishName(), "Chefs Salad"};
        QTest::newRow("c") << "c" << QStringList {};
        QTest::newRow("empty") << "" << QStringList {};
        QTest::newRow("quote") << singleQuoteText() << QStringList {quotedDishName()};
        QTest::newRow("double quote") << doubleQuoteText() << QStringList {quotedDishName()};
        QTest::newRow("no match") << "zz" << QStringList {};
    }
    void findsTheTextInNameBatchBarcodeAndProductNumber()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        SearchDish *search = embedded(f);
        QVERIFY(search);
        QTest::keyClicks(search->field()->lineEdit(), text);
        QCOMPARE(names(search->results()), found);
        QCOMPARE(search->list()->isVisible(), !found.isEmpty());
    }

    void deletingBackToOneCharacterEmptiesTheList()
    {
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        SearchDish *search = embedded(f);
        QVERIFY(search);
        QTest::keyClicks(search->field()->lineEdit(), u"ch"_qs);
        QCOMPARE(search->results().rowCount(), 8);
        QTest::keyClick(search->field()->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(search->results().rowCount(), 0);
        QVERIFY(!search->list()->isVisible());
    }

    void closeIconClearsAndOnEmptyDoesNothing()
    {
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        SearchDish *search = embedded(f);
        QVERIFY(search);
        QSignalSpy searches(&search->results(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(search->closeIcon(), Qt::LeftButton);
        QCOMPARE(searches.size(), 0);
        QTest::keyClicks(search->field()->lineEdit(), u"chai"_qs);
        QCOMPARE(search->results().rowCount(), 1);
        searches.clear();
        QTest::mouseClick(search->closeIcon(), Qt::LeftButton);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(search->field()->lineEdit()->text(), QString());
        QCOMPARE(search->results().rowCount(), 0);
    }

    // Embedded: the line goes into the cart and the search is ready for the next dish.
    void tapInTheOrderScreenAddsTheLineAndClearsTheSearch()
    {
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        SearchDish *search = embedded(f);
        QVERIFY(search);
        QTest::keyClicks(search->field()->lineEdit(), u"chee"_qs);
        MenuDish *row = rowOf(search, u"Cheese Toast"_qs);
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(OrderScreenFixture::cart(), QStringList {"Cheese Toast x1"});
        QTRY_COMPARE(search->field()->lineEdit()->text(), QString());
        QCOMPARE(search->results().rowCount(), 0);
    }

    // The whole road with real key clicks: the bar's search entry, the typed text, a tap on a row;
    // the line is in the cart and the search screen has closed.
    void searchScreenTypesTapsAndCloses()
    {
        OrderScreenFixture f;
        PlaceOrder *screen = f.open();
        QVERIFY(screen);
        auto *entry = f.find<QPushButton>(u"actionSearch"_qs);
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<SearchDish *>(f.nav.currentPage()));
        auto *search = qobject_cast<SearchDish *>(f.nav.currentPage());
        QLineEdit *edit = search->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, u"ch"_qs);
        QTRY_VERIFY(rowOf(search, u"Masala Chai"_qs));
        saveScreenshot(&f.window, u"searchscreen"_qs);
        QTest::mouseClick(rowOf(search, u"Masala Chai"_qs), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<HomeScreen *>(f.nav.currentPage()));
        QCOMPARE(OrderScreenFixture::cart(), QStringList {"Masala Chai x1"});
        QTRY_COMPARE(screen->state().cartCount, 1);
    }

    // With nothing found the field keeps its own height at the top, on the search screen and in
    // the order screen, rather than stretching over the space the list would take.
    void anEmptySearchKeepsItsFieldHeight_data()
    {
        QTest::addColumn<bool>("screen");
        QTest::addColumn<QSize>("size");
        for (const bool screen : {true, false})
            for (const QSize size : {QSize(1366, 768), QSize(1024, 600), QSize(800, 1280)})
                QTest::addRow("%s %dx%d", screen ? "search screen" : "order screen", size.width(), size.height())
                    << screen << size;
    }
    void anEmptySearchKeepsItsFieldHeight()
    {
        QFETCH(bool, screen);
        QFETCH(QSize, size);
        OrderScreenFixture f(u"3"_qs, screen ? u"vertical"_qs : u"barcode"_qs);
        QVERIFY(f.open(size));
        SearchDish *search = nullptr;
        if (screen) {
            QTest::mouseClick(f.find<QPushButton>(u"actionSearch"_qs), Qt::LeftButton);
            QTRY_VERIFY((search = qobject_cast<SearchDish *>(f.nav.currentPage())));
        } else {
            QTRY_VERIFY((search = f.window.findChild<SearchDish *>(u"dishSearch"_qs)) && search->isVisible());
        }
        QTRY_VERIFY(search->field()->height() > 0);
        QVERIFY(!search->list()->isVisible());
        QVERIFY2(search->field()->height() <= search->field()->sizeHint().height() + 8,
            qPrintable(QString::number(search->field()->height())));
        QTest::keyClicks(search->field()->lineEdit(), u"ch"_qs);
        QTRY_VERIFY(search->list()->isVisible());
        QTRY_VERIFY(search->list()->height() > search->height() / 2);
    }

    // Thousands of hits make tiles only for the rows in view, and more as the list scrolls.
    void rowsAreMadeAsTheyComeIntoView()
    {
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        Json many = Json::array();
        for (int i = 0; i < 300; ++i)
            many.push_back(Json {{"dishid", 100 + i}, {"cusineid", "1"}, {"dishname", "Lunch " + std::to_string(i)},
                {"sold_by", "each"}, {"price", "10"}});
        QString error;
        QVERIFY2(DBDishes::addDishes(many, &error), qPrintable(error));
        SearchDish *search = embedded(f);
        QVERIFY(search);
        QTest::keyClicks(search->field()->lineEdit(), u"lunch"_qs);
        QCOMPARE(search->results().rowCount(), 300);
        const qsizetype made = search->findChildren<MenuDish *>().size();
        QVERIFY(made > 0 && made < 60);
        search->list()->scrollToBottom();
        settle();
        QVERIFY(search->list()->rowWidget(299));
        // The rows are read a page at a time as they come into view: each is still its own dish,
        // on either side of a page's edge and in a page read out of turn.
        const DishSearchModel &found = search->results();
        for (const int row : {299, 0, 63, 64, 127, 128, 200})
            QCOMPARE(found.dish(row).dishname, u"Lunch %1"_qs.arg(row));
    }

    // A long press opens the device stock; the purchase unit's figure for a weighed dish.
    void longPressShowsTheDeviceStock()
    {
        OrderScreenFixture f(u"3"_qs, u"barcode"_qs);
        QVERIFY(
            CatalogSql::insert(DBUnit::TABLE, {{"purchase_id", "1"}, {"use_id", "2"}, {"unit_formula", "1000"}}) > 0);
        SearchDish *search = embedded(f);
        QVERIFY(search);
        QTest::keyClicks(search->field()->lineEdit(), u"pane"_qs);
        MenuDish *row = rowOf(search, u"Paneer"_qs);
        QVERIFY(row);
        QTest::mousePress(row, Qt::LeftButton);
        f.env.clock->advance(MenuDish::LONG_PRESS_MS);
        QTest::mouseRelease(row, Qt::LeftButton);
        QTRY_VERIFY(topDialogPart<ShowStockDialog>());
        QCOMPARE(topDialogPart<ShowStockDialog>()->stockText(), QString("2.5 kg"));
        // The long press is not also a tap.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        dismissAllDialogs();
        settle();
    }

    void stockTextByKindOfDish_data()
    {
        QTest::addColumn<QString>("soldBy");
        QTest::addColumn<QString>("purchaseUnit");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("by count, whole") << "each"
                                         << "1"
                                         << "7"
                                         << "7";
        QTest::newRow("by count, as stored") << "each"
                                             << "1"
                                             << "12.5"
                                             << "12.5";
        QTest::newRow("weighed, one unit") << "weight"
                                           << "2"
                                           << "750"
                                           << "750 g";
        QTest::newRow("weighed, two units") << "weight"
                                            << "1"
                                            << "2500"
                                            << "2.5 kg";
        QTest::newRow("weighed, no unit pair") << "weight"
                                               << "3"
                                               << "2500"
                                               << "2500 g";
    }
    void stockTextByKindOfDish()
    {
        QFETCH(QString, soldBy);
        QFETCH(QString, purchaseUnit);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TestEnv env;
        QVERIFY(
            CatalogSql::insert(DBUnit::TABLE, {{"purchase_id", "1"}, {"use_id", "2"}, {"unit_formula", "1000"}}) > 0);
        Json dish {{"dishid", 1}, {"cusineid", "1"}, {"dishname", "Paneer"}, {"sold_by", soldBy.toStdString()},
            {"price", "400"}, {"purchased_unit_id", purchaseUnit.toStdString()}, {"purchased_unit_name", "kg"},
            {"used_unit_id", "2"}, {"used_unit_name", "g"}, {"in_stock", stored.toStdString()}};
        QString error;
        QVERIFY2(DBDishes::addDishes(Json::array({dish}), &error), qPrintable(error));
        ShowStockDialog dialog(*DBDishes::getDishData(u"1"_qs));
        QCOMPARE(dialog.stockText(), shown);
    }
};

TAVIKORN_TEST_MAIN(TestDishSearch)
#include "tst_dishsearch.moc"
