// Builds the named timers: storage, legacy conversion, clock calibration, the update fiber and the tracker.
#pragma once

#include <memory>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/config/timers/TimeTravellingCalibration.h"

namespace VantrelModules::TimeTracking {

struct TimeTrackingSystem : Foundation::ISystem {
    std::shared_ptr<ITimeTracker> TimeTracker;
    // Not offered: kept so that the calibration lives as long as the system.
    std::shared_ptr<TimeTravellingCalibration> calibration;
};

class TimeTrackingSystemBuilder : public Foundation::SystemBuilderFor<TimeTrackingSystem> {
public:
    static constexpr const char* DOMAIN_NAMESPACE = "Timing";
    static constexpr const char* TIMERS_KEY = "Timers";
    static constexpr double UPDATE_INTERVAL = 0.5;

    explicit TimeTrackingSystemBuilder(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

}  // namespace VantrelModules::TimeTracking
