#pragma once
// Shared set-up of the benchmarks that talk to a fake back-office on loopback.
#include "FakeBackOffice.h"
#include "core/AppPaths.h"
#include "catalog/DBCuisine.h"
#include "core/InstallationSettings.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The benchmarks run on loopback only; the machine's own interfaces do not matter.
class Loopback : public Reachability
{
public:
    bool isConnected() const override { return true; }
};

// A fresh data folder whose installation points at a started fake back-office.
struct LoopbackBackOffice {
    QTemporaryDir dir;
    FakeBackOffice bo;

    LoopbackBackOffice()
    {
        AppPaths::setDataDirOverride(dir.path());
        DBCuisine::resetConnection();
    }
    // Call once the handlers are in place.
    void start()
    {
        bo.start();
        QFile ini(dir.filePath(QStringLiteral("installation.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(("[backoffice]\nbase_url=" + bo.baseUrl().toStdString() + "\n").c_str());
        ini.close();
        InstallationSettings::reload();
    }
};

inline int runLoopbackBenchmarks(int argc, char **argv)
{
    QApplication app(argc, argv);
    Platform::setReachability(std::make_unique<Loopback>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
