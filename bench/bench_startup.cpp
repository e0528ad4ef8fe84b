// From creating the application root to the first painted splash screen: what a user waits
// for before the window shows anything but blank.
#include "app/AppScope.h"
#include "app/MyApp.h"
#include "app/SplashScreen.h"
#include "core/AppPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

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

void BM_RootToFirstPaintedSplash(benchmark::State &state)
{
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    SplashPaintWatch watch;
    qApp->installEventFilter(&watch);
    for (auto _ : state) {
        watch.painted = false;
        {
            AppScope scope;
            MyApp root(scope);
            root.setUpWindow();
            root.show();
            QElapsedTimer guard;
            guard.start();
            while (!watch.painted && guard.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!watch.painted)
                state.SkipWithError("the splash screen was never painted");
            state.PauseTiming();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watch);
    AppPaths::setDataDirOverride(QString());
}
BENCHMARK(BM_RootToFirstPaintedSplash)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppPaths::applyIdentity();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
