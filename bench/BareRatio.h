#pragma once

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

} // namespace BareRatio
