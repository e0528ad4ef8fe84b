/*
 * Drives the menu and its category, tax and payment type lists with simulated taps and key presses
 * against a fake back office, then checks both what is shown and what was sent. ListWindow stores
 * the restaurant's ids, opens a list route and returns its screen; its form() then waits for the
 * dialog a tap has opened. Replies are set before a route is pushed, because the screens ask for
 * their data as they open. Dialogs move and grow while rows arrive, so a test calls standStill()
 * before it aims the next tap through the window.
 */
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/ItemMaster.h"
#include "itemmaster/CategoryScreen.h"
#include "itemmaster/MasterListScreen.h"
#include "itemmaster/TaxScreen.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoAddBtn.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

#include <QPointer>

namespace {

// Ids count up from "1" in the order given, so "Starters", "Soups" become 1 and 2. Each entry
// carries item_pricing "1" and tax_id "7", which is why a form opened from such a row starts with
// the include radio selected and GST ticked; deleteAsksWithTheName() depends on that.
Json cuisines(std::initializer_list<const char *> names)
{
    Json list = Json::array();
    int id = 1;
    for (const char *name : names)
        list.push_back({{"cuisine_id", std::to_string(id++)}, {"cuisine_name", name}, {"item_pricing", "1"},
            {"tax_id", "7"}});
    return list;
}

// GST and CESS have tax_amount "1", VAT has "0". The category form offers the first two once
// include is selected, so tests expect 2 tick rows there but 3 rows in the tax list.
Json taxes()
{
    return Json::array({{{"id", "7"}, {"text", "GST"}, {"value", "5"}, {"tax_amount", "1"}},
        {{"id", "3"}, {"text", "CESS"}, {"value", "1.5"}, {"tax_amount", "1"}},
        {{"id", "9"}, {"text", "VAT"}, {"value", "12.5"}, {"tax_amount", "0"}}});
}

struct ListWindow : RouteWindow {
    // Returns null when the window does not show or the page on top is not a master list, so
    // callers check the result first. The ids are stored before the push so that the new page can
    // find them; the clock step and settle() then let the work begun by the push run.
    MasterListScreen *open(const QString &route, QSize size = QSize(800, 1280))
    {
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        if (!show(size))
            return nullptr;
        nav.pushNamed(route);
        env.clock->advance(10);
        settle();
        return qobject_cast<MasterListScreen *>(nav.currentPage());
    }
    // The form opened, its taxes loaded.
    template <typename T> T *form()
    {
        // The dialog may need several event rounds to appear, so it is polled for up to 200 turns;
        // if none holds a T, null goes back for the caller's QVERIFY. The clock moves after the
        // form is found, so that what the form starts on opening can finish too.
        T *part = nullptr;
        for (int turn = 0; !part && turn < 200; ++turn) {
            settle();
            part = topDialogPart<T>();
        }
        env.clock->advance(10);
        settle();
        return part;
    }
};

// The dialog grows with the rows it just got and is centred again: a tap waits until it stands.
void standStill(QWidget *form)
{
    // Three turns in a row with the same place and size count as standing, and a change starts the
    // count again. The first turn compares with an empty rectangle, so a visible form takes at
    // least four turns (still = 0, 1, 2, 3). After 200 turns it returns anyway and leaves the
    // verdict to the next check.
    QRect last;
    for (int still = 0, turn = 0; still < 3 && turn < 200; ++turn) {
        settle();
        // Measured in window coordinates, because a dialog that is centred again can move through
        // its parents while the form's own position stays the same.
        const QRect now(form->mapTo(form->window(), QPoint(0, 0)), form->size());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

// Selecting everything first makes the keys replace the old text instead of adding to it. An empty
// `text` types nothing and so leaves the field as it was; clearing a field takes a Delete key, as
// in the markup test.
void typeInto(VelkoTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

// The menu as staff see it: landscape with a list in the pane, then turned to portrait.
class TestItemMasterScreen : public QObject
{
    Q_OBJECT

private slots:
    // In landscape a tapped row opens its list beside the menu without a new route; in portrait
    // the same kind of tap pushes a page. The route depth tells the two apart: 2 while the list
    // sits in the pane, 3 after the portrait tap.
    void landscapeThenPortrait()
    {
        RouteWindow w;
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        w.bo.setReply("get_count", Reply::json({{"data_added", "no"}}));
        w.bo.setReply("get_cuisine_by_restaurant",
            Reply::json(Json::array({{{"cuisine_id", "1"}, {"cuisine_name", "Starters"}},
                {{"cuisine_id", "2"}, {"cuisine_name", "Main course"}}})));
        QVERIFY(w.show(QSize(1280, 800)));
        w.nav.pushNamed(u"OutletDashboard"_qs);
        w.nav.pushNamed(u"ItemMaster"_qs);
        settle();
        auto *menu = qobject_cast<ItemMaster *>(w.nav.currentPage());
        QVERIFY(menu);
        QTRY_VERIFY(menu->demoButton()->isVisible());
        QVERIFY(menu->isLandscape());
        QVERIFY(menu->pane()->isVisible());
        QWidget *row = nullptr;
        // Rows are found by their object name, which is the route they open, so the test holds
        // whatever their order or translated text.
        for (QWidget *r : menu->rows())
            if (r->objectName() == u"CategoryList")
                row = r;
        QVERIFY(row);
        tapThroughWindow(row);
        auto *list = qobject_cast<MasterListScreen *>(menu->detail());
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 2);
        // Inside the pane the list drops its own title bar; opened as a page, as in
        // addACategoryWithClicks(), it shows one.
        QVERIFY(!list->titleBar()->isVisible());
        QCOMPARE(w.nav.depth(), 2);
        QCOMPARE(menu->state().selectedRoute(), u"CategoryList"_qs);
        settle();
        saveScreenshot(&w.window, u"111-menu-landscape"_qs);

        w.window.resize(800, 1280);
        // The resize reaches the menu through the event loop, so the switch of layout is waited
        // for. Once that has happened the pane can be checked directly.
        QTRY_VERIFY(!menu->isLandscape());
        QVERIFY(!menu->pane()->isVisible());
        settle();
        saveScreenshot(&w.window, u"111-menu-portrait"_qs);
        for (QWidget *r : menu->rows())
            if (r->objectName() == u"TaxList")
                row = r;
        tapThroughWindow(row);
        QTRY_COMPARE(w.nav.currentRouteName(), u"TaxList"_qs);
        QCOMPARE(w.nav.depth(), 3);
    }

    // Staff add a category by tapping through it and see the list come back with it.
    void addACategoryWithClicks()
    {
        ListWindow w;
        // The queued reply answers the first read and the standing reply answers later ones, so
        // the list goes from 1 row to 2 only if it reads again after the save.
        w.bo.enqueue("get_cuisine_by_restaurant", Reply::json(cuisines({"Starters"})));
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(cuisines({"Starters", "Soups"})));
        w.bo.setReply("get_rest_pref", Reply::json(taxes()));
        w.bo.setReply("add_category", Reply::json({{"success", 1}, {"msg", "Category added"}}));
        MasterListScreen *list = w.open(u"CategoryList"_qs);
        QVERIFY(list);
        QVERIFY(list->titleBar()->isVisible());
        QTRY_COMPARE(list->rows().size(), 1);
        tapThroughWindow(list->addButton());
        auto *form = w.form<CategoryScreen>();
        QVERIFY(form);
        // The name is checked only on saving.
        QVERIFY(form->nameField()->error().isEmpty());
        // Saving with an empty name must put the error under the field and send nothing. The same
        // form is then filled in, which also shows that a refused save can be tried again.
        tapThroughWindow(form->saveButton());
        QCOMPARE(form->nameField()->error(), tr_("empty_category_name"));
        QVERIFY(w.bo.requests("add_category").empty());
        typeInto(form->nameField(), u"Soups"_qs);
        standStill(form);
        tapThroughWindow(form->includeRadio());
        QTRY_COMPARE(form->taxRows().size(), 2);
        standStill(form);
        QCOMPARE(form->taxRows().at(0)->text(), u"GST (5%)"_qs);
        // The ticks go to the rows themselves: the dialog re-centres as it grows, and a click
        // aimed through the window while it moves could land beside the form and close it.
        QPointer<CategoryScreen> alive(form);
        // CESS (id 3) is ticked before GST (id 7), although GST stands first in the list. The
        // request below must therefore carry "3,7"; ids joined in list order would give "7,3".
        QTest::mouseClick(form->taxRows().at(1), Qt::LeftButton);
        QVERIFY(alive);
        standStill(form);
        QCOMPARE(topDialogPart<CategoryScreen>(), form);
        QTest::mouseClick(form->taxRows().at(0), Qt::LeftButton);
        QVERIFY(alive);
        standStill(form);
        QCOMPARE(topDialogPart<CategoryScreen>(), form);
        tapThroughWindow(form->saveButton());
        QTRY_COMPARE(w.bo.requests("add_category").size(), size_t(1));
        const auto sent = w.bo.requests("add_category").front();
        QCOMPARE(sent.qfield("cuisine_name"), u"Soups"_qs);
        QCOMPARE(sent.qfield("item_pricing"), u"1"_qs);
        QCOMPARE(sent.qfield("tax_id"), u"3,7"_qs);
        QTRY_VERIFY(!topDialogPart<CategoryScreen>());
        QTRY_COMPARE(list->rows().size(), 2);
        // The whole list of messages is compared, so this also proves that the refused first save
        // showed no message besides its field error.
        QCOMPARE(w.hook.messages, QStringList {u"Category added"_qs});
    }

    // A tap outside a form reloads the tax list after a row's form only, the category list never.
    void tapOutsideReloads_data()
    {
        // "reads" counts the list's own reads, starting with the one that filled it: 1 means no
        // reload, 2 means one reload after the tap outside.
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("row");
        QTest::addColumn<int>("reads");
        QTest::newRow("tax row") << "TaxList" << true << 2;
        QTest::newRow("tax add") << "TaxList" << false << 1;
        QTest::newRow("category row") << "CategoryList" << true << 1;
        QTest::newRow("category add") << "CategoryList" << false << 1;
    }
    void tapOutsideReloads()
    {
        QFETCH(QString, route);
        QFETCH(bool, row);
        QFETCH(int, reads);
        ListWindow w;
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(cuisines({"Starters"})));
        w.bo.setReply("get_rest_pref", Reply::json(taxes()));
        MasterListScreen *list = w.open(route);
        QVERIFY(list);
        QTRY_VERIFY(!list->rows().isEmpty());
        const std::string read = route == u"TaxList" ? "get_rest_pref" : "get_cuisine_by_restaurant";
        // Reads are counted in three places: before the tap, with the form open, and after it has
        // closed. The middle count separates what the form fetched for itself from what closing it
        // caused.
        const size_t before = w.bo.requests(read).size();
        tapThroughWindow(row ? list->rows().first() : static_cast<QWidget *>(list->addButton()));
        QTRY_VERIFY(topDialog());
        w.env.clock->advance(10);
        settle();
        const size_t opened = w.bo.requests(read).size();
        // The dialog is a layer around the form, so a point 2 pixels in from its corner lies
        // beside the form and counts as a tap outside.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialog());
        w.env.clock->advance(10);
        settle();
        // The category form reads the taxes too; only the list's own reads count.
        const size_t formReads = opened - before;
        // A reload that is expected can be waited for. One that must not happen cannot, so the
        // settle() below gives a stray read time to show up before the final count.
        if (reads == 2)
            QTRY_COMPARE(w.bo.requests(read).size(), opened + 1);
        settle();
        // With 1 read before, none by the form and 2 in the end, this gives 2 - 0 - 1 + 1 = 2.
        // Without a reload it gives 1 - 0 - 1 + 1 = 1.
        QCOMPARE(int(w.bo.requests(read).size() - formReads - before + 1), reads);
    }

    // The reply's success is the text "1" here, not the number 1 that closes the category form.
    // The message is still shown, but the form stays open with its input and remains a form for a
    // new tax, without a delete icon.
    void successAsTextKeepsTheFormOpen()
    {
        ListWindow w;
        w.bo.setReply("get_rest_pref", Reply::json(taxes()));
        w.bo.setReply("add_taxes", Reply::json({{"success", "1"}, {"msg", "Tax added"}}));
        MasterListScreen *list = w.open(u"TaxList"_qs);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 3);
        tapThroughWindow(list->addButton());
        auto *form = w.form<TaxScreen>();
        QVERIFY(form);
        typeInto(form->nameField(), u"Service"_qs);
        // Junk is refused under the field and nothing goes out; a rate that reads is taken.
        typeInto(form->valueField(), u"1a2"_qs);
        QVERIFY(!form->valueField()->refusal().isEmpty());
        tapThroughWindow(form->doneIcon());
        // Events are drained before checking that nothing was sent; otherwise a request still on
        // its way would be missed.
        settle();
        QVERIFY(w.bo.requests("add_taxes").empty());
        typeInto(form->valueField(), u"12.5"_qs);
        QVERIFY(form->valueField()->refusal().isEmpty());
        standStill(form);
        tapThroughWindow(form->doneIcon());
        settle();
        // No kind chosen yet.
        QCOMPARE(w.hook.messages.last(), tr_("empty_tax_type"));
        QVERIFY(w.bo.requests("add_taxes").empty());
        // Earlier refusals have already left messages, so the count is kept and the save must add
        // exactly one more.
        const qsizetype shown = w.hook.messages.size();
        tapThroughWindow(form->excludeRadio());
        standStill(form);
        tapThroughWindow(form->saveButton());
        QTRY_COMPARE(w.bo.requests("add_taxes").size(), size_t(1));
        QTRY_COMPARE(w.hook.messages.size(), shown + 1);
        QCOMPARE(w.hook.messages.last(), u"Tax added"_qs);
        QCOMPARE(topDialogPart<TaxScreen>(), form);
        QCOMPARE(form->nameField()->text(), u"Service"_qs);
        QVERIFY(!form->deleteIcon());
        dismissAllDialogs();
    }

    void deleteAsksWithTheName_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    // The question must name the category. "No" brings the same form back with nothing sent; "yes"
    // sends one delete request and closes both the question and the form.
    void deleteAsksWithTheName()
    {
        QFETCH(bool, yes);
        ListWindow w;
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(cuisines({"Starters"})));
        w.bo.setReply("get_rest_pref", Reply::json(taxes()));
        w.bo.setReply("delete_category", Reply::json({{"success", 1}}));
        MasterListScreen *list = w.open(u"CategoryList"_qs);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 1);
        tapThroughWindow(list->rows().first());
        auto *form = w.form<CategoryScreen>();
        QVERIFY(form);
        QCOMPARE(form->nameField()->text(), u"Starters"_qs);
        QVERIFY(form->includeRadio()->isSelected());
        QTRY_COMPARE(form->taxRows().size(), 2);
        QVERIFY(form->taxRows().at(0)->isTicked());
        QVERIFY(form->deleteButton());
        tapThroughWindow(form->deleteButton());
        // The form is itself a dialog, so waiting for just any top dialog would succeed at once;
        // the part has to differ from the form.
        QTRY_VERIFY(topDialog() && topDialog()->part() != form);
        QWidget *question = topDialog()->part();
        bool named = false;
        for (QLabel *label : question->findChildren<QLabel *>())
            named = named || label->text().contains(u"Starters"_qs);
        QVERIFY(named);
        tapThroughWindow(buttonWithText(question, tr_(yes ? "txt_yes" : "txt_no")));
        settle();
        if (yes) {
            QTRY_COMPARE(w.bo.requests("delete_category").size(), size_t(1));
            QTRY_VERIFY(!topDialog());
        } else {
            QTRY_COMPARE(topDialogPart<CategoryScreen>(), form);
            QVERIFY(w.bo.requests("delete_category").empty());
            dismissAllDialogs();
        }
    }

    // A name of 100 letters without a blank wraps inside its row: the list and its add button
    // stay in the window, in landscape as in portrait.
    void aLongNameStaysInItsRow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        const std::pair<const char *, QSize> sizes[]
            = {{"portrait", QSize(800, 1280)}, {"landscape", QSize(1024, 600)}};
        // Three routes times two sizes make six cases, named like "TaxList, portrait".
        for (const char *route : {"CategoryList", "TaxList", "PaymentTypeList"})
            for (const auto &[turn, size] : sizes)
                QTest::addRow("%s, %s", route, turn) << QString::fromLatin1(route) << size;
    }
    void aLongNameStaysInItsRow()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        ListWindow w;
        const std::string name(100, 'W');
        // The long name goes into the replies of all three services, so one body serves each
        // route. With it the lists hold 2 categories, 4 taxes or 2 payment types, hence the wait
        // for at least 2 rows.
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(cuisines({"Starters", name.c_str()})));
        Json rates = taxes();
        rates.push_back({{"id", "11"}, {"text", name}, {"value", "2"}, {"tax_amount", "0"}});
        w.bo.setReply("get_rest_pref", Reply::json(rates));
        w.bo.setReply(
            "payment_mode", Reply::json(Json::array({{{"id", 1}, {"type", "Cash"}}, {{"id", 2}, {"type", name}}})));
        MasterListScreen *list = w.open(route, size);
        QVERIFY(list);
        QTRY_VERIFY(list->rows().size() >= 2);
        settle();
        // A label that cannot wrap raises the minimum width and can push the window wider. The
        // size is checked first, because in a widened window the checks below would pass for the
        // wrong reason.
        QCOMPARE(w.window.size(), size);
        QVERIFY(wholeInWindow(list->addButton()));
        QVERIFY(labelWithText(list, QString::fromStdString(name)));
        for (QWidget *row : list->rows())
            QVERIFY(wholeInWindow(row));
        QVERIFY(wholeInWindow(labelWithText(list, QString::fromStdString(name))));
    }

    // A name that looks like markup is shown as typed and its row still opens the form; the name
    // field takes no more than the service's field holds.
    void aMarkupNameIsPlainTextAndItsRowTaps()
    {
        ListWindow w;
        const QString name = u"Cakes <i>Bakes</i> &amp;"_qs;
        // The temporary string behind c_str() lives until the end of this statement, and
        // cuisines() has copied the text into the reply by then.
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json(cuisines({name.toStdString().c_str()})));
        w.bo.setReply("get_rest_pref", Reply::json(taxes()));
        MasterListScreen *list = w.open(u"CategoryList"_qs);
        QVERIFY(list);
        QTRY_COMPARE(list->rows().size(), 1);
        QStringList shown;
        // findChildren() leaves out the widget it is called on, so the row is looked at separately
        // in case it is a label itself. QLabel::text() returns the text as it was set, so a name
        // with its markup escaped would not match.
        for (QLabel *label : list->rows().first()->findChildren<QLabel *>())
            shown << label->text();
        if (auto *label = qobject_cast<QLabel *>(list->rows().first()))
            shown << label->text();
        QVERIFY(shown.contains(name));
        tapThroughWindow(list->rows().first());
        auto *form = w.form<CategoryScreen>();
        QVERIFY(form);
        QCOMPARE(form->nameField()->text(), name);
        QLineEdit *edit = form->nameField()->lineEdit();
        edit->selectAll();
        // The field is emptied first, so the 150 letters typed next meet the limit from zero. What
        // remains must be exactly NAME_MAX_LENGTH letters, which shows the rest were dropped while
        // typing.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString(150, u'x'));
        QCOMPARE(form->nameField()->text(), QString(MasterFormDialog::NAME_MAX_LENGTH, u'x'));
        dismissAllDialogs();
    }
};

TAVIKORN_TEST_MAIN(TestItemMasterScreen)

#include "tst_itemmasterscreen.moc"
