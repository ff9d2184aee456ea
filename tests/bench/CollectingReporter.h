#pragma once
// The console's report, with every finished run also handed to a callback
// (the benchmark programs print a closing table from them). Header only:
// every .cpp in this folder is a benchmark program of its own.
#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

namespace bench {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    using Run = benchmark::BenchmarkReporter::Run;
    explicit CollectingReporter(std::function<void(const Run&)> take) : m_take(std::move(take)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) m_take(run);
        }
    }

private:
    std::function<void(const Run&)> m_take;
};

} // namespace bench
