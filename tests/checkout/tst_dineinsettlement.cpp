/*
 * Drives the state behind the dine-in payment dialog from a chosen payment mode to a finished
 * table order, with scripted answers in place of the dialogs and a fake back office in place of
 * the service. SettlementScript supplies lambdas that log each opening and return the answer a
 * test prepared. start() opens a table order in the test database, builds the state over it and
 * picks a mode; runContinue() or runPartial() then runs one pass. The checks compare the opening
 * log, the close results, the messages and the stored order's columns. Settings and payment modes
 * are put in place before start().
 */
#include "ScreenFixture.h"
#include "SettlementFixtures.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "catalog/DBDiscount.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "checkout/loyalty/BingageLoyaltyDialogState.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "orders/DBLoyaltyPost.h"
#include "orders/DBOfflineOrder.h"
#include "orders/OrderValues.h"

#include <QStringList>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace {

// Expected sums go through PrintFormat, so a check such as settleMoney("100") against grand_total
// does not spell out the number of decimals itself.
QString settleMoney(const char *amount)
{
    return PrintFormat::setFormat(QString::fromLatin1(amount));
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but the caller
// runs on without the mode.
void storeMode(const char *id, const char *type, const char *foodCourt = "no")
{
    PaymentMode m;
    m.id = QString::fromLatin1(id);
    m.type = QString::fromLatin1(type);
    m.foodcout_wallet = QString::fromLatin1(foodCourt);
    QVERIFY(DBPaymentType::addType(m) > 0);
}

// The settlement dialogs as a script: each records that it opened and gives the answer set
// beforehand; an answer left unset is a dialog closed without a result.
struct SettlementScript {
    // An entry is the dialog's tag, mostly followed by its arguments, as in "upi 130.0" or
    // "customer 1 1", where flags show as 0 or 1. The tests compare these texts literally, so a
    // changed format here needs changed expectations there.
    QStringList opened;
    QStringList pinCodes; // typed in turn until the pad accepts one
    std::optional<QString> upi;
    std::optional<QString> splitBill;
    QVariantMap splitBillArgs;
    CheckoutAnswer foodCourt;
    CheckoutAnswer wallet;
    std::optional<QList<SplitPojo>> split;
    CheckoutAnswer loyalty;
    CheckoutAnswer bingage;
    CheckoutAnswer customer;
    QStringList partials; // one answer per opening
    // Amount and earlier part joined by a bar: "130.0|" means that 130.0 was offered and no
    // earlier part was passed.
    QStringList partialOffered;
    std::optional<QString> paymentRecord;

    // The lambdas hold a pointer to this script, not copies of its answers, so an answer changed
    // after start() counts from the next opening on. The script therefore has to stay at its
    // address while the state can still open dialogs; init() keeps to this by assigning a fresh
    // value to the same member.
    SettlementDialogs dialogs()
    {
        SettlementDialogs d;
        d.pinPad = [this](std::function<bool(const QString &)> check) -> QCoro::Task<bool> {
            opened << QStringLiteral("pin");
            // The pad stays open over wrong codes: with "1111" and "2468" typed against the PIN
            // 2468, the check runs twice but only one "pin" is logged. Running out of codes counts
            // as closing the pad.
            for (const QString &code : std::as_const(pinCodes))
                if (check(code))
                    co_return true;
            co_return false;
        };
        d.upiQr = [this](QString amount) -> QCoro::Task<std::optional<QString>> {
            opened << QStringLiteral("upi ") + amount;
            const std::optional<QString> a = upi;
            co_return a;
        };
        d.splitBill = [this](QVariantMap args) -> QCoro::Task<std::optional<QString>> {
            opened << QStringLiteral("splitBill");
            splitBillArgs = args;
            const std::optional<QString> a = splitBill;
            co_return a;
        };
        d.foodCourtWallet = [this](QString amount) -> QCoro::Task<CheckoutAnswer> {
            opened << QStringLiteral("foodCourt ") + amount;
            const CheckoutAnswer a = foodCourt;
            co_return a;
        };
        d.custWallet = [this](QString amount, std::optional<OfflineOrder> order,
                           std::optional<CustomerPojo>) -> QCoro::Task<CheckoutAnswer> {
            // A dash stands for an order without an id and "none" for no order at all, so the two
            // cases can be told apart in the log.
            opened << QStringLiteral("wallet %1 %2").arg(amount, order ? order->id.value_or("-") : u"none"_qs);
            const CheckoutAnswer a = wallet;
            co_return a;
        };
        d.split = [this](QString amount) -> QCoro::Task<std::optional<QList<SplitPojo>>> {
            opened << QStringLiteral("split ") + amount;
            const std::optional<QList<SplitPojo>> a = split;
            co_return a;
        };
        d.custLoyalty = [this](LoyaltyDialogInput in) -> QCoro::Task<CheckoutAnswer> {
            opened << QStringLiteral("loyalty %1 %2").arg(in.amount).arg(in.partial);
            const CheckoutAnswer a = loyalty;
            co_return a;
        };
        d.bingageLoyalty = [this](std::optional<CustomerPojo> member, QString amount) -> QCoro::Task<CheckoutAnswer> {
            opened << QStringLiteral("bingage %1 %2").arg(amount).arg(member.has_value());
            const CheckoutAnswer a = bingage;
            co_return a;
        };
        d.customer = [this](CustomerDialogInput in) -> QCoro::Task<CheckoutAnswer> {
            opened << QStringLiteral("customer %1 %2").arg(in.partial).arg(in.tableOrder.has_value());
            const CheckoutAnswer a = customer;
            co_return a;
        };
        d.partial = [this](QString amount, QString earlier) -> QCoro::Task<std::optional<QString>> {
            opened << QStringLiteral("partial");
            partialOffered << amount + u'|' + earlier;
            // Answers are used up: with "50" and "40" the first opening returns "50", the second
            // "40", and a third counts as closed without a result.
            if (partials.isEmpty())
                co_return std::nullopt;
            co_return partials.takeFirst();
        };
        // Only the type is logged. The record returned here is the text that
        // bingageLowersTheCharge later expects in the order's trans_id column.
        d.payment.showStatus = [this](OnlineTransInput in) -> QCoro::Task<std::optional<QString>> {
            opened << QStringLiteral("status ") + in.type;
            const std::optional<QString> a = paymentRecord;
            co_return a;
        };
        return d;
    }
};

} // namespace

// The dine-in settlement: continue and part payment through their dialogs to the finish.
class TestDineInSettlement : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // The order as read back by start(), which overwrites whatever a test put here earlier.
    OfflineOrder detail;
    QString orderId;
    std::unique_ptr<DineInPaymentDialogState> state;
    SettlementScript script;
    // The texts sent with closeRequested, in order. An empty list means the dialog never asked to
    // be closed, so the pass ended with it still open.
    QStringList results;
    QObject screenContext;

    // Builds the whole scene for one test: a stored order on table 12, the bill in the map, the
    // state with its scripted dialogs, and the chosen mode. Fields a test sets in the map
    // beforehand, such as a discount or a customer, are kept; the totals, order number and token
    // are overwritten.
    DineInPaymentDialogState &start(double grand = 130, DineInPaymentMap map = {}, const char *mode = "1")
    {
        orderId = TableOrderFixtures::open(TableOrderFixtures::tableOrder("12"));
        TableOrderFixtures::addLine(orderId);
        // Read only after the line has been added, so that the order handed to the state is the
        // one with its line.
        detail = DBOfflineOrder::getOrderData(orderId);
        provider->getConfig();
        // All three totals get the same figure, so a discount in the map does not lower them: with
        // a billAmtDis of 10.00 the bill passed in is still 130.
        map.bill.grandTotal = grand;
        map.bill.subTotal = grand;
        map.orderNo = QStringLiteral("A-1");
        map.token = QStringLiteral("5");
        map.originalGrand = grand;
        state = std::make_unique<DineInPaymentDialogState>(detail, map, nullptr, provider.get(), &screenContext);
        state->dialogs = script.dialogs();
        // Returns at once, so a finish does not wait for a success screen that nobody would close.
        state->hooks.showOrderSuccess
            = [](SendOrderPojo, QString, int, std::optional<OfflineOrder>) -> QCoro::Task<void> { co_return; };
        // Connected before initState(), so that a close request is recorded from the very first
        // step on.
        connect(
            state.get(), &DineInPaymentDialogState::closeRequested, this, [this](const QString &r) { results << r; });
        state->initState();
        choose(mode);
        return *state;
    }

    // Picks from the list the state itself offers, so special modes such as "-5" can be chosen
    // only if the state lists them. Without a match the current mode stays as it is, which is why
    // tests of such modes compare paymentMode->id before they go on.
    void choose(const char *id)
    {
        for (const PaymentMode &m : std::as_const(state->paymentModes))
            if (m.id == QString::fromLatin1(id))
                state->choosePaymentMode(m);
    }

    void runContinue() { runTask(state->continueClick()); }
    void runPartial() { runTask(state->btnPartialClick()); }
    QString col(const char *name) const { return TableOrderFixtures::column(orderId, name); }
    // Judged by the stored order, not by the close result. The two can differ: in the service row
    // of cashGoesStraightToTheFinish the dialog closes with "added" while this stays false.
    bool finished() const { return col("order_status") == DBOfflineOrder::STATUS_FINISHED; }

    // Storing the offer does not bring up the Bingage dialog by itself; the tests that expect the
    // dialog also turn on the BingageLoyalty setting.
    static DiscountPojo storeBingage()
    {
        DiscountPojo b;
        b.id = QStringLiteral("77");
        b.name = QStringLiteral("Bingage");
        b.type = QStringLiteral("bingage_offer");
        b.discountType = QStringLiteral("amount");
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // value, hence the void lambda around it.
        [&] { QVERIFY(DBDiscount::addDiscount(b) > 0); }();
        return b;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        provider = std::make_unique<PlaceOrderProvider>();
        storeMode("1", "Cash");
        storeMode("2", "Card");
        TableOrderFixtures::addTable("12", DBTable::STATUS_ACTIVE);
        // Asking for the customer is on when never stored; most rows go without it.
        KeyConst::saveVal(SettingKey::TakeCustomer, false);
        // QtTest runs all rows on one test object, so the script, the results and the static
        // OrderValues would otherwise carry over from the row before.
        script = SettlementScript {};
        results.clear();
        OrderValues::isDeliveryOrder = false;
        OrderValues::deliveryOrderDetail.reset();
    }
    void cleanup()
    {
        // The state goes first because it was given a raw pointer to the provider, which must not
        // be destroyed while the state still exists.
        state.reset();
        provider.reset();
        SettlementFixtures::clearCart();
        OrderValues::deliveryOrderDetail.reset();
        tearDown();
    }

    // Cash with nothing switched on goes straight to the finish of its kind, with no customer
    // and no comment; the Bingage and loyalty switches are off when never stored.
    void cashGoesStraightToTheFinish_data()
    {
        QTest::addColumn<bool>("dineinView");
        QTest::newRow("kept on the terminal") << false;
        QTest::newRow("kept on the service") << true;
    }
    void cashGoesStraightToTheFinish()
    {
        QFETCH(bool, dineinView);
        KeyConst::saveString(SettingKey::BusinessType, BusinessType::TableService);
        KeyConst::saveVal(SettingKey::DineinView, dineinView);
        storeBingage();
        // Queued before the pass, as the request is made during it. Even with success 0 in the
        // answer the dialog closes with "added", and the stored order stays unfinished.
        if (dineinView)
            bo->enqueue("dizurezi_finish_order", Reply::json({{"success", 0}}));
        start(130);
        runContinue();
        QCOMPARE(script.opened, QStringList());
        QCOMPARE(results, QStringList {"added"});
        if (dineinView) {
            const auto post = bo->last("dizurezi_finish_order");
            QVERIFY(post && post->json);
            const Json body = *post->json;
            // The update form leaves empty values out.
            QCOMPARE(JsonText::get(body, "cust_name", QString()), QString());
            QCOMPARE(JsonText::get(body, "cust_phone", QString()), QString());
            QCOMPARE(JsonText::get(body, "order_comment", QString()), QString());
            QVERIFY(!finished());
        } else {
            QVERIFY(finished());
            // A column without a value may read back as empty or as the text NULL; both count as
            // nothing recorded.
            for (const char *c : {"cust_name", "cust_phone", "order_comment"})
                QVERIFY2(col(c).isEmpty() || col(c) == u"NULL", c);
            QCOMPARE(col("grand_total"), settleMoney("130"));
        }
    }

    // Less cash than the bill is refused and settles nothing; an empty field is the exact amount.
    void cashHandedOver_data()
    {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<bool>("settles");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("returnCash");
        // The two empty cash columns are never compared, since a refused amount leaves the test
        // early.
        QTest::newRow("short") << "100" << false << ""
                               << "";
        // Both in the outlet's places, as every money figure of the order.
        QTest::newRow("no amount") << "" << true << "130.00"
                                   << "0.00";
        // 150 handed over on a bill of 130 gives 20.00 back.
        QTest::newRow("more") << "150" << true << "150.00"
                              << "20.00";
    }
    void cashHandedOver()
    {
        QFETCH(QString, tendered);
        QFETCH(bool, settles);
        DineInPaymentDialogState &s = start(130);
        s.tendered.setText(tendered);
        runContinue();
        QCOMPARE(script.opened, QStringList());
        QCOMPARE(finished(), settles);
        if (!settles) {
            QCOMPARE(hook->messages, QStringList {tr_("cash_below_due")});
            QVERIFY(results.isEmpty());
            // The refusal must leave the table alone too: it keeps the active status that init()
            // gave it.
            QCOMPARE(TableOrderFixtures::column("12", "table_status", DBTable::TABLE), DBTable::STATUS_ACTIVE);
            return;
        }
        QCOMPARE(results, QStringList {"added"});
        // QTEST compares with the data column of the given name, so these strings have to match
        // the names in cashHandedOver_data().
        QTEST(col("cash"), "cash");
        QTEST(col("return_cash"), "returnCash");
    }

    // The PIN guards a discount typed by hand only: not an offer's, not the item discounts.
    void manualDiscountPin_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("billAmtDis");
        QTest::addColumn<QString>("offerId");
        QTest::addColumn<bool>("billOffer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("typed by hand") << "enable"
                                       << "10.00"
                                       << "" << false << true;
        QTest::newRow("switch off") << "disable"
                                    << "10.00"
                                    << "" << false << false;
        QTest::newRow("offer on the table order") << "enable"
                                                  << "10.00"
                                                  << "5" << false << false;
        QTest::newRow("bill offer chosen") << "enable"
                                           << "10.00"
                                           << "" << true << false;
        // The discount JSON still holds 25.0 in this row while billAmtDis is 0.00. It would ask
        // for the PIN if the guard looked at the JSON sum instead of the bill discount.
        QTest::newRow("item discounts alone") << "enable"
                                              << "0.00"
                                              << "" << false << false;
    }
    void manualDiscountPin()
    {
        QFETCH(QString, status);
        QFETCH(QString, billAmtDis);
        QFETCH(QString, offerId);
        QFETCH(bool, billOffer);
        QFETCH(bool, asked);
        KeyConst::saveString(SettingKey::PinManualDiscountStatus, status);
        KeyConst::saveString(SettingKey::PinManualDiscount, "2468");
        DineInPaymentMap map;
        map.bill.billAmtDis = billAmtDis;
        // "discount_amount" holds the item discounts too.
        map.bill.discountJson = QStringLiteral(R"({"discount_amount":"25.0","discount_per":"0"})");
        if (billOffer) {
            DiscountPojo offer;
            offer.id = QStringLiteral("9");
            offer.name = QStringLiteral("Nine");
            map.bill.discountPojo = offer;
        }
        DineInPaymentDialogState &s = start(130, map);
        // Set after start(), which reloads detail from the stored order and would wipe an offer id
        // given earlier.
        if (!offerId.isEmpty())
            detail.offerid = offerId;
        // The wrong code comes first on purpose: "1111" must give exactly one invalid_pwd message
        // before "2468" lets the pass go on. In rows that do not ask, neither code is used.
        script.pinCodes = {"1111", "2468"};
        s.dialogs = script.dialogs();
        runContinue();
        QCOMPARE(script.opened, asked ? QStringList {"pin"} : QStringList());
        QCOMPARE(hook->messages, asked ? QStringList {tr_("invalid_pwd")} : QStringList());
        QCOMPARE(results, QStringList {"added"});
    }

    // Without a PIN of its own the installation's default guards the discount; with neither no
    // code passes and the pad is closed in the end.
    void pinFallsBackToTheDefault_data()
    {
        // The manual discount PIN itself is not stored in this test; only the status is enabled,
        // which leaves the installation's value to decide.
        QTest::addColumn<QString>("defaultPin");
        QTest::addColumn<bool>("passed");
        QTest::newRow("installation default") << "2468" << true;
        QTest::newRow("none") << "" << false;
    }
    void pinFallsBackToTheDefault()
    {
        QFETCH(QString, defaultPin);
        QFETCH(bool, passed);
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl(), "security/default_pin=" + defaultPin});
        KeyConst::saveString(SettingKey::PinManualDiscountStatus, "enable");
        DineInPaymentMap map;
        map.bill.billAmtDis = QStringLiteral("10.00");
        start(130, map);
        script.pinCodes = {"1111", "2468"};
        state->dialogs = script.dialogs();
        runContinue();
        QCOMPARE(script.opened, QStringList {"pin"});
        // With the default 2468, only "1111" is refused, giving one message. Without a default
        // both codes are refused, giving two, and the pass ends with the order open.
        QCOMPARE(hook->messages.size(), passed ? 1 : 2);
        QCOMPARE(results, passed ? QStringList {"added"} : QStringList());
        QCOMPARE(finished(), passed);
    }

    // The own loyalty dialog's redemption: the payable becomes its amount, the change follows, and
    // its points record and balance go with the order.
    void ownLoyaltyRedemption()
    {
        // A stored AmountPoint is what brings up the own loyalty dialog in this test; LoyaltyOffer
        // is not switched on here.
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        script.loyalty = CheckoutAnswer::ofMap(
            {{"payamt", "110"}, {"json", R"({"redeem_points":200,"redeem_amount":"20.00"})"}, {"balLoyalty", "40"}});
        script.loyalty.customer = CustomerPojo(QStringLiteral("Ravi"), QStringLiteral("900"));
        DineInPaymentDialogState &s = start(130);
        s.tendered.setText(QStringLiteral("150"));
        // 150 less the full 130. After the redemption the payable is 110, so the same 150 must
        // give 40 without the cash being typed again.
        QCOMPARE(s.changeDue, 20.0);
        runContinue();
        QCOMPARE(script.opened, QStringList {"loyalty 130.0 0"});
        QCOMPARE(s.payable, 110.0);
        QCOMPARE(s.changeDue, 40.0);
        QCOMPARE(s.balLoyalty, u"40"_qs);
        QVERIFY(finished());
        QCOMPARE(col("grand_total"), settleMoney("110"));
        QCOMPARE(col("cust_phone"), u"900"_qs);
        // The record is compared as text: the JSON from the dialog has to reach the column
        // unchanged, including its key order.
        QCOMPARE(col("redeem_points"), uR"({"redeem_points":200,"redeem_amount":"20.00"})"_qs);
    }

    void splitByItems_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("closed");
        // The answer is translated here: "finishOrder" from the split screen closes this dialog
        // with "added", while "resetOrder" is passed on as it is.
        QTest::newRow("finished") << "finishOrder" << QStringList {"added"};
        QTest::newRow("changed") << "resetOrder" << QStringList {"resetOrder"};
        QTest::newRow("other") << "back" << QStringList();
        QTest::newRow("none") << "" << QStringList();
    }
    void splitByItems()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, closed);
        // An empty answer leaves the optional unset, which plays a split screen closed without a
        // result. The "other" row gives a result the state does not act on; both leave this dialog
        // open.
        if (!answer.isEmpty())
            script.splitBill = answer;
        start(130, {}, "-5");
        // Confirms that the state offers this mode; otherwise choose() would have left another one
        // selected and the checks below would mislead.
        QCOMPARE(state->paymentMode->id, OptText("-5"));
        runContinue();
        QCOMPARE(script.opened, QStringList {"splitBill"});
        QCOMPARE(script.splitBillArgs.value("grand").toDouble(), 130.0);
        QCOMPARE(script.splitBillArgs.value("orderId").toString(), orderId);
        QCOMPARE(results, closed);
        // The split screen finishes the order itself.
        QVERIFY(!finished());
    }

    // A part of nothing, of all, or of no number is refused; a good one is kept as the one row.
    void partAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        // The limits are exclusive: with 130 due, a part has to be above 0 and below 130.
        QTest::newRow("equal to the payable") << "130" << false;
        QTest::newRow("above") << "131" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("a part") << "50" << true;
    }
    void partAmount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        start(130);
        script.partials = {typed};
        state->dialogs = script.dialogs();
        runPartial();
        QCOMPARE(script.partialOffered, QStringList {"130.0|"});
        QCOMPARE(hook->messages, kept ? QStringList() : QStringList {tr_("partial_amount_invalid")});
        // A good part is kept even though the customer dialog that follows is closed; only the
        // finish is held back.
        QCOMPARE(state->partPayments.has_value(), kept);
        // Without a customer the customer dialog follows; closed, nothing is finished.
        QCOMPARE(script.opened, kept ? (QStringList {"partial", "customer 1 1"}) : QStringList {"partial"});
        QVERIFY(!finished());
    }

    // A second part payment replaces the first; the finish records the one row.
    void secondPartReplacesTheFirst()
    {
        // The first pass takes "50" and ends at the customer dialog, for which no answer is set.
        // The second takes "40", gets a customer and finishes, so one order sees both parts but
        // may record only the later one.
        start(130);
        script.partials = {"50", "40"};
        state->dialogs = script.dialogs();
        runPartial();
        QCOMPARE(state->partPayments->size(), 1);
        script.customer = CheckoutAnswer::ofMap({{"comment", "by card later"}});
        script.customer.customer = CustomerPojo(QStringLiteral("Ravi"), QStringLiteral("900"));
        state->dialogs = script.dialogs();
        runPartial();
        QCOMPARE(state->partPayments->size(), 1);
        QCOMPARE(JsonText::get(state->partPayments->first(), "amount"), settleMoney("40"));
        // The row carries the mode actually used, cash with id 1, while the order's own pay_mode
        // becomes -2 for a part payment.
        QCOMPARE(JsonText::get(state->partPayments->first(), "payment_mode"), u"1"_qs);
        QVERIFY(finished());
        QCOMPARE(col("pay_mode"), u"-2"_qs);
        const std::optional<Json> rows = JsonText::parse(col("part_amt"));
        QCOMPARE(rows->size(), size_t(1));
        QCOMPARE(JsonText::get(rows->at(0), "amount"), settleMoney("40"));
        QCOMPARE(col("order_comment"), u"by card later"_qs);
        QCOMPARE(col("cust_name"), u"Ravi"_qs);
    }

    // With the own points switched on, the part-payment button still asks for the part: it never
    // settles the whole bill unasked.
    void partWithOwnPointsAsksThePart_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("partPaid");
        QTest::newRow("a part") << QStringList {"50"} << true;
        QTest::newRow("closed") << QStringList() << false;
    }
    void partWithOwnPointsAsksThePart()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, partPaid);
        KeyConst::saveString(SettingKey::AmountPoint, "1");
        KeyConst::saveVal(SettingKey::LoyaltyOffer, true);
        // The closed row gives an empty list, so the part dialog opens and returns nothing.
        // Neither row scripts a customer, so the finish in the first one does not depend on that
        // answer.
        script.partials = typed;
        start(130);
        runPartial();
        QCOMPARE(script.partialOffered, QStringList {"130.0|"});
        QCOMPARE(finished(), partPaid);
        if (!partPaid)
            return;
        QCOMPARE(col("pay_mode"), u"-2"_qs);
        QCOMPARE(JsonText::get(JsonText::parse(col("part_amt"))->at(0), "amount"), settleMoney("50"));
        QCOMPARE(results, QStringList {"added"});
    }

    // With the points offer on the bill, a part payment by the points customer redeems what the
    // offer names, as paying in full does, and keeps the balance it leaves.
    void partWithPointsOfferRedeems()
    {
        KeyConst::saveString(SettingKey::AmountPoint, "1");
        KeyConst::saveVal(SettingKey::LoyaltyOffer, true);
        script.partials = {"50"};
        DineInPaymentMap map;
        // The customer is already on the bill with 500 points, so no customer answer has to be
        // scripted for the part payment to finish.
        map.bill.loyaltyCust = CustomerPojo(QStringLiteral("Ravi"), QStringLiteral("900"));
        map.bill.loyaltyCust->points = QStringLiteral("500");
        DiscountPojo offer;
        offer.id = QStringLiteral("11");
        offer.type = QStringLiteral("loyalty_points_wise");
        offer.minimumLoyaltyBalance = QStringLiteral("200");
        map.bill.discountPojo = offer;
        DineInPaymentDialogState &s = start(130, map);
        runPartial();
        QCOMPARE(script.partialOffered, QStringList {"130.0|"});
        QVERIFY(finished());
        QCOMPARE(col("pay_mode"), u"-2"_qs);
        QCOMPARE(col("cust_phone"), u"900"_qs);
        const std::optional<Json> points = JsonText::parse(col("redeem_points"));
        QVERIFY(points);
        // The 200 comes from the offer's minimumLoyaltyBalance, not from the part of 50 or the
        // bill of 130.
        QCOMPARE((*points)["redeem_points"], Json(200.0));
        QCOMPARE((*points)["points_per_one_currency"], Json("1"));
        // The expected 430 equals 500 less the 200 redeemed plus 130, the bill's total, with
        // AmountPoint at 1.
        QCOMPARE(s.balLoyalty, u"430"_qs);
    }

    // A redemption of 30 held on 130: the card machine is asked for 100, and the order records it.
    void bingageLowersTheCharge()
    {
        KeyConst::saveVal(SettingKey::BingageLoyalty, true);
        // The setting holds the id of the mode that goes to the card machine; it matches the Card
        // mode chosen below.
        KeyConst::saveString(SettingKey::BharatPePayModeCm, "2");
        storeBingage();
        bo->enqueue("bharatpe_edc_initiate_transaction", Reply::json({{"success", 1}, {"transactionId", "B-2"}}));
        script.bingage = CheckoutAnswer::ofMap(
            {{"action", "redeem"}, {"payAmt", 30}, {"custName", "Mira"}, {"custPhone", "98100"}});
        script.paymentRecord = QStringLiteral(R"({"txn":"B-2"})");
        start(130, {}, "2");
        runContinue();
        // The order matters: the Bingage answer has to be in before the charge is started, or the
        // machine would be asked for 130 instead of 130 - 30 = 100.
        QCOMPARE(script.opened, (QStringList {"bingage 130.0 0", "status bharatpe_edc"}));
        const auto charge = bo->last("bharatpe_edc_initiate_transaction");
        QVERIFY(charge);
        QCOMPARE(charge->qfield("amount"), settleMoney("100"));
        QVERIFY(finished());
        QCOMPARE(col("grand_total"), settleMoney("100"));
        QCOMPARE(col("cust_name"), u"Mira"_qs);
        QCOMPARE(col("trans_id"), u"{\"txn\":\"B-2\"}"_qs);
        QCOMPARE(results, QStringList {"added"});
    }

    // The sale the Bingage dialog leaves is kept with the finished table order; a pass that
    // stopped at its part dialog keeps nothing, so the finish keeps only its own sale, once.
    void aBingageSaleIsBilledOnceFinished()
    {
        KeyConst::saveVal(SettingKey::BingageLoyalty, true);
        storeBingage();
        // Builds the same redemption with a different invoice number, so the kept row shows which
        // of the two passes it came from.
        const auto redeemed = [](const char *invoiceNo) {
            return CheckoutAnswer::ofMap(
                {{"action", "redeem"}, {"payAmt", 30}, {"custName", "Mira"}, {"custPhone", "98100"},
                    {BingageLoyaltyDialogState::BILL_KEY, JsonText::dump(Json {{"invoiceNo", invoiceNo}})}});
        };
        script.bingage = redeemed("first");
        // No part is scripted, so this pass redeems and then stops at the closed part dialog. Its
        // "first" sale must be gone by the time the second pass finishes.
        start(130);
        runPartial();
        QCOMPARE(script.opened, (QStringList {"bingage 130.0 0", "partial"}));
        QVERIFY(!finished());
        script.bingage = redeemed("second");
        state->dialogs = script.dialogs();
        runContinue();
        QVERIFY(finished());
        QCOMPARE(results, QStringList {"added"});
        // Kept with the finished table order, sent once the order is uploaded.
        const QList<LoyaltyPostRow> kept = DBLoyaltyPost::all();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(JsonText::get(kept.first().body, "invoiceNo"), u"second"_qs);
        QCOMPARE(kept.first().orderStore, QLatin1String(DBOfflineOrder::TABLE));
        // The kept sale points to its order by table name and row id, which ties it to the order
        // it belongs to.
        QCOMPARE(kept.first().orderRow, state->detail().id.value_or(QString()));
        // Nothing may be billed during the finish itself: the sale is only stored, and the state's
        // own copy is empty afterwards.
        QCOMPARE(bo->count("bingage_transaction_billing"), 0);
        QVERIFY(!state->bingageBill);
    }

    // With the own points in use, a part payment after a redemption leaves the payable alone: the
    // redemption comes off once.
    void bingagePartWithOwnPoints()
    {
        KeyConst::saveVal(SettingKey::BingageLoyalty, true);
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        storeBingage();
        script.bingage = CheckoutAnswer::ofMap(
            {{"action", "redeem"}, {"payAmt", 30}, {"custName", "Mira"}, {"custPhone", "98100"}});
        // 130 less 30 leaves 100, so a typed 100 is the whole rest and is refused like any part
        // equal to the payable. The 60 given next is below it and passes.
        script.partials = {"100"};
        start(130);
        runPartial();
        // The amount left after the redemption is offered, and a part of all of it is refused.
        QCOMPARE(script.partialOffered, QStringList {settleMoney("100") + u'|'});
        QCOMPARE(hook->messages, QStringList {tr_("partial_amount_invalid")});
        script.partials = {"60"};
        state->dialogs = script.dialogs();
        runPartial();
        QVERIFY(finished());
        // 130 less the redemption, taken off once.
        QCOMPARE(col("grand_total"), settleMoney("100"));
        // The part is recorded apart from the total: 60 of 100. A total of 70 would mean that the
        // second pass took the redemption off again.
        QCOMPARE(JsonText::get(JsonText::parse(col("part_amt"))->at(0), "amount"), settleMoney("60"));
    }

    // A food-court wallet mode always opens its wallet, whatever else is switched on; closed,
    // the pass ends there.
    void foodCourtWalletFirst()
    {
        storeMode("7", "FC Wallet", "yes");
        // Customer, Bingage and own points are all switched on, so any of their dialogs opening
        // before the wallet would show up in the log.
        KeyConst::saveVal(SettingKey::TakeCustomer, true);
        KeyConst::saveVal(SettingKey::BingageLoyalty, true);
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        storeBingage();
        DineInPaymentMap map;
        map.bill.volm = QVariantMap {{"phone", "555"}};
        start(130, map, "7");
        runContinue();
        QCOMPARE(script.opened, QStringList {"foodCourt 130.0"});
        QVERIFY(results.isEmpty());
        QVERIFY(!finished());
    }

    // A VOLM member does not pass the Bingage step by.
    void volmMemberStillSeesBingage()
    {
        KeyConst::saveVal(SettingKey::BingageLoyalty, true);
        storeBingage();
        DineInPaymentMap map;
        map.bill.volm = QVariantMap {{"phone", "555"}};
        start(130, map);
        // The Bingage answer is still unset here, so the first pass ends at that dialog; with
        // "skip" the second one goes through to the finish.
        runContinue();
        QCOMPARE(script.opened, QStringList {"bingage 130.0 0"});
        script.bingage = CheckoutAnswer::ofText("skip");
        state->dialogs = script.dialogs();
        runContinue();
        QVERIFY(finished());
    }

    // Paytm and Razorpay modes have no terminal step here: they settle as plain modes.
    void providersWithoutTerminal_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("paytm card machine") << QString(SettingKey::PaytmPayModeCm);
        QTest::newRow("razorpay") << QString(SettingKey::RazorpayPaymentMode);
    }
    void providersWithoutTerminal()
    {
        QFETCH(QString, setting);
        // The view points into a temporary byte array, which lives until the end of this full
        // expression and so covers the call. Storing the view in a variable first would leave it
        // dangling.
        KeyConst::saveString(QLatin1StringView(setting.toLatin1()), "2");
        start(130, {}, "2");
        runContinue();
        QCOMPARE(script.opened, QStringList());
        // No request at all, not even a failed one: the stored setting must not start a card
        // transaction for mode 2.
        QVERIFY(bo->requests().empty());
        QVERIFY(finished());
        QCOMPARE(col("pay_mode"), u"2"_qs);
    }

    // Every dialog closed without a result ends the pass and keeps what was entered.
    void dismissedKeepsValues_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("switchOn");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("upi") << "1"
                             << "upi"
                             << "upi 130.0";
        QTest::newRow("split") << "0"
                               << ""
                               << "split 130.0";
        // Data functions run before init(), when no order exists, so the expected id comes from a
        // fixed text and not from the orderId member.
        QTest::newRow("wallet") << "-6"
                                << "wallet"
                                << "wallet 130.0 " + orderIdText();
        QTest::newRow("customer") << "1"
                                  << "tcust"
                                  << "customer 0 1";
        QTest::newRow("loyalty") << "1"
                                 << "points"
                                 << "loyalty 130.0 0";
        QTest::newRow("bingage") << "1"
                                 << "bingage"
                                 << "bingage 130.0 0";
        // No dialog is expected: the service answers the initiate request with success 0, and the
        // pass ends there.
        QTest::newRow("card machine") << "2"
                                      << "nmi"
                                      << "";
    }
    void dismissedKeepsValues()
    {
        QFETCH(QString, mode);
        QFETCH(QString, switchOn);
        QFETCH(QString, dialog);
        if (switchOn == u"upi") {
            KeyConst::saveString(SettingKey::UpiId, "cafe@upi");
            KeyConst::saveString(SettingKey::UpiPaymentMode, "1");
        } else if (switchOn == u"wallet") {
            KeyConst::saveString(SettingKey::WalletStatus, "enable");
            KeyConst::saveString(SettingKey::WalletSettings, "enable");
        } else if (switchOn == u"tcust") {
            KeyConst::saveVal(SettingKey::TakeCustomer, true);
        } else if (switchOn == u"points") {
            KeyConst::saveString(SettingKey::AmountPoint, "10");
        } else if (switchOn == u"bingage") {
            KeyConst::saveVal(SettingKey::BingageLoyalty, true);
            storeBingage();
        } else if (switchOn == u"nmi") {
            KeyConst::saveString(SettingKey::NmiPayMode, "2");
            bo->enqueue("nmi_initiate_transaction", Reply::json({{"success", 0}, {"message", "Device offline"}}));
        }
        // The temporary byte array outlives the call, and start() uses the pointer only before it
        // returns.
        DineInPaymentDialogState &s = start(130, {}, mode.toLatin1().constData());
        QCOMPARE(s.paymentMode->id, OptText(mode));
        s.tendered.setText(QStringLiteral("150"));
        // Taken before the pass, 150 less 130, to show that a dismissed dialog does not move the
        // change.
        const double change = s.changeDue;
        runContinue();
        if (dialog.isEmpty())
            QCOMPARE(script.opened, QStringList());
        else
            QCOMPARE(script.opened.value(0).section(u' ', 0, 2), dialog.section(u' ', 0, 2));
        QVERIFY(results.isEmpty());
        QVERIFY(!finished());
        QCOMPARE(s.payable, 130.0);
        QCOMPARE(s.tendered.text(), u"150"_qs);
        QCOMPARE(s.changeDue, change);
        QCOMPARE(s.paymentMode->id, OptText(mode));
        QVERIFY(!s.bingageOffer);
    }

    // Continue without a mode says so and empties an earlier part payment.
    void continueWithoutMode()
    {
        start(130);
        state->paymentMode.reset();
        // One empty row is enough to stand for an earlier part payment, as only its removal is
        // checked.
        state->partPayments = QList<Json> {Json::object()};
        runContinue();
        QCOMPARE(hook->messages, QStringList {tr_("empty_payment_mode")});
        QVERIFY(!state->partPayments);
        QVERIFY(script.opened.isEmpty());
    }

private:
    // The id expected for the order that start() opens, needed by the wallet row before any order
    // exists.
    static QString orderIdText() { return QStringLiteral("1"); }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
TAVIKORN_TEST_MAIN(TestDineInSettlement)
#include "tst_dineinsettlement.moc"
