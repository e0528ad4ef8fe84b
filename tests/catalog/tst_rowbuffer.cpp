/*
 * Writes the same rows to the Modifier table twice, first one map at a time with insert and then
 * from joined buffers with insertAll, and compares what the database holds after each. The first
 * result serves as the expected value, so the table is cleared between the two writes. A separate
 * test checks that a buffer made for one table cannot be written to another.
 */
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"

#include <QSqlQuery>

namespace {

// The table's rows in their order, each value with the kind SQLite keeps it as.
QStringList stored(const DbSchema::TableDef &table)
{
    QStringList columns = DbSchema::columns(table);
    // The id sets the row order but stays out of the compared text, so the two writes need not
    // give the same ids.
    columns.removeOne(QStringLiteral("id"));
    QStringList picked;
    // Each column is selected as a pair, its type and then its value, which the loop below reads
    // two at a time. A stored text 3 gives "text:3" and a stored whole number 3 gives "integer:3";
    // null gives "null:" and empty text "text:".
    for (const QString &c : std::as_const(columns))
        picked << QStringLiteral("typeof(%1)").arg(c) << c;
    QSqlQuery q(DBCuisine::database());
    QStringList rows;
    // A failed read returns one entry, so it cannot pass for an empty table.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(picked.join(u','), QLatin1String(table.name))))
        return {QStringLiteral("not read")};
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < picked.size(); i += 2)
            values << q.value(i).toString() + u':' + q.value(i + 1).toString();
        rows << values.join(u'|');
    }
    return rows;
}

bool clear(const DbSchema::TableDef &table)
{
    QSqlQuery q(DBCuisine::database());
    return q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table.name)));
}

} // namespace

// Rows kept in a buffer until they are written are stored as the row maps themselves are: each
// value of the same kind and text, the rows in the order kept, across the buffer's blocks and
// across buffers joined one after another.
class TestRowBuffer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test calls this before every data row as well as every plain test, so no case sees rows
    // left by another.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void storedAsTheRowMaps_data()
    {
        QTest::addColumn<QList<QVariantMap>>("rows");
        QTest::addColumn<int>("times"); // the rows, over and over
        // The shift gives a value too big for 32 bits, which must not be cut short.
        QTest::newRow("texts and whole numbers") << QList<QVariantMap> {{{"cat_id", "1"}, {"cat_name", "Tops"},
            {"modifier_selection", 2}, {"min_selection", qint64(1) << 40}, {"dish_id", "9"}}}
                                                 << 1;
        QTest::newRow("null, null text, empty text, left out")
            << QList<QVariantMap> {{{"cat_id", QVariant()}, {"cat_name", QString()}, {"dish_id", QString("")}}} << 1;
        QTest::newRow("negative, zero, truth values") << QList<QVariantMap> {{{"modifier_selection", -5},
            {"min_selection", 0}, {"cat_id", true}, {"cat_name", false}, {"dish_id", "0"}}}
                                                      << 1;
        QTest::newRow("a number as text stays text")
            << QList<QVariantMap> {{{"modifier_selection", "3"}, {"cat_id", 7}, {"dish_id", " 1"}}} << 1;
        QTest::newRow("beyond the bmp") << QList<QVariantMap> {{{"cat_name", "caf\u00e9 \u263a \U0001F600"}}} << 1;
        // The inserts must succeed despite the unknown key, and the row must still be stored with
        // its cat_id.
        QTest::newRow("a column of another table") << QList<QVariantMap> {{{"nope", "x"}, {"cat_id", "1"}}} << 1;
        QTest::newRow("no rows") << QList<QVariantMap> {} << 1;
        // Longer than a block of the buffer, then rows of every size across many blocks.
        QTest::newRow("a value longer than a block")
            << QList<QVariantMap> {{{"cat_name", QString(300000, u'x')}, {"dish_id", "1"}}, {{"cat_id", "2"}}} << 3;
        // This makes 12000 rows, 4000 for each buffer. As 4000 is not a multiple of 3, the buffers
        // start at different rows of the pattern.
        QTest::newRow("many rows of mixed sizes")
            << QList<QVariantMap> {{{"cat_id", "1"}, {"cat_name", QString(1000, u'y')}, {"modifier_selection", 1}},
                   {{"cat_name", QString(77, u'z')}, {"dish_id", QString()}}, {{"min_selection", 3}}}
            << 4000;
    }
    void storedAsTheRowMaps()
    {
        QFETCH(QList<QVariantMap>, rows);
        QFETCH(int, times);
        QList<QVariantMap> all;
        for (int i = 0; i < times; ++i)
            all << rows;
        const DbSchema::TableDef &table = DbSchema::Modifier;
        QString error;
        {
            DbTransaction tx;
            CatalogSql::RowInserter each(DBCuisine::database(), table);
            for (const QVariantMap &row : std::as_const(all))
                QVERIFY2(each.insert(row, error), qPrintable(error));
            QVERIFY(tx.commit());
        }
        const QStringList expected = stored(table);
        // Without this count, rows lost in the same way by both routes would go unnoticed.
        QCOMPARE(expected.size(), all.size());
        QVERIFY(clear(table));

        // Kept in three buffers, the first third as maps, the rest a column at a time, joined.
        CatalogSql::RowBuffer first(table), second(table), third(table);
        for (qsizetype i = 0; i < all.size(); ++i) {
            // The divisions round down, so a single row goes to the third buffer (0 < 0 is false
            // both times) and the join then starts from two empty buffers. Six rows are split two,
            // two and two.
            if (i < all.size() / 3) {
                first.append(all[i]);
                continue;
            }
            CatalogSql::RowBuffer &into = i < 2 * all.size() / 3 ? second : third;
            const QVariantMap &row = all[i];
            // The map yields its keys in sorted order, not in the table's column order, and
            // columns missing from the map are never set. The key's bytes are a temporary that
            // lasts only until set returns.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                into.set(QLatin1StringView(it.key().toLatin1()), it.value());
            into.endRow();
        }
        // The second buffer must be joined before the third, because the final comparison depends
        // on the original row order.
        first.append(second);
        first.append(third);
        QCOMPARE(first.rows(), all.size());
        {
            DbTransaction tx;
            CatalogSql::RowInserter bulk(DBCuisine::database(), table);
            QVERIFY2(bulk.insertAll(first, error), qPrintable(error));
            QVERIFY(tx.commit());
        }
        QCOMPARE(stored(table), expected);
    }

    void rowsOfAnotherTableAreRefused()
    {
        CatalogSql::RowBuffer rows(DbSchema::Combo);
        rows.append(QVariantMap {{"combo_id", "1"}});
        CatalogSql::RowInserter inserter(DBCuisine::database(), DbSchema::Modifier);
        QString error;
        // The refusal must come with an error text and leave the Modifier table empty, not partly
        // filled.
        QVERIFY(!inserter.insertAll(rows, error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(stored(DbSchema::Modifier), QStringList());
    }
};

TAVIKORN_TEST_MAIN(TestRowBuffer)
#include "tst_rowbuffer.moc"
