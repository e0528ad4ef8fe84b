/*
 * Runs the payment dialog's state object through its continue, pay-now and part-payment entries
 * and checks which dialogs open, in what order, and what reaches the record builder. A test stores
 * its settings, fills a checkout map, starts the state on a fake clock, adjusts it and then runs
 * one of the entry tasks. Most tests swap the dialogs for scripted ones that read their answers
 * from a map and log their names, while the builder logs a one-line text of its inputs. Others put
 * the application's own dialogs or the real dispatch in place and work them by taps, up to the
 * order waiting in the database. Settings and order values live in storage and statics, so they
 * must be set before the state is started, and the order values are reset after a test.
 */
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "SettlementFixtures.h"
#include "WalletFixtures.h"
#include "catalog/DBDiscount.h"
#include "catalog/DBPaymentType.h"
#include "checkout/AppSettlementDialogs.h"
#include "checkout/SettlementDispatch.h"
#include "checkout/WalletDialog.h"
#include "checkout/loyalty/BingageLoyaltyDialog.h"
#include "checkout/loyalty/CustLoyaltyDialog.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "dinein/WaiterLoginDialog.h"
#include "orders/DBOrder.h"
#include "ui/controls/VelkoFilledButton.h"
#include "ui/fields/VelkoSearch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace SettlementFixtures;
using Outcome = SettlementDispatch::Outcome;
using Reply = FakeBackOffice::Reply;

namespace {

// The payment types of every test: cash, a card, a food-court wallet and "foc".
void storeFlowModes()
{
    // QVERIFY returns from this helper alone, so a failed insert marks the test as failed but does
    // not leave the caller. The ids matter to the tables below: "2" is the mode that the UPI and
    // card-machine settings point at, and "3" is the one stored with "yes".
    for (const PaymentMode &m : {mode("1", "Cash"), mode("2", "Card"), mode("3", "Campus", "yes"), mode("5", "foc")})
        QVERIFY(DBPaymentType::addType(m) > 0);
}

// Splits at the slash, so "A/1" gives name A and phone 1. A missing half becomes an empty string,
// because value() on a list tolerates an index past its end.
CustomerPojo flowCustomer(const QString &nameAndPhone)
{
    const QStringList p = nameAndPhone.split(u'/');
    return CustomerPojo(p.value(0), p.value(1));
}

// Flattens the inputs to one line so that a table row can hold the whole expectation as text. An
// optional part is written only when it is set, so comparing the full line also proves that no
// unexpected points, split, wallet or transaction came along.
QString inputsText(const SettlementInputs &in)
{
    // These two parts are written even when empty, so inputs without customer or comment read
    // "cust=/ cmt=". An unset name and an empty one look the same here.
    QStringList parts {
        u"cust="_qs + in.customer.name.value_or(QString()) + u'/' + in.customer.phone_no.value_or(QString()),
        u"cmt="_qs + in.comment};
    if (in.pointJSON)
        parts << u"points="_qs + JsonText::fromStd(in.pointJSON->dump());
    // Just the number of split entries is shown; their contents are not compared.
    if (in.splitArray)
        parts << u"split="_qs + QString::number(in.splitArray->size());
    // The balance is a number by now, so a scripted "250" reads back as "wallet=250.0".
    if (in.walletBal)
        parts << u"wallet="_qs + JsonText::number(*in.walletBal);
    if (!in.transactionObj.isEmpty())
        parts << u"txn="_qs + in.transactionObj;
    return parts.join(u' ');
}

} // namespace

class TestSettlementFlow : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> m_provider;
    // Holds a raw pointer to m_provider's object. Being declared after it, it is destroyed first,
    // and cleanup() resets the two in the same order.
    std::unique_ptr<PaymentDialogState> m_state;
    // Names in the order the dialogs were asked for. Tests compare the complete list, so a missing
    // step, an extra one or a swapped order all fail.
    QStringList m_opened;
    QMap<QString, QString> m_script; // dialog name -> its scripted answer
    // One text for each call of the recording builder. An empty list means that the flow stopped
    // before it had anything to build.
    QStringList m_built;

    // A dialog past its start, its dialogs scripted and its record builder recording.
    PaymentDialogState &start(CheckoutMap map)
    {
        // Fills in only what the caller left empty, so a test can bring its own action or order
        // number, as the rows with "PELMO-77" do.
        if (map.action.isEmpty())
            map.action = u"takeaway"_qs;
        if (map.orderNo.isEmpty())
            map.orderNo = u"ORD-1"_qs;
        // Settings have to be stored before this call, since the configuration is loaded here and
        // the state is built on top of it. Call start() once per test: the provider is replaced
        // before the state that points at it.
        m_provider = std::make_unique<PlaceOrderProvider>();
        m_provider->getConfig();
        m_state = std::make_unique<PaymentDialogState>(map, nullptr, m_provider.get());
        // The scripted dialogs and the builder go in before initState() and the clock step, so
        // that whatever the start sets off already meets them and not the defaults.
        m_state->dialogs = scripted();
        // Answers Added without making any order, which lets the flow finish as if the sale had
        // been recorded. Tests that need another outcome, or the real dispatch, assign this member
        // again after start().
        m_state->later.buildjson = [this](SettlementInputs in) -> QCoro::Task<Outcome> {
            m_built << inputsText(in);
            co_return Outcome::Added;
        };
        m_state->initState();
        // The start is put off by this delay on the fake clock, so without the step the state
        // would still be waiting and the tests would act on it too early.
        env->clock->advance(PaymentDialogState::START_DELAY_MS);
        return *m_state;
    }

    // Subtotal and grand total are equal and the line discount is "0", so the map by itself
    // carries no discount that could call for the PIN.
    static CheckoutMap cart(double total, const QString &action = u"takeaway"_qs)
    {
        CheckoutMap map;
        map.grandTotal = total;
        map.subTotal = total;
        map.action = action;
        map.itemDisc = u"0"_qs;
        return map;
    }

    // Goes through the state's own list and its choosing method instead of assigning the member,
    // so whatever choosing recalculates happens as it would in the dialog. An empty id takes the
    // mode away.
    void choose(const QString &id)
    {
        if (id.isEmpty()) {
            m_state->clearPaymentMode();
            return;
        }
        for (const PaymentMode &m : std::as_const(m_state->paymentModes)) {
            if (m.id == id)
                m_state->choosePaymentMode(m);
        }
        // Catches an id that the state does not offer, which the loop above would pass over in
        // silence. "-6" and "0" are not among the stored types, so for them this also proves that
        // the state added them itself.
        QCOMPARE(m_state->paymentMode ? m_state->paymentMode->id.value_or(QString()) : QString(), id);
    }

    // Each dialog notes its name and answers as the row scripts it; unscripted, it is dismissed.
    SettlementDialogs scripted()
    {
        // The lambdas outlive this function, so they copy the local helpers and share the test
        // object through this. The script is read when a dialog is asked for, not when it is
        // installed, so a test may change an answer between two passes on the same state.
        SettlementDialogs d;
        const auto note = [this](const QString &name) {
            m_opened << name;
            return m_script.value(name);
        };
        // Puts the customer and any extra values into one answer; the extra map goes in first and
        // the customer is set on top of it.
        const auto mapOf = [](const QString &answer, QVariantMap extra = {}) {
            CheckoutAnswer a = CheckoutAnswer::ofMap(extra);
            a.customer = flowCustomer(answer);
            return a;
        };
        // Three outcomes: "waiter" answers with a person of id 31, any other text is passed on as
        // text, such as "skip", and no script gives an empty answer, which stands for a closed
        // dialog.
        d.salesman = [=, this]() -> QCoro::Task<CheckoutAnswer> {
            const QString a = note(u"salesman"_qs);
            if (a == u"waiter") {
                Waiter w;
                w.id = 31;
                w.fullName = u"Ravi Kumar"_qs;
                co_return CheckoutAnswer {.waiter = w};
            }
            co_return a.isEmpty() ? CheckoutAnswer {} : CheckoutAnswer::ofText(a);
        };
        // Feeds the scripted codes to the flow's own check, one after another on one pad. With
        // "0000,1122" the first is refused, the second accepted, and "pin" is still logged once
        // because note() runs once for the loop. Running out of codes counts as closing the pad.
        d.pinPad = [=, this](std::function<bool(const QString &)> check) -> QCoro::Task<bool> {
            for (const QString &code : note(u"pin"_qs).split(u',', Qt::SkipEmptyParts)) {
                if (check(code))
                    co_return true;
            }
            co_return false;
        };
        // Any text counts as confirmed; no script gives nullopt, the answer of a closed QR dialog.
        d.upiQr = [=, this](QString) -> QCoro::Task<std::optional<QString>> {
            const QString a = note(u"upi"_qs);
            co_return a.isEmpty() ? std::nullopt : std::optional<QString>(a);
        };
        // Unlike the other wallets this one answers with a customer and no balance, so the
        // expected text of its row has no wallet part.
        d.foodCourtWallet = [=, this](QString) -> QCoro::Task<CheckoutAnswer> {
            const QString a = note(u"foodCourt"_qs);
            co_return a.isEmpty() ? CheckoutAnswer {} : mapOf(a);
        };
        // The script is "name/phone balance": "A/1 250" gives customer A with phone 1 and "250"
        // under "bal". The customer and canteen wallets share this and differ in the name they
        // log, which is how a row tells which of them opened.
        const auto wallet = [=, this](const QString &name) -> QCoro::Task<CheckoutAnswer> {
            const QStringList a = note(name).split(u' ');
            co_return mapOf(a.value(0), {{u"bal"_qs, a.value(1)}});
        };
        d.custWallet = [=, this](QString, std::optional<OfflineOrder>, std::optional<CustomerPojo>) {
            return wallet(u"custWallet"_qs);
        };
        d.canteenWallet = [=, this](QString) { return wallet(u"canteen"_qs); };
        // The script is a count: "2" answers with two default entries, enough because the expected
        // text shows only how many there are.
        d.split = [=, this](QString) -> QCoro::Task<std::optional<QList<SplitPojo>>> {
            co_return QList<SplitPojo>(note(u"split"_qs).toInt());
        };
        // Logs a different name when asked for a part payment, so the same dialog can be scripted
        // separately for the two buttons. The first word picks the kind of answer: "customer"
        // gives just a customer, "map" a redemption, and anything else, such as "skip", is passed
        // on as text.
        d.custLoyalty = [=, this](LoyaltyDialogInput in) -> QCoro::Task<CheckoutAnswer> {
            const QStringList a = note(in.partial ? u"custLoyalty partial"_qs : u"custLoyalty"_qs).split(u' ');
            if (a.value(0) == u"customer")
                co_return CheckoutAnswer {.customer = flowCustomer(a.value(1))};
            // "map A/1 400" leaves 400 to pay. The redeemed points are fixed at 100 whatever the
            // row says, so the expected text of such a row ends in "redeem_points":100.
            if (a.value(0) == u"map")
                co_return mapOf(
                    a.value(1), {{u"payamt"_qs, a.value(2)}, {u"json"_qs, QVariantMap {{u"redeem_points"_qs, 100}}}});
            co_return CheckoutAnswer::ofText(a.value(0));
        };
        // "redeem A/1 50" becomes a map with the action, the customer's name and phone, and "50"
        // as payAmt. Any other first word is returned as plain text, and an unscripted dialog
        // returns empty text.
        d.bingageLoyalty = [=, this](std::optional<CustomerPojo>, QString) -> QCoro::Task<CheckoutAnswer> {
            const QStringList a = note(u"bingage"_qs).split(u' ');
            if (a.value(0) != u"redeem")
                co_return CheckoutAnswer::ofText(a.value(0));
            const CustomerPojo c = flowCustomer(a.value(1));
            QVariantMap redeem {{u"action"_qs, u"redeem"_qs}, {u"custName"_qs, *c.name}, {u"custPhone"_qs, *c.phone_no},
                {u"payAmt"_qs, a.value(2)}};
            // A fourth word is the invoice of the sale left to bill.
            if (!a.value(3).isEmpty())
                redeem.insert(BingageLoyaltyDialogState::BILL_KEY,
                    JsonText::dump(Json {{"invoiceNo", JsonText::toStd(a.value(3))}}));
            co_return CheckoutAnswer::ofMap(redeem);
        };
        // The words are split at blanks, so a scripted comment has to be a single word. Without a
        // second word the comment is an empty string.
        d.customer = [=, this](CustomerDialogInput) -> QCoro::Task<CheckoutAnswer> {
            const QStringList a = note(u"customer"_qs).split(u' ');
            co_return a.value(0).isEmpty() ? CheckoutAnswer {} : mapOf(a.value(0), {{u"comment"_qs, a.value(1)}});
        };
        // Does not use note(), because the logged name varies while the script key stays
        // "partial". When amounts were paid before, they are added to the log, as in "partial
        // after 100", so a row can check what the dialog was told.
        d.partial = [=, this](QString, QString earlier) -> QCoro::Task<std::optional<QString>> {
            m_opened << u"partial"_qs + (earlier.isEmpty() ? QString() : u" after "_qs + earlier);
            const QString a = m_script.value(u"partial"_qs);
            co_return a.isEmpty() ? std::nullopt : std::optional<QString>(a);
        };
        // The known title is logged under a fixed label so that rows do not depend on the
        // translation; any other title is logged as it is and would break the comparison. The
        // answer is yes or no and never nullopt, so closing this dialog cannot be scripted.
        d.question = [=, this](QString title, QString) -> QCoro::Task<std::optional<bool>> {
            m_opened << (title == shown(u"alert_title_remove_partial"_qs) ? u"remove partial?"_qs : title);
            co_return m_script.value(u"question"_qs) == u"yes";
        };
        return d;
    }

    static void storeSettings(const QStringList &settings)
    {
        // The key ends at the first equals sign and the rest is the value, so a value may contain
        // further ones. "nmi_paymode=" stores an empty value, which one row relies on.
        for (const QString &s : settings)
            QVERIFY(KeyConst::saveString(s.section(u'=', 0, 0), s.section(u'=', 1)));
    }

    // Lets tests name a message by its key and compare it with the text really shown, so a changed
    // wording does not break them.
    static QString shown(const QString &key) { return AppLocalizations::of().translate(key); }

    // A part-paid delivery order being changed, 100 paid by cash.
    static Order_DetailPojo partPaidDelivery()
    {
        Order_DetailPojo o;
        o.order_id = u"55"_qs;
        // Mode "1" is the stored cash type, and the JSON below holds one earlier payment of 100 by
        // it. The customer and comment reappear in the expected text of the rows where an updated
        // order must keep them.
        o.pay_mode = u"1"_qs;
        o.part_payment_flag = u"yes"_qs;
        o.part_payment_amt = u"[{\"payment_mode\":\"1\",\"amount\":\"100\"}]"_qs;
        o.cust_name = u"Pelmo Guest"_qs;
        o.cust_phone = u"9555"_qs;
        o.order_comment = u"ring twice"_qs;
        return o;
    }

private slots:
    void init()
    {
        // Runs first because the payment types and settings that follow are written to storage.
        // The short request time-out is handed over as configuration for the test.
        QVERIFY(setUp(Hook | BackOffice | SignedIn, {"backoffice/request_timeout_ms=2000"}));
        storeFlowModes();
        // Unstored, the customer switch reads on.
        QVERIFY(KeyConst::saveString("tcust", "false"));
        // Qt Test runs all rows on one object, so logs and scripts of the row before would
        // otherwise count in this one.
        m_opened.clear();
        m_script.clear();
        m_built.clear();
    }
    void cleanup()
    {
        // The state goes before the provider it points at. The order values further down are
        // statics that outlive a test, so a customer or order left in them would turn up in the
        // next row.
        m_state.reset();
        m_provider.reset();
        clearCart();
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::selCustomer.reset();
        tearDown();
    }

    // In this table, setup is a word that routes() turns into a cart, an order or a discount, and
    // script holds "dialog=answer" entries. An empty built means that the builder must not be
    // reached. The after column is a blank-separated list of "key=value" checks on the state, and
    // a row without a "messages" entry there must show no message.
    void routes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("after"); // state values after the flow

        // PIN check on, with 1122 as the code. Rows that leave out the code test the case where
        // there is nothing to compare with.
        const QStringList pin {"pin_manual_discount_status=enable", "pin_manual_discount=1122"};
        const QString plain = u"cust=/ cmt="_qs;
        QTest::newRow("everything off") << "" << QStringList() << "1" << QStringList() << QStringList() << plain << "";
        QTest::newRow("manual 10 % asks the PIN")
            << "disc10" << pin << "1" << QStringList {"pin=1122"} << QStringList {"pin"} << plain << "";
        // The discount amount is set here too, but together with a bill offer, so it does not
        // count as manual. The PIN settings are on to show that it is the offer that spares the
        // pad.
        QTest::newRow("a bill offer needs no PIN")
            << "billOffer" << pin << "1" << QStringList() << QStringList() << plain << "";
        QTest::newRow("a line discount asks the PIN")
            << "lineDisc" << pin << "1" << QStringList {"pin=1122"} << QStringList {"pin"} << plain << "";
        // The refused code shows its message once and the pad stays; the accepted one lets the
        // sale go on with the same inputs as without a PIN.
        QTest::newRow("a wrong PIN, then the right one on the same pad")
            << "disc10" << pin << "1" << QStringList {"pin=0000,1122"} << QStringList {"pin"} << plain
            << "messages=invalid_pwd";
        QTest::newRow("a PIN pad closed stops")
            << "disc10" << pin << "1" << QStringList {"pin=0000"} << QStringList {"pin"} << ""
            << "messages=invalid_pwd";
        // The check is switched on but no code is stored, so no entry could ever match. The flow
        // has to stop with a message, without opening the pad.
        QTest::newRow("no PIN at all stops before the pad")
            << "disc10" << QStringList {"pin_manual_discount_status=enable"} << "1" << QStringList() << QStringList()
            << ""
            << "messages=pin_not_set";
        QTest::newRow("upi_pm without upi_id shows no QR")
            << "" << QStringList {"upi_pm=2"} << "2" << QStringList() << QStringList() << plain << "";
        // upi_pm names the payment type that is paid by QR, so choosing mode "2" asks for it once
        // upi_id is stored as well. The row above leaves upi_id out.
        QTest::newRow("the UPI QR confirmed") << "" << QStringList {"upi_pm=2", "upi_id=shop@upi"} << "2"
                                              << QStringList {"upi=continue"} << QStringList {"upi"} << plain << "";
        QTest::newRow("the UPI QR closed stops")
            << "" << QStringList {"upi_pm=2", "upi_id=shop@upi"} << "2" << QStringList() << QStringList {"upi"} << ""
            << "";
        // With amount_point on, mode "1" leads to the points dialog in the rows below. Mode "5"
        // must go to the customer dialog instead, whose comment then travels with the order.
        QTest::newRow("foc with amount_point opens the customer dialog")
            << "" << QStringList {"amount_point=1"} << "5" << QStringList {"customer=Asha/9000 no-onions"}
            << QStringList {"customer"} << "cust=Asha/9000 cmt=no-onions"
            << "";
        QTest::newRow("food-court wallet") << "" << QStringList() << "3" << QStringList {"foodCourt=Asha/9000"}
                                           << QStringList {"foodCourt"} << "cust=Asha/9000 cmt="
                                           << "";
        // Both settings are on in the wallet rows, and choose() can then find "-6" in the state's
        // list although no test stores such a type.
        const QStringList wallet {"wallet_status=enable", "wallet_settings=enable"};
        QTest::newRow("customer wallet") << "" << wallet << "-6" << QStringList {"custWallet=Asha/9000 250"}
                                         << QStringList {"custWallet"} << "cust=Asha/9000 cmt= wallet=250.0"
                                         << "";
        // Differs from the row above only by the canteen setting, which must send the same mode to
        // the other wallet dialog.
        QTest::newRow("canteen wallet") << "" << wallet + QStringList {"canteen=true"} << "-6"
                                        << QStringList {"canteen=Asha/9000 80.5"} << QStringList {"canteen"}
                                        << "cust=Asha/9000 cmt= wallet=80.5"
                                        << "";
        QTest::newRow("salesman chosen") << "" << QStringList {"salseman_selection=true"} << "1"
                                         << QStringList {"salesman=waiter"} << QStringList {"salesman"} << plain
                                         << "salesman=31";
        // Skipping and closing are different answers: a skip goes on and builds without a
        // salesman, while closing, in the next row, ends the pass before anything is built.
        QTest::newRow("salesman skipped")
            << "" << QStringList {"salseman_selection=true"} << "1" << QStringList {"salesman=skip"}
            << QStringList {"salesman"} << plain << "salesman=none";
        QTest::newRow("salesman dialog closed stops")
            << "" << QStringList {"salseman_selection=true"} << "1" << QStringList() << QStringList {"salesman"} << ""
            << "";
        QTest::newRow("split") << "" << QStringList() << "0" << QStringList {"split=2"} << QStringList {"split"}
                               << "cust=/ cmt= split=2"
                               << "";
        // The scripted 50 comes off the total of 1000: 950 stay payable, and dis_amt holds the 50.
        QTest::newRow("Bingage redemption")
            << "bingage" << QStringList {"bingage_loyalty=true"} << "1" << QStringList {"bingage=redeem Ravi/9111 50"}
            << QStringList {"bingage"} << "cust=Ravi/9111 cmt="
            << "dis_amt=50.0 payable=950.0";
        // The amount the dialog returns becomes the new payable, so 1000 turns into 400, and the
        // redeemed points go to the builder.
        QTest::newRow("own loyalty points")
            << "" << QStringList {"amount_point=1"} << "1" << QStringList {"custLoyalty=map Asha/9000 400"}
            << QStringList {"custLoyalty"} << "cust=Asha/9000 cmt= points={\"redeem_points\":100}"
            << "payable=400.0";
        // No dialog opens here, because the customer comes with the cart and the offer itself
        // decides the points. The customer has 500 points and the offer's minimum balance is 200,
        // the number expected as redeemed; 500 - 200 + the 1000 of the bill equals the 1300
        // checked in balLoyalty.
        QTest::newRow("own loyalty points offer")
            << "pointsOffer" << QStringList {"amount_point=1", "loyalty_offer=true"} << "1" << QStringList()
            << QStringList()
            << "cust=Asha/9000 cmt= "
               "points={\"redeem_points\":200.0,\"redeem_amount\":\"0.00\",\"points_per_one_currency\":\"1\"}"
            << "balLoyalty=1300";
        QTest::newRow("own loyalty skipped")
            << "" << QStringList {"amount_point=1"} << "1" << QStringList {"custLoyalty=skip"}
            << QStringList {"custLoyalty"} << plain << "payable=1000.0";
        // The customer comes from the map that arrives with the order, which has a phone and no
        // name, hence "/9222". Picking up needs no customer step, while the next row, a delivery,
        // opens it and uses its answer.
        QTest::newRow("VOLM delivery picked up")
            << "volmPickUp" << QStringList() << "1" << QStringList() << QStringList() << "cust=/9222 cmt="
            << "";
        QTest::newRow("VOLM delivery delivered")
            << "volmDelivery" << QStringList() << "1" << QStringList {"customer=Asha/9000 gate"}
            << QStringList {"customer"} << "cust=Asha/9000 cmt=gate"
            << "";
        // The chosen mode is empty and so are the settings that name a mode for a provider. Two
        // empty values must not count as a match, so no QR opens even though upi_id is stored.
        QTest::newRow("a delivery paid later with no mode")
            << "delivery" << QStringList {"upi_id=shop@upi", "nmi_paymode="} << ""
            << QStringList {"customer=Asha/9000 x"} << QStringList {"customer"} << "cust=Asha/9000 cmt=x"
            << "";
        // A new delivery under the same settings asks for a customer, as the home-screen table
        // shows. An order being changed already has one, so the step is left out and the customer
        // and comment of the order are kept.
        QTest::newRow("a delivery update settled without a loyalty customer keeps its customer")
            << "update" << QStringList {"amount_point=1", "loyalty_offer=true"} << "1" << QStringList() << QStringList()
            << "cust=Pelmo Guest/9555 cmt=ring twice"
            << "";
        // The order starts with an empty packaging charge, so the 15 found afterwards must have
        // come from the outlet's reply.
        QTest::newRow("Pelmo, packaging per order") << "pelmo perorder" << QStringList() << "1" << QStringList()
                                                    << QStringList() << "cust=Pelmo Guest/9555 cmt=ring twice"
                                                    << "packaging=15";
        // The expected 45 is three times the outlet's charge of 15, compared in the print format
        // and not as the bare text that the row above expects.
        QTest::newRow("Pelmo, packaging per item") << "pelmo peritem" << QStringList() << "1" << QStringList()
                                                   << QStringList() << "cust=Pelmo Guest/9555 cmt=ring twice"
                                                   << "packaging=" + PrintFormat::setFormat(JsonText::number(45));
        // The outlet reply is an empty list. Nothing may be built then, and the charge stays
        // empty.
        QTest::newRow("Pelmo without an outlet record")
            << "pelmo none" << QStringList() << "1" << QStringList() << QStringList() << ""
            << "packaging=";
        // Answering yes drops the earlier payment, so the sale goes on as a full one and no part
        // is left in the state.
        QTest::newRow("part-paid delivery, keep going")
            << "partPaid" << QStringList() << "1" << QStringList {"question=yes", "customer=Asha/9000 x"}
            << QStringList {"remove partial?", "customer"} << "cust=Asha/9000 cmt=x"
            << "parts=0";
        // Answering no asks for a new part and tells the dialog about the earlier 100. One part is
        // expected afterwards, not two.
        QTest::newRow("part-paid delivery, part payment again")
            << "partPaid" << QStringList() << "1" << QStringList {"question=no", "partial=200", "customer=Asha/9000 x"}
            << QStringList {"remove partial?", "partial after 100", "customer"} << "cust=Asha/9000 cmt=x"
            << "parts=1";
    }
    void routes()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, settings);
        QFETCH(QString, modeId);
        QFETCH(QStringList, script);
        QFETCH(QStringList, opened);
        QFETCH(QString, built);
        QFETCH(QString, after);
        // Stored before start() loads the configuration; later changes would come too late for the
        // provider.
        storeSettings(settings);
        for (const QString &s : script)
            m_script.insert(s.section(u'=', 0, 0), s.section(u'=', 1));

        CheckoutMap map = cart(1000);
        const bool delivery = setup.startsWith(u"volm") || setup.startsWith(u"pelmo") || setup == u"delivery"
            || setup == u"partPaid" || setup == u"update";
        // The delivery kind is held in two places, the map's action and a static, and both are set
        // so that they agree.
        if (delivery) {
            map.action = u"delivery"_qs;
            OrderValues::isDeliveryOrder = true;
        }
        if (setup == u"lineDisc")
            map.itemDisc = u"20"_qs;
        if (setup == u"pointsOffer") {
            map.loyaltyCust = CustomerPojo(u"Asha"_qs, u"9000"_qs);
            map.loyaltyCust->points = u"500"_qs;
        }
        if (setup.startsWith(u"volm"))
            map.volmCust = QVariantMap {{u"phone"_qs, u"9222"_qs}, {u"redeem_point"_qs, u"0"_qs}};
        // These setups change an existing order. Of them only "partPaid" keeps the part-payment
        // flag at "yes"; the others switch it off so that the question about the earlier part does
        // not come up.
        if (setup.startsWith(u"pelmo") || setup == u"partPaid" || setup == u"update") {
            map.deliveryUpdate = true;
            Order_DetailPojo order = partPaidDelivery();
            if (setup == u"update")
                order.part_payment_flag = u"no"_qs;
            if (setup.startsWith(u"pelmo")) {
                map.orderNo = u"PELMO-77"_qs;
                order.part_payment_flag = u"no"_qs;
                order.packaging_charge = QString();
            }
            // Put in the static before start(), from where the started state is to pick up the
            // order.
            OrderValues::deliveryOrderDetail = order;
        }
        // The word after the blank picks the reply: "none" answers with an empty array, and the
        // others pass as the charge type, so "pelmo perorder" gives a charge of "15" with type
        // "perorder".
        if (setup.startsWith(u"pelmo")) {
            AppConst::dishorederlist = {cartLine("1", "2", "400", "400"), cartLine("2", "1.5", "100", "100")};
            const QString kind = setup.section(u' ', 1);
            if (kind == u"none")
                bo->setReply("get_outlet_details", Reply::json(Json::array()));
            else
                bo->setReply("get_outlet_details",
                    Reply::json({{"id", 4}, {"packaging_charge", "15"}, {"pack_charge_type", kind.toStdString()}}));
        }
        // The offer has no amount of its own. The dis_amt check below then shows that the redeemed
        // sum ended up in the offer the state holds.
        if (setup == u"bingage") {
            DiscountPojo b;
            b.id = u"9"_qs;
            b.name = u"Bingage"_qs;
            b.type = u"bingage_offer"_qs;
            b.discountType = u"amount"_qs;
            QVERIFY(DBDiscount::addDiscount(b) > 0);
        }

        PaymentDialogState &s = start(map);
        choose(modeId);
        // Discounts are applied to the running state, so this follows start(). 10 % of 1000 is
        // 100, checked at once so that a wrong discount is not mistaken for a wrong PIN step.
        if (setup == u"disc10") {
            s.discountAsPercent();
            s.chooseDiscountChip(u"10"_qs);
            QCOMPARE(s.totalDiscount, 100.0);
        }
        if (setup == u"billOffer") {
            DiscountPojo offer;
            offer.id = u"8"_qs;
            offer.discountType = u"amount"_qs;
            offer.discountAmt = u"50"_qs;
            s.billOffer = offer;
            s.totalDiscount = 50;
        }
        if (setup == u"pointsOffer") {
            DiscountPojo offer;
            offer.id = u"11"_qs;
            offer.type = u"loyalty_points_wise"_qs;
            offer.minimumLoyaltyBalance = u"200"_qs;
            s.billOffer = offer;
        }
        // The first delivery type stands for picking up and the last for delivering, as the row
        // names tell, so reordering that list would change what these rows test.
        if (setup == u"volmPickUp")
            s.deliveryType = s.deliveryTypes.first();
        if (setup == u"delivery" || setup == u"volmDelivery" || setup.startsWith(u"pelmo") || setup == u"partPaid"
            || setup == u"update")
            s.deliveryType = s.deliveryTypes.last();
        // Read after the discounts and offers are in place, so the comparison below shows only
        // what the pass itself changed.
        const double payableBefore = s.payable;

        runTask(s.continueClick());
        QCOMPARE(m_opened, opened);
        // A non-empty expectation stands for exactly one build, so a flow that built twice would
        // fail as well.
        QCOMPARE(m_built, built.isEmpty() ? QStringList() : QStringList {built});
        for (const QString &check : after.split(u' ', Qt::SkipEmptyParts)) {
            const QString key = check.section(u'=', 0, 0);
            const QString want = check.section(u'=', 1);
            // The keys are separated by commas and translated, then compared with the whole
            // message list, so order and number count too.
            if (key == u"messages") {
                QStringList texts;
                for (const QString &k : want.split(u','))
                    texts << shown(k);
                QCOMPARE(hook->messages, texts);
            } else if (key == u"salesman") {
                QCOMPARE(s.salesman ? QString::number(*s.salesman->id) : u"none"_qs, want);
            } else if (key == u"payable") {
                // Numbers are compared in their JSON text, which is why the table writes "950.0"
                // and not "950".
                QCOMPARE(JsonText::number(s.payable), want);
            } else if (key == u"dis_amt") {
                QCOMPARE(JsonText::number(s.dis_amt), want);
                // The same amount must also stand in the offer, there in the print format; without
                // an offer the comparison is made with an empty text and fails.
                QCOMPARE(s.loyaltyOffer ? s.loyaltyOffer->discountAmt.value_or(QString()) : QString(),
                    PrintFormat::setFormat(want));
            } else if (key == u"packaging") {
                QCOMPARE(s.deliveryOrder->packaging_charge.value_or(QString()), want);
            } else if (key == u"balLoyalty") {
                QCOMPARE(s.balLoyalty, want);
            } else if (key == u"parts") {
                QCOMPARE(s.partPayments.value_or(QList<QVariantMap>()).size(), want.toInt());
            }
        }
        // A pass that stopped must leave the amount due as it was. The packaging rows are not held
        // to this.
        if (built.isEmpty() && !setup.startsWith(u"pelmo"))
            QCOMPARE(s.payable, payableBefore);
        // Keeps the table honest: a row that lists no message fails if one appears.
        if (after.indexOf(u"messages") < 0)
            QCOMPARE(hook->messages, QStringList());
    }

    // A row leaves out one choice the dialog needs, or gives a part that cannot be taken, and
    // names the message for it. The entry column picks the button, and part is the scripted answer
    // of the part dialog.
    void failures_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("message");
        QTest::newRow("no mode") << "continue"
                                 << "noMode"
                                 << ""
                                 << "empty_payment_mode";
        QTest::newRow("pay now without a mode") << "paynow"
                                                << "delivery noMode"
                                                << ""
                                                << "empty_payment_mode";
        QTest::newRow("no order type") << "continue"
                                       << "noOrderType"
                                       << ""
                                       << "empty_order_type";
        QTest::newRow("no pick-up or delivery") << "continue"
                                                << "delivery noDeliveryType"
                                                << ""
                                                << "empty_order_type";
        QTest::newRow("no order now or advance") << "continue"
                                                 << "delivery noOrderNow"
                                                 << ""
                                                 << "empty_delivery_type";
        QTest::newRow("advance without a time") << "continue"
                                                << "delivery advance"
                                                << ""
                                                << "empty_pickup_delivery_time";
        QTest::newRow("part equal to the amount due") << "partial"
                                                      << ""
                                                      << "1000"
                                                      << "partial_amount_invalid";
        // Zero and a text that is no number, in the next row, end in the same message.
        QTest::newRow("part of 0") << "partial"
                                   << ""
                                   << "0"
                                   << "partial_amount_invalid";
        QTest::newRow("part not a number") << "partial"
                                           << ""
                                           << "ten"
                                           << "partial_amount_invalid";
        QTest::newRow("part without a mode") << "partial"
                                             << "noMode"
                                             << "200"
                                             << "empty_payment_mode";
        QTest::newRow("part without an order type") << "partial"
                                                    << "noOrderType"
                                                    << "200"
                                                    << "empty_order_type";
    }
    void failures()
    {
        QFETCH(QString, entry);
        QFETCH(QString, setup);
        QFETCH(QString, part);
        QFETCH(QString, message);
        // Both dialogs have an answer ready, so a flow that wrongly went on would get as far as
        // building and be caught, instead of stopping quietly at a dismissed dialog.
        m_script.insert(u"partial"_qs, part);
        m_script.insert(u"customer"_qs, u"Asha/9000"_qs);
        CheckoutMap map = cart(1000);
        if (setup.startsWith(u"delivery")) {
            map.action = u"delivery"_qs;
            OrderValues::isDeliveryOrder = true;
        }
        PaymentDialogState &s = start(map);
        // The tendered 2000 and the 5 % chip give the state values that could be lost. The checks
        // at the end need them to show that a refused pass leaves the dialog as the cashier filled
        // it.
        s.tenderedField.setText(u"2000"_qs);
        s.discountAsPercent();
        s.chooseDiscountChip(u"5"_qs);
        // The setup is searched for words and not compared whole, so "delivery noMode" combines
        // two of them. The test never chooses a mode, since the state starts with one that this
        // clears.
        if (setup.contains(u"noMode"))
            s.clearPaymentMode();
        if (setup.contains(u"noOrderType"))
            s.orderType.clear();
        if (setup.contains(u"noDeliveryType"))
            s.deliveryType.clear();
        if (setup.contains(u"noOrderNow"))
            s.deliveryOrderType.clear();
        // Picks the advance kind and sets no time, which is the very thing the expected message
        // complains about.
        if (setup.contains(u"advance"))
            s.deliveryOrderType = s.deliveryOrderTypes.last();
        // Taken after the choices above were removed, so a cleared mode counts as the value to
        // keep.
        const std::optional<PaymentMode> modeBefore = s.paymentMode;
        const double payable = s.payable;
        const double change = s.changeDue;

        if (entry == u"continue")
            runTask(s.continueClick());
        else if (entry == u"paynow")
            runTask(s.payNowClick());
        else
            runTask(s.btnPartialClick());
        QCOMPARE(hook->messages, QStringList {shown(message)});
        QVERIFY(m_built.isEmpty());
        QCOMPARE(s.paymentMode.has_value(), modeBefore.has_value());
        QCOMPARE(s.payable, payable);
        QCOMPARE(s.changeDue, change);
        QCOMPARE(s.discountChip, u"5"_qs);
        // A refused part must not stay behind, either as an empty list or as no list at all.
        QVERIFY(!s.partPayments || s.partPayments->isEmpty());
    }

    // The points dialog at the part-payment button: the part is asked of what is left after the
    // redemption, and the order keeps the redemption and the dialog's customer.
    void partPaymentRedeemsThroughThePointsDialog()
    {
        storeSettings({"amount_point=1"});
        // The script key is the one used for part payments; under "custLoyalty" the answer would
        // not be found. The dialog leaves 400 to pay, so the part of 100 is below the rest and is
        // accepted.
        m_script.insert(u"custLoyalty partial"_qs, u"map Asha/9000 400"_qs);
        m_script.insert(u"partial"_qs, u"100"_qs);
        PaymentDialogState &s = start(cart(1000));
        choose(u"1"_qs);
        runTask(s.btnPartialClick());
        QCOMPARE(m_opened, (QStringList {u"custLoyalty partial"_qs, u"partial"_qs}));
        QCOMPARE(m_built, QStringList {u"cust=Asha/9000 cmt= points={\"redeem_points\":100}"_qs});
        QCOMPARE(s.partPayments.value_or(QList<QVariantMap>()).size(), 1);
    }

    // With the outlet's loyalty offer on, the part payment button still takes a part: the bill
    // is never settled whole behind the cashier's back, and a part without a loyalty customer
    // asks who owes the rest.
    void partPaymentWithTheLoyaltyOffer_data()
    {
        // A "member" setup brings a loyalty customer with 500 points in the cart, "pointsOffer"
        // adds the offer, and "noCustomer" leaves the customer dialog without an answer. An empty
        // part stands for a closed part dialog.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("balLoyalty");
        const QString points
            = u"points={\"redeem_points\":200.0,\"redeem_amount\":\"0.00\",\"points_per_one_currency\":\"1\"}"_qs;
        QTest::newRow("no loyalty customer") << ""
                                             << "300" << QStringList {"partial", "customer"} << "cust=Meera/9820 cmt=x"
                                             << "";
        // The part has already been taken when the customer dialog closes, so one part is still
        // expected in the state while nothing is built.
        QTest::newRow("no loyalty customer, the customer step closed")
            << "noCustomer"
            << "300" << QStringList {"partial", "customer"} << ""
            << "";
        QTest::newRow("a loyalty customer") << "member"
                                            << "300" << QStringList {"partial"} << "cust=Asha/9000 cmt="
                                            << "";
        // A member is known already, so no customer dialog follows the part. Points and balance
        // match those of the whole payment in routes_data(): 200 redeemed and 1300 afterwards.
        QTest::newRow("a points offer") << "member pointsOffer"
                                        << "300" << QStringList {"partial"} << "cust=Asha/9000 cmt= " + points
                                        << "1300";
        QTest::newRow("the part dialog closed") << "member"
                                                << "" << QStringList {"partial"} << ""
                                                << "";
    }
    void partPaymentWithTheLoyaltyOffer()
    {
        QFETCH(QString, setup);
        QFETCH(QString, part);
        QFETCH(QStringList, opened);
        QFETCH(QString, built);
        QFETCH(QString, balLoyalty);
        storeSettings({"amount_point=1", "loyalty_offer=true"});
        m_script.insert(u"partial"_qs, part);
        // Without this answer the scripted dialog counts as closed, which is the case the
        // "noCustomer" row wants.
        if (!setup.contains(u"noCustomer"))
            m_script.insert(u"customer"_qs, u"Meera/9820 x"_qs);
        CheckoutMap map = cart(1000);
        if (setup.contains(u"member")) {
            map.loyaltyCust = CustomerPojo(u"Asha"_qs, u"9000"_qs);
            map.loyaltyCust->points = u"500"_qs;
        }
        PaymentDialogState &s = start(map);
        choose(u"1"_qs);
        if (setup.contains(u"pointsOffer")) {
            DiscountPojo offer;
            offer.id = u"11"_qs;
            offer.type = u"loyalty_points_wise"_qs;
            offer.minimumLoyaltyBalance = u"200"_qs;
            s.billOffer = offer;
        }
        const double payable = s.payable;

        runTask(s.btnPartialClick());
        QCOMPARE(m_opened, opened);
        QCOMPARE(m_built, built.isEmpty() ? QStringList() : QStringList {built});
        const QList<QVariantMap> rows = s.partPayments.value_or(QList<QVariantMap>());
        QCOMPARE(rows.size(), part.isEmpty() ? 0 : 1);
        // The part is kept in the print format, so the expected text is formatted the same way.
        if (!part.isEmpty())
            QCOMPARE(rows[0].value(u"amount"_qs).toString(), PrintFormat::setFormat(part));
        // Taking a part does not lower the amount due; the part is kept beside it in its own list.
        QCOMPARE(s.payable, payable);
        QCOMPARE(s.balLoyalty, balLoyalty);
        QCOMPARE(hook->messages, QStringList());
    }

    // The customer chosen on the home screen goes with an order that met no customer step; a
    // customer the steps gave wins, and with the loyalty offer on a delivery asks for its own.
    void orderCustomerFromTheHomeScreen_data()
    {
        // The name with the long phone number is the customer chosen on the home screen; the one
        // with 9000 is the answer of the customer dialog. The built text thus shows which of the
        // two won.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("built");
        QTest::newRow("cash, no step") << QStringList() << false << "1" << QStringList()
                                       << "cust=Meera Joshi/9820000008 cmt=";
        QTest::newRow("loyalty offer, no loyalty customer")
            << QStringList {"amount_point=1", "loyalty_offer=true"} << false << "1" << QStringList()
            << "cust=Meera Joshi/9820000008 cmt=";
        QTest::newRow("split") << QStringList() << false << "0" << QStringList {"split"}
                               << "cust=Meera Joshi/9820000008 cmt= split=2";
        QTest::newRow("foc: the customer step's")
            << QStringList() << false << "5" << QStringList {"customer"} << "cust=Asha/9000 cmt=gate";
        QTest::newRow("loyalty offer, delivery: the customer step's")
            << QStringList {"amount_point=1", "loyalty_offer=true"} << true << "1" << QStringList {"customer"}
            << "cust=Asha/9000 cmt=gate";
    }
    void orderCustomerFromTheHomeScreen()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, delivery);
        QFETCH(QString, modeId);
        QFETCH(QStringList, opened);
        QFETCH(QString, built);
        storeSettings(settings);
        // Both answers are scripted for every row, so a step that should not have come would
        // change the list of opened dialogs instead of ending the pass as dismissed.
        m_script.insert(u"customer"_qs, u"Asha/9000 gate"_qs);
        m_script.insert(u"split"_qs, u"2"_qs);
        // A static, set before start() and reset in cleanup().
        OrderValues::selCustomer = CustomerPojo(u"Meera Joshi"_qs, u"9820000008"_qs);
        CheckoutMap map = cart(1000);
        if (delivery) {
            map.action = u"delivery"_qs;
            OrderValues::isDeliveryOrder = true;
        }
        PaymentDialogState &s = start(map);
        choose(modeId);
        if (delivery)
            s.deliveryType = s.deliveryTypes.last();
        runTask(s.continueClick());
        QCOMPARE(m_opened, opened);
        QCOMPARE(m_built, QStringList {built});
        QCOMPARE(hook->messages, QStringList());
    }

    void checkPaymentStartsTheFirstProvider_data()
    {
        // An empty part goes through the continue button and a filled one through the part-payment
        // button. An empty transaction means that the status dialog was closed without a
        // confirmation.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("transaction");
        QTest::newRow("whole amount, confirmed") << ""
                                                 << "TXN-1";
        QTest::newRow("part amount, confirmed") << "300"
                                                << "TXN-2";
        QTest::newRow("not confirmed") << ""
                                       << "";
    }
    void checkPaymentStartsTheFirstProvider()
    {
        QFETCH(QString, part);
        QFETCH(QString, transaction);
        // Card is both BharatPe's card machine and NMI's mode: BharatPe comes first.
        storeSettings({"bharatpe_paymode_cm=2", "nmi_paymode=2", "paytm_paymode_cm=2"});
        // The provider accepts the request under its own id "B1". The built text is still expected
        // to carry the id the status dialog returned, such as TXN-1.
        bo->setReply("bharatpe_edc_initiate_transaction", Reply::json({{"success", "1"}, {"transaction_id", "B1"}}));
        m_script.insert(u"partial"_qs, part);
        m_script.insert(u"customer"_qs, u"Asha/9000 x"_qs);
        PaymentDialogState &s = start(cart(1000));
        choose(u"2"_qs);
        QStringList asked;
        // Set after start(), as the scripted dialogs have none for this step. It captures locals
        // by reference, which holds because the task is run to its end within this function.
        s.dialogs.payment.showStatus = [&](OnlineTransInput in) -> QCoro::Task<std::optional<QString>> {
            asked << in.amount;
            co_return transaction.isEmpty() ? std::nullopt : std::optional<QString>(transaction);
        };
        const double payable = s.payable;
        if (part.isEmpty())
            runTask(s.continueClick());
        else
            runTask(s.btnPartialClick());

        const auto requests = bo->requests("bharatpe_edc_initiate_transaction");
        QCOMPARE(int(requests.size()), 1);
        // The whole payment asks for the amount due and a part payment for just the part, so "300"
        // is sent in place of 1000. The request and the status dialog must both get this same
        // formatted amount.
        const QString amount = PrintFormat::setFormat(part.isEmpty() ? JsonText::number(payable) : part);
        QCOMPARE(requests[0].qfield("amount"), amount);
        QCOMPARE(asked, QStringList {amount});
        // The settings name mode "2" for several providers, so this shows that the first one
        // taking the payment keeps the next from being asked.
        QVERIFY(bo->requests("nmi_initiate_transaction").empty());
        if (transaction.isEmpty()) {
            QVERIFY(m_built.isEmpty());
        } else {
            QCOMPARE(m_built.size(), 1);
            // Only the end of the line is compared, since the customer in front of it is not what
            // this test is about.
            QVERIFY2(m_built[0].endsWith(u"txn="_qs + transaction), qPrintable(m_built[0]));
        }
        // Whatever the payment did, the dialog keeps its values.
        QCOMPARE(s.payable, payable);
        QCOMPARE(s.paymentMode->id, OptText(u"2"_qs));
        // The part stays in the state as one entry after the pass; a whole payment leaves none.
        QCOMPARE(s.partPayments.value_or(QList<QVariantMap>()).size(), part.isEmpty() ? 0 : 1);
    }

    // An empty built stands for a pass that recorded nothing. The last row shows no message of the
    // dialog's own, because there the builder itself turned the sale down.
    void quickMode_data()
    {
        QTest::addColumn<QString>("modeId");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("message");
        QTest::newRow("wallet") << "-6"
                                << "cust=Asha/9000 cmt= wallet=250.0"
                                << "";
        QTest::newRow("no mode") << ""
                                 << ""
                                 << "empty_payment_mode";
        QTest::newRow("refused by the record builder") << "1"
                                                       << ""
                                                       << "";
    }
    void quickMode()
    {
        QFETCH(QString, modeId);
        QFETCH(QString, built);
        QFETCH(QString, message);
        // Choosing a salesman is switched on as well, although quick mode must open no dialog. The
        // empty list of opened dialogs below would otherwise prove little.
        storeSettings({"quick_mode=true", "salseman_selection=true", "pin_manual_discount_status=enable"});
        // Leaves only a card type in storage, so the wallet or cash mode of a row can come from
        // nowhere but the checkout map.
        QVERIFY(DBPaymentType::deleteAll());
        QVERIFY(DBPaymentType::addType(mode("2", "Card")) > 0);
        CheckoutMap map = cart(1000);
        if (!modeId.isEmpty())
            map.paymentMode = mode(modeId, modeId == u"-6" ? u"Wallet"_qs : u"Cash"_qs);
        // The customer and the balance arrive with the map, not from a wallet dialog, and turn
        // into "wallet=250.0" in the expected text.
        map.cardMembership = CustomerPojo(u"Asha"_qs, u"9000"_qs);
        map.walletBal = 250;
        // Repeats the steps of start() by hand, because quick mode settles on its own during the
        // clock step. The special builder and both signal spies have to be in place by then.
        m_provider = std::make_unique<PlaceOrderProvider>();
        m_provider->getConfig();
        m_state = std::make_unique<PaymentDialogState>(map, nullptr, m_provider.get());
        m_state->dialogs = scripted();
        // Mode "1" is turned down with StayOpen and not logged, so its row can expect an empty
        // log.
        m_state->later.buildjson = [this, modeId](SettlementInputs in) -> QCoro::Task<Outcome> {
            if (modeId == u"1")
                co_return Outcome::StayOpen;
            m_built << inputsText(in);
            co_return Outcome::Added;
        };
        QSignalSpy closed(m_state.get(), &PaymentDialogState::closeRequested);
        QSignalSpy settled(m_state.get(), &PaymentDialogState::settled);
        m_state->initState();
        env->clock->advance(PaymentDialogState::START_DELAY_MS);

        QCOMPARE(m_built, built.isEmpty() ? QStringList() : QStringList {built});
        QCOMPARE(m_opened, QStringList());
        // The two signals exclude each other: a recorded sale emits settled once and no close
        // request, and a pass that recorded nothing asks once to close. That holds even for
        // StayOpen, which quick mode does not answer by staying open.
        QCOMPARE(settled.size(), built.isEmpty() ? 0 : 1);
        QCOMPARE(closed.size(), built.isEmpty() ? 1 : 0);
        QCOMPARE(hook->messages, message.isEmpty() ? QStringList() : QStringList {shown(message)});
    }

    // The application's pad: a wrong code leaves it open with the message; the right one goes on.
    void appPinPadChecksEachCode()
    {
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        storeSettings({"pin_manual_discount_status=enable", "pin_manual_discount=1122"});
        PaymentDialogState &s = start(cart(1000));
        s.discountAsPercent();
        s.chooseDiscountChip(u"10"_qs);
        // Replaces only the pad, after start() has put in the scripts; the other dialogs remain
        // scripted.
        s.dialogs.pinPad = appSettlementDialogs(&host, m_provider.get()).pinPad;
        const auto type = [](WaiterLoginDialog *pad, const QString &digits) {
            for (QChar k : digits)
                tapThroughWindow(pad->digitKey(k.digitValue()));
            settle();
        };
        // Not handed to runTask(), since the flow waits for the pad and the taps below have to
        // happen in the meantime.
        auto task = s.continueClick();
        QTRY_VERIFY(topDialogPart<WaiterLoginDialog>());
        WaiterLoginDialog *pad = topDialogPart<WaiterLoginDialog>();
        type(pad, u"0000"_qs);
        QCOMPARE(hook->messages, QStringList {shown(u"invalid_pwd"_qs)});
        // The same pad object must still be on top: a refused code does not close it and open a
        // new one.
        QCOMPARE(topDialogPart<WaiterLoginDialog>(), pad);
        QVERIFY(m_built.isEmpty());
        // Takes the four digits of the wrong code back, so that 1122 starts from an empty entry.
        for (int i = 0; i < 4; ++i)
            tapThroughWindow(pad->deleteKey());
        type(pad, u"1122"_qs);
        // Waits, because the flow goes on through the event loop after the last tap.
        QTRY_COMPARE(m_built.size(), 1);
        QVERIFY(!topDialogPart<WaiterLoginDialog>());
    }

    static void storeBingageOffer()
    {
        DiscountPojo b;
        b.id = u"77"_qs;
        b.name = u"Bingage"_qs;
        b.type = u"bingage_offer"_qs;
        b.discountType = u"amount"_qs;
        QVERIFY(DBDiscount::addDiscount(b) > 0);
    }

    // The app's Bingage step opens the Bingage dialog; closing it leaves the payment open.
    void appBingageStepOpensTheBingageDialog()
    {
        storeSettings({"bingage_loyalty=true"});
        storeBingageOffer();
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        PaymentDialogState &s = start(cart(1000));
        // Replaces the whole set of scripted dialogs, so this pass opens real windows above the
        // host.
        s.dialogs = appSettlementDialogs(&host, m_provider.get());
        choose(u"1"_qs);
        // Held in an optional so that the unfinished task can be kept while its dialog is up and
        // then handed to finishDialogTask().
        std::optional<QCoro::Task<void>> paying;
        paying.emplace(s.continueClick());
        QTRY_VERIFY(topDialogPart<BingageLoyaltyDialog>());
        finishDialogTask(paying);
        QVERIFY(m_built.isEmpty());
        QCOMPARE(hook->messages, QStringList {});
    }

    // The sale the Bingage dialog leaves to bill travels only with the pass that redeemed it: a
    // pass that stopped, then one whose dialog skipped, build with none.
    void aBingageSaleGoesOnlyWithItsOwnPass()
    {
        storeSettings({"bingage_loyalty=true"});
        storeBingageOffer();
        PaymentDialogState &s = start(cart(1000));
        // The bill is not part of the builder's inputs but a member of the state, so it is read at
        // the moment of building and its invoice number, or "none", is noted.
        QStringList held;
        s.later.buildjson = [&held, &s](SettlementInputs) -> QCoro::Task<Outcome> {
            held << (s.bingageBill ? JsonText::get(*s.bingageBill, "invoiceNo") : u"none"_qs);
            // StayOpen keeps the dialog in use, which allows several passes over one state.
            co_return Outcome::StayOpen;
        };
        choose(u"1"_qs);
        // The last word, "first", is the invoice number. The part dialog has no script and counts
        // as closed, so this pass redeems and then stops before the builder.
        m_script.insert(u"bingage"_qs, u"redeem Ravi/9111 50 first"_qs);
        runTask(s.btnPartialClick());
        QCOMPARE(m_opened, (QStringList {"bingage", "partial"}));
        QVERIFY(held.isEmpty());
        // If the bill of the stopped pass were still in the state, this build would note "first"
        // and not "none".
        m_script.insert(u"bingage"_qs, u"skip"_qs);
        runTask(s.continueClick());
        QCOMPARE(held, QStringList {"none"});
        // A new redemption brings its own bill, so "second" must be noted.
        m_script.insert(u"bingage"_qs, u"redeem Ravi/9111 50 second"_qs);
        runTask(s.continueClick());
        QCOMPARE(held, (QStringList {"none", "second"}));
    }

    // The app's own points step opens the points dialog; closing it leaves the payment open.
    void appOwnPointsStepOpensThePointsDialog()
    {
        // Without the loyalty_offer setting the points step asks by dialog, which is the branch
        // wanted here.
        storeSettings({"amount_point=1"});
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        PaymentDialogState &s = start(cart(1000));
        s.dialogs = appSettlementDialogs(&host, m_provider.get());
        choose(u"1"_qs);
        std::optional<QCoro::Task<void>> paying;
        paying.emplace(s.continueClick());
        QTRY_VERIFY(topDialogPart<CustLoyaltyDialog>());
        finishDialogTask(paying);
        QVERIFY(m_built.isEmpty());
        QCOMPARE(hook->messages, QStringList {});
    }

    // The app's wallet steps open the wallet dialog of the mode; closing it leaves the payment open.
    void appWalletStepsOpenTheWalletDialog_data()
    {
        // Two different flow steps that must both end in the same dialog class. The second needs
        // the wallet settings, as choose() would not find "-6" without them.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("modeId");
        QTest::newRow("food-court wallet") << QStringList() << "3";
        QTest::newRow("customer wallet") << QStringList {"wallet_status=enable", "wallet_settings=enable"} << "-6";
    }
    void appWalletStepsOpenTheWalletDialog()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, modeId);
        storeSettings(settings);
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        PaymentDialogState &s = start(cart(1000));
        s.dialogs = appSettlementDialogs(&host, m_provider.get());
        choose(modeId);
        std::optional<QCoro::Task<void>> paying;
        paying.emplace(s.continueClick());
        QTRY_VERIFY(topDialogPart<WalletDialog>());
        finishDialogTask(paying);
        QVERIFY(m_built.isEmpty());
        QCOMPARE(hook->messages, QStringList {});
    }

    void cashOrderReachesTheOutbox()
    {
        KeyConst::saveString("brand_id", "7");
        RecordingPorts ports;
        // No dialog is opened in this test, so a bare object does in place of a window.
        QObject screen;
        AppConst::dishorederlist = {cartLine("1", "1", "472", "472")};
        PaymentDialogState &s = start(cart(472));
        s.userId = u"3"_qs;
        SettlementDispatch dispatch(s, ports, &screen);
        dispatch.couponLine = std::optional<DishOrderPojo>();
        // Hands the inputs to the real dispatch in place of the recording builder. The dispatch is
        // a local held by reference, so the state must not build again once the test function has
        // returned.
        s.later.buildjson = [&dispatch](SettlementInputs in) { return dispatch.buildjson(std::move(in)); };
        QSignalSpy settled(&s, &PaymentDialogState::settled);
        // 500 tendered for a bill of 472 gives the change of 28.00 checked below. No mode is
        // chosen, so the order must show cash from the mode the dialog starts with.
        s.tenderedField.setText(u"500"_qs);
        runTask(s.continueClick());

        QCOMPARE(settled.size(), 1);
        // Checked before getPending() is dereferenced; a count other than one ends the test here.
        QCOMPARE(DBOrder::getCount(), 1);
        const Json order = JsonText::parse(DBOrder::getPending()->orderdata).value_or(Json());
        QCOMPARE(JsonText::get(order, "cash", QString(), true), u"500.00"_qs);
        QCOMPARE(JsonText::get(order, "return_cash", QString(), true), u"28.00"_qs);
        QVERIFY(ports.calls.contains(u"bill"_qs));
    }

    // The real wallet dialog by taps: the card pays a bill of 40 and the order sent carries the
    // card and what is left on it.
    void walletOrderReachesTheOutbox()
    {
        KeyConst::saveString("brand_id", "7");
        storeSettings({"wallet_status=enable", "wallet_settings=enable"});
        // The reply to the number search is one member with 50.00 on the card, whose phone number
        // is the one typed below.
        bo->setReply("search_customer_by_number_membership",
            FakeBackOffice::Reply::json(Json::array({WalletFx::member("Aarav Shah", "9820000001", "50.00")})));
        RecordingPorts ports;
        QWidget host;
        host.resize(1000, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        AppConst::dishorederlist = {cartLine("1", "1", "40", "40")};
        PaymentDialogState &s = start(cart(40));
        s.userId = u"3"_qs;
        // The real dialogs are set before the pass begins, so the wallet step finds the
        // application's dialog and not the scripted one.
        s.dialogs = appSettlementDialogs(&host, m_provider.get());
        SettlementDispatch dispatch(s, ports, &host);
        dispatch.couponLine = std::optional<DishOrderPojo>();
        s.later.buildjson = [&dispatch](SettlementInputs in) { return dispatch.buildjson(std::move(in)); };
        QSignalSpy settled(&s, &PaymentDialogState::settled);
        choose(u"-6"_qs);
        std::optional<QCoro::Task<void>> paying;
        paying.emplace(s.continueClick());
        QTRY_VERIFY(topDialogPart<WalletDialog>());
        WalletDialog *dialog = topDialogPart<WalletDialog>();
        QTest::keyClicks(dialog->searchField()->lineEdit(), "9820000001");
        tapThroughWindow(dialog->searchField()->searchButton());
        // The search is answered through the event loop, so the confirm button is waited for
        // before it is tapped.
        QTRY_VERIFY(dialog->confirmButton()->isVisible());
        tapThroughWindow(dialog->confirmButton());
        // Lets the rest of the pass run to its end after the tap. The holder still contains the
        // moved-from task and is emptied next.
        runTask(std::move(*paying));
        paying.reset();

        QCOMPARE(settled.size(), 1);
        QCOMPARE(DBOrder::getCount(), 1);
        const Json order = JsonText::parse(DBOrder::getPending()->orderdata).value_or(Json());
        QCOMPARE(JsonText::get(order, "customer_membership_id", QString(), true), u"500"_qs);
        // The card held 50.00 and the bill takes 40, so the order must report 10, in the money
        // format.
        QCOMPARE(JsonText::get(order, "wallet_bal", QString(), true), PrintFormat::money(10));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below, after the class.
TAVIKORN_TEST_MAIN(TestSettlementFlow)
#include "tst_settlementflow.moc"
