#pragma once
// Shared set-up of the benchmarks that talk to a fake back-office on loopback.
#include "BenchRun.h"
#include "FakeBackOffice.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"
#include "core/InstallationSettings.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// The benchmarks run on loopback only; the machine's own interfaces do not matter.
class Loopback : public Reachability
{
public:
    bool isConnected() const override { return true; }
};

// The request layer writes its log lines to stdout itself, past any message handler: while one of
// these lives they go to /dev/null, made as before but scrolling no terminal, and the benchmark's
// output stays its figures.
class QuietStdout
{
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
    }
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

private:
    int m_saved = -1;
};

// A fresh data folder whose installation points at a started fake back-office; the request log
// stays quiet while it lives.
struct LoopbackBackOffice {
    QuietStdout quiet;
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
    return BenchRun::run(argc, argv);
}
