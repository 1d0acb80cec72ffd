/*
 * Runs one placement at a time on the invoker's own fiber. A request passes the gate in
 * TryInvokePlacement, then Invoke picks the runner's overload by the identifier's exact class and
 * yields the runner's coroutine to the fiber. The fiber's state is what tells that a run is going
 * on.
 */
#include "game/boot/foreground/PlacementInvoker.h"

#include "core/fibers/EnumeratorResult.h"
#include "game/screens/placements/PlacementIdentifier.h"
#include "game/screens/placements/PlacementRunners.h"

#include <stdexcept>
#include <typeinfo>

namespace Fablewick::EnterForegroundHandling {

PlacementInvoker::PlacementInvoker(const placements::PlacementIdentifier* identifier, std::shared_ptr<placements::IPlacementRunner> runner,
                                   std::shared_ptr<IPlacementConditionChecker> checker)
    : placementIdentifier(identifier), placementRunner(std::move(runner)), conditionChecker(std::move(checker)) {
    // Both checks read the members: the parameters have been moved from and are empty by now.
    if (!placementRunner) throw std::invalid_argument("PlacementInvoker needs a placement runner");
    if (!conditionChecker) throw std::invalid_argument("PlacementInvoker needs a condition checker");
}

void PlacementInvoker::TryInvokePlacement() {
    // The fiber is asked first, so the condition is not evaluated during a run.
    if (!placementFiber.IsTerminated() || !conditionChecker->CanRunPlacement()) return;
    placementFiber.Start(Invoke());
}

Fibers::Coroutine PlacementInvoker::Invoke() {
    // By the exact class: a class derived from either kind is not a kind the runner knows.
    const placements::PlacementIdentifier* identifier = placementIdentifier;
    // Must precede typeid, which throws std::bad_typeid on a dereferenced null pointer.
    if (!identifier) co_return;
    if (typeid(*identifier) == typeid(placements::BreakablePlacementIdentifier)) {
        // Lives in this coroutine's frame, so it stays valid while the yielded run goes on.
        const Fibers::EnumeratorResult<bool> wasFlowBroken;
        Fibers::Coroutine run = placementRunner->Run(static_cast<const placements::BreakablePlacementIdentifier&>(*identifier), wasFlowBroken);
        co_yield std::move(run);
    } else if (typeid(*identifier) == typeid(placements::NonBreakablePlacementIdentifier)) {
        Fibers::Coroutine run = placementRunner->Run(static_cast<const placements::NonBreakablePlacementIdentifier&>(*identifier));
        co_yield std::move(run);
    }
}

}  // namespace Fablewick::EnterForegroundHandling
