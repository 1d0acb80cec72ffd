/*
 * Carries the last synced server time forward by the seconds a named timer has counted since, so
 * with a snapshot of 1000 and 25 seconds passed it reports 1025.
 */
#include "services/liveops/features/clock/StabilizedTime.h"

#include "services/liveops/features/clock/FeatureTimeArithmetic.h"

namespace VantrelModules::FeatureManager {

StabilizedTime::StabilizedTime(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker) : timeTracker_(std::move(timeTracker)) {}

void StabilizedTime::SyncTime(IServerClock& featureManager) {
    timeStamp_ = featureManager.ServerTime();
    timeTracker_->AddTimer(TimerKey, TimerDuration);
}

std::int32_t StabilizedTime::ServerTime() const { return TimeArithmetic::Add32(timeStamp_, TimeArithmetic::PassedOn(*timeTracker_, TimerKey)); }

}  // namespace VantrelModules::FeatureManager
