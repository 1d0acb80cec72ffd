// ObjectCast: dynamic_cast of an engine object, answered from what earlier casts of its class found.
#pragma once

#include "engine/scene/Object.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Component look-ups cast every component of an object to the type asked for, on every call, and
// dynamic_cast walks the class graph and compares type names for each class it passes that is not
// the one asked for. An object's run-time class gives the same answer every time: the offset from
// the object to its T, or none. So each target type keeps the answers for the classes it has met in
// a small table keyed by the class's type_info, each answer one word (the type_info's address above,
// the offset below), so threads that race on a slot read either answer whole, never a mix. A class
// that finds its slot taken by another casts afresh and takes the slot. During construction and
// destruction typeid names the class whose constructor or destructor runs, as dynamic_cast answers
// for it, so the key stays right.
namespace objectcast {
inline constexpr std::size_t kSlots = 128;
inline constexpr int kOffsetBits = 16;
inline constexpr std::uint64_t kNotOne = 0;  // the offset field of a class that is no T
inline constexpr std::ptrdiff_t kOffsetBias = std::ptrdiff_t{1} << (kOffsetBits - 1);
}  // namespace objectcast

template <class T>
T* ObjectCast(Object* object) {
    static_assert(std::is_class_v<T> && !std::is_const_v<T>, "cast to a class type");
    if constexpr (std::is_base_of_v<T, Object>) {
        return object;
    } else {
        using namespace objectcast;
        if (!object) return nullptr;
        static std::atomic<std::uint64_t> answers[kSlots];
        // Named first: g++ 12 takes the static type for typeid written inside the cast.
        const std::type_info& info = typeid(*object);
        const auto type = reinterpret_cast<std::uint64_t>(&info);
        // type_info objects are 8-byte aligned, so the lowest three bits say nothing of the class.
        std::atomic<std::uint64_t>& slot = answers[(type >> 3) % kSlots];
        constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;
        char* base = reinterpret_cast<char*>(object);
        const std::uint64_t answer = slot.load(std::memory_order_relaxed);
        if (answer >> kOffsetBits == type) {
            const std::uint64_t field = answer & kOffsetMask;
            return field == kNotOne ? nullptr
                                    : reinterpret_cast<T*>(base + (static_cast<std::ptrdiff_t>(field) - kOffsetBias));
        }
        T* cast = dynamic_cast<T*>(object);
        const std::ptrdiff_t offset = cast ? reinterpret_cast<char*>(cast) - base : 0;
        // An address above the word's upper part, or an offset the lower part cannot hold, is not kept.
        const bool fits = type >> (64 - kOffsetBits) == 0 && offset > -kOffsetBias && offset < kOffsetBias;
        if (fits)
            slot.store(type << kOffsetBits | (cast ? static_cast<std::uint64_t>(offset + kOffsetBias) : kNotOne),
                       std::memory_order_relaxed);
        return cast;
    }
}

template <class T>
const T* ObjectCast(const Object* object) {
    return ObjectCast<T>(const_cast<Object*>(object));
}

}  // namespace engine
