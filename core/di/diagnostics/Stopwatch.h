// Stopwatch: elapsed milliseconds over a monotonic tick source that tests can replace.
#pragma once

#include <cstdint>
#include <functional>

namespace VantrelModules::DI {

class Stopwatch {
public:
    using TickSource = std::function<std::int64_t()>;
    // Ticks of the monotonic clock; nanoseconds.
    static std::int64_t MonotonicTicks();
    static constexpr double Frequency = 1e9; // ticks per second

    explicit Stopwatch(TickSource ticks = MonotonicTicks) : ticks_(std::move(ticks)) {}
    std::int64_t Ticks() const { return ticks_(); }
    void Restart() { start_ = ticks_(); running_ = true; }
    void Stop() { if (running_) { elapsed_ = ticks_() - start_; running_ = false; } }
    std::int64_t ElapsedTicks() const { return running_ ? ticks_() - start_ : elapsed_; }
    static double ToMilliseconds(std::int64_t ticks) { return static_cast<double>(ticks) / Frequency * 1000.0; }

private:
    TickSource ticks_;
    std::int64_t start_ = 0;
    std::int64_t elapsed_ = 0;
    bool running_ = false;
};

} // namespace VantrelModules::DI
