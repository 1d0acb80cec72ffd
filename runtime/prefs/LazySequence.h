// A lazily listed sequence: the source is read when an iteration starts, and again on every new iteration.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::RuntimeTools {

template <typename T>
class LazySequence {
public:
    using Lister = std::function<std::vector<T>()>;

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        iterator(std::shared_ptr<const std::vector<T>> items, std::size_t index) : items_(std::move(items)), index_(index) {}

        reference operator*() const { return (*items_)[index_]; }
        pointer operator->() const { return &(*items_)[index_]; }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++index_;
            return old;
        }
        // Any iterator at its end equals end().
        bool operator==(const iterator& other) const {
            return AtEnd() == other.AtEnd() && (AtEnd() || (items_ == other.items_ && index_ == other.index_));
        }

    private:
        bool AtEnd() const { return !items_ || index_ >= items_->size(); }
        std::shared_ptr<const std::vector<T>> items_;
        std::size_t index_ = 0;
    };

    explicit LazySequence(Lister lister) : lister_(std::move(lister)) {}

    // Lists now; errors of the listing surface here, not when the sequence was made.
    iterator begin() const { return iterator(std::make_shared<const std::vector<T>>(lister_()), 0); }
    iterator end() const { return iterator(); }

    // Lists once and copies the items out.
    std::vector<T> ToVector() const { return lister_(); }

private:
    Lister lister_;
};

using FileNameSequence = LazySequence<std::string>;

}  // namespace VantrelModules::RuntimeTools
