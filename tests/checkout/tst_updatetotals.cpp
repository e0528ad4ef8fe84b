#include "../history/ServerOrderFixtures.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "UpdateTotalsGoldens.h"
#include "catalog/DBDiscount.h"
#include "checkout/UpdatePaymentModeState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace Fx = ServerOrderFixtures;

namespace {

Tax updateTax(const char *name, const char *value)
{
    return Tax {u"1"_qs, QString::fromLatin1(name), u"2.5"_qs, QString::fromLatin1(value)};
}

// What is left of an order of 525.00 once lines are returned: 300 with tax (250 without), two
// tax lines of 25 each.
UpdateHandOver leftOver(double grand = 300, double itemdisc = 0, std::optional<QString> offers = std::nullopt)
{
    UpdateHandOver h;
    h.grand = grand;
    h.sub = 250;
    h.itemdisc = itemdisc;
    h.offerId = std::move(offers);
    h.order = *Order_DetailPojo::fromJson(Fx::paidOrder());
    h.orderId = u"9101"_qs;
    h.taxes = {updateTax("CGST", "25"), updateTax("SGST", "25")};
    h.cancelIds = u"70002"_qs;
    return h;
}

QStringList taxValues(const QList<Tax> &taxes)
{
    QStringList out;
    for (const Tax &t : taxes)
        out << t.taxValue.value_or(QString());
    return out;
}

DiscountPojo billOffer(const char *id, const char *type, const char *per, const char *amount)
{
    DiscountPojo o;
    o.id = QString::fromLatin1(id);
    o.name = u"Offer "_qs + o.id.value();
    o.type = u"Bill Amount"_qs;
    o.discountType = QString::fromLatin1(type);
    o.discountPercentage = QString::fromLatin1(per);
    o.discountAmt = QString::fromLatin1(amount);
    o.billAmt = u"100"_qs;
    return o;
}

} // namespace

// The new totals of an update: the offer or the bill discount on what the rest costs, the order's
// charges kept, rounding, the refund (never below nothing), and the body in its key order.
class TestUpdateTotals : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // Lines with offers leave out both the offers and the discount section.
    void lineOffersHideTheDiscount()
    {
        QVERIFY(DBDiscount::addDiscount(billOffer("5", "percentage", "10", "0")) > 0);
        UpdatePaymentModeState s(leftOver(300, 0, u"3,3"_qs));
        s.getData();
        QVERIFY(s.totals().offers.isEmpty());
        QVERIFY(!s.totals().showDiscount);
        const Json body = s.body();
        QCOMPARE(body["offer_id"], "");
        QCOMPARE(body["discount"], "");
        QCOMPARE(body["bill_amt_discount"], "0");
        // The tax lines go even when nothing changes.
        QCOMPARE(body["taxes"].size(), size_t(2));
    }

    void offersOrTheSection()
    {
        UpdatePaymentModeState none(leftOver());
        none.getData();
        QVERIFY(none.totals().offers.isEmpty());
        QVERIFY(none.totals().showDiscount);
        QVERIFY(none.totals().discountKind.isEmpty());
        QCOMPARE(none.totals().discountChips.last(), tr_("custom").toUpper());
        QVERIFY(DBDiscount::addDiscount(billOffer("5", "percentage", "10", "0")) > 0);
        UpdatePaymentModeState some(leftOver());
        some.getData();
        QCOMPARE(some.totals().offers.size(), 1);
        QVERIFY(!some.totals().showDiscount);
        some.totals().chooseBillOffer(some.totals().offers.first());
        QCOMPARE(some.totals().dis_amt, 30.0);
        const Json body = some.body();
        QCOMPARE(body["offer_id"], "5");
        QCOMPARE(body["discount"], UpdateTotalsGoldens::offerDiscount);
        some.totals().clearBillOffer();
        QCOMPARE(some.totals().dis_amt, 0.0);
        QCOMPARE(some.body()["offer_id"], "");
    }

    // The caps are written into the field: a percent above 100, an amount above the rest's total.
    void capsWriteTheField()
    {
        UpdatePaymentModeState s(leftOver());
        s.getData();
        SettlementTotals &t = s.totals();
        t.discountAsPercent();
        t.chooseDiscountChip(t.discountChips.last());
        t.discountPerField.setText(u"150"_qs);
        QCOMPARE(t.discountPerField.text(), u"100"_qs);
        QCOMPARE(t.dis_amt, 300.0);
        t.discountAsAmount();
        t.discountAmtField.setText(u"450"_qs);
        QCOMPARE(t.discountAmtField.text(), u"300.0"_qs);
        QCOMPARE(t.dis_amt, 300.0);
    }

    // However the value is reached, the tax lines are those of the final value.
    void taxLinesOfTheFinalValue()
    {
        UpdatePaymentModeState once(leftOver());
        once.getData();
        once.totals().discountAsPercent();
        once.totals().chooseDiscountChip(once.totals().discountChips.last());
        once.totals().discountPerField.setText(u"12.5"_qs);

        UpdatePaymentModeState steps(leftOver());
        steps.getData();
        SettlementTotals &t = steps.totals();
        t.discountAsAmount();
        t.discountAmtField.setText(u"40"_qs);
        t.discountAsPercent();
        t.chooseDiscountChip(u"5"_qs);
        t.chooseDiscountChip(u"20"_qs);
        t.chooseDiscountChip(t.discountChips.last());
        for (const QString &typed : {u"1"_qs, u"12"_qs, u"12."_qs, u"12.5"_qs})
            t.discountPerField.setText(typed);
        QCOMPARE(taxValues(steps.taxLines()), taxValues(once.taxLines()));
        // Two halves of 21.875: the odd paisa goes to the first, so they add up to the tax of 43.75.
        QCOMPARE(taxValues(steps.taxLines()), (QStringList {"21.88", "21.87"}));
        // The tax taken off the lines goes into the subtotal.
        QCOMPARE(steps.body()["total_amt"], "256.25");
        QCOMPARE(steps.body()["grand_total"], "262.50");
        QCOMPARE(steps.body()["bill_amt_discount"], "37.50");
    }

    // The charges the order carries stay on it, so a returned dish refunds only itself.
    void chargesStayOnTheOrder()
    {
        Json o = Fx::paidOrder();
        o["order_type"] = "delivery";
        o["grand_total"] = "459.00";
        o["delivery_charge"] = "40";
        o["packaging_charge"] = "10";
        o["service_charge"] = "0";
        o["extra_charges"] = "";
        UpdateHandOver h = leftOver(299);
        h.order = *Order_DetailPojo::fromJson(o);
        UpdatePaymentModeState s(h);
        s.getData();
        QCOMPARE(s.refund(), 110.0);
        QCOMPARE(s.body()["refund_amount"], "110.00");
        QCOMPARE(s.body()["grand_total"], "349.00");
        QCOMPARE(s.chargeRows().size(), 2);
        QCOMPARE(s.chargeRows().at(0).label, tr_("txt_packaging_charge"));
        QCOMPARE(s.chargeRows().at(1).label, tr_("delivery_charges"));
        QCOMPARE(s.refusal(), std::nullopt);
    }

    void payModeChargesKept()
    {
        Json o = Fx::paidOrder();
        o["grand_total"] = "532.50";
        o["extra_charges"]
            = Json::array({{{"payment_mode_name", "Card"}, {"charges_per", "1.5"}, {"charges_value", "7.5"}}}).dump();
        UpdateHandOver h = leftOver(400);
        h.order = *Order_DetailPojo::fromJson(o);
        UpdatePaymentModeState s(h);
        s.getData();
        QCOMPARE(s.body()["grand_total"], "407.50");
        QCOMPARE(s.refund(), 125.0);
        QCOMPARE(s.chargeRows().size(), 1);
        QCOMPARE(s.chargeRows().at(0).label, u"Card"_qs);
    }

    // A new total above what was paid would charge the customer: refused.
    void refundBelowZeroRefused()
    {
        Json o = Fx::paidOrder();
        o["grand_total"] = "290.00";
        UpdateHandOver h = leftOver(300);
        h.order = *Order_DetailPojo::fromJson(o);
        UpdatePaymentModeState s(h);
        s.getData();
        QCOMPARE(s.refusal(), std::optional<QString>(u"refund_below_zero"_qs));
        // A discount that brings it down lets it go.
        s.totals().discountAsAmount();
        s.totals().discountAmtField.setText(u"10"_qs);
        QCOMPARE(s.refusal(), std::nullopt);
    }

    void unreadableChargeRefused()
    {
        Json o = Fx::paidOrder();
        o["packaging_charge"] = "ten";
        UpdateHandOver h = leftOver();
        h.order = *Order_DetailPojo::fromJson(o);
        UpdatePaymentModeState s(h);
        s.getData();
        QVERIFY(!s.readable());
        QCOMPARE(s.grandTotalText(), tr_("order_amount_unreadable"));
        QCOMPARE(s.chargeRows().at(0).value, u"ten"_qs);
        QCOMPARE(s.refusal(), std::optional<QString>(u"order_amount_unreadable"_qs));
        UpdateHandOver taxed = leftOver();
        taxed.taxes.append(updateTax("CESS", "n/a"));
        UpdatePaymentModeState t(taxed);
        t.getData();
        QCOMPARE(t.refusal(), std::optional<QString>(u"order_amount_unreadable"_qs));
    }

    void rounding_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("grand");
        QTest::addColumn<QString>("json");
        QTest::newRow("off") << false << 300.4 << "";
        QTest::newRow("on, whole") << true << 300.0 << UpdateTotalsGoldens::roundedWhole;
        QTest::newRow("on, fraction") << true << 300.4 << UpdateTotalsGoldens::roundedFraction;
    }
    void rounding()
    {
        QFETCH(bool, on);
        QFETCH(double, grand);
        QFETCH(QString, json);
        QVERIFY(KeyConst::saveString(SettingKey::RoundingInfo, UpdateTotalsGoldens::roundingRule));
        KeyConst::saveVal(SettingKey::IsRoundingOn, on);
        UpdatePaymentModeState s(leftOver(grand));
        s.getData();
        QCOMPARE(QString::fromStdString(s.body()["rounding_json"].get<std::string>()), json);
    }

    // The whole body, in its key order, of a ten per cent discount on what is left.
    void goldenBody()
    {
        KeyConst::saveVal(SettingKey::IsRoundingOn, false);
        Json o = Fx::paidOrder();
        o["order_comment"] = "No onion";
        UpdateHandOver h = leftOver();
        h.order = *Order_DetailPojo::fromJson(o);
        UpdatePaymentModeState s(h);
        s.getData();
        s.totals().discountAsPercent();
        s.totals().chooseDiscountChip(u"10"_qs);
        QCOMPARE(QString::fromStdString(s.body().dump()), QString::fromLatin1(UpdateTotalsGoldens::body));
    }
};

TAVIKORN_TEST_MAIN(TestUpdateTotals)
#include "tst_updatetotals.moc"
