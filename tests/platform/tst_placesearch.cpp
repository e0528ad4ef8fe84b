/*
 * Checks the request URLs that PlaceSearch builds, how it reads replies, and when the desktop
 * search counts as available. The URL and reply tests work on built URLs and literal JSON, while
 * the last one needs a test environment to hold the installation settings.
 */
#include "TestMain.h"
#include "core/InstallationSettings.h"
#include "platform/PlaceSearch.h"

#include <QUrlQuery>

using Json = nlohmann::ordered_json;

class TestPlaceSearch : public QObject
{
    Q_OBJECT

private slots:
    void outsideTextStaysOneQueryValue_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("plain") << "Pune";
        // Left unescaped, the & would start a second key parameter and the # would cut off the
        // rest of the query.
        QTest::newRow("separators") << "a&key=stolen#x";
        // If the percent sign were not escaped, %41 would come back as "A".
        QTest::newRow("plus and percent") << "1+1 %41";
        QTest::newRow("non-latin") << "São Paulo दिल्ली";
    }
    void outsideTextStaysOneQueryValue()
    {
        QFETCH(QString, input);
        PlaceSearch::Query q;
        q.input = input;
        q.country = "in";
        const QUrl url = PlaceSearch::autocompleteUrl(q, "KEY");
        QCOMPARE(url.host(), QString("maps.googleapis.com"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 5);
        QCOMPARE(query.queryItemValue("input", QUrl::FullyDecoded), input);
        QCOMPARE(query.queryItemValue("components", QUrl::FullyDecoded), QString("country:in"));
        QCOMPARE(query.queryItemValue("types", QUrl::FullyDecoded), QString("(cities)"));
        // Asks for all values of key, because queryItemValue returns just the first and would hide
        // a second one.
        QCOMPARE(query.allQueryItemValues("key"), QStringList {"KEY"});

        const QUrlQuery details(PlaceSearch::detailsUrl(input, "KEY"));
        QCOMPARE(details.queryItemValue("place_id", QUrl::FullyDecoded), input);
        QCOMPARE(details.allQueryItemValues("key"), QStringList {"KEY"});
    }

    void readsReplies()
    {
        // The entry without a place_id is left out, so one of the two remains; a reply with no
        // predictions gives an empty list.
        const auto preds = PlaceSearch::readPredictions(Json::parse(
            R"({"predictions":[{"place_id":"A","description":"Pune, India"},{"description":"no id"}],"status":"OK"})"));
        QCOMPARE(preds.size(), 1);
        QCOMPARE(preds.first().placeId, QString("A"));
        QVERIFY(PlaceSearch::readPredictions(Json::parse(R"({"status":"REQUEST_DENIED"})")).isEmpty());

        const auto d = PlaceSearch::readDetails(Json::parse(R"({"result":{"name":"Pune",
            "geometry":{"location":{"lat":18.52,"lng":73.85}},
            "address_components":[{"long_name":"India","types":["country","political"]}]}})"));
        QVERIFY(d);
        QCOMPARE(d->name, QString("Pune"));
        QCOMPARE(*d->latitude, 18.52);
        QCOMPARE(d->components.first().types, QStringList({"country", "political"}));
        // A missing geometry leaves the coordinates unset but still gives details; only a missing
        // result gives none.
        const auto bare = PlaceSearch::readDetails(Json::parse(R"({"result":{"name":"X"}})"));
        QVERIFY(bare && !bare->latitude && !bare->longitude);
        QVERIFY(!PlaceSearch::readDetails(Json::parse(R"({"status":"NOT_FOUND"})")));
    }

    void noKeyMeansNotAvailable()
    {
        // Created before the first check, so that the key is looked up in the test's own settings.
        // Each check uses a new DesktopPlaceSearch, so it does not matter when the key is read.
        TestEnv env;
        QVERIFY(!DesktopPlaceSearch().available());
        env.writeInstallation({"maps/api_key=abc"});
        QVERIFY(DesktopPlaceSearch().available());
    }
};

TAVIKORN_TEST_MAIN(TestPlaceSearch)
#include "tst_placesearch.moc"
