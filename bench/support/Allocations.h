// Allocation counters for the benchmark programs: every operator new of a program that links
// bench_allocations is counted and sized.
#pragma once

namespace bench {

long AllocationCount();
long AllocatedBytes();

}  // namespace bench
