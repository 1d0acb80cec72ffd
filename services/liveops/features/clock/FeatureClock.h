// The feature manager's server time: the last server time received plus the device seconds
// since, on a named timer that survives restarts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Event.h"
#include "runtime/config/timers/TimeTracker.h"
#include "services/liveops/features/clock/StabilizedTime.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::FeatureManager {

// The last server time is kept in memory and in "fmps"
// ("st", written with the next settings save), so a start without a connection still has a clock.
class FeatureClock : public IServerClock {
public:
    static constexpr const char* TimerKey = "FeatureManagerTimeStampKey";
    // Both timers run with this duration: they never expire.
    static constexpr std::int64_t TimerDuration = 2147483647;

    using StateGetter = Vantrel::IUserSettingsGetter<FeatureManagerPersistableState>;

    // Syncs the stabilized time at once, as the manager does when it is made.
    FeatureClock(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<StateGetter> state,
                 std::shared_ptr<StabilizedTime> stabilizedTime);

    // Hands every server time of `serverTimes` (the web-service core's event) to ServerTimeUpdated.
    void ListenTo(engine::EventView<std::int32_t> serverTimes);

    // A server time arrived: restart the timer, keep the time, and sync the stabilized time when
    // it was never synced this run.
    void ServerTimeUpdated(std::int32_t serverTime);

    // The last server time received; 0 for none. An in-memory 0 is read from "fmps" (and kept).
    std::int32_t ServerTimeStamp();
    // Device seconds on the timer since that time arrived; 0 without the timer.
    std::int32_t TimePassed();
    // ServerTimeStamp + TimePassed.
    std::int32_t ServerTime() override;

    StabilizedTime& Stabilized() { return *stabilizedTime_; }

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<StateGetter> state_;
    std::shared_ptr<StabilizedTime> stabilizedTime_;
    std::int32_t serverTimeStamp_ = 0;
    engine::Subscription serverTimes_;
};

}  // namespace VantrelModules::FeatureManager
