// The runners that execute one placement: reset the run's counts, run the unskippable runnables,
// then, unless one broke the flow, the skippable ones under the view limits.
//
// Lifetime: every runner is a member of the placement system, which lives for the whole game; each
// Run coroutine uses its runner through `this`, so the system must outlive the coroutines it hands
// out. Identifiers are statics and always outlive them.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/screens/placements/ViewLimits.h"

#include <memory>
#include <string>

namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace placements {

class IBreakablePlacementRunner {
public:
    virtual ~IBreakablePlacementRunner() = default;
    // Sets wasFlowBroken to true when a runnable broke the flow; never sets it to false.
    [[nodiscard]] virtual Fibers::Coroutine Run(const BreakablePlacementIdentifier& placement,
                                                Fibers::EnumeratorResult<bool> wasFlowBroken) = 0;
};

class INonBreakablePlacementRunner {
public:
    virtual ~INonBreakablePlacementRunner() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(const NonBreakablePlacementIdentifier& placement) = 0;
};

class IPlacementRunner : public IBreakablePlacementRunner, public INonBreakablePlacementRunner, public IViewLimitOverrider {
public:
    using IBreakablePlacementRunner::Run;
    using INonBreakablePlacementRunner::Run;
    // The running runnable's ID; empty when none runs.
    virtual std::string RunningPlacementId() const = 0;
};

class ISinglePlacementRunner {
public:
    virtual ~ISinglePlacementRunner() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<IPlacementRunnable> runnable,
                                                Fibers::EnumeratorResult<bool> wasFlowBroken) = 0;
};

// A blocked placement runs nothing and keeps the counts of the previous run.
class PlacementRunner : public IPlacementRunner {
public:
    PlacementRunner(std::shared_ptr<IViewLimitOverrider> viewLimitOverrider,
                    std::shared_ptr<IBreakablePlacementRunner> breakableRunner,
                    std::shared_ptr<INonBreakablePlacementRunner> nonBreakableRunner,
                    std::shared_ptr<IPlacementsState> placementsState,
                    std::shared_ptr<IPlacementsEnabledStateReader> enabledState);
    Fibers::Coroutine Run(const BreakablePlacementIdentifier& placement, Fibers::EnumeratorResult<bool> wasFlowBroken) override;
    Fibers::Coroutine Run(const NonBreakablePlacementIdentifier& placement) override;
    std::string RunningPlacementId() const override;
    void SetOverrideCategoryViewLimit(PlacementCategory category, int viewLimit) override;
    void RemoveOverrideCategoryViewLimit(PlacementCategory category) override;

private:
    std::shared_ptr<IViewLimitOverrider> viewLimitOverrider;
    std::shared_ptr<IBreakablePlacementRunner> breakableRunner;
    std::shared_ptr<INonBreakablePlacementRunner> nonBreakableRunner;
    std::shared_ptr<IPlacementsState> placementsState;
    std::shared_ptr<IPlacementsEnabledStateReader> enabledState;
};

class BreakablePlacementRunner : public IBreakablePlacementRunner {
public:
    BreakablePlacementRunner(std::shared_ptr<IViewShownCountResetter> viewShownCountResetter,
                             std::shared_ptr<IBreakablePlacementRunner> unskippablesRunner,
                             std::shared_ptr<IBreakablePlacementRunner> skippablesRunner);
    Fibers::Coroutine Run(const BreakablePlacementIdentifier& placement, Fibers::EnumeratorResult<bool> wasFlowBroken) override;

private:
    std::shared_ptr<IViewShownCountResetter> viewShownCountResetter;
    std::shared_ptr<IBreakablePlacementRunner> unskippablesRunner;
    std::shared_ptr<IBreakablePlacementRunner> skippablesRunner;
};

// The shared part of the four phase runners: the list of one behaviour, taken once when the phase
// starts, and the per-runnable turn that names the runnable in the placements state.
class PlacementPhaseRunner {
protected:
    PlacementPhaseRunner(std::shared_ptr<IPlacementRunnableRegistry> registry, std::shared_ptr<IPlacementsState> placementsState,
                         std::shared_ptr<ISinglePlacementRunner> singleRunner,
                         std::shared_ptr<ISkippablePlacementChecker> skippableChecker = nullptr);
    Fibers::Coroutine RunPhase(const PlacementIdentifier& placement, PlacementBehavior behavior,
                               Fibers::EnumeratorResult<bool> wasFlowBroken, bool stopOnBreak);
    Fibers::Coroutine RunPlacement(const PlacementIdentifier& placement, std::shared_ptr<IPlacementRunnable> runnable,
                                   Fibers::EnumeratorResult<bool> breakFlow);

private:
    std::shared_ptr<IPlacementRunnableRegistry> registry;
    std::shared_ptr<IPlacementsState> placementsState;
    std::shared_ptr<ISinglePlacementRunner> singleRunner;
    std::shared_ptr<ISkippablePlacementChecker> skippableChecker;  // none for the unskippable phases
};

class BreakablePlacementRunnerForUnskippables : public IBreakablePlacementRunner, private PlacementPhaseRunner {
public:
    BreakablePlacementRunnerForUnskippables(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                            std::shared_ptr<IPlacementsState> placementsState,
                                            std::shared_ptr<ISinglePlacementRunner> singleRunner);
    Fibers::Coroutine Run(const BreakablePlacementIdentifier& placement, Fibers::EnumeratorResult<bool> wasFlowBroken) override;
};

class BreakablePlacementRunnerForSkippables : public IBreakablePlacementRunner, private PlacementPhaseRunner {
public:
    BreakablePlacementRunnerForSkippables(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                          std::shared_ptr<IPlacementsState> placementsState,
                                          std::shared_ptr<ISinglePlacementRunner> singleRunner,
                                          std::shared_ptr<ISkippablePlacementChecker> skippableChecker);
    Fibers::Coroutine Run(const BreakablePlacementIdentifier& placement, Fibers::EnumeratorResult<bool> wasFlowBroken) override;
};

class NonBreakablePlacementRunnerForUnskippables : public INonBreakablePlacementRunner, private PlacementPhaseRunner {
public:
    NonBreakablePlacementRunnerForUnskippables(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                               std::shared_ptr<IPlacementsState> placementsState,
                                               std::shared_ptr<ISinglePlacementRunner> singleRunner);
    Fibers::Coroutine Run(const NonBreakablePlacementIdentifier& placement) override;
};

class NonBreakablePlacementRunnerForSkippables : public INonBreakablePlacementRunner, private PlacementPhaseRunner {
public:
    NonBreakablePlacementRunnerForSkippables(std::shared_ptr<IPlacementRunnableRegistry> registry,
                                             std::shared_ptr<IPlacementsState> placementsState,
                                             std::shared_ptr<ISinglePlacementRunner> singleRunner,
                                             std::shared_ptr<ISkippablePlacementChecker> skippableChecker);
    Fibers::Coroutine Run(const NonBreakablePlacementIdentifier& placement) override;
};

class NonBreakablePlacementRunner : public INonBreakablePlacementRunner {
public:
    NonBreakablePlacementRunner(std::shared_ptr<IViewShownCountResetter> viewShownCountResetter,
                                std::shared_ptr<NonBreakablePlacementRunnerForUnskippables> unskippablesRunner,
                                std::shared_ptr<NonBreakablePlacementRunnerForSkippables> skippablesRunner);
    Fibers::Coroutine Run(const NonBreakablePlacementIdentifier& placement) override;

private:
    std::shared_ptr<IViewShownCountResetter> viewShownCountResetter;
    std::shared_ptr<NonBreakablePlacementRunnerForUnskippables> unskippablesRunner;
    std::shared_ptr<NonBreakablePlacementRunnerForSkippables> skippablesRunner;
};

// Runs the no-break form when the runnable has it (first, so a runnable with both forms never
// breaks), else the can-break form; a runnable with neither goes to the error handler.
class SinglePlacementRunnerAny : public ISinglePlacementRunner {
public:
    SinglePlacementRunnerAny(std::shared_ptr<IRunnableCategoryProvider> categoryProvider,
                             std::shared_ptr<IPlacementViewMediatorRepository> mediatorRepository,
                             std::shared_ptr<IErrorHandler<IPlacementRunnable>> errorHandler);
    Fibers::Coroutine Run(std::shared_ptr<IPlacementRunnable> runnable, Fibers::EnumeratorResult<bool> wasFlowBroken) override;

private:
    std::shared_ptr<IRunnableCategoryProvider> categoryProvider;
    std::shared_ptr<IPlacementViewMediatorRepository> mediatorRepository;
    std::shared_ptr<IErrorHandler<IPlacementRunnable>> errorHandler;
};

// Runs only the no-break form; any other runnable goes to the error handler. wasFlowBroken is ignored.
class SinglePlacementRunnerNonBreakableOnly : public ISinglePlacementRunner {
public:
    SinglePlacementRunnerNonBreakableOnly(std::shared_ptr<IRunnableCategoryProvider> categoryProvider,
                                          std::shared_ptr<IPlacementViewMediatorRepository> mediatorRepository,
                                          std::shared_ptr<IErrorHandler<IPlacementRunnable>> errorHandler);
    Fibers::Coroutine Run(std::shared_ptr<IPlacementRunnable> runnable, Fibers::EnumeratorResult<bool> wasFlowBroken) override;

private:
    std::shared_ptr<IRunnableCategoryProvider> categoryProvider;
    std::shared_ptr<IPlacementViewMediatorRepository> mediatorRepository;
    std::shared_ptr<IErrorHandler<IPlacementRunnable>> errorHandler;
};

// Logs "PlacementRunnableTypeMismatch" with the runnable's ID and the running placement's ID.
class PlacementRunnableTypeMismatchHandler : public IErrorHandler<IPlacementRunnable> {
public:
    PlacementRunnableTypeMismatchHandler(std::shared_ptr<IPlacementsState> placementsState,
                                         std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    void HandleError(const IPlacementRunnable& runnable) override;

private:
    std::shared_ptr<IPlacementsState> placementsState;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

// The two chains' handlers behave alike; they stay two classes so each chain names its own.
class SinglePlacementRunnerAnyErrorHandler final : public PlacementRunnableTypeMismatchHandler {
public:
    using PlacementRunnableTypeMismatchHandler::PlacementRunnableTypeMismatchHandler;
};
class SinglePlacementRunnerNonBreakableOnlyErrorHandler final : public PlacementRunnableTypeMismatchHandler {
public:
    using PlacementRunnableTypeMismatchHandler::PlacementRunnableTypeMismatchHandler;
};

}  // namespace placements
