// The dish-picture download against a fake back-office serving pictures: which addresses are
// fetched, what the folder holds afterwards, and that a failed download keeps the old pictures.
#include "BackOfficeFixture.h"
#include "LogCapture.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/ItemImgFolder.h"
#include "platform/Platform.h"
#include "printsettings/ItemImageDownload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The id feeds the key, the category-independent name and nothing else, so dishWith(2, tea) and
// dishWith(4, tea) are two different dishes sharing one picture. A null picture becomes an empty
// address, which stands for a dish without one.
Json dishWith(int id, const QString &picture)
{
    return {{"dishid", std::to_string(id)}, {"cusineid", "1"}, {"dishname", "Dish " + std::to_string(id)},
        {"price", "10.00"}, {"dishimage_url", picture.toStdString()}};
}

// Creates the parent folder first because QFile does not make missing directories on open. An
// existing file is truncated, so the new bytes replace the old ones completely.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An absent file reads as "<missing>" instead of an empty array, so a failed comparison tells a
// lost picture from an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sorted by name so that tests can compare against a fixed list whatever order the downloads
// finish in. Subfolders are not listed.
QStringList folderFiles()
{
    return QDir(ItemImgFolder::dir()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestItemImageDownload : public QObject
{
    Q_OBJECT

    BackOfficeFixture fx;
    std::unique_ptr<RecordingUiHook> hook;
    std::unique_ptr<QTemporaryDir> uploads;

    // Puts the bytes where the fake server looks for them and returns the matching address. The
    // path keeps its folders: "7/dishes/2026/burger.png" is stored three folders deep and has the
    // same three folders in its address. baseUrl() has to end in a slash, since the text is
    // appended directly.
    QString upload(const QString &path, const QByteArray &bytes)
    {
        writeFile(uploads->filePath(path), bytes);
        return fx.bo->baseUrl() + u"tavkuploads/uploads/"_qs + path;
    }
    void setDishes(const Json &dishes) { QVERIFY(DBDishes::addDishes(dishes)); }
    std::vector<std::string> fetchedPaths() const
    {
        std::vector<std::string> out;
        for (const auto &r : fx.bo->requests())
            out.push_back(r.endpoint);
        return out;
    }

private slots:
    // Qt Test calls this before every test function and data row, so requests, messages and
    // uploaded files start from nothing. The fixture has to start first because the uploads folder
    // is handed to its server.
    void init()
    {
        QVERIFY(fx.start());
        hook = std::make_unique<RecordingUiHook>();
        uploads = std::make_unique<QTemporaryDir>();
        fx.bo->setUploadsDir(uploads->path().toStdString());
        AppLocalizations::load(QStringLiteral("en"));
    }
    void cleanup()
    {
        hook.reset();
        fx.reset();
    }

    void noDishShowsNothing()
    {
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QVERIFY(!s.anyDish);
        QVERIFY(hook->messages.isEmpty());
        QCOMPARE(hook->progressShown, 0);
    }

    void picturesLandByTheirLastSegment()
    {
        // The deep path shows that the folders of the address are dropped and the file is saved as
        // plain burger.png.
        const QString burger = upload(u"7/dishes/2026/burger.png"_qs, "burger-bytes");
        const QString tea = upload(u"tea.jpg"_qs, "tea-bytes");
        setDishes(Json::array({dishWith(1, burger), dishWith(2, tea), dishWith(3, QString()), dishWith(4, tea)}));
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QVERIFY(s.anyDish);
        // Counts pictures, not dishes: of the four dishes two share tea.jpg and one has no
        // picture, which leaves 2. Neither the repeat nor the blank counts as failed.
        QCOMPARE(s.saved, 2);
        QCOMPARE(s.failed, 0);
        QVERIFY(s.replaced);
        QCOMPARE(folderFiles(), (QStringList {u"burger.png"_qs, u"tea.jpg"_qs}));
        QCOMPARE(readFile(ItemImgFolder::dir() + u"/burger.png"_qs), QByteArray("burger-bytes"));
        // Two dishes with one picture fetch it once; a dish without one is skipped.
        QCOMPARE(fx.bo->requests().size(), size_t(2));
        QCOMPARE(hook->messages, QStringList {tr_("img_downloading")});
        QCOMPARE(hook->progressShown, 1);
        // Back at zero means the progress display was closed again; the failing runs below check
        // the same.
        QCOMPARE(hook->progressDepth, 0);
    }

    // The address is fetched as given: "https" inside a path still names the same file, and an
    // https address is never sent as plain http (the plain fake sees no request from it).
    void theAddressIsFetchedUnchanged()
    {
        const QString url = upload(u"https-menu/paneer.png"_qs, "paneer");
        QString secure = upload(u"tea.jpg"_qs, "tea");
        // Only the scheme changes, while host and port stay those of the plain fake. The TLS
        // handshake therefore gets no valid answer and this dish ends up as the one failure.
        secure.replace(u"http://"_qs, u"https://"_qs);
        setDishes(Json::array({dishWith(1, url), dishWith(2, secure)}));
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QCOMPARE(s.saved, 1);
        QCOMPARE(s.failed, 1);
        QCOMPARE(fx.bo->requests().size(), size_t(1));
        QCOMPARE(fx.bo->requests().at(0).endpoint, std::string("/tavkuploads/uploads/https-menu/paneer.png"));
        QCOMPARE(folderFiles(), QStringList {u"paneer.png"_qs});
        QCOMPARE(readFile(ItemImgFolder::dir() + u"/paneer.png"_qs), QByteArray("paneer"));
    }

    void aFailedDishKeepsItsOldPicture()
    {
        writeFile(ItemImgFolder::dir() + u"/gone.png"_qs, "old-gone");
        // Both old files are present before the run, so the test can tell a replaced picture from
        // a kept one: tea.jpg has an upload behind it, gone.png has none.
        writeFile(ItemImgFolder::dir() + u"/tea.jpg"_qs, "old-tea");
        const QString tea = upload(u"tea.jpg"_qs, "new-tea");
        const QString gone = fx.bo->baseUrl() + u"tavkuploads/uploads/gone.png"_qs; // answers 404
        // Has to exist before the run, or the error line would be written without being captured.
        LogCapture log;
        setDishes(Json::array({dishWith(1, tea), dishWith(2, gone)}));
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QCOMPARE(s.saved, 1);
        QCOMPARE(s.failed, 1);
        QCOMPARE(readFile(ItemImgFolder::dir() + u"/tea.jpg"_qs), QByteArray("new-tea"));
        QCOMPARE(readFile(ItemImgFolder::dir() + u"/gone.png"_qs), QByteArray("old-gone"));
        QVERIFY(log.contains(u"download img error"_qs));
        QCOMPARE(hook->progressDepth, 0);
    }

    void withoutNetworkTheOldPicturesStay()
    {
        writeFile(ItemImgFolder::dir() + u"/tea.jpg"_qs, "old-tea");
        const QString tea = upload(u"tea.jpg"_qs, "new-tea");
        setDishes(Json::array({dishWith(1, tea)}));
        // Stopped after upload(), which still needs the server's base address. The dish then
        // points to a port where nobody listens, so the connection itself fails rather than
        // answering 404.
        fx.bo->stop();
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QCOMPARE(s.saved, 0);
        QCOMPARE(s.failed, 1);
        QCOMPARE(folderFiles(), QStringList {u"tea.jpg"_qs});
        QCOMPARE(readFile(ItemImgFolder::dir() + u"/tea.jpg"_qs), QByteArray("old-tea"));
        QCOMPARE(hook->progressDepth, 0);
    }

    // The first three rows end in a segment that is no plain file name: ".." is the parent folder,
    // and a backslash or colon has a path meaning on Windows. The last row has a scheme that would
    // read a local file.
    void refusedNamesAndSchemes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("dot dot") << u"http://127.0.0.1:1/a/.."_qs;
        QTest::newRow("backslash") << u"http://127.0.0.1:1/a\\b.png"_qs;
        QTest::newRow("colon") << u"http://127.0.0.1:1/c:b.png"_qs;
        QTest::newRow("file scheme") << u"file:///etc/passwd"_qs;
    }
    void refusedNamesAndSchemes()
    {
        QFETCH(QString, address);
        // A good dish runs beside the bad one to show that one rejected address does not stop the
        // others.
        const QString tea = upload(u"tea.jpg"_qs, "tea");
        LogCapture log;
        setDishes(Json::array({dishWith(1, address), dishWith(2, tea)}));
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QCOMPARE(s.saved, 1);
        // Whether a row counts as failed or as refused is left open; it must land in exactly one
        // of the two.
        QCOMPARE(s.failed + s.refused, 1);
        QCOMPARE(folderFiles(), QStringList {u"tea.jpg"_qs});
        QVERIFY(log.contains(u"download img error"_qs));
    }

    // More dishes than downloads at once: every one still lands.
    void manyDishesAllLand()
    {
        Json dishes = Json::array();
        // Three full batches plus one more: a limit of 4 would give 13 dishes. The file names
        // differ because equal addresses are fetched once and would lower the count.
        for (int i = 1; i <= 3 * ItemImageDownload::IN_FLIGHT + 1; ++i)
            dishes.push_back(dishWith(i, upload(QStringLiteral("d%1.png").arg(i), QByteArray::number(i))));
        setDishes(dishes);
        const ItemImageDownload::Summary s = runTask(ItemImageDownload::run());
        QCOMPARE(s.saved, 3 * ItemImageDownload::IN_FLIGHT + 1);
        QCOMPARE(folderFiles().size(), 3 * ItemImageDownload::IN_FLIGHT + 1);
    }
};

TAVIKORN_TEST_MAIN(TestItemImageDownload)
#include "tst_itemimagedownload.moc"
