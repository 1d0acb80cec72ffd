/*
 * Estimates the current server time by adding the seconds on a named timer to the last server time
 * received. That time comes from memory or, after a restart, from the persisted state.
 */
#include "services/liveops/features/clock/FeatureClock.h"

#include "services/liveops/features/clock/FeatureTimeArithmetic.h"

namespace VantrelModules::FeatureManager {

FeatureClock::FeatureClock(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<StateGetter> state,
                           std::shared_ptr<StabilizedTime> stabilizedTime)
    : timeTracker_(std::move(timeTracker)), state_(std::move(state)), stabilizedTime_(std::move(stabilizedTime)) {
    // Runs last because the clock passes itself on, and its own members must be set before it can
    // be read.
    stabilizedTime_->SyncTime(*this);
}

void FeatureClock::ListenTo(engine::EventView<std::int32_t> serverTimes) {
    serverTimes_ = serverTimes.Subscribe([this](std::int32_t serverTime) { ServerTimeUpdated(serverTime); });
}

void FeatureClock::ServerTimeUpdated(std::int32_t serverTime) {
    // Timer and stamp must change together. With stamp 1000, 50 seconds passed and a new time of
    // 1050, an unrestarted timer would give 1100.
    timeTracker_->AddTimer(TimerKey, TimerDuration);
    serverTimeStamp_ = serverTime;
    if (std::shared_ptr<FeatureManagerPersistableState> state = state_->Get()) state->ServerTimestamp = serverTime;
    // Comes after the new stamp is stored, so the sync can read it.
    if (stabilizedTime_->TimeStamp() == 0) stabilizedTime_->SyncTime(*this);
}

std::int32_t FeatureClock::ServerTimeStamp() {
    // Zero means none yet, so the state is asked again on each call until it holds a time.
    if (serverTimeStamp_ == 0)
        if (std::shared_ptr<FeatureManagerPersistableState> state = state_->Get()) serverTimeStamp_ = state->ServerTimestamp;
    return serverTimeStamp_;
}

std::int32_t FeatureClock::TimePassed() { return TimeArithmetic::PassedOn(*timeTracker_, TimerKey); }

// 1000 received and 50 passed give 1050; a sum above 2147483647 wraps to negative.
std::int32_t FeatureClock::ServerTime() { return TimeArithmetic::Add32(ServerTimeStamp(), TimePassed()); }

}  // namespace VantrelModules::FeatureManager
