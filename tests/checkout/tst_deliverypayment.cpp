/*
 * Checks how a delivery order is settled through DeliveryPaymentDialogState, using a fixture with
 * a fake back office, a fixed clock and a message hook. A test stores payment modes and settings,
 * builds the state from an order, chooses a mode, perhaps types an amount, and compares the JSON
 * that comes back with the expected keys and texts. Most of that JSON is caught from the settled
 * signal while done() runs; the part payment test calls result() directly. Wallet and rounding
 * settings are saved before the state is built, because building it also loads its data. A refused
 * payment is recognised by the missing result, mostly together with the message shown.
 */
#include "FakeClock.h"
#include "LogCapture.h"
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "checkout/DeliveryPaymentDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <QDateTime>
#include <QTimeZone>

using Reply = FakeBackOffice::Reply;

namespace {

// Local time, as no time zone is given. The part payment test expects it back as the text
// 2026-12-16 19:40:05 in both lastUpdate and paid_at, so changing it means changing those strings
// too.
const QDateTime kPaidAt(QDate(2026, 12, 16), QTime(19, 40, 5));

// Stores one payment mode; rounding is off unless the caller asks for it. QVERIFY returns from
// this helper only, so after a failed insert the test is marked failed while the calling function
// carries on.
void addMode(const QString &id, const QString &name, const QString &rounding = QStringLiteral("off"))
{
    const QVariantMap row {{QStringLiteral("payment_type_id"), id}, {QStringLiteral("type"), name},
        {QStringLiteral("is_rounding"), rounding}, {QStringLiteral("charge_per"), QStringLiteral("0")},
        {QStringLiteral("foodcout_wallet"), QStringLiteral("no")}};
    QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, row) > 0);
}

// The values are chosen to tell sources apart: amount differs from grand_total, and pay_mode -1
// matches no stored mode, so a payMode of 1 or 2 in a result can only come from the chosen mode.
// The total 99.60 has somewhere to go in both directions, to 100 or to 99, when rounding applies.
Order_DetailPojo deliveryOrder(const QString &grand = QStringLiteral("99.60"))
{
    Order_DetailPojo o;
    o.grand_total = grand;
    o.amount = QStringLiteral("84.41");
    o.order_type = QStringLiteral("delivery");
    o.order_no = QStringLiteral("CAFE-9204");
    o.token = QStringLiteral("14");
    o.pay_mode = QStringLiteral("-1");
    o.cust_name = QStringLiteral("Asha Rao");
    o.cust_phone = QStringLiteral("9820000001");
    return o;
}

// Returns the keys in iteration order. The expected lists are not alphabetical (cash, changeCash,
// payMode, grand), so the comparisons also require Json to keep the order in which keys were
// inserted.
QStringList keysOf(const Json &j)
{
    QStringList keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.append(JsonText::fromStd(it.key()));
    return keys;
}

// Exact, case-sensitive match, the first hit winning, so "Cash" and "CASH" are different modes
// here. The pointer refers into the state's own list and is valid only while that list is left
// unchanged; nullptr means no such mode.
const PaymentMode *modeNamed(const DeliveryPaymentDialogState &s, const QString &name)
{
    for (const PaymentMode &m : s.paymentModes)
        if (m.type == name)
            return &m;
    return nullptr;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so a row
// starts with a new fixture and only the modes added in init(). A slot with a _data partner reads
// its columns by name through QFETCH and QTEST, so the names must match in both.
class TestDeliveryPayment : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<DeliveryPaymentDialogState> make(Order_DetailPojo order = deliveryOrder(), double remaining = 0)
    {
        // remaining is what is still to be paid on a partly paid order; 0 is passed where the test
        // is not about part payment.
        auto s = std::make_unique<DeliveryPaymentDialogState>(std::move(order), remaining, nullptr, screen.get());
        // paymentModes is filled once this returns, so modes must be in the table and the wallet
        // settings saved before make() is called.
        s->getInfo();
        return s;
    }
    static void choose(DeliveryPaymentDialogState &s, const QString &name)
    {
        const PaymentMode *m = modeNamed(s, name);
        // Leaves the helper before the dereference below when the mode is not listed, so a
        // misspelt name shows up as a failed test with that name and not as a crash.
        QVERIFY2(m, qPrintable(name));
        s.choosePaymentMode(*m);
    }
    // Settles through the done button; the result, none when the state stayed open.
    static std::optional<Json> settle(DeliveryPaymentDialogState &s)
    {
        // Stays empty unless the signal arrives, which lets callers tell a refusal from a
        // settlement.
        std::optional<Json> result;
        // The lambda writes into a local variable by reference, so the connection may only live as
        // long as this call. It is made before done() runs, since a signal sent earlier than the
        // connection would be lost.
        const QMetaObject::Connection c
            = QObject::connect(&s, &DeliveryPaymentDialogState::settled, [&result](const Json &r) { result = r; });
        runTask(s.done());
        // Without this, a later settled signal from the same state would write to a variable that
        // no longer exists.
        QObject::disconnect(c);
        return result;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        // Comes after setUp(), which has to provide env first.
        env->clock->setNow(kPaidAt);
        // These two are static and outlive a single state, so the rounding values left by one row
        // would otherwise still be there in the next.
        RoundHelper::lastRoundingId.clear();
        RoundHelper::lastValInterval.clear();
        // Only this mode rounds. Other tests rely on these rows: ids 1 and 2 are expected back as
        // payMode, and walletOffered() counts on there being exactly four.
        addMode("1", "Cash", "on");
        addMode("2", "Card");
        addMode("7", "BharatPe QR");
        addMode("8", "Card on NMI terminal");
    }
    void cleanup() { tearDown(); }

    void cashChips_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("chips");
        // The exact bill comes first, then rising round amounts above it, and last the CUSTOM
        // entry, which stands for typing an amount and is not a figure itself.
        const QStringList cash {
            "99.60", "100.00", "150.00", "200.00", "250.00", "300.00", "500.00", "2000.00", "CUSTOM"};
        QTest::newRow("Cash") << "Cash" << cash;
        QTest::newRow("CASH") << "CASH" << cash;
        QTest::newRow("a card") << "Card" << QStringList();
    }
    // The quick amounts of a 99.60 bill, each once, in order; any capitalisation of cash is cash.
    void cashChips()
    {
        QFETCH(QString, mode);
        // Added for this row alone and before make(), so that the state loads it; the lookup by
        // name would not accept "Cash" in its place.
        if (mode == u"CASH")
            addMode("9", "CASH");
        auto s = make();
        choose(*s, mode);
        QTEST(s->amountChips, "chips");
        // Ties the two together: a cash mode has chips and any other mode has none.
        QCOMPARE(s->isCashMode(), !s->amountChips.isEmpty());
    }

    // cash_rounding is the rounded total minus the original: 100 - 99.60 = 0.40 upwards and 99 -
    // 99.60 = -0.60 downwards. The change is then tendered minus rounded total, so 100 against 99
    // gives 1.00, while the same 100 with rounding switched off gives 100 - 99.60 = 0.40.
    void rounding_data()
    {
        QTest::addColumn<bool>("roundOn");
        QTest::addColumn<QString>("rule"); // rule_tag of roundinfo
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("payable");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("rounding"); // "" none
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("change");
        QTest::newRow("up, shown, change against 100.00")
            << true << "1"
            << "Cash" << 100.0 << "100.0" << true
            << R"({"rounding_id":"7","cash_rounding":"0.40","interval_val":"1","original_total":"99.60"})"
            << "100.00"
            << "0.00";
        // Being shown and being sent are separate: here showsRounding() is false, yet the rounding
        // record still goes into the result.
        QTest::newRow("down, sent but not shown")
            << true << "4"
            << "Cash" << 99.0 << "99.0" << false
            << R"({"rounding_id":"7","cash_rounding":"-0.60","interval_val":"1","original_total":"99.60"})"
            << "100"
            << "1.00";
        // Rounding is switched on as a setting, but Card was stored with is_rounding off, so the
        // total stays as it is. The empty tendered column leaves the amount field untouched.
        QTest::newRow("mode without rounding") << true << "1"
                                               << "Card" << 99.6 << "99.6" << false << ""
                                               << ""
                                               << "";
        QTest::newRow("rounding switched off") << false << "1"
                                               << "Cash" << 99.6 << "99.6" << false << ""
                                               << "100"
                                               << "0.40";
    }
    // A rounding mode shows and settles the rounded amounts and measures the change against them.
    void rounding()
    {
        QFETCH(bool, roundOn);
        QFETCH(QString, rule);
        QFETCH(QString, mode);
        QFETCH(QString, tendered);
        // Both the switch and the rule are stored before make(), so they are in place when the
        // state loads and when the mode is chosen.
        QVERIFY(KeyConst::saveVal(SettingKey::IsRoundingOn, roundOn));
        QVERIFY(KeyConst::saveString(
            SettingKey::RoundingInfo, QStringLiteral(R"({"rule_tag":%1,"val_interval":1,"rounding_id":7})").arg(rule)));
        auto s = make();
        choose(*s, mode);
        QTEST(s->payable, "payable");
        QTEST(s->showsRounding(), "shown");
        if (!tendered.isEmpty())
            s->amount.setText(tendered);
        const std::optional<Json> r = settle(*s);
        QVERIFY(r);
        QTEST(JsonText::get(*r, "grand", "-"), "grand");
        // The last argument is what a missing key reads as. Here it is empty, so rows without
        // rounding pass when the key is absent; the "-" used for the other keys makes an absent
        // key differ from one holding an empty text.
        QTEST(JsonText::get(*r, "rounding", ""), "rounding");
        QTEST(JsonText::get(*r, "changeCash", "-"), "change");
    }

    // Each row that expects no wallet differs from the first row in just one of order type, status
    // and settings, so a failing row points at the condition concerned.
    void walletOffered_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("offered");
        QTest::newRow("own delivery") << "delivery"
                                      << "enable"
                                      << "enable" << true;
        QTest::newRow("own appointment") << "appointment"
                                         << "enable"
                                         << "enable" << true;
        QTest::newRow("status off") << "delivery"
                                    << "disable"
                                    << "enable" << false;
        QTest::newRow("settings off") << "delivery"
                                      << "enable"
                                      << "" << false;
        QTest::newRow("customer app") << "customer_app"
                                      << "enable"
                                      << "enable" << false;
        QTest::newRow("urban piper") << "urban_piper"
                                     << "enable"
                                     << "enable" << false;
        QTest::newRow("werafood") << "werafood"
                                  << "enable"
                                  << "enable" << false;
    }
    // The wallet comes last, and only for the outlet's own delivery with both settings on.
    void walletOffered()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, status);
        QFETCH(QString, settings);
        QFETCH(bool, offered);
        QVERIFY(KeyConst::saveString(SettingKey::WalletStatus, status));
        QVERIFY(KeyConst::saveString(SettingKey::WalletSettings, settings));
        QVERIFY(KeyConst::saveString(SettingKey::WalletName, "Cafe wallet"));
        Order_DetailPojo o = deliveryOrder();
        o.order_type = orderType;
        auto s = make(o);
        // Four modes come from init(); the wallet is the fifth and has no row in the payment type
        // table.
        QCOMPARE(s->paymentModes.size(), offered ? 5 : 4);
        if (offered) {
            // The id is fixed and the shown name comes from the WalletName setting. The wallet()
            // test expects this same id back as payMode.
            QCOMPARE(s->paymentModes.last().id, QStringLiteral("-6"));
            QCOMPARE(s->paymentModes.last().type, QStringLiteral("Cafe wallet"));
            QVERIFY(!s->paymentModes.last().isRoundingOn());
        }
    }

    // The change column is a signed number, so a short amount gives a negative one: 80 - 99.60 =
    // -19.60. The last two columns are texts as sent, where a typed "150" becomes "150.00".
    void resultOfCash_data()
    {
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<double>("change"); // as the dialog shows it
        QTest::addColumn<bool>("settles");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("changeCash");
        // Cash and change are sent in the outlet's places, as every money figure of the order.
        QTest::newRow("no amount: the exact amount") << "" << 0.0 << true << "99.60"
                                                     << "0.00";
        // A lone decimal point holds no digits and is treated like an empty field, so the bill
        // counts as paid exactly and the change is 0.00.
        QTest::newRow("only a point: the exact amount") << "." << 0.0 << true << "99.60"
                                                        << "0.00";
        QTest::newRow("exact") << "99.60" << 0.0 << true << "99.60"
                               << "0.00";
        QTest::newRow("more") << "150" << 50.4 << true << "150.00"
                              << "50.40";
        QTest::newRow("short: refused") << "80" << -19.6 << false << ""
                                        << "";
    }
    // The keys in order, cash and change as money; a short amount settles nothing.
    void resultOfCash()
    {
        QFETCH(QString, tendered);
        QFETCH(double, change);
        QFETCH(bool, settles);
        auto s = make();
        choose(*s, "Cash");
        s->amount.setText(tendered);
        // A tolerance is needed because 150 - 99.6 in binary floating point need not equal 50.4 to
        // the last bit.
        QVERIFY(qAbs(s->changeDue - change) < 1e-9);
        const std::optional<Json> r = settle(*s);
        if (!settles) {
            QVERIFY(!r);
            // A refusal has two halves: no settled signal, and exactly one message telling the
            // user why.
            QCOMPARE(hook->messages, QStringList {tr_("cash_below_due")});
            return;
        }
        QVERIFY(r);
        QCOMPARE(hook->messages, QStringList {});
        // Optional keys such as rounding, partArray, txn_id and memId must be absent from a plain
        // cash payment, not present and empty.
        QCOMPARE(keysOf(*r), QStringList({"cash", "changeCash", "payMode", "grand"}));
        QTEST(JsonText::get(*r, "cash", "-"), "cash");
        QTEST(JsonText::get(*r, "changeCash", "-"), "changeCash");
        QCOMPARE(JsonText::get(*r, "payMode", "-"), QStringLiteral("1"));
        // The total goes out as 99.6, without the padded second decimal that cash and changeCash
        // carry.
        QCOMPARE(JsonText::get(*r, "grand", "-"), QStringLiteral("99.6"));
    }

    // A card after a typed cash amount: the amount goes, and so does the change.
    void otherModeEmptiesTheAmount()
    {
        auto s = make();
        choose(*s, "Cash");
        s->amount.setText("150");
        QVERIFY(s->changeDue > 50);
        choose(*s, "Card");
        QCOMPARE(s->amount.text(), QString());
        // The change is back at zero and not at -99.60, which is what an emptied field counted as
        // 0 against the bill would give.
        QCOMPARE(s->changeDue, 0.0);
        QVERIFY(s->amountChips.isEmpty());
        const std::optional<Json> r = settle(*s);
        QVERIFY(r);
        // The empty text shows that the key is still sent for a card, only without a value; a
        // missing key would read as "-".
        QCOMPARE(JsonText::get(*r, "cash", "-"), QString());
        QCOMPARE(JsonText::get(*r, "changeCash", "-"), QString());
        QCOMPARE(JsonText::get(*r, "payMode", "-"), QStringLiteral("2"));
    }

    void doneWithoutMode_data()
    {
        QTest::addColumn<bool>("deselect");
        QTest::newRow("none chosen") << false;
        QTest::newRow("chosen, then deselected") << true;
    }
    void doneWithoutMode()
    {
        QFETCH(bool, deselect);
        auto s = make();
        if (deselect) {
            choose(*s, "Cash");
            // Deselecting has to bring the state back to having no mode, so that done() refuses
            // just as if none had ever been chosen.
            s->clearPaymentMode();
        }
        QVERIFY(!settle(*s));
        QCOMPARE(hook->messages, QStringList {tr_("empty_payment_type")});
    }

    void amountChipChoice()
    {
        auto s = make();
        choose(*s, "Cash");
        // The chip's text is copied into the amount field and the change follows from it: 200 -
        // 99.60 = 100.40.
        s->chooseAmountChip("200.00");
        QCOMPARE(s->amount.text(), QStringLiteral("200.00"));
        QVERIFY(!s->customAmount);
        QVERIFY(qAbs(s->changeDue - 100.4) < 1e-9);
        // Deselecting keeps the amount; the custom chip empties it for the keypad.
        s->clearAmountChip();
        QCOMPARE(s->amount.text(), QStringLiteral("200.00"));
        s->chooseAmountChip("CUSTOM");
        QVERIFY(s->customAmount);
        QCOMPARE(s->amount.text(), QString());
        // Keypad input updates the change as well: 120 - 99.60 = 20.40, which fits only if the
        // former 200.00 is gone.
        s->keyPadEntry("120");
        QVERIFY(qAbs(s->changeDue - 20.4) < 1e-9);
    }

    // entries is the number of earlier payments plus the one added now, so an empty text gives 0 +
    // 1 = 1. The earlier 59.60 and the remaining 40 make up the 99.60 total. In the customer app
    // row the flag is "no": the earlier list is still extended, but the payable amount is the
    // whole 99.60 although 40 is passed as remaining.
    void partPayment_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("txn");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("payable");
        const QString one
            = R"([{"payment_mode":"2","payment_mode_text":"Card","amount":"59.60","paid_at":"2026-12-16 12:00:00"}])";
        QTest::newRow("flag yes, one earlier") << "delivery"
                                               << "yes" << one << "" << 2 << "40.0";
        QTest::newRow("flag yes, with a transaction") << "delivery"
                                                      << "yes" << one << "B-2" << 2 << "40.0";
        QTest::newRow("flag yes, empty text") << "delivery"
                                              << "yes"
                                              << ""
                                              << "" << 1 << "40.0";
        QTest::newRow("customer app with earlier entries") << "customer_app"
                                                           << "no" << one << "" << 2 << "99.60";
    }
    // The remaining amount is payable; the order's own pay mode goes back; one entry is appended,
    // the transaction inside it.
    void partPayment()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, flag);
        QFETCH(QString, earlier);
        QFETCH(QString, txn);
        QFETCH(int, entries);
        QFETCH(QString, payable);
        Order_DetailPojo o = deliveryOrder();
        o.order_type = orderType;
        o.part_payment_flag = flag;
        o.part_payment_amt = earlier;
        // Differs from Card's id 2, so the payMode check below fails if the chosen mode were sent
        // in place of the order's own.
        o.pay_mode = QStringLiteral("-2");
        auto s = make(o, 40);
        QTEST(s->payableText, "payable");
        choose(*s, "Card");
        // No transaction is passed as an empty optional, not as an empty text, and then the entry
        // has no txn_id key at all.
        std::optional<QString> txnId;
        if (!txn.isEmpty())
            txnId = txn;
        // Asked for directly, not through done(), so that a transaction number can be handed in
        // without a provider taking part.
        const std::optional<Json> r = s->result(txnId);
        QVERIFY(r);
        // No txn_id at the top here, even in the row with a transaction; partArray and lastUpdate
        // sit before payMode.
        QCOMPARE(keysOf(*r), QStringList({"cash", "changeCash", "partArray", "lastUpdate", "payMode", "grand"}));
        QCOMPARE(JsonText::get(*r, "payMode", "-"), QStringLiteral("-2"));
        QCOMPARE(JsonText::get(*r, "grand", "-"), QStringLiteral("99.6"));
        QCOMPARE(JsonText::get(*r, "lastUpdate", "-"), QStringLiteral("2026-12-16 19:40:05"));
        // partArray is a text that itself holds JSON, hence the second parse.
        const std::optional<Json> list = JsonText::parse(JsonText::get(*r, "partArray", ""));
        QVERIFY(list && list->is_array());
        QCOMPARE(int(list->size()), entries);
        // The entry names the mode really used, Card with id 2, even though payMode above stays
        // -2. Its amount is what is payable now: 40 in the rows with the flag set, 99.60 in the
        // customer app row.
        Json added = {{"payment_mode", "2"}, {"payment_mode_text", "Card"},
            {"amount", JsonText::toStd(PrintFormat::money(s->payable))}, {"paid_at", "2026-12-16 19:40:05"}};
        if (txnId)
            added["txn_id"] = JsonText::toStd(*txnId);
        QCOMPARE(list->back(), added);
        // The new entry goes to the end, and the earlier one must come through unchanged in front
        // of it.
        if (entries == 2)
            QCOMPARE(list->front(), JsonText::parse(earlier)->front());
    }

    // Earlier payments that are no list refuse to settle rather than be overwritten.
    void earlierPaymentsNotAList()
    {
        // Declared first, so that messages logged while the state is built or settled are both
        // captured.
        LogCapture log;
        Order_DetailPojo o = deliveryOrder();
        o.part_payment_flag = QStringLiteral("yes");
        // Valid JSON, but an object where an array is needed, so this tests the check of the type
        // and not the parser.
        o.part_payment_amt = QStringLiteral(R"({"amount":"59.60"})");
        auto s = make(o, 40);
        choose(*s, "Card");
        QVERIFY(!settle(*s));
        QCOMPARE(hook->messages, QStringList {tr_("api_catch_error_msg")});
        QVERIFY(log.contains("are not a list"));
    }

    // reply is the provider's answer to the initiating request, record what the status dialog
    // returns afterwards. Success arrives as the number 1 in one reply and as the text "1" in
    // others, and both must be accepted. In the last two rows no result is expected, so their txn
    // column is not compared.
    void electronicPayment_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("confirmed");
        // What the status dialog confirms, and the transaction number the result carries.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("txn");
        // The records differ in shape: this one has the number in transactionNum, the NMI one has
        // it in transaction.id, and both repeat it in token.
        const QString bharatPe
            = QStringLiteral(R"({"responseCode":100,"transactionNum":"BP-77","type":"bharatpe_upi","token":"BP-77"})");
        const QString nmi = QStringLiteral(R"({"transaction":{"id":"N-5"},"type":"nmi","token":"N-5"})");
        QTest::newRow("BharatPe QR") << "bharatpe_paymode_qrcode"
                                     << "BharatPe QR"
                                     << "bharatpe_dynamicqr_initiate_transaction"
                                     << QByteArray("{\"responseCode\":100,\"upiString\":\"upi:\\/\\/pay?pa=cafe@bp\"}")
                                     << true << bharatPe << "BP-77";
        QTest::newRow("BharatPe terminal")
            << "bharatpe_paymode_cm"
            << "Card"
            << "bharatpe_edc_initiate_transaction" << QByteArray(R"({"success":1,"transactionId":"B-2"})") << true
            << QStringLiteral(R"({"transactionNum":"B-2","type":"bharatpe_edc","token":"B-2"})") << "B-2";
        QTest::newRow("NMI") << "nmi_paymode"
                             << "Card on NMI terminal"
                             << "nmi_initiate_transaction" << QByteArray(R"({"success":"1","transactionId":"N-5"})")
                             << true << nmi << "N-5";
        // With none of the number fields present, the whole record text is used as txn_id, so the
        // payment still carries some reference.
        QTest::newRow("a record without a number")
            << "nmi_paymode"
            << "Card on NMI terminal"
            << "nmi_initiate_transaction" << QByteArray(R"({"success":"1","transactionId":"N-5"})") << true
            << QStringLiteral(R"({"type":"nmi"})") << R"({"type":"nmi"})";
        QTest::newRow("NMI, status dialog closed")
            << "nmi_paymode"
            << "Card on NMI terminal"
            << "nmi_initiate_transaction" << QByteArray(R"({"success":"1","transactionId":"N-5"})") << false << nmi
            << "";
        QTest::newRow("NMI refused") << "nmi_paymode"
                                     << "Card on NMI terminal"
                                     << "nmi_initiate_transaction"
                                     << QByteArray(R"({"success":0,"message":"Device offline"})") << true << nmi << "";
    }
    // The mode a provider setting names pays on the provider first; a transaction settles with
    // its transaction number as `txn_id` at the top of the result (a record without one as it
    // stands), none keeps the state open.
    void electronicPayment()
    {
        QFETCH(QString, setting);
        QFETCH(QString, mode);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, reply);
        QFETCH(bool, confirmed);
        QFETCH(QString, record);
        QFETCH(QString, txn);
        auto s = make();
        const PaymentMode *m = modeNamed(*s, mode);
        QVERIFY(m);
        // The setting holds the id of a stored mode, which is why it is written only after the
        // mode has been looked up. That it works after make() means the link is not fixed when the
        // state is built.
        QVERIFY(KeyConst::saveString(setting, *m->id));
        // Queued ahead of the payment, so that the answer is ready when the request arrives.
        bo->enqueue(endpoint.toStdString(), Reply::raw(reply.toStdString(), "application/json"));
        int statusShown = 0;
        // Takes the place of the status dialog. Returning a text means the payment was confirmed,
        // an empty optional that the dialog was closed. The captured locals outlive the coroutine
        // because settle() runs done() before the test goes on.
        s->dialogs.payment.showStatus = [&, confirmed](OnlineTransInput) -> QCoro::Task<std::optional<QString>> {
            ++statusShown;
            std::optional<QString> answer;
            if (confirmed)
                answer = record;
            co_return answer;
        };
        s->choosePaymentMode(*m);
        const std::optional<Json> r = settle(*s);
        // The request must have gone out in all rows, including the refused one; only what follows
        // it differs.
        const auto sent = bo->last(endpoint.toStdString());
        QVERIFY(sent);
        QCOMPARE(sent->qfield("amount"), QStringLiteral("99.60"));
        const bool accepted = !reply.contains("Device offline");
        // After a refusal by the provider there is no transaction to follow, so the status dialog
        // must not open.
        QCOMPARE(statusShown, accepted ? 1 : 0);
        QCOMPARE(r.has_value(), accepted && confirmed);
        if (r) {
            QCOMPARE(keysOf(*r), QStringList({"cash", "changeCash", "payMode", "grand", "txn_id"}));
            QCOMPARE(JsonText::get(*r, "txn_id", "-"), txn);
            QCOMPARE(JsonText::get(*r, "payMode", "-"), *m->id);
        }
    }

    void wallet_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("withCard");
        QTest::newRow("answered with a card") << true << true;
        QTest::newRow("answered without a card") << true << false;
        QTest::newRow("closed without a result") << false << false;
    }
    // The wallet dialog gets the grand total and the order's customer; its customer's first card
    // is the member id.
    void wallet()
    {
        QFETCH(bool, answers);
        QFETCH(bool, withCard);
        QVERIFY(KeyConst::saveString(SettingKey::WalletStatus, "enable"));
        QVERIFY(KeyConst::saveString(SettingKey::WalletSettings, "enable"));
        QVERIFY(KeyConst::saveString(SettingKey::WalletName, "Cafe wallet"));
        auto s = make();
        QStringList asked;
        // Records what the dialog is given as plain text, so that one list comparison covers the
        // amount, the table and the customer together.
        s->dialogs.custWallet = [&](QString amount, std::optional<OfflineOrder> table,
                                    std::optional<CustomerPojo> customer) -> QCoro::Task<CheckoutAnswer> {
            asked << amount << (table ? u"table"_qs : u"no table"_qs)
                  << (customer ? *customer->name + u"/"_qs + *customer->phone_no : u"none"_qs);
            // Returned unfilled, this is the dialog closed without a result, and the state must
            // then stay open.
            CheckoutAnswer a;
            if (answers) {
                CustomerPojo c(u"Asha Rao"_qs, u"9820000001"_qs);
                if (withCard) {
                    CardPojo first;
                    first.id = u"55"_qs;
                    CardPojo second;
                    second.id = u"56"_qs;
                    // Two cards, so that the expected 55 proves the first is taken and not the
                    // last.
                    c.cardData = QList<CardPojo> {first, second};
                }
                // The customer is supplied both in the map under "cust" and in the customer field
                // of the answer.
                a.map = QVariantMap {{u"cust"_qs, QVariant::fromValue(c)}};
                a.customer = c;
            }
            co_return a;
        };
        choose(*s, "Cafe wallet");
        const std::optional<Json> r = settle(*s);
        // The wallet is given the total as 99.6, while the electronic providers get 99.60. The
        // name and phone are those from deliveryOrder().
        QCOMPARE(asked, QStringList({"99.6", "no table", "Asha Rao/9820000001"}));
        QCOMPARE(r.has_value(), answers);
        if (!r)
            return;
        QCOMPARE(JsonText::get(*r, "payMode", "-"), QStringLiteral("-6"));
        // Without a card the key is left out altogether, not sent empty.
        QCOMPARE(r->contains("memId"), withCard);
        if (withCard) {
            QCOMPARE(keysOf(*r).last(), QStringLiteral("memId"));
            QCOMPARE(JsonText::get(*r, "memId", "-"), QStringLiteral("55"));
        }
    }

    // Without the wallet dialog the mode says so and stays open.
    void walletNotBuilt()
    {
        // The wallet still has to be switched on, otherwise the mode would not be listed and
        // choose() would fail first. custWallet is left unset, which is the case under test.
        QVERIFY(KeyConst::saveString(SettingKey::WalletStatus, "enable"));
        QVERIFY(KeyConst::saveString(SettingKey::WalletSettings, "enable"));
        QVERIFY(KeyConst::saveString(SettingKey::WalletName, "Cafe wallet"));
        auto s = make();
        choose(*s, "Cafe wallet");
        QVERIFY(!settle(*s));
        QCOMPARE(hook->messages, QStringList {tr_("not_available_yet")});
    }
};

// The class has Q_OBJECT in a source file, so the .moc include below is needed, after the class,
// for its slots to be known to Qt.
TAVIKORN_TEST_MAIN(TestDeliveryPayment)
#include "tst_deliverypayment.moc"
