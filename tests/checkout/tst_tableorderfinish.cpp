/*
 * Settles seeded table orders through the payment dialog's state object, without a screen, and
 * checks what reaches the database, the cart, the kitchen messages and the service. A test seeds
 * an order with two lines, builds the state over it with pay, sets the payment inputs, and then
 * runs either the local finish or the service's finish to its end. Hooks and the close signal are
 * recorded in lists, so a test can tell a finished order from a dialog that stayed open. The cart
 * is a global list shared with the code under test, so it is filled by seed and emptied in
 * cleanup. Several tests finish twice, to show that a retry neither discounts nor posts an order
 * again.
 */
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "SettlementFixtures.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orders/SplitPojo.h"

#include <QStringList>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace {

// Expected amounts go through PrintFormat, so those comparisons do not fix the number of decimals.
// Cash and change are compared with literal texts such as "100.00" instead.
QString finishMoney(const char *amount)
{
    return PrintFormat::setFormat(QString::fromLatin1(amount));
}

// A cart line of a stored line: 20, 18 without tax, a discount of 1 and a 10 % tax of 2.
DishOrderPojo finishCartLine(const QString &lineId)
{
    DishOrderPojo l = SettlementFixtures::cartLine("1", "1", "20", "18");
    l.orderdetailid = lineId;
    l.tot_disc = QStringLiteral("1");
    TaxData t;
    t.id = QStringLiteral("3");
    t.text = QStringLiteral("GST");
    t.value = QStringLiteral("10");
    t.taxAmount = QStringLiteral("0");
    t.taxValue = QStringLiteral("2.00");
    l.taxlist = QList<TaxData> {t};
    return l;
}

QString storedTaxValue(const QString &lineId)
{
    const std::optional<Json> taxes
        = JsonText::parse(TableOrderFixtures::column(lineId, "taxdata", DBOfflineOrderDetail::TABLE));
    if (!taxes || !taxes->is_array() || taxes->empty())
        return QStringLiteral("<none>");
    return JsonText::get(taxes->at(0), "tax_value", QStringLiteral("<none>"), true);
}

QString tableStatus(const QString &tableId)
{
    return TableOrderFixtures::column(tableId, "table_status", DBTable::TABLE);
}

} // namespace

// Finishing a table order: its local row, lines and tables as one write, or the service's finish.
class TestTableOrderFinish : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // The order as read when seeded. It is not refreshed afterwards, so a test can change or
    // delete the row behind the dialog's back.
    OfflineOrder detail;
    QString orderId;
    QStringList lineIds;
    // Holds a raw pointer to the provider, so it has to be destroyed before it.
    std::unique_ptr<DineInPaymentDialogState> state;
    QStringList kds;
    // Hook calls in the order they came, which lets a test check that the refresh precedes the
    // success message.
    QStringList calls;
    QList<std::optional<OfflineOrder>> finishRecords;
    // One entry for each close request with its result text; an empty list means the dialog stayed
    // open.
    QStringList results;
    QObject screenContext; // the requests show their spinner and messages over it

    // The columns are written before the order is read into detail, so the state starts from them.
    // The cart gets one line for each stored line, in the same order, so the first cart line
    // belongs to lineIds.first(). The table itself is not created here: init adds "12".
    void seed(const QString &tableId = QStringLiteral("12"), const QStringList &columns = {})
    {
        orderId = TableOrderFixtures::open(TableOrderFixtures::tableOrder(tableId));
        QVERIFY(!orderId.isEmpty());
        if (!columns.isEmpty())
            TableOrderFixtures::setColumns(orderId, columns);
        lineIds = {TableOrderFixtures::addLine(orderId), TableOrderFixtures::addLine(orderId)};
        AppConst::dishorederlist.clear();
        for (const QString &line : std::as_const(lineIds))
            AppConst::dishorederlist << finishCartLine(line);
        detail = DBOfflineOrder::getOrderData(orderId);
    }

    // Needs a seeded order, and settings saved beforehand. The grand total is passed as the bill
    // left it, with any stored discount already taken off, so tests with a Bingage offer give the
    // total before discount separately as originalGrand. The returned reference is valid until the
    // next call or cleanup.
    DineInPaymentDialogState &pay(double grand, DineInPaymentMap map = {})
    {
        provider->getConfig();
        map.bill.grandTotal = grand;
        map.bill.subTotal = grand;
        map.orderNo = QStringLiteral("A-1");
        state = std::make_unique<DineInPaymentDialogState>(
            detail, map, [this](const QString &json) { kds << json; }, provider.get(), &screenContext);
        state->hooks.showOrderSuccess = [this](SendOrderPojo order, QString kind, int count,
                                            std::optional<OfflineOrder> record) -> QCoro::Task<void> {
            calls << QStringLiteral("success %1 %2 %3").arg(kind).arg(count).arg(order.grandTotal.value_or("-"));
            finishRecords << record;
            co_return;
        };
        state->hooks.notifyOrderRefresh = [this] { calls << QStringLiteral("refresh"); };
        connect(
            state.get(), &DineInPaymentDialogState::closeRequested, this, [this](const QString &r) { results << r; });
        // Comes last so that the hooks and the close connection are in place before the state
        // starts.
        state->initState();
        return *state;
    }

    // True means the order was settled, false that the finish stopped and may be tried again.
    bool finish(SettlementInputs in = {}) { return runTask(state->finishOrder(std::move(in))); }
    bool finishOnline(SettlementInputs in = {}) { return runTask(state->finishOnlineOrder(std::move(in))); }
    QString col(const char *name) const { return TableOrderFixtures::column(orderId, name); }

    // A redemption chosen at payment, on top of the discount the bill stored on the order.
    static DiscountPojo bingage(const char *amount)
    {
        DiscountPojo b;
        b.id = QStringLiteral("B1");
        b.name = QStringLiteral("Bingage");
        b.discountAmt = QString::fromLatin1(amount);
        return b;
    }

private slots:
    // Qt Test runs the functions and data rows on one object, so the recorders must be emptied by
    // hand or the results of one test would show in the next.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        provider = std::make_unique<PlaceOrderProvider>();
        TableOrderFixtures::storePayType("1", "Cash");
        // Active stands for a table in use, so a later change to inactive shows that the finish
        // freed it.
        TableOrderFixtures::addTable("12", DBTable::STATUS_ACTIVE);
        kds.clear();
        calls.clear();
        finishRecords.clear();
        results.clear();
    }
    // The state goes before the provider it points to, and the global cart is emptied so that no
    // line reaches the next test.
    void cleanup()
    {
        state.reset();
        provider.reset();
        SettlementFixtures::clearCart();
        tearDown();
    }

    // A stored 10 % cuts each line's taxes and adds 10 % of its price (of its price without tax
    // with the switch on) to its discount; the row keeps its own discount.
    void storedDiscountSpreadsOverLines_data()
    {
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QString>("disamount");
        // Each line has its own discount of 1: 1 + 10 % of the price 20 gives 3.
        QTest::newRow("on price") << false << finishMoney("3");
        // With the switch on the share is taken from the 18 without tax: 1 + 1.8 = 2.8.
        QTest::newRow("without tax") << true << finishMoney("2.8");
    }
    void storedDiscountSpreadsOverLines()
    {
        QFETCH(bool, withoutTax);
        QFETCH(QString, disamount);
        // Saved before pay, so the state is built with the switch already set.
        KeyConst::saveVal("discount_price_without_tax", withoutTax);
        const QString stored = QStringLiteral(R"({"discount_amount":"4","discount_per":10})");
        seed("12", {"order_discount=" + stored, "billdiscountamt=4"});
        // 40 for two lines less the stored 4. The stored row must end at 36 too, which shows that
        // the discount is spread over the lines but not taken off the total a second time.
        pay(36);
        QVERIFY(finish());
        for (const QString &line : std::as_const(lineIds)) {
            // The line's tax of 2.00 less 10 %.
            QCOMPARE(storedTaxValue(line), finishMoney("1.8"));
            QCOMPARE(TableOrderFixtures::column(line, "disamount", DBOfflineOrderDetail::TABLE), disamount);
        }
        // The cart is cut along with the stored lines, so both carry the same tax.
        QCOMPARE(AppConst::dishorederlist.first().taxlist->first().taxValue, finishMoney("1.8"));
        QCOMPARE(col("order_discount"), stored);
        QCOMPARE(col("order_status"), DBOfflineOrder::STATUS_FINISHED);
        QCOMPARE(col("send_status"), u"no"_qs);
        QCOMPARE(col("grand_total"), finishMoney("36"));
        QCOMPARE(results, QStringList {"added"});
        // The refresh goes out before the success step is awaited.
        QCOMPARE(calls, (QStringList {"refresh", "success dinein 0 " + finishMoney("36")}));
        QCOMPARE(kds.size(), 1);
        const Json sent = *JsonText::parse(kds.first());
        QCOMPARE(JsonText::get(sent, "orderid"), orderId);
        QCOMPARE(JsonText::get(sent, "action"), u"finishOrder"_qs);
        QVERIFY(finishRecords.first().has_value());
    }

    // A Bingage redemption of 20 on a stored 30 and a grand total of 500.
    void bingageJoinsTheStoredDiscount()
    {
        // The bill's own discount: 30 of 500 is 6 %, which leaves the 470 given to pay.
        seed("12",
            {R"(order_discount={"discount_amount":"30","discount_per":6,"discount_type":"amount"})",
                "billdiscountamt=30", "offerid=5", "offername=Five"});
        DineInPaymentMap map;
        map.originalGrand = 500;
        DineInPaymentDialogState &s = pay(470, map);
        s.bingageOffer = bingage("20");
        QVERIFY(finish());
        // 30 stored + 20 redeemed = 50.
        QCOMPARE(col("billdiscountamt"), finishMoney("50"));
        const Json discount = *JsonText::parse(col("order_discount"));
        // The percentage is worked out again from the joined amount, 50 of 500 = 10 %, and both
        // values are written as money texts. The discount's type and the order of the keys are
        // kept.
        QCOMPARE(JsonText::dump(discount),
            QStringLiteral(R"({"discount_amount":"%1","discount_per":"%2","discount_type":"amount"})")
                .arg(finishMoney("50"), finishMoney("10")));
        // The new offer is put in front of the stored one, and the names follow the same order as
        // the ids.
        QCOMPARE(col("offerid"), u"B1,5"_qs);
        QCOMPARE(col("offername"), u"Bingage,Five"_qs);
        // The 470 already lacks the stored 30, so only the 20 comes off.
        QCOMPARE(col("grand_total"), finishMoney("450"));
        // The state's own copy of the order and its payable follow the row after a successful
        // finish.
        QCOMPARE(state->detail().offerid, OptText("B1,5"));
        QCOMPARE(state->payable, 450.0);
    }

    // A grand total of 0 before the bill gives no percentage rather than "inf".
    void zeroGrandGivesNoPercent()
    {
        seed();
        DineInPaymentDialogState &s = pay(0);
        // 20 of a total of 0 would be a division by zero; the percentage has to come out as 0.
        s.bingageOffer = bingage("20");
        QVERIFY(finish());
        const Json discount = *JsonText::parse(col("order_discount"));
        QCOMPARE(JsonText::get(discount, "discount_per"), finishMoney("0"));
        // With no percentage to spread, the lines' taxes are not written at all.
        QCOMPARE(storedTaxValue(lineIds.first()), u"<none>"_qs);
    }

    void cashAndChange()
    {
        seed();
        DineInPaymentDialogState &s = pay(95);
        // Tendered 100 for a bill of 95, so the change is 5.00.
        s.tendered.setText(QStringLiteral("100"));
        QVERIFY(finish());
        QCOMPARE(col("cash"), u"100.00"_qs);
        QCOMPARE(col("return_cash"), u"5.00"_qs);
        QCOMPARE(col("pay_mode"), u"1"_qs);
        QCOMPARE(col("is_split"), u"no"_qs);
    }

    // A part payment: "-2", one row, no cash; the charge still names the chosen mode.
    void partPayment()
    {
        // Saved before pay, because the charge depends on it.
        KeyConst::saveString("payment_wise_charges", "enable");
        seed();
        DineInPaymentDialogState &s = pay(100);
        // A copy of the mode the state picked at its start, chosen again once it carries a charge
        // of 2 %.
        PaymentMode cash = *s.paymentMode;
        cash.charge_per = QStringLiteral("2");
        s.choosePaymentMode(cash);
        // More than the total on purpose: with a part payment present neither the cash nor the
        // change may be stored.
        s.tendered.setText(QStringLiteral("200"));
        // One instalment of 40 out of the 100 due. It sets the row to "-2" and becomes the single
        // entry of part_amt.
        s.partPayments = QList<Json> {Json {{"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"amount", "40.00"},
            {"paid_at", "2026-12-15 10:00:00"}}};
        QVERIFY(finish());
        QCOMPARE(col("pay_mode"), u"-2"_qs);
        QCOMPARE(col("part_flag"), u"yes"_qs);
        QCOMPARE(JsonText::parse(col("part_amt"))->size(), size_t(1));
        QCOMPARE(col("cash"), QString());
        QCOMPARE(col("return_cash"), QString());
        // The charge is 2 % of the full 100, not of the 40 paid so far.
        const Json charges = *JsonText::parse(col("extra_charges"));
        QCOMPARE(JsonText::dump(charges.at(0)),
            QStringLiteral(R"({"type":"payment_mode_wise","payment_mode_id":"1","payment_mode_name":"Cash",)"
                           R"("charges_per":"2","charges_value":"%1"})")
                .arg(finishMoney("2")));
    }

    // The stored record's lists and objects, keys in order.
    void recordObjects()
    {
        KeyConst::saveVal("isRoundFmt", true);
        // An interval of 1 brings 40.4 to 40, so the rounding stored is -0.4 next to the original
        // total.
        KeyConst::saveString("roundinfo", R"({"rule_tag":"1","val_interval":"1","rounding_id":"7"})");
        KeyConst::saveVal("reelo", true);
        seed();
        DineInPaymentMap map;
        map.bill.taxList = {TaxInvoicePojo {.tax_id = "3", .tax_name = "GST", .tax_per = "5", .tax_value = "2"}};
        // Of this map the row keeps the discount value alone, under the name redeemed_amount.
        map.bill.reelo = QVariantMap {{"phone", "555"}, {"coupon_code", ""}, {"discount_value", "15"}};
        map.tip = QVariantMap {{"tip_amount", "3"}};
        pay(40.4, map);
        SplitPojo row;
        // Null strings must come out in the split data as empty texts, not as JSON nulls.
        row.custName = QString();
        row.custPhone = QString();
        row.splitAmount = QStringLiteral("40.00");
        row.paymentModeId = QStringLiteral("1");
        row.paymentModeName = QStringLiteral("Cash");
        SettlementInputs in;
        in.splitArray = QList<SplitPojo> {row};
        QVERIFY(finish(in));
        // Compared as whole texts, so a change in the order of the keys fails the test as well.
        QCOMPARE(col("rounding_json"),
            QStringLiteral(R"({"rounding_id":"7","cash_rounding":"%1","interval_val":"1","original_total":"%2"})")
                .arg(finishMoney("-0.4"), finishMoney("40.4")));
        QCOMPARE(col("grand_total"), finishMoney("40"));
        // The tax's id is left out of the stored list, which has name, percentage and value.
        QCOMPARE(
            col("tax"), QStringLiteral(R"([{"tax_name":"GST","tax_per":"5","tax_value":"%1"}])").arg(finishMoney("2")));
        QCOMPARE(col("is_split"), u"yes"_qs);
        QCOMPARE(col("splitdata"),
            u"[{\"cust_name\":\"\",\"cust_phone\":\"\",\"split_amount\":\"40.00\",\"payment_mode\":\"1\",\"payment_mode_text\":\"Cash\"}]"_qs);
        QCOMPARE(col("tip"), QStringLiteral(R"({"tip_amount":"3"})"));
        QCOMPARE(col("reelo_data"), QStringLiteral(R"({"redeemed_amount":"15"})"));
    }

    // A wallet payment on the service names the customer's first card, and nothing without one.
    void walletMembership_data()
    {
        QTest::addColumn<bool>("withCard");
        QTest::newRow("card") << true;
        QTest::newRow("no card") << false;
    }
    void walletMembership()
    {
        QFETCH(bool, withCard);
        seed();
        DineInPaymentMap map;
        // An empty service order is enough here, since the test looks at the posted body.
        map.onlinedetail = Order_DetailPojo();
        DineInPaymentDialogState &s = pay(40, map);
        s.choosePaymentMode(SettlementFixtures::mode("-6", "Wallet"));
        SettlementInputs in;
        if (withCard) {
            CardPojo card;
            card.id = QStringLiteral("88");
            in.customer.cardData = QList<CardPojo> {card};
        }
        // The balance of 60 covers the 40 to pay.
        in.walletBal = 60;
        // A success of 0 is the service's word for a finished order.
        bo->enqueue("dizurezi_finish_order", Reply::json({{"success", 0}}));
        QVERIFY(finishOnline(in));
        const Json body = *bo->last("dizurezi_finish_order")->json;
        // Without a card the key itself must be missing, not sent empty.
        QCOMPARE(body.contains("customer_membership_id"), withCard);
        if (withCard)
            QCOMPARE(JsonText::get(body, "customer_membership_id"), u"88"_qs);
        QCOMPARE(JsonText::get(body, "pay_mode"), u"-6"_qs);
    }

    // A table held on the service uploads the bill discount its bill kept as a money text, "0.00"
    // for none, whatever form the service's copy gave it.
    void serviceFinishSaysTheBillDiscountInMoney_data()
    {
        QTest::addColumn<QString>("kept"); // the bill's discount on the order, "" for none
        QTest::addColumn<QString>("uploaded");
        QTest::newRow("none") << "" << finishMoney("0");
        QTest::newRow("the bill's") << "30" << finishMoney("30");
    }
    void serviceFinishSaysTheBillDiscountInMoney()
    {
        QFETCH(QString, kept);
        seed("12", {"billdiscountamt=" + kept});
        DineInPaymentMap map;
        map.onlinedetail = Order_DetailPojo();
        // The service's copy says "0" without decimals. Neither that form nor its value may reach
        // the upload, where the order's own column counts.
        map.onlinedetail->bill_amt_discount = QStringLiteral("0");
        pay(40, map);
        bo->enqueue("dizurezi_finish_order", Reply::json({{"success", 0}}));
        QVERIFY(finishOnline());
        // QTEST compares with the "uploaded" column of the running data row.
        QTEST(JsonText::get(*bo->last("dizurezi_finish_order")->json, "bill_amt_discount"), "uploaded");
    }

    // The tables merged into the order's table are freed with it; an order without a table frees none.
    void tablesFreed_data()
    {
        QTest::addColumn<QString>("tableId");
        QTest::newRow("merged") << "12";
        QTest::newRow("no table") << "0";
    }
    void tablesFreed()
    {
        QFETCH(QString, tableId);
        TableOrderFixtures::addTable("13");
        // Table 13 is merged into 12 before the order is seeded, so freeing 12 has a second table
        // to take along.
        QVERIFY(DBTable::mergeInto({"13"}, "12"));
        seed(tableId, {"is_merged=yes"});
        pay(40);
        QVERIFY(finish());
        // An order on table "0" frees nothing even though it is marked as merged: both tables stay
        // active and 13 keeps its link to 12.
        const bool freed = tableId == u"12";
        QCOMPARE(tableStatus("12"), freed ? DBTable::STATUS_INACTIVE : DBTable::STATUS_ACTIVE);
        QCOMPARE(tableStatus("13"), freed ? DBTable::STATUS_INACTIVE : DBTable::STATUS_ACTIVE);
        // Freeing also clears the merge link, otherwise 13 would still belong to 12.
        QCOMPARE(TableOrderFixtures::column("13", "merge_tbl_id", DBTable::TABLE), freed ? u""_qs : u"12"_qs);
    }

    // The row went (merged away by a handheld): nothing is written, the table stays, the dialog
    // stays open.
    void goneRowFinishesNothing()
    {
        // The stored 10 % gives the finish something to write on the lines, so a write that
        // slipped through would show as a tax of 1.8.
        seed("12", {R"(order_discount={"discount_amount":"4","discount_per":10})", "billdiscountamt=4"});
        // Deleted after detail was read, so the state still believes in the row. The count of 1
        // makes sure that the row was there.
        QVERIFY(CatalogSql::execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(DBOfflineOrder::TABLE), {orderId})
            == 1);
        pay(36);
        QVERIFY(!finish());
        QCOMPARE(hook->messages, QStringList {tr_("api_catch_error_msg")});
        QCOMPARE(tableStatus("12"), DBTable::STATUS_ACTIVE);
        QCOMPARE(storedTaxValue(lineIds.first()), u"<none>"_qs);
        // The cart has to stay uncut too, at 2.00 and not 1.8, or what is on the screen would
        // differ from what is stored.
        QCOMPARE(AppConst::dishorederlist.first().taxlist->first().taxValue, u"2.00"_qs);
        QVERIFY(kds.isEmpty());
        QVERIFY(calls.isEmpty());
        QVERIFY(results.isEmpty());
    }

    // What is settled is the table order as it is stored: a line come, gone or changed since the
    // bill was drawn stops the finish (nothing stored, the dialog closes with "reloaded"), and the
    // payment check before an electronic payment is asked for.
    void billOfOtherLinesSettlesNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("electronic");
        QTest::newRow("none") << "" << false;
        QTest::newRow("a handheld's line added") << "add" << false;
        QTest::newRow("a line cancelled") << "cancel" << false;
        QTest::newRow("a quantity changed") << "qty" << false;
        QTest::newRow("none, paid by card") << "" << true;
        QTest::newRow("a handheld's line added, paid by card") << "add" << true;
    }
    void billOfOtherLinesSettlesNothing()
    {
        QFETCH(QString, change);
        QFETCH(bool, electronic);
        // Stored before pay, so that the state lists it as its second payment mode, after the Cash
        // from init.
        TableOrderFixtures::storePayType("2", "Card");
        seed();
        DineInPaymentMap map;
        // The picture of the lines the bill was drawn from. It must be taken before the change
        // below, as the finish compares it with the lines stored at that time.
        map.billedLines = DBOfflineOrderDetail::billedLines(orderId);
        DineInPaymentDialogState &s = pay(40, map);
        if (electronic) {
            KeyConst::saveString(SettingKey::NmiPayMode, QStringLiteral("2"));
            // A declined payment is enough: the test counts whether the payment was asked for at
            // all.
            bo->setReply("nmi_initiate_transaction", Reply::json({{"success", "0"}, {"message", "Declined"}}));
            PaymentMode card = s.paymentModes.at(1);
            s.choosePaymentMode(card);
        }
        // Each change goes to the database alone; the cart and the billed lines still show the old
        // state.
        if (change == u"add")
            QVERIFY(!TableOrderFixtures::addLine(orderId).isEmpty());
        else if (change == u"cancel")
            QVERIFY(DBOfflineOrderDetail::cancelItem(lineIds.first()));
        else if (change == u"qty")
            QVERIFY(CatalogSql::execute(
                        QStringLiteral("UPDATE %1 SET qty = '2' WHERE id = ?").arg(DBOfflineOrderDetail::TABLE),
                        {lineIds.first()})
                == 1);
        const bool changed = !change.isEmpty();
        if (electronic) {
            runTask(s.checkPayment(SettlementInputs {}));
            // With changed lines the check stops before the request, so a customer is not charged
            // for an outdated bill.
            QCOMPARE(bo->requests("nmi_initiate_transaction").size(), size_t(changed ? 0 : 1));
        } else {
            QCOMPARE(finish(), !changed);
        }
        if (!changed && electronic)
            return; // the card was declined: nothing to settle either
        QCOMPARE(col("order_status"), changed ? QStringLiteral("1") : QStringLiteral("3"));
        QCOMPARE(tableStatus("12"), changed ? DBTable::STATUS_ACTIVE : DBTable::STATUS_INACTIVE);
        // The result text tells the two closings apart: both close the dialog, but "reloaded"
        // settles nothing.
        QCOMPARE(results, QStringList {changed ? DineInPaymentDialogState::RELOADED : DineInPaymentDialogState::ADDED});
        QCOMPARE(calls.isEmpty(), changed);
    }

    // A refused food-court post leaves the row running with its payment; the next press writes the
    // same values again and finishes.
    void refusedFoodCourtPostCanBeRetried()
    {
        KeyConst::saveString("outlet_type", "5");
        KeyConst::saveVal("allow_other_payment_mode", true);
        // As in the Bingage test, 30 of 500 is stored and 20 more is redeemed, so the joined
        // discount is 10 % and the total 450.
        seed("12",
            {R"(order_discount={"discount_amount":"30","discount_per":6})", "billdiscountamt=30",
                "offerid=", "offername="});
        DineInPaymentMap map;
        map.originalGrand = 500;
        DineInPaymentDialogState &s = pay(470, map);
        s.choosePaymentMode(SettlementFixtures::mode("7", "Court wallet", "yes"));
        s.bingageOffer = bingage("20");
        // The refusal is a status inside the reply's JSON.
        bo->enqueue("food_court_order_add", Reply::json({{"status", 500}, {"message", "Refused"}}));
        QVERIFY(!finish());
        QCOMPARE(col("order_status"), DBOfflineOrder::STATUS_RUNNING);
        // The payment values are written before the post, so they remain on the running row after
        // the refusal.
        QCOMPARE(col("grand_total"), finishMoney("450"));
        QCOMPARE(col("billdiscountamt"), finishMoney("50"));
        QCOMPARE(storedTaxValue(lineIds.first()), finishMoney("1.8"));
        QCOMPARE(tableStatus("12"), DBTable::STATUS_ACTIVE);
        QVERIFY(results.isEmpty());
        // The payable stays at 470 until the finish succeeds. Lowering it here would make the
        // retry take the 20 off again and store 430.
        QCOMPARE(s.payable, 470.0);

        bo->enqueue("food_court_order_add", Reply::json({{"status", 200}}));
        QVERIFY(finish());
        QCOMPARE(col("order_status"), DBOfflineOrder::STATUS_FINISHED);
        QCOMPARE(col("send_status"), u"yes"_qs);
        QCOMPARE(col("grand_total"), finishMoney("450"));
        // Still 50 and not 70: the retry starts from the discount the bill kept, not from the
        // joined one already in the row.
        QCOMPARE(col("billdiscountamt"), finishMoney("50"));
        // The cut is likewise not repeated: a second 10 % off 1.8 would give 1.62.
        QCOMPARE(storedTaxValue(lineIds.first()), finishMoney("1.8"));
        QCOMPARE(tableStatus("12"), DBTable::STATUS_INACTIVE);
        QCOMPARE(results, QStringList {"added"});
        const auto posts = bo->requests("food_court_order_add");
        QCOMPARE(posts.size(), size_t(2));
        // Both posts must ask for the same amount.
        QCOMPARE(posts.at(0).json->at("grand_total"), posts.at(1).json->at("grand_total"));
    }

    // The service took the order but the close here failed: the next press only finishes here,
    // it never posts the order (and charges the wallet) again.
    void acceptedFoodCourtOrderIsPostedOnce()
    {
        KeyConst::saveString("outlet_type", "5");
        KeyConst::saveVal("allow_other_payment_mode", true);
        seed("12");
        DineInPaymentDialogState &s = pay(40);
        s.choosePaymentMode(SettlementFixtures::mode("7", "Court wallet", "yes"));
        bo->setReply("food_court_order_add", Reply::json({{"status", 200}}));
        // Makes updates of the tables fail, so the service accepts the order and the local close
        // then breaks at freeing the table.
        TableOrderFixtures::refuse("UPDATE", DBTable::TABLE);
        QVERIFY(!finish());
        QCOMPARE(hook->messages, QStringList {tr_("api_catch_error_msg")});
        // The row, its lines and its tables are closed as one write, so a failed table update also
        // leaves the order running.
        QCOMPARE(col("order_status"), DBOfflineOrder::STATUS_RUNNING);
        QVERIFY(results.isEmpty());

        // Removes what made the update fail. Dropping a trigger changes no rows, so the check is
        // for an error and not for a count.
        QVERIFY(CatalogSql::execute(u"DROP TRIGGER refused"_qs) >= 0);
        QVERIFY(finish());
        // The state remembers that the service accepted the order, so this second finish sends no
        // request.
        QCOMPARE(bo->requests("food_court_order_add").size(), size_t(1));
        QCOMPARE(col("order_status"), DBOfflineOrder::STATUS_FINISHED);
        QCOMPARE(tableStatus("12"), DBTable::STATUS_INACTIVE);
        QCOMPARE(results, QStringList {"added"});
    }

    // The service's finish: 0 finishes, 1 shows its message and stays; a retry posts the same body.
    void serviceFinish_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<bool>("finished");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1") << 1 << false;
    }
    void serviceFinish()
    {
        QFETCH(int, success);
        QFETCH(bool, finished);
        // Same figures as the local Bingage test: 470 to pay, 20 redeemed, 10 % over all.
        seed("12", {R"(order_discount={"discount_amount":"30","discount_per":6})", "billdiscountamt=30"});
        DineInPaymentMap map;
        map.originalGrand = 500;
        map.onlinedetail = Order_DetailPojo();
        DineInPaymentDialogState &s = pay(470, map);
        s.bingageOffer = bingage("20");
        bo->enqueue("dizurezi_finish_order", Reply::json({{"success", success}, {"message", "Not finished"}}));
        QCOMPARE(finishOnline(), finished);
        QCOMPARE(results, finished ? QStringList {"added"} : QStringList());
        QCOMPARE(hook->messages, finished ? QStringList() : QStringList {"Not finished"});
        QCOMPARE(kds.size(), finished ? 1 : 0);
        const Json body = *bo->last("dizurezi_finish_order")->json;
        QCOMPARE(JsonText::get(body, "grand_total"), finishMoney("450"));
        QCOMPARE(JsonText::get(body, "bill_amt_discount"), finishMoney("50"));
        // The first cart line, which must be named by the id of its stored row.
        const Json line = body.at("updateOrder").at(0);
        QCOMPARE(JsonText::get(line, "order_detail_id"), lineIds.first());
        // Its own 1 plus 10 % of the price 20.
        QCOMPARE(JsonText::get(line, "discount"), finishMoney("3"));
        // The price 20 less the whole discount of 3.
        QCOMPARE(JsonText::get(line, "sale_price"), finishMoney("17"));
        QCOMPARE(JsonText::get(line.at("taxes_data").at(0), "tax_value"), finishMoney("1.8"));
        // Nothing local changes on this path.
        QCOMPARE(col("order_status"), DBOfflineOrder::STATUS_RUNNING);
        QCOMPARE(tableStatus("12"), DBTable::STATUS_ACTIVE);
        if (finished) {
            QCOMPARE(state->payable, 450.0);
            return;
        }
        // The discounted total is taken over on success alone, so the next press works from 470
        // again.
        QCOMPARE(state->payable, 470.0);
        bo->enqueue("dizurezi_finish_order", Reply::json({{"success", 0}}));
        QVERIFY(finishOnline());
        const auto posts = bo->requests("dizurezi_finish_order");
        QCOMPARE(posts.size(), size_t(2));
        // The whole body is compared, so a line, tax or total that was discounted twice would show
        // here.
        QCOMPARE(posts.at(1).body, posts.at(0).body);
    }

    // A free line that still names its price without tax, under a bill discount: its share of a
    // price of nothing is 0, so that price stays.
    void freeLineOnService()
    {
        seed("12", {R"(order_discount={"discount_amount":"4","discount_per":10})", "billdiscountamt=4"});
        // A reference into the global cart, so the changes reach the line the state will finish.
        // They are made before pay builds the state.
        DishOrderPojo &free = AppConst::dishorederlist.first();
        free.price = QStringLiteral("0");
        free.price_without_tax = QStringLiteral("5");
        DineInPaymentMap map;
        map.onlinedetail = Order_DetailPojo();
        pay(20, map);
        bo->enqueue("dizurezi_finish_order", Reply::json({{"success", 0}}));
        QVERIFY(finishOnline());
        const Json line = bo->last("dizurezi_finish_order")->json->at("updateOrder").at(0);
        // The line keeps its own discount of 1, as 10 % of a price of 0 adds nothing.
        QCOMPARE(JsonText::get(line, "discount"), finishMoney("1"));
        QCOMPARE(JsonText::get(line, "sale_price_without_tax"), finishMoney("5"));
    }

    // No network or a dropped reply: the request's own message, nothing finished, the dialog stays.
    void serviceFinishFails_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("message");
        QTest::newRow("no network") << false << tr_("api_no_net_msg");
        QTest::newRow("dropped") << true << tr_("api_catch_error_msg");
    }
    void serviceFinishFails()
    {
        QFETCH(bool, network);
        QFETCH(QString, message);
        seed();
        DineInPaymentMap map;
        map.onlinedetail = Order_DetailPojo();
        pay(40, map);
        // Cut after the state has started, so the finish is what meets the missing network.
        env->reachability->connected = network;
        // Queued in both rows. Without a network the message must be the one for a missing
        // connection, not the one for a dropped reply.
        bo->enqueue("dizurezi_finish_order", Reply::dropped());
        QVERIFY(!finishOnline());
        QCOMPARE(hook->messages, QStringList {message});
        // Neither a close nor a kitchen message may follow a failed request.
        QVERIFY(results.isEmpty());
        QVERIFY(kds.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestTableOrderFinish)
#include "tst_tableorderfinish.moc"
