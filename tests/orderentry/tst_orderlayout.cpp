/*
 * Checks the order screen's layout and controls: the body shown for a category count, the portrait
 * confirm bar, chips, cart rows and button heights. LayoutFixture provides a signed-in outlet, a
 * fake back office and a PlaceOrder whose outward operations record that they ran. A test saves
 * settings and data first, calls show() to build the screen, then changes the state or clicks a
 * widget found by object name, and reads the outcome from widgets, state or records. Fields
 * written directly are followed by changed() or cal() so that the widgets catch up.
 */
#include "PunchFixture.h"
#include "UiTestHelpers.h"
#include "catalog/CuisineGroupPojo.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBPaymentType.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "orderentry/CartItem.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderControls.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/controls/VelkoQty.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The menu panel as the order screen drives it.
class LayoutMenuPanel : public PlaceOrderState::MenuPanel
{
public:
    // Calls in the order they came, with their arguments, so a test can check the sequence as well
    // as the content.
    QStringList calls;
    // Not 0, so that a tab taken from the panel can be told from the first one: confirmBar()
    // expects 2 with the menu panel and 0 in barcode mode.
    int tab = 2;
    void setMenu(const QString &categoryIds) override { calls.append(u"setMenu "_qs + categoryIds); }
    void changeTab(int index) override { calls.append(u"changeTab "_qs + QString::number(index)); }
    int selectedTab() const override { return tab; }
};

Json demoReply(int success)
{
    return Json {{"success", success}, {"message", "demo"}};
}

// The order screen in a window of its own over a signed-in outlet with one category, against a
// back-office fake; the operations of later work record that they ran.
struct LayoutFixture : PunchFixture {
    FakeBackOffice bo;
    QWidget frame;
    // Null until show() creates it; state(), find() and addLine() go through it and need show()
    // first.
    PlaceOrder *screen = nullptr;
    LayoutMenuPanel panel;
    QStringList ran;
    int syncs = 0;
    qsizetype messagesAtSync = -1; // how many messages had been shown when the sync started

    // The server is started before its base URL is written to the installation. The one category
    // keeps the empty-catalog panel away unless a test deletes it, and waiter id 11 is what
    // ownItems() later finds kept or removed.
    LayoutFixture()
    {
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        KeyConst::saveString("waiterid", "11");
        CuisinePojo c;
        c.cuisineId = u"1"_qs;
        c.cuisineName = u"Drinks"_qs;
        DBCuisine::addCuisine(c);
        window.nav.pushNamed(u"HomeScreen"_qs);
    }
    // The frame is the screen's parent and would delete it, but only after panel and ran are gone,
    // as they are declared later and so destroyed earlier. Deleting the screen here ends it while
    // everything its callbacks point to still exists.
    ~LayoutFixture() { delete screen; }

    // Builds the screen at the given size. getConfig() runs before the screen is made, so settings
    // have to be saved before this call. Call it once per fixture: a second call would put another
    // screen in the same frame and lose the pointer to the first.
    PlaceOrder &show(QSize size)
    {
        window.scope.placeOrderProvider().getConfig();
        PlaceOrderState::Host host;
        // Keeps the message count at the moment the sync begins, which lets demoData() check that
        // the message came first.
        host.syncclick = [this] {
            ++syncs;
            messagesAtSync = hook.messages.size();
        };
        host.logoutClick = [this] { ran.append(u"logoutClick"_qs); };
        frame.resize(size);
        screen = new PlaceOrder(window.scope, std::move(host), &frame);
        screen->resize(size);
        PlaceOrderState::Later &later = screen->state().later;
        later.modifyItems = [this] { ran.append(u"modifyItems"_qs); };
        later.checkOutClick = [this] { ran.append(u"checkOutClick"_qs); };
        later.menuPanel = [this]() -> PlaceOrderState::MenuPanel * { return &panel; };
        frame.show();
        // A window that is not exposed in time gives only a warning; the test goes on and its own
        // checks decide.
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning() << "the order screen did not show";
        settle();
        return *screen;
    }
    PlaceOrderState &state() { return screen->state(); }

    template <typename T = QWidget> T *find(const QString &name) const { return screen->findChild<T *>(name); }
    QPushButton *button(const QString &name) const { return find<QPushButton>(name); }
    // A widget that does not exist counts as not shown. isVisible() also needs the parents to be
    // visible, so a child of a hidden column is not shown either.
    bool shown(const QString &name) const
    {
        QWidget *w = find(name);
        return w && w->isVisible();
    }
    // A button of the empty-catalog panel tapped, its endpoint answering `success`; returns once
    // the request has arrived.
    void tapPanelButton(const char *endpoint, int success, const QString &name)
    {
        // The reply is set before the click that asks for it, and the category is deleted before
        // show() so that the panel with the button comes up. The wait ends when the request
        // arrives, not when its answer has been handled, so callers wait for the result
        // themselves.
        bo.setReply(endpoint, FakeBackOffice::Reply::json(demoReply(success)));
        QVERIFY(DBCuisine::deleteAll());
        show(QSize(1366, 768));
        QTest::mouseClick(button(name), Qt::LeftButton);
        QTRY_COMPARE(bo.requests(endpoint).size(), size_t(1));
    }
    // Category tags on, with one group after "All".
    void addHotGroup()
    {
        // Tests call this before show(), so the screen is built with the group chips. The ids 1,2
        // are what groupChips() later expects to reach the menu panel.
        KeyConst::saveVal("category_tag", true);
        CuisineGroupPojo group;
        group.groupId = u"5"_qs;
        group.groupName = u"Hot"_qs;
        group.catIds = u"1,2"_qs;
        QVERIFY(DBCuisineGroup::addCuisineGroup(group) > 0);
    }
    // A new line in the cart, counted.
    void addLine(const QString &dishId)
    {
        // punch() puts the line in the cart; cal() then makes the state count it and settle() lets
        // the widgets catch up.
        punch(dishId);
        state().cal();
        settle();
    }
};

} // namespace

// Size decides the layout: at 1366 x 768 menu and cart stand side by side, at 800 x 1280 only one
// of them is shown and showMenu chooses which.
class TestOrderLayout : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // The body follows the category count: counting, none, some.
    void bodyByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("counting") << -1;
        QTest::newRow("no category") << 0;
        QTest::newRow("a category") << 1;
    }
    void bodyByCount()
    {
        QFETCH(int, count);
        LayoutFixture f;
        f.show(QSize(1366, 768));
        // Replaces the count that the screen found at the start. The signal is needed because the
        // field itself tells nobody.
        f.state().cuisineCount = count;
        emit f.state().changed();
        settle();
        // For each of the three counts just one body is up: the spinner below 0, the panel at 0,
        // both columns above 0.
        QCOMPARE(f.screen->findChild<VelkoSpinner *>()->isVisible(), count < 0);
        QCOMPARE(f.shown(u"emptyCatalog"_qs), count == 0);
        QCOMPARE(f.shown(u"cartColumn"_qs), count > 0);
        QCOMPARE(f.shown(u"menuColumn"_qs), count > 0);
    }

    // A terminal signed in with a device code cannot open the item master from here.
    void ownItemsButton_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::newRow("outlet sign-in") << "";
        QTest::newRow("device code") << "D-7";
    }
    void ownItemsButton()
    {
        QFETCH(QString, deviceCode);
        LayoutFixture f;
        KeyConst::saveString("device_code", deviceCode);
        QVERIFY(DBCuisine::deleteAll());
        f.show(QSize(1366, 768));
        QVERIFY(f.shown(u"emptyCatalog"_qs));
        // The device code takes away only this button; the demo data and logout buttons stay
        // usable.
        QCOMPARE(f.shown(u"addMyOwnItems"_qs), deviceCode.isEmpty());
        QVERIFY(f.shown(u"noItems"_qs));
        QVERIFY(f.shown(u"addDemoData"_qs));
        QTest::mouseClick(f.button(u"emptyCatalogLogout"_qs), Qt::LeftButton);
        QCOMPARE(f.ran, QStringList {u"logoutClick"_qs});
    }

    // Demo data made or already there is fetched by the sync; other replies change nothing.
    void demoData_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<bool>("syncs");
        QTest::addColumn<bool>("told");
        QTest::newRow("made") << 1 << true << false;
        QTest::newRow("already there") << 0 << true << true;
        QTest::newRow("other") << 2 << false << false;
    }
    void demoData()
    {
        QFETCH(int, success);
        QFETCH(bool, syncs);
        QFETCH(bool, told);
        LayoutFixture f;
        f.tapPanelButton("test_add_demo_data", success, u"addDemoData"_qs);
        const auto request = f.bo.requests("test_add_demo_data").front();
        QCOMPARE(request.field("rest_unique_id"), std::string("R4"));
        // A depth of 0 would also hold before the progress was first shown. Together with one
        // showing it means that the progress has come and gone.
        QTRY_VERIFY(f.hook.progressShown == 1 && f.hook.progressDepth == 0);
        settle();
        QCOMPARE(f.syncs, syncs ? 1 : 0);
        QCOMPARE(f.hook.messages, told ? QStringList {tr_("data_avaliable")} : QStringList());
        // The cashier reads why before the sync's own progress covers the screen.
        if (syncs)
            QCOMPARE(f.messagesAtSync, qsizetype(told ? 1 : 0));
    }

    // Signed out, the outlet's own items are entered in the item master.
    void ownItems_data()
    {
        QTest::addColumn<int>("success");
        QTest::newRow("signed out") << 1;
        QTest::newRow("refused") << 0;
    }
    // An accepted logout removes the waiter id and leaves the dashboard as the only page, with the
    // item master named in its argument. A refused one leaves the home page and waiter 11 as they
    // were.
    void ownItems()
    {
        QFETCH(int, success);
        LayoutFixture f;
        f.tapPanelButton("waiter_logout", success, u"addMyOwnItems"_qs);
        if (success == 1) {
            QTRY_COMPARE(f.window.nav.routeNames(), QStringList {u"OutletDashboard"_qs});
            auto *page = qobject_cast<PlaceholderPage *>(f.window.nav.currentPage());
            QCOMPARE(page->argument().toString(), u"ItemMaster"_qs);
            QCOMPARE(KeyConst::retriveString(SettingKey::WaiterId), QString());
        } else {
            QTRY_VERIFY(f.hook.progressDepth == 0);
            // Nothing is expected to change, so time is given for a wrong page change to show up
            // before the checks.
            settle();
            QCOMPARE(f.window.nav.routeNames(), QStringList {u"HomeScreen"_qs});
            QCOMPARE(KeyConst::retriveString(SettingKey::WaiterId), u"11"_qs);
        }
    }

    // The portrait confirm bar leads to the cart once there is something in it.
    void confirmBar_data()
    {
        QTest::addColumn<QString>("menuUi");
        QTest::addColumn<int>("tabAfter");
        QTest::newRow("menu panel") << "vertical" << 2;
        QTest::newRow("barcode") << "barcode" << 0;
    }
    // Pressing the bar turns showMenu off and moves to the cart. With the menu panel in use,
    // tabIndex takes the panel's selected tab, 2 here; in barcode mode it ends at 0.
    void confirmBar()
    {
        QFETCH(QString, menuUi);
        QFETCH(int, tabAfter);
        LayoutFixture f;
        KeyConst::saveString("menu_ui", menuUi);
        f.addHotGroup();
        f.show(QSize(800, 1280));
        QVERIFY(f.shown(u"menuColumn"_qs));
        QVERIFY(!f.shown(u"cartColumn"_qs));
        const bool barcode = menuUi == u"barcode";
        // The group exists in both rows, yet barcode mode shows the dish search in place of the
        // chips and the panel.
        QCOMPARE(f.shown(u"groupChips"_qs), !barcode);
        QCOMPARE(f.shown(u"dishSearch"_qs), barcode);
        QCOMPARE(f.shown(u"menuPanel"_qs), !barcode);

        QPushButton *bar = f.button(u"confirmBar"_qs);
        QVERIFY(bar->isVisible());
        // An empty cart disables the bar, and a click on it must leave the menu up.
        QVERIFY(!bar->isEnabled());
        QTest::mouseClick(bar, Qt::LeftButton);
        QVERIFY(f.state().showMenu);

        f.addLine(u"1"_qs);
        QVERIFY(bar->isEnabled());
        QCOMPARE(f.find<QLabel>(u"confirmBadge"_qs)->text(), u"1"_qs);
        QTest::mouseClick(bar, Qt::LeftButton);
        settle();
        QVERIFY(!f.state().showMenu);
        QCOMPARE(f.state().tabIndex, tabAfter);
        QVERIFY(f.shown(u"cartColumn"_qs));
        QVERIFY(!f.shown(u"menuColumn"_qs));
        QVERIFY(f.shown(u"backButton"_qs));
    }

    // With category tags the chips start on "All"; another chip narrows the menu to its categories.
    void groupChips()
    {
        LayoutFixture f;
        f.addHotGroup();
        f.show(QSize(1366, 768));
        QList<QPushButton *> chips = f.screen->findChildren<QPushButton *>(u"groupChip"_qs);
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0]->text(), tr_("txt_all"));
        // Group id 0 belongs to the "All" chip, which comes from the screen itself; addHotGroup()
        // stores only group 5.
        QCOMPARE(f.state().selGroup->groupId, OptText(u"0"_qs));
        QTest::mouseClick(chips[1], Qt::LeftButton);
        settle();
        QCOMPARE(f.state().selGroup->groupId, OptText(u"5"_qs));
        // The order counts: the panel goes to tab 0 before the new categories are set.
        QCOMPARE(f.panel.calls, (QStringList {u"changeTab 0"_qs, u"setMenu 1,2"_qs}));
        // Tapping the chosen chip again changes nothing.
        chips = f.screen->findChildren<QPushButton *>(u"groupChip"_qs);
        QTRY_COMPARE(chips.size(), 2);
        QTest::mouseClick(chips[1], Qt::LeftButton);
        settle();
        QCOMPARE(f.panel.calls.size(), 2);
    }

    // A coupon line alone is something to pay for.
    void checkOutButton_data()
    {
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("coupon");
        QTest::newRow("empty cart") << false << false;
        QTest::newRow("a line") << true << false;
        QTest::newRow("a coupon line alone") << false << true;
    }
    // The button is usable when it has an action. The click confirms this from the outside: with
    // an empty cart, checkOutClick must not be recorded.
    void checkOutButton()
    {
        QFETCH(bool, line);
        QFETCH(bool, coupon);
        LayoutFixture f;
        f.show(QSize(1366, 768));
        if (coupon) {
            // Set straight into the state with no cart line beside it, so only the coupon can give
            // the button its action.
            DishOrderPojo c;
            c.dishname = u"Coupon"_qs;
            c.price = u"0"_qs;
            f.state().couponItem = c;
        }
        if (line)
            f.addLine(u"1"_qs);
        emit f.state().changed();
        settle();
        auto *b = f.find<VelkoFilledButton>(u"checkOutButton"_qs);
        QVERIFY(b);
        QCOMPARE(b->hasAction(), line || coupon);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f.ran.contains(u"checkOutClick"_qs), line || coupon);
    }

    // Quick mode offers at most ten payment chips; letting go of the chosen one picks the first.
    void payModeChips()
    {
        LayoutFixture f;
        KeyConst::saveVal("quick_mode", true);
        // Twelve modes are stored, more than the row may show, so the limit has something to cut
        // off.
        for (int i = 1; i <= 12; ++i) {
            PaymentMode mode;
            mode.id = QString::number(i);
            mode.type = u"Mode "_qs + QString::number(i);
            QVERIFY(DBPaymentType::addType(mode) > 0);
        }
        f.show(QSize(1366, 768));
        QList<QPushButton *> chips = f.screen->findChildren<QPushButton *>(u"payModeChip"_qs);
        QCOMPARE(chips.size(), PlaceOrderControls::MAX_PAY_CHIPS);
        QTest::mouseClick(chips[2], Qt::LeftButton);
        settle();
        QCOMPARE(f.state().paymentMode->id, OptText(u"3"_qs));
        // Looked up again because the row may have been rebuilt after the choice.
        chips = f.screen->findChildren<QPushButton *>(u"payModeChip"_qs);
        // The third chip, mode id 3, is the chosen one. Tapping it again does not leave the order
        // without a payment mode: the choice falls back to the first chip, id 1.
        QTest::mouseClick(chips[2], Qt::LeftButton);
        settle();
        QCOMPARE(f.state().paymentMode->id, OptText(u"1"_qs));
    }

    // The payment chips sit on the cart column's own colour, beside the chips as between them.
    void payModeRowShowsTheColumn()
    {
        // Compares two pixels at the same height, one near the right end of the row, past its
        // single chip, and one in the column's margin beside the row. A row painted in a
        // background of its own would give two colours.
        LayoutFixture f;
        KeyConst::saveVal("quick_mode", true);
        PaymentMode mode;
        mode.id = u"1"_qs;
        mode.type = u"Cash"_qs;
        QVERIFY(DBPaymentType::addType(mode) > 0);
        f.show(QSize(1366, 768));
        auto *column = f.find<QWidget>(u"cartColumn"_qs);
        auto *row = f.find<QWidget>(u"payModeChips"_qs);
        QVERIFY(column && row && row->isVisible());
        // The column's tint lies over the page: the whole window is grabbed.
        QWidget *top = column->window();
        const QImage shot = top->grab().toImage();
        const QPoint rowEnd = row->mapTo(top, QPoint(row->width() - 8, row->height() / 2));
        // The column's margin beside the row, clear of its edge line.
        const int margin = row->mapTo(column, QPoint(0, 0)).x();
        // The second point lies 2 units left of the row, so the margin must be wider than that to
        // keep it inside the column; with a margin of 12 it sits at x = 10.
        QVERIFY(margin > 2);
        const QPoint beside(column->mapTo(top, QPoint(margin - 2, 0)).x(), rowEnd.y());
        // The points are in widget units and the image in device pixels, so both are scaled: at a
        // ratio of 2, x = 10 is read at pixel 20.
        QCOMPARE(shot.pixelColor(rowEnd * shot.devicePixelRatio()), shot.pixelColor(beside * shot.devicePixelRatio()));
    }

    // The quick action ends a table or delivery order; an appointment is asked about first.
    void quickAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("appointment");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("take-away") << "takeaway" << false << std::optional<bool>() << false;
        QTest::newRow("dine-in") << "dinein" << false << std::optional<bool>() << true;
        QTest::newRow("delivery") << "delivery" << false << std::optional<bool>() << true;
        QTest::newRow("appointment, yes") << "takeaway" << true << std::optional<bool>(true) << true;
        QTest::newRow("appointment, no") << "takeaway" << true << std::optional<bool>(false) << false;
        QTest::newRow("appointment, dismissed") << "takeaway" << true << std::optional<bool>() << false;
    }
    // The answer is empty both where nothing is asked and where the question is dismissed; an
    // appointment is cleared only by a yes. Without an appointment the action decides: dine-in and
    // delivery are cleared at once, a plain take-away keeps its line.
    void quickAction()
    {
        QFETCH(QString, action);
        QFETCH(bool, appointment);
        QFETCH(std::optional<bool>, answer);
        QFETCH(bool, cleared);
        LayoutFixture f;
        f.show(QSize(1366, 768));
        f.addLine(u"1"_qs);
        f.state().action = action;
        // Kept outside the state object, so each row sets it, to false as well as to true.
        OrderValues::isAppointment = appointment;
        f.questionAnswer = answer;
        runTask(f.screen->quickClick());
        QCOMPARE(AppConst::dishorederlist.isEmpty(), cleared);
        QCOMPARE(f.opened.contains(u"question  / "_qs + tr_("clear_current_order")), appointment);
        if (cleared)
            QCOMPARE(f.state().action, PlaceOrderState::TAKEAWAY);
    }

    // After the cart lines come the offer lines and the coupon line; only an offer line with
    // options opens the line editor, at its place among the extra rows.
    void extraRows()
    {
        LayoutFixture f;
        f.show(QSize(1366, 768));
        // A line that is not new gets a sentLineRow and does not count among the extra rows.
        DishOrderPojo sent = DishOrderPojo::setData(PunchFixture::dish(u"2"_qs));
        sent.isnew = false;
        AppConst::dishorederlist.append(sent);
        for (const char *flag : {"false", "true"}) {
            DishOrderPojo offer = DishOrderPojo::setData(PunchFixture::dish(u"1"_qs));
            offer.dishname = u"Offer "_qs + QLatin1String(flag);
            // The flag is what sets the two offers apart: "true" marks the one with options, whose
            // row can be tapped.
            offer.preflag = QLatin1String(flag);
            OfferHelper::offerItemList.append(offer);
        }
        DishOrderPojo coupon;
        coupon.dishname = u"Coupon"_qs;
        f.state().couponItem = coupon;
        f.state().cal();
        settle();
        QCOMPARE(f.screen->findChildren<QWidget *>(u"sentLineRow"_qs).size(), 1);
        const QList<QPushButton *> extra = f.screen->findChildren<QPushButton *>(u"extraLineRow"_qs);
        // The two offers and the coupon.
        QCOMPARE(extra.size(), 3);
        QStringList tappable;
        for (QPushButton *row : extra)
            if (row->isEnabled())
                tappable.append(row->findChild<QLabel *>(u"cartRowName"_qs)->text());
        QCOMPARE(tappable, QStringList {u"Offer true"_qs});
        for (QPushButton *row : extra)
            if (row->isEnabled())
                QTest::mouseClick(row, Qt::LeftButton);
        // The 1 is the place among the extra rows, where "Offer false" is 0 and "Offer true" is 1;
        // the sent cart line does not shift it.
        QTRY_COMPARE(f.opened, QStringList {u"update Offer true 1 offer"_qs});
    }

    // Every button of the working screen is a thumb high, in both layouts and both views.
    void touchTargets_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("cartView");
        QTest::newRow("landscape") << QSize(1366, 768) << false;
        QTest::newRow("portrait menu") << QSize(800, 1280) << false;
        QTest::newRow("portrait cart") << QSize(800, 1280) << true;
    }
    void touchTargets()
    {
        QFETCH(QSize, size);
        QFETCH(bool, cartView);
        LayoutFixture f;
        // Brings the remove-taxes switch onto the screen so that its height is checked too.
        KeyConst::saveVal("manual_remove_tax", true);
        f.addHotGroup();
        f.show(size);
        f.addLine(u"1"_qs);
        f.addLine(u"2"_qs);
        if (cartView)
            QTest::mouseClick(f.button(u"confirmBar"_qs), Qt::LeftButton);
        settle();
        int seen = 0;
        for (QAbstractButton *b : f.screen->findChildren<QAbstractButton *>()) {
            // Buttons hidden in the present layout or view cannot be touched, so their height does
            // not matter.
            if (!b->isVisibleTo(&f.frame))
                continue;
            ++seen;
            QVERIFY2(b->height() >= 48, qPrintable(b->objectName() + u" "_qs + b->text()));
        }
        // Keeps the loop from passing because it found too few buttons. The portrait menu shows
        // fewer, so it needs 3 where landscape and the portrait cart need 6.
        QVERIFY(seen >= (size.width() > size.height() || cartView ? 6 : 3));
    }

    // The controls run their operations: the remove-taxes switch, a row's stepper, the confirm bar.
    void controlsRunTheirOperations()
    {
        LayoutFixture f;
        KeyConst::saveVal("manual_remove_tax", true);
        f.show(QSize(800, 1280));
        f.addLine(u"1"_qs);
        // In portrait the cart's rows and the switch are out of sight until the confirm bar has
        // been pressed.
        QTest::mouseClick(f.button(u"confirmBar"_qs), Qt::LeftButton);
        settle();
        QVERIFY(!f.state().showMenu);

        auto *toggle = f.find<QAbstractButton>(u"removeTaxesSwitch"_qs);
        QVERIFY(toggle && toggle->isVisible());
        QTest::mouseClick(toggle, Qt::LeftButton);
        // One click runs modifyItems once and sets the flag in both places that hold it, the
        // screen's state and OrderValues.
        QCOMPARE(f.ran, QStringList {u"modifyItems"_qs});
        QVERIFY(f.state().removeTax);
        QVERIFY(OrderValues::taxRemoved);

        settle();
        auto *row = f.find<CartItem>(u"cartItem"_qs);
        QVERIFY(row && row->isVisible());
        QVERIFY(row->height() >= 48);
        QTest::mouseClick(row->stepper()->plusButton(), Qt::LeftButton);
        // The stepper raises the quantity of the existing line, from one Tea to two, and adds no
        // second line.
        QTRY_COMPARE(PunchFixture::cart(), QStringList {u"Tea x2"_qs});
        // The row is looked up anew on each try, since it may be replaced when the quantity
        // changes; a try that finds none counts as not there yet.
        QTRY_VERIFY(f.find<CartItem>(u"cartItem"_qs)
            && f.find<CartItem>(u"cartItem"_qs)->findChild<QLabel *>(u"velkoQtyValue"_qs)->text() == u"2"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestOrderLayout)
#include "tst_orderlayout.moc"
