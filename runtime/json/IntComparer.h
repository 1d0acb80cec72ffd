// IntComparer: equality and hash of 32-bit integer keys, usable as both the Hash and the
// KeyEqual of an unordered container.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VantrelModules::CollectionUtilities {

struct IntComparer {
    static const IntComparer Instance;

    bool Equals(std::int32_t x, std::int32_t y) const { return x == y; }
    std::int32_t GetHashCode(std::int32_t value) const { return value; }

    bool operator()(std::int32_t x, std::int32_t y) const { return Equals(x, y); }
    std::size_t operator()(std::int32_t value) const { return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(value))); }
};

inline const IntComparer IntComparer::Instance{};

} // namespace VantrelModules::CollectionUtilities
