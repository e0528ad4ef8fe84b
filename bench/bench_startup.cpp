// What a user waits for before the window shows anything but blank, with a catalog of 20,000
// dishes stored: a fresh process started to its first painted splash screen (the program starts
// itself again as the terminal), and, within this process, creating the application root to the
// same paint. The floor of the first is the same process started and ended without a window.
// Beside them the check of the database file that runs while the banner shows, against reading
// the file's bytes once.
#include "BenchRun.h"
#include "app/AppObjects.h"
#include "app/MyApp.h"
#include "app/SplashScreen.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppPaths.h"
#include "core/DbConnection.h"
#include "core/DbHealth.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

const int kDishes = BenchRun::size(20000, 1000);
constexpr const char *kChildMode = "--as-terminal";
constexpr const char *kBareMode = "--bare";

class SplashPaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<SplashScreen *>(watched))
            painted = true;
        return false;
    }
};

// A data folder holding a downloaded catalog of kDishes dishes, each with options and taxes.
const QString &storedCatalog()
{
    static QTemporaryDir dir;
    static const bool filled = [] {
        AppPaths::setDataDirOverride(dir.path());
        Json list = Json::array();
        for (int i = 1; i <= kDishes; ++i) {
            const std::string id = std::to_string(i);
            Json d = {{"dishid", i}, {"cusineid", std::to_string(i % 15 + 1)}, {"dishname", "Dish " + id},
                {"barcode_no", std::to_string(890000000 + i)}, {"price", "120.00"}, {"price_without_tax", "114.29"},
                {"tax_amt", "5.71"}, {"preflag", "true"},
                {"tax_data", Json::array({{{"id", "1"}, {"text", "VAT"}, {"value", "5"}, {"tax_amount", "5.71"}}})},
                {"pre", Json::array({{{"preid", i * 10}, {"pretype", id}, {"prenm", "Large"}, {"preprice", "20"}}})},
                {"modifier_cat",
                    Json::array(
                        {{{"cat_id", i}, {"cat_name", "Size"}, {"modifier_selection", 1}, {"min_selection", 1}}})}};
            list.push_back(std::move(d));
        }
        const bool ok = DBDishes::addDishes(list);
        DBCuisine::resetConnection();
        AppPaths::setDataDirOverride(QString());
        return ok;
    }();
    static const QString path = filled ? dir.path() : QString();
    return path;
}

// The terminal's start as main() makes it, up to the first painted splash screen.
bool showSplash(SplashPaintWatch &watch)
{
    AppObjects scope;
    MyApp root(scope);
    root.setUpWindow();
    root.show();
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.painted;
}

// Starts this program in the given mode on the catalog's folder; the time until it says it is there.
double secondsToLine(const char *mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), storedCatalog()});
    while (!child.canReadLine() && child.waitForReadyRead(10000)) { }
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    const bool ok = child.readLine().startsWith("ready");
    child.waitForFinished(10000);
    return ok ? seconds : -1;
}

void BM_FreshProcessToFirstPaintedSplash(benchmark::State &state)
{
    if (storedCatalog().isEmpty()) {
        state.SkipWithError("catalog not stored");
        return;
    }
    double bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double floor = secondsToLine(kBareMode);
        if (floor < 0)
            state.SkipWithError("the bare process did not start");
        bare += floor;
        state.ResumeTiming();
        const double s = secondsToLine(kChildMode);
        if (s < 0)
            state.SkipWithError("the splash screen was never painted");
        state.SetIterationTime(s);
    }
    state.counters["bare_process_ms"] = 1000 * bare / double(state.iterations());
}
BENCHMARK(BM_FreshProcessToFirstPaintedSplash)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRun::iterations(10));

void BM_RootToFirstPaintedSplash(benchmark::State &state)
{
    if (storedCatalog().isEmpty()) {
        state.SkipWithError("catalog not stored");
        return;
    }
    AppPaths::setDataDirOverride(storedCatalog());
    SplashPaintWatch watch;
    qApp->installEventFilter(&watch);
    for (auto _ : state) {
        watch.painted = false;
        if (!showSplash(watch))
            state.SkipWithError("the splash screen was never painted");
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The check of the file a start sets off runs once a process; here it must not run into
        // the next start.
        DbConnection::startupCheck().waitForFinished();
        DBCuisine::resetConnection();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watch);
    AppPaths::setDataDirOverride(QString());
}
BENCHMARK(BM_RootToFirstPaintedSplash)->Unit(benchmark::kMillisecond);

void BM_StartupCheckOfTheStoredCatalog(benchmark::State &state)
{
    if (storedCatalog().isEmpty()) {
        state.SkipWithError("catalog not stored");
        return;
    }
    const QString path = QDir(storedCatalog()).filePath(QStringLiteral("Dbrestaurant"));
    double bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer t;
        t.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            state.SkipWithError("file not read");
        bare += double(t.nsecsElapsed()) / 1e9;
        state.ResumeTiming();
        if (DbHealth::check(path, false, QDateTime::currentDateTime()).damaged)
            state.SkipWithError("the stored catalog was found damaged");
    }
    state.counters["read_file_ms"] = 1000 * bare / double(state.iterations());
    state.counters["file_mb"] = double(QFile(path).size()) / 1e6;
}
BENCHMARK(BM_StartupCheckOfTheStoredCatalog)->Unit(benchmark::kMillisecond);

// As the terminal: the start-up main() makes, on the given data folder, saying "ready" at the
// first painted splash screen. Bare: the same process, saying it once its application object is made.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (std::strcmp(argv[1], kBareMode) == 0) {
        std::puts("ready");
        std::fflush(stdout);
        return 0;
    }
    AppPaths::applyIdentity();
    AppPaths::setDataDirOverride(QString::fromLocal8Bit(argv[2]));
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    SplashPaintWatch watch;
    app.installEventFilter(&watch);
    const bool painted = showSplash(watch);
    std::puts(painted ? "ready" : "never painted");
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && (std::strcmp(argv[1], kChildMode) == 0 || std::strcmp(argv[1], kBareMode) == 0))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    AppPaths::applyIdentity();
    return BenchRun::run(argc, argv);
}
