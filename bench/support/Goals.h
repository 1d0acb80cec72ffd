// The goals of a benchmark program, checked once its runs are done: each figure beside its goal
// in one table, and an exit status that fails the program when a figure is worse than twice its
// goal (a regression, not the noise of a busy machine). `make bench` runs the programs that have
// goals and names those that failed; CI does not run benchmarks.
//
// A figure is a benchmark's time (CPU time, or the time it reports itself, in microseconds), its
// time over a floor benchmark's measured in the same run, or one of its counters. The fastest table run counts (see
// FastestRun.h): run with --benchmark_repetitions=10 on a busy machine.
#pragma once

#include "bench/support/FastestRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Goal {
    enum class Kind { Microseconds, TimesFloor, Counter, AtLeastTimesFloor };

    // A benchmark's time, at most `most` microseconds.
    static Goal Time(std::string what, std::string benchmark, double most) {
        return Goal{std::move(what), std::move(benchmark), {}, Kind::Microseconds, most};
    }
    // A benchmark's time over the floor's, at most `most` times.
    static Goal Ratio(std::string what, std::string benchmark, std::string floor, double most) {
        return Goal{std::move(what), std::move(benchmark), std::move(floor), Kind::TimesFloor, most};
    }
    // A speed against a yardstick: the yardstick's time over the benchmark's, at least `least`.
    static Goal Speed(std::string what, std::string benchmark, std::string yardstick, double least) {
        return Goal{std::move(what), std::move(benchmark), std::move(yardstick), Kind::AtLeastTimesFloor, least};
    }
    // A counter of the benchmark, at most `most`.
    static Goal CounterAtMost(std::string what, std::string benchmark, std::string counter, double most) {
        return Goal{std::move(what), std::move(benchmark), std::move(counter), Kind::Counter, most};
    }

    std::string what;
    std::string benchmark;  // "BM_Name/arguments" as the run names it, without repetitions or "iterations:"
    std::string other;      // the floor, the yardstick or the counter
    Kind kind;
    double bound;
};

// Prints the runs as the console does and keeps, per benchmark, the fastest table run's time in
// microseconds and the counters of that run.
class GoalsReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalsReporter(std::vector<Goal> goals) : goals_(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!IsTableRun(run)) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // CPU time, which a busy machine's waits leave out; a benchmark that times itself
            // (manual or real time) is read as it reports.
            const double time = run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            const double us = time * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            Seen& seen = seen_[name];
            if (seen.runs > 0 && us >= seen.microseconds) {
                ++seen.runs;
                continue;
            }
            seen.microseconds = us;
            ++seen.runs;
            seen.counters.clear();
            for (const auto& [counter, value] : run.counters) seen.counters[counter] = value.value;
        }
    }

    // The table; the names of the goals a figure missed by more than twice, in `regressions`.
    void PrintGoals(std::vector<std::string>& regressions) const {
        std::printf("\nGoals (a figure worse than twice its goal fails the program)\n");
        for (const Goal& goal : goals_) {
            double figure = 0.0;
            if (!Figure(goal, figure)) {
                std::printf("  %-58s not run\n", goal.what.c_str());
                continue;
            }
            const bool atLeast = goal.kind == Goal::Kind::AtLeastTimesFloor;
            const bool met = atLeast ? figure >= goal.bound : figure <= goal.bound;
            const bool regressed = atLeast ? figure * 2.0 < goal.bound : figure > 2.0 * goal.bound;
            const char* unit = goal.kind == Goal::Kind::Microseconds ? " us" : goal.kind == Goal::Kind::Counter ? "" : "x";
            std::printf("  %-58s %10.3f%s  goal %s %.3f%s  %s\n", goal.what.c_str(), figure, unit, atLeast ? ">=" : "<=",
                        goal.bound, unit, met ? "ok" : regressed ? "REGRESSION" : "over the goal");
            if (regressed) regressions.push_back(goal.what);
        }
    }

private:
    struct Seen {
        double microseconds = 0.0;
        int runs = 0;
        std::map<std::string, double> counters;
    };

    bool Figure(const Goal& goal, double& figure) const {
        const auto found = seen_.find(goal.benchmark);
        if (found == seen_.end()) return false;
        switch (goal.kind) {
        case Goal::Kind::Microseconds: figure = found->second.microseconds; return true;
        case Goal::Kind::Counter: {
            const auto counter = found->second.counters.find(goal.other);
            if (counter == found->second.counters.end()) return false;
            figure = counter->second;
            return true;
        }
        case Goal::Kind::TimesFloor:
        case Goal::Kind::AtLeastTimesFloor: {
            const auto floor = seen_.find(goal.other);
            if (floor == seen_.end() || floor->second.microseconds <= 0.0 || found->second.microseconds <= 0.0) return false;
            figure = goal.kind == Goal::Kind::TimesFloor ? found->second.microseconds / floor->second.microseconds
                                                         : floor->second.microseconds / found->second.microseconds;
            return true;
        }
        }
        return false;
    }

    std::vector<Goal> goals_;
    std::map<std::string, Seen> seen_;
};

// Exit status 3 marks a regression, so that `make bench` tells it from a program that failed.
constexpr int kRegressionExit = 3;

inline int ReportRegressions(const std::vector<std::string>& regressions) {
    if (regressions.empty()) return 0;
    std::printf("\nREGRESSION: %zu figure(s) worse than twice the goal:\n", regressions.size());
    for (const std::string& what : regressions) std::printf("  %s\n", what.c_str());
    return kRegressionExit;
}

// The main of a program with goals.
inline int RunWithGoals(int argc, char** argv, std::vector<Goal> goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalsReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> regressions;
    reporter.PrintGoals(regressions);
    benchmark::Shutdown();
    return ReportRegressions(regressions);
}

}  // namespace bench
