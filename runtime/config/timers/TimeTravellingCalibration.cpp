// Moves future timer starts back to the present.
#include "runtime/config/timers/TimeTravellingCalibration.h"

namespace VantrelModules::TimeTracking {

// Pulls timer starts that lie ahead of the clock back to the present, at boot completion, on
// return to the foreground and on direct calls.
TimeTravellingCalibration::TimeTravellingCalibration(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<ITime> time, std::shared_ptr<ITimerRepository> repository)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)), time(std::move(time)), repository(std::move(repository)) {
    bootSubscription = this->applicationLifeCycleEvents->BootCompleted().Subscribe([this] { CalibrateTimers(); });
    foregroundSubscription =
        this->applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { CalibrateTimers(); });
}

void TimeTravellingCalibration::CalibrateTimers() {
    const std::int64_t now = time->GetNow();
    bool moved = false;
    for (const auto& timer : repository->GetAll()) {
        std::shared_ptr<TimerData> data = timer->GetData();
        // With now 1000, start 1600 and duration 300, the timer would stand at 300 left until
        // 1600; moved to 1000, it ends at 1300.
        if (now < data->StartTimeStamp) {
            // The data object is shared with the timer, so this changes the timer itself.
            data->StartTimeStamp = now;
            moved = true;
        }
    }
    if (moved) repository->Save();
}

}  // namespace VantrelModules::TimeTracking
