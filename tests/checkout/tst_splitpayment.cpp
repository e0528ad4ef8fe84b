/*
 * Drives SplitDialogState directly: start() lays out the rows, setAmount() and the other setters
 * edit them by index, and the tests read back the rows, the remaining amount and the result of
 * charge(). A charge either returns its rows or leaves them unset and gives a message saying what
 * is missing. A TestEnv is made before the state in each test that builds one; only the toUnits()
 * checks go without, since they pass the decimal places themselves.
 */
#include "PayDialogFixtures.h"
#include "TestMain.h"
#include "checkout/SplitDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"

#include <QStringList>

using PayDialogFixtures::payMode;

namespace {

// The order matters: a new row takes the first entry, so tests that never call setType() expect id
// 3.
const QList<PaymentMode> kSplitTypes {payMode("3", "Cash"), payMode("7", "Card")};

// Rows enough for the amounts, each typed in turn as the cashier types them.
SplitDialogState splitWith(const QString &total, const QStringList &amounts, bool addCustPhone = false)
{
    // start() gives two rows, so plus() runs only from the third amount on: four amounts call it
    // twice. With a single amount the second row stays blank for the test to fill.
    SplitDialogState s(total);
    s.start(kSplitTypes, addCustPhone);
    while (s.rows().size() < amounts.size())
        s.plus();
    // Typed in row order, because each amount is held against what the other rows leave. The caret
    // is passed as the text length, as if it stood at the end.
    for (int i = 0; i < amounts.size(); ++i)
        s.setAmount(i, amounts.at(i), int(amounts.at(i).size()));
    return s;
}

// An unset amount becomes "<null>", so a comparison can tell it from an empty one.
QStringList splitAmounts(const QList<SplitPojo> &rows)
{
    QStringList out;
    for (const SplitPojo &r : rows)
        out << r.splitAmount.value_or("<null>");
    return out;
}

} // namespace

// The split payment rows: their sums in the outlet's decimal places, the clamp and the charge check.
class TestSplitPayment : public QObject
{
    Q_OBJECT

private slots:
    // The rows begin with an empty amount rather than an unset one, and an empty amount counts
    // nothing, so all of 250.00 remains.
    void startsWithTwoRowsOfTheFirstType()
    {
        TestEnv env;
        SplitDialogState s("250.0");
        QVERIFY(s.start(kSplitTypes, false));
        QCOMPARE(s.rows().size(), 2);
        for (const SplitPojo &r : s.rows()) {
            QCOMPARE(r.paymentModeId, OptText("3"));
            QCOMPARE(r.paymentModeName, OptText("Cash"));
            QCOMPARE(r.splitAmount, OptText(""));
        }
        QCOMPARE(s.totalText(), "250.00");
        QCOMPARE(s.remainingText(), "250.00");
    }

    // No types are passed and the test stores none, so start() returns false and adds no row.
    void noPaymentTypeOffersNoRow()
    {
        TestEnv env;
        SplitDialogState s("250.0");
        QVERIFY(!s.start());
        QVERIFY(s.rows().isEmpty());
    }

    // Whatever the binary sums make of them, amounts that cover the total are accepted as typed.
    void coveredTotalsCharge_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("returned");
        QTest::newRow("thirds of 100") << "100.0" << QStringList {"33.33", "33.33", "33.34"}
                                       << QStringList {"33.33", "33.33", "33.34"};
        // As doubles 0.1 + 0.2 comes out slightly above 0.3, and a plain comparison would clamp
        // the second row. In hundredths it is 10 + 20 = 30, an exact match.
        QTest::newRow("0.1 + 0.2 of 0.3") << "0.3" << QStringList {"0.1", "0.2"} << QStringList {"0.10", "0.20"};
        QTest::newRow("3 x 10.1 of 30.3")
            << "30.3" << QStringList {"10.1", "10.1", "10.1"} << QStringList {"10.10", "10.10", "10.10"};
        // The total rounds to 10210 hundredths, which 10000 + 210 covers exactly.
        QTest::newRow("total with binary noise")
            << "102.10199999999999" << QStringList {"100", "2.10"} << QStringList {"100.00", "2.10"};
        // The blank and the "0" stay in rows() as typed and are left out only of what charge()
        // returns, so four rows become two.
        QTest::newRow("empty and 0 rows dropped")
            << "100.0" << QStringList {"60", "", "0", "40"} << QStringList {"60.00", "40.00"};
        QTest::newRow("a lone point is no amount") << "100.0" << QStringList {"100", "."} << QStringList {"100.00"};
    }
    void coveredTotalsCharge()
    {
        QFETCH(QString, total);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, returned);
        TestEnv env;
        SplitDialogState s = splitWith(total, typed);
        // Nothing was clamped on the way.
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(s.rows().at(i).splitAmount, OptText(typed.at(i)));
        QCOMPARE(s.remainingText(), "0.00");
        const SplitDialogState::ChargeResult r = s.charge();
        // Must pass before r.rows is dereferenced below; on failure it shows the message charge()
        // gave.
        QVERIFY2(r.rows, qPrintable(r.message));
        QCOMPARE(splitAmounts(*r.rows), returned);
        // No type was chosen and no customer entered: the rows keep the first type, and name and
        // phone come back empty rather than unset.
        for (const SplitPojo &row : *r.rows) {
            QCOMPARE(row.paymentMode, OptText("3"));
            QCOMPARE(row.custName, OptText(""));
            QCOMPARE(row.custPhone, OptText(""));
        }
    }

    void amountBeyondTheRemainderIsClamped_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clamped");
        QTest::newRow("60 where 50 remains") << "100.0"
                                             << "50"
                                             << "60"
                                             << "50.0";
        // In doubles 0.3 - 0.1 falls just under 0.2, yet the field must read 0.2. The clamped text
        // is not padded to the outlet's two places, unlike remainingText().
        QTest::newRow("0.25 where 0.2 remains") << "0.3"
                                                << "0.1"
                                                << "0.25"
                                                << "0.2";
        // With nothing left the field is set to 0.0, not emptied.
        QTest::newRow("anything where nothing remains") << "100.0"
                                                        << "100"
                                                        << "5"
                                                        << "0.0";
    }
    void amountBeyondTheRemainderIsClamped()
    {
        QFETCH(QString, total);
        QFETCH(QString, first);
        QFETCH(QString, typed);
        QFETCH(QString, clamped);
        TestEnv env;
        SplitDialogState s = splitWith(total, {first});
        // The caret goes in as 1. Clamping replaces the text, so the caret must move to its end: 4
        // for "50.0".
        QVERIFY(s.setAmount(1, typed, 1));
        QCOMPARE(s.rows().at(1).splitAmount, OptText(clamped));
        QCOMPARE(s.lastEdited(), 1);
        QCOMPARE(s.caretOffset(), int(clamped.size()));
    }

    void amountWithinTheRemainderKeepsTheCaret()
    {
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {"50"});
        // 45 fits in the 50 that remain, so the text is not rewritten and a caret between the two
        // digits stays there.
        QVERIFY(s.setAmount(1, "45", 1));
        QCOMPARE(s.rows().at(1).splitAmount, OptText("45"));
        QCOMPARE(s.caretOffset(), 1);
    }

    // An emptied field is not redrawn, so the remaining amount on screen stays until the next change.
    void emptiedAmountAsksForNoRedraw()
    {
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {"50"});
        // The false return means no redraw, not a rejected edit: the row still takes the new text,
        // as the last check shows.
        QVERIFY(!s.setAmount(0, "", 0));
        QVERIFY(!s.setAmount(0, ".", 1));
        QCOMPARE(s.rows().at(0).splitAmount, OptText("."));
    }

    void shortTotalSaysWhatRemains()
    {
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {"30", "20"});
        QCOMPARE(s.remainingText(), "50.00");
        const SplitDialogState::ChargeResult r = s.charge();
        QVERIFY(!r.rows);
        // The same remainder has two spellings: 50.00 in remainingText() and 50.0 in the message.
        QCOMPARE(r.message, "50.0 " + tr_("txt_amount_remaining"));
    }

    void customerDetails_data()
    {
        QTest::addColumn<bool>("addCustPhone");
        QTest::addColumn<int>("namedRows"); // rows given both a name and a phone
        QTest::addColumn<bool>("nameOnly"); // the other row gets a name without a phone
        QTest::addColumn<bool>("accepted");
        // One row with both name and phone is enough; the second row has only a name and the
        // charge still passes.
        QTest::newRow("on, one row named") << true << 1 << true << true;
        // A name without a phone does not count as customer details.
        QTest::newRow("on, none named") << true << 0 << true << false;
        QTest::newRow("off, none named") << false << 0 << false << true;
    }
    void customerDetails()
    {
        QFETCH(bool, addCustPhone);
        QFETCH(int, namedRows);
        QFETCH(bool, nameOnly);
        QFETCH(bool, accepted);
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {"40", "60"}, addCustPhone);
        for (int i = 0; i < namedRows; ++i) {
            s.setName(i, "Asha");
            s.setPhone(i, "9800000001");
        }
        if (nameOnly)
            s.setName(1, "Ravi");
        const SplitDialogState::ChargeResult r = s.charge();
        QCOMPARE(bool(r.rows), accepted);
        if (!accepted)
            QCOMPARE(r.message, tr_("empty_cust_detail"));
        else if (namedRows)
            QCOMPARE(r.rows->first().custPhone, OptText("9800000001"));
    }

    // The switch read at the start; never stored, it is off.
    void customerSwitchIsReadAtTheStart()
    {
        // The first state starts before add_custph is saved and the second after it, both in one
        // environment.
        TestEnv env;
        SplitDialogState never("100.0");
        never.start();
        QVERIFY(!never.addCustPhone());
        QVERIFY(KeyConst::saveVal("add_custph", true));
        SplitDialogState on("100.0");
        on.start();
        QVERIFY(on.addCustPhone());
    }

    void rowsCarryTheirChosenType()
    {
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {"40", "60"});
        // Only row 1 changes type; row 0 must keep the default 3, so a choice does not spread to
        // other rows.
        s.setType(1, payMode("7", "Card"));
        const SplitDialogState::ChargeResult r = s.charge();
        QVERIFY(r.rows);
        QCOMPARE(r.rows->at(0).paymentMode, OptText("3"));
        QCOMPARE(r.rows->at(1).paymentMode, OptText("7"));
        QCOMPARE(r.rows->at(1).paymentModeName, OptText("Card"));
    }

    void minusKeepsTheLastRowDeleteDoesNot()
    {
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {"40", "60"});
        s.minus();
        QCOMPARE(s.rows().size(), 1);
        s.minus();
        QCOMPARE(s.rows().size(), 1);
        s.remove(0);
        QVERIFY(s.rows().isEmpty());
        QCOMPARE(s.remainingText(), "0.00");
        // Nothing is paid by no rows: the whole total is left.
        QCOMPARE(s.charge().message, "100.0 " + tr_("txt_amount_remaining"));
        // plus() also works from an empty list and gives the new row the first type again.
        s.plus();
        QCOMPARE(s.rows().size(), 1);
        QCOMPARE(s.rows().first().splitAmount, OptText(""));
        QCOMPARE(s.rows().first().paymentModeId, OptText("3"));
    }

    void deletedRowsWithCustomerSwitchOnAskForDetails()
    {
        TestEnv env;
        SplitDialogState s = splitWith("100.0", {}, true);
        // Removed from the back, so that index 0 is still valid for the second call.
        s.remove(1);
        s.remove(0);
        // Without the switch an empty list reports the remaining amount. Here the details message
        // comes instead, so the customer check goes ahead of the amount check.
        QCOMPARE(s.charge().message, tr_("empty_cust_detail"));
    }

    void decimalPlacesSetTheUnits_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::newRow("two") << 2 << "33.33" << qint64(3333);
        QTest::newRow("three") << 3 << "0.1" << qint64(100);
        // Rounded, not cut: 10.6 with no decimal places is 11 units.
        QTest::newRow("none") << 0 << "10.6" << qint64(11);
        QTest::newRow("noise") << 2 << "102.10199999999999" << qint64(10210);
    }
    void decimalPlacesSetTheUnits()
    {
        QFETCH(int, places);
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QCOMPARE(SplitDialogState::toUnits(text, places), std::optional<qint64>(units));
        // Text without a digit gives no value at all, which keeps it apart from a real zero.
        QVERIFY(!SplitDialogState::toUnits(".", places));
        QVERIFY(!SplitDialogState::toUnits("", places));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
TAVIKORN_TEST_MAIN(TestSplitPayment)
#include "tst_splitpayment.moc"
