/*
 * Checks how SplitBillModel divides a bill into parts and what each part comes to. Short text
 * specs are turned into order lines, offers and tax lists by the helpers, so that a table row can
 * describe a whole part. The arithmetic is tested directly through totalsOf, which may fail with
 * an error text, and fillPart, which writes the result into a SplitPart. The tests after that go
 * through a model: toggle puts lines into the current part, addSplit opens the next one, and
 * records returns the filled parts.
 */
#include "TestEnv.h"
#include "TestMain.h"
#include "checkout/splitbill/SplitBillModel.h"
#include "core/Json.h"

#include <QStringList>
#include <QTest>

namespace {

// A line from "key=value" words: q qty, p price, w price_without_tax ("-" for empty), t tax_amt,
// tt tot_tax, tax id:name:rate,..., d disamount, new (unit prices), offer percentage:value or
// amount:value, id the row id, n the name.
DishOrderPojo splitLine(const QString &spec)
{
    DishOrderPojo l;
    // Whether a line is new decides how its price is read. Here p is the price of the whole line,
    // so "q=2 p=40" comes to 40; with the word "new" it is a unit price, so "new q=2 p=22" comes
    // to 44.
    l.isnew = false;
    l.qty = QStringLiteral("1");
    l.dishname = QStringLiteral("Tea");
    // Words are separated by spaces, so a value such as a dish name cannot contain one.
    for (const QString &word : spec.split(u' ', Qt::SkipEmptyParts)) {
        const QString key = word.section(u'=', 0, 0);
        const QString value = word.section(u'=', 1);
        if (key == u"q")
            l.qty = value;
        else if (key == u"p")
            l.price = value;
        else if (key == u"w")
            l.price_without_tax = value == u"-" ? QString() : value;
        else if (key == u"t")
            l.tax_amt = value;
        else if (key == u"tt")
            l.tot_tax = value;
        else if (key == u"d")
            l.tot_disc = value;
        else if (key == u"new")
            l.isnew = true;
        else if (key == u"id")
            l.orderdetailid = value;
        else if (key == u"n")
            l.dishname = value;
        else if (key == u"offer") {
            // Whatever does not start with "percentage" is taken as an amount: "percentage:10"
            // gives discount_percentage "10", and "amount:5" would give discount_amt "5".
            const Json o = value.startsWith(u"percentage")
                ? Json {{"discount_type", "percentage"},
                    {"discount_percentage", JsonText::toStd(value.section(u':', 1))}}
                : Json {{"discount_type", "amount"}, {"discount_amt", JsonText::toStd(value.section(u':', 1))}};
            l.offer = JsonText::dump(o);
        } else if (key == u"tax") {
            QList<TaxData> taxes;
            for (const QString &t : value.split(u',')) {
                TaxData d;
                d.id = t.section(u':', 0, 0);
                d.text = t.section(u':', 1, 1);
                d.value = t.section(u':', 2, 2);
                taxes << d;
            }
            l.taxlist = taxes;
        }
    }
    // A line without a w word has no tax inside its price, so both prices are the same. This runs
    // after the loop because p and w may come in any order.
    if (!l.price_without_tax)
        l.price_without_tax = l.price;
    return l;
}

// "amount:50:100" (type, value, minimum), "percentage:10:0", "complementary:0:0"; "" for none.
std::optional<DiscountPojo> splitOffer(const QString &spec)
{
    if (spec.isEmpty())
        return std::nullopt;
    DiscountPojo d;
    d.id = QStringLiteral("O7");
    d.name = QStringLiteral("Weekend");
    d.discountType = spec.section(u':', 0, 0);
    // The value goes into both the amount and the percentage; discountType decides which one
    // counts. "amount:50:100" therefore also holds a percentage of 50, which must have no effect.
    d.discountAmt = spec.section(u':', 1, 1);
    d.discountPercentage = spec.section(u':', 1, 1);
    d.billAmt = spec.section(u':', 2, 2);
    return d;
}

// "id:value" of each tax row.
QString splitTaxes(const QString &taxJson)
{
    if (taxJson.isEmpty())
        return QString();
    const std::optional<Json> list = JsonText::parse(taxJson);
    // A tax text that cannot be read gives a marker instead of an empty string, so it cannot pass
    // for a part that has no taxes.
    if (!list || !list->is_array())
        return QStringLiteral("<unreadable>");
    QStringList out;
    for (const Json &row : *list)
        out << JsonText::get(row, "tax_id", QString(), true) + u':' + JsonText::get(row, "tax_value", QString(), true);
    // The rows are joined in the order they are stored, so a test also notices when that order
    // changes.
    return out.join(u' ');
}

SplitBillModel splitModel(const QStringList &lines)
{
    SplitBillModel m;
    QList<DishOrderPojo> list;
    for (const QString &l : lines)
        list << splitLine(l);
    m.setLines(list);
    return m;
}

} // namespace

// The parts of a split bill: which lines each holds, and what each part comes to.
class TestSplitBillModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so each
    // row starts with an environment of its own.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void partTotals_data()
    {
        QTest::addColumn<double>("orderPercent");
        QTest::addColumn<double>("servicePercent");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<double>("billDiscount");
        QTest::addColumn<double>("percent");

        // The item discounts bring 220 down to 200. The order's 10 % takes 20 and the 5 % service
        // charge adds 10, both taken of that 200: 200 - 20 + 10 = 190. The net stays at 220,
        // before any discount.
        QTest::newRow("order percent and service charge")
            << 10.0 << 5.0 << "" << QStringList {"p=120 d=5", "p=100 d=15"} << "190.00"
            << "220.00"
            << "" << 20.0 << 10.0;
        // The part comes to 80 and the offer needs 100, so it gives nothing. The minimum is held
        // against this part.
        QTest::newRow("amount offer under its minimum")
            << 0.0 << 0.0 << "amount:50:100" << QStringList {"p=80"} << "80.00"
            << "80.00"
            << "" << 0.0 << 0.0;
        // P is a third: each tax row loses a third and the net gains what they lost.
        QTest::newRow("amount offer over its minimum")
            << 0.0 << 0.0 << "amount:50:100" << QStringList {"p=150 w=120 t=30 tt=25 tax=1:VAT:20,2:Cess:5"} << "100.00"
            << "130.00"
            << "1:16.00 2:4.00" << 50.0 << 100.0 / 3;
        // Tax rows are money as the counter's are: the odd unit to the row that lost most, so they
        // add up to the line's tax (4.7619 + 0.2381).
        QTest::newRow("taxes in money add up without bill discount")
            << 0.0 << 0.0 << "" << QStringList {"p=105 w=100 t=5 tt=21 tax=1:VAT:20,2:Cess:1"} << "105.00"
            << "100.00"
            << "1:4.76 2:0.24" << 0.0 << 0.0;
        // Cafe T3's part of 290.00: two halves of 13.81, each 6.905.
        QTest::newRow("halves of a tax with an odd paisa")
            << 0.0 << 0.0 << "" << QStringList {"p=290 w=276.19 t=13.81 tt=5 tax=1:CGST:2.5,2:SGST:2.5"} << "290.00"
            << "276.19"
            << "1:6.91 2:6.90" << 0.0 << 0.0;
        // 10 % off: each half 6.2145, together 12.43; the net holds what the rows lost.
        QTest::newRow("halves of a tax under an order percent")
            << 10.0 << 0.0 << "" << QStringList {"p=290 w=276.19 t=13.81 tt=5 tax=1:CGST:2.5,2:SGST:2.5"} << "261.00"
            << "277.57"
            << "1:6.22 2:6.21" << 29.0 << 10.0;
        // The first line counts 11 with tax 1. The second is new, so its unit prices are doubled
        // to 44 with tax 4. Together that is 55, a net of 50, and one tax row of 5 for the shared
        // id.
        QTest::newRow("same tax of two lines adds up")
            << 0.0 << 0.0 << ""
            << QStringList {"p=11 w=10 t=1 tt=10 tax=1:VAT:10", "new q=2 p=22 w=20 t=2 tt=10 tax=1:VAT:10"} << "55.00"
            << "50.00"
            << "1:5.00" << 0.0 << 0.0;
        // With no price before tax the line's tax of 3 is left out altogether, and the full 40
        // counts as net.
        QTest::newRow("empty price without tax adds the full price, no tax")
            << 0.0 << 0.0 << "" << QStringList {"p=40 w=- t=3 tt=10 tax=1:VAT:10"} << "40.00"
            << "40.00"
            << "" << 0.0 << 0.0;
        // The line's own offer of 10 % lowers the tax from 10 to 9 and moves the 1 into the net.
        // The grand total stays at 110, and it does not count as a bill discount.
        QTest::newRow("line offer takes its share of the tax")
            << 0.0 << 0.0 << "" << QStringList {"p=110 w=100 t=10 tt=10 tax=1:VAT:10 offer=percentage:10"} << "110.00"
            << "101.00"
            << "1:9.00" << 0.0 << 0.0;
        // 30 less 50 is held at 0, so neither the percent nor the service charge works on a
        // negative amount. The percent itself is still reported as 10.
        QTest::newRow("item discounts above the gross") << 10.0 << 5.0 << "" << QStringList {"p=30 d=50"} << "0.00"
                                                        << "30.00"
                                                        << "" << 0.0 << 10.0;
        // An offer of 500 on a part of 80 is cut to 80, which makes its percent 100 and the part
        // free, not negative.
        QTest::newRow("amount offer above the part") << 0.0 << 0.0 << "amount:500:10" << QStringList {"p=80"} << "0.00"
                                                     << "80.00"
                                                     << "" << 80.0 << 100.0;
        QTest::newRow("percentage offer above a hundred")
            << 0.0 << 0.0 << "percentage:150:0" << QStringList {"p=60"} << "0.00"
            << "60.00"
            << "" << 60.0 << 100.0;
        // The minimum of 0 is met, but there is nothing to take the 50 from. The percent must come
        // out as 0 and not from a division by zero.
        QTest::newRow("offer on a part of nothing")
            << 0.0 << 0.0 << "amount:50:0" << QStringList {"p=30 d=30"} << "0.00"
            << "30.00"
            << "" << 0.0 << 0.0;
        QTest::newRow("complementary offer gives nothing")
            << 0.0 << 0.0 << "complementary:0:0" << QStringList {"p=60"} << "60.00"
            << "60.00"
            << "" << 0.0 << 0.0;
    }
    // Computes the totals and writes them into a part, then compares the part's texts as well as
    // the raw numbers. The texts are what a part carries on, so their rounding matters as much as
    // the sums.
    void partTotals()
    {
        QFETCH(double, orderPercent);
        QFETCH(double, servicePercent);
        QFETCH(QString, offer);
        QFETCH(QStringList, lines);
        QList<DishOrderPojo> list;
        for (const QString &l : lines)
            list << splitLine(l);
        QString error;
        const std::optional<SplitTotals> t
            = SplitBillModel::totalsOf(list, orderPercent, servicePercent, splitOffer(offer), &error);
        // The optional has to be checked before it is dereferenced below; the error text tells
        // which amount could not be read.
        QVERIFY2(t, qPrintable(error));
        SplitPart part;
        SplitBillModel::fillPart(part, *t, splitOffer(offer));
        // A total that was never written shows up as "-" and so fails, instead of looking like an
        // empty amount.
        QTEST(part.order.grand_total.value_or("-"), "grand");
        QTEST(part.order.total_amt.value_or("-"), "net");
        QTEST(splitTaxes(part.order.tax.value_or(QString())), "taxes");
        QTEST(t->billDiscount, "billDiscount");
        // Stored and uploaded as a money text, "0.00" for none, as the counter does.
        QFETCH(double, billDiscount);
        QCOMPARE(part.billDiscount, QString::number(billDiscount, 'f', 2));
        QFETCH(double, percent);
        // The percent may have endless decimals, such as 100 / 3, so it is compared to a
        // thousandth: both sides become 33333.
        QCOMPARE(qRound(t->percent * 1000), qRound(percent * 1000));
        // In every row the discount may not be more than the part it is taken from.
        QVERIFY(t->billDiscount <= t->gross);
    }

    // Each row has one amount that is not a number: in a line's quantity, price or tax, or in the
    // offer's minimum.
    void amountsThatDoNotParse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("offer");
        QTest::newRow("quantity") << "q=two p=10"
                                  << "";
        QTest::newRow("price") << "p=ten"
                               << "";
        QTest::newRow("tax amount") << "p=11 w=10 t=x tt=10 tax=1:VAT:10"
                                    << "";
        QTest::newRow("offer minimum") << "p=10"
                                       << "amount:5:lots";
    }
    // An amount that cannot be read must stop the calculation and give a reason. Counting it as
    // zero would quietly charge too little.
    void amountsThatDoNotParse()
    {
        QFETCH(QString, line);
        QFETCH(QString, offer);
        QString error;
        QVERIFY(!SplitBillModel::totalsOf({splitLine(line)}, 0, 0, splitOffer(offer), &error));
        QVERIFY(!error.isEmpty());
    }

    // The amount shown for a part is the grand total it is charged, also where the order's
    // percent and an offer both apply.
    void shownAmountIsTheChargedOne()
    {
        SplitBillModel m = splitModel({"p=200"});
        OfflineOrder row;
        // The order brings its own 10 % as JSON text. It takes precedence over the offer set
        // below: that offer would have given 50 on 200, but the part gets 20.
        row.order_discount = QStringLiteral("{\"discount_amount\":\"20.00\",\"discount_per\":\"10\"}");
        row.service_charge = QStringLiteral("10");
        // The charge of 10 belongs to an order of 200. The part holds the full 200 and so carries
        // all of it: 200 - 20 + 10 = 190.
        m.setOrder(row, QStringLiteral("200"));
        m.setOffer(splitOffer(QStringLiteral("amount:50:100")));
        QVERIFY(m.toggle(0));
        const std::optional<QList<SplitPart>> parts = m.records();
        QVERIFY(parts && parts->size() == 1);
        QCOMPARE(parts->first().order.grand_total, QStringLiteral("190.00"));
        QCOMPARE(m.currentAmount(), std::optional<double>(190));
        QCOMPARE(parts->first().billDiscount, QStringLiteral("20.00"));
        QCOMPARE(parts->first().serviceCharge, QStringLiteral("10.00"));
        // The order's percent gave it: no offer on the part's row.
        QCOMPARE(parts->first().offerId, QString());
    }

    // An offer that applies is written into the part in two ways, as id and name and as a JSON
    // record with its amounts in two decimals: 50 of 150 is "50.00" and "33.33".
    void offerGivesThePartItsDiscountRecord()
    {
        SplitBillModel m = splitModel({"p=150"});
        m.setOffer(splitOffer(QStringLiteral("amount:50:100")));
        QVERIFY(m.toggle(0));
        // The part is copied out, because the list it comes from is a temporary that is gone after
        // this statement.
        const SplitPart part = m.records()->first();
        QCOMPARE(part.offerId, QStringLiteral("O7"));
        QCOMPARE(part.offerName, QStringLiteral("Weekend"));
        const std::optional<Json> d = JsonText::parse(part.discountJson);
        QVERIFY(d && d->is_object());
        QCOMPARE(JsonText::get(*d, "discount_amount"), QStringLiteral("50.00"));
        QCOMPARE(JsonText::get(*d, "discount_per"), QStringLiteral("33.33"));
        QCOMPARE(JsonText::get(*d, "discount_type"), QStringLiteral("amount"));
        // No order was set on this model, so the service charge is empty, not "0.00".
        QCOMPARE(part.serviceCharge, QString());
    }

    void recordsSkipEmptyParts()
    {
        SplitBillModel m = splitModel({"id=41 n=Tea q=2 p=40", "id=43 n=Toast p=30", "id=44 n=Soup p=50"});
        QVERIFY(m.toggle(1));
        QVERIFY(m.toggle(0));
        QCOMPARE(m.addSplit(), SplitBillModel::Added::Added);
        // The second call leaves the middle part empty. Only two records may come out, numbered 1
        // and 2 without a gap, although the last lines went into the third part.
        QCOMPARE(m.addSplit(), SplitBillModel::Added::Added);
        QVERIFY(m.toggle(2));
        const std::optional<QList<SplitPart>> parts = m.records();
        QVERIFY(parts);
        QCOMPARE(parts->size(), 2);
        QCOMPARE(parts->at(0).no, 1);
        QCOMPARE(parts->at(0).name, QStringLiteral("43-Toast(X1),41-Tea(X2)"));
        QCOMPARE(parts->at(0).positions, (QList<int> {1, 0}));
        // 30 for the toast and 40 for the tea. The quantity of 2 appears in the name but does not
        // multiply the price, as the line is not new.
        QCOMPARE(parts->at(0).order.grand_total, QStringLiteral("70.00"));
        QCOMPARE(parts->at(0).order.receiptCnt, 0);
        QCOMPARE(parts->at(1).no, 2);
        QCOMPARE(parts->at(1).name, QStringLiteral("44-Soup(X1)"));
    }

    void paidPartsGoWithTheirLines()
    {
        SplitBillModel m = splitModel({"p=10", "p=20", "p=30"});
        QVERIFY(m.toggle(0));
        QCOMPARE(m.addSplit(), SplitBillModel::Added::Added);
        QVERIFY(m.toggle(1));
        m.dropPaid({0});
        QCOMPARE(m.partCount(), 1);
        QCOMPARE(m.positions(0), QList<int> {1});
        QVERIFY(m.isPaid(0));
        // A paid line can no longer be put into a part; toggle refuses it by returning false.
        QVERIFY(!m.toggle(0));
        QCOMPARE(m.openLineCount(), 2);
        QCOMPARE(m.records()->size(), 1);
        // Two lines left, one part: one more part and no further.
        QCOMPARE(m.addSplit(), SplitBillModel::Added::Added);
        QCOMPARE(m.addSplit(), SplitBillModel::Added::TooMany);
    }
};

TAVIKORN_TEST_MAIN(TestSplitBillModel)
#include "tst_splitbillmodel.moc"
