/*
 * Checks the texts of digital receipts and the ways they go out: chat link, SMS, email, clipboard
 * and the day-close summary. Text tests call DigitalReceiptText directly with fixture orders and
 * compare lines or whole strings. Sending tests store the outlet's settings, then make a helper,
 * run it and look at what it left behind: links in the recording opener, messages in the UI hook,
 * requests at the fake back office. That order matters, because a helper keeps the settings it
 * read when it was made.
 */
#include "FakeClock.h"
#include "PlaceholderWindow.h"
#include "ReceiptFixtures.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "backoffice/FakeBackOffice.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBOrder.h"
#include "orders/UploadOrderService.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "printsettings/DigitalReceiptHelper.h"
#include "printsettings/DigitalReceiptText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

using Reply = FakeBackOffice::Reply;
using Os = Platform::OperatingSystem;
using Settings = QMap<QString, QString>;

namespace {

// Records every link, whatever its scheme; `succeed` is what the system answers.
class RecordingOpener final : public UrlOpener
{
public:
    // In the order of the calls, failed ones included, so the size counts attempts and last() is
    // the newest link.
    QList<QUrl> opened;
    bool succeed = true;
    bool open(const QUrl &url) override
    {
        // Recorded before the answer is given, so a link the system refuses is still there to
        // check.
        opened << url;
        return succeed;
    }
};

// Gives a value as the receiver reads it, with %23 back to "#" and %26 back to "&". A key that is
// not in the link gives an empty string.
QString queryValue(const QUrl &url, const QString &key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// The outlet as a struct, for texts built without a helper. Its values repeat those in
// storeOutlet(), so a change to one belongs in the other too.
DigitalReceiptText::Settings outlet()
{
    DigitalReceiptText::Settings s;
    s.allowDt = true;
    s.brandname = u"Tavikorn Demo Cafe"_qs;
    s.countrycode = u"+91"_qs;
    s.restaurantName = u"Cafe MG Road"_qs;
    s.restaurantAddress = u"12 MG Road, Bengaluru"_qs;
    s.restaurantPhone = u"080 4000 1234"_qs;
    s.gstno = u"29ABCDE1234F1Z5"_qs;
    s.type = u"1"_qs;
    s.username = u"asha"_qs;
    return s;
}

// The outlet above as stored settings, with the texts' own settings and `more`.
void storeOutlet(const Settings &more = {})
{
    Settings all {{"allow_dt", "true"}, {"brandname", "Tavikorn Demo Cafe"}, {"countrycode", "+91"},
        {"restaurant_name", "Cafe MG Road"}, {"restaurant_address", "12 MG Road, Bengaluru"},
        {"restaurant_phone", "080 4000 1234"}, {"gstno", "29ABCDE1234F1Z5"}, {"type", "1"}, {"username", "asha"},
        {"footer_phone", "080 4000 1234"}, {"custom_service_charge", "Service"}, {"wallet_name", "Cafe Wallet "},
        {"receipt_footer", "Thank you for dining with us"}};
    // Entries in `more` replace the defaults of the same key, so {{"countrycode", ""}} stores an
    // empty code instead of "+91".
    all.insert(more);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        KeyConst::saveString(it.key(), it.value());
}

struct ReceiptWorld {
    // Declared first, so it is built before the other members and destroyed after them.
    TestEnv env;
    RecordingUiHook ui;
    // Not owned: the constructor gives the object to Platform and keeps this pointer to read the
    // links from.
    RecordingOpener *opener;
    QObject screen;
    int phoneAsked = 0;
    // No value means the dialog was closed. An empty string is a different answer: confirmed with
    // nothing typed.
    std::optional<QString> phoneAnswer;
    QString phoneTitle;

    explicit ReceiptWorld(Os os = Os::Linux)
    {
        auto owned = std::make_unique<RecordingOpener>();
        // The pointer has to be taken before the move below, which leaves `owned` null.
        opener = owned.get();
        Platform::setUrlOpener(std::move(owned));
        Platform::setOperatingSystem(os);
    }
    // A helper made now, its phone dialog answering `phoneAnswer`.
    std::unique_ptr<DigitalReceiptHelper> helper()
    {
        auto h = std::make_unique<DigitalReceiptHelper>();
        // Reads `phoneAnswer` when the question is asked, not when the helper is made. It holds
        // `this`, so the world must outlive the helper; the tests see to that by declaring the
        // world first.
        h->hooks.askPhone = [this](QString title) -> QCoro::Task<std::optional<QString>> {
            ++phoneAsked;
            phoneTitle = title;
            co_return phoneAnswer;
        };
        return h;
    }
    // The "text" value of the newest link, or an empty string when nothing was opened, so a
    // comparison fails instead of reading past an empty list.
    QString sentText() const
    {
        return opener->opened.isEmpty() ? QString() : queryValue(opener->opened.last(), "text");
    }
};

} // namespace

// Functions ending in _data supply the rows for the test of the same name. In their text columns
// "-" stands for a missing value or a closed dialog, because an empty string is a case of its own
// in several tables.
class TestDigitalReceipts : public QObject
{
    Q_OBJECT
private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void fullBill_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QStringList>("bill");
        // The two ends of the bill: an order with the optional parts and a footer, and a plain one
        // whose footer setting is empty.
        QTest::newRow("every part") << QByteArray(ReceiptFixtures::fullOrder) << "Thank you for dining with us"
                                    << ReceiptFixtures::fullBill;
        QTest::newRow("nothing extra") << QByteArray(ReceiptFixtures::plainOrder) << "" << ReceiptFixtures::plainBill;
    }
    void fullBill()
    {
        QFETCH(QByteArray, order);
        QFETCH(QString, footer);
        QFETCH(QStringList, bill);
        TestEnv env;
        // The outlet goes in twice: as the struct argument and as stored settings. The footer is
        // changed in the store only, as the struct here is not given one.
        storeOutlet({{"receipt_footer", footer}});
        const QString text = DigitalReceiptText::fullBill(ReceiptFixtures::order(order), outlet(), u"false"_qs);
        // Comparing the split lists checks each line with its padding, the order of the lines and
        // any blank line at the end.
        QCOMPARE(text.split(u'\n'), bill);
    }

    // Lines that a switch or a field changes, and lines it leaves out.
    void fullBillRules_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<Settings>("change"); // order fields, or "show_pricewt", "allow_dt", "type"
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QByteArray full(ReceiptFixtures::fullOrder);
        const QByteArray plain(ReceiptFixtures::plainOrder);
        // With "show_pricewt" on, a line's amount loses its tax: the two teas print 38.00 instead
        // of 40.00.
        QTest::newRow("prices without tax")
            << plain << Settings {{"show_pricewt", "true"}}
            << QStringList {"Tea                   2         38.00", "Samosa                3         60.00"}
            << QStringList {"Tea                   2         40.00"};
        QTest::newRow("modifiers without tax")
            << full << Settings {{"show_pricewt", "true"}}
            << QStringList {"Masala Dosa (Special) 2        228.00", "    1 X Cheese-28.00                 ",
                   "    2 X Butter-20.00                 "}
            << QStringList {};
        // Status "4" marks the cancelled order. It gains a refund line, and in the next row the
        // order that was paid in part no longer prints its 180.00 as due.
        QTest::newRow("cancelled order refunds")
            << plain << Settings {{"order_status", "4"}} << QStringList {"Refund               "} << QStringList {};
        QTest::newRow("cancelled order owes nothing")
            << full << Settings {{"order_status", "4"}} << QStringList {"Refund               "}
            << QStringList {"Amount due                     180.00"};
        // The full order has two numbers, display token 12 and token 7. With the switch off the
        // bill falls back to 7.
        QTest::newRow("display token off")
            << full << Settings {{"allow_dt", "false"}} << QStringList {"Token # 7"} << QStringList {"Token # 12"};
        // The switch is on here, but the order has no display token, so its own token 8 is
        // printed.
        QTest::newRow("no display token") << plain << Settings {} << QStringList {"Token # 8"} << QStringList {};
        // Outlet type "4" changes the label in front of the user name; the name itself stays.
        QTest::newRow("salesman outlet") << plain << Settings {{"type", "4"}} << QStringList {"Salesman: asha"}
                                         << QStringList {"Order by: asha"};
        // An empty charge drops the whole line instead of printing 0.00.
        QTest::newRow("empty service charge") << full << Settings {{"service_charge", ""}} << QStringList {}
                                              << QStringList {"Service                         28.00"};
        // Every charge the printed bill shows, so the rows add up to the total.
        QTest::newRow("packaging charge") << plain << Settings {{"packaging_charge", "10"}}
                                          << QStringList {"Packaging charge                10.00"} << QStringList {};
        QTest::newRow("delivery charge") << plain << Settings {{"delivery_charge", "40"}}
                                         << QStringList {"Delivery charges                40.00"} << QStringList {};
        // "0" is treated like no charge, so the customer does not see a 0.00 line.
        QTest::newRow("no packaging charge") << plain << Settings {{"packaging_charge", "0"}} << QStringList {}
                                             << QStringList {"Packaging charge                 0.00"};
        QTest::newRow("a part payment of two leaves the due out")
            << full << Settings {{"part_payment_amt", ReceiptFixtures::twoPartPayments}}
            << QStringList {"Payment type                     Card"}
            << QStringList {"Amount due                     180.00"};
        // The 500.00 handed over is printed together with change; when "return_cash" is "0" the
        // row is left out.
        QTest::newRow("cash without change") << full << Settings {{"return_cash", "0"}} << QStringList {}
                                             << QStringList {"CASH                           500.00"};
        // The line prints "two" as stored and keeps its 40.00, but adds 0 to the sum: 0 + 3
        // samosas gives Qty:3, while Items still counts both lines.
        QTest::newRow("quantity that is no number counts 0")
            << plain << Settings {{"line_quantity", "two"}}
            << QStringList {"Tea                   two       40.00", "Items:2                         Qty:3"}
            << QStringList {};
        // One bad total gives two results: the Amount row, which needs a number, shows 0.00, while
        // TOTAL repeats the stored text.
        QTest::newRow("total that is no number prints as stored")
            << plain << Settings {{"grand_total", "n/a"}}
            << QStringList {"Amount                           0.00", "TOTAL                             n/a"}
            << QStringList {};
    }
    void fullBillRules()
    {
        QFETCH(QByteArray, order);
        QFETCH(Settings, change);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestEnv env;
        storeOutlet();
        // Changes are made in the JSON, before it becomes an order, so each odd value also passes
        // through fromJson().
        Json json = *JsonText::parse(order);
        DigitalReceiptText::Settings s = outlet();
        QString showPriceWt = u"false"_qs;
        // Three keys are arguments or outlet settings, not order fields, and "line_quantity"
        // reaches into the first order line. Any other key is set on the order's top level, as a
        // string.
        for (auto it = change.cbegin(); it != change.cend(); ++it) {
            if (it.key() == u"show_pricewt")
                showPriceWt = it.value();
            else if (it.key() == u"allow_dt")
                s.allowDt = it.value() == u"true";
            else if (it.key() == u"type")
                s.type = it.value();
            else if (it.key() == u"line_quantity")
                json["order"][0]["quantity"] = it.value().toStdString();
            else
                json[it.key().toStdString()] = it.value().toStdString();
        }
        const QStringList lines
            = DigitalReceiptText::fullBill(*SendOrderPojo::fromJson(json), s, showPriceWt).split(u'\n');
        // A match is a whole line with its padding, so the tables must spell out the exact blanks.
        // On failure the message shows the full bill below the line that was looked for.
        for (const QString &line : present)
            QVERIFY2(lines.contains(line), qPrintable(line + u"\n--\n"_qs + lines.join(u'\n')));
        for (const QString &line : absent)
            QVERIFY2(!lines.contains(line), qPrintable(line));
    }

    void shortText_data()
    {
        QTest::addColumn<QString>("redeem"); // the order's redeem_points text; "-" none
        QTest::addColumn<bool>("allowDt");
        QTest::addColumn<QString>("expected");
        // Also the expected text for zero, empty or unreadable points: those orders must look as
        // if no points were used.
        const QString plain = u"Thank you for visiting Tavikorn Demo Cafe \nInvoice Amount:580 \nOrder Number:INV-42, "
                              "TOKEN:12 \nPowered By Tavikorn"_qs;
        QTest::newRow("no points") << "-" << true << plain;
        QTest::newRow("empty") << "" << true << plain;
        QTest::newRow("zero points") << ReceiptFixtures::pointsZero << true << plain;
        QTest::newRow("empty points") << ReceiptFixtures::pointsEmpty << true << plain;
        QTest::newRow("points not a number") << ReceiptFixtures::pointsText << true << plain;
        // With points the amount line is spaced differently ("Amount: 580" and no blank before the
        // break), and the points line goes in ahead of the last one.
        QTest::newRow("25 points")
            << ReceiptFixtures::points25 << true
            << u"Thank you for visiting Tavikorn Demo Cafe \nInvoice Amount: 580\nOrder "
               "Number:INV-42, TOKEN:12 \nYou have used 25 Loyalty Points \nPowered By Tavikorn"_qs;
        // Unlike the full bill, the short text does not fall back to the order's own token: the
        // whole ", TOKEN:12" part goes.
        QTest::newRow("display token off")
            << "-" << false
            << u"Thank you for visiting Tavikorn Demo Cafe \nInvoice Amount:580 \nOrder Number:INV-42 \nPowered By "
               "Tavikorn"_qs;
    }
    void shortText()
    {
        QFETCH(QString, redeem);
        QFETCH(bool, allowDt);
        QFETCH(QString, expected);
        TestEnv env;
        // The stored site ends in a slash, yet the link must have just one before "receipt". The
        // share() test stores a site without it and expects the same form.
        env.writeInstallation({"links/receipt_site=https://r.example/"});
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        if (redeem != u"-")
            order.redeemPoints = redeem;
        DigitalReceiptText::Settings s = outlet();
        s.allowDt = allowDt;
        QCOMPARE(DigitalReceiptText::shortText(order, s), expected + u"\nhttps://r.example/receipt/1773495300000"_qs);
    }

    void linkId_data()
    {
        QTest::addColumn<QString>("timestamp"); // "-" none
        QTest::addColumn<QString>("orderTime");
        QTest::addColumn<QString>("id");
        // Built in the machine's own time zone, like the expected ids, so the rows hold wherever
        // the tests run.
        const QDateTime local(QDate(2026, 3, 14), QTime(19, 5, 7));
        // The timestamp wins when both are there. It falls on a full minute while the order time
        // has 7 seconds, so the id shows which of the two was used.
        QTest::newRow("timestamp") << "1773495300000"
                                   << "2026-03-14 19:05:07"
                                   << "1773495300000";
        QTest::newRow("order time as local time")
            << "-"
            << "2026-03-14 19:05:07" << QString::number(local.toMSecsSinceEpoch());
        // An empty timestamp counts as missing, so the order time is used.
        QTest::newRow("empty timestamp") << ""
                                         << "2026-03-14 19:05:07" << QString::number(local.toMSecsSinceEpoch());
        QTest::newRow("neither") << "-"
                                 << ""
                                 << "";
        // A time in another format gives an empty id, the same as no time at all, and not an id
        // for some wrong moment.
        QTest::newRow("time that does not read") << "-"
                                                 << "14/03/2026"
                                                 << "";
    }
    void linkId()
    {
        QFETCH(QString, timestamp);
        QFETCH(QString, orderTime);
        QFETCH(QString, id);
        // Keeps a missing timestamp apart from an empty one, since both have their own row.
        const OptText stamp = timestamp == u"-" ? OptText() : OptText(timestamp);
        QCOMPARE(DigitalReceiptText::linkId(stamp, orderTime), id);
    }

    // How each system opens the chat, and what it says when it cannot.
    void openChat_data()
    {
        QTest::addColumn<Os>("os");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("complains");
        // Windows gets the link two times and the answer is ignored: the next row refuses both and
        // still expects no message.
        QTest::newRow("windows twice") << Os::Windows << true << 2 << "whatsapp" << false;
        QTest::newRow("windows unchecked") << Os::Windows << false << 2 << "whatsapp" << false;
        QTest::newRow("android") << Os::Android << true << 1 << "whatsapp" << false;
        // Here the answer counts: one refused link leads to the "no_whatsapp" message.
        QTest::newRow("android without whatsapp") << Os::Android << false << 1 << "whatsapp" << true;
        QTest::newRow("ios") << Os::IOS << true << 1 << "https" << false;
        QTest::newRow("ios cannot open") << Os::IOS << false << 1 << "https" << true;
        QTest::newRow("linux in the browser") << Os::Linux << true << 1 << "https" << false;
        QTest::newRow("linux without a browser") << Os::Linux << false << 1 << "https" << true;
        // No link is tried on macOS, so there is no failure to report either.
        QTest::newRow("macos opens nothing") << Os::MacOS << false << 0 << "" << false;
    }
    void openChat()
    {
        QFETCH(Os, os);
        QFETCH(bool, opens);
        QFETCH(int, links);
        QFETCH(QString, scheme);
        QFETCH(bool, complains);
        ReceiptWorld w(os);
        // Has to be set before the send, because the opener answers at the moment of the call.
        w.opener->succeed = opens;
        storeOutlet();
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::plainOrder);
        order.custPhone = u"9845012345"_qs;
        auto helper = w.helper();
        runTask(helper->shareOnWA(order, &w.screen, QString()));
        QCOMPARE(w.opener->opened.size(), links);
        // Each recorded link is checked, so on Windows the second must carry the same number as
        // the first: "+91" put in front of 9845012345.
        for (const QUrl &url : std::as_const(w.opener->opened)) {
            QCOMPARE(url.scheme(), scheme);
            QCOMPARE(queryValue(url, "phone"), u"+919845012345"_qs);
        }
        // The web links go to one known host. The app links have no such host to compare.
        if (scheme == u"https")
            QCOMPARE(w.opener->opened.first().host(), u"api.whatsapp.com"_qs);
        QCOMPARE(w.ui.messages, complains ? QStringList {tr_("no_whatsapp")} : QStringList {});
        // If the key had no text, the comparison above could pass with an empty message.
        QVERIFY(!tr_("no_whatsapp").isEmpty());
    }

    // The chat gets the bill whole: no "#" ends the link, no "&" adds a value, no "+" turns blank.
    void linkCarriesTheTextWhole_data()
    {
        QTest::addColumn<Os>("os");
        QTest::newRow("web form") << Os::Linux;
        QTest::newRow("app link") << Os::Android;
    }
    void linkCarriesTheTextWhole()
    {
        QFETCH(Os, os);
        ReceiptWorld w(os);
        // The whole bill is chosen because it holds the characters that could break a link, such
        // as the "#" in "Invoice no # INV-42".
        storeOutlet({{"wa_bill", "true"}});
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        auto helper = w.helper();
        runTask(helper->shareOnWA(order, &w.screen, QString()));
        // The full order brings its own phone, so the dialog is not needed.
        QCOMPARE(w.phoneAsked, 0);
        QCOMPARE(w.opener->opened.size(), 1);
        const QUrl url = w.opener->opened.first();
        const QString query = url.query(QUrl::FullyEncoded);
        // Looks at the link while still encoded: a blank must be %20, a plus %2B and a hash %23.
        QVERIFY(!query.contains(u'+') && !query.contains(u'#') && !query.contains(u' '));
        // A bare "#" would have moved the rest of the bill out of the query and into the fragment.
        QCOMPARE(url.fragment(), QString());
        // Just "phone" and "text": a bare "&" in the bill would have started a third value.
        QCOMPARE(QUrlQuery(url).queryItems().size(), 2);
        // The number has a plus in the middle as well as in front, and both must come back as
        // pluses, not blanks.
        QCOMPARE(queryValue(url, "phone"), u"+9198450+12345"_qs);
        QCOMPARE(w.sentText(), DigitalReceiptText::fullBill(order, helper->settings(), QString()));
        QVERIFY(w.sentText().contains(u"Invoice no # INV-42"_qs));
        // The bill's last line is there to its end, so nothing was cut off on the way.
        QVERIFY(w.sentText().endsWith(u"Powered by Tavikorn 080 4000 1234"_qs));
    }

    // The support chat is built by the same hand.
    void supportChatLink()
    {
        TestEnv env;
        env.writeInstallation({"links/support_whatsapp=+15550100"});
        // A name with blanks, "&" and "#", the characters that would split or end the link if they
        // were not encoded.
        KeyConst::saveString("brandname", "Fish & Chips #1");
        const QUrl url = OutletHelper::contactLink();
        QCOMPARE(url.scheme(), u"https"_qs);
        QCOMPARE(queryValue(url, "phone"), u"+15550100"_qs);
        QCOMPARE(queryValue(url, "text"), u"Hello, I am from Fish & Chips #1"_qs);
        QCOMPARE(url.fragment(), QString());
    }

    void noCountryCode_data()
    {
        QTest::addColumn<QString>("send"); // "receipt", "receipt without phone", "day close"
        QTest::newRow("receipt") << "receipt";
        QTest::newRow("receipt without phone") << "receipt without phone";
        QTest::newRow("day close") << "day close";
    }
    void noCountryCode()
    {
        QFETCH(QString, send);
        ReceiptWorld w;
        storeOutlet({{"countrycode", ""}});
        // An answer is ready, yet the count below must stay 0: the country code is checked before
        // the user is asked for a number.
        w.phoneAnswer = u"9845012345"_qs;
        auto helper = w.helper();
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        if (send == u"receipt without phone")
            order.custPhone.reset();
        // The day summary is a plain call, while shareOnWA() is a task that has to be run to its
        // end.
        if (send == u"day close")
            helper->shareWABalSummary(u"9845012345"_qs, BalancePojo {}, &w.screen, {});
        else
            runTask(helper->shareOnWA(order, &w.screen, QString()));
        QCOMPARE(w.phoneAsked, 0);
        QVERIFY(w.opener->opened.isEmpty());
        // Exactly one message, also when the order lacks a phone as well as the outlet a country
        // code.
        QCOMPARE(w.ui.messages, QStringList {tr_("country_code_not_set")});
        QVERIFY(!tr_("country_code_not_set").isEmpty());
    }

    void phoneAsked_data()
    {
        QTest::addColumn<QString>("answer"); // "-" closed
        QTest::newRow("typed") << "9845012345";
        QTest::newRow("closed") << "-";
    }
    void phoneAsked()
    {
        QFETCH(QString, answer);
        ReceiptWorld w;
        storeOutlet();
        if (answer != u"-")
            w.phoneAnswer = answer;
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::plainOrder);
        auto helper = w.helper();
        // The order is changed by this call: a typed number is written back into it, which the
        // checks below rely on.
        runTask(helper->shareOnWA(order, &w.screen, QString()));
        QCOMPARE(w.phoneAsked, 1);
        // The chat asks without a title of its own; the SMS passes "send_sms" to the same dialog.
        QCOMPARE(w.phoneTitle, QString());
        QVERIFY(w.ui.messages.isEmpty());
        // Closing the dialog ends the send quietly: no link, no message, and the order still has
        // no phone.
        if (answer == u"-") {
            QVERIFY(w.opener->opened.isEmpty());
            QVERIFY(!JsonText::filled(order.custPhone));
            return;
        }
        // The order keeps the number as typed, without the country code. The code is added just
        // for the link: 9845012345 becomes +919845012345.
        QCOMPARE(order.custPhone, OptText(answer));
        QCOMPARE(queryValue(w.opener->opened.value(0), "phone"), u"+91"_qs + answer);
    }

    // "wa_bill" chooses the text; the short one carries the receipt link, also for an order with lines.
    void billOrShortText_data()
    {
        QTest::addColumn<bool>("waBill");
        QTest::newRow("whole bill") << true;
        QTest::newRow("short text") << false;
    }
    void billOrShortText()
    {
        QFETCH(bool, waBill);
        ReceiptWorld w;
        storeOutlet({{"wa_bill", waBill ? "true" : "false"}});
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        auto helper = w.helper();
        runTask(helper->shareOnWA(order, &w.screen, QString()));
        // Built with the helper's own settings, so this test is about which text is chosen; its
        // wording is checked further up.
        const QString expected = waBill ? DigitalReceiptText::fullBill(order, helper->settings(), QString())
                                        : DigitalReceiptText::shortText(order, helper->settings());
        QCOMPARE(w.sentText(), expected);
        // The receipt link belongs to the short text; the whole bill goes without it.
        QCOMPARE(w.sentText().contains(u"/receipt/1773495300000"_qs), !waBill);
    }

    // A helper reads its settings when it is made: a later change waits for the next one.
    void settingsReadWhenMade()
    {
        ReceiptWorld w;
        storeOutlet({{"wa_bill", "false"}});
        auto helper = w.helper();
        // Either change would show if the helper read again: "wa_bill" would send the whole bill,
        // and the empty country code would stop the send.
        KeyConst::saveString("wa_bill", "true");
        KeyConst::saveString("countrycode", "");
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        runTask(helper->shareOnWA(order, &w.screen, QString()));
        QVERIFY(w.sentText().contains(u"/receipt/"_qs));
        QVERIFY(w.sentText().startsWith(u"Thank you for visiting"_qs));
        // A helper made after the change does see it, so the new value was stored.
        QVERIFY(w.helper()->settings().waBill);
    }

    // From the order screen the order goes up for its link, and the message does not wait for it.
    void placedOrderIsUploadedFirst_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("posts");
        QTest::newRow("order screen") << "p_placeorder" << 1;
        QTest::newRow("order detail") << "p_orderdetail" << 0;
    }
    void placedOrderIsUploadedFirst()
    {
        QFETCH(QString, source);
        QFETCH(int, posts);
        ReceiptWorld w;
        FakeBackOffice bo;
        bo.start();
        w.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        // The reply is held back for 300 ms, so the upload is still running when the message has
        // gone out.
        bo.setReply("take_away_order_add", Reply::json({{"status", 200}}).after(300));
        storeOutlet();
        PlaceholderWindow window;
        UploadOrderService upload(nullptr);
        PlaceOrderState::Host host;
        host.uploadService = &upload;
        PlaceOrderState page(window.scope, host);
        // The order is stored as an unsent row first, as the upload works from the local database.
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        LocalOrderPojo row;
        row.orderdata = QString::fromStdString(order.toJson(true).dump());
        row.issend = DBOrder::SEND_NO;
        row.ordertime = *order.orderTime;
        const QString id = QString::number(DBOrder::addOrder(row));
        // The id exists once the row is added, so it is set last. It ties the order being shared
        // to its stored row.
        order.orderId = id;

        auto helper = w.helper();
        runTask(helper->shareOnWA(order, &w.screen, source));
        QCOMPARE(w.opener->opened.size(), 1);
        // Checked right after the send returns: a busy service at this point proves that the
        // message did not wait for the upload.
        QCOMPARE(upload.isBusy(), posts == 1);
        // The request arrives on its own time, so the count is retried. For the order detail
        // source 0 holds at once.
        QTRY_COMPARE(int(bo.requests("take_away_order_add").size()), posts);
        // Lets the upload finish before the service and the fake back office go out of scope.
        if (posts)
            QTRY_VERIFY(!upload.isBusy());
    }

    void appointment()
    {
        ReceiptWorld w;
        // The whole bill is switched on, yet an appointment must still get its own message.
        storeOutlet({{"wa_bill", "true"}});
        SendOrderPojo order = ReceiptFixtures::order(ReceiptFixtures::fullOrder);
        order.orderType = u"appointment"_qs;
        order.deliveryPickTime = u"2026-03-16 15:30:00"_qs;
        auto helper = w.helper();
        runTask(helper->shareOnWA(order, &w.screen, u"p_placeorder"_qs));
        QString expected = tr_("share_appointment_msg");
        // The date is the pick-up time in words: 15:30 on 16 March 2026 becomes "03:30 PM Mon 16,
        // Mar 2026".
        expected.replace(u"{{custnm}}"_qs, u"Ravi & Sons #2"_qs)
            .replace(u"{{brandnm}}"_qs, u"Tavikorn Demo Cafe"_qs)
            .replace(u"{{app_date}}"_qs, u"03:30 PM Mon 16, Mar 2026"_qs);
        QCOMPARE(w.sentText(), expected);
        // Makes sure the template has the date placeholder. Without it the replacement would do
        // nothing and the comparison above would still pass.
        QVERIFY(expected.contains(u"03:30 PM Mon 16, Mar 2026"_qs));
        // Without a pick-up time the order's own time is the appointment's.
        order.deliveryPickTime.reset();
        QVERIFY(
            DigitalReceiptText::appointmentText(order, helper->settings()).contains(u"07:05 PM Sat 14, Mar 2026"_qs));
    }

    // The SMS goes through the back office with the outlet's ids, also when no phone was typed.
    void sms_data()
    {
        QTest::addColumn<QString>("phone"); // the order's
        QTest::addColumn<QString>("answer"); // the dialog's; "-" closed
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("sent");
        QTest::newRow("order has a phone") << "9845012345"
                                           << "-" << 0 << "9845012345";
        QTest::newRow("phone typed") << ""
                                     << "9000000001" << 1 << "9000000001";
        // A closed dialog and a confirmed empty one have separate rows, as they give different
        // answers but must end the same way.
        QTest::newRow("dialog closed") << ""
                                       << "-" << 1 << "";
        QTest::newRow("nothing typed") << ""
                                       << "" << 1 << "";
    }
    void sms()
    {
        QFETCH(QString, phone);
        QFETCH(QString, answer);
        QFETCH(int, asked);
        QFETCH(QString, sent);
        ReceiptWorld w;
        FakeBackOffice bo;
        bo.start();
        w.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("send_take_away_order_email_to_customer", Reply::json({{"success", 1}}));
        // The ids the request must carry. They are stored before the helper is made, since it
        // reads its settings then.
        storeOutlet({{"rest_uniq_id", "U-1"}, {"rest_id", "15"}, {"waiterid", "3"}});
        if (answer != u"-")
            w.phoneAnswer = answer;
        Order_DetailPojo order;
        order.order_no = u"INV-42"_qs;
        order.order_id = u"901"_qs;
        // The first row sets a number, the others an empty string, which counts as no phone and
        // leads to the question.
        order.cust_phone = phone;
        auto helper = w.helper();
        runTask(helper->sendSMS(order, &w.screen));
        QCOMPARE(w.phoneAsked, asked);
        if (asked)
            QCOMPARE(w.phoneTitle, tr_("send_sms"));
        const auto posts = bo.requests("send_take_away_order_email_to_customer");
        // Without a phone nothing is sent and nothing said.
        QCOMPARE(posts.size(), size_t(sent.isEmpty() ? 0 : 1));
        // Leaves before posts[0] is read, as there is no request in these rows.
        if (sent.isEmpty()) {
            QVERIFY(w.ui.messages.isEmpty());
            return;
        }
        const Json body = *posts[0].json;
        QCOMPARE(JsonText::get(body, "cust_phone"), sent);
        // The names differ between store and request: rest_uniq_id goes out as rest_unique_id,
        // rest_id as restaurant_id and waiterid as user_id.
        QCOMPARE(JsonText::get(body, "rest_unique_id"), u"U-1"_qs);
        QCOMPARE(JsonText::get(body, "restaurant_id"), u"15"_qs);
        QCOMPARE(JsonText::get(body, "user_id"), u"3"_qs);
        QCOMPARE(JsonText::get(body, "user_name"), u"asha"_qs);
        QCOMPARE(JsonText::get(body, "send_sms"), u"yes"_qs);
        QCOMPARE(JsonText::get(body, "order_no"), u"INV-42"_qs);
        // A typed number is also written back to the order, so the caller has it for the next
        // send.
        QCOMPARE(order.cust_phone.value_or(QString()), sent);
        QCOMPARE(w.ui.messages, QStringList {u"SMS send successfully..."_qs});
    }

    void email_data()
    {
        QTest::addColumn<QString>("answer"); // "-" closed
        QTest::newRow("address given") << "guest@cafe.example";
        QTest::newRow("dialog closed") << "-";
    }
    void email()
    {
        QFETCH(QString, answer);
        ReceiptWorld w;
        FakeBackOffice bo;
        bo.start();
        w.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("send_order_email_to_customer", Reply::json({{"success", 1}}));
        storeOutlet();
        QString offered;
        auto helper = w.helper();
        // Replaces the email question. The lambda refers to `offered` and `answer`, which are
        // declared before the helper and so outlive it.
        helper->hooks.askEmail = [&](QString email) -> QCoro::Task<std::optional<QString>> {
            offered = email;
            co_return answer == u"-" ? std::nullopt : std::optional<QString>(answer);
        };
        runTask(helper->sendOrderEmail(u"901"_qs, u"old@cafe.example"_qs, &w.screen));
        // The known address is offered to the user as a start; what goes out is the answer.
        QCOMPARE(offered, u"old@cafe.example"_qs);
        const auto posts = bo.requests("send_order_email_to_customer");
        QCOMPARE(posts.size(), size_t(answer == u"-" ? 0 : 1));
        // Closing the dialog sends nothing, so there is no request to look into.
        if (posts.empty())
            return;
        QCOMPARE(posts[0].qfield("order_id"), u"901"_qs);
        QCOMPARE(posts[0].qfield("cust_email"), answer);
        QCOMPARE(w.ui.messages, QStringList {u"Email send successfully..."_qs});
    }

    void share()
    {
        ReceiptWorld w;
        // The site has no slash at its end here, and no outlet settings are stored: copying the
        // link needs neither.
        w.env.writeInstallation({"links/receipt_site=https://r.example"});
        auto helper = w.helper();
        helper->share(ReceiptFixtures::order(ReceiptFixtures::fullOrder));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://r.example/receipt/1773495300000"_qs);
        Order_DetailPojo server;
        // This order type is given a time but no timestamp, so its link id comes from the order
        // time read as local time.
        server.order_time = u"2026-03-14 19:05:07"_qs;
        helper->share(server);
        const qint64 local = QDateTime(QDate(2026, 3, 14), QTime(19, 5, 7)).toMSecsSinceEpoch();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://r.example/receipt/"_qs + QString::number(local));
        // Each share() call tells the user once, so two calls leave two equal messages.
        QCOMPARE(w.ui.messages, QStringList(2, tr_("receipt_link_copied")));
        QVERIFY(!tr_("receipt_link_copied").isEmpty());
    }

    void daySummary_data()
    {
        QTest::addColumn<bool>("location");
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QStringList>("text");
        const QStringList head {"Tavikorn Demo Cafe"};
        // Added when "print_location" is on: outlet name, user and the moment of sending, which is
        // the fake clock's 22:30 and not the closing time of 22:15.
        const QStringList place {"Cafe MG Road", "asha", "2026-03-14 22:30:00"};
        // The pay modes add up to the sales: 1200.00 + 640.50 = 1840.50.
        const QStringList figures {"Opening time:2026-03-14 09:00:00", "Closing time:2026-03-14 22:15:00",
            "Opening balance                500.00", "Closing balance               1890.00",
            "Cash                          1200.00", "UPI                            640.50",
            "Total sales                   1840.50", "CASH IN                        100.00",
            "CASH OUT                        50.00"};
        const QString powered = u"Powered by Tavikorn 080 4000 1234"_qs;
        QTest::newRow("plain") << false << QVariantMap {} << head + figures + QStringList {powered};
        // The cash count comes from `extra`, not from the day's record, and is printed with two
        // decimals: "-10" becomes -10.00.
        QTest::newRow("location and the count")
            << true
            << QVariantMap {{"expected", "1890"}, {"actual", "1880"}, {"diffamt", "-10"}, {"comment", "coins short"}}
            << head + place + figures
                + QStringList {"Expected cash                 1890.00", "Actual cash                   1880.00",
                    "Difference                     -10.00", "Comment                   coins short", powered};
        // Each value in `extra` brings its own row, so a comment alone adds one line and no empty
        // cash rows.
        QTest::newRow("a comment alone") << false << QVariantMap {{"comment", "ok"}}
                                         << head + figures
                + QStringList {"Comment                            ok", powered};
    }
    void daySummary()
    {
        QFETCH(bool, location);
        QFETCH(QVariantMap, extra);
        QFETCH(QStringList, text);
        ReceiptWorld w;
        storeOutlet({{"print_location", location ? "true" : "false"}});
        // Set before the summary is built, because the location block prints the current time.
        w.env.clock->setNow(QDateTime(QDate(2026, 3, 14), QTime(22, 30)));
        const BalancePojo day = *BalancePojo::fromJson(*JsonText::parse(QByteArray(ReceiptFixtures::closedDay)));
        auto helper = w.helper();
        helper->shareWABalSummary(u"9845012345"_qs, day, &w.screen, extra);
        QCOMPARE(w.sentText().split(u'\n'), text);
        QCOMPARE(queryValue(w.opener->opened.value(0), "phone"), u"+919845012345"_qs);
        // The bill's separator lines must not turn up in the chat text.
        QVERIFY(!w.sentText().contains(u"---"_qs));
    }

    // A record without its closing figures gives empty values and no pay-mode rows.
    void daySummaryOfAnOpenDay()
    {
        TestEnv env;
        storeOutlet({{"print_location", "false"}});
        BalancePojo day;
        // The one figure this day has. "500" prints as 500.00, while the values that are missing
        // leave their labels bare.
        day.openingBalance = u"500"_qs;
        const QStringList lines
            = DigitalReceiptText::balanceSummary(day, {}, outlet(), QDateTime::currentDateTime()).split(u'\n');
        QCOMPARE(lines.mid(1, 4),
            (QStringList {
                "Opening time:", "Closing time:", "Opening balance                500.00", "Closing balance"}));
        // The closed day above has 11 lines without extras. Taking away its Cash and UPI rows
        // leaves 9.
        QCOMPARE(lines.size(), 9);
    }
};

TAVIKORN_TEST_MAIN(TestDigitalReceipts)
#include "tst_digitalreceipts.moc"
