// Engine time: the frame clock, the device's UTC clock in 100-ns ticks, and a stopwatch on fake time.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

namespace engine {

// The per-engine frame clock; Engine::Step advances it. All fields are seconds unless named otherwise.
struct FrameClock {
    static constexpr float kDefaultDeltaTime = 1.0f / 60.0f;

    float defaultDeltaTime = kDefaultDeltaTime;  // used by Step() without an argument
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    // Caps the scaled frame delta; unbounded by default so injected frame times arrive as given.
    float maximumDeltaTime = std::numeric_limits<float>::infinity();
    double time = 0.0;               // scaled, since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double levelLoadTime = 0.0;      // `time` when the current scene was loaded
    int frameCount = 0;
    bool inFixedTimeStep = false;
};

// The device's wall clock. Ticks are 100 ns since 0001-01-01 00:00:00 (UTC).
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    virtual std::int64_t UtcNowTicks() const = 0;
    // Local time minus UTC, in ticks, at the given UTC instant.
    virtual std::int64_t UtcOffsetTicksAt(std::int64_t utcTicks) const = 0;
};

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;       // 2024-01-01

// Stands still until moved: the clock tests install.
class ManualDeviceClock final : public IDeviceClock {
public:
    explicit ManualDeviceClock(std::int64_t utcTicks = kTicks2024, std::int64_t offsetTicks = 0)
        : utcTicks_(utcTicks), offsetTicks_(offsetTicks) {}
    std::int64_t UtcNowTicks() const override { return utcTicks_; }
    std::int64_t UtcOffsetTicksAt(std::int64_t) const override { return offsetTicks_; }
    void SetUtcTicks(std::int64_t ticks) { utcTicks_ = ticks; }
    void AdvanceSeconds(double seconds) { utcTicks_ += static_cast<std::int64_t>(seconds * kTicksPerSecond); }
    void SetUtcOffsetTicks(std::int64_t ticks) { offsetTicks_ = ticks; }

private:
    std::int64_t utcTicks_;
    std::int64_t offsetTicks_;
};

class Engine;

// The engine's default: a fixed start instant plus the engine's real time since start-up, so the
// wall clock moves with stepped frames and stays deterministic.
class FrameDrivenDeviceClock final : public IDeviceClock {
public:
    FrameDrivenDeviceClock(const FrameClock& clock, std::int64_t startTicks = kTicks2024)
        : clock_(clock), startTicks_(startTicks) {}
    std::int64_t UtcNowTicks() const override {
        return startTicks_ + static_cast<std::int64_t>(clock_.realtimeSinceStartup * kTicksPerSecond);
    }
    std::int64_t UtcOffsetTicksAt(std::int64_t) const override { return 0; }

private:
    const FrameClock& clock_;
    std::int64_t startTicks_;
};

namespace detail {
// Raises the fault of a facade read while no engine runs.
[[noreturn]] void ThrowNoEngine();
}  // namespace detail

// Reads the current engine's frame clock. Inline: game code reads it many times a frame.
class Time {
public:
    static float deltaTime() {  // fixedDeltaTime inside a fixed step
        const FrameClock& c = Clock();
        return c.inFixedTimeStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
    static float timeScale() { return Clock().timeScale; }
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale) { Clock().timeScale = scale > 0.0f ? scale : 0.0f; }
    static float time() { return static_cast<float>(Clock().time); }
    static float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
    static float fixedTime() { return static_cast<float>(Clock().fixedTime); }
    static float fixedDeltaTime() { return Clock().fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) {
        if (seconds > 0.0f) Clock().fixedDeltaTime = seconds;
    }
    static float realtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
    static double realtimeSinceStartupAsDouble() { return Clock().realtimeSinceStartup; }
    static float timeSinceLevelLoad() {
        const FrameClock& c = Clock();
        return static_cast<float>(c.time - c.levelLoadTime);
    }
    static int frameCount() { return Clock().frameCount; }
    static bool inFixedTimeStep() { return Clock().inFixedTimeStep; }
    // The device's UTC clock of the current engine.
    static std::int64_t UtcNowTicks();

private:
    friend class Engine;
    // The current engine's clock, or null while none is current: the engine sets it whenever it
    // sets the current engine.
    static inline std::atomic<FrameClock*> current_{nullptr};
    static FrameClock& Clock() {
        FrameClock* c = current_.load();
        if (!c) [[unlikely]] detail::ThrowNoEngine();
        return *c;
    }
};

// Measures elapsed engine real time (never the system clock), like a monotonic stopwatch.
class Stopwatch {
public:
    static Stopwatch StartNew();
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const;
    std::int64_t ElapsedMilliseconds() const;
    std::int64_t ElapsedTicks() const;

private:
    double accumulated_ = 0.0;
    double startedAt_ = 0.0;
    bool running_ = false;
};

}  // namespace engine
