// The stock entry screens over a long catalogue, whose rows are made as the list comes to them:
// every row can still be scrolled to, in order; a search far down shows its whole category; closed
// categories let the next ones in.
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/AddRecipeScreen.h"
#include "inventory/AddStockScreen.h"
#include "inventory/EntryScreenFrame.h"
#include "inventory/ItemRecipeRow.h"
#include "inventory/ItemRow.h"
#include "inventory/StockDialog.h"
#include "ui/controls/ExpandableSection.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// 30 x 30 gives 900 items, and the raw-material list is made just as long. Both numbers must stay
// well above what an 800-pixel-high window needs at first, or the checks that some rows are not
// made yet will fail.
constexpr int kLongCategories = 30;
constexpr int kLongItems = 30;

QString longItemName(int category, int item)
{
    return u"Item %1-%2"_qs.arg(category).arg(item);
}

// Item ids are category x 100 + item, so item 5 of category 2 is 205; they stay unique as long as
// a category has at most 100 items. The product number carries the category too, which the search
// test relies on.
Json longCategories()
{
    Json out = Json::array();
    for (int c = 0; c < kLongCategories; ++c) {
        Json items = Json::array();
        for (int i = 0; i < kLongItems; ++i)
            items.push_back({{"stock_item_id", JsonText::toStd(QString::number(c * 100 + i))},
                {"stock_item_name", JsonText::toStd(longItemName(c, i))},
                {"prodct_no", JsonText::toStd(u"PN-%1-%2"_qs.arg(c).arg(i))}, {"sold_by", "piece"},
                {"purchased_unit_id", "5"}, {"purchased_unit_name", "PIECE"}, {"actual_stock", "10"}});
        out.push_back({{"cuisine_id", JsonText::toStd(QString::number(c))},
            {"cuisine_name", JsonText::toStd(u"Category %1"_qs.arg(c))}, {"inventory_item_data", items}});
    }
    return out;
}

// A flat list without categories, so each material is a row of its own on the page.
Json longRecipes()
{
    Json out = Json::array();
    for (int i = 0; i < kLongCategories * kLongItems; ++i)
        out.push_back({{"recipe_item_id", i}, {"recipe_item_name", JsonText::toStd(u"Material %1"_qs.arg(i))},
            {"purchased_unit_id", 1}, {"purchased_unit_name", "KILOGRAM"}, {"used_unit_id", 2},
            {"used_unit_name", "GRAM"}, {"actual_stock", "4"}, {"price", "25"}});
    return out;
}

// The list has a place for each row from the start, holding null until the row is made.
int madeRows(EntryScreenFrame *f)
{
    return int(std::count_if(f->rows().begin(), f->rows().end(), [](QWidget *r) { return r != nullptr; }));
}

// Items are made in parts on two levels: a category row may exist while some of its items don't. A
// raw-material row fails the cast and only has to exist.
bool everyRowMade(EntryScreenFrame *f)
{
    for (QWidget *row : f->rows()) {
        if (!row)
            return false;
        if (auto *items = qobject_cast<ItemRow *>(row); items && !items->allMade())
            return false;
    }
    return true;
}

// The names on the page from the top down, as the rows stand.
QStringList namesTopDown(EntryScreenFrame *f)
{
    QList<QLabel *> labels;
    for (QWidget *row : f->rows()) {
        if (auto *items = qobject_cast<ItemRow *>(row))
            for (ItemRowUI *item : items->rows())
                labels << item->nameLabel();
        if (auto *material = qobject_cast<ItemRecipeRow *>(row))
            labels << material->nameLabel();
    }
    // The labels sit in different parents, so their own y values can't be compared. Mapping them
    // all to the scrolled widget gives one scale that doesn't depend on the scroll position.
    QWidget *host = f->catalogueArea()->widget();
    std::stable_sort(labels.begin(), labels.end(),
        [host](QLabel *a, QLabel *b) { return a->mapTo(host, QPoint()).y() < b->mapTo(host, QPoint()).y(); });
    QStringList out;
    for (QLabel *l : labels)
        out << l->text();
    return out;
}

} // namespace

class TestEntryLongList : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Opens a route and waits until its frame has the first row made. Gives nullptr if the window
    // doesn't show or the page isn't ready in 10 seconds, so callers check the result before using
    // it.
    EntryScreenFrame *open(const QString &route)
    {
        if (!w->show({1280, 800}))
            return nullptr;
        w->nav.pushNamed(route);
        EntryScreenFrame *f = nullptr;
        // Either screen may be the current page, so both casts are tried on each poll; f keeps the
        // frame that was found.
        const bool shown = QTest::qWaitFor(
            [&] {
                if (auto *s = qobject_cast<AddStockScreen *>(w->nav.currentPage()))
                    f = s->frame();
                if (auto *s = qobject_cast<AddRecipeScreen *>(w->nav.currentPage()))
                    f = s->frame();
                return f && f->bodyIndex() == 3 && !f->rows().isEmpty() && f->rows().at(0);
            },
            10000);
        return shown ? f : nullptr;
    }
    // Scrolls to the end until nothing more comes.
    static bool scrollToTheEnd(EntryScreenFrame *f)
    {
        // Making rows lengthens the page and moves the maximum, so a single jump to the end isn't
        // enough; the jump is repeated on each poll until no row or item is missing.
        QScrollBar *bar = f->catalogueArea()->verticalScrollBar();
        return QTest::qWaitFor(
            [&] {
                bar->setValue(bar->maximum());
                return everyRowMade(f);
            },
            20000);
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        // The replies are set before any page is opened, since the pages ask for them when they
        // load. The supplier list is left empty because these tests don't need one.
        w->bo.setReply("get_inventory_item_category_wise", FakeBackOffice::Reply::json(longCategories()));
        w->bo.setReply("get_recipe_item", FakeBackOffice::Reply::json(longRecipes()));
        w->bo.setReply("get_supplier_list", FakeBackOffice::Reply::json(Json::array()));
    }
    void cleanup()
    {
        // Dialogs are closed and pending events handled while the window still exists; only then
        // is it destroyed.
        dismissAllDialogs();
        settle();
        w.reset();
    }

    void everyRowComesInOrder_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("items") << u"AddItemStock"_qs;
        QTest::newRow("raw materials") << u"AddRecipeStock"_qs;
    }
    void everyRowComesInOrder()
    {
        QFETCH(QString, route);
        EntryScreenFrame *f = open(route);
        QVERIFY(f);
        // Guards the test itself: if everything were made at once, scrolling to the end would
        // prove nothing.
        QVERIFY2(!everyRowMade(f), "the list is not long enough to be made in parts");
        QVERIFY(scrollToTheEnd(f));
        QStringList expected;
        if (route == u"AddItemStock"_qs) {
            for (int c = 0; c < kLongCategories; ++c)
                for (int i = 0; i < kLongItems; ++i)
                    expected << longItemName(c, i);
        } else {
            for (int i = 0; i < kLongCategories * kLongItems; ++i)
                expected << u"Material %1"_qs.arg(i);
        }
        // Retried because the last rows may be made but not yet laid out, and the names are
        // ordered by position.
        QTRY_COMPARE(namesTopDown(f), expected);
    }

    // The last category, found by a product number: at the top, all of it within reach of a
    // scroll, its last item taps open the line dialog; a cleared search starts at the top again.
    void aSearchFarDownShowsItsWholeCategory()
    {
        EntryScreenFrame *f = open(u"AddItemStock"_qs);
        QVERIFY(f);
        const int last = kLongCategories - 1;
        // The last category must not be made yet, so that its appearance below is the search's
        // doing.
        QVERIFY(!f->rows().at(last));
        tapThroughWindow(f->searchField()->lineEdit());
        // Typed in lower case against "PN-29-0" and the like, so the match has to ignore case. The
        // closing hyphen ends the category number, and only category 29 fits.
        QTest::keyClicks(f->searchField()->lineEdit(), u"pn-%1-"_qs.arg(last));
        QTRY_VERIFY(f->rows().at(last) && f->rows().at(last)->isVisible());
        QVERIFY(!f->rows().at(0)->isVisible());
        auto *category = qobject_cast<ItemRow *>(f->rows().at(last));
        QScrollBar *bar = f->catalogueArea()->verticalScrollBar();
        // Scrolling down on each poll lets the category make its remaining items; constLast is its
        // true last item only after that.
        QVERIFY(QTest::qWaitFor(
            [&] {
                bar->setValue(bar->maximum());
                // Made and laid out: until then its items stand where they were made.
                return category->allMade() && category->height() >= category->madeHeight();
            },
            10000));
        ItemRowUI *lastItem = category->rows().constLast();
        QCOMPARE(lastItem->nameLabel()->text(), longItemName(last, kLongItems - 1));
        QWidget *viewport = f->catalogueArea()->viewport();
        // The tap goes through the window, so the whole item has to lie inside the viewport.
        // Scrolling is repeated because the layout may still move it.
        QVERIFY(QTest::qWaitFor(
            [&] {
                f->catalogueArea()->ensureWidgetVisible(lastItem);
                return viewport->rect().contains(QRect(lastItem->mapTo(viewport, QPoint()), lastItem->size()));
            },
            5000));
        tapThroughWindow(lastItem);
        StockDialog *d = nullptr;
        // The assignment inside the condition is meant: each retry looks for the dialog again, and
        // d is left set once it opens.
        QTRY_VERIFY((d = topDialogPart<StockDialog>()));
        QCOMPARE(d->model().item().stockItemName, longItemName(last, kLongItems - 1));
        dismissAllDialogs();
        settle();

        QLineEdit *field = f->searchField()->lineEdit();
        // Clears the field by keys, as a user would, so the search follows its usual path for
        // typed changes.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTRY_VERIFY(f->rows().at(0)->isVisible());
        // The bar was far down in the found category, so 0 shows that the list really went back to
        // its top.
        QCOMPARE(bar->value(), 0);
    }

    // Closing every category on the page brings the ones after it onto the page, time and again.
    void closedCategoriesLetTheNextOnesIn()
    {
        EntryScreenFrame *f = open(u"AddItemStock"_qs);
        QVERIFY(f);
        for (int round = 0; round < 3; ++round) {
            // Rows are made from the top without gaps, so the count is also the index of the first
            // row not made: with 5 made, rows 0 to 4 are closed and row 5 must appear.
            const int made = madeRows(f);
            // Keeps the index in range for the wait below; a round with all 30 already made would
            // have no next category to bring in.
            QVERIFY(made < kLongCategories);
            for (int i = 0; i < made; ++i)
                qobject_cast<ItemRow *>(f->rows().at(i))->section()->setOpen(false);
            // Closing shrinks the rows without any scrolling, so the next one has to be made
            // because room came free. The following round counts again from there.
            QTRY_VERIFY(f->rows().at(made) && f->rows().at(made)->isVisible());
        }
    }
};

TAVIKORN_TEST_MAIN(TestEntryLongList)
#include "tst_entrylonglist.moc"
