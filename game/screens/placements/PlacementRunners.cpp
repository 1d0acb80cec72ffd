// The placement runners, their phases and the single-runnable turn.
#include "game/screens/placements/PlacementRunners.h"

#include "services/analytics/events/IAnalytics.h"

namespace placements {

using Fibers::Coroutine;
using Fibers::EnumeratorResult;

// Runs the runnables of one placement, one at a time, as nested coroutines. PlacementRunner lets a
// run start only while placements are enabled and picks the chain by the identifier's type. That
// chain resets the view counts, then sends the unskippable and the skippable phase through one
// shared loop, which hands each runnable to a single-runnable runner. A break travels back through
// EnumeratorResult objects: they are passed by value but read by the caller after the yield, so
// copies must share one value.
PlacementRunner::PlacementRunner(std::shared_ptr<IViewLimitOverrider> viewLimitOverrider,
                                 std::shared_ptr<IBreakablePlacementRunner> breakableRunner,
                                 std::shared_ptr<INonBreakablePlacementRunner> nonBreakableRunner,
                                 std::shared_ptr<IPlacementsState> placementsState,
                                 std::shared_ptr<IPlacementsEnabledStateReader> enabledState)
    : viewLimitOverrider(std::move(viewLimitOverrider)),
      breakableRunner(std::move(breakableRunner)),
      nonBreakableRunner(std::move(nonBreakableRunner)),
      placementsState(std::move(placementsState)),
      enabledState(std::move(enabledState)) {}

Coroutine PlacementRunner::Run(const BreakablePlacementIdentifier& placement, EnumeratorResult<bool> wasFlowBroken) {
    // Asked once, ahead of the run: no runner further down asks again, so a change between two
    // runnables does not stop the second. A blocked run leaves wasFlowBroken untouched, just as a
    // run without a break does.
    if (!enabledState->IsEnabled()) co_return;
    co_yield breakableRunner->Run(placement, wasFlowBroken);
}

Coroutine PlacementRunner::Run(const NonBreakablePlacementIdentifier& placement) {
    if (!enabledState->IsEnabled()) co_return;
    co_yield nonBreakableRunner->Run(placement);
}

// Gives the ID of the runnable that RunPlacement stored for the current turn, not the ID of the
// placement it runs in.
std::string PlacementRunner::RunningPlacementId() const { return placementsState->GetCurrentState().RunnableId; }

void PlacementRunner::SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) {
    viewLimitOverrider->SetOverrideCategoryViewLimit(category, viewLimit);
}

void PlacementRunner::RemoveOverrideCategoryViewLimit(PlacementCategory category) {
    viewLimitOverrider->RemoveOverrideCategoryViewLimit(category);
}

BreakablePlacementRunner::BreakablePlacementRunner(std::shared_ptr<IViewShownCountResetter> viewShownCountResetter,
                                                   std::shared_ptr<IBreakablePlacementRunner> unskippablesRunner,
                                                   std::shared_ptr<IBreakablePlacementRunner> skippablesRunner)
    : viewShownCountResetter(std::move(viewShownCountResetter)),
      unskippablesRunner(std::move(unskippablesRunner)),
      skippablesRunner(std::move(skippablesRunner)) {}

Coroutine BreakablePlacementRunner::Run(const BreakablePlacementIdentifier& placement, EnumeratorResult<bool> wasFlowBroken) {
    // One reset serves both phases. Resetting again between them would drop the views shown by
    // unskippable runnables before the skippable ones are checked against their limits.
    viewShownCountResetter->ResetViewShownCount();
    EnumeratorResult<bool> didRunnableBreakFlow;
    co_yield unskippablesRunner->Run(placement, didRunnableBreakFlow);
    // A break in the first phase ends the whole run, so no skippable runnable is even checked
    // against its limit.
    if (didRunnableBreakFlow) {
        wasFlowBroken.Set(true);
        co_return;
    }
    // The same result object can be reused here, because this line is reached only when the first
    // phase left it without a break.
    co_yield skippablesRunner->Run(placement, didRunnableBreakFlow);
    if (didRunnableBreakFlow) wasFlowBroken.Set(true);
}

PlacementPhaseRunner::PlacementPhaseRunner(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                           std::shared_ptr<IPlacementsState> placementsState,
                                           std::shared_ptr<ISinglePlacementRunner> singleRunner,
                                           std::shared_ptr<ISkippablePlacementChecker> skippableChecker)
    : registry(std::move(registry)),
      placementsState(std::move(placementsState)),
      singleRunner(std::move(singleRunner)),
      skippableChecker(std::move(skippableChecker)) {}

Coroutine PlacementPhaseRunner::RunPhase(const PlacementIdentifier& placement, PlacementBehavior behavior,
                                         EnumeratorResult<bool> wasFlowBroken, bool stopOnBreak) {
    // Taken once: a runnable registered during the phase waits for the next run.
    std::vector<std::shared_ptr<IPlacementRunnable>> runnables = registry->GetRunnables(placement, behavior);
    // The local vector shares ownership of its runnables, so they stay alive while the coroutine
    // is suspended, even if the registry drops one meanwhile. They run in the order the registry
    // returned them.
    for (const std::shared_ptr<IPlacementRunnable>& runnable : runnables) {
        // Asked just before the turn, so views shown earlier in the run count.
        if (skippableChecker && skippableChecker->ShouldSkipPlacementRunnable(placement, *runnable)) continue;
        // A new result for each turn, so one runnable's outcome cannot be read as the next one's.
        EnumeratorResult<bool> didBreak;
        co_yield RunPlacement(placement, runnable, didBreak);
        // With three runnables and a break in the second, a breakable phase reports true and the
        // third never runs. With stopOnBreak false the loop goes on to the third and wasFlowBroken
        // is not touched.
        if (stopOnBreak && didBreak) {
            wasFlowBroken.Set(true);
            co_return;
        }
    }
}

Coroutine PlacementPhaseRunner::RunPlacement(const PlacementIdentifier& placement, std::shared_ptr<IPlacementRunnable> runnable,
                                             EnumeratorResult<bool> breakFlow) {
    // Must come before the runner starts: during the turn the type mismatch handler reads the
    // placement from this state, and RunningPlacementId reads the runnable's ID. The placement is
    // kept as a pointer, which works because identifiers are statics.
    placementsState->SetState(StateObject{runnable->ID(), &placement});
    co_yield singleRunner->Run(runnable, breakFlow);
    // Cleared only once the turn has finished, so the state covers all frames the runnable takes
    // and does not go on naming it while the loop checks the next one.
    placementsState->ClearState();
}

BreakablePlacementRunnerForUnskippables::BreakablePlacementRunnerForUnskippables(
    std::shared_ptr<IPlacementRunnableRegistry> registry, std::shared_ptr<IPlacementsState> placementsState,
    std::shared_ptr<ISinglePlacementRunner> singleRunner)
    : PlacementPhaseRunner(std::move(registry), std::move(placementsState), std::move(singleRunner)) {}

Coroutine BreakablePlacementRunnerForUnskippables::Run(const BreakablePlacementIdentifier& placement,
                                                       EnumeratorResult<bool> wasFlowBroken) {
    // Not a coroutine itself: it passes on the one RunPhase makes. The constructor gave the base
    // no checker, so no runnable of this phase is skipped.
    return RunPhase(placement, PlacementBehavior::Unskippable, wasFlowBroken, true);
}

BreakablePlacementRunnerForSkippables::BreakablePlacementRunnerForSkippables(
    std::shared_ptr<IPlacementRunnableRegistry> registry, std::shared_ptr<IPlacementsState> placementsState,
    std::shared_ptr<ISinglePlacementRunner> singleRunner, std::shared_ptr<ISkippablePlacementChecker> skippableChecker)
    : PlacementPhaseRunner(std::move(registry), std::move(placementsState), std::move(singleRunner), std::move(skippableChecker)) {}

Coroutine BreakablePlacementRunnerForSkippables::Run(const BreakablePlacementIdentifier& placement,
                                                     EnumeratorResult<bool> wasFlowBroken) {
    // Differs from the unskippable phase in the list it asks for and in having a checker, which is
    // consulted before each turn.
    return RunPhase(placement, PlacementBehavior::Skippable, wasFlowBroken, true);
}

NonBreakablePlacementRunnerForUnskippables::NonBreakablePlacementRunnerForUnskippables(
    std::shared_ptr<IPlacementRunnableRegistry> registry, std::shared_ptr<IPlacementsState> placementsState,
    std::shared_ptr<ISinglePlacementRunner> singleRunner)
    : PlacementPhaseRunner(std::move(registry), std::move(placementsState), std::move(singleRunner)) {}

Coroutine NonBreakablePlacementRunnerForUnskippables::Run(const NonBreakablePlacementIdentifier& placement) {
    // The empty result only fills the parameter: with stopOnBreak false RunPhase never sets it,
    // and every runnable in the list gets its turn.
    return RunPhase(placement, PlacementBehavior::Unskippable, EnumeratorResult<bool>(), false);
}

NonBreakablePlacementRunnerForSkippables::NonBreakablePlacementRunnerForSkippables(
    std::shared_ptr<IPlacementRunnableRegistry> registry, std::shared_ptr<IPlacementsState> placementsState,
    std::shared_ptr<ISinglePlacementRunner> singleRunner, std::shared_ptr<ISkippablePlacementChecker> skippableChecker)
    : PlacementPhaseRunner(std::move(registry), std::move(placementsState), std::move(singleRunner), std::move(skippableChecker)) {}

Coroutine NonBreakablePlacementRunnerForSkippables::Run(const NonBreakablePlacementIdentifier& placement) {
    return RunPhase(placement, PlacementBehavior::Skippable, EnumeratorResult<bool>(), false);
}

NonBreakablePlacementRunner::NonBreakablePlacementRunner(
    std::shared_ptr<IViewShownCountResetter> viewShownCountResetter,
    std::shared_ptr<NonBreakablePlacementRunnerForUnskippables> unskippablesRunner,
    std::shared_ptr<NonBreakablePlacementRunnerForSkippables> skippablesRunner)
    : viewShownCountResetter(std::move(viewShownCountResetter)),
      unskippablesRunner(std::move(unskippablesRunner)),
      skippablesRunner(std::move(skippablesRunner)) {}

// There is no result to look at between the phases, so the skippable one follows whenever the
// unskippable one finishes.
Coroutine NonBreakablePlacementRunner::Run(const NonBreakablePlacementIdentifier& placement) {
    viewShownCountResetter->ResetViewShownCount();
    co_yield unskippablesRunner->Run(placement);
    co_yield skippablesRunner->Run(placement);
}

SinglePlacementRunnerAny::SinglePlacementRunnerAny(std::shared_ptr<IRunnableCategoryProvider> categoryProvider,
                                                   std::shared_ptr<IPlacementViewMediatorRepository> mediatorRepository,
                                                   std::shared_ptr<IErrorHandler<IPlacementRunnable>> errorHandler)
    : categoryProvider(std::move(categoryProvider)),
      mediatorRepository(std::move(mediatorRepository)),
      errorHandler(std::move(errorHandler)) {}

// The mediator is fetched before the runnable's form is known, as both forms take one. Only the
// can-break form receives wasFlowBroken, so after a no-break runnable the phase loop finds no
// break and goes on.
Coroutine SinglePlacementRunnerAny::Run(std::shared_ptr<IPlacementRunnable> runnable, EnumeratorResult<bool> wasFlowBroken) {
    std::shared_ptr<IPlacementViewMediator> mediator =
        mediatorRepository->GetForCategory(categoryProvider->GetCategoryForRunnable(*runnable));
    if (auto noBreak = std::dynamic_pointer_cast<IPlacementRunnableNoBreak>(runnable)) {
        co_yield noBreak->Run(mediator);
    } else if (auto canBreak = std::dynamic_pointer_cast<IPlacementRunnableCanBreak>(runnable)) {
        co_yield canBreak->Run(mediator, wasFlowBroken);
    } else {
        // The mismatch is reported without setting a break, so the phase continues with the next
        // runnable.
        errorHandler->HandleError(*runnable);
    }
}

SinglePlacementRunnerNonBreakableOnly::SinglePlacementRunnerNonBreakableOnly(
    std::shared_ptr<IRunnableCategoryProvider> categoryProvider, std::shared_ptr<IPlacementViewMediatorRepository> mediatorRepository,
    std::shared_ptr<IErrorHandler<IPlacementRunnable>> errorHandler)
    : categoryProvider(std::move(categoryProvider)),
      mediatorRepository(std::move(mediatorRepository)),
      errorHandler(std::move(errorHandler)) {}

Coroutine SinglePlacementRunnerNonBreakableOnly::Run(std::shared_ptr<IPlacementRunnable> runnable, EnumeratorResult<bool>) {
    // The category is looked up for every runnable, but the mediator is fetched only for one that
    // has the no-break form.
    PlacementCategory category = categoryProvider->GetCategoryForRunnable(*runnable);
    if (auto noBreak = std::dynamic_pointer_cast<IPlacementRunnableNoBreak>(runnable)) {
        std::shared_ptr<IPlacementViewMediator> mediator = mediatorRepository->GetForCategory(category);
        co_yield noBreak->Run(mediator);
    } else {
        errorHandler->HandleError(*runnable);
    }
}

PlacementRunnableTypeMismatchHandler::PlacementRunnableTypeMismatchHandler(
    std::shared_ptr<IPlacementsState> placementsState, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : placementsState(std::move(placementsState)), analytics(std::move(analytics)) {}

void PlacementRunnableTypeMismatchHandler::HandleError(const IPlacementRunnable& runnable) {
    // Reads the placement through the pointer in the current state, so this may be called only
    // during a turn, between SetState and ClearState in RunPlacement. Both single-runnable runners
    // call it inside that span.
    LogPlacementClientError(*analytics, "PlacementRunnableTypeMismatch", runnable.ID(),
                            placementsState->GetCurrentState().PlacementIdentifier->ID());
}

}  // namespace placements
