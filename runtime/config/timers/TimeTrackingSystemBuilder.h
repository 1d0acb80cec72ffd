// Builds the named timers: storage, legacy conversion, clock calibration, the update fiber and the tracker.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/config/timers/TimeTravellingCalibration.h"

namespace VantrelModules::TimeTracking {

// Declares the timer system and the builder that assembles it from the application's life cycle
// events. The system owns the finished objects through shared pointers, and its Describe registers
// just the tracker for others to reach.
struct TimeTrackingSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.TimeTracking.TimeTrackingSystem";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TimeTrackingSystem>().Implements<Foundation::ISystem>().Field("TimeTracker", &TimeTrackingSystem::TimeTracker);
    }

    std::shared_ptr<ITimeTracker> TimeTracker;
    // Not offered: kept so that the calibration lives as long as the system.
    std::shared_ptr<TimeTravellingCalibration> calibration;
};

class TimeTrackingSystemBuilder : public Foundation::SystemBuilderFor<TimeTrackingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TimeTracking.TimeTrackingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // These two name the stored record for SignedPrefString; with either one changed, timers saved
    // under the old pair would no longer be loaded.
    static constexpr const char* DOMAIN_NAMESPACE = "Timing";
    static constexpr const char* TIMERS_KEY = "Timers";
    // In seconds, but compared with a difference of whole seconds: 0.5 and 1 both wait for a
    // difference of 1, while 0 would check on every pass of the fiber.
    static constexpr double UPDATE_INTERVAL = 0.5;

    explicit TimeTrackingSystemBuilder(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

}  // namespace VantrelModules::TimeTracking
