// The server terminal's kitchen display as staff use it: real taps on the tabs, the line and order
// buttons and the menu; the token search; the category field and its dialog; lazy cards.
#include "CategoryFixtures.h"
#include "KitchenFixtures.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/CategoryDialog.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSLineList.h"
#include "kitchen/KDSLocalOrder.h"
#include "kitchen/KDSPlaceOrder.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "lan/WaiterService.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

using KitchenFixtures::BoardOrder;
using KitchenFixtures::kitchenColumn;
using KitchenFixtures::storeBoardOrder;

namespace {

QStringList cardTokens(const KDSLocalOrder *board)
{
    QStringList out;
    for (QWidget *card : board->cards())
        if (auto *token = card->findChild<QLabel *>(QStringLiteral("kdsToken")))
            out << token->text();
    return out;
}

QList<QPointer<QWidget>> cardsOf(const KDSLocalOrder *board)
{
    QList<QPointer<QWidget>> out;
    for (QWidget *card : board->cards())
        out << card;
    return out;
}

QList<QPushButton *> buttonsOf(QWidget *card, const char *name)
{
    return card->findChildren<QPushButton *>(QLatin1String(name));
}

// Orders `first`, `first` + 1, ... of `lines` lines each, the first line new and the others preparing.
Json longOrders(int first, int count, int lines)
{
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        Json items = Json::array();
        for (int l = 0; l < lines; ++l)
            items.push_back({{"id", i * 100 + l}, {"qty", "1"}, {"dnm", "Dal"}, {"status", l == 0 ? "0" : "1"}});
        list.push_back({{"id", i}, {"token_number", std::to_string(i)}, {"order_time", "2026-12-15 09:30:00"},
            {"items", std::move(items)}});
    }
    return list;
}

QStringList shownCardTokens(const KDSLocalOrder &board)
{
    QStringList out;
    for (QWidget *card : board.findChildren<QWidget *>(QStringLiteral("kdsCard")))
        if (card->isVisible())
            out << card->findChild<QLabel *>(QStringLiteral("kdsToken"))->text();
    out.sort();
    return out;
}

void outlet15()
{
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
}

} // namespace

class TestKdsScreen : public QObject
{
    Q_OBJECT

    KDSPlaceOrder *openScreen(RouteWindow &w, QSize size)
    {
        if (!w.show(size))
            return nullptr;
        // A page below, as the home screen is.
        w.nav.pushNamed(QStringLiteral("ItemImpostCSV"));
        w.nav.pushNamed(QStringLiteral("MultiKDS"));
        settle();
        auto *screen = qobject_cast<KDSPlaceOrder *>(w.nav.currentPage());
        // Its lists read off the loop and its cards made.
        if (!screen || !shown(screen))
            return nullptr;
        return screen;
    }

    static bool shown(KDSPlaceOrder *screen)
    {
        return QTest::qWaitFor([screen] { return !screen->state().loading() && !screen->board()->making(); });
    }

private slots:
    void tabsAcceptServeAndMenuByTaps()
    {
        RouteWindow w;
        outlet15();
        QVERIFY(!storeBoardOrder({.token = "12", .statuses = {"0", "1"}}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        QCOMPARE(kdsGlobalKey.data(), &screen->state());
        QCOMPARE(screen->tabChips().size(), 3);
        QCOMPARE(screen->board()->cards().size(), 1);
        QWidget *card = screen->board()->cards().first();
        QCOMPARE(buttonsOf(card, "kdsLineButton").size(), 1);
        QCOMPARE(buttonsOf(card, "kdsOrderButton").first()->text(), tr_("btn_all_accept"));

        // Accept the new line on the pending tab.
        tapThroughWindow(buttonsOf(card, "kdsLineButton").first());
        QVERIFY(shown(screen));
        QCOMPARE(kitchenColumn("status"), (QStringList {"1", "1"}));
        QCOMPARE(screen->board()->cards().size(), 0);

        // The in-process tab serves the order.
        tapThroughWindow(screen->tabChips().at(1));
        QTRY_COMPARE(screen->state().tab, QStringLiteral("in_process"));
        QVERIFY(shown(screen));
        QCOMPARE(screen->board()->cards().size(), 1);
        card = screen->board()->cards().first();
        QCOMPARE(buttonsOf(card, "kdsLineButton").size(), 2);
        tapThroughWindow(buttonsOf(card, "kdsOrderButton").first());
        QVERIFY(shown(screen));
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "2"}));
        tapThroughWindow(screen->tabChips().at(2));
        QTRY_COMPARE(screen->state().tab, QStringLiteral("served"));
        QVERIFY(shown(screen));
        QCOMPARE(screen->board()->cards().size(), 1);
        QVERIFY(buttonsOf(screen->board()->cards().first(), "kdsOrderButton").isEmpty());

        // The menu changes the view; landscape keeps "clear all" in the bar.
        QVERIFY(screen->clearAllButton()->isVisible());
        QMenu *menu = screen->morePopMenu();
        QCOMPARE(menu->actions().size(), 2);
        menu->actions().at(1)->trigger();
        delete menu;
        QTRY_COMPARE(screen->state().viewMode, QStringLiteral("mkserveview"));
        QTRY_COMPARE(screen->tabChips().size(), 2);
        tapThroughWindow(screen->tabChips().at(1));
        QTRY_COMPARE(screen->state().tab, QStringLiteral("history"));
        QVERIFY(shown(screen));
        QCOMPARE(screen->board()->cards().size(), 1);

        // Leaving stops the reload.
        QVERIFY(screen->state().reloading());
        tapThroughWindow(screen->findChild<QWidget *>(QStringLiteral("velkoBack")));
        QTRY_COMPARE(w.nav.currentRouteName(), QStringLiteral("ItemImpostCSV"));
        QTRY_VERIFY(!kdsGlobalKey);
    }

    // A card tapped while another tab's list is still being read acts as the tab it came from.
    void aTapWhileAnotherTabIsReadActsAsTheCardsTab_data()
    {
        QTest::addColumn<bool>("orderButton");
        QTest::newRow("line button") << false;
        QTest::newRow("order button") << true;
    }
    void aTapWhileAnotherTabIsReadActsAsTheCardsTab()
    {
        QFETCH(bool, orderButton);
        KitchenFixtures::HeldBoardReads reads;
        RouteWindow w;
        outlet15();
        QVERIFY(!storeBoardOrder({.token = "12", .tableId = "", .statuses = {"0", "1"}}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        reads.hold = true;
        tapThroughWindow(screen->tabChips().at(1));
        QTRY_VERIFY(reads.waiting);
        QCOMPARE(screen->state().tab, QStringLiteral("in_process"));
        // The pending tab's card still shows, and accepts.
        QCOMPARE(screen->board()->cards().size(), 1);
        QWidget *card = screen->board()->cards().first();
        QVERIFY(card->isVisible());
        tapThroughWindow(buttonsOf(card, orderButton ? "kdsOrderButton" : "kdsLineButton").first());
        QVERIFY(shown(screen));
        QCOMPARE(kitchenColumn("status"), (QStringList {"1", "1"}));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("status"), QStringList {"no"});
        // The in-process tab follows, its buttons serving.
        QCOMPARE(screen->board()->cards().size(), 1);
        QCOMPARE(buttonsOf(screen->board()->cards().first(), "kdsLineButton").size(), 2);
        QCOMPARE(buttonsOf(screen->board()->cards().first(), "kdsOrderButton").first()->text(), tr_("btn_all_served"));
    }

    void clearAllIsInTheMenuInPortrait()
    {
        RouteWindow w;
        outlet15();
        QVERIFY(!storeBoardOrder({.statuses = {"0", "4"}}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(600, 1024));
        QVERIFY(screen);
        QVERIFY(!screen->clearAllButton()->isVisible());
        QCOMPARE(screen->board()->columns(), 2);
        QMenu *menu = screen->morePopMenu();
        QCOMPARE(menu->actions().size(), 3);
        menu->actions().at(2)->trigger();
        delete menu;
        QTRY_COMPARE(kitchenColumn("status"), (QStringList {"2", "2"}));
    }

    // A keystroke narrows the cards already read: an order stored meanwhile does not appear.
    void typingFiltersWithoutAReload()
    {
        RouteWindow w;
        outlet15();
        for (const char *token : {"12", "112", "120", "21"})
            QVERIFY(!storeBoardOrder({.token = token}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        QCOMPARE(screen->board()->cards().size(), 4);
        QVERIFY(!storeBoardOrder({.token = "1200"}).isEmpty());
        QLineEdit *edit = screen->searchField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1"));
        QTest::keyClicks(edit, QStringLiteral("2"));
        QTRY_COMPARE(cardTokens(screen->board()), (QStringList {"Token: 12", "Token: 112", "Token: 120"}));
        QCOMPARE(screen->state().pendingList.size(), size_t(4));
    }

    // A keystroke keeps the cards that still show and only moves them, and the ones it hides wait
    // for the search to show them again: a board of many cards answers at once, and a card's
    // button pressed meanwhile still gets its release.
    void aKeystrokeKeepsTheCardsThatStillShow()
    {
        RouteWindow w;
        outlet15();
        for (const char *token : {"12", "112", "120", "21"})
            QVERIFY(!storeBoardOrder({.token = token}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        const QList<QPointer<QWidget>> before = cardsOf(screen->board());
        QCOMPARE(before.size(), 4);
        QLineEdit *edit = screen->searchField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1"));
        QTRY_COMPARE(screen->board()->shownOrders().size(), 4);
        QCOMPARE(cardsOf(screen->board()), before);
        QTest::keyClicks(edit, QStringLiteral("2"));
        QTRY_COMPARE(cardTokens(screen->board()), (QStringList {"Token: 12", "Token: 112", "Token: 120"}));
        QCOMPARE(cardsOf(screen->board()), before.mid(0, 3));
        QVERIFY(before.at(3) && !before.at(3)->isVisible());
        // The search cleared: the four cards again, not made anew.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTRY_COMPARE(screen->board()->cards().size(), 4);
        QCOMPARE(cardsOf(screen->board()), before);
        QVERIFY(before.at(3)->isVisible());
    }

    // The cards a search hid stay for it only up to a bound: a search run through many tokens
    // keeps no more hidden cards than that, the latest it hid, and a new list drops those of
    // orders it no longer holds.
    void hiddenCardsAreBounded()
    {
        RouteWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        Json list = Json::array();
        const int orders = KDSLocalOrder::SPARE_CARDS + 30;
        for (int i = 1; i <= orders; ++i)
            list.push_back({{"id", i}, {"token_number", std::to_string(i)}, {"order_time", "2026-12-15 09:30:00"},
                {"items", Json::array({{{"id", i}, {"qty", "1"}, {"dnm", "Soup"}, {"status", "0"}}})}});
        KDSLocalOrder board;
        board.resize(1280, 700);
        board.setData(list, QString(), QStringLiteral("mkstatusview"), {}, {});
        board.show();
        const auto liveCards = [&board] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return board.findChildren<QWidget *>(QStringLiteral("kdsCard")).size();
        };
        // Each order's token in turn: the cards of one search are mostly hidden by the next.
        QPointer<QWidget> last;
        for (int i = 1; i <= orders; ++i) {
            board.setSearch(QString::number(i));
            QVERIFY(!board.cards().isEmpty());
            last = board.cards().first();
        }
        QVERIFY(liveCards() <= board.cards().size() + KDSLocalOrder::SPARE_CARDS);
        // One hidden a moment ago comes back as it was.
        board.setSearch(QString::number(orders - 1));
        const QPointer<QWidget> again = board.cards().first();
        board.setSearch(QString::number(orders));
        QCOMPARE(board.cards().first(), last.data());
        board.setSearch(QString::number(orders - 1));
        QCOMPARE(board.cards().first(), again.data());
        // A list without the hidden orders keeps none of their cards.
        board.setData(Json::array(), QString(), QStringLiteral("mkstatusview"), {}, {});
        QVERIFY(board.cards().isEmpty());
        QCOMPARE(liveCards(), qsizetype(0));
    }

    // A reload makes again only the card whose order changed; the others stay as they are.
    void aReloadMakesOnlyTheChangedCards()
    {
        RouteWindow w;
        outlet15();
        QVERIFY(!storeBoardOrder({.orderId = "101", .token = "1", .statuses = {"0", "0"}}).isEmpty());
        QVERIFY(!storeBoardOrder({.orderId = "102", .token = "2", .statuses = {"0"}}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        const QList<QPointer<QWidget>> before = cardsOf(screen->board());
        QCOMPARE(cardTokens(screen->board()), (QStringList {"Token: 1", "Token: 2"}));
        // The first order's first line is taken in hand elsewhere; the board reloads.
        const QString firstLine = kitchenColumn("id").first();
        QVERIFY(DBMultiKitchenOrderDetail::updateItemStatus(firstLine, QStringLiteral("1")));
        screen->state().bindData();
        QTRY_VERIFY(!before.at(0));
        QCOMPARE(cardsOf(screen->board()).at(1), before.at(1));
        QCOMPARE(buttonsOf(screen->board()->cards().at(0), "kdsLineButton").size(), 1);
    }

    // A tab chip pressed while the board redraws still takes the tap.
    void aChipTapSurvivesARedraw()
    {
        RouteWindow w;
        outlet15();
        QVERIFY(!storeBoardOrder({.statuses = {"0", "1"}}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        const QPointer<QWidget> chip = screen->tabChips().at(1);
        QTest::mousePress(chip, Qt::LeftButton);
        screen->state().bindData();
        if (chip)
            QTest::mouseRelease(chip, Qt::LeftButton);
        QTRY_COMPARE(screen->state().tab, QStringLiteral("in_process"));
    }

    // The requests of a handheld neither redraw the board nor make its cards again: the order
    // server tells the screen only what it shows.
    void aHandheldsRequestsLeaveTheBoardAlone()
    {
        RouteWindow w({QStringLiteral("lan/port=0")});
        outlet15();
        w.env.network->address = QStringLiteral("127.0.0.1");
        QVERIFY(!storeBoardOrder({.token = "7"}).isEmpty());
        WaiterService &server = w.scope.waiterService();
        server.initState(true);
        QTRY_VERIFY(server.running());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        LanPeer handheld;
        QVERIFY(handheld.connectTo(server.port()));
        QVERIFY(LanDeviceFixture::accept(handheld, QStringLiteral("Bar 1"), LanDeviceFixture::Record {}));
        const QList<QPointer<QWidget>> before = cardsOf(screen->board());
        QCOMPARE(before.size(), 1);
        QSignalSpy redraws(&screen->state(), &KDSPlaceOrderState::changed);
        for (int i = 0; i < 3; ++i) {
            const qsizetype from = handheld.messages().size();
            handheld.send(QStringLiteral("checkConnection"));
            QTRY_VERIFY(handheld.messages().mid(from).contains(LanDeviceFixture::CheckConnectionReply));
        }
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(cardsOf(screen->board()), before);
        server.dispose();
    }

    // Cards are made as they scroll into view.
    void cardsAreMadeAsTheyScrollIntoView()
    {
        RouteWindow w;
        outlet15();
        for (int i = 0; i < 60; ++i)
            QVERIFY(!storeBoardOrder({.token = QString::number(i), .statuses = {"0", "0", "1"}}).isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        KDSLocalOrder *board = screen->board();
        QCOMPARE(board->shownOrders().size(), 60);
        const qsizetype first = board->cards().size();
        QVERIFY2(first > 0 && first < 60, qPrintable(QString::number(first)));
        board->verticalScrollBar()->setValue(board->verticalScrollBar()->maximum());
        QTRY_VERIFY(board->cards().size() > first);
    }

    // Names from the service are shown as typed: markup in them is not drawn.
    void namesAreShownAsTyped()
    {
        RouteWindow w;
        outlet15();
        QVERIFY(!storeBoardOrder({.custName = QStringLiteral("<b>VIP</b>"), .dishes = {QStringLiteral("<i>Tea</i>")}})
                     .isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        QTRY_VERIFY(!screen->board()->cards().isEmpty());
        QStringList markup;
        for (const QLabel *label : screen->board()->findChildren<QLabel *>())
            if (label->text().contains(u'<'))
                markup << label->text() + (label->textFormat() == Qt::PlainText ? " plain" : " rich");
        // A card's lines are drawn as text, never read as markup.
        for (const KDSLineList *lines : screen->board()->findChildren<KDSLineList *>())
            for (const QString &text : lines->texts())
                if (text.contains(u'<'))
                    markup << text + " plain";
        QVERIFY2(markup.filter("VIP").size() >= 1 && markup.filter("Tea").size() >= 1, qPrintable(markup.join(u'|')));
        QCOMPARE(markup.filter(" rich"), QStringList());
    }

    void categoryFieldOpensTheDialogAndSaves()
    {
        RouteWindow w;
        outlet15();
        CategoryFixtures::addCategory(u"7"_qs, u"Drinks"_qs);
        CategoryFixtures::addCategory(u"3"_qs, u"Snacks"_qs);
        KDSPlaceOrder *screen = openScreen(w, QSize(1280, 800));
        QVERIFY(screen);
        QCOMPARE(screen->categoryField()->lineEdit()->text(), QStringLiteral("All categories"));
        QVERIFY(screen->categoryNames()->isHidden());
        tapThroughWindow(screen->categoryField()->lineEdit());
        QTRY_VERIFY(topDialog());
        auto *dialog = topDialog()->findChild<kitchen::CategoryDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->rows().size(), 2);
        tapThroughWindow(dialog->rows().at(1));
        tapThroughWindow(dialog->saveButton());
        QTRY_COMPARE(screen->categoryField()->lineEdit()->text(), QStringLiteral("Category(1)"));
        QCOMPARE(screen->categoryNames()->text(), QStringLiteral("Snacks"));
        QVERIFY(screen->categoryNames()->isVisible());
    }

    void categoryDialogKeepsTheOrderOfChoosing_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("saved");
        QTest::newRow("7 and 3, then 12") << QStringList {"7", "3"} << QStringList {"12"} << "7,3,12";
        QTest::newRow("7 off first") << QStringList {"7", "3"} << QStringList {"7", "12"} << "3,12";
        QTest::newRow("none") << QStringList() << QStringList() << "";
        QTest::newRow("gone ids come back") << QStringList {"99", "7"} << QStringList {"3"} << "99,7,3";
    }
    void categoryDialogKeepsTheOrderOfChoosing()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, taps);
        QFETCH(QString, saved);
        RouteWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        for (const char *id : {"3", "7", "12"})
            CategoryFixtures::addCategory(QString::fromLatin1(id), QStringLiteral("Cat ") + QString::fromLatin1(id));
        auto task = kitchen::CategoryDialog::open(&w.window, given);
        QTRY_VERIFY(topDialog());
        auto *dialog = topDialog()->findChild<kitchen::CategoryDialog *>();
        QVERIFY(dialog);
        for (const QString &id : taps) {
            VelkoCheckBox *row = nullptr;
            for (int i = 0; i < dialog->choice().categories.size(); ++i)
                if (dialog->choice().categories.at(i).cuisineId == id)
                    row = dialog->rows().at(i);
            QVERIFY(row);
            tapThroughWindow(row);
            QCOMPARE(row->isTicked(), dialog->choice().isChosen(id));
        }
        tapThroughWindow(dialog->saveButton());
        QCOMPARE(runTask(std::move(task)), std::optional<QString>(saved));
    }

    void aClosedCategoryDialogGivesNothing()
    {
        RouteWindow w;
        QVERIFY(w.show(QSize(1280, 800)));
        auto task = kitchen::CategoryDialog::open(&w.window, {"7"});
        QTRY_VERIFY(topDialog());
        // Titled for what it chooses, not the free item's title.
        QStringList texts;
        for (const QLabel *label : topDialog()->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(tr_("select_category")), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(tr_("choose_item")));
        topDialog()->dismiss();
        QCOMPARE(runTask(std::move(task)), std::optional<QString>());
    }

    // Without callbacks the buttons are drawn and a tap does nothing.
    // A tab of long orders: the tap's turn makes one card, the next turns the rest of the screens'
    // cards; a list that comes meanwhile replaces them all, and the buttons tap their own lines.
    void aTabOfLongOrdersIsMadeOverTurns()
    {
        TestEnv env;
        KDSLocalOrder board;
        board.resize(1280, 700);
        board.setPortrait(false);
        QStringList tapped;
        const auto line = [&](const Json &l, const Json &o) {
            tapped << JsonText::text(o["token_number"]) + u':' + JsonText::text(l["id"]);
        };
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        board.setData(longOrders(1, 6, 47), QString(), QStringLiteral("mkstatusview"), line, {});
        QCOMPARE(board.cards().size(), 1);
        QVERIFY(board.making());
        QTRY_VERIFY(!board.making());
        // Each card is taller than two screens: one a column.
        QCOMPARE(cardTokens(&board), (QStringList {"Token: 1", "Token: 2", "Token: 3"}));

        board.setData(longOrders(11, 6, 47), QString(), QStringLiteral("mkstatusview"), line, {});
        QCOMPARE(board.cards().size(), 1);
        board.setData(longOrders(21, 6, 47), QString(), QStringLiteral("mkstatusview"), line, {});
        QCOMPARE(board.cards().size(), 1);
        QTRY_VERIFY(!board.making());
        QCOMPARE(cardTokens(&board), (QStringList {"Token: 21", "Token: 22", "Token: 23"}));
        QCOMPARE(shownCardTokens(board), (QStringList {"Token: 21", "Token: 22", "Token: 23"}));

        // The last line of the second card, scrolled into view.
        const QList<QPushButton *> buttons = buttonsOf(board.cards().at(1), "kdsLineButton");
        QCOMPARE(buttons.size(), 47);
        for (QPushButton *button : {buttons.last(), buttons.first()}) {
            board.ensureWidgetVisible(button);
            tapThroughWindow(button);
        }
        QCOMPARE(tapped, (QStringList {"22:2246", "22:2200"}));
    }

    // A card's lines drawn in one block: each button on its own line's row, on the trailing side,
    // a wrapped dish name pushing the next lines down, the card as tall as its lines.
    void aCardKeepsEachButtonBesideItsLine_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("turned"); // after the card is shown
        QTest::newRow("left to right") << false << false;
        QTest::newRow("right to left") << true << false;
        QTest::newRow("turned right to left") << true << true;
    }
    void aCardKeepsEachButtonBesideItsLine()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(bool, turned);
        TestEnv env;
        KDSLocalOrder board;
        board.setLayoutDirection(rightToLeft && !turned ? Qt::RightToLeft : Qt::LeftToRight);
        board.resize(900, 700);
        const QString longName = QStringLiteral("Paneer tikka masala with butter naan and jeera rice, extra gravy");
        const Json items = Json::array({Json {{"id", 1}, {"qty", "1"}, {"dnm", "Tea"}, {"status", "0"}},
            Json {{"id", 2}, {"qty", "2"}, {"dnm", "Soup"}, {"status", "2"}},
            Json {{"id", 3}, {"qty", "3"}, {"dnm", JsonText::toStd(longName)}, {"prenm", "Large"},
                {"dishcmt", "no onion"}, {"status", "1"}},
            Json {{"id", 4}, {"qty", "1"}, {"dnm", "Lassi"}, {"status", "4"}}});
        QStringList tapped;
        board.setData(Json::array({Json {{"token_number", "5"}, {"id", 1}, {"items", items}}}), QString(),
            QStringLiteral("mkstatusview"), [&](const Json &l, const Json &) { tapped << JsonText::text(l["id"]); },
            {});
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QCOMPARE(board.cards().size(), 1);
        QWidget *card = board.cards().first();
        auto *lines = card->findChild<KDSLineList *>();
        if (turned) {
            QTRY_VERIFY(lines->height() > 0);
            board.setLayoutDirection(Qt::RightToLeft);
        }
        QVERIFY(lines);
        QCOMPARE(
            lines->texts(), (QStringList {"1 x Tea", "2 x Soup", "3 x " + longName, "Large", "no onion", "1 x Lassi"}));
        const QList<QPushButton *> buttons = lines->buttons();
        QCOMPARE(buttons.size(), 4);
        QVERIFY(buttons.at(0) && !buttons.at(1) && buttons.at(2) && buttons.at(3));
        QCOMPARE(buttonsOf(card, "kdsLineButton").size(), 3);
        QCOMPARE(buttons.at(0)->text(), tr_("accept"));
        QCOMPARE(buttons.at(2)->text(), tr_("btn_served"));
        QTRY_VERIFY(lines->height() > 0);
        const QRect inside = lines->rect();
        const QFontMetrics fm(ColorHelper::font(20));
        int above = -1;
        for (QPushButton *button : {buttons.at(0), buttons.at(2), buttons.at(3)}) {
            const QRect r = button->geometry();
            QVERIFY2(inside.contains(r),
                qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
            QVERIFY(r.top() > above);
            above = r.bottom();
            QVERIFY(r.height() >= KDSLineList::BUTTON_HEIGHT);
            if (rightToLeft)
                QVERIFY(r.left() < inside.width() / 4);
            else
                QVERIFY(r.right() > inside.width() * 3 / 4);
        }
        // The long line's row holds its wrapped name, its modifiers and its comment.
        const int longRow = buttons.at(3)->geometry().top() - buttons.at(0)->geometry().bottom();
        QVERIFY2(longRow > 3 * fm.height(), qPrintable(QString::number(longRow)));
        QVERIFY(card->height() >= lines->geometry().bottom());
        tapThroughWindow(buttons.at(2));
        tapThroughWindow(buttons.at(3));
        QCOMPARE(tapped, (QStringList {"3", "4"}));
    }

    void buttonsWithoutCallbacksDoNothing()
    {
        TestEnv env;
        KDSLocalOrder board;
        board.resize(900, 700);
        const Json order {{"token_number", "5"}, {"id", 1},
            {"items", Json::array({Json {{"id", 1}, {"qty", "1"}, {"dnm", "Tea"}, {"status", "0"}}})}};
        board.setData(Json::array({order}), QString(), QStringLiteral("mkstatusview"), {}, {});
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QCOMPARE(board.cards().size(), 1);
        const auto buttons = board.cards().first()->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        for (QPushButton *b : buttons) {
            QVERIFY(b->isEnabled());
            b->click();
        }
        QCOMPARE(board.cards().size(), 1);
    }

    void landscapeBoardOfThreeAges()
    {
        RouteWindow w;
        outlet15();
        // The fake clock stands at 10:00.
        QVERIFY(!storeBoardOrder({.token = "31",
                                     .orderTime = "2026-12-15 09:55:00",
                                     .custName = "Ravi",
                                     .statuses = {"0", "1"},
                                     .dishes = {"Masala dosa", "Filter coffee"}})
                     .isEmpty());
        QVERIFY(!storeBoardOrder({.token = "27",
                                     .tableId = "0",
                                     .tableName = "Garden",
                                     .orderTime = "2026-12-15 09:45:00",
                                     .statuses = {"0"},
                                     .dishes = {"Idli"}})
                     .isEmpty());
        QVERIFY(!storeBoardOrder({.token = "19",
                                     .tableId = "",
                                     .tableName = "",
                                     .orderTime = "2026-12-15 09:30:00",
                                     .orderType = "delivery",
                                     .statuses = {"0", "0", "0"},
                                     .dishes = {"Vada", "Tea", "Upma"}})
                     .isEmpty());
        KDSPlaceOrder *screen = openScreen(w, QSize(1366, 768));
        QVERIFY(screen);
        QCOMPARE(screen->board()->columns(), 3);
        QCOMPARE(screen->board()->cards().size(), 3);
        QList<QRgb> colours;
        for (QWidget *card : screen->board()->cards())
            colours << card->property("ageColor").value<QColor>().rgba();
        QCOMPARE(colours, (QList<QRgb> {ColorHelper::k_green, ColorHelper::k_blue, ColorHelper::k_red}));
        settle();
        QVERIFY(w.window.grab().save(QStringLiteral("/work/shots/87-kds-landscape.png")));
    }
};

TAVIKORN_TEST_MAIN(TestKdsScreen)
#include "tst_kdsscreen.moc"
