// Which runs a floor or goal table reads: each plain run, or, when repetitions are asked for
// (--benchmark_repetitions=10 on a busy machine), the fastest of them, reported as the "min"
// aggregate its benchmark computes.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

inline bool IsTableRun(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    if (run.error_occurred) return false;
    const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
    return run.run_type == Run::RT_Iteration || fastest;
}

}  // namespace bench
