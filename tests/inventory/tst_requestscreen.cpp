// The request screens through their windows: a location chosen from the bar, lines added in the
// stock dialog, DONE, the note typed in the question, the body the service gets.
#include "EntryFixtures.h"
#include "RequestFixtures.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/AddInvDialog.h"
#include "inventory/EntryPickControl.h"
#include "inventory/EntryScreenFrame.h"
#include "inventory/ItemRecipeRow.h"
#include "inventory/InvLinesModel.h"
#include "inventory/ItemRow.h"
#include "inventory/ReceipeDialog.h"
#include "inventory/RequestRawMaterialScreen.h"
#include "inventory/RequestStockScreen.h"
#include "inventory/StockDialog.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <memory>

using Reply = FakeBackOffice::Reply;
using Field = StockDialogModel::Field;

namespace {

// Taps the inner editor as a user would and waits for it to take the focus before typing, so the
// tap itself is tested as well as the keys.
void typeInto(VelkoTextField *f, const QString &text)
{
    tapThroughWindow(f->editor());
    QTRY_VERIFY(f->editor()->hasFocus());
    QTest::keyClicks(f->editor(), text);
}

// Picks row i of the open picker, counted from 0, by a tap on the list's viewport, because
// visualItemRect() gives its rectangle in viewport coordinates.
void tapPickRow(PickListDialog *d, int i)
{
    QListWidgetItem *item = d->list()->item(i);
    // Scrolling comes first: the rectangle read below depends on the scroll position, and a row
    // out of view could not be hit.
    d->list()->scrollToItem(item);
    // Near the row's start: a long name makes the row wider than the list.
    const QRect r = d->list()->visualItemRect(item);
    // The left edge is held at 0 or more. A row wider than the list can start outside it: a left
    // edge of -300 still taps x = 24, and so does a left edge of 0.
    tapThroughWindow(d->list()->viewport(), QPoint(qMax(r.left(), 0) + 24, r.center().y()));
}

} // namespace

// Each test gets a fresh window with its own fake back-office, navigator and message hook. The
// helpers open a screen by its route and add lines by real taps, so what is checked has passed
// through the dialogs and not just the state.
class TestRequestScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Pushes the route with the send-to text as its argument and hands back the page once it can
    // be used. It returns a value, so it cannot use QVERIFY itself; a failure at any step gives
    // nullptr, which the caller must check.
    template <typename Screen> Screen *openScreen(const char *route, const QString &sendTo, QSize size)
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(QString::fromLatin1(route), sendTo);
        Screen *screen = nullptr;
        // The cast gives null while another page is current, so the wait goes on until a page of
        // the wanted type is shown, for at most five seconds.
        if (!QTest::qWaitFor([&] { return (screen = qobject_cast<Screen *>(w->nav.currentPage())); }, 5000))
            return nullptr;
        // Two separate reads have to be over: the catalogue behind the rows and the list behind
        // the pick control. A tap made earlier could find no rows or an unloaded list.
        const bool ready = QTest::qWaitFor(
            [&] { return screen->frame()->bodyIndex() == 3 && screen->state().choice().loaded(); }, 10000);
        return ready ? screen : nullptr;
    }
    // A tap on a stock item, the quantity typed, the tick.
    void addStockLine(RequestStockScreen *screen, int category, int item, const QString &qty)
    {
        // The category and the item are positions on the screen, counted from 0, not ids from the
        // service.
        auto *row = qobject_cast<ItemRow *>(screen->frame()->rows().at(category));
        QVERIFY(row);
        tapThroughWindow(row->rows().at(item));
        StockDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<StockDialog>()));
        QCOMPARE(d->model().mode(), u"request"_qs);
        // In request mode the dialog has neither a price nor a comment field, which is why the
        // body checked later carries "0" for both prices and an empty comment.
        QVERIFY(!d->field(Field::Price));
        QVERIFY(!d->field(Field::Comment));
        typeInto(d->field(Field::Quantity), qty);
        tapThroughWindow(d->confirmIcon());
        // The dialog must be gone before the caller taps again, or the next tap would not reach
        // the screen.
        QTRY_VERIFY(!topDialog());
    }

private slots:
    // The settings and the replies are in place before a screen is opened, because opening one
    // starts its reads. A test that needs another reply replaces it before it calls openScreen().
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        KeyConst::saveString(SettingKey::RestaurantAddress, u"12 Lake Road"_qs);
        w->bo.setReply("get_inventory_item_category_wise", Reply::json(EntryFixtures::categories()));
        w->bo.setReply("get_recipe_item", Reply::json(EntryFixtures::recipes()));
        w->bo.setReply("get_supplier_list", Reply::json(EntryFixtures::suppliers()));
        w->bo.setReply("get_warehouse_outlet_list", Reply::json(RequestFixtures::locations()));
        w->bo.setReply("add_item_purchase_order", Reply::json({{"status", 200}, {"message", "Order saved"}}));
        w->bo.setReply("add_recipe_purchase_order", Reply::json({{"status", 200}, {"message", "Order saved"}}));
    }
    // Dialogs are closed while their window still exists, so one left open by a failed check does
    // not reach the next test.
    void cleanup()
    {
        dismissAllDialogs();
        w.reset();
    }

    void aRequestToALocation()
    {
        auto *screen = openScreen<RequestStockScreen>("RequestStock", u"outlet"_qs, {1280, 800});
        QVERIFY(screen);
        EntryPickControl *pick = screen->pickControl();
        // Until a location is chosen the control shows the prompt in place of a name.
        QCOMPARE(pick->fullText(), tr_("select_location"));

        tapThroughWindow(pick);
        PickListDialog *picker = nullptr;
        QTRY_VERIFY((picker = topDialogPart<PickListDialog>()));
        QCOMPARE(picker->list()->count(), 2);
        // Row 1 is the second of the two locations. Its id is the "22" expected in the body below.
        tapPickRow(picker, 1);
        QTRY_COMPARE(pick->fullText(), u"Lake Road Outlet"_qs);

        // The same item is added twice, 2 and then 3, and merges into one line of 5. With 4 of the
        // other item that makes two lines and a total of 9.0.
        addStockLine(screen, 0, 1, u"2"_qs);
        addStockLine(screen, 0, 1, u"3"_qs);
        addStockLine(screen, 0, 0, u"4"_qs);
        QCOMPARE(screen->state().lineCount(), 2);
        QCOMPARE(screen->frame()->totalValue()->text(), u"9.0"_qs);
        // The chosen lines are on screen, the merged one first.
        QListView *shownLines = screen->frame()->linesList();
        // The second row has to end inside the viewport, which proves both lines are visible
        // without scrolling, and the first must be wider than half of it, so the rows are not
        // squeezed.
        QCOMPARE(shownLines->model()->rowCount(), 2);
        QTRY_VERIFY(shownLines->visualRect(shownLines->model()->index(1, 0)).bottom() < shownLines->viewport()->height());
        QVERIFY(shownLines->visualRect(shownLines->model()->index(0, 0)).width() > shownLines->viewport()->width() / 2);
        saveScreenshot(&w->window, u"request_stock_outlet"_qs);

        // With lines and a location both present, DONE goes straight to the question and opens no
        // picker.
        tapThroughWindow(screen->frame()->doneButton());
        AddInvDialog *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<AddInvDialog>()));
        QCOMPARE(ask->noButton()->text(), tr_("txt_close"));
        tapThroughWindow(ask->noteField()->textEdit());
        QTest::keyClicks(ask->noteField()->textEdit(), u"before noon"_qs);
        saveScreenshot(topDialog(), u"request_stock_confirm"_qs);
        tapThroughWindow(ask->yesButton());

        // The request arrives some time after the tap, so the count is waited for. Exactly one may
        // be sent.
        QTRY_COMPARE(w->bo.requests("add_item_purchase_order").size(), std::size_t(1));
        // The merged quantity is a computed sum and reads "5.0", while the quantity punched once
        // keeps its typed form, "4". Both go as strings.
        const Json lines = Json::array({
            {{"stock_item_id", "102"}, {"stock", "5.0"}, {"purchase_price_per_each", "0"},
                {"purchase_price_total", "0"}, {"comment", ""}},
            {{"stock_item_id", "101"}, {"stock", "4"}, {"purchase_price_per_each", "0"},
                {"purchase_price_total", "0"}, {"comment", ""}},
        });
        const std::optional<Json> sent = w->bo.requests("add_item_purchase_order").at(0).json;
        QVERIFY(sent);
        // The bodies are compared as dumped text, so a string "4" does not pass for a number 4 and
        // a mismatch prints both bodies.
        QCOMPARE(QString::fromStdString(sent->dump()),
            QString::fromStdString(RequestFixtures::stockBody("outlet", "22", "before noon", lines).dump()));
        QTRY_VERIFY(w->hook.messages.contains(tr_("request_sent")));
        QTRY_COMPARE(screen->state().lineCount(), 0);
        QCOMPARE(screen->frame()->totalValue()->text(), u"0.0"_qs);
        // The location stays for the next request.
        QTRY_VERIFY(screen->state().choice().loaded() && !screen->state().reading());
        // A stock success reads the catalogue and the locations again, so the name is checked
        // after both reads have ended; checked sooner, it would not show that the choice outlives
        // them.
        QCOMPARE(pick->fullText(), u"Lake Road Outlet"_qs);
    }

    // A long supplier name is cut, and never runs into the title.
    void aLongNameIsCut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << u"en"_qs;
        QTest::newRow("ar") << u"ar"_qs;
    }
    void aLongNameIsCut()
    {
        QFETCH(QString, language);
        // The language and the direction are set before the screen is built, so its texts and
        // layout start out in them.
        QVERIFY(AppLocalizations::load(language));
        QGuiApplication::setLayoutDirection(language == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
        // A failed check returns from the test at once. The guard puts English and left-to-right
        // back on that path too, so later tests do not inherit Arabic.
        const auto back = qScopeGuard([] {
            AppLocalizations::load(u"en"_qs);
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        const Json longOne = Json::array({{{"supplier_id", 31},
            {"supplier_name", "Maharashtra State Cooperative Dairy Federation Wholesale Distribution Centre"}}});
        w->bo.setReply("get_supplier_list", Reply::json(longOne));
        auto *screen = openScreen<RequestRawMaterialScreen>("RequestRawMaterial", u"supplier"_qs, {1024, 600});
        QVERIFY(screen);
        tapThroughWindow(screen->pickControl());
        PickListDialog *picker = nullptr;
        QTRY_VERIFY((picker = topDialogPart<PickListDialog>()));
        tapPickRow(picker, 0);
        QTRY_COMPARE(screen->pickControl()->fullText(), JsonText::text(longOne.at(0).at("supplier_name")));
        // The control keeps the whole name in fullText() and cuts just the label's text. The cut
        // depends on the laid-out width, so it is waited for.
        QTRY_VERIFY(screen->pickControl()->label()->text().endsWith(u"…"_qs));
        auto *title = screen->findChild<QLabel *>(u"velkoAppBarTitle"_qs);
        QVERIFY(title);
        // Title and control may have different parents, so both rectangles are mapped to the
        // window before they are compared.
        const QRect t(title->mapTo(&w->window, QPoint()), title->size());
        const QRect p(screen->pickControl()->mapTo(&w->window, QPoint()), screen->pickControl()->size());
        QVERIFY(!t.intersects(p));
        QVERIFY(wholeInWindow(screen->pickControl()));

        // A raw-material line through its dialog, for the picture.
        auto *row = qobject_cast<ItemRecipeRow *>(screen->frame()->rows().at(0));
        QVERIFY(row);
        // The dialog is confirmed with the values it opens with, and that is enough for one line.
        tapThroughWindow(row);
        ReceipeDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<ReceipeDialog>()));
        tapThroughWindow(d->confirmIcon());
        QTRY_VERIFY(!topDialog());
        QCOMPARE(screen->state().lineCount(), 1);
        QListView *shownLines = screen->frame()->linesList();
        QTRY_VERIFY(!shownLines->visualRect(shownLines->model()->index(0, 0)).isEmpty());
        saveScreenshot(&w->window, u"request_raw_material_"_qs + language);
        tapThroughWindow(screen->frame()->doneButton());
        AddInvDialog *ask = nullptr;
        QTRY_VERIFY((ask = topDialogPart<AddInvDialog>()));
        // The expected word is the literal "Close" in the Arabic run too, unlike the stock
        // question, whose button is compared with a translated text.
        QCOMPARE(ask->noButton()->text(), u"Close"_qs);
        tapThroughWindow(ask->noButton());
        QTRY_VERIFY(!topDialog());
        // Closing the question keeps the line and sends nothing.
        QCOMPARE(screen->state().lineCount(), 1);
        QVERIFY(w->bo.requests("add_recipe_purchase_order").empty());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it for the program to link.
TAVIKORN_TEST_MAIN(TestRequestScreen)
#include "tst_requestscreen.moc"
