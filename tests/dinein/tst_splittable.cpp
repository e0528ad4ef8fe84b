/*
 * Checks splitting a running order: typed quantities move lines, or parts of them, from table 1 to
 * another table, and the stored rows are compared afterwards. Each split test opens the state over
 * a freshly built floor, may choose another target, hands the typed texts to save() and then calls
 * submitClick(), whose result says whether anything was split. Amounts, taxes, variations, kitchen
 * lines and the stored order token are read back from the database, and refused or failed splits
 * must leave the compared rows exactly as they were.
 */
#include "KitchenFixtures.h"
#include "SplitFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/SplitTblDialogState.h"
#include "orders/ActiveTablePojo.h"

using namespace TableOrderFixtures;
using Submitted = SplitTblDialogState::Submitted;

namespace {

// Reads from the order lines; column() called without a table is used below for the orders
// themselves.
QString lineColumn(const QString &lineId, const char *name)
{
    return column(lineId, name, DBOfflineOrderDetail::TABLE);
}

// The lines of an order as "qty price status", in line order.
QStringList linesOf(const QString &orderId)
{
    QStringList out;
    for (const QVariantMap &row :
        CatalogSql::select(QStringLiteral("SELECT qty, price, status FROM %1 WHERE order_id = ? ORDER BY id")
                               .arg(DBOfflineOrderDetail::TABLE),
            {orderId}))
        out << row.value("qty").toString() + " " + row.value("price").toString() + " " + row.value("status").toString();
    return out;
}

// Every order, line and table as stored.
QString storeState()
{
    // Rows are sorted by id and dumped with all their columns, so two snapshots are equal only if
    // no order, line or table changed. Kitchen rows are not part of it.
    QStringList out;
    for (const char *table : {DBOfflineOrder::TABLE, DBOfflineOrderDetail::TABLE, DBTable::TABLE})
        for (const QVariantMap &row : CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)))
            out << JsonText::dump(JsonText::fromVariant(QVariant(row)));
    return out.join('\n');
}

// The highest id stands for the newest order. Tests use it to find the order a split has just
// started, and also to show that a split started none.
QString newestOrder()
{
    return CatalogSql::scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(DBOfflineOrder::TABLE)).toString();
}

// Parsing and dumping again makes the comparison independent of how the stored JSON was spaced.
// The parse result is dereferenced, so the column must hold readable JSON.
QString storedJson(const QString &lineId, const char *name)
{
    return JsonText::dump(*JsonText::parse(lineColumn(lineId, name)));
}

} // namespace

class TestSplitTable : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;
    SplitFixtures::Floor f;

    // Opens the split of table 1 as the tests need it: the data is loaded first, then the token
    // coroutine is run to its end. Afterwards the tables, the lines and a prepared order number
    // are there.
    SplitTblDialogState opened()
    {
        SplitTblDialogState s;
        s.getData("1", f.source);
        runTask(s.createToken());
        return s;
    }

private slots:
    void init()
    {
        // The environment comes first, since the floor's rows are written into its store.
        env = std::make_unique<TestEnv>();
        f = SplitFixtures::buildSplitFloor();
        QVERIFY(!f.weighed.isEmpty());
        // A marker value: a split that starts an order replaces it, while one that joins an
        // existing order or fails must leave it.
        KeyConst::saveString(SettingKey::OrderToken, "before");
    }
    void cleanup() { env.reset(); }

    void opensOnEveryOtherTableAndEveryLine()
    {
        const SplitTblDialogState s = opened();
        QCOMPARE(s.tables.size(), 3);
        QVERIFY(s.target);
        // The first of the other tables is chosen without any tap, here the free table 2.
        QCOMPARE(s.target->id, QStringLiteral("2"));
        QCOMPARE(s.lines.size(), 4);
        // The third line, the cancelled one, is listed like the others.
        QCOMPARE(s.lines.at(2).status, OptText("3"));
        QVERIFY(!s.orderNo.isEmpty());
    }

    // held is the text the field keeps after typing, saved the quantity that will move, or none
    // when the line stays where it is.
    void quantityFields_data()
    {
        QTest::addColumn<QString>("lineQty");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("held");
        QTest::addColumn<OptText>("saved");
        // 5 typed on a line of 3 is cut to 3 in the field, and 3 is what moves.
        QTest::newRow("above the line") << "3"
                                        << "5"
                                        << "3" << OptText("3");
        QTest::newRow("part") << "3"
                              << "2"
                              << "2" << OptText("2");
        QTest::newRow("zero") << "3"
                              << "0"
                              << "0" << OptText();
        // An empty or odd text stays in the field as typed, so the user can go on editing; it just
        // yields no quantity to move.
        QTest::newRow("empty") << "3"
                               << ""
                               << "" << OptText();
        QTest::newRow("no number") << "3"
                                   << "two"
                                   << "two" << OptText();
        // A line with a whole quantity moves in whole units only, so 1.5 of 3 moves nothing.
        QTest::newRow("not whole") << "3"
                                   << "1.5"
                                   << "1.5" << OptText();
        QTest::newRow("negative") << "3"
                                  << "-1"
                                  << "-1" << OptText();
        // A line of 1.5 cannot be divided by units: typing 1 moves the full 1.5, and only a
        // quantity such as 0 keeps it back.
        QTest::newRow("weighed, any units move it whole") << "1.5"
                                                          << "1"
                                                          << "1" << OptText("1.5");
        // Here the cut gives "1.5", which must count as valid for this line although the same text
        // is refused on a line of 3.
        QTest::newRow("weighed, above") << "1.5"
                                        << "4"
                                        << "1.5" << OptText("1.5");
        QTest::newRow("weighed, zero") << "1.5"
                                       << "0"
                                       << "0" << OptText();
    }
    void quantityFields()
    {
        QFETCH(QString, lineQty);
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(OptText, saved);
        DishOrderPojo line;
        line.qty = lineQty;
        QCOMPARE(SplitTblDialogState::heldQuantity(typed, line), held);
        // savedQuantity() gets the expected held text, not the typed one, because saving works on
        // what the field has kept.
        QCOMPARE(SplitTblDialogState::savedQuantity(held, line), saved);
    }

    void dividingLinesIntoAFreeTableStartsAnOrderThere()
    {
        SplitTblDialogState s = opened();
        const QString prepared = s.orderNo;
        // The texts match the lines by position: one unit each of the taxed and the varied line,
        // nothing of the cancelled and the weighed one.
        s.save({"1", "1", "", ""});
        QCOMPARE(s.submitClick(), Submitted::Split);

        const QString target = newestOrder();
        QCOMPARE(column(target, "table_id"), QStringLiteral("2"));
        // The number prepared at opening becomes the new order's number, and the same number is
        // stored as the order token.
        QCOMPARE(column(target, "order_no"), prepared);
        QCOMPARE(column(target, "order_status"), QStringLiteral("1"));
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), prepared);
        QCOMPARE(column("2", "table_status", DBTable::TABLE), DBTable::STATUS_ACTIVE);

        // The moved parts start again as new; the rest keep their status.
        QCOMPARE(linesOf(target), QStringList({"1 10.0 0", "1 12.0 0"}));
        // Lines of 3 at 30 and 36 leave two thirds behind, 20.0 and 24.0, after 10.0 and 12.0 have
        // moved. The two untouched lines keep their price text without the added decimal.
        QCOMPARE(linesOf(f.source), QStringList({"2 20.0 2", "2 24.0 1", "1 20 3", "1.5 60 0"}));

        const QString taxedPart = CatalogSql::scalar(
            QStringLiteral("SELECT MIN(id) FROM %1 WHERE order_id = ?").arg(DBOfflineOrderDetail::TABLE), {target})
                                      .toString();
        // Parts are inserted in line order, so the varied part has the id right after the taxed
        // part's.
        const QString variedPart = QString::number(taxedPart.toLongLong() + 1);
        // The part's price of 10.0 is made up of 9.0 before tax and 1.0 tax. Two units stay on the
        // source line, which therefore keeps 18.0 before tax and twice the part's disamount.
        QCOMPARE(lineColumn(taxedPart, "price_without_tax"), QStringLiteral("9.0"));
        QCOMPARE(lineColumn(taxedPart, "tax_amt"), QStringLiteral("1.0"));
        QCOMPARE(lineColumn(taxedPart, "discount"), QStringLiteral("2"));
        QCOMPARE(lineColumn(taxedPart, "disamount"), QStringLiteral("2.0"));
        QCOMPARE(lineColumn(f.taxed, "disamount"), QStringLiteral("4.0"));
        QCOMPARE(lineColumn(f.taxed, "price_without_tax"), QStringLiteral("18.0"));
        // Only tax_value follows the quantity, 1.0 for the part and 2.0 for the rest; the rate and
        // tax_amount stay the same in both.
        QCOMPARE(storedJson(taxedPart, "taxdata"),
            QStringLiteral(R"([{"id":"1","txt":"VAT","val":"10","tax_amount":"1","tax_value":"1.0"}])"));
        QCOMPARE(storedJson(f.taxed, "taxdata"),
            QStringLiteral(R"([{"id":"1","txt":"VAT","val":"10","tax_amount":"1","tax_value":"2.0"}])"));

        // Olives (2 on a line of 3) cannot be divided: none moves, the rest keeps both.
        QCOMPARE(lineColumn(variedPart, "prenm"), QStringLiteral("1 X Cheese"));
        // One Cheese goes with the one unit that moves and two stay with the two units left, so
        // the amounts are 2.0 and 4.0.
        QCOMPARE(storedJson(variedPart, "var_array"),
            QStringLiteral(R"([{"amount":"2.0","amount_wt":"2.0","id":"7","name":"Cheese","quantity":"1"}])"));
        QCOMPARE(lineColumn(f.varied, "prenm"), QStringLiteral("2 X Cheese,2 X Olives"));
        QCOMPARE(storedJson(f.varied, "var_array"),
            QStringLiteral(R"([{"amount":"4.0","amount_wt":"4.0","id":"7","name":"Cheese","quantity":"2"},)"
                           R"({"amount":"4.0","amount_wt":"4.0","id":"8","name":"Olives","quantity":"2"}])"));
    }

    void movingEveryLineWholeLeavesTheSourceRunningEmpty()
    {
        SplitTblDialogState s = opened();
        // Full quantities for the two lines of 3, and "1" is enough to take the weighed 1.5 along.
        s.save({"3", "3", "1", "1"});
        QCOMPARE(s.submitClick(), Submitted::Split);
        const QString target = newestOrder();
        // Lines moved whole keep their status (2, 1, 3, 0), unlike parts, which start at 0.
        QCOMPARE(linesOf(target), QStringList({"3 30.0 2", "3 36.0 1", "1 20 3", "1.5 60 0"}));
        // The line still exists under its old id, so the row itself was moved and not copied.
        QCOMPARE(lineColumn(f.taxed, "id"), f.taxed);
        const QList<ActiveTablePojo> running = DBTable::getActiveTables();
        const auto source
            = std::find_if(running.cbegin(), running.cend(), [](const ActiveTablePojo &t) { return t.tableId == 1; });
        // The source table must still be listed as running, with its old order and an amount of
        // 0.0, even though no line is left on it.
        QVERIFY(source != running.cend());
        QCOMPARE(source->orderId, f.source);
        QCOMPARE(source->amount, QStringLiteral("0.0"));
        QCOMPARE(column("1", "table_status", DBTable::TABLE), DBTable::STATUS_ACTIVE);
    }

    void anOccupiedTargetTakesTheLinesIntoItsOrder()
    {
        SplitTblDialogState s = opened();
        // Table 3 already has a running order, f.other. The lines must go into that one, so no
        // newer order appears and the token keeps its marker.
        s.target = s.tables.at(1);
        QCOMPARE(s.target->id, QStringLiteral("3"));
        const QString newest = newestOrder();
        s.save({"", "", "1", ""});
        QCOMPARE(s.submitClick(), Submitted::Split);
        QCOMPARE(newestOrder(), newest);
        QCOMPARE(lineColumn(f.cancelled, "order_id"), f.other);
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), QStringLiteral("before"));
    }

    void nothingChangesWithoutQuantityOrRunningTarget_data()
    {
        QTest::addColumn<int>("target"); // index into the tables, -1 for none
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("result");
        // "0" and "x" count as no quantity, just like the empty texts.
        QTest::newRow("no quantity") << 0 << QStringList({"", "0", "x", ""}) << int(Submitted::NoQuantity);
        // A merged table can be listed and chosen, but submitting to it gives the same result as
        // having no target.
        QTest::newRow("merged target") << 2 << QStringList({"1", "", "", ""}) << int(Submitted::NoTarget);
        QTest::newRow("no target") << -1 << QStringList({"1", "", "", ""}) << int(Submitted::NoTarget);
    }
    void nothingChangesWithoutQuantityOrRunningTarget()
    {
        QFETCH(int, target);
        QFETCH(QStringList, typed);
        QFETCH(int, result);
        SplitTblDialogState s = opened();
        s.target = target < 0 ? std::nullopt : std::optional<TablePojo>(s.tables.at(target));
        // Taken after opening, so that only the effect of save() and submitClick() is compared.
        const QString before = storeState();
        s.save(typed);
        QCOMPARE(int(s.submitClick()), result);
        QCOMPARE(storeState(), before);
    }

    // The kitchen's lines follow the lines split off, in the split's write: a part is a kitchen line
    // of its own on the target order's card (made for it), the source's keeps the rest; a whole line
    // moves; a line not split stays.
    void kitchenLinesFollowTheSplit()
    {
        // The card A-1 covers three of the four lines; the cancelled one has no kitchen line and
        // must not gain one.
        QVERIFY(!KitchenFixtures::storeKitchenOrder(f.source, "A-1", {f.taxed, f.varied, f.weighed}).isEmpty());
        // The kitchen line gets the order line's quantity of 3, so that splitting off 1 has to
        // leave 2. Exactly one updated row proves that the line was on the card.
        QVERIFY(CatalogSql::execute(
                    QStringLiteral("UPDATE %1 SET qty = '3' WHERE detail_id = ?").arg(DBMultiKitchenOrderDetail::TABLE),
                    {f.taxed})
            == 1);
        SplitTblDialogState s = opened();
        // One unit of the taxed line becomes a part, while "1" on the weighed line moves that line
        // whole.
        s.save({"1", "", "", "1"});
        QCOMPARE(s.submitClick(), Submitted::Split);
        const QString target = newestOrder();
        // The part of the taxed line is the target's newest line.
        const QString part = CatalogSql::scalar(
            QStringLiteral("SELECT MAX(id) FROM %1 WHERE order_id = ?").arg(DBOfflineOrderDetail::TABLE), {target})
                                 .toString();
        QStringList kitchen;
        // Kitchen lines keep their card's id as text, so the card id is cast before joining. The
        // order is by card and then by line, which fixes the order of the expected rows.
        for (const QVariantMap &row : CatalogSql::select(
                 QStringLiteral("SELECT o.order_id, o.order_no, o.table_id, l.detail_id, l.qty FROM %1 l JOIN %2 o ON "
                                "l.order_id = CAST(o.id AS TEXT) ORDER BY o.id, l.id")
                     .arg(DBMultiKitchenOrderDetail::TABLE, DBMultiKitchenOrder::TABLE)))
            kitchen << QStringList {row.value("order_id").toString(), row.value("order_no").toString(),
                row.value("table_id").toString(), row.value("detail_id").toString(), row.value("qty").toString()}
                           .join(u' ');
        const QString targetNo = column(target, "order_no");
        // The double space after A-1 is the source card's empty table id; the new card carries
        // table 2. The weighed line keeps its detail id and its older kitchen row, so it stands
        // before the row made for the part.
        QCOMPARE(kitchen,
            (QStringList {f.source + " A-1  " + f.taxed + " 2", f.source + " A-1  " + f.varied + " 1",
                target + " " + targetNo + " 2 " + f.weighed + " 1", target + " " + targetNo + " 2 " + part + " 1"}));
    }

    void aFailureOnTheSecondLineLeavesBothOrdersAsTheyWere()
    {
        // Updates of the varied line are refused, so the split breaks after the taxed line has had
        // its turn. That line's changes, the new order and the table's status must then all be
        // undone.
        refuse("UPDATE", DBOfflineOrderDetail::TABLE, "OLD.id = '" + f.varied + "'");
        SplitTblDialogState s = opened();
        const QString before = storeState();
        s.save({"1", "1", "", ""});
        QString error;
        QCOMPARE(s.submitClick(&error), Submitted::Failed);
        QVERIFY(!error.isEmpty());
        QCOMPARE(storeState(), before);
        // The token must not change either, although a number had been prepared for the new order.
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), QStringLiteral("before"));
    }
};

TAVIKORN_TEST_MAIN(TestSplitTable)
#include "tst_splittable.moc"
