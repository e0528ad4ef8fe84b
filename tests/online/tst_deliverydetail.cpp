/*
 * These tests check the detail of one delivery order on two levels. The first group takes a
 * fixture order as JSON, changes a few fields, reads it into Order_DetailPojo, derives
 * DeliveryDetailRows from it and compares the texts, rows and button keys, with no window or
 * network involved. The second group serves such an order from the fake back office held by
 * RouteWindow and drives DeliveryDetailScreenState alone, or the whole DeliveryDetailScreen,
 * through loading, retry, taps and dialogs. There the reply is set up before the fetch starts, and
 * the checks wait for it in the event loop. The order slot in OrderValues is shared by all tests,
 * so it is emptied after each one.
 */
#include "DeliveryDetailFixtures.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "online/DeliveryDetailScreen.h"
#include "online/OrderItemsUI.h"
#include "orders/OrderValues.h"
#include "ui/alerts/ReplyPages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>

namespace Fx = DeliveryDetailFixtures;
using Rows = DeliveryDetailRows;

namespace {

// The trailing space is part of the prefix, so 629.00 is expected as "Rs 629.00" in the rows
// below.
const QString kCurrency = QStringLiteral("Rs ");

QString jsonText(const Json &j)
{
    return JsonText::dump(j);
}

// A fixture that does not read ends the whole run through qFatal, with the reason the reader gave.
// Returning an empty order instead would surface later as misleading row differences.
Order_DetailPojo read(const Json &j)
{
    QString why;
    const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(j, &why);
    if (!o)
        qFatal("fixture order does not read: %s", qPrintable(why));
    return *o;
}

// The shortest way from JSON to rows. With the default empty rounding no rounding row appears in
// the totals, so a test that wants one passes an amount. The type is the business type that
// buttons() varies.
Rows rowsOf(const Json &j, const QString &rounding = {}, const QString &type = QStringLiteral("2"))
{
    return Rows::of(read(j), kCurrency, rounding, type, QString());
}

// Collects the keys of the buttons, not their labels: keys stay the same in every language and
// when a label changes from "set" to "update". The order is kept, so a comparison also checks the
// sequence.
QStringList labels(const QList<Rows::Button> &buttons)
{
    QStringList out;
    for (const Rows::Button &b : buttons)
        out << b.key;
    return out;
}

// Keeps just the label-and-value lines of the customer card and drops phones and other kinds. The
// result has the type of the totals rows, so both can be compared with the same expected list.
QList<Rows::Row> customerRows(const Rows &r)
{
    QList<Rows::Row> out;
    for (const Rows::Line &l : r.customer)
        if (l.kind == Rows::Line::Kind::Row)
            out << Rows::Row {l.label, l.value};
    return out;
}

// A list standing in for the online order list: it holds the detail as its pane.
struct PaneHost : QWidget {
    DeliveryDetailScreen *detail;
    // The layout is installed on this widget, so both children get it as their parent and are
    // deleted with it. The arguments are moved on into the detail.
    PaneHost(AppScope &scope, DeliveryDetailArgs args)
    {
        auto *h = new QHBoxLayout(this);
        h->addWidget(new QLabel(QStringLiteral("orders")), 7);
        // The final true makes the detail a pane; paneUpdatesTheOrder checks that its title bar is
        // then hidden.
        detail = new DeliveryDetailScreen(scope, std::move(args), true);
        h->addWidget(detail, 3);
    }
};

} // namespace

// The detail of an order the service holds, from its fetched reply: what it shows, what its
// buttons do, as a page and as the pane of a list.
class TestDeliveryDetail : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one.
    // Without it an order left by paneUpdatesTheOrder would still be in the slot when the next
    // test starts.
    void cleanup() { OrderValues::deliveryOrderDetail.reset(); }

    void numberLine_data()
    {
        QTest::addColumn<QString>("displayToken");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("shown");
        // The token is appended without a space, so the full line ends in "#CAFE-9301(A7)".
        const QString number = tr_("invoice_no") + u" #CAFE-9301"_qs;
        QTest::newRow("no tokens") << "" << "" << number;
        // When both tokens are filled the display token wins and the plain one is not shown; the
        // next row has the plain token step in when the display token is empty.
        QTest::newRow("both") << "A7" << "7" << number + u"(A7)"_qs;
        QTest::newRow("token only") << "" << "7" << number + u"(7)"_qs;
    }
    void numberLine()
    {
        QFETCH(QString, displayToken);
        QFETCH(QString, token);
        QFETCH(QString, shown);
        Json j = Fx::fullOrder();
        j["display_token"] = JsonText::toStd(displayToken);
        j["token"] = JsonText::toStd(token);
        QCOMPARE(rowsOf(j).number, shown);
    }

    void typeText_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("deliveryType");
        QTest::addColumn<QString>("shown");
        // The code goes on a line of its own under the channel name, hence the leading line break.
        const QString otp = u'\n' + tr_("txt_otp") + u':';
        // The extra JSON is present but holds no otp, so the last four digits of the phone stand
        // in: 9820000008 gives 0008.
        QTest::newRow("zomato, no otp, ten digits")
            << "urban_piper" << "Zomato" << "9820000008" << jsonText({{"x", "1"}}) << "delivery" << "Zomato" + otp + "0008";
        // A code in the extra JSON goes before the phone digits: 4411 is shown, not 0008.
        QTest::newRow("zomato, otp in extra") << "urban_piper" << "Zomato" << "9820000008" << jsonText({{"otp", "4411"}})
                                              << "delivery" << "Zomato" + otp + "4411";
        // Three characters are too few for a four-digit code, so the whole code line is dropped
        // and just the channel name remains.
        QTest::newRow("zomato, three-character phone")
            << "urban_piper" << "Zomato" << "982" << "" << "delivery" << "Zomato";
        // The phone has ten digits here as well, so the missing code line comes from the channel
        // and not from a short number.
        QTest::newRow("swiggy never falls back")
            << "werafood" << "swiggy" << "9820000008" << "" << "delivery" << "swiggy";
        // For an own order the text is the kind of delivery; the payment mode, "Card" here, does
        // not appear in it as it does for the aggregators.
        QTest::newRow("own app delivery") << "customer_app" << "Card" << "9820000008" << "" << "Delivery"
                                          << tr_("delivery").toUpper();
        QTest::newRow("own app take away")
            << "customer_app" << "Card" << "9820000008" << "" << "pickup" << tr_("txt_take_away").toUpper();
        // An empty type in this table means that the key is removed from the order, and an own
        // order without the key reads as take away.
        QTest::newRow("delivery without a type")
            << "delivery" << "Cash" << "9820000008" << "" << "" << tr_("txt_take_away").toUpper();
        QTest::newRow("appointment") << "appointment" << "Cash" << "9820000008" << "" << "delivery" << "";
    }
    void typeText()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, mode);
        QFETCH(QString, phone);
        QFETCH(QString, extra);
        QFETCH(QString, deliveryType);
        QFETCH(QString, shown);
        Json j = Fx::fullOrder();
        j["order_type"] = JsonText::toStd(orderType);
        j["payment_mode"] = JsonText::toStd(mode);
        j["cust_phone"] = JsonText::toStd(phone);
        j["extra_json"] = JsonText::toStd(extra);
        // Removing the key tests a reply that lacks the field, which is a different input from one
        // that holds an empty text.
        if (deliveryType.isEmpty())
            j.erase("delivery_type");
        else
            j["delivery_type"] = JsonText::toStd(deliveryType);
        QCOMPARE(rowsOf(j).typeText, shown);
    }

    // An aggregator order names the channel's own order number; an own order never does.
    void channelLine()
    {
        const Rows zomato = rowsOf(Fx::zomatoOrder());
        QCOMPARE(zomato.channel, tr_("channel_order_no") + u".:ZMT-55120"_qs);
        Json own = Fx::fullOrder();
        // The own order is given a channel number on purpose, so that the empty line below cannot
        // be explained by a missing number.
        own["channel_order_id"] = "ZMT-1";
        QCOMPARE(rowsOf(own).channel, QString());
    }

    void deliveryTime_data()
    {
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("label");
        // The all-zero date counts as no time at all, the same as an empty text: no line is shown
        // and the button offers to set a time.
        QTest::newRow("never set") << "0000-00-00 00:00:00" << "" << tr_("set_delivery_time").toUpper();
        QTest::newRow("empty") << "" << "" << tr_("set_delivery_time").toUpper();
        QTest::newRow("set") << "2026-12-16 20:00:00" << tr_("delivery_time") + u": 2026-12-16 20:00:00"_qs
                             << tr_("update_delivery_time").toUpper();
    }
    void deliveryTime()
    {
        QFETCH(QString, pickup);
        QFETCH(QString, line);
        QFETCH(QString, label);
        Json j = Fx::fullOrder();
        j["delivery_pickup_datetime"] = JsonText::toStd(pickup);
        const Rows r = rowsOf(j);
        QCOMPARE(r.deliveryTime, line);
        QCOMPARE(r.timeRow.size(), 1);
        // The key is the same whether the button says set or update. It is also what btnClick()
        // takes to open the time dialog.
        QCOMPARE(r.timeRow.first().key, u"delivery_time"_qs);
        QCOMPARE(r.timeRow.first().label, label);
    }

    void totalsOfEveryKind()
    {
        // Lists are compared in order, so the sequence of the rows is tested along with their
        // texts. The rounding row is there because an amount is passed here.
        const Rows r = rowsOf(Fx::fullOrder(), u"0.01"_qs);
        // Some figures follow from others: the card fee is 2% of 629.00, which is 12.58, and 100
        // points at 10 points to 1 are worth 10.00. The third member of a row holds such a rate as
        // a note and stays empty elsewhere.
        const QList<Rows::Row> expected {
            {tr_("txt_subtotal"), u"Rs 629.00"_qs},
            {u"CGST"_qs, u"Rs 15.73"_qs},
            {u"SGST"_qs, u"Rs 15.73"_qs},
            {u"Card fee(2%)"_qs, u"Rs 12.58"_qs},
            {tr_("txt_packaging_charge"), u"Rs 20.00"_qs},
            {tr_("delivery_charges"), u"Rs 40.00"_qs},
            {tr_("txt_discount") + u"\n(Winter Treat)"_qs, u"Rs 62.90"_qs},
            {tr_("service_charge"), u"Rs 31.45"_qs},
            {tr_("cash_rounding"), u"Rs 0.01"_qs},
            {tr_("redeem_point") + u"(100)"_qs, u"Rs 10.00"_qs, u"(10 "_qs + tr_("txt_points") + u"=1)"_qs},
            {tr_("txt_tip"), u"Rs 20.00"_qs},
            {tr_("txt_grand_total"), u"Rs 710.60"_qs},
        };
        QCOMPARE(r.totals, expected);
    }

    // A discount taken from the total with tax shows its part without tax, so that the rows add
    // up to the grand total; one taken without tax stands as it is.
    void aDiscountWithTaxShowsItsPartWithoutTax_data()
    {
        // Both rows must show 142.86, as 409.52 + 6.67 + 6.67 - 142.86 = 280.00, the grand total.
        // Taking off 150.00 would leave 272.86. The tax is 5% of the 266.66 left after the
        // discount, and 150.00 / 1.05 = 142.86.
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("150 off with tax") << "150.00"
                                          << "Rs 142.86";
        QTest::newRow("142.86 off without tax") << "142.86"
                                                << "Rs 142.86";
    }
    void aDiscountWithTaxShowsItsPartWithoutTax()
    {
        QFETCH(QString, discount);
        QFETCH(QString, shown);
        Json j = Fx::fullOrder();
        // Every other charge is removed so that the sum can be followed with five rows. Without
        // the offer name the discount label also loses its second line, so it is compared as the
        // bare text.
        for (const char *charge : {"extra_charges", "packaging_charge", "delivery_charge", "service_charge",
                 "redeem_points", "tip", "offer_name"})
            j.erase(charge);
        j["amount"] = "409.52";
        j["taxes_data"] = Json::array(
            {{{"tax_name", "CGST"}, {"tax_value", "6.67"}}, {{"tax_name", "SGST"}, {"tax_value", "6.67"}}});
        // The discount field carries its JSON as a text inside the order, so the object is dumped
        // first and not nested.
        j["discount"] = Json {{"discount_amount", JsonText::toStd(discount)}}.dump();
        j["grand_total"] = "280.00";
        const Rows r = rowsOf(j);
        const QList<Rows::Row> expected {{tr_("txt_subtotal"), u"Rs 409.52"_qs}, {u"CGST"_qs, u"Rs 6.67"_qs},
            {u"SGST"_qs, u"Rs 6.67"_qs}, {tr_("txt_discount"), shown}, {tr_("txt_grand_total"), u"Rs 280.00"_qs}};
        QCOMPARE(r.totals, expected);
    }

    // What the layout needs but the reply lacks or holds in a form that does not read.
    void rowsLeftOut_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "-": removed
        QTest::addColumn<QString>("gone");
        // The value goes into the order as the four-letter text "null", not as a JSON null, since
        // the test stores each value as a string.
        QTest::newRow("service charge null") << "service_charge" << "null" << tr_("service_charge");
        QTest::newRow("service charge zero") << "service_charge" << "0.00" << tr_("service_charge");
        // The discount object itself reads well here, but its amount is no number; the next row
        // has a plain zero where an object is otherwise held.
        QTest::newRow("discount not a number")
            << "discount" << jsonText({{"discount_amount", "ten"}}) << tr_("txt_discount") + u"\n(Winter Treat)"_qs;
        QTest::newRow("discount zero") << "discount" << "0" << tr_("txt_discount") + u"\n(Winter Treat)"_qs;
        QTest::newRow("no subtotal") << "amount" << "-" << tr_("txt_subtotal");
        QTest::newRow("no grand total") << "grand_total" << "-" << tr_("txt_grand_total");
        // An object without its amount gives no row, rather than a tip of zero.
        QTest::newRow("tip without amount") << "tip" << "{}" << tr_("txt_tip");
    }
    void rowsLeftOut()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, gone);
        Json j = Fx::fullOrder();
        if (value == u"-")
            j.erase(JsonText::toStd(key));
        else
            j[JsonText::toStd(key)] = JsonText::toStd(value);
        const Rows r = rowsOf(j);
        // The label check alone would also pass if further rows had vanished. The count after it
        // makes sure that exactly one row is missing and the others stay.
        for (const Rows::Row &row : r.totals)
            QVERIFY2(row.label != gone, qPrintable(row.label));
        QCOMPARE(r.totals.size(), 10); // of the 11 without rounding
    }

    void unknownStatusHasNoText()
    {
        // A status without a known text gives an empty text instead of the raw number. The known
        // status after it shows that the field is really read.
        Json j = Fx::fullOrder();
        j["status"] = "9";
        QCOMPARE(rowsOf(j).status, QString());
        j["status"] = "7";
        QCOMPARE(rowsOf(j).status, tr_("status_ready"));
    }

    void partPayments_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("values");
        const Json cash = {{"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"amount", "40"}};
        const Json card = {{"payment_mode", "2"}, {"payment_mode_text", "Card"}, {"amount", "20"}};
        const QString one = jsonText(Json::array({cash}));
        const QString two = jsonText(Json::array({cash, card}));
        // What is due is the grand total less the parts: 100 - 40 = 60. With two parts it is 100 -
        // 40 - 20 = 40.
        QTest::newRow("one of 40 on 100") << one << "7" << QStringList {"Rs 40.00", "Cash", "Rs 60.00"};
        // What is due shows for any number of parts, as the payment counts them all.
        QTest::newRow("two") << two << "7" << QStringList {"Rs 40.00", "Cash", "Rs 20.00", "Card", "Rs 40.00"};
        // A cancelled order shows neither its payments nor an amount due, although the part is
        // still in the reply.
        QTest::newRow("cancelled") << one << "4" << QStringList {};
    }
    void partPayments()
    {
        QFETCH(QString, parts);
        QFETCH(QString, status);
        QFETCH(QStringList, values);
        Json j = Fx::fullOrder();
        j["pay_mode"] = "-2";
        j["grand_total"] = "100";
        j["status"] = JsonText::toStd(status);
        j["part_payment_amt"] = JsonText::toStd(parts);
        const QList<Rows::Row> rows = customerRows(rowsOf(j));
        QStringList shown;
        for (const Rows::Row &row : rows)
            shown << row.value;
        QCOMPARE(shown, values);
        // Each part is an amount and a mode; what is due comes after them.
        const bool due = values.size() % 2 == 1;
        // Each part adds two values, so an odd count means that a due row is expected: two parts
        // give five. For the cancelled order the list is empty and the count even, which also
        // keeps last() from being called on an empty list.
        if (due)
            QCOMPARE(rows.last().label, tr_("amount_due"));
        // Where nothing is due, no row may carry that label at all, wherever it stands.
        for (const Rows::Row &row : rows)
            QVERIFY(row.label != tr_("amount_due") || due);
    }

    // Split payments end the totals and the customer card; an entry without a mode shows none.
    void splitRows()
    {
        Json j = Fx::fullOrder();
        // The second entry has no payment mode. It still yields a mode row with an empty value, so
        // every split takes two rows and the last four belong to the two entries.
        j["split_data"] = Json::array({{{"cust_name", ""}, {"cust_phone", ""}, {"payment_mode", "Cash"},
                                           {"split_amount", "400"}},
            {{"cust_name", ""}, {"cust_phone", ""}, {"split_amount", "310.60"}}});
        const Rows r = rowsOf(j);
        const QList<Rows::Row> splits {{tr_("txt_amount_paid"), u"Rs 400.00"_qs}, {tr_("payment_type"), u"Cash"_qs},
            {tr_("txt_amount_paid"), u"Rs 310.60"_qs}, {tr_("payment_type"), QString()}};
        QCOMPARE(r.totals.mid(r.totals.size() - 4), splits);
        // The row just before the four splits must be the grand total, which proves that nothing
        // is placed between them.
        QCOMPARE(r.totals.at(r.totals.size() - 5).label, tr_("txt_grand_total"));
        QCOMPARE(customerRows(r).mid(customerRows(r).size() - 4), splits);
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("business");
        QTest::addColumn<QStringList>("timeRow");
        QTest::addColumn<QStringList>("printRow");
        QTest::addColumn<bool>("update");
        // This row and the next differ only in the order number. Both are pending and paid, so it
        // is the PELMO prefix that allows the update.
        QTest::newRow("pending PELMO") << "delivery" << "6" << "PELMO-12" << "paid" << "1" << QStringList {}
                                       << QStringList {} << true;
        QTest::newRow("pending other") << "delivery" << "6" << "D-12" << "paid" << "1" << QStringList {}
                                       << QStringList {} << false;
        QTest::newRow("own delivery unpaid") << "delivery" << "1" << "D-12" << "unpaid" << "2" << QStringList {}
                                             << QStringList {"print"} << true;
        // Against the row before, payment and business type change together: the kitchen print
        // appears and the update goes.
        QTest::newRow("own delivery paid") << "delivery" << "1" << "D-12" << "paid" << "3" << QStringList {}
                                           << QStringList {"print", "kitchen_print"} << false;
        // Of these cases this is the one with a delivery-time button. The order is unpaid like the
        // own delivery above, yet offers no update.
        QTest::newRow("app in process") << "customer_app" << "1" << "C-1" << "unpaid" << "4"
                                        << QStringList {"delivery_time"} << QStringList {"print"} << false;
        // An unpaid aggregator order offers the kitchen print as well, but no update.
        QTest::newRow("aggregator unpaid") << "urban_piper" << "1" << "U-1" << "unpaid" << "1" << QStringList {}
                                           << QStringList {"print", "kitchen_print"} << false;
    }
    void buttons()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, status);
        QFETCH(QString, orderNo);
        QFETCH(QString, paid);
        QFETCH(QString, business);
        QFETCH(QStringList, timeRow);
        QFETCH(QStringList, printRow);
        QFETCH(bool, update);
        Json j = Fx::fullOrder();
        j["order_type"] = JsonText::toStd(orderType);
        j["status"] = JsonText::toStd(status);
        j["order_no"] = JsonText::toStd(orderNo);
        j["payment_status"] = JsonText::toStd(paid);
        const Rows r = rowsOf(j, {}, business);
        QCOMPARE(labels(r.timeRow), timeRow);
        QCOMPARE(labels(r.printRow), printRow);
        QCOMPARE(r.updateOrder, update);
    }

    // The customer's name and phone follow their labels once, in every language: the texts carry
    // their own colon.
    void customerLabels_data()
    {
        QTest::addColumn<QString>("code");
        // One data row per supported language, so a newly added language is tested without a
        // change here.
        for (const QString &code : AppLocalizations::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }
    void customerLabels()
    {
        QFETCH(QString, code);
        QVERIFY(AppLocalizations::load(code));
        const Rows r = rowsOf(Fx::fullOrder());
        // English is restored before the checks, because a failed QVERIFY leaves the function at
        // once and the tests after it would run in the wrong language. The rows already hold their
        // texts, so the switch does not alter them.
        AppLocalizations::load(QStringLiteral("en"));
        QStringList texts;
        for (const Rows::Line &l : r.customer)
            texts << l.label;
        // The separator keeps a label that ends in a colon and a next one that starts with one
        // from looking like a double colon.
        QVERIFY2(!texts.join(u'|').contains(u"::"_qs), qPrintable(texts.join(u'|')));
        // The name is looked for in the labels, as the line carries label and name in one text.
        QVERIFY(texts.join(u'|').contains(u"Meera Joshi"_qs));
    }

    void riderButtonAndLines()
    {
        const Rows r = rowsOf(Fx::zomatoOrder());
        // The rider's button takes the place of the delivery-time button: this row holds nothing
        // else.
        QCOMPARE(labels(r.timeRow), QStringList {"rider_info"});
        QList<Rows::Line> phones;
        for (const Rows::Line &l : r.customer)
            if (l.kind == Rows::Line::Kind::Phone)
                phones << l;
        // The phone lines are collected in the order of the card, and the number checked is that
        // of the second one.
        QCOMPARE(phones.size(), 2);
        QCOMPARE(phones.at(1).value, u"9811100022"_qs);
        QVERIFY(customerRows(r).contains(Rows::Row {tr_("driver_status"), u"arrived"_qs}));
    }

    // The preparation minutes of a pending UrbanPiper order, handed to the helper with each change.
    void preparationMinutes_data()
    {
        // Two values have a special sense here: an empty text skips the dialog, so the step starts
        // from the default 10, while "-" has the dialog answer with an empty text.
        QTest::addColumn<QString>("typed"); // "": none typed
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("10 plus") << "" << "plus" << "15";
        // A step is 5 minutes. From 5 it would reach 0 and is not taken, while 7 - 5 = 2 in the
        // next row is allowed.
        QTest::newRow("5 minus stays") << "5" << "minus" << "5";
        QTest::newRow("typed 7 minus") << "7" << "minus" << "2";
        // Without a number there is nothing to count from, so the text stays empty and plus does
        // not bring the default back.
        QTest::newRow("empty plus") << "-" << "plus" << "";
    }
    void preparationMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, step);
        QFETCH(QString, minutes);
        RouteWindow w;
        Json j = Fx::zomatoOrder();
        j["status"] = "6";
        Fx::serve(w.bo, j);
        // The state runs without any widget here; its getters show what the screen would draw.
        DeliveryDetailScreenState state({.order = Fx::listed()}, &w.scope.placeOrderProvider(), nullptr, false);
        state.getInfo();
        // The reply arrives through the event loop, so the check is repeated until the order is
        // there. The rows must not be read before that.
        QTRY_COMPARE(state.body(), DeliveryDetailScreenState::Body::Order);
        QVERIFY(state.rows().preparationBar);
        QCOMPARE(state.minutes(), u"10"_qs);
        QCOMPARE(state.helper()->preparationMinutes(), QString()); // untouched: nothing handed over
        // Stands in for the dialog and answers at once. An optional that holds an empty text is
        // still an answer, unlike an empty optional. The typed text is captured by copy, and the
        // function object stays in the state while the task runs.
        state.dialogs.minutes = [typed](QString) -> QCoro::Task<std::optional<QString>> {
            co_return typed == u"-" ? QString() : typed;
        };
        // runTask waits for the dialog's answer to be taken over, so that the step below starts
        // from the typed number.
        if (!typed.isEmpty())
            runTask(state.typeMinutes());
        if (step == u"plus")
            state.plus();
        else
            state.minus();
        QCOMPARE(state.minutes(), minutes);
        QCOMPARE(state.helper()->preparationMinutes(), minutes);
    }

    // A fetch answered 101 shows the panel; its retry the spinner until the order is there.
    void noNetworkThenRetry()
    {
        RouteWindow w;
        // The connection is cut before the page opens, as opening it starts the first fetch.
        w.env.reachability->connected = false;
        Fx::serve(w.bo, Fx::fullOrder());
        QVERIFY(w.show(QSize(600, 900)));
        w.nav.pushNamed(u"DeliveryDetail"_qs, QVariantMap {{"order", QVariant::fromValue(Fx::listed())}});
        auto *detail = qobject_cast<DeliveryDetailScreen *>(w.nav.currentPage());
        QVERIFY(detail);
        QTRY_COMPARE(detail->bodyIndex(), int(ReplyPages::NoNetwork));
        w.env.reachability->connected = true;
        // The delay keeps the reply away long enough for the spinner to be seen. The same order
        // would otherwise show the same final page.
        w.bo.setReply("get_delivery_order_details", FakeBackOffice::Reply::json(Fx::fullOrder()).after(300));
        detail->state().retry();
        // A plain comparison without waiting: retry() must show the spinner before it returns.
        QCOMPARE(detail->bodyIndex(), int(ReplyPages::Busy));
        QTRY_COMPARE(detail->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(detail->titleBar()->isVisible());
        const std::vector<FakeBackOffice::Request> sent = w.bo.requests("get_delivery_order_details");
        QCOMPARE(int(sent.size()), 1); // the one without network never left
        QCOMPARE(sent.back().fields.back(), (std::pair<std::string, std::string> {"order_id", "9301"}));
        // The folder is created first because saving an image does not create it. The result of
        // the save is not checked, so a missing picture does not fail the test.
        QDir().mkpath(u"/work/shots"_qs);
        w.window.grab().save(u"/work/shots/93-detail-portrait.png"_qs);
    }

    void replyOf102ShowsTheFailureText()
    {
        RouteWindow w;
        // The body is a complete, readable order, so it is the 500 sent with it that leads to the
        // failed state.
        w.bo.setReply("get_delivery_order_details", FakeBackOffice::Reply::json(Fx::fullOrder(), 500));
        DeliveryDetailScreenState state({.order = Fx::listed()}, &w.scope.placeOrderProvider(), nullptr, false);
        state.getInfo();
        QTRY_COMPARE(state.body(), DeliveryDetailScreenState::Body::Failed);
    }

    // Beside a list: no title bar; "update_order" fills the slot and closes the list itself.
    void paneUpdatesTheOrder()
    {
        RouteWindow w;
        KeyConst::saveString(SettingKey::Currency, u"Rs"_qs);
        w.scope.placeOrderProvider().getBrandConfig();
        // An own delivery in process and unpaid, the same case as in buttons_data(), for which the
        // update button is offered.
        Json j = Fx::fullOrder();
        j["order_type"] = "delivery";
        j["status"] = "1";
        j["payment_status"] = "unpaid";
        j["split_data"] = Json::array();
        Fx::serve(w.bo, j);
        QVERIFY(w.show(QSize(1280, 800)));
        int reloads = 0;
        // The counter tells whether the detail asks its opener to reload.
        auto *host = new PaneHost(w.scope, {.order = Fx::listed(), .refresh = [&reloads] { ++reloads; }});
        w.nav.push(new QWidget, u"HomeScreen"_qs); // the list is never the first route
        // Pushing returns a task that ends with the result of the route. It is kept until after
        // the tap, as the tap is what closes the list.
        auto closed = w.nav.push(host, u"HostList"_qs);
        QTRY_COMPARE(host->detail->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(!host->detail->titleBar()->isVisible());
        QTRY_VERIFY(host->detail->findChild<OrderItemsUI *>());
        QVERIFY(host->detail->findChild<QWidget *>(u"totalRow"_qs));
        settle();
        w.window.grab().save(u"/work/shots/93-detail-pane.png"_qs);
        auto *update = host->detail->findChild<QPushButton *>(u"update_order"_qs);
        QVERIFY(update && update->isVisible());
        // The tap goes through the window, so a button that is covered or lies outside would not
        // receive it.
        tapThroughWindow(update);
        // Waits until the list has closed. The checks after it look at the result and the shared
        // slot and no longer at the host.
        const QVariant result = runTask(std::move(closed));
        QCOMPARE(result.toString(), u"updateDeliveryOrder"_qs);
        QVERIFY(OrderValues::deliveryOrderDetail);
        QCOMPARE(OrderValues::deliveryOrderDetail->order_id, OptText(u"9301"_qs));
        QCOMPARE(OrderValues::deliveryOrderDetail->order_no, OptText(u"CAFE-9301"_qs));
        // The opener learns of the update from the result of the route, so the refresh callback
        // must not run as well.
        QCOMPARE(reloads, 0);
    }

    void noLinesWithoutOrderDetails()
    {
        RouteWindow w;
        Json j = Fx::fullOrder();
        j.erase("order_details");
        Fx::serve(w.bo, j);
        QVERIFY(w.show(QSize(600, 900)));
        // The route takes the ready arguments here; the other tests hand it a map with the order
        // under "order". Both forms must work.
        w.nav.pushNamed(u"DeliveryDetail"_qs, QVariant::fromValue(DeliveryDetailArgs {.order = Fx::listed()}));
        auto *detail = qobject_cast<DeliveryDetailScreen *>(w.nav.currentPage());
        QVERIFY(detail);
        // The wait matters for the check below: before the order is loaded there would be no item
        // list in any case.
        QTRY_COMPARE(detail->bodyIndex(), int(ReplyPages::FirstOwn));
        QVERIFY(!detail->findChild<OrderItemsUI *>());
    }

    // A tap on the customer's phone dials it.
    void phoneDials()
    {
        RouteWindow w;
        Json j = Fx::fullOrder();
        // A plus sign and spaces are used because both need care inside a URL.
        j["cust_phone"] = "+91 98200 00008";
        Fx::serve(w.bo, j);
        QVERIFY(w.show(QSize(600, 900)));
        w.nav.pushNamed(u"DeliveryDetail"_qs, QVariantMap {{"order", QVariant::fromValue(Fx::listed())}});
        auto *detail = qobject_cast<DeliveryDetailScreen *>(w.nav.currentPage());
        QVERIFY(detail);
        QTRY_COMPARE(detail->bodyIndex(), int(ReplyPages::FirstOwn));
        settle();
        auto *phone = detail->findChild<QToolButton *>(u"dialPhone"_qs);
        QVERIFY(phone);
        auto *scroll = detail->findChild<QScrollArea *>(u"detailScroll"_qs);
        // The phone may lie below the visible part of the page. It is scrolled into view and the
        // layout given time to settle, since the tap goes to a position in the window.
        scroll->ensureWidgetVisible(phone);
        settle();
        tapThroughWindow(phone);
        QCOMPARE(w.env.urls->opened.size(), 1);
        QCOMPARE(w.env.urls->opened.first().scheme(), u"tel"_qs);
        QCOMPARE(w.env.urls->opened.first().path(), u"+91 98200 00008"_qs);
        // path() gives the number as it was typed. The encoded form shows what is handed over: the
        // plus becomes %2B and each space %20.
        QCOMPARE(w.env.urls->opened.first().toString(QUrl::FullyEncoded), u"tel:%2B91%2098200%2000008"_qs);
    }

    // The delivery-time dialog opens from its button and a time taken refreshes opener and detail.
    void deliveryTimeRefreshes()
    {
        RouteWindow w;
        Fx::serve(w.bo, Fx::fullOrder());
        int reloads = 0;
        DeliveryDetailScreenState state({.order = Fx::listed(), .refresh = [&reloads] { ++reloads; }},
            &w.scope.placeOrderProvider(), nullptr, false);
        QString asked;
        state.dialogs.deliveryTime = [&asked](QString id) -> QCoro::Task<std::optional<QString>> {
            asked = id;
            co_return QStringLiteral("2026-12-16 20:15:00");
        };
        state.getInfo();
        QTRY_COMPARE(state.body(), DeliveryDetailScreenState::Body::Order);
        state.btnClick(u"delivery_time"_qs);
        QCOMPARE(asked, u"9301"_qs);
        QCOMPARE(reloads, 1);
        QTRY_COMPARE(int(w.bo.requests("get_delivery_order_details").size()), 2);
    }

    // A time the service took shows at once and after the reload, while the service's copy still
    // holds the time from before; a time of the service's own, set since, wins.
    void aTimeSetShowsOnceTaken_data()
    {
        QTest::addColumn<QString>("fetched"); // the pickup time of the copy fetched after the change
        QTest::addColumn<QString>("shown");
        QTest::newRow("copy unchanged") << "0000-00-00 00:00:00"
                                        << "2026-12-16 20:15:00";
        QTest::newRow("copy carries it") << "2026-12-16 20:15:00"
                                         << "2026-12-16 20:15:00";
        QTest::newRow("copy has a later change") << "2026-12-16 21:00:00"
                                                 << "2026-12-16 21:00:00";
    }
    void aTimeSetShowsOnceTaken()
    {
        QFETCH(QString, fetched);
        QFETCH(QString, shown);
        RouteWindow w;
        Fx::serve(w.bo, Fx::fullOrder());
        DeliveryDetailScreenState state({.order = Fx::listed()}, &w.scope.placeOrderProvider(), nullptr, false);
        // The served order is swapped inside the dialog, after the first fetch and before the
        // reload. So the first copy has no time and the reload gets the one from the table.
        state.dialogs.deliveryTime = [&w, fetched](QString) -> QCoro::Task<std::optional<QString>> {
            Json later = Fx::fullOrder();
            later["delivery_pickup_datetime"] = fetched.toStdString();
            Fx::serve(w.bo, later);
            co_return QStringLiteral("2026-12-16 20:15:00");
        };
        state.getInfo();
        QTRY_COMPARE(state.body(), DeliveryDetailScreenState::Body::Order);
        QCOMPARE(state.rows().deliveryTime, QString());
        // The spy starts after the first load, so its count covers just the changes that follow
        // from the click.
        QSignalSpy redrawn(&state, &DeliveryDetailScreenState::changed);
        state.btnClick(u"delivery_time"_qs);
        // One change must have been signalled by the time the click returns: the new time is drawn
        // before the reload is answered.
        QCOMPARE(redrawn.count(), 1);
        QCOMPARE(state.rows().deliveryTime, tr_("delivery_time") + u": 2026-12-16 20:15:00"_qs);
        QTRY_COMPARE(redrawn.count(), 2); // the reload's reply taken
        QCOMPARE(int(w.bo.requests("get_delivery_order_details").size()), 2);
        // With an unchanged copy the zero date does not wipe out 20:15; a copy that says 21:00
        // replaces it.
        QCOMPARE(state.rows().deliveryTime, tr_("delivery_time") + u": "_qs + shown);
        QCOMPARE(state.rows().timeRow.first().label, tr_("update_delivery_time").toUpper());
        // A later reload keeps what the last one showed.
        state.refreshLayout();
        // The third change is the reply to this reload. It shows that the time taken is not
        // forgotten after being used for one reload.
        QTRY_COMPARE(redrawn.count(), 3);
        QCOMPARE(state.rows().deliveryTime, tr_("delivery_time") + u": "_qs + shown);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it, where the class is complete.
TAVIKORN_TEST_MAIN(TestDeliveryDetail)
#include "tst_deliverydetail.moc"
