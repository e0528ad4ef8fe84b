#include "TestMain.h"
#include "core/PinHash.h"

class TestPinHash : public QObject
{
    Q_OBJECT
private slots:
    void hashHidesThePinAndVerifies()
    {
        const QString a = PinHash::hash(QStringLiteral("4821"));
        const QString b = PinHash::hash(QStringLiteral("4821"));
        QVERIFY(PinHash::isHash(a));
        QVERIFY(!a.contains(QLatin1String("4821")));
        QVERIFY(a != b); // salted
        QVERIFY(PinHash::verify(QStringLiteral("4821"), a));
        QVERIFY(PinHash::verify(QStringLiteral("4821"), b));
        QVERIFY(!PinHash::verify(QStringLiteral("4822"), a));
        QVERIFY(!PinHash::verify(QStringLiteral("482"), a));
        QVERIFY(!PinHash::verify(QString(), a));
    }

    void nothingMatchesANonHash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("clear pin") << QStringLiteral("4821");
        QTest::newRow("wrong scheme") << QStringLiteral("md5$1$c2FsdA==$AAAA");
        QTest::newRow("bad iterations") << QStringLiteral("pbkdf2-sha256$x$c2FsdA==$AAAA");
        QTest::newRow("short digest") << QStringLiteral("pbkdf2-sha256$10$c2FsdA==$AAAA");
    }
    void nothingMatchesANonHash()
    {
        QFETCH(QString, stored);
        QVERIFY(!PinHash::isHash(stored));
        QVERIFY(!PinHash::verify(QStringLiteral("4821"), stored));
        QVERIFY(!PinHash::verify(stored, stored));
    }

    void emptyPinHasNoHash() { QCOMPARE(PinHash::hash(QString()), QString()); }
};

TAVIKORN_TEST_MAIN(TestPinHash)
#include "tst_pinhash.moc"
