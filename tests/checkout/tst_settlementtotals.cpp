/*
 * Puts a bill into SettlementTotals, acts on it as its form would by setting field texts and
 * choosing chips, payment modes and offers, and checks the figures and texts that result. The
 * tests start from setUpCart, which loads the cart, turns listening on and brings the figures up
 * to date, so a later setText is enough to move discount, charges, payable and change. Switches
 * that shape the first calculation, such as discountWithoutTax, itemDisc or roundOn, therefore
 * have to be set before setUpCart. Offers go through DBDiscount and are picked up by
 * setDiscountChip, so they must be stored before that call.
 */
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "catalog/DBDiscount.h"
#include "checkout/SettlementTotals.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QStringList>

namespace {

// The charge defaults to "0", so a mode adds nothing to the bill unless a test passes a percent of
// its own.
PaymentMode settlementMode(const QString &id, const QString &name, const QString &charge = QStringLiteral("0"))
{
    PaymentMode m;
    m.id = id;
    m.type = name;
    m.charge_per = charge;
    return m;
}

// The row is fixed except for its value, which is not worked out from tax_per: the caller has to
// pass an amount that suits its cart, for example 144 as 18 % of 800.
TaxInvoicePojo settlementTax(const QString &value)
{
    TaxInvoicePojo t;
    t.tax_id = QStringLiteral("1");
    t.tax_name = QStringLiteral("GST");
    t.tax_per = QStringLiteral("18");
    t.tax_value = value;
    return t;
}

// Mind the names: kind goes into the offer's type (such as "Bill Amount") and type goes into its
// discountType (such as "percentage"). Swapping the two arguments still compiles, since both are
// strings.
DiscountPojo settlementOffer(const QString &id, const QString &kind, const QString &type)
{
    DiscountPojo o;
    o.id = id;
    o.name = QStringLiteral("Offer ") + id;
    o.type = kind;
    o.discountType = type;
    // Zero amounts and a zero minimum make an offer that every bill reaches and that gives nothing
    // by itself. A test that sees a discount from it knows that the value came from what the test
    // filled in or from the customer's coupon.
    o.discountAmt = QStringLiteral("0");
    o.discountPercentage = QStringLiteral("0");
    o.billAmt = QStringLiteral("0");
    return o;
}

// A cart of G and S with the form listening, paid in cash.
void setUpCart(SettlementTotals &t, double grand, double sub, const QList<TaxInvoicePojo> &taxes = {})
{
    // The figures are in place before listening starts and before setDiscount runs, because the
    // calculation works from them.
    t.grandTotal = grand;
    t.subTotal = sub;
    // This is only the starting value. With roundOn set, for example, a grand total of 849.6 has
    // become a payable of 850 by the time this function ends.
    t.payable = grand;
    t.taxList = taxes;
    t.addCustomChips();
    t.listen(true);
    t.listenPackaging();
    t.paymentMode = settlementMode("1", "Cash");
    t.setDiscount();
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// once if there is no such slot. The test slots build their TestEnv before their SettlementTotals;
// locals are destroyed in reverse order, so the environment outlives the totals that work inside
// it.
class TestSettlementTotals : public QObject
{
    Q_OBJECT

private slots:
    // A typed discount: the amount, the percent and the payable, and the cut where a value is
    // more than the bill can give.
    void typedDiscount_data()
    {
        // "typed" is what goes into the field and "shown" what the field holds afterwards. They
        // differ exactly in the rows where the value is cut, as the cut is written back into the
        // field.
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("disAmt");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("payable");
        // G 944 (S 800 and a tax line of 144).
        QTest::newRow("10 % of G") << false << "per"
                                   << "10"
                                   << "10" << 94.4 << 10.0 << 849.6;
        // The discount is 10 % of 800, so 80, and the tax shrinks by the same percent from 144 to
        // 129.6. 720 + 129.6 gives 849.6, the same payable as 10 % of G, although the discount
        // amount differs.
        QTest::newRow("10 % of S, taxes scaled") << true << "per"
                                                 << "10"
                                                 << "10" << 80.0 << 10.0 << 849.6;
        QTest::newRow("percent above 100") << false << "per"
                                           << "150"
                                           << "100" << 944.0 << 100.0 << 0.0;
        // The percent is worked back from the amount: 94.4 of 944 is 10.
        QTest::newRow("amount on G") << false << "amount"
                                     << "94.4"
                                     << "94.4" << 94.4 << 10.0 << 849.6;
        // A cut amount is written back with one decimal, "944.0", while a cut percent comes back
        // as "100". The expected texts depend on that form.
        QTest::newRow("amount above G") << false << "amount"
                                        << "1200"
                                        << "944.0" << 944.0 << 100.0 << 0.0;
        // With the taxes left out the amount is cut to S, its percent's base.
        QTest::newRow("amount above S, switch on") << true << "amount"
                                                   << "900"
                                                   << "800.0" << 800.0 << 100.0 << 0.0;
        // A lone point is what the field holds while someone starts to type ".5". It has to count
        // as zero and stay in the field, or the decimals could not be typed.
        QTest::newRow("only a point") << false << "amount"
                                      << "."
                                      << "." << 0.0 << 0.0 << 944.0;
        QTest::newRow("zero") << false << "per"
                              << "0"
                              << "0" << 0.0 << 0.0 << 944.0;
    }
    // Sets one discount text, by percent or by amount, and checks that the amount, the percent and
    // the payable agree whichever of them was typed.
    void typedDiscount()
    {
        QFETCH(bool, withoutTax);
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        TestEnv env;
        SettlementTotals t;
        t.discountWithoutTax = withoutTax;
        setUpCart(t, 944, 800, {settlementTax("144")});
        SettlementText &field = kind == u"per" ? t.discountPerField : t.discountAmtField;
        // The kind is picked before the text is set, so that the text is handled under the right
        // kind, and it must match the field chosen in the line above.
        kind == u"per" ? t.discountAsPercent() : t.discountAsAmount();
        field.setText(typed);
        QTEST(field.text(), "shown");
        QFETCH(double, disAmt);
        QFETCH(double, percent);
        QFETCH(double, payable);
        // Values such as 94.4 and 849.6 have no exact binary form, so they are compared within a
        // small tolerance, and the value found is printed on failure.
        QVERIFY2(qAbs(t.dis_amt - disAmt) < 1e-9, qPrintable(QString::number(t.dis_amt)));
        QVERIFY2(qAbs(t.discountPercent - percent) < 1e-9, qPrintable(QString::number(t.discountPercent)));
        QVERIFY2(qAbs(t.payable - payable) < 1e-9, qPrintable(QString::number(t.payable)));
        // A discount of 100 % may bring a tax line down to nothing but not below. The dereference
        // relies on each discounted line having a tax_value.
        for (const TaxInvoicePojo &line : t.discountedTaxList)
            QVERIFY(line.tax_value->toDouble() >= 0);
    }

    // A figure cut to what the bill allows says so, and the totals follow the figure it was cut to:
    // G 944 on S 800. A cash tender far above the bill shows no change while it is refused.
    void aCapSaysSo_data()
    {
        QTest::addColumn<QString>("field"); // "amount", "per", "service" or "cash"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("payable");
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("most"); // what the message says; "" no message
        // The field shows the cut amount as "944.0" while the message gives it as "944.00", so the
        // two expected texts are kept in separate columns.
        QTest::newRow("discount above the bill") << "amount"
                                                 << "99999999999"
                                                 << "944.0" << 0.0 << 0.0 << "944.00";
        QTest::newRow("discount within the bill") << "amount"
                                                  << "94.4"
                                                  << "94.4" << 849.6 << 0.0 << "";
        QTest::newRow("percent above 100") << "per"
                                           << "150"
                                           << "100" << 0.0 << 0.0 << "100";
        // A service charge is limited by S, not by G: it is cut to 800, and the payable becomes
        // 944 + 800 = 1744.
        QTest::newRow("service charge above the subtotal") << "service"
                                                           << "99999999999"
                                                           << "800.00" << 1744.0 << 0.0 << "800.00";
        QTest::newRow("service charge within") << "service"
                                               << "56"
                                               << "56" << 1000.0 << 0.0 << "";
        // Unlike the discount and the service charge, the tender is not cut: its text stays as
        // typed and no message appears. Only the change is held at 0 instead of 999999999 - 944.
        QTest::newRow("cash far above the bill") << "cash"
                                                 << "999999999"
                                                 << "999999999" << 944.0 << 0.0 << "";
        QTest::newRow("cash with its change") << "cash"
                                              << "1000"
                                              << "1000" << 944.0 << 56.0 << "";
    }
    // One body serves four fields: it picks the field, sets the text, and then checks text,
    // payable, change and messages together.
    void aCapSaysSo()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, most);
        TestEnv env;
        // The hook is created before the totals, so it is there for any message raised while the
        // cart is set up as well as for the one caused by typing.
        RecordingUiHook ui;
        SettlementTotals t;
        setUpCart(t, 944, 800, {settlementTax("144")});
        // Cash needs no switch, because setUpCart already pays in cash. The other fields must
        // first have their kind chosen.
        SettlementText *text = &t.tenderedField;
        if (field == u"amount") {
            t.discountAsAmount();
            text = &t.discountAmtField;
        } else if (field == u"per") {
            t.discountAsPercent();
            text = &t.discountPerField;
        } else if (field == u"service") {
            t.serviceChargeAsAmount();
            text = &t.serviceChargeAmtField;
        }
        text->setText(typed);
        QTEST(text->text(), "shown");
        QFETCH(double, payable);
        QFETCH(double, change);
        QVERIFY2(qAbs(t.payable - payable) < 1e-9, qPrintable(QString::number(t.payable)));
        QVERIFY2(qAbs(t.changeDue - change) < 1e-9, qPrintable(QString::number(t.changeDue)));
        // The whole list is compared, so a message that appears twice, or one raised in a row that
        // expects none, fails as well.
        QCOMPARE(ui.messages, most.isEmpty() ? QStringList() : QStringList {tr_("value_capped").arg(most)});
    }

    // With the taxes left out, item discounts of 100 on S 800: a bill discount takes at most the
    // 700 the lines leave, and the amount due never goes below nothing.
    void billDiscountAfterItemDiscounts_data()
    {
        // Both rows must end at the same discount of 700, once from a percent and once from an
        // amount. A percent taken of the full 800 would give 800 and count the item discounts
        // twice.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100 %") << "per"
                               << "100"
                               << "100";
        QTest::newRow("an amount above the lines") << "amount"
                                                   << "800"
                                                   << "700.0";
    }
    void billDiscountAfterItemDiscounts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        TestEnv env;
        SettlementTotals t;
        t.discountWithoutTax = true;
        // itemDisc has to be there before the cart is set up, since it lowers the base of the bill
        // discount from 800 to 700.
        t.itemDisc = 100;
        setUpCart(t, 844, 800, {settlementTax("126")});
        SettlementText &field = kind == u"per" ? t.discountPerField : t.discountAmtField;
        kind == u"per" ? t.discountAsPercent() : t.discountAsAmount();
        field.setText(typed);
        QTEST(field.text(), "shown");
        QCOMPARE(t.dis_amt, 700.0);
        // Once the 700 is taken off, nothing but tax could be left to pay, so the payable has to
        // lie between 0 and the tax line of 126.
        QVERIFY2(t.payable >= 0, qPrintable(QString::number(t.payable)));
        QVERIFY(t.payable <= 126);
        // The total holds both kinds of discount: 100 on the items and 700 on the bill.
        QCOMPARE(t.totalDiscount, 800.0);
    }

    // With the taxes left out of the discount, the tax line itself must shrink by the bill's
    // percent, and it must do so in a copy.
    void percentScalesTheTaxLines()
    {
        TestEnv env;
        SettlementTotals t;
        t.discountWithoutTax = true;
        setUpCart(t, 944, 800, {settlementTax("144")});
        t.discountAsPercent();
        t.discountPerField.setText("10");
        QCOMPARE(t.dis_amt, 80.0);
        QCOMPARE(t.discountedTaxList.size(), 1);
        // The scaled line is a text with two decimals, 144 * 0.9 = "129.60", while taxList keeps
        // the full 144. Scaling taxList in place would make a second discount start from a tax
        // that is already reduced.
        QCOMPARE(t.discountedTaxList[0].tax_value, OptText("129.60"));
        QCOMPARE(t.taxList[0].tax_value, OptText("144"));
        QVERIFY(qAbs(t.taxTotal - 129.6) < 1e-9);
        QVERIFY(qAbs(t.payable - (800 - 80 + 129.6)) < 1e-9);
    }

    // An offer's percent gives way to its maximum: 20 % of 1000 would be 200, but maxAmtDiscount
    // holds it at 50. The percent is then worked back from the amount, so it reads 5 and not 20.
    void offerCapLimitsThePercent()
    {
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 1000, 1000);
        DiscountPojo offer = settlementOffer("4", "Bill Amount", "percentage");
        offer.discountPercentage = "20";
        offer.maxAmtDiscount = "50";
        t.chooseBillOffer(offer);
        QCOMPARE(t.dis_amt, 50.0);
        QCOMPARE(t.discountPercent, 5.0);
        QCOMPARE(t.payable, 950.0);
        // Taking the offer away must bring back the full payable, with nothing left over from the
        // cap.
        t.clearBillOffer();
        QCOMPARE(t.dis_amt, 0.0);
        QCOMPARE(t.payable, 1000.0);
    }

    // The service charge is taken of S, the mode's charge of everything before it.
    void serviceAndModeCharges()
    {
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 944, 800);
        t.serviceChargeAsPercent();
        // 10 % of S 800 is 80, not 94.4 as it would be of G; 944 + 80 = 1024.
        t.chooseServiceChargeChip("10");
        QCOMPARE(t.serviceCharge, 80.0);
        QCOMPARE(t.payable, 1024.0);

        // This is set before the mode is chosen, so that choosing the mode applies its charge: 2 %
        // of 1024 is 20.48, which gives 1044.48. The service charge is part of the base.
        t.paymentWiseCharges = "enable";
        t.choosePaymentMode(settlementMode("2", "Card", "2"));
        QVERIFY(qAbs(t.ptCharge - 20.48) < 1e-9);
        QVERIFY(qAbs(t.payable - 1044.48) < 1e-9);

        // Changing from percent to amount drops the charge of 80, so an old percent does not live
        // on under the new kind.
        t.serviceChargeAsAmount();
        QCOMPARE(t.serviceCharge, 0.0);
        // 944 + 56 = 1000, and the mode's 2 % is taken again on this new base, which gives 1020.
        t.serviceChargeAmtField.setText("56");
        QCOMPARE(t.serviceCharge, 56.0);
        QVERIFY(qAbs(t.payable - 1000 * 1.02) < 1e-9);
    }

    void customServiceChargeChip()
    {
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 944, 800);
        t.serviceChargeAsPercent();
        // The last chip is the one for a charge of one's own. Choosing it opens the typed percent
        // and charges nothing until something is typed; 5 then gives 40 of the 800.
        t.chooseServiceChargeChip(t.serviceChargeChips.last());
        QVERIFY(t.customServiceCharge);
        QCOMPARE(t.serviceCharge, 0.0);
        t.serviceChargePerField.setText("5");
        QCOMPARE(t.serviceCharge, 40.0);
        t.clearServiceChargeChip();
        QCOMPARE(t.serviceCharge, 0.0);
    }

    // Rounding changes the payable but keeps the difference, so that the bill can still be
    // explained: 849.6 becomes 850 and roundiff holds 0.4.
    void roundingKeepsTheDifference()
    {
        TestEnv env;
        // The rule is read from the settings, so it must be saved before setUpCart does the first
        // calculation.
        QVERIFY(
            KeyConst::saveString(SettingKey::RoundingInfo, "{\"rule_tag\":1,\"val_interval\":1,\"rounding_id\":7}"));
        SettlementTotals t;
        t.roundOn = true;
        setUpCart(t, 849.6, 720);
        QCOMPARE(t.payable, 850.0);
        QVERIFY(qAbs(t.roundiff - 0.4) < 1e-9);
        // The id is a number in the stored JSON but is kept as text. It sits in RoundHelper and
        // not in the totals object, so it is shared between totals objects.
        QCOMPARE(RoundHelper::lastRoundingId, QString("7"));
    }

    // An empty tender or a lone point counts as nothing tendered, and the change is then 0 and not
    // -472.
    void change_data()
    {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<double>("change");
        QTest::newRow("nothing") << "" << 0.0;
        QTest::newRow("only a point") << "." << 0.0;
        QTest::newRow("500 on 472") << "500" << 28.0;
    }
    void change()
    {
        QFETCH(QString, tendered);
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 472, 400);
        t.tenderedField.setText(tendered);
        QTEST(t.changeDue, "change");
    }

    // Chips and change belong to cash. Leaving cash must clear the chips, the tendered text and
    // the change together, or the 28 due on 500 would stay with a payment that has no change.
    void nonCashModeHasNoChips()
    {
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 472, 400);
        t.tenderedField.setText("500");
        QVERIFY(!t.amountChips.isEmpty());
        t.choosePaymentMode(settlementMode("2", "UPI"));
        QVERIFY(t.amountChips.isEmpty());
        QCOMPARE(t.tenderedField.text(), QString());
        QCOMPARE(t.changeDue, 0.0);
    }

    void amountChips_data()
    {
        QTest::addColumn<double>("payable");
        QTest::addColumn<QStringList>("chips");
        // The label is put in upper case because the chips show it that way and the lists are
        // compared text by text.
        const QString custom = SettlementTotals::customLabel().toUpper();
        QTest::newRow("123.45") << 123.45
                                << QStringList {"123.45", "123.00", "150.00", "200.00", "250.00", "300.00", "500.00",
                                       "2000.00", custom};
        // For 123.45 the list starts with the exact amount and then the whole amount 123.00. For
        // 120 those two would be the same text, so it may appear only once.
        QTest::newRow("120 once") << 120.0
                                  << QStringList {
                                         "120.00", "150.00", "200.00", "250.00", "300.00", "500.00", "2000.00", custom};
    }
    void amountChips()
    {
        QFETCH(double, payable);
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, payable, payable);
        QTEST(t.amountChips, "chips");
        // A chip acts like a typed tender: 150 on 123.45 leaves 26.55 as change, and on 120 it
        // leaves 30.
        t.chooseAmountChip("150.00");
        QVERIFY(qAbs(t.changeDue - (150 - payable)) < 1e-9);
        // The last chip asks for an amount of one's own, so it empties the field instead of
        // writing a value into it.
        t.chooseAmountChip(t.amountChips.last());
        QVERIFY(t.customAmount);
        QCOMPARE(t.tenderedField.text(), QString());
    }

    // The manual section shows only when nothing else gives the discount.
    void discountSection()
    {
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 1000, 1000);
        t.setDiscountChip();
        // No offer is stored yet, so the manual section is the only way left to give a discount.
        QVERIFY(t.offers.isEmpty());
        QVERIFY(t.showDiscount);

        DiscountPojo reached = settlementOffer("8", "Bill Amount", "amount");
        // The bill is 1000: a minimum of 500 is reached and one of 1500 is not, so only offer 8 is
        // expected in the list.
        reached.billAmt = "500";
        DiscountPojo tooHigh = settlementOffer("9", "Bill Amount", "amount");
        tooHigh.billAmt = "1500";
        QVERIFY(DBDiscount::addDiscount(reached) > 0);
        QVERIFY(DBDiscount::addDiscount(tooHigh) > 0);
        // The list does not follow the stored offers by itself; setDiscountChip has to be called
        // again after they change.
        t.setDiscountChip();
        QCOMPARE(t.offers.size(), 1);
        QCOMPARE(t.offers[0].id, OptText("8"));
        QVERIFY(!t.showDiscount);

        SettlementTotals applied;
        // With an offer id already on the bill, no offers are listed even though offer 8 is stored
        // and within reach, and the manual section stays hidden too.
        applied.offerId = "3";
        setUpCart(applied, 1000, 1000);
        applied.setDiscountChip();
        QVERIFY(applied.offers.isEmpty());
        QVERIFY(!applied.showDiscount);
    }

    // Loyalty offers within the customer's points join the bill offers; a table bill leaves out
    // free-item offers.
    void offersInReach_data()
    {
        QTest::addColumn<bool>("dineIn");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QStringList>("ids");
        // The ids are compared as a list, so their order counts as well as which offers are there.
        QTest::newRow("counter, no points") << false << "" << QStringList {"8", "10"};
        QTest::newRow("counter, 300 points") << false << "300" << QStringList {"8", "10", "11"};
        QTest::newRow("table bill, 300 points") << true << "300" << QStringList {"8", "11"};
    }
    // Stores four offers and checks which of them a bill of 1000 may use. 300 points reach the
    // loyalty offer that needs 200 but not the one that needs 500; empty points reach neither.
    void offersInReach()
    {
        QFETCH(bool, dineIn);
        QFETCH(QString, points);
        TestEnv env;
        DiscountPojo bill = settlementOffer("8", "Bill Amount", "amount");
        DiscountPojo freeItem = settlementOffer("10", "Bill Amount", "free_items");
        DiscountPojo loyalty = settlementOffer("11", "loyalty_points_wise", "percentage");
        loyalty.minimumLoyaltyBalance = "200";
        DiscountPojo outOfReach = settlementOffer("12", "loyalty_points_wise", "percentage");
        outOfReach.minimumLoyaltyBalance = "500";
        for (const DiscountPojo &o : {bill, freeItem, loyalty, outOfReach})
            QVERIFY(DBDiscount::addDiscount(o) > 0);
        // Whether it is a table bill is given when the totals are constructed, so the options are
        // filled first.
        SettlementTotals::Options options;
        options.dineIn = dineIn;
        SettlementTotals t(options);
        CustomerPojo customer("Asha", "9000");
        customer.points = points;
        t.loyaltyCust = customer;
        setUpCart(t, 1000, 1000);
        t.setDiscountChip();
        QStringList ids;
        for (const DiscountPojo &o : t.offers)
            ids.append(o.id.value_or(QString()));
        QTEST(ids, "ids");
        QVERIFY(!t.showDiscount);
    }

    // The coupon's value comes from the customer's data: 100 as a fixed amount, or 5 % of 1000,
    // which is 50. A coupon on items gives the bill itself no discount.
    void reeloCoupon_data()
    {
        QTest::addColumn<QVariantMap>("customer");
        QTest::addColumn<double>("disAmt");
        QTest::newRow("coupon on items") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "item"}, {"discount_type", "fixed"}, {"discount_value", "100"}}
                                         << 0.0;
        QTest::newRow("fixed bill coupon") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "bill"}, {"discount_type", "fixed"}, {"discount_value", "100"}}
                                           << 100.0;
        QTest::newRow("percent bill coupon") << QVariantMap {{"phone", "9000"}, {"coupon_code", "C1"},
            {"discount_on", "bill"}, {"discount_type", "percentage"}, {"discount_value", "5"}}
                                             << 50.0;
    }
    void reeloCoupon()
    {
        QFETCH(QVariantMap, customer);
        TestEnv env;
        // The stored offer has zero amounts, so a discount of 100 or 50 can only come from the
        // coupon.
        QVERIFY(DBDiscount::addDiscount(settlementOffer("20", "reelo_offer", "amount")) > 0);
        SettlementTotals t;
        t.reeloCust = customer;
        setUpCart(t, 1000, 1000);
        t.setDiscountChip();
        QTEST(t.dis_amt, "disAmt");
        // The manual section is hidden in all three rows, also where the coupon leaves the bill
        // discount at 0.
        QVERIFY(!t.showDiscount);
    }

    void volmRedeemsItsPoints()
    {
        TestEnv env;
        QVERIFY(DBDiscount::addDiscount(settlementOffer("30", "volm_offer", "amount")) > 0);
        SettlementTotals t;
        t.volmCust = QVariantMap {{"phone", "9000"}, {"redeem_point", "120"}};
        setUpCart(t, 1000, 1000);
        t.setDiscountChip();
        // The points to redeem become the amount of the bill offer one to one, replacing the
        // stored "0": 120 points take 120 off, and 1000 becomes 880.
        QCOMPARE(t.billOffer->discountAmt, OptText("120"));
        QCOMPARE(t.dis_amt, 120.0);
        QCOMPARE(t.payable, 880.0);
        QVERIFY(!t.showDiscount);
    }

    // Packaging counts for a delivery, and for a take-away only with pack_takeaway.
    void packaging()
    {
        TestEnv env;
        SettlementTotals t;
        setUpCart(t, 500, 500);
        // Neither a delivery nor pack_takeaway is set here, so the text is accepted but adds
        // nothing to the payable.
        t.packagingField.setText("20");
        QCOMPARE(t.payable, 500.0);
        t.deliveryOrderMode = true;
        // The new text after the switch is what carries the charge into the payable: 500 + 25 =
        // 525. The 20 typed earlier is replaced, not added.
        t.packagingField.setText("25");
        QCOMPARE(t.payable, 525.0);
    }
};

// The Q_OBJECT class is defined in this source file, so the output of moc has to be included below
// it; without that the build lacks the class's meta-object code.
TAVIKORN_TEST_MAIN(TestSettlementTotals)
#include "tst_settlementtotals.moc"
