// The gameplay benchmarks' allocation counters: every operator new of the program, counted and sized.
#pragma once

namespace bench {

long AllocationCount();
long AllocatedBytes();

}  // namespace bench
