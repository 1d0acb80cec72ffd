// Which runs a floor or goal table reads: each plain run, or, when repetitions are asked for
// (--benchmark_repetitions=10 on a busy machine), the fastest of them, reported as the "min"
// aggregate its benchmark computes.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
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

// Prints, after the runs, each benchmark's fastest time against one goal in milliseconds, under a
// heading that says what the goal is.
class SingleGoalReporter : public FastestTimesReporter {
public:
    SingleGoalReporter(std::string heading, double goalMilliseconds, bool withArguments = false)
        : FastestTimesReporter(withArguments), heading_(std::move(heading)), goal_(goalMilliseconds) {}

    // The number of figures worse than twice the goal.
    int PrintGoals() const {
        std::printf("\n%s\n", heading_.c_str());
        int regressions = 0;
        for (const auto& [name, ms] : Fastest()) {
            const bool regressed = ms > 2.0 * goal_;
            regressions += regressed ? 1 : 0;
            std::printf("  %-46s %7.3f ms  %s\n", name.c_str(), ms,
                        ms <= goal_ ? "ok" : regressed ? "REGRESSION (over twice the goal)" : "OVER GOAL");
        }
        return regressions;
    }

private:
    std::string heading_;
    double goal_;
};

// The main of a benchmark program whose reporter prints its goal table once every run is done.
// A reporter whose PrintGoals counts the figures worse than twice their goal fails the program
// with status 3 when there are any (see Goals.h).
template <class Reporter>
int RunAndPrintGoals(int argc, char** argv, Reporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int regressions = 0;
    if constexpr (std::is_void_v<decltype(reporter.PrintGoals())>)
        reporter.PrintGoals();
    else
        regressions = reporter.PrintGoals();
    benchmark::Shutdown();
    if (regressions > 0) std::printf("\nREGRESSION: %d figure(s) worse than twice the goal\n", regressions);
    return regressions > 0 ? 3 : 0;
}

}  // namespace bench
