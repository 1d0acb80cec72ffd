// A small list with inline storage, for query results that must not allocate.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace board {

// Holds up to N values in place; pushing beyond N is a programming error.
template <typename T, std::size_t N>
class FixedList {
public:
    using value_type = T;
    using const_iterator = const T*;

    constexpr void push_back(const T& value) {
        assert(count_ < N);
        items_[count_++] = value;
    }
    constexpr std::size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + count_; }

    friend constexpr bool operator==(const FixedList& a, const FixedList& b) {
        if (a.count_ != b.count_) return false;
        for (std::size_t i = 0; i < a.count_; ++i)
            if (!(a.items_[i] == b.items_[i])) return false;
        return true;
    }

private:
    std::array<T, N> items_{};
    std::size_t count_ = 0;
};

}  // namespace board
