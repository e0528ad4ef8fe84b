// The stock transfer screens as the manager uses them, against the fake back-office: the outlets
// and their items, lines made in the line dialog by taps and keys, the confirmation and the post.
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "TransferFixtures.h"
#include "WedgeKeys.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/TSConfirmationDialog.h"
#include "inventory/TransferItemRow.h"
#include "inventory/TransferStockDialog.h"
#include "inventory/TransferStockScreen.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <atomic>
#include <future>

using Reply = FakeBackOffice::Reply;

namespace {

struct TransferWindow : RouteWindow {
    TransferScreen *open(const QString &route = u"TransferStock"_qs, QSize size = {1280, 800})
    {
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        if (!show(size))
            return nullptr;
        nav.push(new QWidget, u"base"_qs);
        nav.pushNamed(route);
        settle();
        return qobject_cast<TransferScreen *>(nav.currentPage());
    }
    TransferScreen *screen() const { return qobject_cast<TransferScreen *>(nav.currentPage()); }
    void scan(const QString &code) { WedgeKeys(window.windowHandle(), *env.clock).scan(code); }
};

QStringList lineTexts(TransferScreen *s)
{
    QStringList out;
    for (TransferItemRow *r : s->lineRows())
        out << r->nameLabel()->text() + u' ' + r->quantityLabel()->text();
    return out;
}

QStringList shownItems(TransferScreen *s)
{
    QStringList out;
    for (TransferItemRowUI *r : s->itemRows())
        if (r->isVisible())
            out << r->nameLabel()->text();
    return out;
}

void typeInto(VelkoTextField *f, const QString &text)
{
    tapThroughWindow(f->editor());
    QTRY_VERIFY(f->editor()->hasFocus());
    QTest::keyClicks(f->editor(), text);
}

// Opens the line dialog of item row `row`, types the quantity, picks the unit radio `unit` (-1:
// none) and confirms.
void addLine(TransferScreen *s, int row, const QString &qty, int unit = -1)
{
    tapThroughWindow(s->itemRows().at(row));
    TransferStockDialog *d = nullptr;
    QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
    QTRY_VERIFY(d->ready());
    if (unit >= 0)
        tapThroughWindow(d->unitRadios().at(unit));
    typeInto(d->quantity(), qty);
    tapThroughWindow(d->confirmIcon());
    QTRY_VERIFY(!topDialogPart<TransferStockDialog>());
}

// Confirms the transfer with the comment and the consumption answer.
void confirm(const QString &comment, bool consume)
{
    TSConfirmationDialog *c = nullptr;
    QTRY_VERIFY((c = topDialogPart<TSConfirmationDialog>()));
    if (!consume)
        tapThroughWindow(c->noRadio());
    typeInto(c->commentField(), comment);
    tapThroughWindow(c->submitButton());
    QTRY_VERIFY(!topDialogPart<TSConfirmationDialog>());
}

ItemPojo eggLine(const QString &qty)
{
    ItemPojo l = ItemPojo::fromJson(TransferFixtures::items().at(0)).value();
    l.transferStock = qty;
    l.unitId = u""_qs;
    l.unitName = u""_qs;
    l.barcodeNo.reset();
    return l;
}

} // namespace

class TestTransferScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<TransferWindow> w;

    TransferScreen *working(const QString &route = u"TransferStock"_qs)
    {
        TransferFixtures::serve(w->bo);
        TransferScreen *s = w->open(route);
        if (!s)
            return nullptr;
        [&] { QTRY_COMPARE(s->itemRows().size(), 3); }();
        return s->itemRows().size() == 3 ? s : nullptr;
    }

private slots:
    void init() { w = std::make_unique<TransferWindow>(); }
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        w.reset();
    }

    // Pick, type, confirm with a comment: the post is the body the description gives, and a
    // fresh screen follows the service's acceptance.
    void aTransferByTaps()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        QCOMPARE(s->outletName()->text(), u"Tavikorn Kiosk"_qs);
        const FakeBackOffice::Request read = w->bo.requests("get_transfer_item").back();
        QCOMPARE(read.fieldNames(), std::vector<std::string>({"transfer_from_outlet", "transfer_to_outlet"}));
        QCOMPARE(read.qfield("transfer_to_outlet"), u"5"_qs);
        w->bo.setReply("transfer_item_stock", Reply::json({{"status", 200}, {"message", "Transferred"}}));

        addLine(s, 0, u"2"_qs);
        addLine(s, 1, u"500"_qs, 1);
        QCOMPARE(lineTexts(s), QStringList({u"Eggs 2"_qs, u"Butter 500 g"_qs}));
        QCOMPARE(s->totalLabel()->text(), u"502.0"_qs);
        settle();
        saveScreenshot(&w->window, u"131-transfer-lines"_qs);

        // DONE asks; an empty comment keeps the question open.
        tapThroughWindow(s->doneButton());
        TSConfirmationDialog *c = nullptr;
        QTRY_VERIFY((c = topDialogPart<TSConfirmationDialog>()));
        QVERIFY(c->yesRadio()->isSelected());
        QVERIFY(labelWithText(c, tr_("transfer_stock")));
        // It asks what yes does: the raw materials go off this outlet's stock.
        QVERIFY(labelWithText(c, tr_("transfer_minus_raw_material")));
        QVERIFY(!labelWithText(c, tr_("alert_inventory_consume")));
        tapThroughWindow(c->submitButton());
        settle();
        QVERIFY(topDialogPart<TSConfirmationDialog>());
        QCOMPARE(c->commentField()->error(), tr_("empty_comment"));
        confirm(u"For the weekend"_qs, false);

        QTRY_COMPARE(w->bo.count("transfer_item_stock"), 1);
        const FakeBackOffice::Request post = w->bo.requests("transfer_item_stock").back();
        QVERIFY(post.json);
        QCOMPARE(post.json->dump(), TransferFixtures::twoLineBody().dump());
        QTRY_VERIFY(w->screen() && w->screen() != s);
        QCOMPARE(w->hook.messages, QStringList {tr_("transfer_success_msg")});
        QCOMPARE(w->nav.depth(), 2);
        QCOMPARE(w->nav.currentRouteName(), u"TransferStock"_qs);
        QTRY_COMPARE(w->screen()->itemRows().size(), 3);
        QVERIFY(w->screen()->state().lines().isEmpty());
    }

    // The same item twice without a batch is one line; the row and the post say 5.0.
    void oneItemTwiceIsOneLine()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        w->bo.setReply("transfer_item_stock", Reply::json({{"status", "200"}}));
        addLine(s, 0, u"2"_qs);
        addLine(s, 0, u"3"_qs);
        QCOMPARE(lineTexts(s), QStringList {u"Eggs 5.0"_qs});
        QCOMPARE(s->totalLabel()->text(), u"5.0"_qs);
        tapThroughWindow(s->doneButton());
        confirm(u"Move"_qs, true);
        QTRY_COMPARE(w->bo.count("transfer_item_stock"), 1);
        const Json sent = *w->bo.requests("transfer_item_stock").back().json;
        QCOMPARE(sent.at("minus_raw_material_inventory"), "yes");
        QCOMPARE(sent.at("transfer_stock").dump(),
            Json::array({{{"stock_item_id", "104"}, {"stock", "5.0"}, {"unit_id", "0"}}}).dump());
    }

    // An edit replaces its line in place, also onto another line's batch; delete removes it.
    void editsStayApart()
    {
        KeyConst::saveString(SettingKey::StockExpiry, u"on"_qs);
        KeyConst::saveString(SettingKey::BrandStockExpiry, u"ON"_qs);
        TransferScreen *s = working();
        QVERIFY(s);
        addLine(s, 2, u"1"_qs);
        // The second batch for the second line.
        tapThroughWindow(s->itemRows().at(2));
        TransferStockDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QTRY_VERIFY(d->ready() && d->batchField());
        QCOMPARE(d->batchField()->text(), u"B12-40kg"_qs);
        typeInto(d->quantity(), u"2"_qs);
        tapThroughWindow(d->batchField()->editor());
        PickListDialog *batches = nullptr;
        QTRY_VERIFY((batches = topDialogPart<PickListDialog>()));
        QCOMPARE(batches->list()->count(), 2);
        QCOMPARE(batches->list()->item(1)->text(), u"B13-3kg"_qs);
        saveScreenshot(topDialog(), u"131-batch-picker"_qs);
        tapThroughWindow(
            batches->list()->viewport(), batches->list()->visualItemRect(batches->list()->item(1)).center());
        QTRY_COMPARE(d->batchField()->text(), u"B13-3kg"_qs);
        settle();
        saveScreenshot(topDialog(), u"131-line-dialog-batch"_qs);
        tapThroughWindow(d->confirmIcon());
        QTRY_COMPARE(s->state().lines().size(), 2);
        QCOMPARE(s->state().lines().at(0).batchId, OptText(u"1"_qs));
        QCOMPARE(s->state().lines().at(1).batchId, OptText(u"2"_qs));

        // The second line edited onto the first line's batch stays a line of its own.
        tapThroughWindow(s->lineRows().at(1));
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QTRY_VERIFY(d->ready() && d->batchField());
        QCOMPARE(d->quantity()->text(), u"2"_qs);
        QCOMPARE(d->batchField()->text(), u"B13-3kg"_qs);
        tapThroughWindow(d->batchField()->editor());
        QTRY_VERIFY((batches = topDialogPart<PickListDialog>()));
        tapThroughWindow(
            batches->list()->viewport(), batches->list()->visualItemRect(batches->list()->item(0)).center());
        QTRY_COMPARE(d->batchField()->text(), u"B12-40kg"_qs);
        tapThroughWindow(d->confirmIcon());
        QTRY_COMPARE(s->state().lines().at(1).batchId, OptText(u"1"_qs));
        QCOMPARE(lineTexts(s), QStringList({u"Paneer 1 kg"_qs, u"Paneer 2 kg"_qs}));

        tapThroughWindow(s->lineRows().at(0));
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QTRY_VERIFY(d->deleteIcon());
        tapThroughWindow(d->deleteIcon());
        QTRY_COMPARE(lineTexts(s), QStringList {u"Paneer 2 kg"_qs});
    }

    // The quantity must be there; 0 is one. A piece item shows no unit; an item with the module
    // off asks for no batch whatever the settings.
    void theLineDialog()
    {
        KeyConst::saveString(SettingKey::StockExpiry, u"ON"_qs);
        KeyConst::saveString(SettingKey::BrandStockExpiry, u"ON"_qs);
        TransferScreen *s = working();
        QVERIFY(s);
        tapThroughWindow(s->itemRows().at(0));
        TransferStockDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QVERIFY(d->ready());
        QVERIFY(d->unitRadios().isEmpty());
        QVERIFY(!d->batchField());
        QVERIFY(!d->deleteIcon());
        tapThroughWindow(d->confirmIcon());
        settle();
        QVERIFY(topDialogPart<TransferStockDialog>());
        QTRY_VERIFY(d->quantity()->frame()->findChild<QLabel *>());
        typeInto(d->quantity(), u"0"_qs);
        tapThroughWindow(d->confirmIcon());
        QTRY_COMPARE(lineTexts(s), QStringList {u"Eggs 0"_qs});
        QCOMPARE(w->bo.count("get_item_wise_batch_list"), 0);

        // The batch item asks under the spinner, with its id.
        tapThroughWindow(s->itemRows().at(2));
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QTRY_VERIFY(d->ready());
        QCOMPARE(w->bo.count("get_item_wise_batch_list"), 1);
        QCOMPARE(w->bo.requests("get_item_wise_batch_list").back().qfield("item_id"), u"102"_qs);
        QVERIFY(w->hook.progressShown >= 1);
        QCOMPARE(d->unitRadios().size(), 2);
    }

    void firstLoadFailures_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("offline") << 0 << tr_("api_no_net_msg");
        QTest::newRow("an error") << 1 << tr_("api_catch_error_msg");
        QTest::newRow("an empty list") << 2 << tr_("other_outlet_not_found");
        QTest::newRow("another map") << 3 << tr_("other_outlet_not_found");
        QTest::newRow("rows of no outlet") << 4 << tr_("other_outlet_not_found");
    }
    // No outlet to send to at the first load: the reason, then the screen goes.
    void firstLoadFailures()
    {
        QFETCH(int, how);
        QFETCH(QString, message);
        const char *outlets = "get_outlet_for_item_stock_transfer";
        if (how == 0)
            w->env.reachability->connected = false;
        else if (how == 1)
            w->bo.setReply(outlets, Reply::raw("<html>down</html>", "text/html", 500));
        else if (how == 2)
            w->bo.setReply(outlets, Reply::json(Json::array()));
        else if (how == 3)
            w->bo.setReply(outlets, Reply::json({{"success", 0}, {"message", "No outlets"}}));
        else
            w->bo.setReply(outlets, Reply::json(Json::array({"junk", 5})));
        // It may be gone by the time open() looks.
        w->open();
        QTRY_COMPARE(w->nav.depth(), 1);
        QCOMPARE(w->nav.currentRouteName(), u"base"_qs);
        QCOMPARE(w->hook.messages, QStringList {message});
        QCOMPARE(w->bo.count("get_transfer_item"), 0);
    }

    // One outlet still shows the bar, and the picker offers it alone.
    void oneOutletShowsTheBar()
    {
        TransferFixtures::serve(w->bo, Json::array({TransferFixtures::outlets().at(1)}));
        TransferScreen *s = w->open();
        QVERIFY(s);
        QTRY_COMPARE(s->itemRows().size(), 1);
        QVERIFY(s->outletBar()->isVisible());
        QCOMPARE(s->outletName()->text(), u"Tavikorn Bistro"_qs);
        tapThroughWindow(s->outletBar());
        PickListDialog *pick = nullptr;
        QTRY_VERIFY((pick = topDialogPart<PickListDialog>()));
        QCOMPARE(pick->list()->count(), 1);
        QVERIFY(labelWithText(pick, tr_("select_outlet")));
    }

    // An empty item list leaves the outlet bar alone on the page.
    void noItemsLeavesTheBar()
    {
        TransferFixtures::serve(w->bo);
        w->bo.setHandler(
            "get_transfer_item", [](const FakeBackOffice::Request &) { return Reply::json(Json::array()); });
        TransferScreen *s = w->open();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        QVERIFY(s->outletBar()->isVisible());
        QVERIFY(!s->panes()->isVisible());
        // No items: a scan is passed over.
        w->scan(u"8901000000104"_qs);
        settle();
        QVERIFY(!topDialog());
    }

    void switchingAsks_data()
    {
        QTest::addColumn<int>("picked");
        QTest::newRow("another outlet") << 1;
        QTest::newRow("the same outlet") << 0;
    }
    // With lines, a switch asks first; "no" keeps lines and target, "yes" empties them and loads
    // the outlet's items.
    void switchingAsks()
    {
        QFETCH(int, picked);
        TransferScreen *s = working();
        QVERIFY(s);
        s->state().punchStockItem(eggLine(u"2"_qs));
        for (bool yes : {false, true}) {
            tapThroughWindow(s->outletBar());
            PickListDialog *pick = nullptr;
            QTRY_VERIFY((pick = topDialogPart<PickListDialog>()));
            QCOMPARE(pick->list()->count(), 2);
            tapThroughWindow(
                pick->list()->viewport(), pick->list()->visualItemRect(pick->list()->item(picked)).center());
            QTRY_VERIFY(topDialog() && labelWithText(topDialog(), tr_("item_remove_alert_msg")));
            QVERIFY(labelWithText(topDialog(), tr_("item_remove_alert")));
            tapThroughWindow(buttonWithText(topDialog(), tr_(yes ? "txt_yes" : "txt_no")));
            QTRY_VERIFY(!topDialog());
            if (!yes) {
                settle();
                QCOMPARE(lineTexts(s), QStringList {u"Eggs 2"_qs});
                QCOMPARE(s->outletName()->text(), u"Tavikorn Kiosk"_qs);
                QCOMPARE(w->bo.count("get_transfer_item"), 1);
            }
        }
        QTRY_COMPARE(w->bo.count("get_transfer_item"), 2);
        QCOMPARE(w->bo.requests("get_transfer_item").back().qfield("transfer_to_outlet"), picked ? u"6"_qs : u"5"_qs);
        QVERIFY(lineTexts(s).isEmpty());
        QTRY_COMPARE(shownItems(s).size(), picked ? 1 : 3);
        QCOMPARE(s->outletName()->text(), picked ? u"Tavikorn Bistro"_qs : u"Tavikorn Kiosk"_qs);
    }

    // A reload keeps the old list on screen and the search as typed; of two reads out at once
    // only the one for the present target fills the list, whichever answers last.
    void reloadsKeepListAndSearch()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        auto gate = std::make_shared<std::promise<void>>();
        bool released = false;
        // The fake's thread must not be left waiting, however the test ends.
        const auto release = qScopeGuard([gate, &released] {
            if (!released)
                gate->set_value();
        });
        std::shared_future<void> opened = gate->get_future().share();
        w->bo.setHandler("get_transfer_item", [opened](const FakeBackOffice::Request &r) {
            if (r.field("transfer_to_outlet") == "6")
                opened.wait();
            return Reply::json(
                r.field("transfer_to_outlet") == "6" ? TransferFixtures::bistroItems() : TransferFixtures::items());
        });
        tapThroughWindow(s->search()->lineEdit());
        QTest::keyClicks(s->search()->lineEdit(), u"EGG"_qs);
        QCOMPARE(shownItems(s), QStringList {u"Eggs"_qs});

        auto pickOutlet = [&](int row) {
            tapThroughWindow(s->outletBar());
            PickListDialog *pick = nullptr;
            QTRY_VERIFY((pick = topDialogPart<PickListDialog>()));
            tapThroughWindow(pick->list()->viewport(), pick->list()->visualItemRect(pick->list()->item(row)).center());
            QTRY_VERIFY(!topDialog());
        };
        pickOutlet(1);
        QTRY_COMPARE(w->bo.count("get_transfer_item"), 2);
        QVERIFY(s->state().loadingItems());
        QCOMPARE(s->bodyIndex(), 3);
        QCOMPARE(shownItems(s), QStringList {u"Eggs"_qs});
        QCOMPARE(s->search()->lineEdit()->text(), u"EGG"_qs);

        // Back to the kiosk before the bistro answers: the kiosk's list it is.
        pickOutlet(0);
        QTRY_COMPARE(w->bo.count("get_transfer_item"), 3);
        QTRY_COMPARE(s->state().items().size(), 3);
        gate->set_value();
        released = true;
        QTRY_VERIFY(!s->state().loadingItems());
        settle();
        QCOMPARE(s->outletName()->text(), u"Tavikorn Kiosk"_qs);
        QCOMPARE(s->state().items().size(), 3);
        QCOMPARE(shownItems(s), QStringList {u"Eggs"_qs});
    }

    // A refusal with a message: shown with an empty title, then a fresh screen; nothing more is
    // posted.
    void aRefusalStartsOver()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        w->bo.setReply("transfer_item_stock", Reply::json({{"status", 400}, {"message", "Not enough stock of Eggs"}}));
        s->state().punchStockItem(eggLine(u"500"_qs));
        tapThroughWindow(s->doneButton());
        confirm(u"All of it"_qs, true);
        QTRY_VERIFY(topDialog() && labelWithText(topDialog(), u"Not enough stock of Eggs"_qs));
        QCOMPARE(w->screen(), s);
        tapThroughWindow(buttonWithText(topDialog(), tr_("ok")));
        QTRY_VERIFY(w->screen() && w->screen() != s);
        QTRY_COMPARE(w->screen()->itemRows().size(), 3);
        QVERIFY(w->screen()->state().lines().isEmpty());
        QCOMPARE(w->bo.count("transfer_item_stock"), 1);
        QCOMPARE(w->bo.count("get_outlet_for_item_stock_transfer"), 2);
        QVERIFY(w->hook.messages.isEmpty());
    }

    void unansweredPostsKeepTheLines_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("offline") << 0 << QStringList {tr_("api_no_net_msg")};
        // It may have gone: said so (no "try again"), and the items are read again before DONE may
        // send, their stock beside the lines. The stock did not move: it was not saved.
        QTest::newRow("an error") << 1 << QStringList {tr_("stock_result_unknown"), tr_("stock_result_not_saved")};
        QTest::newRow("neither status nor message") << 2 << QStringList();
    }
    void unansweredPostsKeepTheLines()
    {
        QFETCH(int, how);
        QFETCH(QStringList, messages);
        TransferScreen *s = working();
        QVERIFY(s);
        if (how == 1)
            w->bo.setReply("transfer_item_stock", Reply::raw("<html>down</html>", "text/html", 502));
        else
            w->bo.setReply("transfer_item_stock", Reply::json({{"status", 500}}));
        s->state().punchStockItem(eggLine(u"2"_qs));
        tapThroughWindow(s->doneButton());
        if (how == 0)
            w->env.reachability->connected = false;
        confirm(u"Move"_qs, true);
        QTRY_COMPARE(w->hook.progressDepth, 0);
        QTRY_VERIFY(w->hook.progressShown >= 1);
        settle();
        QCOMPARE(w->screen(), s);
        QCOMPARE(lineTexts(s), QStringList {u"Eggs 2"_qs});
        QCOMPARE(s->outletName()->text(), u"Tavikorn Kiosk"_qs);
        QVERIFY(!topDialog());
        QTRY_COMPARE(w->bo.count("get_transfer_item"), how == 1 ? 2 : 1);
        QTRY_VERIFY(s->state().canSend());
        QCOMPARE(w->hook.messages, messages);
        QCOMPARE(s->itemRows().at(0)->stockLabel()->text(), u"20.00 pc"_qs);
        QLabel *stock = s->lineRows().at(0)->findChild<QLabel *>(u"transferLineStock"_qs);
        QCOMPARE(bool(stock), how == 1);
        if (stock)
            QCOMPARE(stock->text(), tr_("current_stock") + u": 20.00 pc"_qs);
    }

    // A lost reply after which this outlet's eggs moved by other than the two asked: it cannot be
    // told whether the transfer went. DONE then asks first, naming the stock before and now; only
    // "yes" leads on to the transfer's own question and the post.
    void whenItCannotBeToldDoneAsksFirst_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("no") << u"no"_qs;
        QTest::newRow("outside") << u"outside"_qs;
        QTest::newRow("yes") << u"yes"_qs;
    }
    void whenItCannotBeToldDoneAsksFirst()
    {
        QFETCH(QString, press);
        TransferScreen *s = working();
        QVERIFY(s);
        w->bo.setReply("transfer_item_stock", Reply::dropped());
        Json after = TransferFixtures::items();
        after[0]["actual_stock"] = "17";
        w->bo.setReply("get_transfer_item", Reply::json(after));
        s->state().punchStockItem(eggLine(u"2"_qs));
        tapThroughWindow(s->doneButton());
        confirm(u"Move"_qs, true);
        QTRY_COMPARE(w->bo.count("get_transfer_item"), 2);
        QTRY_VERIFY(s->state().writeGuard().mustConfirm());
        QTRY_COMPARE(w->hook.messages.last(), tr_("stock_result_unsure"));
        QCOMPARE(lineTexts(s), QStringList {u"Eggs 2"_qs});

        w->bo.setReply("transfer_item_stock", Reply::json({{"status", 200}}));
        tapThroughWindow(s->doneButton());
        const QString question
            = tr_("stock_resend_question").arg(tr_("stock_before_now").arg(u"Eggs"_qs, u"20.00 pc"_qs, u"17.00 pc"_qs));
        QTRY_VERIFY(topDialog() && labelWithText(topDialog(), question));
        QVERIFY(labelWithText(topDialog(), tr_("stock_resend_title")));
        if (press == u"outside")
            tapThroughWindow(topDialog(), QPoint(2, 2));
        else
            tapThroughWindow(buttonWithText(topDialog(), tr_(press == u"yes" ? "txt_yes" : "txt_no")));
        if (press != u"yes") {
            QTRY_VERIFY(!topDialog());
            settle();
            QVERIFY(!topDialogPart<TSConfirmationDialog>());
            QCOMPARE(w->bo.count("transfer_item_stock"), 1);
            QCOMPARE(lineTexts(s), QStringList {u"Eggs 2"_qs});
            return;
        }
        confirm(u"Move again"_qs, true);
        QTRY_COMPARE(w->bo.count("transfer_item_stock"), 2);
        QTRY_VERIFY(w->hook.messages.contains(tr_("transfer_success_msg")));
    }

    // DONE with no lines says so and opens nothing.
    void doneWithoutLines()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        tapThroughWindow(s->doneButton());
        settle();
        QCOMPARE(w->hook.messages, QStringList {tr_("txt_fill_data")});
        QVERIFY(!topDialog());
    }

    // The recipe screen: its own reads and post, the item screen's title on the question, no scans.
    void theRecipeScreen()
    {
        TransferScreen *s = working(u"TransferRecipe"_qs);
        QVERIFY(s);
        QVERIFY(!s->scanStrip());
        QCOMPARE(w->bo.count("get_outlet_for_recipe_stock_transfer"), 1);
        QCOMPARE(w->bo.count("get_transfer_recipe_item"), 1);
        w->bo.setReply("transfer_recipe_stock", Reply::json({{"status", 200}}));
        w->scan(u"8901000000104"_qs);
        settle();
        QVERIFY(!topDialog());
        s->state().punchStockItem(eggLine(u"2"_qs));
        tapThroughWindow(s->doneButton());
        TSConfirmationDialog *c = nullptr;
        QTRY_VERIFY((c = topDialogPart<TSConfirmationDialog>()));
        QVERIFY(labelWithText(c, tr_("transfer_item_stock")));
        confirm(u"Move"_qs, true);
        QTRY_COMPARE(w->bo.count("transfer_recipe_stock"), 1);
        QTRY_VERIFY(w->screen() && w->screen() != s);
        QCOMPARE(w->nav.currentRouteName(), u"TransferRecipe"_qs);
    }

    // A wedge scan opens the first item of that barcode; an unknown code, or one while the strip
    // is not on screen, does nothing.
    void scans()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        s->state().scanned(u"8901000000104"_qs, false);
        w->scan(u"4006381333931"_qs);
        settle();
        QVERIFY(!topDialog());
        w->scan(u"8901000000102"_qs);
        TransferStockDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QCOMPARE(d->model().item().itemId, u"102"_qs);
        // Over the dialog the strip is covered: another scan is passed over.
        w->scan(u"8901000000104"_qs);
        settle();
        QCOMPARE(VelkoDialog::openDialogs().size(), 1);
    }

    // A barcode typed into the search field and Enter opens nothing, even with the keys handled
    // back to back behind a busy window; the scanner's burst into the field after it opens its item.
    void typedIntoTheSearchIsNoScan()
    {
        TransferScreen *s = working();
        QVERIFY(s);
        QLineEdit *field = s->search()->lineEdit();
        tapThroughWindow(field);
        QTRY_VERIFY(field->hasFocus());
        const int typedGap = 180;
        const int handledTogether = 0;
        WedgeKeys(w->window.windowHandle(), *w->env.clock).type(u"8901000000102"_qs, typedGap, handledTogether);
        QCOMPARE(field->text(), u"8901000000102"_qs);
        w->scan(u"8901000000104"_qs);
        TransferStockDialog *d = nullptr;
        QTRY_VERIFY((d = topDialogPart<TransferStockDialog>()));
        QCOMPARE(d->model().item().itemId, u"104"_qs);
        settle();
        QCOMPARE(VelkoDialog::openDialogs().size(), 1);
    }

    // No network at the items: the retry panel; its retry reads the outlets again and puts the
    // target back on the first one.
    void itemsOfflineRetry()
    {
        TransferFixtures::serve(w->bo);
        auto reads = std::make_shared<std::atomic<int>>(0);
        w->bo.setHandler("get_transfer_item", [reads](const FakeBackOffice::Request &) {
            return ++*reads == 1 ? Reply::json({{"success", 101}}) : Reply::json(TransferFixtures::items());
        });
        TransferScreen *s = w->open();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        NoInternetDialog *panel = s->findChild<NoInternetDialog *>();
        QVERIFY(panel);
        tapThroughWindow(panel->retryButton());
        QTRY_COMPARE(s->itemRows().size(), 3);
        QCOMPARE(s->bodyIndex(), 3);
        QCOMPARE(w->bo.count("get_outlet_for_item_stock_transfer"), 2);
    }

    // The error text, with no retry.
    void itemsFailure()
    {
        TransferFixtures::serve(w->bo);
        w->bo.setHandler("get_transfer_item",
            [](const FakeBackOffice::Request &) { return Reply::raw("<html>down</html>", "text/html", 500); });
        TransferScreen *s = w->open();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 2);
    }
};

TAVIKORN_TEST_MAIN(TestTransferScreen)
#include "tst_transferscreen.moc"
