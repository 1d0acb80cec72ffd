// Sequence: a lazily computed result that reruns its query each time it is walked.
//
// A walk owns its running generator; the sequence itself only holds the recipe, which
// must capture what it reads by value (or by shared_ptr), never by reference.
// Failures inside the query reach the caller at the element where they happen.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace core::reflection {

// A pull-driven C++20 generator; move-only, starts when first advanced.
template <class T> class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr failure;
        Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    explicit Generator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Generator& operator=(Generator&&) = delete;
    ~Generator() {
        if (handle_) handle_.destroy();
    }

    // Runs to the next element; false at the end. Rethrows a failure of the body.
    bool Next() {
        if (!handle_ || handle_.done()) return false;
        handle_.promise().current.reset();
        handle_.resume();
        if (handle_.promise().failure) std::rethrow_exception(std::exchange(handle_.promise().failure, nullptr));
        return !handle_.done();
    }
    const T& Current() const { return *handle_.promise().current; }

private:
    std::coroutine_handle<promise_type> handle_;
};

template <class T> class Sequence {
public:
    using value_type = T;
    Sequence() = default;
    explicit Sequence(std::function<Generator<T>()> recipe) : recipe_(std::move(recipe)) {}

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(std::shared_ptr<Generator<T>> walk) : walk_(std::move(walk)) { Advance(); }
        const T& operator*() const { return walk_->Current(); }
        const T* operator->() const { return &walk_->Current(); }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return !walk_; }

    private:
        void Advance() {
            if (walk_ && !walk_->Next()) walk_.reset();
        }
        std::shared_ptr<Generator<T>> walk_;
    };

    iterator begin() const { return recipe_ ? iterator(std::make_shared<Generator<T>>(recipe_())) : iterator(); }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToVector() const {
        std::vector<T> out;
        for (const T& item : *this) out.push_back(item);
        return out;
    }

private:
    std::function<Generator<T>()> recipe_;
};

} // namespace core::reflection
