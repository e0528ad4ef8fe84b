// The add stock screens as a manager uses them: a search typed key by key, a tap, the dialog,
// the line and its total; scans typed through the window; done and the question before the post.
#include "EntryFixtures.h"
#include "FakeClock.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "WedgeKeys.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/AddInvDialog.h"
#include "inventory/AddRecipeScreen.h"
#include "inventory/AddStockScreen.h"
#include "inventory/EntryScreenFrame.h"
#include "inventory/ItemRecipeRow.h"
#include "inventory/ItemRow.h"
#include "inventory/ReceipeDialog.h"
#include "inventory/StockDialog.h"
#include "platform/CameraScanner.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
using namespace EntryFixtures;

namespace {

// Gives the camera button a fixed result, a code or CANCELLED, with no device and no wait.
class ScriptedCameraScan : public CameraScanner
{
public:
    explicit ScriptedCameraScan(QString answer)
        : m_answer(std::move(answer))
    { }
    QCoro::Task<QString> scan(const QString &) override { co_return m_answer; }

private:
    QString m_answer;
};

// Reads the display text of each row from the list's model, so it checks what the manager sees
// rather than the state's own lines.
QStringList shownLines(EntryScreenFrame *f)
{
    QStringList out;
    QAbstractItemModel *m = f->linesList()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->index(i, 0).data().toString();
    return out;
}

} // namespace

class TestAddStockScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Shows the window, pushes the route and waits until the list is up and the supplier read has
    // ended. It returns null when the window does not show, the route leads to another type of
    // page or the wait runs out, so callers check the pointer first. Replies have to be set before
    // the call if the first read should see them.
    template <typename Screen> Screen *openScreen(const QString &route, QSize size = {1280, 800})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(route);
        settle();
        auto *s = qobject_cast<Screen *>(w->nav.currentPage());
        if (!s)
            return nullptr;
        // The categories, then the suppliers.
        if (!QTest::qWaitFor([s] { return s->frame()->bodyIndex() == 3 && !s->state().suppliers().loading(); }, 10000))
            return nullptr;
        return s;
    }
    // Finds an item by the exact text of its name label, or returns null. The cast to ItemRow is
    // unchecked, so use it only where the frame's rows are of that type; recipeScreen() takes its
    // rows straight from the frame.
    static ItemRowUI *itemRow(EntryScreenFrame *f, const QString &name)
    {
        for (QWidget *row : f->rows())
            for (ItemRowUI *item : row ? static_cast<ItemRow *>(row)->rows() : QList<ItemRowUI *>())
                if (item->nameLabel()->text() == name)
                    return item;
        return nullptr;
    }
    static void tapVisible(EntryScreenFrame *f, QWidget *row)
    {
        // The tap goes through the window at the row's place, so a row scrolled out of sight has
        // to be brought into view first.
        f->catalogueArea()->ensureWidgetVisible(row);
        tapThroughWindow(row);
    }
    // Keys as a keyboard-wedge scanner types them, into whatever has the focus.
    void wedge(const QString &code) { WedgeKeys(w->window.windowHandle(), *w->env.clock).scan(code); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        w->bo.setReply("get_inventory_item_category_wise", Reply::json(categories()));
        w->bo.setReply("get_recipe_item", Reply::json(recipes()));
        w->bo.setReply("get_supplier_list", Reply::json(suppliers()));
        w->bo.setReply("add_stock", Reply::json({{"status", 200}}));
        // The recipe endpoint reports its result under "success", where add_stock uses "status".
        w->bo.setReply("purchase_recipe_item", Reply::json({{"success", 200}}));
    }
    void cleanup()
    {
        // A test that fails midway can leave a dialog open. Closing it and letting the events run
        // comes before the window is destroyed.
        dismissAllDialogs();
        settle();
        w.reset();
    }

    void anEmptyListShowsNothing()
    {
        w->bo.setReply("get_inventory_item_category_wise", Reply::json(Json::array()));
        QVERIFY(w->show({1280, 800}));
        // Pushed by hand, as openScreen() waits for body index 3 and an empty list ends on 4, so
        // it would time out.
        w->nav.pushNamed(u"AddItemStock"_qs);
        auto *s = qobject_cast<AddStockScreen *>(w->nav.currentPage());
        QVERIFY(s);
        QTRY_COMPARE(s->frame()->bodyIndex(), 4);
        QVERIFY(!s->frame()->searchField()->isVisible());
        QVERIFY(!s->frame()->doneButton()->isVisible());
    }

    // Typed key by key: a product number shows its whole category; a tap, the dialog, the line.
    void searchTapConfirmAndDone()
    {
        auto *s = openScreen<AddStockScreen>(u"AddItemStock"_qs);
        QVERIFY(s);
        EntryScreenFrame *f = s->frame();
        QCOMPARE(s->cameraButton()->parentWidget(), s->supplierControl()->parentWidget());
        // x() is relative to the parent, so the order of the two controls means something only
        // because the line above shows that they share one.
        QVERIFY(s->cameraButton()->x() < s->supplierControl()->x());
        QCOMPARE(s->supplierControl()->text(), tr_("select_supplier"));
        tapThroughWindow(f->searchField()->lineEdit());
        QTest::keyClicks(f->searchField()->lineEdit(), u"mk-7"_qs);
        // The filter may lag behind the keys, so the first check waits for a row to disappear.
        // Once it has, the other rows can be checked directly.
        QTRY_VERIFY(!f->rows().at(1)->isVisible());
        QVERIFY(f->rows().at(0)->isVisible());
        QVERIFY(!f->rows().at(2)->isVisible());
        // Butter does not carry the typed product number, but it shares the category with Milk and
        // so has to stay visible.
        ItemRowUI *butter = itemRow(f, u"Butter"_qs);
        QVERIFY(butter && butter->isVisible());

        tapVisible(f, itemRow(f, u"Milk"_qs));
        StockDialog *d = nullptr;
        // The assignment sits inside the macro so that the lookup is repeated until the dialog is
        // up; d is valid from here on.
        QTRY_VERIFY((d = topDialogPart<StockDialog>()));
        // Focus has to leave the search field, or keys meant for the dialog would go on changing
        // the search.
        QVERIFY(!f->searchField()->lineEdit()->hasFocus());
        tapThroughWindow(d->field(StockDialog::Field::Quantity)->editor());
        QTest::keyClicks(d->field(StockDialog::Field::Quantity)->editor(), u"2"_qs);
        tapThroughWindow(d->field(StockDialog::Field::Price)->editor());
        QTest::keyClicks(d->field(StockDialog::Field::Price)->editor(), u"50"_qs);
        tapThroughWindow(d->confirmIcon());
        // Only the quantity and the price were typed; the date in the line was supplied without
        // the test entering it.
        QTRY_COMPARE(shownLines(f), QStringList {u"Milk 2 2026-12-15 50"_qs});
        // The quantity is totalled, so 2 gives 2.0 and the price of 50 plays no part.
        QCOMPARE(f->totalValue()->text(), u"2.0"_qs);
        settle();
        saveScreenshot(w->nav.currentPage(), u"add_item_stock"_qs);

        tapThroughWindow(f->doneButton());
        AddInvDialog *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<AddInvDialog>()));
        // Suppliers are loaded but none is picked, so the "no" button offers to complete without
        // one and there is no note field.
        QCOMPARE(ask->noButton()->text(), tr_("no_complete"));
        QVERIFY(!ask->noteField());
        saveScreenshot(topDialog(), u"add_item_stock_confirm"_qs);
        // Here "no" completes the entry, which is why a post is expected next.
        tapThroughWindow(ask->noButton());
        QTRY_COMPARE(int(w->bo.requests("add_stock").size()), 1);
        QTRY_COMPARE(f->totalValue()->text(), u"0.0"_qs);
        QVERIFY(shownLines(f).isEmpty());
        QTRY_VERIFY(w->hook.messages.contains(tr_("stock_added")));
    }

    // The reply of a DONE is lost and the milk moved by other than the 2 asked: the screen says it
    // cannot tell and keeps the line. The next DONE asks before sending, naming the milk's stock
    // before and now: "no" sends nothing, "yes" goes on to the usual question and the post.
    void aDoneThatCannotBeToldAsksFirst()
    {
        auto *s = openScreen<AddStockScreen>(u"AddItemStock"_qs);
        QVERIFY(s);
        EntryScreenFrame *f = s->frame();
        // openScreen() only waits for the loading to end; this also demands that the supplier list
        // really arrived.
        QTRY_VERIFY(s->state().suppliers().loaded());
        w->bo.setReply("add_stock", Reply::dropped());
        // Set after the screen has read its first list, so that one still says 40 and the next
        // read says 45. The 2 asked for would have made 42, so 45 matches neither a saved nor an
        // unsaved entry.
        Json after = categories();
        after[0]["inventory_item_data"][1]["actual_stock"] = "45";
        w->bo.setReply("get_inventory_item_category_wise", Reply::json(after));
        // Goes straight to the state, since the dialog path is covered by
        // searchTapConfirmAndDone().
        s->state().punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, u"50"_qs));
        tapThroughWindow(f->doneButton());
        AddInvDialog *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<AddInvDialog>()));
        tapThroughWindow(ask->noButton());
        QTRY_VERIFY(w->hook.messages.contains(tr_("stock_result_unsure")));
        // Waits for the reads after the lost reply to finish, so the lines below are compared with
        // the new stock already in place.
        QTRY_VERIFY(s->state().suppliers().loaded());
        // The milk's stock as read stands beside its line.
        QCOMPARE(shownLines(f), QStringList {u"Milk 2 2026-12-15 50 45.00 PIECE"_qs});

        // The second attempt may succeed; only the first reply is lost.
        w->bo.setReply("add_stock", Reply::json({{"status", 200}}));
        // The expected text is built from the same two translations: the inner one names the item
        // with 40.00 before and 45.00 now, the outer one puts it into the question.
        const QString question
            = tr_("stock_resend_question")
                  .arg(tr_("stock_before_now").arg(u"Milk"_qs, u"40.00 PIECE"_qs, u"45.00 PIECE"_qs));
        // "no" has to come first: it leaves the line and the doubt in place, so the same question
        // returns for "yes", which then empties the list.
        for (bool yes : {false, true}) {
            tapThroughWindow(f->doneButton());
            QTRY_VERIFY(topDialog() && buttonWithText(topDialog(), tr_("txt_yes")));
            QVERIFY(labelWithText(topDialog(), question));
            tapThroughWindow(buttonWithText(topDialog(), tr_(yes ? "txt_yes" : "txt_no")));
            if (!yes) {
                QTRY_VERIFY(!topDialog());
                settle();
                // After "no" the usual question must not follow either, so the events are run
                // before looking for it.
                QVERIFY(!topDialogPart<AddInvDialog>());
                // The post whose reply was dropped still counts, so 1 means that nothing new was
                // sent, and the "yes" round ends at 2.
                QCOMPARE(int(w->bo.requests("add_stock").size()), 1);
                continue;
            }
            QTRY_VERIFY((ask = topDialogPart<AddInvDialog>()));
            tapThroughWindow(ask->noButton());
            QTRY_COMPARE(int(w->bo.requests("add_stock").size()), 2);
            QTRY_VERIFY(shownLines(f).isEmpty());
        }
    }

    // Scans typed through the window: counted while the screen is up, not while a page covers it.
    void wedgeScans()
    {
        auto *s = openScreen<AddStockScreen>(u"AddItemStock"_qs);
        QVERIFY(s);
        EntryScreenFrame *f = s->frame();
        wedge(u"8901"_qs);
        wedge(u"8901"_qs);
        // Two scans of one code end as a single line with quantity 2.0. Waiting for it also makes
        // sure both bursts have been handled.
        QTRY_COMPARE(shownLines(f), QStringList {u"Butter 2.0 KILOGRAM 0"_qs});
        wedge(u"7001"_qs);
        QTRY_COMPARE(shownLines(f).size(), 3);
        // Butter's 2.0 and 1 for each of the two items sharing 7001 make 4.0.
        QCOMPARE(f->totalValue()->text(), u"4.0"_qs);
        // An unknown code; the count of 3 at the end shows that it added nothing.
        wedge(u"0000"_qs);
        w->nav.pushNamed(u"ItemStock"_qs);
        settle();
        // A known code, scanned while another page covers the screen, so only being covered can
        // keep it out.
        wedge(u"8902"_qs);
        settle();
        w->nav.pop();
        settle();
        // Checked after coming back, so a scan held over and applied on return would be noticed
        // too. The list and the state have to agree.
        QCOMPARE(shownLines(f).size(), 3);
        QCOMPARE(s->state().lines().size(), 3);
    }

    // A code typed into the search field and Enter only searches, even while each keystroke keeps
    // the window busy; a scanner's burst adds its line, into the field or not, even when each of
    // its keys waits behind that work. A scan after it shows the keys have all been handled.
    void typedOrScanned_data()
    {
        QTest::addColumn<bool>("intoTheField");
        // The time between key presses is what decides. A gap of 180 is typing even when the keys
        // are handled with no gap at all, and a gap of 20 is a scan even when they are handled 400
        // apart.
        QTest::addColumn<int>("pressGap");
        // Stands for how far apart the window gets round to the keys, set apart from the press
        // times so that a busy window can be imitated.
        QTest::addColumn<int>("handledGap");
        QTest::addColumn<bool>("scanned");
        QTest::newRow("typed, handled back to back") << true << 180 << 0 << false;
        QTest::newRow("typed, handled as typed") << true << 180 << 180 << false;
        QTest::newRow("scanned into the field, handled late") << true << 20 << 400 << true;
        QTest::newRow("scanned into the field") << true << 20 << 20 << true;
        QTest::newRow("scanned, no field focused") << false << 20 << 20 << true;
    }
    void typedOrScanned()
    {
        QFETCH(bool, intoTheField);
        QFETCH(int, pressGap);
        QFETCH(int, handledGap);
        QFETCH(bool, scanned);
        auto *s = openScreen<AddStockScreen>(u"AddItemStock"_qs);
        QVERIFY(s);
        EntryScreenFrame *f = s->frame();
        QLineEdit *field = f->searchField()->lineEdit();
        if (intoTheField) {
            tapThroughWindow(field);
            QTRY_VERIFY(field->hasFocus());
        }
        // Shares the test's clock, so the gaps are those the row asks for and not the speed of the
        // machine.
        WedgeKeys keys(w->window.windowHandle(), *w->env.clock);
        keys.type(u"8902"_qs, pressGap, handledGap);
        if (intoTheField) {
            // The characters stay in the field in either case; a scan adds its line on top of that
            // and does not take the text back.
            QCOMPARE(field->text(), u"8902"_qs);
            // The code also works as a search: the first category holds the milk and stays, the
            // second is hidden.
            QTRY_VERIFY(!f->rows().at(1)->isVisible());
            QVERIFY(f->rows().at(0)->isVisible());
        }
        // 7001 always adds two lines and is handled after the keys before it. A count of 2
        // therefore means the first code only searched, and 3 means it was scanned as well.
        keys.scan(u"7001"_qs);
        QTRY_COMPARE(s->state().lines().size(), scanned ? 3 : 2);
        settle();
        // The count alone would not tell which line was added, so the milk's own line is looked
        // for.
        QCOMPARE(shownLines(f).contains(u"Milk 1 0"_qs), scanned);
    }

    void cameraScan_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("lines");
        QTest::newRow("a shared code") << u"7001"_qs << 2;
        QTest::newRow("cancelled") << CameraScanner::CANCELLED << 0;
    }
    void cameraScan()
    {
        QFETCH(QString, answer);
        QFETCH(int, lines);
        auto *s = openScreen<AddStockScreen>(u"AddItemStock"_qs);
        QVERIFY(s);
        Platform::setCameraScanner(std::make_unique<ScriptedCameraScan>(answer));
        tapThroughWindow(s->cameraButton());
        // For "cancelled" the expected 0 is true at once, before the tap has had any effect. The
        // same check after settle() is what gives that row its meaning.
        QTRY_COMPARE(int(s->state().lines().size()), lines);
        settle();
        QCOMPARE(int(s->state().lines().size()), lines);
    }

    // The supplier control opens the picker; the pick is shown and goes with the post.
    void pickASupplier()
    {
        auto *s = openScreen<AddStockScreen>(u"AddItemStock"_qs);
        QVERIFY(s);
        tapThroughWindow(s->supplierControl());
        PickListDialog *picker = nullptr;
        QTRY_VERIFY((picker = topDialogPart<PickListDialog>()));
        // Both suppliers of the reply are listed, with no extra entry for "none".
        QCOMPARE(picker->list()->count(), 2);
        QListWidgetItem *second = picker->list()->item(1);
        // List entries are not widgets, so the tap goes to the viewport at the middle of the
        // entry's rectangle, which is given in viewport coordinates.
        tapThroughWindow(picker->list()->viewport(), picker->list()->visualItemRect(second).center());
        QTRY_COMPARE(s->supplierControl()->text(), u"Metro Wholesale"_qs);
    }

    void recipeScreen()
    {
        auto *s = openScreen<AddRecipeScreen>(u"AddRecipeStock"_qs);
        QVERIFY(s);
        EntryScreenFrame *f = s->frame();
        // The frame is shared with the stock screen, but here it has neither a total nor a scan
        // strip; both are null, so code using the frame has to check them.
        QVERIFY(!f->totalValue());
        QVERIFY(!f->scanStrip());
        QTest::keyClicks(f->searchField()->lineEdit(), u"sug"_qs);
        QTRY_VERIFY(!f->rows().at(0)->isVisible());
        // One Backspace for each letter of "sug" empties the search, and the hidden first row has
        // to come back.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f->searchField()->lineEdit(), Qt::Key_Backspace);
        QTRY_VERIFY(f->rows().at(0)->isVisible());
        tapVisible(f, f->rows().at(0));
        ReceipeDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<ReceipeDialog>()));
        // Confirmed just as it opened, so the quantity, date and price in the line below are the
        // dialog's starting values.
        tapThroughWindow(d->confirmIcon());
        QTRY_COMPARE(shownLines(f), QStringList {u"Flour 1 KILOGRAM 2026-12-15 25"_qs});
        settle();
        saveScreenshot(w->nav.currentPage(), u"add_recipe_stock"_qs);
        tapThroughWindow(f->doneButton());
        AddInvDialog *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<AddInvDialog>()));
        // "no" posts here as well, to the recipe endpoint, and the lines are cleared once it
        // succeeds.
        tapThroughWindow(ask->noButton());
        QTRY_COMPARE(int(w->bo.requests("purchase_recipe_item").size()), 1);
        QTRY_VERIFY(shownLines(f).isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestAddStockScreen)
#include "tst_addstockscreen.moc"
