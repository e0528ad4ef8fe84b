// The cart's totals and tax summary worked out from its rows.
#include "CartLineFixtures.h"
#include "TestMain.h"
#include "core/PrintFormat.h"
#include "orderentry/CartTotals.h"

using namespace CartLineFixtures;

namespace {

const QString cardOfferType = QStringLiteral("membership_card_wise");

// The lines are taken by reference because compute() writes back into them through the rows: tax
// values, and in a card run the offer and its discount. Tests read those from their own list
// afterwards.
CartTotals totalsOf(QList<DishOrderPojo> &lines, const CartTotals::Options &options = {})
{
    return CartTotals::compute(rowsOf(lines), options);
}

// Puts each entry on one line as id, name, rate and value, with "-" for a missing field, so that a
// whole summary can be compared at once.
QStringList taxTexts(const QList<TaxInvoicePojo> &list)
{
    QStringList out;
    for (const TaxInvoicePojo &t : list)
        out << t.tax_id.value_or(u"-"_qs) + u' ' + t.tax_name.value_or(u"-"_qs) + u' ' + t.tax_per.value_or(u"-"_qs)
                + u' ' + t.tax_value.value_or(u"-"_qs);
    return out;
}

} // namespace

// Lines are built with their id, quantity, price, price without tax, tax per portion and list of
// taxes. Each test runs them through CartTotals and compares the money, the tax summary and what
// was written back to the lines.
class TestCartTotals : public QObject
{
    Q_OBJECT
private slots:
    // Clears the decimal source before each test, so a source set elsewhere cannot change how the
    // amounts are written.
    void init() { PrintFormat::setDecimalSource({}); }

    void oneTaxIdOverTwoLinesIsOneEntry()
    {
        QList<DishOrderPojo> lines {line("1", 1, "105", "100", "5", {tax("1", "VAT", "5")}),
            line("2", 2, "110", "100", "10", {tax("1", "VAT", "10")})};
        // The first line has 1 x 5 tax and the second 2 x 10, which makes 25 under one id. The
        // subtotal is 100 + 200 without tax, the grand total 105 + 220 with it.
        const CartTotals t = totalsOf(lines);
        // The rate stays the first line's; the value is both shares.
        QCOMPARE(taxTexts(t.taxList), QStringList {"1 VAT 5 25.0"});
        QCOMPARE(lines[0].taxlist->first().taxValue, u"5.0"_qs);
        QCOMPARE(lines[1].taxlist->first().taxValue, u"20.0"_qs);
        QCOMPARE(t.subTotal, 300.0);
        QCOMPARE(t.grandTotal, 325.0);
        QCOMPARE(t.totalQty, 3);
        QCOMPARE(t.totalItems, 2);
        // With no discount the text is a plain "0", not "0.00".
        QCOMPARE(t.itemDisc, u"0"_qs);
        QVERIFY(!t.setItemOffer);
    }

    void twoTaxesShareTheRowTaxByRate()
    {
        // The row's tax of 17 is shared out by rate, 5 parts to 12, so the two entries add up to
        // 17 again.
        QList<DishOrderPojo> lines {line("1", 1, "117", "100", "17", {tax("1", "CGST", "5"), tax("2", "SGST", "12")})};
        const CartTotals t = totalsOf(lines);
        QCOMPARE(taxTexts(t.taxList), (QStringList {"1 CGST 5 5.0", "2 SGST 12 12.0"}));
    }

    void lineDiscountPercentLowersOnlyTheTax()
    {
        // Tax is 2 x 10 = 20, less 10 per cent = 18. The subtotal stays at 200, and the grand
        // total is 220 - 22 = 198.
        QList<DishOrderPojo> lines {line("1", 2, "110", "100", "10", {tax("1", "VAT", "10")})};
        lines[0].discper = u"10"_qs;
        lines[0].tot_disc = u"22.00"_qs;
        const CartTotals t = totalsOf(lines);
        QCOMPARE(taxTexts(t.taxList), QStringList {"1 VAT 10 18.0"});
        // The money discount comes off the grand total as a whole.
        QCOMPARE(t.grandTotal, 198.0);
        QCOMPARE(t.subTotal, 200.0);
        QCOMPARE(t.itemDisc, u"22.00"_qs);
        QVERIFY(t.setItemOffer);
    }

    void discountsNeverPassTheGrandTotal()
    {
        // The discounts come to 150 on a cart of 100. They are held at 100.00, so the grand total
        // stops at zero and the discount reported is the one really taken off.
        QList<DishOrderPojo> lines {line("1", 1, "50", "50", "0"), line("2", 1, "50", "50", "0")};
        lines[0].tot_disc = u"100"_qs;
        lines[1].tot_disc = u"50"_qs;
        const CartTotals t = totalsOf(lines);
        QCOMPARE(t.grandTotal, 0.0);
        QCOMPARE(t.itemDisc, u"100.00"_qs);
        QVERIFY(t.setItemOffer);
    }

    void noPriceWithoutTaxMeansNoTaxes_data()
    {
        // Neither text can be read as a number, so both count as having no price without tax.
        QTest::addColumn<QString>("priceWt");
        QTest::newRow("empty") << "";
        QTest::newRow("only a point") << ".";
    }

    void noPriceWithoutTaxMeansNoTaxes()
    {
        QFETCH(QString, priceWt);
        QList<DishOrderPojo> lines {line("1", 3, "11", priceWt, "1", {tax("1", "VAT", "10")})};
        const CartTotals t = totalsOf(lines);
        // Without that price the subtotal uses the full one, 3 x 11 = 33, the same as the grand
        // total.
        QCOMPARE(t.subTotal, 33.0);
        QCOMPARE(t.grandTotal, 33.0);
        QVERIFY(t.taxList.isEmpty());
        // The line's tax entry is set to "0" even though the summary leaves it out.
        QCOMPARE(lines[0].taxlist->first().taxValue, u"0"_qs);
    }

    void anOfferIsListedOnce()
    {
        // The third line repeats the first one's offer and adds nothing. Ids and names are listed
        // in the order the offers are first met, so the two texts match entry by entry.
        const QString happy = offer("7", "Happy hour", "item_wise", "percentage", "10");
        QList<DishOrderPojo> lines {line("1", 1, "10", "10", "0"), line("2", 1, "10", "10", "0"),
            line("3", 1, "10", "10", "0"), line("4", 1, "10", "10", "0")};
        lines[0].offer = happy;
        lines[1].offer = offer("17", "Combo", "item_wise", "amount", "2");
        lines[2].offer = happy;
        // "1" is part of neither "17" nor "7".
        lines[3].offer = offer("1", "Lunch", "item_wise", "percentage", "5");
        const CartTotals t = totalsOf(lines);
        QCOMPARE(t.offerId, u"7,17,1"_qs);
        QCOMPARE(t.offerName, u"Happy hour,Combo,Lunch"_qs);
    }

    void offerPercentLowersTheTax_data()
    {
        // tax is what is left of 2 x 10 = 20 once the offer's percentage is taken off.
        QTest::addColumn<QString>("discountType");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tax");
        QTest::newRow("percentage") << "percentage"
                                    << "20"
                                    << "16.0";
        // An amount becomes a percentage of the price with tax: 25 of 100 is 25 per cent, which
        // leaves 15. Measured against the 90 without tax it would leave less.
        QTest::newRow("amount of a 100 price") << "amount"
                                               << "25"
                                               << "15.0";
        QTest::newRow("percentage without a value") << "percentage"
                                                    << ""
                                                    << "20.0";
        // Only the kinds "percentage" and "amount" lower the tax in this table; "flat" leaves it
        // whole.
        QTest::newRow("another kind") << "flat"
                                      << "30"
                                      << "20.0";
        // More off than the price leaves no tax, never a negative one.
        QTest::newRow("amount above the price") << "amount"
                                                << "150"
                                                << "0.0";
        QTest::newRow("percentage above 100") << "percentage"
                                              << "120"
                                              << "0.0";
    }

    void offerPercentLowersTheTax()
    {
        QFETCH(QString, discountType);
        QFETCH(QString, amount);
        QFETCH(QString, tax);
        // The fixture's tax() is named in full because the local variable tax hides it here.
        QList<DishOrderPojo> lines {line("1", 2, "100", "90", "10", {CartLineFixtures::tax("1", "VAT", "11")})};
        lines[0].offer = offer("5", "Deal", "item_wise", discountType, amount);
        // An offer's per cent comes from the offer, not from the line's own.
        lines[0].discper = u"50"_qs;
        QCOMPARE(taxTexts(totalsOf(lines).taxList), QStringList {"1 VAT 11 " + tax});
    }

    // A buy-and-get line's tax falls with the part of it given free: the taxes add up to the
    // tax in what is charged.
    void aBuyAndGetLineCarriesTheTaxOfWhatIsPaid_data()
    {
        // Each line carries 2 x 10 = 20 tax, and the second one costs 200. With 200 off it is all
        // free and adds nothing; with 100 off half is paid and it adds 10; with 0 off it adds the
        // full 20.
        QTest::addColumn<QString>("totDisc");
        QTest::addColumn<QString>("tax");
        QTest::newRow("given free") << "200.00" << "20.0";
        QTest::newRow("one of two free") << "100.00" << "30.0";
        QTest::newRow("the paid side") << "0" << "40.0";
    }
    void aBuyAndGetLineCarriesTheTaxOfWhatIsPaid()
    {
        QFETCH(QString, totDisc);
        QFETCH(QString, tax);
        QList<DishOrderPojo> lines {line("1", 2, "110", "100", "10", {CartLineFixtures::tax("1", "VAT", "10")}),
            line("2", 2, "100", "90", "10", {CartLineFixtures::tax("1", "VAT", "10")})};
        // The offer has no amount of its own, so the free part has to come from the line's total
        // discount.
        lines[1].offer = offer("9", "Two for one", "item_wise", "bogo", "");
        lines[1].tot_disc = totDisc;
        const CartTotals t = totalsOf(lines);
        QCOMPARE(taxTexts(t.taxList), QStringList {"1 VAT 10 " + tax});
        // 420 is 2 x 110 + 2 x 100, both lines before the discount.
        QCOMPARE(t.grandTotal, 420.0 - totDisc.toDouble());
    }

    void aFreeLineOfferGivesNoPercent()
    {
        // An amount offer on a line priced 0 has no per cent to give, not an endless one.
        QList<DishOrderPojo> lines {line("1", 1, "0", "0", "2", {tax("1", "VAT", "5")})};
        // 3 as a part of a price of 0 would be a division by zero. It counts as 0 per cent, so the
        // tax of 2 stays whole.
        lines[0].offer = offer("5", "Free", "item_wise", "amount", "3");
        QCOMPARE(taxTexts(totalsOf(lines).taxList), QStringList {"1 VAT 5 2.0"});
    }

    void aCardOfferCountsOnlyInACardRun()
    {
        QList<DishOrderPojo> lines {line("1", 1, "110", "100", "10", {tax("1", "VAT", "10")})};
        lines[0].offer = offer("3", "Gold card", cardOfferType, "percentage", "10");
        lines[0].tot_disc = u"5.00"_qs;

        // A separate copy, since compute() writes into the lines it is given and the card run
        // below must start from untouched ones.
        QList<DishOrderPojo> plainRun = lines;
        const CartTotals plain = totalsOf(plainRun);
        // Outside a card run the offer is passed over completely: no money off, no entry in the
        // offer list and no cut in the tax.
        QCOMPARE(plain.grandTotal, 110.0);
        QCOMPARE(plain.itemDisc, u"0"_qs);
        QVERIFY(plain.offerId.isEmpty());
        QCOMPARE(taxTexts(plain.taxList), QStringList {"1 VAT 10 10.0"});

        CartTotals::Options card;
        card.cardRun = true;
        const CartTotals carded = totalsOf(lines, card);
        // In a card run all three follow: 110 - 5 = 105, the offer is listed, and the tax of 10
        // falls by 10 per cent to 9.
        QCOMPARE(carded.grandTotal, 105.0);
        QCOMPARE(carded.itemDisc, u"5.00"_qs);
        QCOMPARE(carded.offerId, u"3"_qs);
        QCOMPARE(carded.offerName, u"Gold card"_qs);
        QCOMPARE(taxTexts(carded.taxList), QStringList {"1 VAT 10 9.0"});
    }

    void aCardRunPutsTheCardPricesOnTheRows_data()
    {
        // The discount is per portion and capped by the price of 10. For two portions, 3 gives
        // 6.00, and 15 counts as 10 and gives 20.00.
        QTest::addColumn<QString>("discountAmount");
        QTest::addColumn<QString>("totDiscount");
        QTest::newRow("discount below the price") << "3"
                                                  << "6.00";
        QTest::newRow("discount above the price") << "15"
                                                  << "20.00";
    }

    void aCardRunPutsTheCardPricesOnTheRows()
    {
        QFETCH(QString, discountAmount);
        QFETCH(QString, totDiscount);
        // The offer's own amount is 0, so the discount expected can only come from the dish's
        // discountAmount.
        const QString cardOffer = offer("3", "Gold card", cardOfferType, "amount", "0");
        QStringList asked;
        CartTotals::Options card;
        card.cardRun = true;
        // Stands in for the lookup of a dish's card price and notes the ids it is asked for, which
        // shows that each row is looked up once and in order.
        card.membershipDish = [&](const QString &dishId) {
            asked << dishId;
            DishPojo dish;
            dish.dishid = dishId;
            if (dishId == u"1"_qs) {
                dish.offers = cardOffer;
                dish.discountAmount = discountAmount;
            } else {
                // Another kind of offer is not the card's.
                dish.offers = offer("8", "Lunch", "item_wise", "percentage", "10");
                dish.discountAmount = u"1"_qs;
            }
            return dish;
        };
        QList<DishOrderPojo> lines {line("1", 2, "10", "10", "0"), line("2", 1, "10", "10", "0")};
        const CartTotals t = totalsOf(lines, card);
        QCOMPARE(asked, (QStringList {"1", "2"}));
        QCOMPARE(lines[0].offer, OptText(cardOffer));
        QCOMPARE(lines[0].tot_disc, OptText(totDiscount));
        // The second dish has an offer of another kind, so its line gets neither the offer nor the
        // discount of 1 that comes with it.
        QVERIFY(!lines[1].offer && !lines[1].tot_disc);
        QCOMPARE(t.itemDisc, totDiscount);
        // 30 is 2 x 10 + 10 before the card discount.
        QCOMPARE(t.grandTotal, 30 - totDiscount.toDouble());
    }

    void aSentLineHoldsItsTotal_data()
    {
        // share is the tax expected in the summary, which depends on dineinOnline.
        QTest::addColumn<bool>("dineinOnline");
        QTest::addColumn<QString>("share");
        // Tables held on the service: the line carries its tax as an amount.
        QTest::newRow("tables on the service") << true << "21.5";
        QTest::newRow("tables on the terminal") << false << "20.0";
    }

    void aSentLineHoldsItsTotal()
    {
        QFETCH(bool, dineinOnline);
        QFETCH(QString, share);
        // The tax entry's amount of 21.5 differs on purpose from the 20 between 220 and 200, so
        // the result shows which of the two was used.
        QList<DishOrderPojo> lines {line("1", 2, "220", "200", "10", {tax("1", "VAT", "10", "21.5")})};
        lines[0].isnew = false;
        CartTotals::Options options;
        options.dineinOnline = dineinOnline;
        const CartTotals t = totalsOf(lines, options);
        // A sent line's price is already the total for both portions. It is added as it stands;
        // multiplied by the quantity it would be 440.
        QCOMPARE(t.grandTotal, 220.0);
        QCOMPARE(t.subTotal, 200.0);
        QCOMPARE(t.totalQty, 2);
        QCOMPARE(taxTexts(t.taxList), QStringList {"1 VAT 10 " + share});
    }

    void anOfferThatIsNoMapCountsAsNone()
    {
        // The free line of a complimentary offer carries only the offer's id.
        QList<DishOrderPojo> lines {line("1", 1, "110", "100", "10", {tax("1", "VAT", "10")})};
        // "12" is valid JSON but a number, not a map, so there is no offer to list. The line's own
        // 50 per cent then applies to the tax, 10 down to 5, and its discount of 55 still comes
        // off the 110.
        lines[0].offer = u"12"_qs;
        lines[0].discper = u"50"_qs;
        lines[0].tot_disc = u"55"_qs;
        const CartTotals t = totalsOf(lines);
        QVERIFY(t.offerId.isEmpty());
        QCOMPARE(t.itemDisc, u"55.00"_qs);
        QCOMPARE(t.grandTotal, 55.0);
        QCOMPARE(taxTexts(t.taxList), QStringList {"1 VAT 10 5.0"});
    }

    void nothingIsRounded()
    {
        // 0.2 x 3 is slightly above 0.6 in binary floating point, and two equal rates halve it,
        // which gives the long values expected below.
        QList<DishOrderPojo> lines {
            line("1", 3, "4.1", "3.9", "0.2", {tax("1", "VAT", "2.5"), tax("2", "CESS", "2.5")}),
            line("2", 1, "1.1", "1.1", "0"), line("3", 1, "2.2", "2.2", "0")};
        const CartTotals t = totalsOf(lines);
        QCOMPARE(t.grandTotal, 3 * 4.1 + 1.1 + 2.2);
        // QCOMPARE on doubles allows a small difference, so the text with all its digits is
        // compared as well. A rounding step anywhere, or adding the rows in another order, could
        // change the last digits.
        QCOMPARE(JsonText::number(t.grandTotal), u"15.599999999999998"_qs);
        QCOMPARE(
            taxTexts(t.taxList), (QStringList {"1 VAT 2.5 0.30000000000000004", "2 CESS 2.5 0.30000000000000004"}));
    }

    void aSummaryEntryAsJson()
    {
        TaxInvoicePojo entry {.tax_id = u"3"_qs, .tax_name = u"VAT"_qs, .tax_per = u"5"_qs, .tax_value = u"1.25"_qs};
        // Lists the pairs as key=value in the object's own order, so a key that should not be
        // there shows up too.
        const auto keysAndValues = [](const Json &j) {
            QStringList out;
            for (const auto &item : j.items())
                out << JsonText::fromStd(item.key()) + u'=' + JsonText::text(item.value());
            return out;
        };
        QCOMPARE(
            keysAndValues(entry.toJson()), (QStringList {"tax_id=3", "tax_name=VAT", "tax_per=5", "tax_value=1.25"}));
        // A field without a value is left out of the object, not written as null or as an empty
        // text.
        entry.tax_id.reset();
        QCOMPARE(keysAndValues(entry.toJson()), (QStringList {"tax_name=VAT", "tax_per=5", "tax_value=1.25"}));
    }

    void aPackageLineIsNoted()
    {
        // The flag is set on the second line alone: one package line anywhere in the cart is
        // enough.
        QList<DishOrderPojo> lines {line("1", 1, "10", "10", "0"), line("2", 1, "500", "500", "0")};
        QVERIFY(!totalsOf(lines).isPackExist);
        lines[1].packageflag = u"true"_qs;
        QVERIFY(totalsOf(lines).isPackExist);
    }
};

TAVIKORN_TEST_MAIN(TestCartTotals)
#include "tst_carttotals.moc"
