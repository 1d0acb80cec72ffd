// The stabilized time: a snapshot of the server time taken only at sync points, advanced by
// device seconds in between on a named timer that survives restarts.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/config/timers/TimeTracker.h"

namespace VantrelModules::FeatureManager {

// What a sync of the stabilized time reads.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual std::int32_t ServerTime() = 0;
};

// One per run, shared by every user of the feature manager. Countdowns shown to the player read
// it, so a server time arriving mid-countdown moves them only at the next sync.
class StabilizedTime {
public:
    static constexpr const char* TimerKey = "FeatureManagerStabilizedTimeKey";
    // The timer runs with this duration: it never expires.
    static constexpr std::int64_t TimerDuration = 2147483647;

    explicit StabilizedTime(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker);

    // Takes the clock's current server time and restarts the timer.
    void SyncTime(IServerClock& featureManager);
    // The server time at the last sync; 0 until the first sync of the run.
    std::int32_t TimeStamp() const { return timeStamp_; }
    // TimeStamp plus the device seconds since the sync (none while the timer does not exist).
    std::int32_t ServerTime() const;

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::int32_t timeStamp_ = 0;
};

}  // namespace VantrelModules::FeatureManager
