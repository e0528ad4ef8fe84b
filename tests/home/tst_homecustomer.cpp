/*
 * Walks through the customer button with real taps and key presses against a fake back office.
 * openHome() builds the scope, the navigator and the home screen; a tap then opens the search,
 * whose pick lands in OrderValues::selCustomer and leads on to the summary. Replies are set before
 * the step that asks for them. The picked customer, the cart and the delivery flag are static, so
 * they are reset between tests. The looks test opens the dialogs by themselves over an empty
 * screen and saves how they appear.
 */
#include "../ui/GalleryLooks.h"
#include "CustomerFormFixture.h"
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "app/AppObjects.h"
#include "app/PlaceholderPage.h"
#include "catalog/DishOrderPojo.h"
#include "checkout/CheckoutParts.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "customers/AddCustAlert.h"
#include "customers/AddCustomerDialog.h"
#include "customers/CustomerDetailDialog.h"
#include "customers/CustomerSummaryDialog.h"
#include "customers/EditCustomerDialog.h"
#include "customers/SearchCustDialog.h"
#include "customers/SearchCustDialogState.h"
#include "home/HomeScreen.h"
#include "home/HomeSession.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The home screen's customer button as the cashier uses it: the search, adding a customer the
// search did not find, and then that customer's figures.
class TestHomeCustomer : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<AppScope> scope;
    std::unique_ptr<QStackedWidget> stack;
    std::unique_ptr<Navigator> nav;
    // A plain pointer, because the test does not own the page once it is pushed. It is valid until
    // cleanup() drops the stack.
    HomeScreen *home = nullptr;

    // Settings and the sign-in reply come first, since the screen's start-up may read them as soon
    // as it is built. The result is false if the window does not appear in time, so callers wrap
    // it in QVERIFY.
    bool openHome(QSize size)
    {
        scope = std::make_unique<AppObjects>();
        stack = std::make_unique<QStackedWidget>();
        // Routes the navigator has to build become placeholder pages that keep their name and
        // argument. That lets a test check where a tap leads without the real screen.
        nav = std::make_unique<Navigator>(
            stack.get(), [](const QString &name, const QVariant &arg) { return new PlaceholderPage(name, arg); });
        scope->setNavigator(nav.get());
        KeyConst::saveString(SettingKey::WaiterId, "11");
        KeyConst::saveString(SettingKey::MenuUi, "vertical");
        bo->setReply("check_waiter_login", Reply::json({{"user_exist", "yes"}}));
        stack->resize(size);
        stack->show();
        home = new HomeScreen(*scope);
        nav->push(home, "HomeScreen");
        // Moves the fake time on and lets pending work finish, so that start-up is out of the way
        // before the first tap.
        env->clock->advance(600);
        settle();
        return QTest::qWaitForWindowExposed(stack.get());
    }
    // Looks the button up by object name, so renaming it in the home screen makes this return
    // null.
    QPushButton *customerButton() const { return home->findChild<QPushButton *>("homeCustomerButton"); }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // A customer left over from another test would make the button open that customer's
        // figures instead of the search.
        OrderValues::selCustomer.reset();
        OrderValues::custStatistics.reset();
    }
    void cleanup()
    {
        // Dialogs are closed while the window they lie over still exists, and settle() lets the
        // code waiting on them finish.
        dismissAllDialogs();
        settle();
        home = nullptr;
        // The stack goes first because its pages use the navigator and the scope, which HomeScreen
        // holds by reference. The fixture's own tearDown() comes last, when nothing is left that
        // could still call the back office or the clock.
        stack.reset();
        nav.reset();
        scope.reset();
        OrderValues::selCustomer.reset();
        OrderValues::custStatistics.reset();
        OrderValues::isDeliveryOrder = false;
        AppConst::dishorederlist = {};
        GalleryLooks::reset();
        tearDown();
    }

    void searchNoHitAddThenFigures()
    {
        // An empty array is the back office's way of saying that nobody matched, and that leads to
        // the offer to add the customer.
        bo->setReply("search_customer", Reply::json(Json::array()));
        // The new customer is the fixture's with another name and number. The number must equal
        // the one typed below and the one in the figures.
        Json added = Fx::ravi();
        added["name"] = "Meera Joshi";
        added["phone_no"] = "9820000003";
        bo->setReply("add_customer", Reply::json({{"success", 1}, {"customer_details", added}}));
        bo->setReply("customer_analytics", Reply::json(Fx::figures("9820000003")));
        QVERIFY(openHome(QSize(1280, 800)));
        QVERIFY(!topDialog());

        tapThroughWindow(customerButton());
        QTRY_VERIFY(topDialogPart<SearchCustDialog>());
        SearchCustDialog *search = topDialogPart<SearchCustDialog>();
        QLineEdit *box = search->searchField()->lineEdit();
        QTRY_VERIFY(box->hasFocus());
        // Return in an empty box must not start a search, so no request is expected yet.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(bo->requests("search_customer").empty());
        QTest::keyClicks(box, "9820000003");
        QTest::keyClick(box, Qt::Key_Return);

        QTRY_VERIFY(topDialogPart<AddCustAlert>());
        tapThroughWindow(topDialogPart<AddCustAlert>()->yesButton());
        QTRY_VERIFY(topDialogPart<AddCustomerDialog>());
        AddCustomerDialog *add = topDialogPart<AddCustomerDialog>();
        // The number that was searched for is carried into the new customer's form, so the cashier
        // does not type it twice.
        QCOMPARE(add->phoneField()->text(), u"9820000003"_qs);
        QCOMPARE(add->nameField()->text(), QString());
        // Saving without a name says so under the field and sends nothing.
        tapThroughWindow(add->completeButton());
        QVERIFY(bo->requests("add_customer").empty());
        QCOMPARE(topDialogPart<AddCustomerDialog>(), add);
        tapThroughWindow(add->nameField()->editor());
        QTest::keyClicks(add->nameField()->editor(), "Meera Joshi");
        // Return in the name field saves the form just as the button does.
        QTest::keyClick(add->nameField()->editor(), Qt::Key_Return);

        QTRY_VERIFY(OrderValues::selCustomer);
        QCOMPARE(OrderValues::selCustomer->name, std::optional<QString>("Meera Joshi"));
        // Exactly one request: the earlier tap without a name sent nothing, even with a delay.
        QCOMPARE(bo->requests("add_customer").size(), size_t(1));
        // The summary of the picked customer follows; a normal order goes on.
        QTRY_VERIFY(topDialogPart<CustomerSummaryDialog>());
        tapThroughWindow(topDialogPart<CustomerSummaryDialog>()->button(u"btn_order_now"_qs));
        // On failure the message names the dialog that is still open. The condition guards against
        // there being none by the time the text is built.
        QTRY_VERIFY2(!topDialog(), topDialog() ? topDialog()->part()->metaObject()->className() : "");
        QCOMPARE(OrderValues::selCustomer->name, std::optional<QString>("Meera Joshi"));

        // With a customer picked, the same button now opens that customer's figures and not the
        // search.
        tapThroughWindow(customerButton());
        QTRY_VERIFY(topDialogPart<CustomerDetailDialog>());
        CustomerDetailDialog *figures = topDialogPart<CustomerDetailDialog>();
        env->clock->advance(10);
        QTRY_VERIFY(figures->hasFigures());
        QCOMPARE(bo->requests("customer_analytics").at(0).qfield("phone_no"), u"9820000003"_qs);
        QVERIFY(figures->shownTexts().contains(u"1) Tea X 3"_qs));
        // The dialog grows to its figures once they are in.
        QTRY_VERIFY(wholeInWindow(figures->detailButton()));

        // The customer's detail screen opens under the route with the customer; the figures stay.
        tapThroughWindow(figures->detailButton());
        QTRY_COMPARE(nav->currentRouteName(), u"CustomerDetail"_qs);
        auto *page = qobject_cast<PlaceholderPage *>(nav->currentPage());
        QVERIFY(page);
        QCOMPARE(page->argument().value<CustomerPojo>().phone_no, std::optional<QString>("9820000003"));
        // Comparing the pointers shows that it is the same dialog, not one that was closed and
        // opened again.
        QCOMPARE(topDialogPart<CustomerDetailDialog>(), figures);
    }

    // A found customer is a row to tap; the tap closes the search with that customer.
    void tappedRowBecomesTheCustomer()
    {
        bo->setReply("search_customer", Reply::json(Json::array({Fx::asha(), Fx::ravi()})));
        QVERIFY(openHome(QSize(1280, 800)));
        tapThroughWindow(customerButton());
        QTRY_VERIFY(topDialogPart<SearchCustDialog>());
        SearchCustDialog *search = topDialogPart<SearchCustDialog>();
        QTest::keyClicks(search->searchField()->lineEdit(), "9820");
        QTest::keyClick(search->searchField()->lineEdit(), Qt::Key_Return);
        // Waits for both rows, so that the item at position 1 exists before it is read and tapped.
        QTRY_COMPARE(search->list()->count(), 2);
        QCOMPARE(search->list()->item(1)->data(Qt::AccessibleTextRole).toString(), u"Ravi Kumar\t9820000002"_qs);
        QListWidget *list = search->list();
        // The row's rectangle is given in the viewport's coordinates, so the tap goes to the
        // viewport and not to the list widget itself.
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(1)).center());
        QTRY_VERIFY(OrderValues::selCustomer);
        QCOMPARE(OrderValues::selCustomer->phone_no, std::optional<QString>("9820000002"));
    }

    // The picked customer stays the order's; the summary's choice names the order in the title,
    // and a delivery order takes the place of a table's cart, emptied.
    void summaryAfterThePick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dineIn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("action");
        // Ordering now keeps the restaurant's name in the title and leaves the order type as it
        // was; the delivery rows show the customer's name and change the type.
        QTest::newRow("order now") << "btn_order_now" << false << "Cafe Tavikorn" << PlaceOrderState::TAKEAWAY;
        QTest::newRow("order now at a table") << "btn_order_now" << true << "Cafe Tavikorn" << PlaceOrderState::DINEIN;
        QTest::newRow("delivery") << "btn_delivery_order" << false << "Ravi Kumar" << PlaceOrderState::DELIVERY;
        QTest::newRow("delivery from a table")
            << "btn_delivery_order" << true << "Ravi Kumar" << PlaceOrderState::DELIVERY;
    }
    void summaryAfterThePick()
    {
        QFETCH(QString, button);
        QFETCH(bool, dineIn);
        QFETCH(QString, title);
        QFETCH(QString, action);
        KeyConst::saveString(SettingKey::RestaurantName, "Cafe Tavikorn");
        bo->setReply("search_customer", Reply::json(Json::array({Fx::ravi()})));
        QVERIFY(openHome(QSize(1280, 800)));
        QVERIFY(home->placeOrder());
        // Points into the home screen's own state, so the checks at the end see what the dialogs
        // changed.
        PlaceOrderState *state = &home->placeOrder()->state();
        DishOrderPojo line;
        line.dishid = u"11"_qs;
        line.dishname = u"Masala Chai"_qs;
        AppConst::dishorederlist = {line};
        // Otherwise the state is left as the screen starts it, and the first row expects that to
        // be a takeaway.
        if (dineIn)
            state->action = PlaceOrderState::DINEIN;
        tapThroughWindow(customerButton());
        QTRY_VERIFY(topDialogPart<SearchCustDialog>());
        SearchCustDialog *search = topDialogPart<SearchCustDialog>();
        QTest::keyClicks(search->searchField()->lineEdit(), "9820000002");
        QTest::keyClick(search->searchField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(search->list()->count(), 1);
        QListWidget *list = search->list();
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(0)).center());
        CustomerSummaryDialog *summary = nullptr;
        // The assignment sits inside the wait, so the pointer is looked up again on each attempt
        // and is set once the dialog is there.
        QTRY_VERIFY((summary = topDialogPart<CustomerSummaryDialog>()));
        QVERIFY(summary->button(u"order_history"_qs));
        tapThroughWindow(summary->button(button));
        QTRY_VERIFY(!topDialog());
        QCOMPARE(OrderValues::selCustomer->phone_no, std::optional<QString>("9820000002"));
        QTRY_COMPARE(home->titleLabel()->text(), title);
        QCOMPARE(state->action, action);
        // The cart is cleared in just one case, when a table's order turns into a delivery. A
        // takeaway that becomes a delivery keeps its dishes.
        const bool emptied = dineIn && action == PlaceOrderState::DELIVERY;
        QCOMPARE(AppConst::dishorederlist.isEmpty(), emptied);
        QCOMPARE(OrderValues::isDeliveryOrder, action == PlaceOrderState::DELIVERY);
    }

    // The dorven brand has no summary: the pick only turns a delivery order off.
    void dorvenHasNoSummary()
    {
        // The brand is stored before the screen is built, so the whole run sees it.
        KeyConst::saveString(SettingKey::BrandId, "dorve267");
        bo->setReply("search_customer", Reply::json(Json::array({Fx::ravi()})));
        QVERIFY(openHome(QSize(1280, 800)));
        // Switched on by hand, so that the change to false after the pick can be seen.
        OrderValues::isDeliveryOrder = true;
        tapThroughWindow(customerButton());
        QTRY_VERIFY(topDialogPart<SearchCustDialog>());
        SearchCustDialog *search = topDialogPart<SearchCustDialog>();
        QTest::keyClicks(search->searchField()->lineEdit(), "9820000002");
        QTest::keyClick(search->searchField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(search->list()->count(), 1);
        QListWidget *list = search->list();
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(0)).center());
        QTRY_VERIFY(OrderValues::selCustomer);
        QTRY_VERIFY(!OrderValues::isDeliveryOrder);
        // Gives a summary the time to appear. Checked straight away, the missing dialog could just
        // mean that it had not opened yet.
        settle();
        QVERIFY(!topDialog());
    }

    // The three dialogs as the cashier sees them, in each look.
    void looks_data() { GalleryLooks::addLooks(); }
    void looks()
    {
        QFETCH(QString, name);
        GalleryLooks::apply(name);
        // Stored before the dialogs open, so that the customer forms can include one text field
        // and one choice with a preset answer.
        QVERIFY(Fx::storeFields({Fx::field(1, "input", "Company", true),
            Fx::field(6, "radio_button", "Seating", false, {"Indoor", "Terrace"}, QStringLiteral("Indoor"))}));
        screen = GalleryLooks::newScreen(QSize(1280, 800));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));

        bo->setReply("search_customer", Reply::json(Json::array({Fx::asha(), Fx::ravi()})));
        // The dialog runs as a task that is kept while it is open. It is closed first and the task
        // then run to its end, so nothing is left waiting when the next dialog opens; the other
        // dialogs below follow the same steps.
        auto searching = SearchCustDialog::open(screen.get());
        QTRY_VERIFY(topDialogPart<SearchCustDialog>());
        SearchCustDialog *search = topDialogPart<SearchCustDialog>();
        QTest::keyClicks(search->searchField()->lineEdit(), "9820");
        QTest::keyClick(search->searchField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(search->list()->count(), 2);
        QVERIFY(GalleryLooks::save(screen.get(), "search_customer_" + name));
        dismissAllDialogs();
        runTask(std::move(searching));

        auto adding = AddCustomerDialog::open(screen.get(), u"9820000003"_qs);
        QTRY_VERIFY(topDialogPart<AddCustomerDialog>());
        // Tapped with the name still empty, so the saved look includes the message under the
        // field.
        tapThroughWindow(topDialogPart<AddCustomerDialog>()->completeButton());
        QVERIFY(GalleryLooks::save(screen.get(), "add_customer_" + name));
        dismissAllDialogs();
        runTask(std::move(adding));

        auto editing = EditCustomerDialog::open(screen.get(), *CustomerPojo::fromJson(Fx::asha()), u"5001"_qs);
        QTRY_VERIFY(topDialogPart<EditCustomerDialog>());
        QVERIFY(GalleryLooks::save(screen.get(), "edit_customer_" + name));
        dismissAllDialogs();
        runTask(std::move(editing));

        // The figures are put in place before the dialog opens. It therefore has them at once, and
        // no customer_analytics reply is needed here.
        OrderValues::custStatistics = CustStatisticsPojo::fromJson(Fx::figures("9820000001"));
        auto showing = CustomerDetailDialog::open(screen.get(), u"9820000001"_qs, u"Rs "_qs, {});
        QTRY_VERIFY(topDialogPart<CustomerDetailDialog>());
        QVERIFY(topDialogPart<CustomerDetailDialog>()->hasFigures());
        // The dialog grows to fit its figures, so the look is saved only after the button at issue
        // lies fully inside the window.
        QTRY_VERIFY(wholeInWindow(topDialogPart<CustomerDetailDialog>()->detailButton()));
        QVERIFY(GalleryLooks::save(screen.get(), "customer_analytics_" + name));
        dismissAllDialogs();
        runTask(std::move(showing));
    }
};

TAVIKORN_TEST_MAIN(TestHomeCustomer)
#include "tst_homecustomer.moc"
