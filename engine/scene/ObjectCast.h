// ObjectCast: dynamic_cast of a polymorphic pointer, answered from what earlier casts of its class found.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// Component look-ups cast every component of an object to the type asked for, on every call, and
// dynamic_cast walks the class graph and compares type names for each class it passes that is not
// the one asked for. An object's run-time class gives the same answer every time: the offset from
// the pointer to its T, or none. So each pair of target and source types keeps the answers it has
// found in a small table keyed by the object's vtable address: under the C++ ABI that g++ and clang
// follow, a polymorphic class keeps its vtable pointer at its start, and one vtable means one
// run-time class and one place of the source within it (a class that holds the source type twice
// has a vtable for each), so one answer. During construction and destruction the object carries
// the vtable of the class whose constructor or destructor runs, as dynamic_cast answers for it.
// Each answer is one word (the vtable's address above, the offset below), so threads that race on
// a slot read either answer whole, never a mix. A vtable has two slots it may sit in (a set): two
// classes that meet in one set both stay, where with one slot each would push the other out on
// every call and cast afresh each time; a third takes the second slot, so the first stays.
namespace objectcast {
inline constexpr std::size_t kSets = 128;
inline constexpr int kOffsetBits = 16;
inline constexpr std::uint64_t kNotOne = 0;  // the offset field of a class that is no T
inline constexpr std::ptrdiff_t kOffsetBias = std::ptrdiff_t{1} << (kOffsetBits - 1);
}  // namespace objectcast

template <class T, class S>
    requires std::is_polymorphic_v<S> && (!std::is_const_v<S>)
T* ObjectCast(S* object) {
    static_assert(std::is_class_v<T> && !std::is_const_v<T>, "cast to a class type");
    if constexpr (std::is_base_of_v<T, S>) {
        return object;
    } else {
        using namespace objectcast;
        if (!object) return nullptr;
        static std::atomic<std::uint64_t> answers[kSets][2];
        char* base = reinterpret_cast<char*>(object);
        std::uint64_t vtable;
        std::memcpy(&vtable, base, sizeof vtable);
        // Vtables are 8-byte aligned, so the lowest three bits say nothing of the class.
        std::atomic<std::uint64_t>* set = answers[(vtable >> 3) % kSets];
        constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;
        const std::uint64_t first = set[0].load(std::memory_order_relaxed);
        const std::uint64_t answer = first >> kOffsetBits == vtable ? first : set[1].load(std::memory_order_relaxed);
        if (answer >> kOffsetBits == vtable) {
            const std::uint64_t field = answer & kOffsetMask;
            return field == kNotOne ? nullptr
                                    : reinterpret_cast<T*>(base + (static_cast<std::ptrdiff_t>(field) - kOffsetBias));
        }
        T* cast = dynamic_cast<T*>(object);
        const std::ptrdiff_t offset = cast ? reinterpret_cast<char*>(cast) - base : 0;
        // An address above the word's upper part, or an offset the lower part cannot hold, is not kept.
        const bool fits = vtable >> (64 - kOffsetBits) == 0 && offset > -kOffsetBias && offset < kOffsetBias;
        if (fits)
            set[first == 0 ? 0 : 1].store(vtable << kOffsetBits | (cast ? static_cast<std::uint64_t>(offset + kOffsetBias) : kNotOne),
                                          std::memory_order_relaxed);
        return cast;
    }
}

template <class T, class S>
    requires std::is_polymorphic_v<S>
const T* ObjectCast(const S* object) {
    return ObjectCast<T>(const_cast<S*>(object));
}

}  // namespace engine
