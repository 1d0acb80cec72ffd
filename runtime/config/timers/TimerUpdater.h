// Announces expired timers from an update fiber, at most once per second of device time after boot.
#pragma once

#include <cstdint>
#include <memory>

#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "runtime/config/timers/TimerRepository.h"

namespace VantrelModules::TimeTracking {

class ITimerUpdater {
public:
    virtual ~ITimerUpdater() = default;
    virtual Foundation::EventView<std::shared_ptr<ITimer>> TimerExpired() = 0;
};

// Owns its fiber; the fiber's coroutine refers to the updater, and both die together.
class TimerUpdater : public ITimerUpdater {
public:
    TimerUpdater(double updateInterval, std::shared_ptr<ITime> time, std::shared_ptr<ITimerRepository> repository,
                 std::unique_ptr<Fibers::Fiber> fiber,
                 std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);
    TimerUpdater(const TimerUpdater&) = delete;
    TimerUpdater& operator=(const TimerUpdater&) = delete;

    Foundation::EventView<std::shared_ptr<ITimer>> TimerExpired() override {
        return Foundation::EventView<std::shared_ptr<ITimer>>(timerExpired);
    }
    // Raises TimerExpired for each expired timer of a snapshot, then removes those very objects.
    void HandleExpiredTimers();

private:
    Fibers::Coroutine UpdateRoutine();

    double updateInterval;
    std::shared_ptr<ITime> time;
    std::shared_ptr<ITimerRepository> repository;
    std::unique_ptr<Fibers::Fiber> fiber;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::int64_t lastCheck = 0;
    engine::Event<std::shared_ptr<ITimer>> timerExpired;
    engine::Subscription bootSubscription;
};

}  // namespace VantrelModules::TimeTracking
