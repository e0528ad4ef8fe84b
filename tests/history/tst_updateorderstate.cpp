/*
 * Checks what remains of a paid server order while its lines are picked for return. A test builds
 * order JSON from the fixtures, parses it into an UpdateOrderState, flips lines by their position
 * with toggle(), and then reads the totals, offers, taxes and next(), which names the step
 * continue would take. The tax halves test goes further: it passes handOver() to
 * UpdatePaymentModeState and adds up the request body. The order of the toggles matters, since the
 * answers depend on what is picked at that moment.
 */
#include "FakeClock.h"
#include "ServerOrderFixtures.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "checkout/UpdatePaymentModeState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MoneyFigures.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "history/UpdateOrderState.h"

namespace Fx = ServerOrderFixtures;

namespace {

// Builds a line with one price used for both amounts, and with no discount, offer or tax by
// default. Tests that need the price and the price without tax to differ, or need tax rows,
// overwrite those keys on the returned object.
Json returnLine(const char *id, const char *price, const char *discount = "0", const char *offer = "")
{
    Json l = Fx::line(id, "Dish", "1", price, price);
    l["discount"] = discount;
    l["offer_id"] = offer;
    l["taxes_data"] = Json::array();
    return l;
}

// A null id leaves the tax_id key out altogether, which is how taxMerge gets tax rows that can be
// matched by name and rate alone.
Json taxOf(const char *id, const char *name, const char *per, const char *value)
{
    Json t {{"tax_name", name}, {"tax_per", per}, {"tax_value", value}};
    if (id)
        t["tax_id"] = id;
    return t;
}

// The default grand total of 525.00 differs from the 500.00 that the lines in
// cancelledLinesLeftOut add up to, so that test can tell the order's own total from a sum over the
// lines. The parse result is dereferenced straight away, so the JSON has to be a readable order.
UpdateOrderState stateOf(const Json &lines, const char *grand = "525.00")
{
    Json o = Fx::paidOrder();
    o["order_details"] = lines;
    o["grand_total"] = grand;
    return UpdateOrderState(*Order_DetailPojo::fromJson(o), u"9101"_qs);
}

// Flattens each tax to "id name rate value", with "-" for a missing id, so that a whole list is
// compared at once, order included, and a mismatch prints as readable text.
QStringList taxTexts(const QList<Tax> &taxes)
{
    QStringList out;
    for (const Tax &t : taxes)
        out << t.taxId.value_or(u"-"_qs) + u' ' + t.taxName.value_or(QString()) + u' ' + t.taxPer.value_or(QString())
                + u' ' + t.taxValue.value_or(QString());
    return out;
}

} // namespace

// The rest of a server order once lines are picked for return: which lines count, the total less
// the line discounts, the offers, the summed tax lines, and what continue does.
class TestUpdateOrderState : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    // The old environment has to go here: the assignment in init() builds its new TestEnv before
    // it drops the one it replaces, so two would otherwise exist for a moment.
    void cleanup() { env.reset(); }

    // Cancelled lines are not listed and count neither for the totals nor for "every line".
    void cancelledLinesLeftOut()
    {
        Json cancelled = returnLine("3", "80.00");
        cancelled["status"] = "3";
        // The cancelled line sits between the other two, so position 1 in the state is the line
        // with id 2, not the second entry of this array.
        UpdateOrderState s = stateOf(Json::array({returnLine("1", "100.00"), cancelled, returnLine("2", "400.00")}));
        QCOMPARE(s.lines().size(), 2);
        QCOMPARE(s.next(), UpdateOrderState::Next::NothingPicked);
        // With nothing picked the order's own grand total is shown, although the two listed lines
        // add up to 500.00.
        QCOMPARE(s.totalText(), u"525.00"_qs);
        s.toggle(0);
        QCOMPARE(s.remainingTotal(), 400.0);
        QCOMPARE(s.next(), UpdateOrderState::Next::Update);
        s.toggle(1);
        // Both listed lines are picked, and that is enough for a whole cancel even though the
        // cancelled line with id 3 was never toggled.
        QCOMPARE(s.next(), UpdateOrderState::Next::CancelWhole);
        QCOMPARE(s.returnedIds(), (QStringList {"1", "2"}));
        // Put back again: the sum of what is left, not the order's grand total.
        s.toggle(0);
        s.toggle(1);
        QCOMPARE(s.remainingTotal(), 500.0);
        QCOMPARE(s.totalText(), u"500.00"_qs);
        QCOMPARE(s.next(), UpdateOrderState::Next::NothingPicked);
    }

    // Where the outlet refunds no earlier day's order, returning any of its lines is refused, all of
    // them (a cancel) included.
    void earlierDayRefused_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("orderTime");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("next");
        using Next = UpdateOrderState::Next;
        // The clock is set to 09:00 on the 17th, so this order is only 13 hours old. It still
        // counts as an earlier day: the calendar date decides, not the hours passed.
        const QString yesterday = u"2026-12-16 20:00:00"_qs;
        QTest::newRow("restricted, some lines") << "disable" << yesterday << 1 << int(Next::EarlierDay);
        QTest::newRow("restricted, every line") << "disable" << yesterday << 2 << int(Next::EarlierDay);
        QTest::newRow("restricted, today's order") << "disable"
                                                   << "2026-12-17 08:00:00" << 2 << int(Next::CancelWhole);
        QTest::newRow("allowed") << "enable" << yesterday << 1 << int(Next::Update);
    }
    void earlierDayRefused()
    {
        QFETCH(QString, setting);
        QFETCH(QString, orderTime);
        QFETCH(int, picked);
        QFETCH(int, next);
        // The setting and the clock are in place before the state is built, so the test holds
        // whether they are read then or later in next().
        KeyConst::saveString(SettingKey::CancelPreviousDateOrdersStatus, setting);
        env->clock->setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        Json o = Fx::paidOrder();
        o["order_details"] = Json::array({returnLine("1", "100.00"), returnLine("2", "400.00")});
        o["order_time"] = JsonText::toStd(orderTime);
        UpdateOrderState s(*Order_DetailPojo::fromJson(o), u"9101"_qs);
        for (int i = 0; i < picked; ++i)
            s.toggle(i);
        QCOMPARE(int(s.next()), next);
    }

    // The lines at 100.00 and 200.00 stay and the one at 50.00 is returned, so the sum before
    // discounts is 300.00 in each row. For example 20 + 10.5 gives a discount of 30.5 and a total
    // of 269.5. An empty discount text counts as zero.
    void lineDiscounts_data()
    {
        QTest::addColumn<QString>("discountA");
        QTest::addColumn<QString>("discountB");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("itemDiscount");
        QTest::newRow("none") << "0"
                              << "" << 300.0 << 0.0;
        QTest::newRow("some") << "20"
                              << "10.5" << 269.5 << 30.5;
        // The discounts add up to 340.00 but are held at the 300.00 subtotal, so the total stops
        // at zero and does not become -40.00.
        QTest::newRow("above the total") << "250"
                                         << "90" << 0.0 << 300.0;
    }
    void lineDiscounts()
    {
        QFETCH(QString, discountA);
        QFETCH(QString, discountB);
        QFETCH(double, total);
        QFETCH(double, itemDiscount);
        const QByteArray a = discountA.toLatin1();
        const QByteArray b = discountB.toLatin1();
        UpdateOrderState s = stateOf(Json::array({returnLine("1", "100.00", a.constData()),
            returnLine("2", "200.00", b.constData()), returnLine("3", "50.00")}));
        s.toggle(2);
        QCOMPARE(s.remainingTotal(), total);
        QCOMPARE(s.itemDiscount(), itemDiscount);
        // The subtotal is taken before the line discounts, so it stays at 300.00 even where the
        // discounts use up the whole amount.
        QCOMPARE(s.remainingSubtotal(), 300.0);
        QCOMPARE(s.handOver().grand, total);
    }

    // The remaining lines' offers in line order, repeats kept; none when no line has one.
    void offerIdsInLineOrder()
    {
        // The line with id 2 has no offer and must leave no gap or extra comma in the joined text.
        // Returning the last line takes offer 8 out, which leaves 7, 9 and 7.
        UpdateOrderState s = stateOf(Json::array({returnLine("1", "10", "0", "7"), returnLine("2", "10"),
            returnLine("3", "10", "0", "9"), returnLine("4", "10", "0", "7"), returnLine("5", "10", "0", "8")}));
        s.toggle(4);
        QCOMPARE(s.offerIds(), std::optional<QString>(u"7,9,7"_qs));
        QCOMPARE(s.handOver().cancelIds, u"5"_qs);
        UpdateOrderState none = stateOf(Json::array({returnLine("1", "10"), returnLine("2", "10")}));
        none.toggle(0);
        // Having no offers is reported as an absent value, not as an empty text, so callers can
        // tell that there is nothing to send.
        QCOMPARE(none.offerIds(), std::nullopt);
    }

    void taxMerge_data()
    {
        QTest::addColumn<Json>("first");
        QTest::addColumn<Json>("second");
        QTest::addColumn<QStringList>("taxes");
        QTest::newRow("same id") << Json::array({taxOf("1", "CGST", "2.5", "2.5")})
                                 << Json::array({taxOf("1", "CGST", "2.5", "5")}) << QStringList {"1 CGST 2.5 7.5"};
        // The two 5 % rows merge to 1.25 + 0.75, written "2.0", while the 12 % row has no partner
        // and keeps its stored text "3". The same name at another rate is a separate tax.
        QTest::newRow("no id, by name and rate")
            << Json::array({taxOf(nullptr, "VAT", "5", "1.25"), taxOf(nullptr, "VAT", "12", "3")})
            << Json::array({taxOf(nullptr, "VAT", "5", "0.75")}) << QStringList {"- VAT 5 2.0", "- VAT 12 3"};
        // A row with an id falls back to name and rate when the earlier row has none. The merged
        // row stays in the earlier one's place and does not take over id 4.
        QTest::newRow("new id joins an earlier one without")
            << Json::array({taxOf(nullptr, "CGST", "2.5", "2.5")}) << Json::array({taxOf("4", "CGST", "2.5", "5")})
            << QStringList {"- CGST 2.5 7.5"};
        // Equal name and rate are not enough when both rows carry an id: ids 1 and 2 stay two
        // taxes.
        QTest::newRow("other ids stay apart")
            << Json::array({taxOf("1", "CGST", "2.5", "2.5")}) << Json::array({taxOf("2", "CGST", "2.5", "5")})
            << QStringList {"1 CGST 2.5 2.5", "2 CGST 2.5 5"};
    }
    void taxMerge()
    {
        QFETCH(Json, first);
        QFETCH(Json, second);
        QFETCH(QStringList, taxes);
        Json a = returnLine("1", "100");
        a["taxes_data"] = first;
        Json b = returnLine("2", "100");
        b["taxes_data"] = second;
        Json c = returnLine("3", "100");
        // This line is returned below. Its tax of 99 matches the id, name and rate used in several
        // rows, so it would show up in the sums if returned lines still counted.
        c["taxes_data"] = Json::array({taxOf("1", "CGST", "2.5", "99")});
        UpdateOrderState s = stateOf(Json::array({a, b, c}));
        s.toggle(2);
        QCOMPARE(taxTexts(s.taxCal()), taxes);
        // The order's own lines are left as they were.
        QCOMPARE(s.lines().at(0).taxes_data->at(0).taxValue, first[0]["tax_value"].get<std::string>().c_str());
    }

    // A line's tax halves are stored each in money and may miss its tax (6.66 + 6.66 of 13.33 on
    // 280.00 with 266.67 without tax); what the update sends still adds up to what is left to pay.
    void taxHalvesAddUpToTheLine_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("withoutTax");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("halves");
        // The tax is 280.00 - 266.67 = 13.33, but two halves of 6.66 make 13.32. The missing 0.01
        // goes to the first half.
        QTest::newRow("halves short by a unit") << "280.00"
                                                << "266.67"
                                                << "6.66"
                                                << "266.67" << QStringList {"6.67", "6.66"};
        // Here 135.00 - 128.58 = 6.42 is exactly twice 3.21, so the halves must go out unchanged.
        QTest::newRow("halves whole") << "135.00"
                                      << "128.58"
                                      << "3.21"
                                      << "128.58" << QStringList {"3.21", "3.21"};
        // Two halves of 6.67 make 13.34, which is 0.01 above the tax of 13.33. This time the
        // second half gives way and drops to 6.66.
        QTest::newRow("halves over by a unit") << "280.00"
                                               << "266.67"
                                               << "6.67"
                                               << "266.67" << QStringList {"6.67", "6.66"};
    }
    void taxHalvesAddUpToTheLine()
    {
        QFETCH(QString, price);
        QFETCH(QString, withoutTax);
        QFETCH(QString, half);
        QFETCH(QString, total);
        QFETCH(QStringList, halves);
        const std::string h = JsonText::toStd(half);
        Json kept = returnLine("1", "0");
        kept["price"] = JsonText::toStd(price);
        kept["price_without_tax"] = JsonText::toStd(withoutTax);
        kept["taxes_data"] = Json::array({taxOf("1", "CGST", "2.5", h.c_str()), taxOf("2", "SGST", "2.5", h.c_str())});
        Json returned = returnLine("2", "135.00");
        UpdateOrderState s = stateOf(Json::array({kept, returned}), "415.00");
        s.toggle(1);
        UpdatePaymentModeState pay(s.handOver());
        pay.getData();
        const Json body = pay.body();
        QCOMPARE(body["total_amt"].get<std::string>(), JsonText::toStd(total));
        QStringList sent;
        // The sum starts from the amount without tax and adds the tax values as sent, for example
        // 266.67 + 6.67 + 6.66 = 280.00.
        double sum = MoneyFigures::finiteNumber(total).value_or(0);
        for (const Json &t : body["taxes"]) {
            sent << QString::fromStdString(t["tax_value"].get<std::string>());
            sum += MoneyFigures::finiteNumber(sent.last()).value_or(0);
        }
        QCOMPARE(sent, halves);
        // Both sides are compared as money text, so the tiny error of adding doubles cannot fail
        // the test.
        QCOMPARE(PrintFormat::money(sum), QString::fromStdString(body["grand_total"].get<std::string>()));
    }

    // A remaining line whose amount does not read: its texts as stored, the total the error
    // text, and continue goes no further; returned, it no longer counts.
    void unreadableAmount()
    {
        Json bad = returnLine("2", "abc");
        UpdateOrderState s = stateOf(Json::array({returnLine("1", "100"), bad, returnLine("3", "50")}));
        QCOMPARE(s.rowText(1).total, u"abc"_qs);
        // Returning the first line leaves the unreadable one among those still to be paid for, and
        // next() must then report Unreadable ahead of Update.
        s.toggle(0);
        QVERIFY(!s.readable());
        QCOMPARE(s.totalText(), tr_("order_amount_unreadable"));
        QCOMPARE(s.next(), UpdateOrderState::Next::Unreadable);
        s.toggle(1);
        QVERIFY(s.readable());
        QCOMPARE(s.remainingTotal(), 50.0);
        QCOMPARE(s.next(), UpdateOrderState::Next::Update);
        // Every line returned cancels the order, which needs no amount.
        s.toggle(2);
        QCOMPARE(s.next(), UpdateOrderState::Next::CancelWhole);
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the generated .moc has
// to be included after it.
TAVIKORN_TEST_MAIN(TestUpdateOrderState)
#include "tst_updateorderstate.moc"
