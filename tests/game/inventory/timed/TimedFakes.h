// A time tracker on a clock the test moves, which checks its timers as the real one does: every
// expired timer is reported, then removed unless a handler replaced it under the same name.
#pragma once

#include "runtime/config/timers/TimeTracker.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace timed_test {

namespace TT = VantrelModules::TimeTracking;

// Timers and their tracker run on one clock: the tracker owns the public `now`, and the timers it
// makes hold a reference to it, so moving `now` ages them all at once without any waiting. A timer
// stores just its start and duration and works out the rest when asked. Expiry is noticed only in
// a check, which `Pass` runs after moving the clock; a test that changes `now` or backdates a
// timer leaves it expired but still listed until then.
class ClockTimer final : public TT::ITimer {
public:
    // The clock is kept by reference, not copied, so it must outlive the timer.
    ClockTimer(std::string id, const std::int64_t& now) : id_(std::move(id)), now_(now) {}
    const std::string& GetIdentifier() const override { return id_; }
    std::shared_ptr<TT::TimerData> GetData() const override { return nullptr; }
    void Start(std::int64_t seconds) override {
        started_ = now_;
        duration_ = seconds;
    }
    std::int64_t GetTimeStarted() const override { return started_; }
    std::int64_t GetTimePassedInSeconds() const override { return std::max<std::int64_t>(0, now_ - started_); }
    std::int64_t GetTimeLeftInSeconds() const override {
        // The upper bound is raised to 0 for a negative duration, because std::clamp needs its low
        // bound not to exceed its high one. With 60 s of duration and 100 s passed, -40 becomes 0.
        return std::clamp<std::int64_t>(duration_ - GetTimePassedInSeconds(), 0, std::max<std::int64_t>(0, duration_));
    }
    std::int64_t GetDuration() const override { return duration_; }
    bool HasExpired() const override { return GetTimeLeftInSeconds() < 1; }
    // Moves the start alone; the duration stays, so 3600 s started 3000 s ago leaves 600.
    void StartedAgo(std::int64_t seconds) { started_ = now_ - seconds; }

private:
    std::string id_;
    const std::int64_t& now_;
    std::int64_t started_ = 0;
    std::int64_t duration_ = 0;
};

class ClockTimeTracker final : public TT::ITimeTracker {
public:
    VantrelModules::Foundation::EventView<std::shared_ptr<TT::ITimer>> TimerExpired() override { return expired_; }
    bool HasTimer(const std::string& identifier) override { return timers_.count(identifier) != 0; }
    std::shared_ptr<TT::ITimer> GetTimer(const std::string& identifier) override {
        const auto found = timers_.find(identifier);
        return found == timers_.end() ? nullptr : found->second;
    }
    void AddTimer(const std::string& identifier, std::int64_t durationInSeconds) override {
        auto timer = std::make_shared<ClockTimer>(identifier, now);
        timer->Start(durationInSeconds);
        // Overwrites a timer of the same name with a new object, which is how a handler's
        // replacement differs from the expired one.
        timers_[identifier] = timer;
    }
    void RemoveTimer(const std::shared_ptr<TT::ITimer>& timer) override {
        const auto found = timers_.find(timer->GetIdentifier());
        // Compares the object as well as the name, so removing an old timer leaves its replacement
        // in place.
        if (found != timers_.end() && found->second == timer) timers_.erase(found);
    }

    // A timer of `duration` seconds started `ago` seconds before now, as one stored last session.
    void Started(const std::string& identifier, std::int64_t duration, std::int64_t ago) {
        AddTimer(identifier, duration);
        std::static_pointer_cast<ClockTimer>(timers_[identifier])->StartedAgo(ago);
    }
    // Moves the clock on, then checks the timers once.
    void Pass(std::int64_t seconds) {
        now += seconds;
        Check();
    }
    void Check() {
        // The expired timers are gathered first, since a handler may add or remove timers and so
        // change the map being walked.
        std::vector<std::shared_ptr<TT::ITimer>> due;
        for (const auto& [id, timer] : timers_)
            if (timer->HasExpired()) due.push_back(timer);
        for (const auto& timer : due) expired_.Invoke(timer);
        for (const auto& timer : due) RemoveTimer(timer);
    }
    // Seconds left of a timer; -1 without one.
    std::int64_t Left(const std::string& identifier) {
        const auto timer = GetTimer(identifier);
        // An expired timer that no check has removed yet gives 0, which tells it apart from -1.
        return timer ? timer->GetTimeLeftInSeconds() : -1;
    }
    std::int64_t Duration(const std::string& identifier) {
        const auto timer = GetTimer(identifier);
        return timer ? timer->GetDuration() : -1;
    }
    std::size_t Count() const { return timers_.size(); }

    std::int64_t now = 1'800'000'000;

private:
    std::map<std::string, std::shared_ptr<TT::ITimer>> timers_;
    engine::Event<std::shared_ptr<TT::ITimer>> expired_;
};

}  // namespace timed_test
