#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// How every benchmark runs: at full size by hand, or small and once as the smoke run of the test
// suite (`TAVIKORN_BENCH_SMOKE=1`, set by CTest for the `bench` label). The exit status fails on a
// benchmark that reported an error (SkipWithError: a failed step or a wrong result) and on a run
// that matched no benchmark; never on a time.
namespace BenchRun {

inline bool smoke()
{
    const char *value = std::getenv("TAVIKORN_BENCH_SMOKE");
    return value && *value && std::strcmp(value, "0") != 0;
}

// A size of the world a benchmark builds: `full` by hand, `small` in the smoke run.
template <typename T> T size(T full, T small)
{
    return smoke() ? small : full;
}

// For `->Iterations(BenchRun::iterations(5))`: one in the smoke run.
inline benchmark::IterationCount iterations(benchmark::IterationCount full)
{
    return smoke() ? 1 : full;
}

// For `->ArgsProduct({BenchRun::args({10000, 20000}, 200)})`: the one small argument in the smoke run.
inline std::vector<int64_t> args(std::vector<int64_t> full, int64_t small)
{
    return smoke() ? std::vector<int64_t> {small} : full;
}

namespace detail {

// Shows the runs as the format asked for and counts the ones that went wrong.
class CheckedReporter final : public benchmark::BenchmarkReporter
{
public:
    explicit CheckedReporter(const std::string &format)
    {
        if (format == "json")
            m_shown = std::make_unique<benchmark::JSONReporter>();
        else
            m_shown = std::make_unique<benchmark::ConsoleReporter>(isatty(fileno(stdout))
                    ? benchmark::ConsoleReporter::OO_Defaults
                    : benchmark::ConsoleReporter::OO_Tabular);
    }
    bool ReportContext(const Context &context) override { return m_shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.error_occurred)
                m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
        m_shown->ReportRuns(runs);
    }
    void Finalize() override { m_shown->Finalize(); }
    const std::vector<std::string> &failed() const { return m_failed; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_shown;
    std::vector<std::string> m_failed;
};

} // namespace detail

// The benchmarks' main, after their own set-up.
inline int run(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    std::string format = "console";
    bool minTimeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_format=", 0) == 0)
            format = a.substr(std::strlen("--benchmark_format="));
        minTimeGiven = minTimeGiven || a.rfind("--benchmark_min_time", 0) == 0;
    }
    // A minimum time of zero stops each benchmark without an iteration count of its own after one.
    static char once[] = "--benchmark_min_time=0";
    if (smoke() && !minTimeGiven)
        args.insert(args.begin() + 1, once);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    detail::CheckedReporter reporter(format);
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string &f : reporter.failed())
        std::fprintf(stderr, "FAILED %s\n", f.c_str());
    if (ran == 0) {
        std::fprintf(stderr, "FAILED: no benchmark ran\n");
        return 1;
    }
    return reporter.failed().empty() ? 0 : 1;
}

} // namespace BenchRun
