/*
 * Drives the item list, the item search and the category picker with simulated taps and key
 * presses against a scripted back office. A case sets its replies on the fake, opens the page
 * through the navigator, taps or types, and then compares the recorded requests with what the
 * widgets show. Replies have to be set before the page opens, because the list reads its
 * categories on opening. An item form comes up as the top dialog, and the value it finishes with
 * decides whether the categories are read again. Replies arrive through the event loop, so results
 * are polled for with the QTRY macros.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "itemmaster/CuisineDialog.h"
#include "itemmaster/ItemForm.h"
#include "itemmaster/ItemList.h"
#include "itemmaster/ItemListState.h"
#include "itemmaster/ItemMaster.h"
#include "itemmaster/ItemRowsModel.h"
#include "itemmaster/ItemScreen.h"
#include "itemmaster/ItemUI.h"
#include "itemmaster/SearchItemScreen.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Two combos among four categories: leaving out the first one gives Starters, Soups and More
// combos, which is why the cases below wait for three tiles. The ids come both as numbers and as
// text, and the type is empty for one category and absent for another, so the readers have to cope
// with all of these forms.
Json itemCategories()
{
    return Json::array({{{"cuisine_id", 1}, {"cuisine_name", "Starters"}, {"type", ""}},
        {{"cuisine_id", 9}, {"cuisine_name", "Combos"}, {"type", "combo"}},
        {{"cuisine_id", "2"}, {"cuisine_name", "Soups"}},
        {{"cuisine_id", "10"}, {"cuisine_name", "More combos"}, {"type", "combo"}}});
}

// Builds an item reply in the order given. Ids count up from 100 in each call, so two items get
// 100 and 101, and two lists built here share ids. The price is a Json value, so a caller can send
// 120.5 as a number or "180.00" as text.
Json itemsOf(const char *cuisineId, std::initializer_list<std::pair<const char *, Json>> items)
{
    Json list = Json::array();
    int id = 100;
    for (const auto &[name, price] : items)
        list.push_back({{"dishid", id++}, {"dishname", name}, {"cusineid", cuisineId}, {"price", price}});
    return list;
}

// A stand-in form that tests close as they need: its dialog part.
struct ScriptedItemForm {
    // One entry for each form made, oldest first. An empty optional means the form was asked for
    // without a record, as for a new item.
    QList<std::optional<Json>> opened;
    ScriptedItemForm()
    {
        // The factory captures this, so the object has to live as long as forms can still be
        // opened.
        ItemForm::setMake([this](const std::optional<Json> &record, QWidget *) -> QWidget * {
            opened.append(record);
            auto *part = new QLabel(u"item form"_qs);
            part->setObjectName(u"scriptedItemForm"_qs);
            part->setMinimumSize(300, 200);
            return part;
        });
    }
    // Takes the factory out again: it points into this object, and rowsOpenTheItemForm() expects
    // the real ItemScreen.
    ~ScriptedItemForm() { ItemForm::setMake({}); }
};

// Null when no dialog is up, when the top one has no part or when the part is another widget, so
// it can be polled both for the form's coming and before the dialog exists.
QWidget *scriptedForm()
{
    VelkoDialog *top = topDialog();
    return top && top->part() && top->part()->objectName() == u"scriptedItemForm" ? top->part() : nullptr;
}

struct ItemWindow : RouteWindow {
    ItemWindow()
    {
        // The outlet ids and the currency are saved before getConfig(), so whatever it reads from
        // the store is already the new value. The expected "Rs 120.5" on a tile's row depends on
        // this currency.
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString("currency", "Rs");
        scope.placeOrderProvider().getConfig();
    }
    // Null when the window could not be shown or when another page is on top, so callers check the
    // result first. The category reply may still be on its way on return; callers wait for the
    // number of tiles.
    ItemList *open(QSize size = QSize(800, 1280))
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"ItemList"_qs);
        // The fake clock is moved by hand, so anything the page puts off for up to 10 runs here.
        env.clock->advance(10);
        settle();
        return qobject_cast<ItemList *>(nav.currentPage());
    }
    // Opens the search with no list beneath it. A case that needs the list to react to the
    // search's result has to go through the list's search button instead.
    SearchItemScreen *openSearch(QSize size = QSize(800, 1280))
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"SearchDish"_qs);
        settle();
        return qobject_cast<SearchItemScreen *>(nav.currentPage());
    }
};

// Keeps the tiles in list order and skips rows of other kinds. Take them again after a save: a
// reload may replace the widgets, and pointers kept from before would then dangle.
QList<CategoryTile *> tilesOf(ItemList *list)
{
    QList<CategoryTile *> tiles;
    for (QWidget *row : list->rows())
        if (auto *tile = qobject_cast<CategoryTile *>(row))
            tiles.append(tile);
    return tiles;
}

// Reads the names from the model, so it tells nothing about visibility; the cases check
// isVisible() separately.
QStringList rowNames(ItemUI *view)
{
    QStringList names;
    for (int i = 0; i < view->rows()->rowCount(); ++i)
        names << view->rows()->index(i).data().toString();
    return names;
}

// The row's rectangle is in viewport coordinates, so the click goes to the viewport and not to the
// view. The rows must be laid out by then, hence the settle() before most first taps.
void tapRow(ItemUI *view, int row)
{
    const QRect at = view->rowRect(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
}

} // namespace

// The item list's categories and tiles, the item search and the category picker.
class TestItemList : public QObject, ScreenFixture
{
    Q_OBJECT

private slots:
    void onlyTheFirstComboIsLeftOut()
    {
        // Combos (id 9) goes, while More combos stays although it has the same type. The others
        // keep their order.
        const Json kept = ItemListState::withoutFirstCombo(itemCategories());
        QStringList names;
        for (const Json &c : kept)
            names << JsonText::get(c, "cuisine_name");
        QCOMPARE(names, (QStringList {"Starters", "Soups", "More combos"}));
    }

    void thePriceStandsAsReceived_data()
    {
        // The price is kept as JSON text so that a row picks the type as well: 120.5 parses to a
        // number, "99.90" in quotes to a string.
        QTest::addColumn<QString>("price"); // as JSON
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "120.5"
                                << "Rs 120.5";
        QTest::newRow("text") << "\"99.90\""
                              << "Rs 99.90";
        QTest::newRow("whole") << "45"
                               << "Rs 45";
    }
    // No decimal places are added or cut: the number 45 gives "Rs 45" and the text 99.90 keeps its
    // last zero. The blank after the currency belongs to the prefix passed in.
    void thePriceStandsAsReceived()
    {
        QFETCH(QString, price);
        QFETCH(QString, shown);
        const Json item {{"dishname", "Soup"}, {"price", Json::parse(price.toStdString())}};
        QCOMPARE(ItemRowsModel::priceText(item, u"Rs "_qs), shown);
    }

    void aTileReadsItsItemsOnce()
    {
        ItemWindow w;
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(itemCategories()));
        // Queued replies are used up in order, one per request: Starters gets the 503 and then its
        // two items, Soups gets the empty list. An extra or missing request would shift them.
        w.bo.enqueue("get_dish_by_cuisine_restaurant_modifier_new", Reply::raw("down", "text/html", 503));
        w.bo.enqueue("get_dish_by_cuisine_restaurant_modifier_new",
            Reply::json(itemsOf("1", {{"Paneer Tikka", 120.5}, {"Hara Bhara Kabab", "180.00"}})));
        w.bo.enqueue("get_dish_by_cuisine_restaurant_modifier_new", Reply::json(Json::array()));
        ItemList *list = w.open();
        QVERIFY(list);
        QTRY_COMPARE(tilesOf(list).size(), 3);
        QVERIFY(list->searchButton()->isVisible());
        QVERIFY(list->addButton()->isVisible());
        // The combo between them is left out, so Soups stands at 1 and not at 2. These pointers
        // may be kept, as nothing in this case reloads the list.
        CategoryTile *starters = tilesOf(list).at(0);
        CategoryTile *soups = tilesOf(list).at(1);
        QVERIFY(!starters->loadingLine()->isVisible());

        // A failed read: the loading line stays, nothing is said; closing and opening tries again.
        tapThroughWindow(starters->header());
        QTRY_COMPARE(w.bo.requests("get_dish_by_cuisine_restaurant_modifier_new").size(), size_t(1));
        // The request is recorded before its reply is dealt with, so the end of the progress
        // display is awaited too. Without that the checks below could run while the read is still
        // under way.
        QTRY_COMPARE(w.hook.progressDepth, 0);
        settle();
        QVERIFY(starters->isOpen());
        QVERIFY(starters->loadingLine()->isVisible());
        QCOMPARE(starters->loadingLine()->property("text").toString(), tr_("loading_data") + u"..."_qs);
        QVERIFY(w.hook.messages.isEmpty());
        const auto first = w.bo.requests("get_dish_by_cuisine_restaurant_modifier_new").front();
        QCOMPARE(first.fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "cuisine_id"}));
        // The id came as the number 1 and goes out as text.
        QCOMPARE(first.qfield("cuisine_id"), u"1"_qs);
        tapThroughWindow(starters->header());
        settle();
        QVERIFY(!starters->isOpen());
        tapThroughWindow(starters->header());
        // Second opening, second queued reply: the failure was not remembered as a result, so the
        // tile asks again.
        QTRY_VERIFY(starters->rowsView()->isVisible());
        QVERIFY(!starters->loadingLine()->isVisible());
        QCOMPARE(rowNames(starters->rowsView()), (QStringList {"Paneer Tikka", "Hara Bhara Kabab"}));
        QCOMPARE(starters->rowsView()->rows()->index(0).data(ItemRowsModel::PriceRole).toString(), u"Rs 120.5"_qs);
        // Counted since the start of the case. The category read and two item reads have been made
        // by now, so a display for all three would fail here.
        QCOMPARE(w.hook.progressShown, 2);

        // Opened again once read: nothing is sent.
        tapThroughWindow(starters->header());
        tapThroughWindow(starters->header());
        settle();
        QCOMPARE(w.bo.requests("get_dish_by_cuisine_restaurant_modifier_new").size(), size_t(2));

        // A category without items: no rows and no loading line after its reply.
        tapThroughWindow(soups->header());
        QTRY_COMPARE(w.bo.requests("get_dish_by_cuisine_restaurant_modifier_new").size(), size_t(3));
        // An empty reply counts as read: the optional holds a value with no items in it, whereas a
        // category that was not read gives no value. That difference is what ends the loading
        // line.
        QTRY_VERIFY(list->items().items(u"2"_qs).has_value());
        settle();
        QVERIFY(!soups->loadingLine()->isVisible());
        QVERIFY(!soups->rowsView()->isVisible());
        tapThroughWindow(soups->header());
        settle();
        saveScreenshot(&w.window, u"112-item-list"_qs);
    }

    // A save in an item's form reads the categories again and forgets the loaded items; a form
    // closed without a save changes nothing.
    void aSavedItemReloads()
    {
        // Declared before the window, so it is destroyed after it, and the form factory outlasts
        // the pages that may call it.
        ScriptedItemForm forms;
        ItemWindow w;
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(itemCategories()));
        w.bo.setReply(
            "get_dish_by_cuisine_restaurant_modifier_new", Reply::json(itemsOf("1", {{"Paneer Tikka", 120.5}})));
        ItemList *list = w.open();
        QVERIFY(list);
        QTRY_COMPARE(tilesOf(list).size(), 3);
        tapThroughWindow(tilesOf(list).at(0)->header());
        QTRY_VERIFY(tilesOf(list).at(0)->rowsView()->isVisible());
        settle();
        tapRow(tilesOf(list).at(0)->rowsView(), 0);
        QTRY_VERIFY(scriptedForm());
        QCOMPARE(forms.opened.size(), 1);
        QCOMPARE(JsonText::get(*forms.opened.at(0), "dishname"), u"Paneer Tikka"_qs);
        // A tap near the dialog's corner closes it without a result. The single category request
        // counted afterwards is the one made on opening the list.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialog());
        settle();
        QCOMPARE(w.bo.requests("get_cuisine_by_restaurant").size(), size_t(1));

        tapRow(tilesOf(list).at(0)->rowsView(), 0);
        QTRY_VERIFY(scriptedForm());
        // Finishing with true is what reports a save. The dialog is found through its part, so the
        // form itself is passed.
        VelkoDialog::finish(scriptedForm(), true);
        QTRY_COMPARE(w.bo.requests("get_cuisine_by_restaurant").size(), size_t(2));
        QTRY_COMPARE(tilesOf(list).size(), 3);
        // The items kept for category 1 may be out of date after a save, so they must be gone. The
        // tile is closed as well, since it has no rows to show until it reads them again.
        QVERIFY(!list->items().items(u"1"_qs));
        QVERIFY(!tilesOf(list).at(0)->isOpen());

        // The add button opens the form with no record.
        tapThroughWindow(list->addButton());
        QTRY_VERIFY(scriptedForm());
        QVERIFY(!forms.opened.last().has_value());
        VelkoDialog::finish(scriptedForm(), true);
        // Three reads: the opening of the list and the two saves.
        QTRY_COMPARE(w.bo.requests("get_cuisine_by_restaurant").size(), size_t(3));
    }

    // A dish opens the item form with its record, the add button with none.
    void rowsOpenTheItemForm()
    {
        // No scripted form is installed here, so the real ItemScreen comes up and its state can be
        // read.
        ItemWindow w;
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(itemCategories()));
        w.bo.setReply(
            "get_dish_by_cuisine_restaurant_modifier_new", Reply::json(itemsOf("1", {{"Paneer Tikka", 120.5}})));
        ItemList *list = w.open();
        QVERIFY(list);
        QTRY_COMPARE(tilesOf(list).size(), 3);
        tapThroughWindow(tilesOf(list).at(0)->header());
        QTRY_VERIFY(tilesOf(list).at(0)->rowsView()->isVisible());
        settle();
        tapRow(tilesOf(list).at(0)->rowsView(), 0);
        QTRY_VERIFY(topDialogPart<ItemScreen>());
        QCOMPARE(topDialogPart<ItemScreen>()->state().name, u"Paneer Tikka"_qs);
        QVERIFY(topDialogPart<ItemScreen>()->state().modifying());
        // The first form has to go before the add button is tapped; otherwise the wait below would
        // find it at once and check the wrong one.
        dismissAllDialogs();
        tapThroughWindow(list->addButton());
        QTRY_VERIFY(topDialogPart<ItemScreen>());
        QVERIFY(!topDialogPart<ItemScreen>()->state().modifying());
        dismissAllDialogs();
    }

    void searchWithKeyClicks()
    {
        ItemWindow w;
        w.bo.setReply("search_item_data", Reply::json(itemsOf("1", {{"Paneer Tikka", 120.5}, {"Paneer Roll", 90}})));
        SearchItemScreen *search = w.openSearch();
        QVERIFY(search);
        QLineEdit *edit = search->field()->lineEdit();
        // The close icon on an empty field does nothing.
        tapThroughWindow(search->closeIcon());
        settle();
        QVERIFY(edit->text().isEmpty());
        edit->setFocus();
        // Two letters are too few: nothing is sent. The third letter sends the whole text "pan",
        // not just the letter typed.
        QTest::keyClicks(edit, u"pa"_qs);
        settle();
        QVERIFY(w.bo.requests("search_item_data").empty());
        QVERIFY(!search->results()->isVisible());
        QTest::keyClicks(edit, u"n"_qs);
        QTRY_COMPARE(w.bo.requests("search_item_data").size(), size_t(1));
        const auto sent = w.bo.requests("search_item_data").front();
        QCOMPARE(sent.fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "search_str"}));
        QCOMPARE(sent.qfield("search_str"), u"pan"_qs);
        QTRY_VERIFY(search->results()->isVisible());
        QCOMPARE(rowNames(search->results()), (QStringList {"Paneer Tikka", "Paneer Roll"}));
        // Unlike opening a tile, the search brings up no progress display.
        QCOMPARE(w.hook.progressShown, 0);
        // With text in the field the icon empties the field, hides the rows and drops the results
        // held by the state, all without another request.
        tapThroughWindow(search->closeIcon());
        settle();
        QVERIFY(edit->text().isEmpty());
        QVERIFY(!search->results()->isVisible());
        QCOMPARE(search->state().results().size(), size_t(0));
        QCOMPARE(w.bo.requests("search_item_data").size(), size_t(1));
    }

    // The reply to an older text arrives last: the results stay those of the text shown.
    void aLateReplyForAnOlderTextIsDropped_data()
    {
        QTest::addColumn<QString>("then"); // typed after "pan"
        QTest::addColumn<QStringList>("shown");
        // "pane" is answered at once with one item, while the later reply to "pan" also holds
        // Pancake. If the late reply won, Pancake would show up.
        QTest::newRow("longer text") << "e" << QStringList {"Paneer Tikka"};
        // The backspace mark is turned into a key press below. It leaves "pa", too short for a
        // search, so the reply to "pan" has no text left to belong to and no rows may appear.
        QTest::newRow("cut to two") << "\b" << QStringList {};
    }
    void aLateReplyForAnOlderTextIsDropped()
    {
        QFETCH(QString, then);
        QFETCH(QStringList, shown);
        ItemWindow w;
        w.bo.setHandler("search_item_data", [](const FakeBackOffice::Request &req) {
            // Only the reply to "pan" is held back, which turns the order of the replies round.
            if (req.field("search_str") == "pan")
                return Reply::json(itemsOf("1", {{"Pancake", 80}, {"Paneer Tikka", 120.5}})).after(400);
            return Reply::json(itemsOf("1", {{"Paneer Tikka", 120.5}}));
        });
        SearchItemScreen *search = w.openSearch();
        QVERIFY(search);
        QLineEdit *edit = search->field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, u"pan"_qs);
        if (then == u"\b")
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, then);
        // "pan" is sent in both rows. A fourth letter sends a second request, cutting back to two
        // letters sends none.
        const size_t expected = then == u"\b" ? 1 : 2;
        // The requests are counted first: a wait for nothing pending could otherwise end before
        // the second request had gone out.
        QTRY_COMPARE(w.bo.requests("search_item_data").size(), expected);
        // Every reply is in, the slow one last.
        QTRY_COMPARE_WITH_TIMEOUT(search->state().pending(), 0, 5000);
        settle();
        QCOMPARE(rowNames(search->results()), shown);
    }

    // A saved form closes the search with true; an unsaved one neither reloads nor closes it.
    void aSaveInTheSearchReloadsTheList()
    {
        ScriptedItemForm forms;
        ItemWindow w;
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(itemCategories()));
        w.bo.setReply("search_item_data", Reply::json(itemsOf("1", {{"Paneer Tikka", 120.5}})));
        ItemList *list = w.open();
        QVERIFY(list);
        QTRY_COMPARE(tilesOf(list).size(), 3);
        // The search is opened from the list, so its result goes back to the list.
        tapThroughWindow(list->searchButton());
        QTRY_COMPARE(w.nav.currentRouteName(), u"SearchDish"_qs);
        auto *search = qobject_cast<SearchItemScreen *>(w.nav.currentPage());
        QVERIFY(search);
        search->field()->lineEdit()->setFocus();
        // Typing passes through "pan", so more than one request may go out. They all get the same
        // reply, so their order does not matter here.
        QTest::keyClicks(search->field()->lineEdit(), u"pane"_qs);
        QTRY_VERIFY(search->results()->isVisible());
        settle();
        tapRow(search->results(), 0);
        QTRY_VERIFY(scriptedForm());
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialog());
        settle();
        QCOMPARE(w.nav.currentPage(), search);
        QCOMPARE(w.bo.requests("get_cuisine_by_restaurant").size(), size_t(1));
        tapRow(search->results(), 0);
        QTRY_VERIFY(scriptedForm());
        VelkoDialog::finish(scriptedForm(), true);
        // The saved form closes the search page too, which may delete it, so the search pointer is
        // not used from here on.
        QTRY_COMPARE(w.nav.currentPage(), list);
        QTRY_COMPARE(w.bo.requests("get_cuisine_by_restaurant").size(), size_t(2));
    }

    // A category named in 100 letters, with or without a blank, and an item as long: the name
    // wraps or is cut, and the list never grows past the window, as a page or as the item
    // master's pane: Search, Add new item, the tiles' arrows and the prices stay on the screen.
    void aLongCategoryNameStaysInTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pane");
        const QString word = QString(100, u'W');
        // 49 letters, a blank and 50 letters: 100 characters again, but with a place to break the
        // line.
        const QString words = QString(49, u'W') + u' ' + QString(50, u'W');
        QTest::newRow("one word, a page in portrait") << word << QSize(800, 1280) << false;
        QTest::newRow("one word, a page in landscape") << word << QSize(1024, 600) << false;
        QTest::newRow("one word, the pane") << word << QSize(1024, 600) << true;
        QTest::newRow("two words, the pane") << words << QSize(1024, 600) << true;
    }
    void aLongCategoryNameStaysInTheWindow()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, pane);
        ItemWindow w;
        Json categories = itemCategories();
        // Added last, so its tile is the last one. With the three categories kept from the usual
        // reply this makes four tiles.
        categories.push_back({{"cuisine_id", "3"}, {"cuisine_name", name.toStdString()}});
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(categories));
        w.bo.setReply("get_count", Reply::json({{"data_added", "yes"}}));
        // The long name is passed as a pointer into a temporary byte array. That is valid because
        // the array lives to the end of this statement and itemsOf() has copied the text into its
        // Json by then.
        w.bo.setReply("get_dish_by_cuisine_restaurant_modifier_new",
            Reply::json(itemsOf("3", {{"Paneer Tikka", 120.5}, {name.toUtf8().constData(), "99999.00"}})));
        ItemList *list = nullptr;
        if (pane) {
            QVERIFY(w.show(size));
            w.nav.pushNamed(u"ItemMaster"_qs);
            settle();
            auto *menu = qobject_cast<ItemMaster *>(w.nav.currentPage());
            QVERIFY(menu);
            QVERIFY(menu->isLandscape());
            // The menu is drawn again once the outlet's count is read.
            QTRY_COMPARE(w.bo.requests("get_count").size(), size_t(1));
            QTRY_COMPARE(w.hook.progressDepth, 0);
            settle();
            // The count's reply draws the menu's rows again, so a row found before it may be gone by
            // the tap: tap the row standing now until the pane holds the list.
            const auto tapItems = [&] {
                // Looked at before tapping, so that a tap which has already worked is not
                // repeated.
                if ((list = qobject_cast<ItemList *>(menu->detail())))
                    return true;
                for (QWidget *r : menu->rows())
                    if (r->objectName() == u"ItemList" && r->isVisible()) {
                        // The loop ends after this tap, because the tap may change the rows being
                        // walked through. The result is still false; the next round finds the list
                        // in the pane.
                        QTest::mouseClick(r, Qt::LeftButton);
                        w.env.clock->advance(10);
                        break;
                    }
                return false;
            };
            QTRY_VERIFY(tapItems());
        } else {
            list = w.open(size);
        }
        QVERIFY(list);
        QTRY_COMPARE(tilesOf(list).size(), 4);
        CategoryTile *tile = tilesOf(list).back();
        QCOMPARE(tile->titleLabel()->text(), name);
        // Tapped near its start: the heading's middle may be past the edge. A loaded machine may
        // still be laying the list out when the first tap comes: tap until the tile is open.
        const auto openTile = [&] {
            // A tap on an open tile would close it again, so only a closed one is tapped however
            // often this is polled.
            if (!tile->isOpen())
                tapThroughWindow(tile->header(), QPoint(24, tile->header()->height() / 2));
            return tile->isOpen();
        };
        QTRY_VERIFY(openTile());
        QTRY_VERIFY(tile->rowsView()->isVisible());
        settle();
        // Contents that are too wide could push the window itself wider, and the checks against
        // the window would then pass wrongly.
        QCOMPARE(w.window.size(), size);
        QVERIFY(wholeInWindow(list->searchButton()));
        QVERIFY(wholeInWindow(list->addButton()));
        // The other tiles are checked as well, since one wide tile can stretch the whole column.
        for (CategoryTile *t : tilesOf(list)) {
            QVERIFY2(wholeInWindow(t->header()), qPrintable(t->titleLabel()->text()));
            // right() is the last column inside the label: one that starts at 24 and is 700 wide
            // ends at 723, which fits a header 724 wide.
            QVERIFY(t->titleLabel()->geometry().right() < t->header()->width());
        }
        QVERIFY(wholeInWindow(tile->rowsView()));
        // Row 1 is the item with the long name and the price 99999.00. Its whole rectangle must
        // lie in the viewport, with no scrolling to the side.
        QVERIFY(tile->rowsView()->viewport()->rect().contains(tile->rowsView()->rowRect(1)));
        QVERIFY(wholeInWindow(tile->titleLabel()));
        // Wrapped, the whole name shows: the title is as tall as its lines.
        const QFontMetrics metrics(tile->titleLabel()->font());
        // Division rounded up: a name 1700 wide in a label 600 wide gives (1700 + 599) / 600 = 3
        // lines. Breaking at a blank can take more lines than that, so the height is only checked
        // as a minimum.
        const int lines
            = (metrics.horizontalAdvance(name) + tile->titleLabel()->width() - 1) / tile->titleLabel()->width();
        QVERIFY2(tile->titleLabel()->height() >= lines * metrics.lineSpacing(),
            qPrintable(u"%1 high for %2 lines"_qs.arg(tile->titleLabel()->height()).arg(lines)));
        saveScreenshot(&w.window, u"112-long-category"_qs);
    }

    void thePickerGivesTheTappedCategory_data()
    {
        // Goes first: this function adds no column itself, and a row can only be added once the
        // column fetched as press exists.
        dismissRows();
        QTest::newRow("tap") << u"tap"_qs;
    }
    void thePickerGivesTheTappedCategory()
    {
        QFETCH(QString, press);
        // Set up here and not in an init(), as the other cases that need a window build their own
        // ItemWindow.
        QVERIFY(setUp(Screen));
        QList<CuisinePojo> categories;
        for (const char *name : {"Starters", "Soups", "Desserts"}) {
            CuisinePojo c;
            // The size is read before the append, so the ids run from "1" to "3".
            c.cuisineId = QString::number(categories.size() + 1);
            c.cuisineName = QString::fromLatin1(name);
            categories.append(c);
        }
        // The task is kept while the test goes on, because it finishes only when the dialog
        // closes. Passing it to runTask() here would wait for a tap that is made further down.
        std::optional<QCoro::Task<std::optional<CuisinePojo>>> picking(
            CuisineDialog::pick(screen.get(), categories, 18));
        QTRY_VERIFY(topDialogPart<CuisineDialog>());
        auto *dialog = topDialogPart<CuisineDialog>();
        // The dialog takes at least 1 / 2.5 of the screen's width, less one pixel for rounding: on
        // a screen 800 wide that is 320, so 319 passes.
        QVERIFY(dialog->width() >= screen->width() / 2.5 - 1);
        QCOMPARE(dialog->list()->count(), 3);
        QCOMPARE(dialog->list()->item(1)->text(), u"Soups"_qs);
        QCOMPARE(dialog->list()->item(1)->font().pixelSize(), 18);
        if (press == u"tap") {
            QListWidget *rows = dialog->list();
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
        } else {
            tapDismiss(press, dialog);
        }
        QTRY_VERIFY(picking->isReady());
        // The task is moved out, so picking must not be used after this.
        const std::optional<CuisinePojo> picked = runTask(std::move(*picking));
        if (press == u"tap") {
            QVERIFY(picked);
            QCOMPARE(picked->cuisineName.value_or(QString()), u"Soups"_qs);
        } else {
            // A dismissed picker gives no value at all, not a category with empty fields.
            QVERIFY(!picked);
        }
        tearDown();
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file
// itself.
TAVIKORN_TEST_MAIN(TestItemList)

#include "tst_itemlist.moc"
