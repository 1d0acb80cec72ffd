// The per-thread cache of freed tree blocks: one free list per 16-byte size class.
#include "runtime/json/NodeCache.h"

#include <new>

namespace VantrelModules::JSON::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCacheEnabled = false;
#else
constexpr bool kCacheEnabled = true;
#endif

constexpr std::size_t kGranule = 16;    // operator new's alignment, and the class width
constexpr std::size_t kClasses = 129;   // blocks up to 2 KiB (a list of 51 values) are cached
std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

struct FreeBlock {
    FreeBlock* next;
};

struct Cache {
    FreeBlock* heads[kClasses] = {};
    std::size_t counts[kClasses] = {};
    std::size_t bytes = 0;
    ~Cache();
    void Push(void* block, std::size_t sizeClass);
    void MakeRoom();
};

thread_local Cache cache;
// Set once the thread's cache is gone: blocks freed later in the thread's end (by other
// thread-local objects) go straight back to the heap. Trivially destructible, so it can
// be read to the very end.
thread_local bool cacheGone = false;

Cache::~Cache() {
    cacheGone = true;
    for (FreeBlock*& head : heads) {
        while (head) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

void Cache::Push(void* block, std::size_t sizeClass) {
    auto* free = static_cast<FreeBlock*>(block);
    free->next = heads[sizeClass];
    heads[sizeClass] = free;
    ++counts[sizeClass];
    bytes += sizeClass * kGranule;
}

// Over the budget, the class holding the most bytes gives half of its blocks back to the heap:
// blocks of a shape no longer made (the last big tree's) would otherwise keep out those of the
// trees being made now. Half at a time, so that the scan is rare.
void Cache::MakeRoom() {
    std::size_t largest = 0;
    for (std::size_t c = 1; c < kClasses; ++c)
        if (counts[c] * c > counts[largest] * largest) largest = c;
    if (largest == 0) return;
    for (std::size_t n = (counts[largest] + 1) / 2; n > 0; --n) {
        FreeBlock* block = heads[largest];
        heads[largest] = block->next;
        --counts[largest];
        bytes -= largest * kGranule;
        ::operator delete(block);
    }
}

} // namespace

void* AllocateNode(std::size_t bytes) {
    const std::size_t sizeClass = ClassOf(bytes);
    if (!kCacheEnabled || sizeClass >= kClasses || sizeClass == 0) return ::operator new(bytes);
    if (!cacheGone) {
        Cache& local = cache;
        if (FreeBlock* block = local.heads[sizeClass]) {
            local.heads[sizeClass] = block->next;
            --local.counts[sizeClass];
            local.bytes -= sizeClass * kGranule;
            return block;
        }
    }
    // The whole class size, so that the block can serve any request of its class later.
    return ::operator new(sizeClass * kGranule);
}

void FreeNode(void* block, std::size_t bytes) noexcept {
    const std::size_t sizeClass = ClassOf(bytes);
    if (kCacheEnabled && sizeClass < kClasses && sizeClass != 0 && !cacheGone) {
        Cache& local = cache;
        if (local.bytes + sizeClass * kGranule > kNodeCacheBudgetBytes) local.MakeRoom();
        if (local.bytes + sizeClass * kGranule <= kNodeCacheBudgetBytes) {
            local.Push(block, sizeClass);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace VantrelModules::JSON::detail
