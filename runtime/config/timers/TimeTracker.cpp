// Named countdown timers: the face other modules use.
#include "runtime/config/timers/TimeTracker.h"

#include "core/reflection/Registry.h"

namespace VantrelModules::TimeTracking {

// Passes timer requests on to the repository and re-raises the updater's expiry event as the
// tracker's own, so listeners need only the tracker.
TimeTracker::TimeTracker(std::shared_ptr<ITimerRepository> repository, std::shared_ptr<ITimerFactory> factory,
                         std::shared_ptr<ITimerUpdater> updater)
    : repository(std::move(repository)), factory(std::move(factory)), updater(std::move(updater)) {
    updaterSubscription =
        this->updater->TimerExpired().Subscribe([this](std::shared_ptr<ITimer> timer) { timerExpired.Invoke(timer); });
}

// The timer is started before it is handed over because AddOrReplaceTimer saves at once; the other
// order would store start 0 and duration 0.
void TimeTracker::AddTimer(const std::string& identifier, std::int64_t durationInSeconds) {
    std::shared_ptr<ITimer> timer = factory->CreateTimer(identifier);
    timer->Start(durationInSeconds);
    repository->AddOrReplaceTimer(timer);
}

void TimeTracker::Describe(core::reflection::Registry& registry) {
    registry.Class<TimeTracker>().Implements<ITimeTracker>();
}

}  // namespace VantrelModules::TimeTracking
