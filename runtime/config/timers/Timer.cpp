// A named countdown and its factory.
#include "runtime/config/timers/Timer.h"

#include <algorithm>

namespace VantrelModules::TimeTracking {

// Computes a countdown from a stored start and duration against the current clock, so nothing has
// to tick while the application is closed.
void Timer::Start(std::int64_t timerDurationInSeconds) {
    data->StartTimeStamp = time->GetNow();
    data->Duration = timerDurationInSeconds;
}

std::int64_t Timer::GetTimePassedInSeconds() const {
    return std::max<std::int64_t>(0, time->GetNow() - data->StartTimeStamp);
}

// Start 1000, duration 60 and now 1045 give 45 passed and 15 left; from 1060 on the result is 0.
std::int64_t Timer::GetTimeLeftInSeconds() const {
    return std::max<std::int64_t>(0, data->Duration - GetTimePassedInSeconds());
}

std::shared_ptr<ITimer> TimerFactory::CreateTimer(const std::string& identifier) {
    return CreateTimer(std::make_shared<TimerData>(TimerData{identifier, 0, 0}));
}

std::shared_ptr<ITimer> TimerFactory::CreateTimer(std::shared_ptr<TimerData> data) {
    return std::make_shared<Timer>(std::move(data), time);
}

}  // namespace VantrelModules::TimeTracking
