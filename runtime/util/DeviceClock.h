// The device's wall clock behind an interface, so that no code reads the system clock and
// tests run on fake time; the application installs the engine's clock at start-up.
#pragma once

#include <cstdint>
#include <memory>

namespace runtime::util {

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    // Current UTC time in 100-ns ticks since 0001-01-01.
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of local time from UTC, in ticks, at the given UTC instant (zone and daylight saving).
    virtual int64_t UtcOffsetTicksAt(int64_t utcTicks) const = 0;
    // Offset for a local clock reading; the default takes the offset in force at the matching UTC instant.
    virtual int64_t UtcOffsetTicksForLocal(int64_t localTicks) const;
};

// A clock that stands still until moved: the default, and the one tests use.
class ManualDeviceClock final : public IDeviceClock {
public:
    // Starts at 2024-01-01 00:00:00 UTC with no zone offset.
    ManualDeviceClock();
    explicit ManualDeviceClock(int64_t utcTicks, int64_t utcOffsetTicks = 0)
        : utcTicks_(utcTicks), offsetTicks_(utcOffsetTicks) {}

    int64_t UtcNowTicks() const override { return utcTicks_; }
    int64_t UtcOffsetTicksAt(int64_t) const override { return offsetTicks_; }

    void SetUtcTicks(int64_t ticks) { utcTicks_ = ticks; }
    void AdvanceTicks(int64_t ticks) { utcTicks_ += ticks; }
    void SetUtcOffsetTicks(int64_t ticks) { offsetTicks_ = ticks; }

private:
    int64_t utcTicks_;
    int64_t offsetTicks_;
};

// The clock in use. Holds one clock per process; a test installs its own with ScopedDeviceClock.
class DeviceClock {
public:
    static const IDeviceClock& Current();
    // Installs a clock; none restores the built-in manual clock.
    static void SetCurrent(std::shared_ptr<IDeviceClock> clock);
    static std::shared_ptr<IDeviceClock> CurrentShared();
};

// Installs a clock for the lifetime of the object and restores the previous one afterwards.
class ScopedDeviceClock {
public:
    explicit ScopedDeviceClock(std::shared_ptr<IDeviceClock> clock);
    ~ScopedDeviceClock();
    ScopedDeviceClock(const ScopedDeviceClock&) = delete;
    ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

private:
    std::shared_ptr<IDeviceClock> previous_;
};

}  // namespace runtime::util
