// The item stock list against the fake back-office: the rows as the service sends them, the empty
// and refused lists, and the no-network panel's retry.
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/ItemStockScreen.h"
#include "platform/Platform.h"
#include "ui/alerts/NoInternetDialog.h"
#include "ui/controls/VelkoButton.h"

#include <QListView>

using Reply = FakeBackOffice::Reply;

namespace {

// Ids and figures come as JSON text in some rows and as numbers in others, and Saffron has no
// purchased_unit_name, so one reply covers each of these forms.
Json stockItems()
{
    return Json::array({{{"stock_item_id", "7"}, {"stock_item_name", "Ghee"}, {"actual_stock", 12.5},
                            {"purchased_unit_name", "KILOGRAM"}},
        {{"stock_item_id", 8}, {"stock_item_name", "Eggs"}, {"actual_stock", "120.000"}, {"purchased_unit_name", "pc"}},
        {{"stock_item_id", "9"}, {"stock_item_name", "Saffron"}, {"actual_stock", "3"}}});
}

} // namespace

class TestItemStockList : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Opening the page starts its read, so a test sets its reply and the network state before
    // calling this. Null when the window does not show or the page on top is another one, hence
    // the QVERIFY after each call.
    ItemStockScreen *openScreen()
    {
        if (!w->show({1280, 800}))
            return nullptr;
        w->nav.pushNamed(u"ItemStock"_qs);
        settle();
        return qobject_cast<ItemStockScreen *>(w->nav.currentPage());
    }
    static QStringList rowTexts(ItemStockScreen *s)
    {
        QStringList out;
        QAbstractItemModel *m = s->list()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString();
        return out;
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        // Saved before the page opens, since the request carries them: rest_unique_id goes out as
        // R4.
        KeyConst::saveString(SettingKey::RestId, "4");
        KeyConst::saveString(SettingKey::RestUniqId, "R4");
    }
    void cleanup() { w.reset(); }

    // One row per item: the figure unformatted, a blank and the unit's name.
    void rowsAsSent()
    {
        w->bo.setReply("get_inventory_item", Reply::json(stockItems()));
        ItemStockScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 3);
        // 12.5 is a number in the reply; 120.000 is text and keeps its zeros. Saffron has no unit,
        // and the blank before it still stays at the end.
        QCOMPARE(rowTexts(s), QStringList({u"Ghee 12.5 KILOGRAM"_qs, u"Eggs 120.000 pc"_qs, u"Saffron 3 "_qs}));
        const FakeBackOffice::Request r = w->bo.requests("get_inventory_item").back();
        QCOMPARE(r.fieldNames(), std::vector<std::string>({"restaurant_id", "rest_unique_id"}));
        QCOMPARE(r.qfield("rest_unique_id"), u"R4"_qs);
        QVERIFY(w->hook.progressShown == 0);
        saveScreenshot(&w->window, u"132-item-stock"_qs);
    }

    void noRows_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::newRow("an empty list") << Json::array();
        QTest::newRow("a refusal") << Json {{"success", 0}, {"message", "Not allowed"}};
        // Not empty, but its one element is a text and no object, so no row comes of it and the
        // page ends in the same body as for an empty list.
        QTest::newRow("a list reply of no items") << Json::array({"junk"});
    }
    void noRows()
    {
        QFETCH(Json, reply);
        w->bo.setReply("get_inventory_item", Reply::json(reply));
        ItemStockScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 4);
        QCOMPARE(rowTexts(s), QStringList());
    }

    // Offline the panel offers a retry, which reads the list once more: each item shows once.
    void retryShowsEachItemOnce()
    {
        w->bo.setReply("get_inventory_item", Reply::json(stockItems()));
        // Set before the page opens, so the first read stops at the no-network body and sends
        // nothing.
        w->env.reachability->connected = false;
        ItemStockScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        w->env.reachability->connected = true;
        NoInternetDialog *panel = s->findChild<NoInternetDialog *>();
        QVERIFY(panel);
        tapThroughWindow(panel->retryButton());
        QTRY_COMPARE(s->bodyIndex(), 3);
        QCOMPARE(rowTexts(s).size(), 3);
        // One request in all: the offline opening sent none, so this is the retry's.
        QCOMPARE(w->bo.count("get_inventory_item"), 1);
    }

    // A 500 reply with an HTML body leads to body 2, apart from 1 for no network and 4 for a list
    // without rows.
    void failureShowsItsText()
    {
        w->bo.setReply("get_inventory_item", Reply::raw("<html>down</html>", "text/html", 500));
        ItemStockScreen *s = openScreen();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 2);
    }
};

TAVIKORN_TEST_MAIN(TestItemStockList)
#include "tst_itemstocklist.moc"
