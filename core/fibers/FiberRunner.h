// FiberRunner: a set of fibers that one owner starts, polls and stops together, recycling them.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/LifeMarks.h"
#include "core/fibers/WalkList.h"

#include <memory>
#include <vector>

namespace Fibers {

// Lifetime: the runner owns its fibers; destroying it drops them without running their handlers
// (owners call Terminate() first when they want those). Update-bucket fibers are stepped by the
// controller; Manual ones only by Step(). Main thread only; a fiber's coroutine may call back into
// its runner (Run, Step, Terminate) and may destroy the runner.
class FiberRunner {
public:
    FiberRunner() : FiberRunner(FiberBucket::Update) {}
    explicit FiberRunner(FiberBucket bucket) : bucket(bucket) {}
    FiberRunner(const FiberRunner&) = delete;
    FiberRunner& operator=(const FiberRunner&) = delete;

    // Prunes, takes a fiber, starts `code` on it, and with stepOnce steps it once more.
    void Run(Coroutine code, bool stepOnce = false);
    void Step();
    // Inline: owners ask every frame, and mostly find their fibers ended and known to be.
    bool IsDone() const { return ended_ || AllEnded(); }
    void Terminate();

    // Null slots may show while Step() or Terminate() runs.
    const std::vector<std::unique_ptr<Fiber>>& AllFibers() const noexcept { return fibers.items; }
    std::size_t AvailableCount() const noexcept { return available.size(); }

private:
    // Walks the listed fibers; true (and remembered until the next Run) when every one has ended.
    bool AllEnded() const;
    void RemoveAllTerminatedFibers();
    // Calls `action` on each fiber in start order; false when the runner died meanwhile.
    template <class Action>
    bool ForEachFiber(Action action);
    std::unique_ptr<Fiber> GetNewFiber();

    FiberBucket bucket;
    detail::WalkList<std::unique_ptr<Fiber>> fibers;
    std::vector<std::unique_ptr<Fiber>> available;
    detail::LifeMarks marks_;
    // Every listed fiber is known to have ended: only Run lists a fiber that runs, so until then
    // IsDone and Step have nothing to walk (owners ask every frame, and ended fibers stay listed).
    mutable bool ended_ = true;
};

} // namespace Fibers
