// The generic part of running one placement when the player returns to the app: a condition
// decides, and the invoker runs the placement on a fiber of its own, dropping requests that come
// while an earlier run goes on.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"

#include <memory>

namespace placements {
class IPlacementRunner;
class PlacementIdentifier;
}  // namespace placements

namespace Fablewick::EnterForegroundHandling {

class IPlacementInvoker {
public:
    virtual ~IPlacementInvoker() = default;
    virtual void TryInvokePlacement() = 0;
};

class IPlacementConditionChecker {
public:
    virtual ~IPlacementConditionChecker() = default;
    virtual bool CanRunPlacement() = 0;
};

// Main thread only. The identifier is one of the placements' statics; the runner and the checker
// are shared with the module, which lives for the whole run.
class PlacementInvoker final : public IPlacementInvoker {
public:
    // std::invalid_argument without a runner or a checker; a null identifier is allowed and runs nothing.
    PlacementInvoker(const placements::PlacementIdentifier* placementIdentifier, std::shared_ptr<placements::IPlacementRunner> placementRunner,
                     std::shared_ptr<IPlacementConditionChecker> conditionChecker);

    // Starts the run when no earlier one is still going and the condition holds; otherwise the
    // request is dropped, not queued.
    void TryInvokePlacement() override;
    bool IsRunning() const { return !placementFiber.IsTerminated(); }

private:
    // The invoker outlives the coroutine: its own fiber runs it and dies with it.
    Fibers::Coroutine Invoke();

    const placements::PlacementIdentifier* placementIdentifier;
    std::shared_ptr<placements::IPlacementRunner> placementRunner;
    std::shared_ptr<IPlacementConditionChecker> conditionChecker;
    Fibers::Fiber placementFiber{Fibers::FiberBucket::Update};
};

}  // namespace Fablewick::EnterForegroundHandling
