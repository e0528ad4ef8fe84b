#pragma once

#include "BenchRun.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantList>
#include <benchmark/benchmark.h>
#include <chrono>

// Measures a read against its natural floor (the bare SQLite statement over the same rows).
namespace BareRatio {

template <typename F> double secondsOf(F run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a prepared statement with the values bound in order, as the fills insert their rows.
inline bool execWith(QSqlQuery &q, const QVariantList &values)
{
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// The floor of a read: every column of every row of the select, read with nothing but SQLite.
// The number of rows.
inline int bareRows(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(DBCuisine::database());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    const int columns = q.record().count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    benchmark::DoNotOptimize(rows);
    return int(rows.size());
}

// Each iteration times the bare statement and the read one after the other, so the ratio does
// not depend on what else ran in the process. read() returns false when it did not give the
// expected rows.
template <typename Bare, typename Read> void againstBare(benchmark::State &state, Bare bare, Read read)
{
    double bareSeconds = 0, measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bareSeconds += secondsOf(bare);
        state.ResumeTiming();
        measured += secondsOf([&] {
            if (!read())
                state.SkipWithError("the read did not give the expected rows");
        });
    }
    state.counters["bare_us"] = 1e6 * bareSeconds / double(state.iterations());
    if (bareSeconds > 0)
        state.counters["ratio_to_bare"] = measured / bareSeconds;
}

// The benchmarks' main: a database of their own in a temporary folder, filled by fill() first.
// `App` is the application object the benchmark needs (QApplication for screens).
template <typename App, typename Fill> int runOnOwnDatabaseWith(int argc, char **argv, Fill fill)
{
    App app(argc, argv);
    QTemporaryDir dir;
    AppPaths::setDataDirOverride(dir.path());
    if (!DBCuisine::database().isOpen() || !fill())
        return 1;
    const int status = BenchRun::run(argc, argv);
    DBCuisine::resetConnection();
    return status;
}

template <typename Fill> int runOnOwnDatabase(int argc, char **argv, Fill fill)
{
    return runOnOwnDatabaseWith<QCoreApplication>(argc, argv, std::move(fill));
}

} // namespace BareRatio
