/*
 * Checks the text search of OrderSearchKeys with a table of cases: number and token pairs, a text,
 * and the row indexes expected back. The test body adds the pairs in order, so an expected index
 * is the position at which its pair was added. It compares the result, then clears the keys and
 * searches once more.
 */
#include "TestMain.h"
#include "history/OrderSearchModel.h"

using KeyRows = QList<QPair<QString, QString>>; // number, token

// One pass over every row's texts finds exactly the rows whose number or token holds the text,
// each once and in order: never a match across two texts or two rows.
class TestOrderSearchKeys : public QObject
{
    Q_OBJECT
private slots:
    void rowsThatHoldTheText_data()
    {
        QTest::addColumn<KeyRows>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        const KeyRows rows {
            {"A1", "2B"}, {"CAFE-12", "12"}, {"", "7"}, {"X9", ""}, {"12", "1"}, {"caf\u00e9 \U0001F600", ""}};
        QTest::newRow("empty text: every row") << rows << "" << QList<int> {0, 1, 2, 3, 4, 5};
        QTest::newRow("not across number and token") << rows << "12B" << QList<int> {};
        QTest::newRow("not across two rows") << rows << "2BCAFE" << QList<int> {};
        // Row 1 holds 12 in both texts and is listed once. Row 0 must stay out, though "A1" and
        // "2B" run together would read "A12B".
        QTest::newRow("number and token, once") << rows << "12" << QList<int> {1, 4};
        QTest::newRow("token only") << rows << "7" << QList<int> {2};
        QTest::newRow("the last row") << rows << "\U0001F600" << QList<int> {5};
        QTest::newRow("whole number") << rows << "X9" << QList<int> {3};
        QTest::newRow("case counts") << rows << "cafe" << QList<int> {};
        QTest::newRow("longer than any") << rows << "CAFE-12-12" << QList<int> {};
        const QString withNul = QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B");
        // If a NUL were used to join number and token, the pair A and B would match here too.
        QTest::newRow("a character no text holds") << KeyRows {{withNul, ""}, {"A", "B"}} << withNul << QList<int> {0};
        QTest::newRow("no rows") << KeyRows {} << "1" << QList<int> {};
        KeyRows many;
        for (int i = 0; i < 3000; ++i)
            many.append({QStringLiteral("N%1").arg(i), QString::number(i % 7)});
        QList<int> hits;
        // i % 7 is a single digit, so the hits come from numbers such as N29, N129 or N290.
        for (int i = 0; i < 3000; ++i)
            if (QStringLiteral("N%1").arg(i).contains(u"29") || QString::number(i % 7).contains(u"29"))
                hits << i;
        QTest::newRow("many rows") << many << "29" << hits;
    }
    void rowsThatHoldTheText()
    {
        QFETCH(KeyRows, rows);
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        OrderSearchKeys keys;
        for (const auto &[number, token] : std::as_const(rows))
            keys.add(number, token);
        QCOMPARE(keys.rows(), rows.size());
        QCOMPARE(keys.matching(text), expected);
        keys.clear();
        // Even the empty text, which matched all six rows before, finds nothing once the keys are
        // cleared.
        QCOMPARE(keys.matching(text), QList<int> {});
    }
};

TAVIKORN_TEST_MAIN(TestOrderSearchKeys)
#include "tst_ordersearchkeys.moc"
