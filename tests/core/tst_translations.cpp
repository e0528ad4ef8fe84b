#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"

#include <QFile>

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void everyLanguageLoads_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : AppLocalizations::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }
    void everyLanguageLoads()
    {
        QFETCH(QString, code);
        QVERIFY(AppLocalizations::load(code));
        QCOMPARE(AppLocalizations::of().languageCode(), code);
        QCOMPARE(AppLocalizations::of().translate(QStringLiteral("no_such_key_anywhere")), QString());
    }
    void unsupportedLanguageKeepsTheCurrentTables()
    {
        QVERIFY(AppLocalizations::load(QStringLiteral("es")));
        QVERIFY(!AppLocalizations::isSupported(QStringLiteral("fr")));
        QVERIFY(!AppLocalizations::load(QStringLiteral("fr")));
        QCOMPARE(AppLocalizations::of().languageCode(), QStringLiteral("es"));
    }
    void everyKeyHasATextInEveryLanguage()
    {
        auto keysOf = [](const QString &code) {
            QFile f(QStringLiteral(":/assets/i18n/%1.json").arg(code));
            if (!f.open(QIODevice::ReadOnly))
                return QStringList{QStringLiteral("<missing file>")};
            const auto json = JsonText::parse(f.readAll());
            QStringList keys;
            if (json)
                for (auto it = json->begin(); it != json->end(); ++it)
                    if (!JsonText::text(it.value()).isEmpty())
                        keys << JsonText::fromStd(it.key());
            keys.sort();
            return keys;
        };
        const QStringList en = keysOf(QStringLiteral("en"));
        for (const QString &code : {QStringLiteral("ar"), QStringLiteral("hi"), QStringLiteral("es")}) {
            const QStringList other = keysOf(code);
            QStringList missing;
            for (const QString &k : en)
                if (!other.contains(k))
                    missing << k;
            QVERIFY2(missing.isEmpty(), qPrintable(code + QStringLiteral(" lacks: ") + missing.join(u' ')));
        }
    }
};

TAVIKORN_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
