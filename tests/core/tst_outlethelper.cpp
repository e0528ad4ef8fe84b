/*
 * Runs OutletHelper against a fake back office, with its settings in KeyConst and its pictures
 * under AppPaths. init() gives each test a new environment and server, and runTask() brings a
 * helper's task to its result. The tests then look at the stored keys, the picture files and the
 * requests the server received. Picture downloads may still be running when the call that started
 * them returns, so their files are polled with QTRY_COMPARE, while stored keys are compared at
 * once.
 */
#include "TestMain.h"
#include "app/AppWiring.h"
#include "backoffice/FakeBackOffice.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"

#include <QDir>
#include <QFile>

namespace {
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
// Creates the folders on the way. The file is closed when f goes out of scope, so the bytes can be
// read once this returns. A failed QVERIFY leaves only this helper: the test is marked as failed
// but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestOutletHelper : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeBackOffice> bo;
    // Lives as long as the test object, not for one test, so files written for the server stay
    // there for later tests. Names meant to be missing must therefore never be written by any of
    // them.
    QTemporaryDir uploads;

    // The folder has to match the brand_id that init() stores, since that brand is part of the
    // picture's address.
    QString served(const QString &name) { return uploads.path() + "/brand1/restaurant_logo/" + name; }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // The order matters: the server must be running before its address is written into the
    // installation, and the environment has to exist to write it. brand_id is stored anew because
    // some tests change it.
    void init()
    {
        env = std::make_unique<TestEnv>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        bo->setUploadsDir(uploads.path().toStdString());
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        KeyConst::saveString("brand_id", "brand1");
        QVERIFY(AppLocalizations::load("en"));
    }
    void cleanup()
    {
        // The server goes first, while the environment it was set up with still exists.
        bo.reset();
        env.reset();
    }

    void statusTexts()
    {
        QCOMPARE(OutletHelper::getOrderStatusTxt("1"), "In process");
        QCOMPARE(OutletHelper::getOrderStatusTxt("7"), "Ready");
        // An unknown code gives an empty text, not an error. Orders and items have separate code
        // tables, so the same number need not mean the same in both.
        QCOMPARE(OutletHelper::getOrderStatusTxt("8"), "");
        QCOMPARE(OutletHelper::getItemStatusTxt("2"), "Served");
        QCOMPARE(OutletHelper::getItemStatusTxt("4"), "Prepared");
        QCOMPARE(OutletHelper::getItemStatusTxt("5"), "");
    }

    void imagePaths()
    {
        QCOMPARE(runTask(OutletHelper::getImgPath("logo")), AppPaths::filePath("logo.png"));
        QCOMPARE(runTask(OutletHelper::getImgPath("footer_image")), AppPaths::filePath("footerimg.png"));
        // receipt_footer is a text and has no picture file, so there is no path for it.
        QCOMPARE(runTask(OutletHelper::getImgPath("receipt_footer")), std::nullopt);
    }

    void brandSwitches()
    {
        OutletHelper h;
        QVERIFY(!h.checkdorven()); // unset until loaded
        KeyConst::saveString("brand_id", "talve382");
        KeyConst::saveString("rest_uniq_id", "mesiko639");
        KeyConst::saveString("rest_id", "15");
        // The switches change only when the stored keys are read again, so getoutletInfo() has to
        // follow each change of a key.
        runTask(h.getoutletInfo());
        QVERIFY(h.isTalve());
        // The brand and unique id are unchanged; the outlet's number alone turns the switch off.
        KeyConst::saveString("rest_id", "16");
        runTask(h.getoutletInfo());
        QVERIFY(!h.isTalve());
        KeyConst::saveString("brand_id", "dorve267");
        runTask(h.getoutletInfo());
        QVERIFY(h.checkdorven() && !h.isfenlow() && !h.isGravik() && !h.ishulmet());
    }

    void smsAvailable()
    {
        OutletHelper h;
        KeyConst::saveString("sms_settings", "disable");
        QVERIFY(!runTask(h.smsavailable()));
        KeyConst::saveString("brand_id", "jorna736");
        // sms_settings still says disable here, so this brand has messages whatever the setting
        // is.
        QVERIFY(runTask(h.smsavailable()));
        KeyConst::saveString("brand_id", "other");
        KeyConst::saveString("sms_settings", "enable");
        QVERIFY(runTask(h.smsavailable()));
    }

    void replyWritesBothPicturesAndTheFooter()
    {
        // The space in the name has to survive the request: the server is asked for it encoded and
        // counts it below under its plain name.
        writeFile(served("my logo.png"), "LOGO");
        writeFile(served("foot.png"), "FOOT");
        KeyConst::saveString("receipt_footer", "old footer");
        OutletHelper::applyLogoFooter(Json::parse(R"([{"text":"logo","value":"my logo.png"},
            {"text":"footer_image","value":"foot.png"},{"text":"receipt_footer","value":"Thank you"},
            {"text":"other","value":"x"}])"));
        // The footer is stored before applyLogoFooter() returns, so this needs no polling.
        QCOMPARE(KeyConst::retriveString("receipt_footer"), "Thank you");
        QTRY_COMPARE(readFile(AppPaths::filePath("logo.png")), "LOGO");
        QTRY_COMPARE(readFile(AppPaths::filePath("footerimg.png")), "FOOT");
        QCOMPARE(bo->count("/tavkuploads/uploads/brand1/restaurant_logo/my logo.png"), 1);
    }

    void replyWithoutFooterEmptiesIt()
    {
        KeyConst::saveString("receipt_footer", "old footer");
        // A list without a receipt_footer entry empties the stored footer, unlike a reply that is
        // no list at all. An empty picture name starts no download.
        OutletHelper::applyLogoFooter(Json::parse(R"([{"text":"footer_image","value":""}])"));
        QCOMPARE(KeyConst::retriveString("receipt_footer"), "");
        QCOMPARE(bo->requests().size(), size_t(0));
    }

    void replyThatIsNotAListChangesNothing()
    {
        KeyConst::saveString("receipt_footer", "old footer");
        OutletHelper::applyLogoFooter(Json::parse(R"({"success":102})"));
        QCOMPARE(KeyConst::retriveString("receipt_footer"), "old footer");
    }

    void downloadImgAsksForTheOutletAndStores()
    {
        KeyConst::saveString("rest_id", "21");
        KeyConst::saveString("rest_uniq_id", "u21");
        writeFile(served("logo.png"), "LOGO");
        bo->setReply("get_rest_logo_footer",
            FakeBackOffice::Reply::json(FakeBackOffice::Json::parse(
                R"([{"text":"logo","value":"logo.png"},{"text":"receipt_footer","value":"Come again"}])")));
        runTask(OutletHelper::downloadImg());
        const auto sent = bo->last("get_rest_logo_footer");
        QVERIFY(sent);
        // The whole set of fields is compared, so an extra or missing one fails too. The brand
        // travels in a header and not among the fields.
        QCOMPARE(sent->fields, (FakeBackOffice::Fields {{"restaurant_id", "21"}, {"rest_unique_id", "u21"}}));
        QCOMPARE(sent->header("brand-id"), "brand1");
        QCOMPARE(KeyConst::retriveString("receipt_footer"), "Come again");
        QTRY_COMPARE(readFile(AppPaths::filePath("logo.png")), "LOGO");
    }

    void downloadImgFailureChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("server error") << 500 << false;
        // The status is not used in this row; the connection is dropped before any reply.
        QTest::newRow("dropped") << 200 << true;
    }
    void downloadImgFailureChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(bool, drop);
        writeFile(AppPaths::filePath("logo.png"), "OLD");
        KeyConst::saveString("receipt_footer", "old footer");
        bo->setReply("get_rest_logo_footer",
            drop ? FakeBackOffice::Reply::dropped()
                 : FakeBackOffice::Reply::raw("<html>down</html>", "text/html", status));
        runTask(OutletHelper::downloadImg());
        // Shows that the request was really made, and made once. Without it the unchanged footer
        // and logo would prove nothing.
        QCOMPARE(bo->count("get_rest_logo_footer"), 1);
        QCOMPARE(KeyConst::retriveString("receipt_footer"), "old footer");
        QCOMPARE(readFile(AppPaths::filePath("logo.png")), "OLD");
    }

    void failedDownloadKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        // False for names that must be refused before any request is sent.
        QTest::addColumn<bool>("reachesServer");
        QTest::newRow("not found") << "missing.png" << true;
        // The server finds this file, but a picture of zero bytes counts as a failure and must not
        // replace the old one.
        QTest::newRow("empty reply") << "empty.png" << true;
        QTest::newRow("empty name") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../../etc/passwd" << false;
        QTest::newRow("backslash") << "a\\b.png" << false;
        QTest::newRow("colon") << "c:logo.png" << false;
    }
    void failedDownloadKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, reachesServer);
        writeFile(served("empty.png"), "");
        const QString target = AppPaths::filePath("logo.png");
        writeFile(target, "OLD");
        QVERIFY(!runTask(OutletHelper::downloadPicture("brand1", name, target)));
        // The old bytes must still be there, so the target may not be emptied before a usable
        // picture has arrived.
        QCOMPARE(readFile(target), "OLD");
        QCOMPARE(bo->requests().size(), size_t(reachesServer ? 1 : 0));
    }

    void nameIsEncodedOnceAsOneSegment()
    {
        // The name is taken literally: its % becomes %25, so %20 turns into %2520 and is not read
        // as a space. Left as they are, ? would begin a query and # a fragment, and the server
        // would see a shorter name.
        const QString url = OutletHelper::pictureUrl("brand1", "a%20b?x#y.png");
        QVERIFY(url.endsWith("/tavkuploads/uploads/brand1/restaurant_logo/a%2520b%3Fx%23y.png"));
    }
};

TAVIKORN_TEST_MAIN(TestOutletHelper)
#include "tst_outlethelper.moc"
