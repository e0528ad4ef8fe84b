#include "DeliveryDetailFixtures.h"
#include "FakeClock.h"
#include "OnlineOrderFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryOrderHelper.h"
#include "online/OnlineOrderListScreen.h"
#include "online/OrderStatusButtons.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/alerts/ReplyPages.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace Fx = OnlineOrderFixtures;
using State = OnlineOrderListScreenState;

namespace {

Json listPage(int first, int count, const QString &type = QStringLiteral("customer_app"))
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json o = Fx::orderJson(type);
        o["order_id"] = first + i;
        o["order_no"] = "CAFE-" + std::to_string(first + i);
        rows.push_back(o);
    }
    return rows;
}

// The list's window, serving `pages` by `page_no` (a missing page is empty) and the detail.
struct ListWindow : RouteWindow {
    QMap<QString, Json> pages;
    ListWindow()
    {
        pages = {{"1", listPage(9201, 4)}, {"2", listPage(9205, 1)}};
        const auto byPage = [this](const FakeBackOffice::Request &r) {
            return FakeBackOffice::Reply::json(pages.value(r.qfield("page_no"), Json::array()));
        };
        bo.setHandler("get_orders_list_new", byPage);
        bo.setHandler("get_advance_order_list", byPage);
        DeliveryDetailFixtures::serve(bo, DeliveryDetailFixtures::fullOrder());
    }
    OnlineOrderListScreen *open(QSize size)
    {
        nav.pushNamed(QStringLiteral("OnlineOrderList"));
        if (!show(size))
            return nullptr;
        auto *screen = qobject_cast<OnlineOrderListScreen *>(nav.currentPage());
        if (!screen)
            return nullptr;
        env.clock->advance(State::FIRST_LOAD_DELAY_MS);
        if (!QTest::qWaitFor([screen] { return screen->bodyIndex() == ReplyPages::FirstOwn; }))
            return nullptr;
        return screen;
    }
    QStringList sentFields(const char *endpoint) const
    {
        const auto asked = bo.requests(endpoint);
        return asked.empty() ? QStringList() : Fx::sentFields(asked.back());
    }
};

QList<QFrame *> shownCards(QWidget *screen)
{
    QList<QFrame *> out;
    for (QFrame *f : screen->findChildren<QFrame *>(QStringLiteral("onlineListCard")))
        if (f->isVisible())
            out << f;
    return out;
}

template <typename T> T *shown(QWidget *in, const QString &name)
{
    for (T *w : in->findChildren<T *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

void tap(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, 8));
}

} // namespace

// The online order list as the cashier uses it: chips, cards, the stepper, the detail as a page
// in portrait and as the pane in landscape, paging at the end of the list.
class TestOnlineOrderListScreen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DeliveryOrderHelper::setOnlineOrderList({}); }

    void opensOnCurrentAndPagesAtTheEnd()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        QCOMPARE(shownCards(screen).size(), 4);
        QCOMPARE(w.sentFields("get_orders_list_new").mid(0).filter(u"page_no"_qs), QStringList {"page_no=1"});
        QVERIFY(!shown<QToolButton>(screen, u"onlineListFilter"_qs));
        QVERIFY(!shown<QWidget>(screen, u"onlineListChip2"_qs)); // no advance without the setting
        QDir().mkpath(u"/work/shots"_qs);
        w.window.grab().save(u"/work/shots/94-list-portrait.png"_qs);
        QScrollBar *bar = screen->listArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(shownCards(screen).size(), 5);
        QCOMPARE(w.sentFields("get_orders_list_new").filter(u"page_no"_qs), QStringList {"page_no=2"});
    }

    void chipsByTap()
    {
        ListWindow w;
        KeyConst::saveString(SettingKey::AdvanceOrder, u"true"_qs);
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        tap(shown<QWidget>(screen, u"onlineListChip1"_qs));
        QTRY_VERIFY(w.sentFields("get_orders_list_new").contains(u"status=3"_qs));
        QTRY_COMPARE(screen->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(!shown<QToolButton>(screen, u"onlineListFilter"_qs));
        tap(shown<QWidget>(screen, u"onlineListChip2"_qs));
        QTRY_VERIFY(!w.bo.requests("get_advance_order_list").empty());
        QTRY_COMPARE(screen->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(shown<QToolButton>(screen, u"onlineListFilter"_qs));
        QVERIFY(!shown<QPushButton>(screen, u"onlineListDate"_qs)); // date-wise is off
    }

    void stepperByTaps()
    {
        ListWindow w;
        w.pages = {{"1", listPage(9301, 1, u"urban_piper"_qs)}};
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        QPushButton *minutes = shown<QPushButton>(screen, u"onlineListMinutes"_qs);
        QVERIFY(minutes);
        QCOMPARE(minutes->text(), u"10 Mins"_qs);
        tap(shown<QToolButton>(screen, u"onlineListMinus"_qs));
        QCOMPARE(minutes->text(), u"5 Mins"_qs);
        tap(shown<QToolButton>(screen, u"onlineListMinus"_qs));
        QCOMPARE(minutes->text(), u"5 Mins"_qs);
        tap(shown<QToolButton>(screen, u"onlineListPlus"_qs));
        tap(shown<QToolButton>(screen, u"onlineListPlus"_qs));
        QCOMPARE(minutes->text(), u"15 Mins"_qs);
        QCOMPARE(screen->state().prepTime(u"9301"_qs), u"15"_qs);
    }

    void platformPicture()
    {
        ListWindow w;
        Json wera = Fx::orderJson(u"werafood"_qs);
        wera["payment_mode"] = "swiggy";
        w.pages = {{"1", Json::array({wera})}};
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        QTRY_VERIFY(shown<QLabel>(screen, u"onlineListPicture"_qs));
        QCOMPARE(shown<QLabel>(screen, u"onlineListPicture"_qs)->property("picture").toString(),
            DeliveryOrderHelper::PICTURE_FOLDER + u"img_swiggy.png"_qs);
        QVERIFY(!shown<QLabel>(screen, u"onlineListPicture"_qs)->pixmap().isNull());
        QCOMPARE(shown<QLabel>(screen, u"onlineListChannel"_qs)->text(), u"swiggy"_qs);
        QVERIFY(!shown<QWidget>(screen, u"onlineListStepper"_qs)); // only pending UrbanPiper orders
    }

    void cardTexts()
    {
        Json five = Fx::orderJson(u"customer_app"_qs);
        for (int i = 0; i < 3; ++i)
            five["order_details"].push_back(five["order_details"][0]);
        QString why;
        const auto order = Order_DetailPojo::fromJson(five, &why);
        QVERIFY2(order, qPrintable(why));
        const auto t = OnlineOrderListScreen::cardTexts(*order, u"₹ "_qs);
        QCOMPARE(t.lines.size(), 3);
        QCOMPARE(t.more, u"+2 "_qs + tr_("txt_items"));
        QCOMPARE(t.channel, tr_("customer_app"));
        QVERIFY(t.amount.startsWith(u"₹ 650"_qs));

        Json wera = Fx::orderJson(u"werafood"_qs);
        wera["payment_mode"] = "swiggy";
        wera["channel_order_id"] = "SW-77";
        const auto swiggy = Order_DetailPojo::fromJson(wera, &why);
        QVERIFY2(swiggy, qPrintable(why));
        const auto s = OnlineOrderListScreen::cardTexts(*swiggy, u"₹ "_qs);
        QCOMPARE(s.channel, u"swiggy"_qs);
        QVERIFY(s.orderNo.endsWith(u"\n"_qs + tr_("channel_order_no") + u"SW-77"_qs));
        QVERIFY(s.more.isEmpty());
    }

    void portraitTapOpensTheDetailPage()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        const size_t asked = w.bo.requests("get_orders_list_new").size();
        tap(shownCards(screen).value(0));
        QTRY_COMPARE(w.nav.currentRouteName(), u"DeliveryDetail"_qs);
        QVERIFY(w.nav.pop());
        QTRY_COMPARE(w.bo.requests("get_orders_list_new").size(), asked + 1);
        QTRY_COMPARE(screen->bodyIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(w.sentFields("get_orders_list_new").filter(u"page_no"_qs), QStringList {"page_no=1"});
    }

    void updateFromTheDetailClosesTheList()
    {
        ListWindow w;
        w.nav.pushNamed(u"DeviceSummary"_qs);
        OnlineOrderListScreen *screen = w.open(QSize(480, 640));
        QVERIFY(screen);
        const size_t asked = w.bo.requests("get_orders_list_new").size();
        tap(shownCards(screen).value(0));
        QTRY_COMPARE(w.nav.currentRouteName(), u"DeliveryDetail"_qs);
        QVERIFY(w.nav.pop(u"updateDeliveryOrder"_qs));
        QTRY_COMPARE(w.nav.currentRouteName(), u"DeviceSummary"_qs);
        QCOMPARE(w.bo.requests("get_orders_list_new").size(), asked); // no reload on the way out
    }

    void landscapePaneAfterTheDelay()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(1280, 800));
        QVERIFY(screen);
        QList<QFrame *> cards = shownCards(screen);
        QCOMPARE(cards.size(), 4);
        tap(cards[0]);
        QVERIFY(!screen->pane());
        QCOMPARE(w.nav.currentRouteName(), u"OnlineOrderList"_qs);
        w.env.clock->advance(State::RESELECT_DELAY_MS);
        QTRY_VERIFY(screen->pane());
        QCOMPARE(screen->state().selected(), std::optional<QString>(u"9201"_qs));
        QTRY_COMPARE(shownCards(screen).size(), 4); // rebuilt with the selection's border
        tap(shownCards(screen).value(1));
        QVERIFY(!screen->pane());
        w.env.clock->advance(State::RESELECT_DELAY_MS);
        QTRY_COMPARE(screen->state().selected(), std::optional<QString>(u"9202"_qs));
        QTRY_VERIFY(screen->pane());
        const auto panes = screen->findChildren<DeliveryDetailScreen *>();
        QCOMPARE(std::count_if(panes.cbegin(), panes.cend(), [](const QWidget *p) { return p->isVisible(); }), 1);
        QTRY_COMPARE(shownCards(screen).size(), 4);
        QVERIFY(shownCards(screen)[1]->property("chosen").toBool()); // the selection's border
        QVERIFY(!shownCards(screen)[0]->property("chosen").toBool());
        w.window.grab().save(u"/work/shots/94-list-landscape.png"_qs);
    }

    void aCardsStatusButtonClosesThePane()
    {
        ListWindow w;
        OnlineOrderListScreen *screen = w.open(QSize(1280, 800));
        QVERIFY(screen);
        tap(shownCards(screen).value(0));
        w.env.clock->advance(State::RESELECT_DELAY_MS);
        QTRY_VERIFY(screen->pane());
        QTRY_COMPARE(shownCards(screen).size(), 4);
        auto *row = shownCards(screen).value(2)->findChild<OrderStatusButtons *>();
        QVERIFY(row && !row->buttons().isEmpty());
        QTest::mouseClick(row->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(!screen->pane());
        QVERIFY(!screen->state().selected());
    }
};

TAVIKORN_TEST_MAIN(TestOnlineOrderListScreen)
#include "tst_onlineorderlistscreen.moc"
