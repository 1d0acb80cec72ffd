// NodeAllocator: the allocator of the value tree's tables and lists, over a small
// per-thread cache of freed blocks.
//
// A decoded document is thousands of small blocks (a table's shared block and its
// entries, a list's shared block), made and dropped together; the cache hands the
// blocks of the last dropped tree to the next one without a trip through malloc. A
// block may be freed on any thread: it joins that thread's cache. Each thread keeps at
// most kNodeCacheBudgetBytes, about the blocks of a 1 MB document (a smaller budget sent
// most of such a tree back to malloc, whose slow paths then took a third of a decode);
// when a freed block finds the cache full, the class holding the most gives half of its
// blocks back, so the cache follows the shapes being made. A thread's cache is released
// when the thread ends. Address-sanitizer builds bypass the cache, so that use after free
// is still caught.
#pragma once

#include <cstddef>

namespace VantrelModules::JSON::detail {

inline constexpr std::size_t kNodeCacheBudgetBytes = 4 * 1024 * 1024;

void* AllocateNode(std::size_t bytes);
void FreeNode(void* block, std::size_t bytes) noexcept;

// Stateless: every NodeAllocator frees what any other allocated.
template <class T> struct NodeAllocator {
    using value_type = T;

    NodeAllocator() noexcept = default;
    template <class U> NodeAllocator(const NodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocateNode(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { FreeNode(block, n * sizeof(T)); }

    template <class U> bool operator==(const NodeAllocator<U>&) const noexcept { return true; }
};

} // namespace VantrelModules::JSON::detail
