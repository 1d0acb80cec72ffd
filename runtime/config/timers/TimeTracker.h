// Named countdown timers that survive restarts: the face other modules use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/lifecycle/EventView.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "runtime/config/timers/TimerUpdater.h"

namespace VantrelModules::TimeTracking {

class ITimeTracker {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TimeTracking.ITimeTracker";
    virtual ~ITimeTracker() = default;
    // Raised once for each timer when the update fiber finds it expired; the timer is removed afterwards.
    virtual Foundation::EventView<std::shared_ptr<ITimer>> TimerExpired() = 0;
    virtual bool HasTimer(const std::string& identifier) = 0;
    virtual std::shared_ptr<ITimer> GetTimer(const std::string& identifier) = 0;
    // Starts a timer now, replacing one of the same identifier.
    virtual void AddTimer(const std::string& identifier, std::int64_t durationInSeconds) = 0;
    virtual void RemoveTimer(const std::shared_ptr<ITimer>& timer) = 0;
};

class TimeTracker : public ITimeTracker {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.TimeTracking.TimeTracker";
    static void Describe(core::reflection::Registry& registry);

    // Keeps the updater alive for as long as the tracker lives.
    TimeTracker(std::shared_ptr<ITimerRepository> repository, std::shared_ptr<ITimerFactory> factory,
                std::shared_ptr<ITimerUpdater> updater);
    TimeTracker(const TimeTracker&) = delete;
    TimeTracker& operator=(const TimeTracker&) = delete;

    Foundation::EventView<std::shared_ptr<ITimer>> TimerExpired() override {
        return Foundation::EventView<std::shared_ptr<ITimer>>(timerExpired);
    }
    bool HasTimer(const std::string& identifier) override { return repository->HasTimer(identifier); }
    std::shared_ptr<ITimer> GetTimer(const std::string& identifier) override { return repository->GetTimer(identifier); }
    void AddTimer(const std::string& identifier, std::int64_t durationInSeconds) override;
    void RemoveTimer(const std::shared_ptr<ITimer>& timer) override { repository->RemoveTimer(timer); }

private:
    std::shared_ptr<ITimerRepository> repository;
    std::shared_ptr<ITimerFactory> factory;
    std::shared_ptr<ITimerUpdater> updater;
    engine::Event<std::shared_ptr<ITimer>> timerExpired;
    engine::Subscription updaterSubscription;
};

}  // namespace VantrelModules::TimeTracking
