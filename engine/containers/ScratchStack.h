// ScratchStack: a walk's copy of a list, kept on top of a long-lived stack that nested walks share.
// A walk copies what it visits (a handler may change the list meanwhile) without allocating once
// the stack has grown, and cuts the stack back to where it found it when it ends, even by an
// exception. Entries are read by index: a nested walk may grow the stack and move its storage.
// A reader gathering a container's items can move them out into a list of their own at its end.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchStack {
public:
    explicit ScratchStack(std::vector<T>& stack) : stack_(stack), base_(stack.size()) {}
    ScratchStack(const ScratchStack&) = delete;
    ScratchStack& operator=(const ScratchStack&) = delete;
    // Only ever cuts back: an erase at the end, where resize would take a call for its growing path.
    ~ScratchStack() {
        if (stack_.size() > base_) stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(base_), stack_.end());
    }

    template <class Range>
    void PushAll(const Range& range) {
        stack_.insert(stack_.end(), range.begin(), range.end());
    }
    void Push(T value) { stack_.push_back(std::move(value)); }
    std::size_t Begin() const { return base_; }
    std::size_t End() const { return stack_.size(); }
    T& operator[](std::size_t i) { return stack_[i]; }
    // The entries pushed since this one began, moved into a list of their own.
    std::vector<T> Take() {
        return std::vector<T>(std::make_move_iterator(stack_.begin() + static_cast<std::ptrdiff_t>(base_)),
                              std::make_move_iterator(stack_.end()));
    }

private:
    std::vector<T>& stack_;
    std::size_t base_;
};

}  // namespace engine
