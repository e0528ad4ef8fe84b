// A settled bill as the printer takes it: its money rows add up to its total, and the two halves
// of a tax to the tax, whatever the service charge, card charge and cash rounding leave over.
#include "CartLineFixtures.h"
#include "CashPrintFixture.h"
#include "SettlementFixtures.h"
#include "checkout/OrderRecordBuilder.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "orderentry/CartTotals.h"

#include <QRegularExpression>

using namespace SettlementFixtures;

namespace {

// The money at the end of a printed row, in hundredths.
qint64 rowCents(const QString &line)
{
    // Runs of spaces are collapsed first, so the last word is the amount column: "SUBTOTAL
    // 276.19" gives 27619. Whole hundredths keep the sums exact, where adding doubles would drift.
    // A row that does not end in a number counts as 0.
    const QString last = line.simplified().section(u' ', -1);
    return std::llround(last.toDouble() * 100);
}

// A counter line of the demo's menu with CGST and SGST of 2.5 % each in its price.
DishOrderPojo gstLine(
    const QString &dishId, int qty, const QString &price, const QString &priceWt, const QString &unitTax)
{
    // The prices and the tax are for one unit: two of 210.30 come to 420.60, made up of 400.58
    // without tax and 20.02 of tax.
    DishOrderPojo l = CartLineFixtures::line(dishId, qty, price, priceWt, unitTax,
        {CartLineFixtures::tax(u"1"_qs, u"CGST"_qs, u"2.5"_qs, u"1"_qs),
            CartLineFixtures::tax(u"2"_qs, u"SGST"_qs, u"2.5"_qs, u"1"_qs)});
    l.isnew = true;
    l.priceperdish = price;
    l.priceper_without_tax = priceWt;
    return l;
}

} // namespace

// Both tests follow one path: fill a dialog state, let setDiscount() work out the sale, build the
// order record, print it and read the amounts back from the paper. The first feeds the totals in
// directly to reach awkward fractions; the second gets them from CartTotals, so that free items
// and bill discounts pass through the real cart sums.
class TestBillRowsAddUp : public QObject
{
    Q_OBJECT

private slots:
    void rowsAddUpToTheTotal_data()
    {
        QTest::addColumn<double>("subTotal");
        QTest::addColumn<double>("grandTotal");
        QTest::addColumn<double>("half");
        QTest::addColumn<QString>("serviceChip");
        QTest::addColumn<QString>("cardPercent");
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<QString>("total");
        // A half of 6.904762 rounds to 6.90 by itself, and twice that is 13.80, a hundredth short
        // of the tax of 13.81. The first half is therefore expected to take the difference: 6.91
        // and 6.90.
        QTest::addColumn<QStringList>("halves");

        // 290 with 5 % inside: a tax of 13.81 whose halves are 6.905 each.
        QTest::newRow("halves of a tax in the price") << 276.190476 << 290.0 << 6.904762 << ""
                                                      << "" << false << "290.00" << QStringList {"6.91", "6.90"};
        // Ten per cent of the subtotal 302.45 is 30.245, which brings 317.57 to 347.815, and
        // rounding to the 0.5 interval gives 348.00.
        QTest::newRow("service charge and rounding") << 302.45 << 317.57 << 7.56 << "10"
                                                     << "" << true << "348.00" << QStringList {"7.56", "7.56"};
        QTest::newRow("card charge and rounding") << 300.0 << 315.0 << 7.5 << ""
                                                  << "1.5" << true << "319.50" << QStringList {"7.50", "7.50"};
        // The card charge is worked on the total with the service charge in it: 290 plus 27.62 is
        // 317.62, 1.5 % of that is 4.76, and 322.38 rounds to 322.50. Worked on 290 alone it would
        // end at 322.00.
        QTest::newRow("service, card, rounding and halves")
            << 276.190476 << 290.0 << 6.904762 << "10"
            << "1.5" << true << "322.50" << QStringList {"6.91", "6.90"};
    }
    void rowsAddUpToTheTotal()
    {
        QFETCH(double, subTotal);
        QFETCH(double, grandTotal);
        QFETCH(double, half);
        QFETCH(QString, serviceChip);
        QFETCH(QString, cardPercent);
        QFETCH(bool, rounding);
        QFETCH(QStringList, halves);

        CashPrintFixture f;
        f.useCashPrinter(QStringLiteral("1"));
        CashPrintFixture::set("print_extra_charge", true);
        CashPrintFixture::set("print_amount", false);
        // The rule is stored for every row, and roundOn below decides whether it applies; the
        // first row stays at 290.00 without it.
        KeyConst::saveString(SettingKey::RoundingInfo, QStringLiteral("{\"rule_tag\":\"1\",\"val_interval\":0.5}"));

        auto state = dialogState({}, grandTotal);
        state->subTotal = subTotal;
        const QString halfText = JsonText::number(half);
        state->taxList = {{.tax_id = u"1"_qs, .tax_name = u"CGST"_qs, .tax_per = u"2.5"_qs, .tax_value = halfText},
            {.tax_id = u"2"_qs, .tax_name = u"SGST"_qs, .tax_per = u"2.5"_qs, .tax_value = halfText}};
        state->roundOn = rounding;
        if (!serviceChip.isEmpty()) {
            state->serviceChargeKind = u"per"_qs;
            state->serviceChargeChip = serviceChip;
        }
        if (!cardPercent.isEmpty()) {
            PaymentMode card = mode(u"2"_qs, u"Card"_qs);
            card.charge_per = cardPercent;
            state->paymentMode = card;
            state->paymentWiseCharges = u"enable"_qs;
        }
        state->setDiscount();

        QString error;
        // The cart line is the same in all rows, even where the subtotal is not 276.19. The
        // expected totals follow the amounts set on the state.
        const auto built = OrderRecordBuilder::build(*state, {}, {cartLine("1", "1", "290", "276.19")}, std::nullopt,
            QDateTime(QDate(2026, 12, 15), QTime(9, 30)), &error);
        QVERIFY2(built, qPrintable(error));
        const QStringList lines = f.lines(u"p_placeorder"_qs, {.orderJson = built->record});

        // The list's search matches a whole line.
        const qsizetype from = lines.indexOf(QRegularExpression(u"SUBTOTAL .*"_qs));
        // As a whole line has to match, this pattern passes over the SUBTOTAL row. Requiring `to`
        // to be greater than `from` also catches a missing total, whose index is -1.
        const qsizetype to = lines.indexOf(QRegularExpression(u"TOTAL .*"_qs));
        QVERIFY2(from >= 0 && to > from, qPrintable(lines.join(u'\n')));
        qint64 sum = 0;
        QStringList taxes;
        // Takes in the subtotal and every row down to the total, so an extra charge printed there
        // without being part of the total would show up as a difference.
        for (qsizetype i = from; i < to; ++i) {
            sum += rowCents(lines.at(i));
            if (lines.at(i).contains(u"GST @"_qs))
                taxes << lines.at(i).simplified().section(u' ', -1);
        }
        QCOMPARE(taxes, halves);
        QTEST(lines.at(to).simplified().section(u' ', -1), "total");
        QVERIFY2(sum == rowCents(lines.at(to)), qPrintable(lines.mid(from, to - from + 1).join(u'\n')));
        // What is stored and sent carries the decimal places too.
        const Json j = built->record.toJson(true);
        for (const char *key : {"service_charge", "grand_total"}) {
            const QString text = JsonText::get(j, key, QString(), true);
            // An absent charge is accepted, but a present one needs two decimals: "348.00" passes,
            // while "348.0" and "348" do not.
            QVERIFY2(text.isEmpty() || text.section(u'.', 1).size() == 2, qPrintable(text));
        }
    }

    // Beside a discount the rows add up too: subtotal, taxes and rounding to the amount, and the
    // amount less the discount to the total. A free item's tax is not charged, and a discount on
    // the grand total lowers the taxes with it: the discount row shows the part that is no tax.
    void rowsAddUpBesideADiscount_data()
    {
        QTest::addColumn<bool>("freeItems"); // two burgers bring a free Honey Chilli Potato and Iced Tea
        QTest::addColumn<QString>("billPercent");
        QTest::addColumn<bool>("withoutTax"); // discounts are worked on prices without tax
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("discount");

        // The free items cancel out, leaving two burgers at 420.60, rounded to 420.50. The
        // discount row shows the free items' prices without tax, 219.05 plus 104.76, in both tax
        // settings.
        QTest::newRow("free items, discount with tax") << true << "" << false << "420.50"
                                                       << "323.81";
        QTest::newRow("free items, discount without tax") << true << "" << true << "420.50"
                                                          << "323.81";
        // Ten per cent off 420.60 leaves 378.54, rounded to 378.50. The discount row shows 10 % of
        // the untaxed 400.58, which is 40.06; the rest of the reduction is in the lower taxes.
        QTest::newRow("bill discount on the grand total") << false << "10" << false << "378.50"
                                                          << "40.06";
        QTest::newRow("bill discount without tax") << false << "10" << true << "378.50"
                                                   << "40.06";
        // The two discounts share one row: 323.81 for the free items plus 40.06 for the bill makes
        // 363.87.
        QTest::newRow("free items and a bill discount") << true << "10" << false << "378.50"
                                                        << "363.87";
    }
    void rowsAddUpBesideADiscount()
    {
        QFETCH(bool, freeItems);
        QFETCH(QString, billPercent);
        QFETCH(bool, withoutTax);

        CashPrintFixture f;
        f.useCashPrinter(QStringLiteral("1"));
        // The same choice also goes into the cart options and the dialog state below. The three
        // have to agree, or the cart and the form would work their discounts on different prices.
        KeyConst::saveVal(SettingKey::DiscountPriceWithoutTax, withoutTax);
        KeyConst::saveString(SettingKey::RoundingInfo, QStringLiteral("{\"rule_tag\":\"1\",\"val_interval\":0.5}"));

        QList<DishOrderPojo> lines {gstLine(u"11"_qs, 2, u"210.30"_qs, u"200.29"_qs, u"10.01"_qs)};
        if (freeItems) {
            const QString bogo = CartLineFixtures::offer(
                u"501"_qs, u"Two burgers, free fries"_qs, u"item_wise"_qs, u"bogo"_qs, QString());
            for (const auto &[id, price, priceWt, tax] :
                {std::tuple {"21", "230.00", "219.05", "10.95"}, std::tuple {"22", "110.00", "104.76", "5.24"}}) {
                DishOrderPojo free = gstLine(QString::fromLatin1(id), 1, QString::fromLatin1(price),
                    QString::fromLatin1(priceWt), QString::fromLatin1(tax));
                free.offer = bogo;
                // The discount equals the item's whole price on the basis in use, with or without
                // tax, which is what makes the item free.
                free.tot_disc = QString::fromLatin1(withoutTax ? priceWt : price);
                lines << free;
            }
        }
        CartTotals::Options options;
        options.discountWithoutTax = withoutTax;
        const CartTotals cart = CartTotals::compute(CartLineFixtures::rowsOf(lines), options);

        auto state = dialogState({}, cart.grandTotal);
        state->subTotal = cart.subTotal;
        state->itemDisc = CartTotals::numberOf(cart.itemDisc);
        state->setItemOffer = cart.setItemOffer;
        state->offerId = cart.offerId;
        state->offerName = cart.offerName;
        state->taxList = cart.taxList;
        state->discountWithoutTax = withoutTax;
        state->roundOn = true;
        state->listen(false);
        // Percent is selected before the chip, so that "10" is taken as ten per cent of the bill
        // and not as an amount of 10.
        state->discountAsPercent();
        if (!billPercent.isEmpty())
            state->chooseDiscountChip(billPercent);
        state->setDiscount();

        QString error;
        const auto built = OrderRecordBuilder::build(
            *state, {}, lines, std::nullopt, QDateTime(QDate(2026, 12, 15), QTime(9, 30)), &error);
        QVERIFY2(built, qPrintable(error));
        const QStringList printed = f.lines(u"p_placeorder"_qs, {.orderJson = built->record});
        const QString bill = printed.join(u'\n');

        const qsizetype from = printed.indexOf(QRegularExpression(u"SUBTOTAL .*"_qs));
        const qsizetype amount = printed.indexOf(QRegularExpression(tr_("txt_amount") + u" .*"_qs), from);
        // Each search begins at the row found before it, so the rows must come in this order. The
        // pattern lets more text stand between the discount label and its amount.
        const qsizetype discount = printed.indexOf(QRegularExpression(tr_("txt_discount") + u".* .*"_qs), amount);
        const qsizetype to = printed.indexOf(QRegularExpression(u"TOTAL .*"_qs), discount);
        // Nothing may be printed between the amount, the discount and the total, as the
        // subtraction below reads just these three rows.
        QVERIFY2(from >= 0 && amount > from && discount == amount + 1 && to == discount + 1, qPrintable(bill));
        qint64 above = 0;
        for (qsizetype i = from; i < amount; ++i)
            above += rowCents(printed.at(i));
        QVERIFY2(above == rowCents(printed.at(amount)), qPrintable(bill));
        // The discount is printed without a minus sign, so it is subtracted here. For the plain
        // bill discount, 400.58 plus two taxes of 9.01 less 0.04 of rounding is 418.56, and taking
        // off 40.06 leaves 378.50.
        QVERIFY2(rowCents(printed.at(amount)) - rowCents(printed.at(discount)) == rowCents(printed.at(to)),
            qPrintable(bill));
        QTEST(printed.at(to).simplified().section(u' ', -1), "total");
        QTEST(printed.at(discount).simplified().section(u' ', -1), "discount");
        // What is paid is what the cart and the form came to.
        QTEST(built->record.grandTotal.value_or(QString()), "total");
    }
};

TAVIKORN_TEST_MAIN(TestBillRowsAddUp)
#include "tst_billrowsaddup.moc"
