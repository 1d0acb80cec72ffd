// The counting operator new behind bench/support/Allocations.h.
#include "bench/support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Replaces the global operator new and delete to count calls and requested bytes. Both totals only
// grow, since delete leaves them alone, so callers compare two readings.
std::atomic<long> allocations{0};
std::atomic<long> allocatedBytes{0};

}  // namespace

long bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
long bench::AllocatedBytes() { return allocatedBytes.load(std::memory_order_relaxed); }

// malloc and free pair up here, whatever GCC infers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
