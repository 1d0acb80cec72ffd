// Moves timers whose start lies in the future back to the present, so a clock set backwards never counts negative time.
#pragma once

#include <memory>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/timers/TimerRepository.h"

namespace VantrelModules::TimeTracking {

// Runs at boot completion and at every return to the foreground from construction until destruction.
class TimeTravellingCalibration {
public:
    TimeTravellingCalibration(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                              std::shared_ptr<ITime> time, std::shared_ptr<ITimerRepository> repository);
    TimeTravellingCalibration(const TimeTravellingCalibration&) = delete;
    TimeTravellingCalibration& operator=(const TimeTravellingCalibration&) = delete;

    // Saves the repository when any start moved.
    void CalibrateTimers();

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<ITime> time;
    std::shared_ptr<ITimerRepository> repository;
    engine::Subscription bootSubscription;
    engine::Subscription foregroundSubscription;
};

}  // namespace VantrelModules::TimeTracking
