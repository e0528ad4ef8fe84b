/*
 * Checks the figures behind the dine-in payment dialog without showing any widget. A case stores
 * its modes and settings first, because start builds the state and runs initState at once; it then
 * reads the result or goes on with choosePaymentMode and the tendered text, which work out charge,
 * payable and change anew. The last case stands apart and takes a split row to JSON and back.
 */
#include "ScreenFixture.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "orders/SplitPojo.h"

#include <QStringList>
#include <memory>

namespace {

// Builds a mode by hand, so a case can choose one that was never stored or give it a charge of its
// own. The "no" keeps it from being a food-court wallet type.
PaymentMode dineInStartMode(const QString &id, const QString &type, const QString &chargePer = QString())
{
    PaymentMode m;
    m.id = id;
    m.type = type;
    m.charge_per = chargePer;
    m.foodcout_wallet = QStringLiteral("no");
    return m;
}

// Keeps the order, so comparing the ids also checks the sequence in which the modes are offered. A
// mode without an id gives an empty string.
QStringList modeIds(const QList<PaymentMode> &modes)
{
    QStringList ids;
    for (const PaymentMode &m : modes)
        ids << m.id.value_or(QString());
    return ids;
}

} // namespace

// The dine-in payment dialog's start: the modes it offers, the charge, rounding and change on the
// bill's finished total.
class TestDineInPaymentStart : public QObject, ScreenFixture
{
    Q_OBJECT

    OfflineOrder detail;
    // Refers to `detail`, so it is declared after it and is destroyed before it.
    std::unique_ptr<DineInPaymentDialogState> state;

    // The returned reference holds until the next start or cleanup, which replace or destroy the
    // state. `roundDiff` is the rounding already contained in `grand`.
    DineInPaymentDialogState &start(double grand = 105, double roundDiff = 0)
    {
        DineInPaymentMap map;
        map.bill.grandTotal = grand;
        map.bill.subTotal = grand;
        map.bill.roundDiff = roundDiff;
        map.orderNo = QStringLiteral("A-1");
        state = std::make_unique<DineInPaymentDialogState>(detail, map, nullptr);
        state->initState();
        return *state;
    }

    void storeModes()
    {
        TableOrderFixtures::storePayType("1", "Cash");
        TableOrderFixtures::storePayType("2", "Card");
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | SignedIn));
        detail = TableOrderFixtures::tableOrder();
    }
    // The state goes while the fixture it was set up with is still there.
    void cleanup()
    {
        state.reset();
        tearDown();
    }

    void modesOffered_data()
    {
        QTest::addColumn<QString>("outletType");
        QTest::addColumn<bool>("otherModes");
        QTest::addColumn<QString>("walletSettings");
        QTest::addColumn<QStringList>("ids");
        // Such an outlet keeps only its food-court wallet types.
        QTest::newRow("food court without other modes") << "5" << false << "enable" << QStringList {"-6"};
        // The stored types come first, then split "0" and split by items "-5", and the wallet "-6"
        // last.
        QTest::newRow("food court with other modes")
            << "5" << true << "enable" << QStringList {"1", "2", "0", "-5", "-6"};
        QTest::newRow("restaurant") << "1" << false << "enable" << QStringList {"1", "2", "0", "-5", "-6"};
        QTest::newRow("wallet not set up") << "1" << false << "disable" << QStringList {"1", "2", "0", "-5"};
    }
    void modesOffered()
    {
        QFETCH(QString, outletType);
        QFETCH(bool, otherModes);
        QFETCH(QString, walletSettings);
        QFETCH(QStringList, ids);
        storeModes();
        KeyConst::saveString("outlet_type", outletType);
        KeyConst::saveVal("allow_other_payment_mode", otherModes);
        KeyConst::saveString("wallet_status", "enable");
        KeyConst::saveString("wallet_settings", walletSettings);
        KeyConst::saveString("wallet_name", "Wallet");
        DineInPaymentDialogState &s = start();
        QCOMPARE(modeIds(s.paymentModes), ids);
        // The lists were found equal just above, so a position in `ids` is also the position in
        // paymentModes.
        if (ids.contains("-5")) {
            QCOMPARE(s.paymentModes.at(ids.indexOf("0")).type, OptText(tr_("txt_split")));
            QCOMPARE(s.paymentModes.at(ids.indexOf("-5")).type, OptText(tr_("split_items")));
        }
        // Cash is chosen from the start where it is offered; otherwise the choice stays empty, as
        // for the food court left with only its wallet.
        QCOMPARE(s.paymentMode ? s.paymentMode->id : OptText(), ids.contains("1") ? OptText("1") : OptText());
    }

    // Without a cash type nothing is chosen; settings never stored give their defaults.
    void withoutCashNothingIsChosen()
    {
        TableOrderFixtures::storePayType("2", "Card");
        DineInPaymentDialogState &s = start();
        QVERIFY(!s.paymentMode);
        // The amount chips belong to cash, so there are none before it is chosen.
        QVERIFY(s.amountChips.isEmpty());
        QVERIFY(s.askCustomer);
        QVERIFY(!s.serviceChargeOn);
        QVERIFY(!s.roundOn);
        QCOMPARE(s.payable, 105.0);
    }

    void modeCharge_data()
    {
        QTest::addColumn<QString>("chargePer");
        QTest::addColumn<QString>("wise");
        QTest::addColumn<double>("charge");
        QTest::addColumn<double>("payable");
        // 2 % of 105 is 2.1, which makes 107.1 to pay. With the setting off the same 2 % is
        // ignored, and a charge of "0" or an empty one adds nothing.
        QTest::newRow("2 %") << "2"
                             << "enable" << 2.1 << 107.1;
        QTest::newRow("charges off") << "2"
                                     << "disable" << 0.0 << 105.0;
        QTest::newRow("0") << "0"
                           << "enable" << 0.0 << 105.0;
        QTest::newRow("empty") << ""
                               << "enable" << 0.0 << 105.0;
    }
    void modeCharge()
    {
        QFETCH(QString, chargePer);
        QFETCH(QString, wise);
        QFETCH(double, charge);
        QFETCH(double, payable);
        storeModes();
        KeyConst::saveString("payment_wise_charges", wise);
        DineInPaymentDialogState &s = start();
        s.choosePaymentMode(dineInStartMode("2", "Card", chargePer));
        QCOMPARE(s.modeCharge, charge);
        QCOMPARE(s.payable, payable);
        // Another mode starts again from the bill's total.
        s.choosePaymentMode(dineInStartMode("1", "Cash"));
        // QCOMPARE allows doubles a relative difference only, so against 0.0 the charge has to be
        // exactly zero. A charge added to the last payable instead of the bill would leave 107.1
        // below.
        QCOMPARE(s.modeCharge, 0.0);
        QCOMPARE(s.payable, 105.0);
    }

    // The bill's rounding is taken off first, and this dialog's own rounding put on.
    void roundsTheUnroundedTotal()
    {
        storeModes();
        KeyConst::saveVal("isRoundFmt", true);
        KeyConst::saveString("roundinfo", R"({"rule_tag":"1","val_interval":"1","rounding_id":"7"})");
        // Without its rounding the bill is 105 - 0.4 = 104.6, which rounds to 105 again with a
        // difference of 0.4. Rounding the 105 as it came would give a difference of 0.
        DineInPaymentDialogState &s = start(105, 0.4);
        QCOMPARE(s.payable, 105.0);
        // 104.6 has no exact binary form, so the difference is compared within a tolerance.
        QVERIFY(qAbs(s.roundDiff - 0.4) < 1e-9);
    }

    void change_data()
    {
        QTest::addColumn<QString>("modeType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("change");
        // A lone dot or an empty field counts as nothing entered and gives 0, not -105. Real
        // amounts are set against the 105 to pay: 110 gives 5 and 100 gives -5.
        QTest::newRow("dot") << "Cash"
                             << "." << 0.0;
        QTest::newRow("empty") << "Cash"
                               << "" << 0.0;
        QTest::newRow("more") << "Cash"
                              << "110" << 5.0;
        QTest::newRow("less") << "Cash"
                              << "100" << -5.0;
        QTest::newRow("not cash") << "Card"
                                  << "110" << 0.0;
    }
    void change()
    {
        QFETCH(QString, modeType);
        QFETCH(QString, text);
        QFETCH(double, change);
        storeModes();
        DineInPaymentDialogState &s = start();
        // The id "9" is not among the stored modes: the type "Cash" decides whether change is
        // worked out, not the id.
        s.choosePaymentMode(dineInStartMode("9", modeType));
        // Setting the text is enough to bring the change up to date; no other call comes between.
        s.tendered.setText(text);
        QCOMPARE(s.changeDue, change);
    }

    void cashChips()
    {
        storeModes();
        DineInPaymentDialogState &s = start(104.5);
        // Ensures that the exact amount, the next whole one and "custom" are three separate
        // entries before they are read by position.
        QVERIFY(s.amountChips.size() >= 3);
        QCOMPARE(s.amountChips.first(), PrintFormat::setFormat("104.5"));
        QCOMPARE(s.amountChips.at(1), PrintFormat::setFormat("105.0"));
        QCOMPARE(s.amountChips.last(), tr_("custom").toUpper());
        // removeDuplicates changes the list and returns how many entries it dropped, so 0 means
        // that no chip appears twice; it comes last for that reason.
        QCOMPARE(s.amountChips.removeDuplicates(), 0);
    }

    // The bill's discount, service charge and tip are shown as they came.
    void billFiguresAsGiven()
    {
        // Built here and not by start, which has no way to pass a discount, service charge or tip.
        DineInPaymentMap map;
        map.bill.grandTotal = 100;
        map.bill.discountJson = R"({"discount_amount":"12.5","discount_per":10})";
        map.bill.serviceCharge = "4.5";
        map.tip = QVariantMap {{"tip_amount", "3"}};
        DineInPaymentDialogState s(detail, map, nullptr);
        s.initState();
        // The given amount of 12.5 is taken; working it out from the 10 per cent of 100 would give
        // 10.
        QCOMPARE(s.billDiscount, 12.5);
        QCOMPARE(s.serviceCharge, 4.5);
        QCOMPARE(s.tipAmount, 3.0);
    }

    // The stored table order keeps a split row's mode; a wire-form row has none.
    void splitLocalForm()
    {
        SplitPojo row;
        row.custName = QStringLiteral("Ana");
        row.custPhone = QString();
        row.splitAmount = QStringLiteral("40.00");
        row.paymentModeId = QStringLiteral("2");
        row.paymentModeName = QStringLiteral("Card");
        const Json local = row.toLocalJson();
        // Compared as text, so the key names and their order are fixed too. The null phone is
        // written as an empty string and not left out.
        QCOMPARE(JsonText::dump(local),
            QStringLiteral(
                R"({"cust_name":"Ana","cust_phone":"","split_amount":"40.00","payment_mode":"2","payment_mode_text":"Card"})"));
        const std::optional<SplitPojo> back = SplitPojo::fromJson(local);
        QVERIFY(back);
        QCOMPARE(back->paymentModeId, OptText("2"));
        QCOMPARE(back->paymentModeName, OptText("Card"));

        row.paymentModeId.reset();
        row.paymentModeName.reset();
        // Without a mode the two keys are left out altogether instead of being written empty.
        const Json bare = row.toLocalJson();
        QVERIFY(!bare.contains("payment_mode"));
        QVERIFY(!bare.contains("payment_mode_text"));
        QVERIFY(!SplitPojo::fromJson(row.toJson())->paymentModeId);
    }
};

TAVIKORN_TEST_MAIN(TestDineInPaymentStart)
#include "tst_dineinpaymentstart.moc"
