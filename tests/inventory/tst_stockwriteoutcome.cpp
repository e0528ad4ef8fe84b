/*
 * Literal replies and stock figures are fed to StockWriteOutcome in data tables, and one guard
 * object is walked through send, reload and confirm. A reply is first sorted into a result. A
 * write whose result is unknown then blocks further sends until the stock is read again, and that
 * read decides whether the write was saved, not saved or cannot be told. Enum values cross the
 * tables as int and are cast back in the test bodies. The unit test creates a TestEnv, because the
 * factor it relies on has to be stored first.
 */
#include "TestMain.h"
#include "catalog/DBUnit.h"
#include "core/AppLocalizations.h"
#include "inventory/StockWriteOutcome.h"

#include <QMap>

using Result = StockWriteOutcome::Result;
using DoneWhen = StockWriteOutcome::DoneWhen;
using Effect = StockWriteOutcome::Effect;
using Settled = StockWriteOutcome::Settled;

// How a stock write's reply is read, and the guard that keeps DONE from sending twice blind.
class TestStockWriteOutcome : public QObject
{
    Q_OBJECT

private slots:
    void readsTheReply_data()
    {
        QTest::addColumn<QString>("reply");
        // The enums travel as int, so the tables need no metatype for them; a failed compare
        // therefore prints numbers, not names.
        QTest::addColumn<int>("doneWhen");
        QTest::addColumn<int>("result");
        QTest::newRow("status 200") << R"({"status":200,"message":"Stock added"})" << int(DoneWhen::Status200)
                                    << int(Result::Done);
        QTest::newRow("status as text") << R"({"status":"200"})" << int(DoneWhen::Status200) << int(Result::Done);
        // The same reply counts as done two rows further down. Which key and value mean success
        // depends on the DoneWhen the caller passes, not on the reply alone.
        QTest::newRow("success 1 is not status 200")
            << R"({"success":1})" << int(DoneWhen::Status200) << int(Result::Refused);
        QTest::newRow("damage: success 1") << R"({"success":1})" << int(DoneWhen::Success1) << int(Result::Done);
        QTest::newRow("recipe purchase: success 200")
            << R"({"success":200})" << int(DoneWhen::Success200) << int(Result::Done);
        QTest::newRow("a refusal with its message")
            << R"({"status":400,"message":"No such item"})" << int(DoneWhen::Status200) << int(Result::Refused);
        // A list has no keys to look up, so it must read as a refusal and not throw.
        QTest::newRow("a list") << R"([])" << int(DoneWhen::Success1) << int(Result::Refused);
        // The rule here looks at "status", yet the 101 under "success" still decides. This code
        // has to be told apart from a refusal whatever the rule is.
        QTest::newRow("no network: nothing sent")
            << R"({"success":101})" << int(DoneWhen::Status200) << int(Result::NotSent);
        QTest::newRow("time-out or dropped reply: not known")
            << R"({"success":102})" << int(DoneWhen::Success1) << int(Result::Unknown);
    }
    void readsTheReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, doneWhen);
        QFETCH(int, result);
        const std::optional<Json> parsed = JsonText::parse(reply);
        // QVERIFY returns from the test on failure, so the dereference below is not reached with
        // an empty optional.
        QVERIFY(parsed);
        QCOMPARE(int(StockWriteOutcome::of(*parsed, DoneWhen(doneWhen))), result);
    }

    void anUnknownResultWaitsForAReload()
    {
        StockWriteOutcome guard;
        QVERIFY(guard.canSend());
        // Neither result leaves a write whose fate is open, so the guard stays open and a second
        // send cannot double anything.
        guard.sent(Result::NotSent);
        guard.sent(Result::Refused);
        QVERIFY(guard.canSend());
        guard.sent(Result::Unknown);
        QVERIFY(!guard.canSend());
        // A later answer does not lift it: only a fresh read of the stock does.
        guard.sent(Result::Done);
        QVERIFY(guard.mustReload());
        // Called without a reader, reloaded() settles nothing against the stock; it just lifts the
        // block.
        guard.reloaded();
        QVERIFY(guard.canSend());
    }

    // What the read after a lost reply tells, from each item's stock before the post and now.
    // Lines: "id:before:quantity" (quantity "-" when it cannot be put in the stock's unit); now:
    // "id:figure".
    void settlesByTheStock_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<int>("settled");
        const int adds = int(Effect::Adds);
        const int lowers = int(Effect::Lowers);
        const int sets = int(Effect::Sets);
        // 40 before plus 1 sent makes 41, which is the figure now read.
        QTest::newRow("added, moved") << adds << QStringList {u"1:40:1"_qs} << QStringList {u"1:41"_qs}
                                      << int(Settled::Saved);
        QTest::newRow("added, not moved")
            << adds << QStringList {u"1:40:1"_qs} << QStringList {u"1:40"_qs} << int(Settled::NotSaved);
        // The stock rose by 3 where 1 was sent. The write may be part of that or not, so neither
        // answer can be given.
        QTest::newRow("added, others added too")
            << adds << QStringList {u"1:40:1"_qs} << QStringList {u"1:43"_qs} << int(Settled::Unsure);
        // 12.5 less 0.5 is 12, and the reading "12.000" has to match it as a number, not as text.
        QTest::newRow("lowered in kg from 12.5")
            << lowers << QStringList {u"1:12.5:0.5"_qs} << QStringList {u"1:12.000"_qs} << int(Settled::Saved);
        // Quantities are summed per item before comparing: item 1 goes 40 - (1 + 2) = 37 and item
        // 2 goes 10 - 1 = 9. Checked line by line, item 1 would match neither 39 nor 38.
        QTest::newRow("two lines of one item move it together")
            << lowers << QStringList {u"1:40:1"_qs, u"1:40:2"_qs, u"2:10:1"_qs} << QStringList {u"1:37"_qs, u"2:9"_qs}
            << int(Settled::Saved);
        // Item 1 reached its 39, but item 2 is still at 10 where 9 was due. Contradicting items
        // make the whole write unsure.
        QTest::newRow("one item moved, the other not") << lowers << QStringList {u"1:40:1"_qs, u"2:10:1"_qs}
                                                       << QStringList {u"1:39"_qs, u"2:10"_qs} << int(Settled::Unsure);
        // Without a quantity the expected figure is unknown, but a stock that stands still is
        // enough to say nothing was saved.
        QTest::newRow("a unit without its factor, not moved")
            << lowers << QStringList {u"1:12.5:-"_qs} << QStringList {u"1:12.5"_qs} << int(Settled::NotSaved);
        QTest::newRow("a unit without its factor, moved")
            << lowers << QStringList {u"1:12.5:-"_qs} << QStringList {u"1:12"_qs} << int(Settled::Unsure);
        // 40.001 and 40 count as the same stock, so an unmoved figure fits a saved write as well
        // as a lost one.
        QTest::newRow("a move too small to see")
            << adds << QStringList {u"1:40:0.001"_qs} << QStringList {u"1:40"_qs} << int(Settled::Unsure);
        QTest::newRow("no stock read before the post")
            << adds << QStringList {u"1::1"_qs} << QStringList {u"1:41"_qs} << int(Settled::Unsure);
        QTest::newRow("the item left the list")
            << adds << QStringList {u"1:40:1"_qs} << QStringList() << int(Settled::Unsure);
        // For Sets the quantity is the target, not a difference: 38 is expected now, not 40 + 38
        // or 40 - 38.
        QTest::newRow("a count reached") << sets << QStringList {u"1:40:38"_qs} << QStringList {u"1:38"_qs}
                                         << int(Settled::Saved);
        QTest::newRow("a count not reached")
            << sets << QStringList {u"1:40:38"_qs} << QStringList {u"1:40"_qs} << int(Settled::NotSaved);
        // Before and target are both 40, so the reading would be the same whether or not the write
        // arrived.
        QTest::newRow("a count that was the stock already")
            << sets << QStringList {u"1:40:40"_qs} << QStringList {u"1:40"_qs} << int(Settled::Unsure);
        // The 39 matches one of the two targets, yet two targets for a single item leave no one
        // figure to expect.
        QTest::newRow("two counts of one item")
            << sets << QStringList {u"1:40:38"_qs, u"1:40:39"_qs} << QStringList {u"1:39"_qs} << int(Settled::Unsure);
        QTest::newRow("a request moves no stock")
            << int(Effect::Asks) << QStringList {u"1:40:5"_qs} << QStringList {u"1:40"_qs} << int(Settled::Unsure);
    }
    void settlesByTheStock()
    {
        QFETCH(int, effect);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, now);
        QFETCH(int, settled);
        QList<StockWriteOutcome::Line> sent;
        for (const QString &l : lines) {
            // split() keeps empty parts, so "1::1" still gives three and p.at(2) stays in range,
            // with an empty stock before.
            const QStringList p = l.split(u':');
            // A "-" becomes an absent quantity, not zero; a zero would claim that no move was
            // expected.
            sent.append({p.at(0), u"Item "_qs + p.at(0), u"kg"_qs, p.at(1),
                p.at(2) == u"-" ? std::nullopt : StockWriteOutcome::figure(p.at(2))});
        }
        QMap<QString, QString> figures;
        for (const QString &n : now)
            figures.insert(n.section(u':', 0, 0), n.section(u':', 1));
        // An id missing from the map gives an empty string, which is how an item that left the
        // list reaches settle().
        const auto read = [&figures](const QString &id) { return figures.value(id); };
        QCOMPARE(int(StockWriteOutcome::settle(Effect(effect), sent, read)), settled);
    }

    // The guard settles only a write of unknown fate, once; an unsure one asks before the next send,
    // naming each item's stock before and now.
    void theGuardAsksAfterAnUnsureRead()
    {
        StockWriteOutcome guard;
        const auto read = [](const QString &) { return u"36"_qs; };
        // With no write pending there is nothing to settle, so the result is an empty optional.
        QVERIFY(!guard.reloaded(read));
        // Two lines of the same item add up to 3, so 37 is expected; the reader answers 36 and the
        // outcome is unsure.
        guard.sent(Result::Unknown, Effect::Lowers,
            {{u"7"_qs, u"Milk"_qs, u"PIECE"_qs, u"40"_qs, 1.0}, {u"7"_qs, u"Milk"_qs, u"PIECE"_qs, u"40"_qs, 2.0}});
        QVERIFY(!guard.canSend());
        QCOMPARE(guard.reloaded(read), std::optional(Settled::Unsure));
        QVERIFY(guard.canSend());
        // Sending is allowed again, but the question is a separate condition: canSend() and
        // mustConfirm() are both true here, and a caller has to check both.
        QVERIFY(guard.mustConfirm());
        // The two Milk lines yield one entry in the question, with both figures shown to two
        // decimals and followed by the unit.
        QCOMPARE(guard.confirmQuestion(),
            tr_("stock_resend_question")
                .arg(tr_("stock_before_now").arg(u"Milk"_qs, u"40.00 PIECE"_qs, u"36.00 PIECE"_qs)));
        // Read again before the send: nothing more to settle, the question stands.
        QVERIFY(!guard.reloaded(read));
        QVERIFY(guard.mustConfirm());
        guard.confirmed();
        QVERIFY(!guard.mustConfirm());
        // A settled write asks nothing.
        guard.sent(Result::Unknown, Effect::Lowers, {{u"7"_qs, u"Milk"_qs, u"PIECE"_qs, u"37"_qs, 1.0}});
        QCOMPARE(guard.reloaded(read), std::optional(Settled::Saved));
        QVERIFY(!guard.mustConfirm());
    }

    // A line in the used unit counts in the purchased unit by the factor the sync stored.
    void aUsedUnitCountsByItsFactor()
    {
        TestEnv env;
        UnitPojo kg;
        kg.purchaseId = u"1"_qs;
        kg.purchaseName = u"KILOGRAM"_qs;
        kg.useId = u"2"_qs;
        kg.useName = u"GRAM"_qs;
        // One purchased unit holds 1000 used units, so a used quantity is divided by this.
        kg.unitFormula = u"1000"_qs;
        QVERIFY(DBUnit::addUnit(kg) > 0);
        // The arguments are the quantity, the line's unit, then the item's purchased and used
        // units: 500 / 1000 = 0.5. The factor is not passed in, so the unit must be stored before
        // this call.
        QCOMPARE(StockWriteOutcome::inStockUnit(u"500"_qs, u"2"_qs, u"1"_qs, u"2"_qs), std::optional(0.5));
        QCOMPARE(StockWriteOutcome::inStockUnit(u"2"_qs, u"1"_qs, u"1"_qs, u"2"_qs), std::optional(2.0));
        // An empty unit id leaves the quantity as it is, and no factor is needed although unit 5
        // was never stored.
        QCOMPARE(StockWriteOutcome::inStockUnit(u"3"_qs, QString(), u"5"_qs, u"5"_qs), std::optional(3.0));
        // No factor stored for litres, and a unit that is neither of the item's.
        QCOMPARE(StockWriteOutcome::inStockUnit(u"500"_qs, u"4"_qs, u"3"_qs, u"4"_qs), std::nullopt);
        QCOMPARE(StockWriteOutcome::inStockUnit(u"500"_qs, u"9"_qs, u"1"_qs, u"2"_qs), std::nullopt);
        // Zero is zero in either unit, so this gives a figure with the same units that gave none
        // for 500.
        QCOMPARE(StockWriteOutcome::inStockUnit(u"0"_qs, u"4"_qs, u"3"_qs, u"4"_qs), std::optional(0.0));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT code to be built.
TAVIKORN_TEST_MAIN(TestStockWriteOutcome)
#include "tst_stockwriteoutcome.moc"
