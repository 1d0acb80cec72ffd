// Coroutine: a behaviour's own coroutine, resumed by the engine once a frame after the updates.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a coroutine yields. Both are plain values (g++ 12 destroys temporaries inside co_yield
// twice, which is harmless only for types without a destructor).
//   co_yield WaitForSeconds{0.5f};  resumes once 0.5 s of scaled game time have passed
//   co_yield NextFrame{};           resumes at the next frame
// Either way it resumes at a later frame than the one it yielded in.
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct NextFrame {};

// The return type of a coroutine body: `engine::Coroutine Fly() { ...; co_yield ...; }`.
// Hand it to Behaviour::StartCoroutine, which runs it at once up to its first yield; a body
// never started is destroyed unrun.
class Coroutine {
public:
    struct promise_type {
        // Seconds of the pending wait; 0 for a one-frame yield.
        float waitSeconds = 0.0f;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        std::suspend_always yield_value(WaitForSeconds wait) noexcept {
            // A negative or NaN wait is one frame.
            waitSeconds = wait.seconds > 0.0f ? wait.seconds : 0.0f;
            return {};
        }
        std::suspend_always yield_value(NextFrame) noexcept {
            waitSeconds = 0.0f;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the caller, who destroys it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names one started coroutine, for StopCoroutine. Empty when the start was refused.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(CoroutineId, CoroutineId) = default;
};

}  // namespace engine
