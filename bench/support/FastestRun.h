// Which runs a floor or goal table reads: each plain run, or, when repetitions are asked for
// (--benchmark_repetitions=10 on a busy machine), the fastest of them, reported as the "min"
// aggregate its benchmark computes.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

inline bool IsTableRun(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    if (run.error_occurred) return false;
    const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
    return run.run_type == Run::RT_Iteration || fastest;
}

// Prints the runs as the console reporter does and keeps each benchmark's fastest table run in
// milliseconds, by function name, or by name and arguments ("BM_Save/5000") with `withArguments`.
class FastestTimesReporter : public benchmark::ConsoleReporter {
public:
    explicit FastestTimesReporter(bool withArguments = false) : withArguments_(withArguments) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!IsTableRun(run)) continue;
            const double ms = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = withArguments_ ? run.run_name.function_name + "/" + run.run_name.args : run.run_name.function_name;
            auto [slot, added] = best_.emplace(name, ms);
            if (!added && ms < slot->second) slot->second = ms;
        }
    }
    const std::map<std::string, double>& Fastest() const { return best_; }

private:
    bool withArguments_;
    std::map<std::string, double> best_;
};

}  // namespace bench
