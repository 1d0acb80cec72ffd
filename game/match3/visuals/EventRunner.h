// The clockwork of the match-3 presentation: routines stamped with the logic time at which they
// were asked for, stepped once the play clock reaches their stamp, so animations keep the logic's
// order and spacing however fast the logic ran.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ecs/world/Event.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"

namespace Match3::Visuals {

// Idle manual fibers, handed out from the top and made in batches when none is left.
class FiberPool {
public:
    explicit FiberPool(std::int32_t batchSize) : batchSize_(batchSize) {}

    std::unique_ptr<Fibers::Fiber> Instantiate();
    void Destroy(std::unique_ptr<Fibers::Fiber> fiber);
    // Forgets every idle fiber.
    void Destroy() { instances_.clear(); }
    void Alloc(std::int32_t amount);

    std::size_t IdleCount() const { return instances_.size(); }
    // How many fibers the pool has made; a test reads the batches from it.
    std::int64_t Created() const { return created_; }

private:
    std::int32_t batchSize_;
    std::vector<std::unique_ptr<Fibers::Fiber>> instances_;
    std::int64_t created_ = 0;
};

struct TimedRun {
    std::unique_ptr<Fibers::Fiber> Fiber;
    float TimeStamp = 0.0f;
};

class EventRunner {
public:
    static constexpr std::int32_t kPoolBatchSize = 16;

    EventRunner();
    ~EventRunner();
    EventRunner(const EventRunner&) = delete;
    EventRunner& operator=(const EventRunner&) = delete;

    void Run(Fibers::Coroutine routine, float runAhead = 0.0f);
    // The action wrapped in a routine that calls it on its first step and ends.
    void Run(std::function<void()> action, float runAhead = 0.0f);
    void Update(float dt);

    void IncrementLogicTime(float dt);
    void SyncronizeLogicTime();
    void CatchupLogicTime() { LogicTime = maximumLogicTime_; }
    // Terminates every scheduled routine (their exit handlers run); the clocks stay.
    void Clear();

    bool AnyRunning() const { return !timedRuns_.empty(); }
    bool AnyPending() const;
    std::size_t ScheduledCount() const { return timedRuns_.size(); }
    const FiberPool& Pool() const { return pool_; }

    static Fibers::Coroutine ActionRoutine(std::function<void()> action);

    float LogicTime = 0.0f;
    float Time = 0.0f;
    bool Paused = false;
    std::int32_t LogicStep = 0;
    bool Instant = false;
    ECS::Event<> LogicTimeChanged;

private:
    float maximumLogicTime_ = 0.0f;
    std::vector<TimedRun> timedRuns_;
    FiberPool pool_{kPoolBatchSize};
    Fibers::Fiber instantFiber_{Fibers::FiberBucket::Manual};
    // Bumped by Clear, so that a walk learns that a routine it stepped emptied the schedule.
    std::uint64_t clearCount_ = 0;
};

} // namespace Match3::Visuals
