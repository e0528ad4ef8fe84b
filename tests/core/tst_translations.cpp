/*
 * Checks the translation tables from two sides: how AppLocalizations loads and looks up texts, and
 * whether the bundled tables hold a text for the keys the sources ask for. The _data slots give
 * their tests one row per supported language, and each row loads its language before looking
 * anything up. The loaded language is shared through AppLocalizations::of(), so what one test
 * loads stays until another load succeeds; some tests put English back at their end for that
 * reason.
 */
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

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
        // An unknown key gives an empty string, not the key itself. The tests below that look for
        // missing texts depend on this.
        QCOMPARE(AppLocalizations::of().translate(QStringLiteral("no_such_key_anywhere")), QString());
    }
    void unsupportedLanguageKeepsTheCurrentTables()
    {
        // Spanish goes in first so that the refused load has a known language to leave alone.
        QVERIFY(AppLocalizations::load(QStringLiteral("es")));
        QVERIFY(!AppLocalizations::isSupported(QStringLiteral("fr")));
        QVERIFY(!AppLocalizations::load(QStringLiteral("fr")));
        QCOMPARE(AppLocalizations::of().languageCode(), QStringLiteral("es"));
    }
    void tablesAsLoaded()
    {
        // The two tables disagree on purpose: count is 12 in one and 7 in the other, so the number
        // read back tells which table answered.
        const QByteArray arabic = R"({"greeting": "مرحبا", "count": 12, "ratio": 1.5})";
        const QByteArray english = R"({"greeting": "Hello", "only_en": "Take Away", "count": 7})";
        QVERIFY(AppLocalizations::loadFromJson(QStringLiteral("ar"), arabic, english));
        const AppLocalizations &l = AppLocalizations::of();
        // translate() does not fall back to English; a caller who wants the English text has to
        // ask translateEn().
        QCOMPARE(l.translate(QStringLiteral("only_en")), QString());
        QCOMPARE(l.translateEn(QStringLiteral("only_en")), QStringLiteral("Take Away"));
        QCOMPARE(l.translate(QStringLiteral("count")), QStringLiteral("12"));
        QCOMPARE(l.translate(QStringLiteral("ratio")), QStringLiteral("1.5"));
        QCOMPARE(l.translateEn(QStringLiteral("count")), QStringLiteral("7"));
        // Both tables must be JSON objects. An array is valid JSON but refused, and a broken
        // English table is refused even beside a good Arabic one.
        QVERIFY(!AppLocalizations::loadFromJson(QStringLiteral("ar"), "[1, 2]", english));
        QVERIFY(!AppLocalizations::loadFromJson(QStringLiteral("ar"), arabic, "{not json"));
        QCOMPARE(AppLocalizations::of().translate(QStringLiteral("count")), QStringLiteral("12"));
    }

    // One action, one word on every screen: signing out, and holding a cart.
    void oneWordPerAction_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : AppLocalizations::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }
    void oneWordPerAction()
    {
        QFETCH(QString, code);
        QVERIFY(AppLocalizations::load(code));
        QCOMPARE(tr_("logout"), tr_("item_logout"));
        QVERIFY2(tr_("add_to_queue").contains(tr_("txt_hold"), Qt::CaseInsensitive), qPrintable(tr_("add_to_queue")));
        // Reached only when the checks above pass, since a failed one returns at once.
        AppLocalizations::load(QStringLiteral("en"));
    }

    void messageKeysHaveTexts_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : AppLocalizations::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }
    void messageKeysHaveTexts()
    {
        QFETCH(QString, code);
        QVERIFY(AppLocalizations::load(code));
        for (const char *key : {"api_no_net_msg", "api_catch_error_msg"})
            QVERIFY2(!tr_(key).isEmpty(), key);
        // Catches one text copied under both keys, which the check for empty texts would let
        // through.
        QVERIFY(tr_("api_no_net_msg") != tr_("api_catch_error_msg"));
    }

    // Every key the code names where it asks for a text has one in each language; a missing key
    // would show an empty bar or label.
    void everyKeyAskedForHasAText_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : AppLocalizations::supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }
    void everyKeyAskedForHasAText()
    {
        QFETCH(QString, code);
        // The sources: the nearest src/ above the test program (its build folder is in the tree).
        QDir sources(QCoreApplication::applicationDirPath());
        // cdUp() returns false at the root, which ends the climb when no folder matches.
        while (!sources.exists(QStringLiteral("src/core/AppLocalizations.h")) && sources.cdUp()) { }
        QVERIFY2(sources.cd(QStringLiteral("src")), qPrintable(QCoreApplication::applicationDirPath()));
        // Finds only a literal written straight after the parenthesis, bare, with u or in
        // QStringLiteral: tr_("logout") yields "tr_" and "logout". A key held in a variable or
        // picked by a condition goes unseen.
        static const QRegularExpression asked(
            QStringLiteral("\\b(tr_|translate|translateEn)\\(\\s*(?:QStringLiteral\\(\\s*)?u?\"([^\"\\\\]+)\""));
        QMap<QString, QString> keys; // key -> the first file asking for it
        QSet<QString> englishOnly; // asked for in English whatever the language shown
        QDirIterator it(sources.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (const QRegularExpressionMatch &m : asked.globalMatch(text)) {
                if (m.captured(1) == u"translateEn")
                    englishOnly.insert(m.captured(2));
                else if (!keys.contains(m.captured(2)))
                    keys.insert(m.captured(2), sources.relativeFilePath(f.fileName()));
            }
        }
        // Guards against a scan that matched next to nothing, which would leave no key missing and
        // pass.
        QVERIFY(keys.size() > 100);
        QVERIFY(AppLocalizations::load(code));
        QStringList missing;
        for (auto k = keys.cbegin(); k != keys.cend(); ++k)
            if (AppLocalizations::of().translate(k.key()).trimmed().isEmpty())
                missing << k.key() + u" ("_qs + k.value() + u')';
        for (const QString &k : englishOnly)
            if (AppLocalizations::of().translateEn(k).trimmed().isEmpty())
                missing << k + u" (in English)"_qs;
        // English returns before the check, because a failing QVERIFY2 leaves the function.
        AppLocalizations::load(QStringLiteral("en"));
        QVERIFY2(missing.isEmpty(), qPrintable(code + QStringLiteral(" lacks: ") + missing.join(QStringLiteral(", "))));
    }

    // English is the measure: a key found only in another language is not reported. The languages
    // are listed by hand here, so a new one has to be added.
    void everyKeyHasATextInEveryLanguage()
    {
        auto keysOf = [](const QString &code) {
            QFile f(QStringLiteral(":/assets/i18n/%1.json").arg(code));
            if (!f.open(QIODevice::ReadOnly))
                return QStringList {QStringLiteral("<missing file>")};
            const auto json = JsonText::parse(f.readAll());
            // A key with an empty text is left out, so it counts as missing in another language
            // and is not demanded when English itself has it empty.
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
