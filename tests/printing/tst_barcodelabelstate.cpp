// The item-label screen's logic: finding a dish, the tick boxes of each size, the label request
// it prints, and the catalogue download.
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "printing/BarcodeLabelState.h"

using Reply = FakeBackOffice::Reply;

// Drives BarcodeLabelState without a window. Messages and progress are read back from the
// recording hook, and saved settings and catalogue tables are checked directly, so every test
// relies on the fresh environment that init() builds.
class TestBarcodeLabelState : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;

    // Only Tea has a barcode, and it starts with a zero. The two dishes called Cake differ in id,
    // category and price, which makes a search by that name ambiguous.
    static Json labelDishes()
    {
        return Json::array(
            {{{"dishid", "1"}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "12"}, {"barcode_no", "0123"}},
                {{"dishid", "2"}, {"cusineid", "4"}, {"dishname", "Cake"}, {"price", "40"}},
                {{"dishid", "3"}, {"cusineid", "5"}, {"dishname", "Cake"}, {"price", "45"}}});
    }

private slots:
    // Runs before each test, so the catalogue starts with exactly these three dishes; the download
    // tests count on that 3.
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        QString error;
        QVERIFY2(DBDishes::addDishes(labelDishes(), &error), qPrintable(error));
    }

    // Torn down in the reverse order of init(), so the hook goes while the environment still
    // exists.
    void cleanup()
    {
        ui.reset();
        env.reset();
    }

    // "123" must find the barcode "0123", as when the leading zero is left out. The failed search
    // at the end also has to clear the dish found before it, or a label could be printed for the
    // wrong one.
    void aCodeWithoutItsLeadingZeroFindsTheDish()
    {
        BarcodeLabelState s;
        QCOMPARE(s.searchItem(QStringLiteral("123")), BarcodeLabelState::Found::Dish);
        QCOMPARE(s.dish()->dishid.value_or(QString()), QStringLiteral("1"));
        QCOMPARE(s.itemText(), QStringLiteral("Tea\t0123"));
        QCOMPARE(s.searchItem(QStringLiteral("nothing like it")), BarcodeLabelState::Found::None);
        QVERIFY(!s.dish());
    }

    void twoDishesOfOneNameTakeTheFirst_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }

    // A candidate is chosen by its text and not by its row. Both rows read "Cake", so choice 0 and
    // choice 1 pass the same string and both give dish 2, the first of that name.
    void twoDishesOfOneNameTakeTheFirst()
    {
        QFETCH(int, choice);
        BarcodeLabelState s;
        QCOMPARE(s.searchItem(QStringLiteral("Cake")), BarcodeLabelState::Found::Several);
        QCOMPARE(s.candidates(), QStringList({"Cake", "Cake"}));
        s.chooseCandidate(s.candidates().value(choice));
        QCOMPARE(s.dish()->dishid.value_or(QString()), QStringLiteral("2"));
        s.searchItem(QStringLiteral("Cake"));
        // No value stands for closing the list without choosing; no dish is left selected.
        s.chooseCandidate(std::nullopt);
        QVERIFY(!s.dish());
    }

    // The 50x25 label ignores a tick on Outlet. The 50x38 label accepts Outlet and Category, and
    // going back to 50x25 clears both, so a hidden tick cannot reach the print. The chosen size is
    // also saved as a setting.
    void shortLabelBoxes()
    {
        BarcodeLabelState s;
        s.getData();
        QCOMPARE(s.size(), BarcodePrint::size50x25);
        s.setTicked(BarcodeLabelState::Box::Outlet, true);
        QVERIFY(!s.isTicked(BarcodeLabelState::Box::Outlet));
        s.setSize(BarcodePrint::size50x38);
        QCOMPARE(KeyConst::retriveString(SettingKey::BarcodePaperSize), BarcodePrint::size50x38);
        s.setTicked(BarcodeLabelState::Box::Outlet, true);
        s.setTicked(BarcodeLabelState::Box::Category, true);
        QVERIFY(s.isTicked(BarcodeLabelState::Box::Category));
        s.setSize(BarcodePrint::size50x25);
        QVERIFY(!s.isTicked(BarcodeLabelState::Box::Outlet));
        QVERIFY(!s.isTicked(BarcodeLabelState::Box::Category));
    }

    void labelRequest_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("expected");
        // An empty copies field means 1, but a typed "0" stays 0, as the last row shows.
        QTest::newRow("empty copies are one, short label drops the comment")
            << ""
            << "Exp soon" << BarcodePrint::size50x25 << R"({"item":"Tea","barcode":"0123","price":"12.00","noCopy":1})";
        QTest::newRow("taller label keeps the comment")
            << "3"
            << "Exp soon" << BarcodePrint::size50x38
            << R"({"item":"Tea","barcode":"0123","price":"12.00","noCopy":3,"extracomment":"Exp soon"})";
        QTest::newRow("copies 0") << "0"
                                  << "" << BarcodePrint::size50x25
                                  << R"({"item":"Tea","barcode":"0123","price":"12.00","noCopy":0})";
    }

    void labelRequest()
    {
        QFETCH(QString, copies);
        QFETCH(QString, comment);
        QFETCH(QString, size);
        QFETCH(QString, expected);
        // Two decimal places turn the stored price "12" into the "12.00" of the expected text.
        QVERIFY(KeyConst::saveString(SettingKey::DecimalPlaces, QStringLiteral("2")));
        BarcodeLabelState s;
        s.getData();
        s.setSize(size);
        s.searchItem(QStringLiteral("0123"));
        s.setTicked(BarcodeLabelState::Box::Item, true);
        s.setTicked(BarcodeLabelState::Box::Price, true);
        const std::optional<Json> request = s.labelRequest(copies, comment);
        QVERIFY(request);
        // Compared as text, so the order of the keys matters as well as their values.
        QCOMPARE(JsonText::fromStd(request->dump()), expected);
    }

    void noBoxTicked()
    {
        BarcodeLabelState s;
        s.searchItem(QStringLiteral("0123"));
        runTask(s.print(QStringLiteral("1"), QString()));
        QCOMPARE(ui->messages, QStringList {tr_("select_min_one_item")});
    }

    // Without a connection the three dishes stay, and a depth of 0 shows that no progress display
    // is left open.
    void downloadWithoutNetworkKeepsTheCatalogue()
    {
        env->reachability->connected = false;
        BarcodeLabelState s;
        runTask(s.download());
        QCOMPARE(ui->messages, QStringList {KeyConst::noNetMsg()});
        QCOMPARE(CatalogSql::count(DBDishes::TABLE), 3);
        QCOMPARE(ui->progressDepth, 0);
    }

    void downloadReplacesCategoriesAndDishes_data()
    {
        QTest::addColumn<Json>("dishes");
        QTest::addColumn<int>("kept");
        QTest::newRow("a list replaces") << Json::array({{{"dishid", "9"}, {"cusineid", "4"}, {"dishname", "Soup"}}})
                                         << 1;
        // An empty dish list does not wipe the catalogue: the three dishes from init() remain,
        // although the categories are still stored.
        QTest::newRow("an empty list keeps") << Json::array() << 3;
    }

    void downloadReplacesCategoriesAndDishes()
    {
        QFETCH(Json, dishes);
        QFETCH(int, kept);
        FakeBackOffice bo;
        QVERIFY(bo.start());
        // The download finds the fake server through this setting, so it has to be written after
        // the server starts and before download() runs.
        env->writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply(
            "get_cuisine_by_restaurant", Reply::json(Json::array({{{"cuisine_id", "4"}, {"cuisine_name", "Drinks"}}})));
        bo.setReply("get_all_dish_modifier_new", Reply::json(dishes));
        BarcodeLabelState s;
        runTask(s.download());
        QCOMPARE(CatalogSql::count(DBCuisine::TABLE), 1);
        QCOMPARE(DBCuisine::getCategorynm(QStringLiteral("4")), QStringLiteral("Drinks"));
        QCOMPARE(CatalogSql::count(DBDishes::TABLE), kept);
        QVERIFY(ui->messages.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestBarcodeLabelState)
#include "tst_barcodelabelstate.moc"
