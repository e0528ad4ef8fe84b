/*
 * Sends the same outlet replies through sign-in, start-up refresh and sync, and checks that all
 * three treat typed settings alike. storeBy picks the route, stored reads the result back from the
 * settings table, and LogCapture shows whether a kept value was reported. Decimal places are taken
 * only as a whole number from 0 to 20, and otherwise the stored value stays. A stock module of the
 * wrong type refuses the entire reply.
 */
#include "LogCapture.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "app/SplashRefresh.h"
#include "catalog/RoundingPojo.h"
#include "core/ApiResponse.h"
#include "core/DBSavePref.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {

// The three ways an outlet reply reaches the settings.
enum class Path { SignIn, Splash, Sync };

// Returns whether the chosen route accepted the reply. For sync, a record that could not be read
// counts as a refusal, and nothing is saved.
bool storeBy(Path path, const Json &reply)
{
    switch (path) {
    case Path::SignIn:
        return ApiResponse::saveRest(Restaurant::fromJson(reply));
    case Path::Splash:
        return SplashRefresh::storeReply(reply, SettingsWriter::stored());
    case Path::Sync: {
        const std::optional<RoundingPojo> record = RoundingPojo::fromJson(reply);
        return record && record->saveToSettings(false);
    }
    }
    return false;
}

const char *nameOf(Path path)
{
    switch (path) {
    case Path::SignIn:
        return "sign-in";
    case Path::Splash:
        return "splash";
    case Path::Sync:
        return "sync";
    }
    return "";
}

QString stored(const QString &key)
{
    return DBSavePref::getValue(key).value_or(QStringLiteral("<none>"));
}

} // namespace

class TestTypedSettings : public QObject
{
    Q_OBJECT

private slots:
    // Stored before each row: dval 2 and every stock module "enable".
    void typedSettingsKeepTheirValue_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QStringList>("expected");
        // The key that the log must report as kept; empty when no such report is expected for
        // dval.
        QTest::addColumn<QString>("keptLogged");

        QTest::newRow("places as a number")
            << QByteArray(R"({"decimal_value":3})") << true << QStringList {"dval=3"} << QString();
        QTest::newRow("places as text") << QByteArray(R"({"decimal_value":"0"})") << true << QStringList {"dval=0"}
                                        << QString();
        // The upper bound: 20 is stored, while 21 further down leaves 2 in place.
        QTest::newRow("places 20") << QByteArray(R"({"decimal_value":20})") << true << QStringList {"dval=20"}
                                   << QString();
        QTest::newRow("places missing") << QByteArray("{}") << true << QStringList {"dval=2"} << "dval";
        QTest::newRow("places null") << QByteArray(R"({"decimal_value":null})") << true << QStringList {"dval=2"}
                                     << "dval";
        QTest::newRow("places injected") << QByteArray::fromStdString(
            Json {{"decimal_value", "Robert'); DROP TABLE tblsavepref;--"}}.dump())
                                         << true << QStringList {"dval=2"} << "dval";
        QTest::newRow("places 21") << QByteArray(R"({"decimal_value":21})") << true << QStringList {"dval=2"} << "dval";
        QTest::newRow("places negative") << QByteArray(R"({"decimal_value":-1})") << true << QStringList {"dval=2"}
                                         << "dval";
        QTest::newRow("places a fraction")
            << QByteArray(R"({"decimal_value":2.5})") << true << QStringList {"dval=2"} << "dval";
        QTest::newRow("places a boolean")
            << QByteArray(R"({"decimal_value":true})") << true << QStringList {"dval=2"} << "dval";
        // Text is not trimmed: "3" would be taken, but " 3" with its leading space is not.
        QTest::newRow("places padded") << QByteArray(R"({"decimal_value":" 3"})") << true << QStringList {"dval=2"}
                                       << "dval";
        QTest::newRow("stock modules left out")
            << QByteArray(R"({"decimal_value":2})") << true << QStringList {"cancel_previous_date_orders_status=enable"}
            << "cancel_previous_date_orders_status";
        // Null and absent differ: null overwrites "enable" with an empty text, while an absent key
        // keeps it and is logged.
        QTest::newRow("stock module null blanks it")
            << QByteArray(R"({"decimal_value":2,"cancel_previous_date_orders_status":null})") << true
            << QStringList {"cancel_previous_date_orders_status="} << QString();
        QTest::newRow("stock module given")
            << QByteArray(R"({"decimal_value":2,"cancel_previous_date_orders_status":"disable"})") << true
            << QStringList {"cancel_previous_date_orders_status=disable"} << QString();
        // Nothing of a refused reply is stored, so the valid decimal_value 4 beside the wrong type
        // leaves dval at 2.
        QTest::newRow("stock module a number refuses the reply")
            << QByteArray(R"({"decimal_value":4,"cancel_previous_date_orders_status":7})") << false
            << QStringList {"dval=2", "cancel_previous_date_orders_status=enable"} << QString();
    }
    void typedSettingsKeepTheirValue()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, stores);
        QFETCH(QStringList, expected);
        QFETCH(QString, keptLogged);
        // Each route gets a new environment and the same starting values, so nothing one route
        // stored can make the next one pass.
        for (Path path : {Path::SignIn, Path::Splash, Path::Sync}) {
            TestEnv env;
            RecordingUiHook ui;
            KeyConst::saveString(SettingKey::DecimalPlaces, QStringLiteral("2"));
            for (QLatin1StringView key : SettingKey::StockModules)
                KeyConst::saveString(key, QStringLiteral("enable"));
            // Created after the starting values are saved, so that only messages from the store
            // itself are captured.
            LogCapture log;
            QVERIFY2(storeBy(path, *JsonText::parse(reply)) == stores, nameOf(path));
            for (const QString &line : expected) {
                const QString key = line.section(u'=', 0, 0);
                QCOMPARE(QString(key + u'=' + stored(key)), line);
            }
            // The second branch looks for dval alone, since a reply such as {"decimal_value":3}
            // leaves out the stock modules and may rightly report those as kept.
            if (!keptLogged.isEmpty())
                QVERIFY2(log.contains(QStringLiteral("kept the stored ")) && log.contains(keptLogged), nameOf(path));
            else
                QVERIFY2(!log.contains(QStringLiteral("kept the stored dval")), nameOf(path));
        }
    }

    // At sign-in and at start-up a reply without the stock keys leaves all twelve as they were.
    void stockModulesLeftOutKeepAllTwelve()
    {
        for (Path path : {Path::SignIn, Path::Splash}) {
            TestEnv env;
            RecordingUiHook ui;
            for (QLatin1StringView key : SettingKey::StockModules)
                KeyConst::saveString(key, QStringLiteral("enable"));
            // One stock key is given and changes to "disable"; the loop below skips it and expects
            // "enable" for the rest. The reply is accepted although it has no decimal_value.
            QVERIFY(storeBy(path, Json {{"add_item_stock_status", "disable"}}));
            QCOMPARE(stored(QStringLiteral("add_item_stock_status")), QStringLiteral("disable"));
            for (QLatin1StringView key : SettingKey::StockModules)
                if (key != QLatin1String("add_item_stock_status"))
                    QVERIFY2(stored(key) == QStringLiteral("enable"), qPrintable(QString(key)));
        }
    }
};

TAVIKORN_TEST_MAIN(TestTypedSettings)
#include "tst_typedsettings.moc"
