/*
 * Drives the page that follows a placed order, mostly through its state object and once through
 * the real widget in a dialog. A test builds a SuccessFixture, which stores the settings, loads
 * the provider from them and puts one stock-tracked dish in the catalogue; open() then creates the
 * state with recording prints and runs initState(). Timed work moves with the fake clock, so
 * prints and stock can be checked at exact moments. The hooks answer for the PIN, phone and e-mail
 * prompts, and FakeBackOffice answers the service calls. The list of prints and the printer flag
 * live in the fixture and are shared with the recorder by reference.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppWiring.h"
#include "backoffice/FakeBackOffice.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "checkout/OrderSuccessDialog.h"
#include "checkout/OrderSuccessDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "ui/host/VelkoDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

using Reply = FakeBackOffice::Reply;

namespace {

// The prints as calls: "bill", "bill dup", "kot <categories>", "drawer".
class RecordingSuccessPrints final : public OrderSuccessPrints
{
public:
    // `printerUp` off: the bill printer cannot be reached.
    RecordingSuccessPrints(QStringList &calls, const bool &printerUp)
        : m_calls(calls)
        , m_printerUp(printerUp)
    { }
    QCoro::Task<bool> printBill(SendOrderPojo, bool duplicate) override
    {
        // The call is recorded before the result is known, so a bill the printer refuses still
        // appears in the list. The returned flag is what tells the state whether the bill was
        // taken.
        m_calls.append(duplicate ? u"bill dup"_qs : u"bill"_qs);
        co_return m_printerUp;
    }
    QCoro::Task<void> printKot(SendOrderPojo, QString catIds) override
    {
        // The category ids are appended as they come, so an order without any gives "kot " with
        // the trailing space.
        m_calls.append(u"kot "_qs + catIds);
        co_return;
    }
    QCoro::Task<void> openDrawer() override
    {
        m_calls.append(u"drawer"_qs);
        co_return;
    }

private:
    QStringList &m_calls;
    // A reference and not a copy, so a test can switch the printer off and on after the state has
    // been opened.
    const bool &m_printerUp;
};

Order successLine(const QString &dishId, const QString &category)
{
    Order line;
    line.dishid = dishId;
    // Every line sells two, which is what takes the fixture's stock of 10 down to 8.
    line.quantity = QStringLiteral("2");
    line.cusineid = category;
    return line;
}

SendOrderPojo savedOrder()
{
    SendOrderPojo order;
    order.orderNo = QStringLiteral("ORD-9");
    order.grandTotal = QStringLiteral("250");
    // One line with a category and one without, so the KOT of this order is "kot 4". Only dish 10
    // has a catalogue row in the fixture.
    order.order = QList<Order> {successLine("10", "4"), successLine("11", "")};
    return order;
}

struct SuccessFixture {
    TestEnv env;
    RecordingUiHook ui;
    PlaceOrderProvider provider;
    QStringList prints;
    bool billPrinterUp = true;
    // Declared last so that it is destroyed first: the print recorder it owns refers to prints and
    // billPrinterUp above.
    std::unique_ptr<OrderSuccessDialogState> state;

    explicit SuccessFixture(const QMap<QString, QString> &settings = {})
    {
        // The settings must be stored before getConfig() below, because the provider is not loaded
        // again when a test calls open().
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            KeyConst::saveString(it.key(), it.value());
        provider.getConfig();
        const QVariantMap row {{"dishid", "10"}, {"trackstock", "true"}, {"sold_by", "each"},
            {"extra2", "composite_item"}, {"currrentstock", "10"}};
        CatalogSql::insert("tblDishItemNew", row);
    }
    // Opens the page's state as if billPrints bills had already been printed for the order. A
    // second call on the same fixture replaces the earlier state, and references returned before
    // then dangle.
    OrderSuccessDialogState &open(const QString &action, int billPrints = 0, SendOrderPojo order = savedOrder())
    {
        state = std::make_unique<OrderSuccessDialogState>(std::move(order), std::nullopt, action, billPrints, provider,
            std::make_unique<RecordingSuccessPrints>(prints, billPrinterUp));
        state->initState();
        return *state;
    }
    // A missing dish gives an empty text, so the comparison in the test fails with a readable
    // value instead of reading an empty optional.
    static QString stock()
    {
        return DBDishes::getItemById("10").value_or(QVariantMap()).value("currrentstock").toString();
    }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. Test functions build their own fixture, so a data row starts with fresh
// prints, stock and state.
class TestOrderSuccess : public QObject
{
    Q_OBJECT
private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void stockOncePerOpening_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stock");
        QTest::newRow("takeaway") << "takeaway"
                                  << "8";
        QTest::newRow("dinein") << "dinein"
                                << "8";
        // Delivery leaves the stock at 10, where the other two actions take off the line's
        // quantity: 10 - 2 = 8.
        QTest::newRow("delivery") << "delivery"
                                  << "10";
    }
    void stockOncePerOpening()
    {
        QFETCH(QString, action);
        QFETCH(QString, stock);
        SuccessFixture f;
        f.open(action);
        // Five seconds go past both automatic print times, so a second deduction tied to them
        // would show here as 6 instead of 8.
        f.env.clock->advance(5000);
        QCOMPARE(SuccessFixture::stock(), stock);
    }

    // What prints by itself: nothing before 1 s, the bill at 1 s, the KOT (type 3) a second later.
    void automaticPrints_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("billPrints");
        QTest::addColumn<QStringList>("atOne");
        // Holds the whole list of calls by the second second, not just those added since atOne.
        QTest::addColumn<QStringList>("atTwo");
        QTest::newRow("take-away bill") << "2"
                                        << "takeaway" << 0 << QStringList {"bill"} << QStringList {"bill"};
        // One bill is already counted when the page opens, so the automatic one is marked as a
        // duplicate.
        QTest::newRow("duplicate after the payment dialog's")
            << "2"
            << "takeaway" << 1 << QStringList {"bill dup"} << QStringList {"bill dup"};
        QTest::newRow("type 3 bill then KOT")
            << "3"
            << "takeaway" << 0 << QStringList {"bill"} << QStringList {"bill", "kot 4"};
        QTest::newRow("type 1 prints no KOT by itself")
            << "1"
            << "takeaway" << 0 << QStringList {"bill"} << QStringList {"bill"};
        // Type 3 would print both bill and KOT for a take-away order, so this row shows that the
        // dine-in action decides before the type does.
        QTest::newRow("dine-in never prints by itself") << "3"
                                                        << "dinein" << 0 << QStringList {} << QStringList {};
    }
    void automaticPrints()
    {
        QFETCH(QString, type);
        QFETCH(QString, action);
        QFETCH(int, billPrints);
        QFETCH(QStringList, atOne);
        QFETCH(QStringList, atTwo);
        // Both reprint settings are on in every row, leaving the type, the action and the earlier
        // prints as the only differences.
        SuccessFixture f({{"type", type}, {"reprint_bill", "true"}, {"reprint_kot", "true"}});
        f.open(action, billPrints);
        // Stopping at 999 ms and then adding 1 ms fixes the first print at exactly one second; a
        // delay of 900 ms or 1100 ms would fail one of the two checks.
        f.env.clock->advance(999);
        QCOMPARE(f.prints, QStringList());
        f.env.clock->advance(1);
        QCOMPARE(f.prints, atOne);
        f.env.clock->advance(1000);
        QCOMPARE(f.prints, atTwo);
        // The button follows its own rule, apart from automatic printing: type 1 prints no KOT by
        // itself but still offers the button.
        QCOMPARE(f.state->showKotButton(), type != u"2" && action != u"dinein");
    }

    // The page opens with a count of 0. The first click prints the original and raises the count,
    // so the second prints a duplicate. The clock stands still, which keeps the automatic bill out
    // of the list.
    void billFromThePageCounts()
    {
        SuccessFixture f;
        f.open("takeaway");
        runTask(f.state->printClick());
        runTask(f.state->printClick());
        QCOMPARE(f.prints, (QStringList {"bill", "bill dup"}));
    }

    // A bill the printer did not take is not counted: the next one is still the original.
    void billNotTakenStaysTheOriginal()
    {
        SuccessFixture f;
        f.open("takeaway");
        f.billPrinterUp = false;
        runTask(f.state->printClick());
        QCOMPARE(f.state->billPrints(), 0);
        f.billPrinterUp = true;
        runTask(f.state->printClick());
        runTask(f.state->printClick());
        // The first entry is the refused attempt and the second is the original that went through.
        // Two bills were taken, hence the count of 2 for three calls.
        QCOMPARE(f.prints, (QStringList {"bill", "bill", "bill dup"}));
        QCOMPARE(f.state->billPrints(), 2);
    }

    // The PIN is asked for from the count of 2 onwards. The rows for 0 and 1 carry a wrong PIN on
    // purpose: they still print, which shows that the pad had no say.
    void duplicatePin_data()
    {
        QTest::addColumn<int>("billPrints");
        QTest::addColumn<bool>("pinRight");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("prints");
        QTest::newRow("0 prints without a PIN") << 0 << false << false << QStringList {"bill"};
        QTest::newRow("1 prints without a PIN") << 1 << false << false << QStringList {"bill dup"};
        QTest::newRow("2 asks, right PIN") << 2 << true << true << QStringList {"bill dup"};
        QTest::newRow("2 asks, wrong PIN prints nothing") << 2 << false << true << QStringList {};
    }
    void duplicatePin()
    {
        QFETCH(int, billPrints);
        QFETCH(bool, pinRight);
        QFETCH(bool, asked);
        QFETCH(QStringList, prints);
        SuccessFixture f({{"pin_duplicate_print_status", "enable"}});
        OrderSuccessDialogState &s = f.open("dinein", billPrints);
        QStringList pads;
        // The closure is kept in s.hooks, so its captures stay alive while the coroutine it
        // started is running.
        s.hooks.askPin = [&pads, pinRight](QString key, QString title) -> QCoro::Task<bool> {
            // Setting key and title are joined in one text, so a single comparison below checks
            // both.
            pads.append(key + u' ' + title);
            co_return pinRight;
        };
        runTask(s.printClick());
        QCOMPARE(pads.size(), asked ? 1 : 0);
        // Without a request the list is empty, and first() must not be called on an empty list.
        if (asked)
            QCOMPARE(pads.first(), u"pin_duplicate_print "_qs + AppLocalizations::of().translate("duplicate_print"));
        QCOMPARE(f.prints, prints);
    }

    void kotCategories_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QString>("sent");
        // Ids are not made unique: 4, empty, 4, 6 becomes "4,4,6", with the empty one dropped and
        // no stray comma left in its place.
        QTest::newRow("repeats stay, empty later ones go") << QStringList {"4", "", "4", "6"} << "4,4,6";
        QTest::newRow("no category ids") << QStringList {"", ""} << "";
    }
    void kotCategories()
    {
        QFETCH(QStringList, categories);
        QFETCH(QString, sent);
        SuccessFixture f;
        SendOrderPojo order = savedOrder();
        QList<Order> lines;
        for (const QString &c : categories)
            lines.append(successLine("12", c));
        // The lines are replaced as a whole, so category 4 of savedOrder() cannot slip into the
        // result.
        order.order = lines;
        runTask(f.open("takeaway", 0, order).printKotClick());
        QCOMPARE(f.prints, QStringList {u"kot "_qs + sent});
    }

    void changeLine_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("shown");
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("empty") << "" << false;
        // A lone dot is not a number, yet it must count as no change and not as an amount to show.
        QTest::newRow("dot") << "." << false;
        QTest::newRow("some") << "12.5" << true;
    }
    void changeLine()
    {
        QFETCH(QString, change);
        QFETCH(bool, shown);
        SuccessFixture f;
        SendOrderPojo order = savedOrder();
        order.returnCash = change;
        // The state turns returnCash into the full line of text; an empty text stands for no line
        // at all.
        const QString text = f.open("takeaway", 0, order).changeText();
        QCOMPARE(!text.isEmpty(), shown);
        if (shown)
            QVERIFY(text.startsWith(AppLocalizations::of().translate("txt_change") + u":"_qs));
    }

    // SMS without a phone asks for one; the e-mail after it is an e-mail, not a second SMS.
    void smsThenEmail()
    {
        SuccessFixture f;
        FakeBackOffice bo;
        bo.start();
        // The address is written once the server is started and before the state is opened and
        // sends anything.
        f.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("send_take_away_order_email_to_customer", Reply::json({{"success", 1}}));
        OrderSuccessDialogState &s = f.open("takeaway");
        int phoneAsked = 0;
        s.hooks.askPhone = [&phoneAsked]() -> QCoro::Task<std::optional<QString>> {
            ++phoneAsked;
            co_return QStringLiteral("9876543210");
        };
        s.hooks.askEmail
            = [](QString) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("a@b.example"); };
        runTask(s.smsClick());
        QCOMPARE(phoneAsked, 1);
        runTask(s.emailClick());
        // Both clicks use the same service call, so the requests come back in click order: the SMS
        // at 0, the e-mail at 1. They are told apart by "send_sms" in the body, which must not
        // linger from the first click.
        const auto sent = bo.requests("send_take_away_order_email_to_customer");
        QCOMPARE(sent.size(), size_t(2));
        QVERIFY(QString::fromStdString(sent[0].body).contains(u"9876543210"_qs));
        QVERIFY(QString::fromStdString(sent[0].body).contains(u"send_sms"_qs));
        QVERIFY(!QString::fromStdString(sent[1].body).contains(u"send_sms"_qs));
        QCOMPARE(f.ui.messages.last(), AppLocalizations::of().translate("email_send_success"));
        // The line above compares two results of the same lookup; this one fixes the wording
        // itself, so a lookup that returned a wrong text on both sides would still fail.
        QCOMPARE(f.ui.messages.last(), u"Email send successfully..."_qs);
    }

    void emailFailureSaysNothing()
    {
        SuccessFixture f;
        FakeBackOffice bo;
        bo.start();
        f.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("send_take_away_order_email_to_customer", Reply::json({{"success", 0}}));
        // Calling the send step directly with an address needs no e-mail prompt, so no hook is
        // set.
        runTask(f.open("takeaway").sendOrderEmail(QStringLiteral("a@b.example")));
        QVERIFY(!f.ui.messages.contains(AppLocalizations::of().translate("email_send_success")));
    }

    // The service's address goes to the operating system only when it is a web address.
    void invoiceAddress_data()
    {
        QTest::addColumn<QString>("fileUrl");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://bo.example/uploads/invoice.pdf" << true;
        QTest::newRow("https") << "https://bo.example/uploads/invoice.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("tel") << "tel:+911234" << false;
        QTest::newRow("mailto") << "mailto:x@y.example" << false;
        // The scheme is right but the host is empty, so the scheme alone is not enough for an
        // address to be opened.
        QTest::newRow("no host") << "http:///x.pdf" << false;
    }
    void invoiceAddress()
    {
        QFETCH(QString, fileUrl);
        QFETCH(bool, opened);
        SuccessFixture f;
        FakeBackOffice bo;
        bo.start();
        f.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("generate_invoice_pdf_using_order_json",
            Reply::json({{"success", 1}, {"file_url", fileUrl.toStdString()}}));
        runTask(f.open("takeaway").generateInvoice());
        // The request is made in every row, which shows that a refused row fails on the returned
        // address and not on a call that never went out.
        QCOMPARE(bo.requests("generate_invoice_pdf_using_order_json").size(), size_t(1));
        QCOMPARE(f.env.urls->opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(f.env.urls->opened.first(), QUrl(fileUrl));
    }

    // The buttons by their conditions; "new_order" closes the page.
    void pageButtons_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("takeaway") << "takeaway"
                                  << QStringList {"newOrder", "printBill", "printKot", "sendSms", "sendEmail",
                                         "whatsapp", "invoice", "shareBill", "openDrawer"};
        QTest::newRow("dinein") << "dinein"
                                << QStringList {"newOrder", "printBill", "sendSms", "whatsapp", "invoice", "shareBill",
                                       "openDrawer"};
    }
    void pageButtons()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, shown);
        // Type 3 is needed for the KOT button in the take-away row, as type 2 hides it.
        SuccessFixture f({{"type", "3"}, {"sms_settings", "enable"}});
        QWidget window;
        window.resize(1024, 600);
        window.show();
        SendOrderPojo order = savedOrder();
        // A change above zero is what gives the page the label looked up further down.
        order.returnCash = QStringLiteral("49.5");
        // The page is built directly here, without open(), so the fixture supplies only the
        // settings, the catalogue and the provider.
        auto *page = new OrderSuccessDialog(order, std::nullopt, action, 0, f.provider);
        auto *dialog = new VelkoDialog(&window, page, VelkoDialog::Page, false);
        // The task is kept and not waited for, because the dialog has to stay open while its
        // buttons are examined.
        auto shownTask = VelkoDialog::run(dialog);
        QTRY_VERIFY(page->isVisible());
        QStringList names;
        for (QPushButton *b : page->findChildren<QPushButton *>())
            if (b->isVisible() && !b->objectName().isEmpty())
                names << b->objectName();
        // Both lists are sorted because the test is about which buttons show, not about their
        // order in the widget tree.
        names.sort();
        shown.sort();
        QCOMPARE(names, shown);
        // Rebuilt pages leave their old labels hidden until they are deleted.
        QLabel *change = nullptr;
        for (QLabel *label : page->findChildren<QLabel *>("successChange"))
            if (label->isVisible())
                change = label;
        QVERIFY(change);
        QVERIFY(change->text().startsWith(AppLocalizations::of().translate("txt_change")));
        saveScreenshot(page, u"order-success-"_qs + action);
        QPushButton *newOrder = page->findChild<QPushButton *>("newOrder");
        QVERIFY(newOrder);
        newOrder->click();
        // Waited for only after the click, as nothing else in the test closes the page and ends
        // the task.
        runTask(std::move(shownTask));
    }

    // WhatsApp asks for the phone through the page once and keeps it; share copies the receipt link.
    void whatsappAndShare()
    {
        SuccessFixture f({{"countrycode", "+91"}, {"brandname", "Cafe"}});
        f.env.writeInstallation({"links/receipt_site=https://r.example"});
        SendOrderPojo order = savedOrder();
        // The timestamp becomes the last part of the receipt link, which both the message and the
        // clipboard are checked for.
        order.orderTimestamp = QStringLiteral("1773495300000");
        OrderSuccessDialogState &s = f.open("dinein", 0, order);
        int asked = 0;
        s.hooks.askPhone = [&asked]() -> QCoro::Task<std::optional<QString>> {
            ++asked;
            co_return QStringLiteral("9845012345");
        };
        runTask(s.whatsappClick());
        // The second click finds the phone kept in the order record: two links are opened but the
        // prompt is used once.
        runTask(s.whatsappClick());
        QCOMPARE(asked, 1);
        QCOMPARE(s.orderRecord().custPhone, OptText(u"9845012345"_qs));
        QCOMPARE(f.env.urls->opened.size(), 2);
        const QUrlQuery query(f.env.urls->opened.first());
        QCOMPARE(f.env.urls->opened.first().host(), u"api.whatsapp.com"_qs);
        // The record keeps the phone as typed; the country code is put in front only for the link,
        // "+91" and "9845012345" giving "+919845012345". Full decoding makes the check independent
        // of how the plus sign is escaped.
        QCOMPARE(query.queryItemValue(u"phone"_qs, QUrl::FullyDecoded), u"+919845012345"_qs);
        QVERIFY(query.queryItemValue(u"text"_qs, QUrl::FullyDecoded)
                    .endsWith(u"\nhttps://r.example/receipt/1773495300000"_qs));
        s.shareClick();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://r.example/receipt/1773495300000"_qs);
        // The whole list is compared, so the two WhatsApp clicks must have left no message of
        // their own.
        QCOMPARE(f.ui.messages, QStringList {AppLocalizations::of().translate("receipt_link_copied")});
    }
};

TAVIKORN_TEST_MAIN(TestOrderSuccess)
#include "tst_ordersuccess.moc"
