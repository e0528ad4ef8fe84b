// The customer summary dialog: the customer block and its balance, the order buttons and what
// they close with, the continue question, and the screens it opens above itself, by real taps.
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "app/PlaceholderPage.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDetailDialog.h"
#include "customers/CustomerSummaryDialog.h"
#include "customers/CustomerSummaryState.h"
#include "orders/OrderValues.h"
#include "ui/host/Navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
using Balances = QList<std::optional<QString>>;
using Flags = std::pair<bool, bool>;

namespace {

// Builds customer 101 with one card for each entry of balances, in the same order. An entry
// without a value makes a card without a balance, and an empty list makes a customer with no
// cards.
CustomerPojo customer(const Balances &balances, const char *name = "Aarav Shah")
{
    CustomerPojo c(QString::fromUtf8(name), u"9820000001"_qs);
    c.id = u"101"_qs;
    QList<CardPojo> cards;
    for (const std::optional<QString> &b : balances) {
        CardPojo card;
        card.id = u"5001"_qs;
        card.current_balance = b;
        cards << card;
    }
    // Set even when there are no cards, so the list is then empty and not absent.
    c.cardData = cards;
    return c;
}

} // namespace

// Opens the dialog over a real screen and presses its buttons through the window. A test calls
// openDialog(), taps, waits until no dialog is left and only then asks result() for what the
// dialog gave.
class TestCustomerSummary : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<QStackedWidget> stack;
    // Made with a raw pointer to the stack and declared after it, so it is also destroyed before
    // it.
    std::unique_ptr<Navigator> nav;
    // The pending result of the open dialog. It is empty before a dialog is opened and after
    // result() has taken it, which is how cleanup() knows whether one is left over.
    std::optional<QCoro::Task<std::optional<QVariantMap>>> task;

    // The dialog's result arrives later through the task, so the task is kept while the caller
    // works with the dialog itself.
    CustomerSummaryDialog *openDialog()
    {
        task = CustomerSummaryDialog::open(screen.get(), nav.get(), u"Rs "_qs);
        return topDialogPart<CustomerSummaryDialog>();
    }
    // What the closed dialog gave; call once it has closed.
    std::optional<QVariantMap> result()
    {
        // The task is moved into runTask(), so it is reset straight away; otherwise cleanup()
        // would try to finish a task that is already used up.
        std::optional<QVariantMap> out = runTask(std::move(*task));
        task.reset();
        return out;
    }
    // Collects the texts of the labels under w. isVisibleTo() asks whether a label would show if w
    // were shown, so it leaves out hidden labels without depending on w being on screen.
    static QStringList labels(QWidget *w)
    {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w))
                out << l->text();
        return out;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        screen->resize(1280, 800);
        stack = std::make_unique<QStackedWidget>();
        // Each route gives a PlaceholderPage that keeps its name and argument, so a test can read
        // back what the dialog passed on.
        nav = std::make_unique<Navigator>(
            stack.get(), [](const QString &name, const QVariant &arg) { return new PlaceholderPage(name, arg); });
        // The page the dialog was opened on; a route from the dialog comes above it.
        nav->pushNamed(u"HomeScreen"_qs);
        // The restaurant name is the title expected for a normal order, the wallet name begins the
        // balance line, and business type 1 is one without the appointment button.
        KeyConst::saveString(SettingKey::RestaurantName, u"Cafe Tavikorn"_qs);
        KeyConst::saveString(SettingKey::WalletName, u"Tavi wallet"_qs);
        KeyConst::saveString(SettingKey::BusinessType, u"1"_qs);
        // These values are static and outlive a test, so each test starts from one known customer
        // and both flags off.
        OrderValues::selCustomer = customer({u"250"_qs});
        OrderValues::isDeliveryOrder = false;
        OrderValues::isAppointment = false;
    }
    void cleanup()
    {
        // A test that stops halfway, or never closes its dialog, leaves the task pending. It is
        // finished here, before the navigator and the screen that the dialog was given go away.
        if (task)
            finishDialogTask(task);
        OrderValues::selCustomer.reset();
        OrderValues::isDeliveryOrder = false;
        OrderValues::isAppointment = false;
        // The navigator was given the stack's pointer, so it goes first.
        nav.reset();
        stack.reset();
        tearDown();
    }

    // Only the first card's balance counts, shown whenever it is there, "0" too.
    void balanceLine_data()
    {
        QTest::addColumn<Balances>("cards");
        QTest::addColumn<QString>("line");
        const QString prefix = u"Tavi wallet "_qs + tr_("txt_balance") + u" : "_qs;
        QTest::newRow("no cards") << Balances {} << QString();
        QTest::newRow("first card without a balance") << Balances {std::nullopt, u"90"_qs} << QString();
        // An empty balance hides the line just as a missing one does. The second card's 90 is not
        // used in its place.
        QTest::newRow("first card's empty balance") << Balances {u""_qs, u"90"_qs} << QString();
        QTest::newRow("a balance of 0") << Balances {u"0"_qs} << prefix + u"0.00"_qs;
        // The line shows two decimals, so 250 becomes 250.00 and 0 becomes 0.00. The currency text
        // given to open() is not part of it.
        QTest::newRow("the first of two") << Balances {u"250"_qs, u"90"_qs} << prefix + u"250.00"_qs;
    }
    void balanceLine()
    {
        QFETCH(Balances, cards);
        QFETCH(QString, line);
        OrderValues::selCustomer = customer(cards);
        CustomerSummaryDialog *d = openDialog();
        QVERIFY(d);
        QCOMPARE(d->state().balanceLine(), line);
        auto *shown = d->findChild<QLabel *>("balanceLine");
        // Without a balance the label does not exist at all, rather than being there with an empty
        // text.
        QCOMPARE(shown != nullptr, !line.isEmpty());
        if (shown)
            QCOMPARE(shown->text(), line);
        QVERIFY(labels(d).contains(u"Aarav Shah"_qs));
        QVERIFY(labels(d).contains(u"9820000001"_qs));
    }

    // Each order button sets the order's kind and closes with what the home screen reads.
    void orderButtons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<QVariantMap>("closed");
        QTest::addColumn<Flags>("flags"); // delivery, appointment
        const auto map = [](const QString &title, const char *btn) {
            return QVariantMap {{u"title"_qs, title}, {u"btn"_qs, QString::fromLatin1(btn)}};
        };
        // The title depends on the button. Order now and appointment give the restaurant's name,
        // while delivery gives the customer's name or, without a customer, the translated word for
        // delivery.
        QTest::newRow("order now") << "1"
                                   << "btn_order_now" << true << map(u"Cafe Tavikorn"_qs, "order_now")
                                   << Flags {false, false};
        QTest::newRow("delivery") << "1"
                                  << "btn_delivery_order" << true << map(u"Aarav Shah"_qs, "delivery_order")
                                  << Flags {true, false};
        QTest::newRow("delivery without a customer")
            << "1"
            << "btn_delivery_order" << false << map(tr_("delivery"), "delivery_order") << Flags {true, false};
        // Business type 4 is needed in this row, since the button is not there for the others.
        QTest::newRow("appointment") << "4"
                                     << "book_appointment" << true << map(u"Cafe Tavikorn"_qs, "appointment")
                                     << Flags {false, true};
    }
    void orderButtons()
    {
        QFETCH(QString, type);
        QFETCH(QString, button);
        QFETCH(bool, withCustomer);
        QFETCH(QVariantMap, closed);
        QFETCH(Flags, flags);
        KeyConst::saveString(SettingKey::BusinessType, type);
        if (!withCustomer)
            OrderValues::selCustomer.reset();
        // Both flags start as the opposite of what is expected, so the test passes only if the
        // button writes both of them, including the one that ends up false.
        OrderValues::isDeliveryOrder = !flags.first;
        OrderValues::isAppointment = !flags.second;
        CustomerSummaryDialog *d = openDialog();
        QVERIFY(d);
        // The order history needs a customer, so its button is missing without one.
        QCOMPARE(d->button(u"order_history"_qs) != nullptr, withCustomer);
        QVERIFY(d->button(button));
        // A button's name is also the key of its translated text, which is shown in capitals.
        QCOMPARE(d->button(button)->text(), tr_(button.toLatin1().constData()).toUpper());
        tapThroughWindow(d->button(button));
        QTRY_VERIFY(!topDialog());
        QCOMPARE(result(), std::optional(closed));
        QCOMPARE(OrderValues::isDeliveryOrder, flags.first);
        QCOMPARE(OrderValues::isAppointment, flags.second);
        // An order button neither drops the customer nor brings one in.
        QCOMPARE(OrderValues::selCustomer.has_value(), withCustomer);
    }

    void appointmentOnlyForType4_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << "1" << false;
        QTest::newRow("3") << "3" << false;
        QTest::newRow("none") << "" << false;
        QTest::newRow("4") << "4" << true;
    }
    // Nothing is pressed here, so the dialog is still open at the end and cleanup() finishes it.
    // The row with an empty type shows that an unset business type gives no button either.
    void appointmentOnlyForType4()
    {
        QFETCH(QString, type);
        QFETCH(bool, shown);
        KeyConst::saveString(SettingKey::BusinessType, type);
        CustomerSummaryDialog *d = openDialog();
        QVERIFY(d);
        QCOMPARE(d->button(u"book_appointment"_qs) != nullptr, shown);
    }

    // The close button asks first: yes keeps the customer and starts a normal order; no, or a
    // tap outside the question, drops the customer and closes with nothing.
    void continueQuestion_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("outside") << "outside" << false;
    }
    void continueQuestion()
    {
        QFETCH(QString, press);
        QFETCH(bool, keeps);
        // Starts as a delivery so that yes has something to undo: a normal order must leave this
        // flag false.
        OrderValues::isDeliveryOrder = true;
        CustomerSummaryDialog *d = openDialog();
        QVERIFY(d);
        tapThroughWindow(d->closeButton());
        // The question is a dialog of its own on top of the summary, so the test waits until the
        // top one is no longer d.
        QTRY_VERIFY(topDialog() && topDialog()->part() != d);
        QWidget *question = topDialog()->part();
        QVERIFY(labels(question).contains(u"Do you want to continue order?"_qs));
        // Only yes and no have a button to pass on; outside has no entry in this list.
        tapChoice(press,
            {{"yes", buttonWithText(question, tr_("txt_yes"))}, {"no", buttonWithText(question, tr_("txt_no"))}});
        // Each of the three ways ends the question and the summary together, so the wait is for no
        // dialog at all.
        QTRY_VERIFY(!topDialog());
        const std::optional<QVariantMap> closed = result();
        QCOMPARE(OrderValues::selCustomer.has_value(), keeps);
        if (keeps) {
            // Yes closes with the same map as the order now button.
            QCOMPARE(
                closed, std::optional(QVariantMap {{u"title"_qs, u"Cafe Tavikorn"_qs}, {u"btn"_qs, u"order_now"_qs}}));
            QVERIFY(!OrderValues::isDeliveryOrder);
        } else {
            QCOMPARE(closed, std::nullopt);
        }
    }

    void tapOutsideClosesWithNothing()
    {
        CustomerSummaryDialog *d = openDialog();
        QVERIFY(d);
        // The point 2, 2 is counted from the corner of topDialog(), which reaches beyond the
        // dialog part shown in it.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(!topDialog());
        QCOMPARE(result(), std::nullopt);
        // Only the question drops the customer.
        QVERIFY(OrderValues::selCustomer);
    }

    // The history, the detail and the figures open above the dialog, which stays as it was.
    void opensAboveItself()
    {
        bo->setReply("customer_analytics", Reply::json(Json::object()));
        CustomerSummaryDialog *d = openDialog();
        QVERIFY(d);
        // Taken before anything is opened, to be compared once the history and the figures have
        // been closed again.
        const QStringList before = labels(d);
        settle();
        saveScreenshot(topDialog(), u"101-customer-summary"_qs);
        tapThroughWindow(d->button(u"order_history"_qs));
        QTRY_COMPARE(nav->currentRouteName(), u"CustomerOrderList"_qs);
        const QVariantMap args = qobject_cast<PlaceholderPage *>(nav->currentPage())->argument().toMap();
        QCOMPARE(args, (QVariantMap {{u"custId"_qs, u"101"_qs}, {u"custName"_qs, u"Aarav Shah"_qs}}));
        // The page is not covered by the dialog.
        QVERIFY(!topDialog());
        // Leaving the page must bring back the very same dialog object, so the pointer is compared
        // with d. A newly built dialog with equal labels would fail.
        nav->pop();
        QTRY_COMPARE(topDialogPart<CustomerSummaryDialog>(), d);
        QVERIFY(d->isVisible());
        QCOMPARE(labels(d), before);

        tapThroughWindow(d->button(u"view_detail_info"_qs));
        QTRY_COMPARE(nav->currentRouteName(), u"CustomerDetail"_qs);
        // The detail page receives the whole CustomerPojo, while the history gets just a map with
        // the id and the name.
        QCOMPARE(qobject_cast<PlaceholderPage *>(nav->currentPage())->argument().value<CustomerPojo>().id,
            OptText(u"101"_qs));
        QVERIFY(!topDialog());
        nav->pop();
        QTRY_COMPARE(topDialogPart<CustomerSummaryDialog>(), d);

        tapThroughWindow(d->button(u"view_statistics_info"_qs));
        QTRY_VERIFY(topDialogPart<CustomerDetailDialog>());
        // The test runs on a fake clock, which is moved forward by hand before waiting for the
        // request.
        env->clock->advance(10);
        // Exactly one request is expected. QCOMPARE wants both sides of one type, hence size_t.
        QTRY_COMPARE(bo->requests("customer_analytics").size(), size_t(1));
        QCOMPARE(bo->requests("customer_analytics").at(0).qfield("phone_no"), u"9820000001"_qs);
        // The figures are a dialog and not a route, so they are closed through VelkoDialog and not
        // with nav->pop().
        VelkoDialog::pop(topDialogPart<CustomerDetailDialog>());
        QTRY_COMPARE(topDialogPart<CustomerSummaryDialog>(), d);
        QCOMPARE(labels(d), before);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerSummary)
#include "tst_customersummary.moc"
