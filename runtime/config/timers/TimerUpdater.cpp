// Announces expired timers from an update fiber.
#include "runtime/config/timers/TimerUpdater.h"

#include <vector>

namespace VantrelModules::TimeTracking {

TimerUpdater::TimerUpdater(double updateInterval, std::shared_ptr<ITime> time, std::shared_ptr<ITimerRepository> repository,
                           std::unique_ptr<Fibers::Fiber> fiber,
                           std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : updateInterval(updateInterval),
      time(std::move(time)),
      repository(std::move(repository)),
      fiber(std::move(fiber)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {
    bootSubscription = this->applicationLifeCycleEvents->BootCompleted().Subscribe([this] { this->fiber->Start(UpdateRoutine()); });
}

Fibers::Coroutine TimerUpdater::UpdateRoutine() {
    lastCheck = time->GetNow();
    while (true) {
        const std::int64_t now = time->GetNow();
        // Whole seconds: with an interval of 0.5 this fires once the clock has moved on a full second.
        if (static_cast<double>(now - lastCheck) >= updateInterval) {
            HandleExpiredTimers();
            lastCheck = now;
        }
        co_yield nullptr;
    }
}

void TimerUpdater::HandleExpiredTimers() {
    std::vector<std::shared_ptr<ITimer>> expired;
    for (const auto& timer : repository->GetAll()) {
        if (!timer->HasExpired()) continue;
        timerExpired.Invoke(timer);
        expired.push_back(timer);
    }
    // Only the expired objects go: a handler that restarted the same identifier keeps its new timer.
    for (const auto& timer : expired) repository->RemoveTimer(timer);
}

}  // namespace VantrelModules::TimeTracking
