#include "game/match3/visuals/EventRunner.h"

#include <algorithm>
#include <utility>

namespace Match3::Visuals {

using Fibers::Coroutine;
using Fibers::Fiber;
using Fibers::FiberBucket;

std::unique_ptr<Fiber> FiberPool::Instantiate() {
    if (instances_.empty()) Alloc(batchSize_);
    auto fiber = std::move(instances_.back());
    instances_.pop_back();
    return fiber;
}

void FiberPool::Destroy(std::unique_ptr<Fiber> fiber) {
    if (fiber) instances_.push_back(std::move(fiber));
}

void FiberPool::Alloc(std::int32_t amount) {
    for (std::int32_t i = 0; i < amount; ++i) {
        instances_.push_back(std::make_unique<Fiber>(FiberBucket::Manual));
        ++created_;
    }
}

EventRunner::EventRunner() = default;

EventRunner::~EventRunner() { Clear(); }

Coroutine EventRunner::ActionRoutine(std::function<void()> action) {
    if (action) action();
    co_return;
}

void EventRunner::Run(Coroutine routine, float runAhead) {
    if (Instant) {
        instantFiber_.Start(std::move(routine));
        instantFiber_.StepUntilTerminated();
        return;
    }
    auto fiber = pool_.Instantiate();
    fiber->Start(std::move(routine));
    const float stamp = LogicTime + runAhead;
    timedRuns_.push_back(TimedRun{std::move(fiber), stamp});
    maximumLogicTime_ = std::max(maximumLogicTime_, stamp);
}

void EventRunner::Run(std::function<void()> action, float runAhead) { Run(ActionRoutine(std::move(action)), runAhead); }

void EventRunner::Update(float dt) {
    if (!Paused) Time += dt;
    // One pass in schedule order that keeps the unfinished runs in place (read and write
    // positions), so finished runs leave the middle of a long schedule without shifting it once
    // each. Runs scheduled by a stepped routine are appended and reached by the same pass.
    const std::uint64_t clearsBefore = clearCount_;
    std::size_t write = 0;
    std::size_t read = 0;
    for (; read < timedRuns_.size(); ++read) {
        if (timedRuns_[read].TimeStamp <= Time) {
            Fiber* fiber = timedRuns_[read].Fiber.get();
            const bool goesOn = fiber->Step();
            if (clearCount_ != clearsBefore) return;  // the routine cleared the schedule
            if (!goesOn) {
                pool_.Destroy(std::move(timedRuns_[read].Fiber));
                continue;
            }
        }
        if (write != read) timedRuns_[write] = std::move(timedRuns_[read]);
        ++write;
    }
    timedRuns_.resize(write);
}

void EventRunner::IncrementLogicTime(float dt) {
    LogicTime += dt;
    ++LogicStep;
    LogicTimeChanged.Raise();
}

void EventRunner::SyncronizeLogicTime() {
    LogicTime = Time;
    maximumLogicTime_ = Time;
    ++LogicStep;
}

void EventRunner::Clear() {
    ++clearCount_;
    // Taken out first: an exit handler may schedule again, onto a fresh schedule.
    std::vector<TimedRun> runs = std::move(timedRuns_);
    timedRuns_.clear();
    for (auto& run : runs) {
        if (!run.Fiber) continue;
        run.Fiber->Terminate();
        pool_.Destroy(std::move(run.Fiber));
    }
}

bool EventRunner::AnyPending() const {
    return std::any_of(timedRuns_.begin(), timedRuns_.end(), [this](const TimedRun& run) { return run.TimeStamp > Time; });
}

} // namespace Match3::Visuals
