/*
 * Starts tutorials, plays them step by step and reports their progress. A change of the view stack
 * reaches TutorialAutoInvoker, which offers candidates to Tutorials; Tutorials makes a runner,
 * subscribes to its completion and starts its coroutine on the fiber. The runner hands each step
 * to the step content controller and notifies through TutorialEvents. Completion returns to
 * Tutorials::Finalize, which clears `runningTutorial`, the field that keeps a second tutorial from
 * starting.
 */
#include "game/screens/tutorials/TutorialRunner.h"

#include "engine/scene/Component.h"
#include "engine/scene/ObjectCast.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "game/screens/tutorials/TutorialViewQuery.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace VantrelModules::ViewTutorials {

void TutorialEvents::TutorialStarted(const TutorialDefinition& tutorialDefinition) {
    if (!definitionHandlers) return;
    // A copy: a handler may add another while it is told.
    const auto handlers = definitionHandlers->GetRegisteredTutorialEventHandlers();
    for (const auto& handler : handlers) handler->OnStarted(tutorialDefinition);
}

void TutorialEvents::TutorialEnded(const TutorialDefinition& tutorialDefinition) {
    if (!definitionHandlers) return;
    // Fetched anew, so a handler added while the tutorial ran is told of the end without having
    // been told of the start.
    const auto handlers = definitionHandlers->GetRegisteredTutorialEventHandlers();
    for (const auto& handler : handlers) handler->OnEnded(tutorialDefinition);
}

void TutorialEvents::StepStarted(const ITutorialStep& tutorialStep) {
    if (!stepHandlers) return;
    const auto handlers = stepHandlers->GetRegisteredTutorialEventHandlers();
    for (const auto& handler : handlers) handler->OnStarted(tutorialStep);
}

void TutorialEvents::StepEnded(const ITutorialStep& tutorialStep) {
    if (!stepHandlers) return;
    const auto handlers = stepHandlers->GetRegisteredTutorialEventHandlers();
    for (const auto& handler : handlers) handler->OnEnded(tutorialStep);
}

void TutorialViewEvents::OnStarted(const TutorialDefinition& definition) {
    topView = viewManager ? viewManager->GetTopLayerView() : nullptr;
    // The raw pointer alone cannot tell whether the view still exists, so the component handle is
    // kept beside it. The cast gives null for no view or for a view that is not a component, and
    // OnEnded then passes none.
    topViewComponent = dynamic_cast<engine::Component*>(topView);
    if (!viewEventHandlers) return;
    if (std::shared_ptr<ITutorialViewEventHandler> handler = viewEventHandlers->GetEventHandlerById(definition.tutorialEventsId))
        handler->OnTutorialStarted(topView);
}

void TutorialViewEvents::OnEnded(const TutorialDefinition& definition) {
    // The view may have gone while the tutorial ran; the handler then gets none.
    OmbrelUI::IUIView* view = topViewComponent ? topView : nullptr;
    if (!viewEventHandlers) return;
    if (std::shared_ptr<ITutorialViewEventHandler> handler = viewEventHandlers->GetEventHandlerById(definition.tutorialEventsId))
        handler->OnTutorialEnded(view);
}

Fibers::Coroutine TutorialRunner::Run(std::shared_ptr<TutorialDefinition> tutorialDefinition) {
    // shared_from_this needs a runner owned by a shared_ptr, as the factory makes it; otherwise it
    // throws std::bad_weak_ptr.
    return Play(shared_from_this(), std::move(tutorialDefinition));
}

// Static, with the runner as a parameter: coroutine parameters live in the coroutine's frame, so
// both objects last as long as it does. The definition must not be null.
Fibers::Coroutine TutorialRunner::Play(std::shared_ptr<TutorialRunner> self, std::shared_ptr<TutorialDefinition> tutorialDefinition) {
    self->tutorialEvents->TutorialStarted(*tutorialDefinition);
    // A copy of the list: the steps stay as they were when the tutorial started.
    const std::vector<std::shared_ptr<TutorialStep>> steps = tutorialDefinition->steps;
    for (const std::shared_ptr<TutorialStep>& step : steps) {
        // An empty entry is skipped without notifications. For steps A, null, B the order is
        // tutorial start, A start, A end, B start, B end, completion, tutorial end.
        if (!step) continue;
        self->tutorialEvents->StepStarted(*step);
        co_yield self->stepContentController->Run(step);
        self->tutorialEvents->StepEnded(*step);
    }
    // Tutorials::Finalize runs inside this call, so an OnFinish record is requested and
    // `runningTutorial` is cleared before the end handlers are told.
    self->onTutorialCompleted(tutorialDefinition);
    // The end goes out as the coroutine exits, after the tutorial was finalised.
    Fibers::OnExitHandler ended = [self, tutorialDefinition] { self->tutorialEvents->TutorialEnded(*tutorialDefinition); };
    co_yield Fibers::OnExit(std::move(ended));
}

Tutorials::Tutorials(std::unique_ptr<Fibers::Fiber> fiber, std::shared_ptr<ITutorialPersistence> persistence,
                     std::shared_ptr<ITutorialRunnerFactory> runnerFactory, std::shared_ptr<ITutorialCanRunChecker> canRunChecker,
                     std::shared_ptr<ITutorialModelRegistry> modelRegistry,
                     std::shared_ptr<ITutorialViewEventHandlerRegistry> viewEventHandlers,
                     std::shared_ptr<ITutorialDataProviderRegistry> dataProviders)
    : fiber(std::move(fiber)),
      persistence(std::move(persistence)),
      runnerFactory(std::move(runnerFactory)),
      canRunChecker(std::move(canRunChecker)),
      modelRegistry(std::move(modelRegistry)),
      viewEventHandlers(std::move(viewEventHandlers)),
      dataProviders(std::move(dataProviders)) {
    // The parameters have the members' names and are already moved from, so the test needs
    // `this->`. The other dependencies may be null and are checked where they are used.
    if (!this->fiber || !this->runnerFactory || !this->canRunChecker)
        throw std::invalid_argument("Tutorials needs a fiber, a runner factory and a can-run checker");
}

Tutorials::~Tutorials() {
    // Unsubscribed first, so that tearing down the fiber cannot call Finalize on an object being
    // destroyed.
    runnerCompleted.Unsubscribe();
    fiber.reset();
}

bool Tutorials::CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) {
    if (runningTutorial) return false;
    return canRunChecker->CanRunTutorialDefinition(tutorialDefinition);
}

void Tutorials::TryToRunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) {
    if (!tutorialDefinition || !CanRunTutorialDefinition(*tutorialDefinition)) return;
    // Held by value: the caller's reference may be the running tutorial that Finalize clears.
    const std::shared_ptr<TutorialDefinition> definition = tutorialDefinition;
    std::shared_ptr<ITutorialRunner> runner = runnerFactory->CreateTutorialRunner();
    // Replaces the subscription of the previous run. It must exist before the fiber starts, or an
    // early completion would go unheard.
    runnerCompleted = runner->OnTutorialCompleted().Subscribe([this](const std::shared_ptr<TutorialDefinition>& done) { Finalize(done); });
    if (std::shared_ptr<ITutorialModel> model = modelRegistry ? modelRegistry->GetModelById(definition->tutorialModelId) : nullptr) {
        // Runs before `runningTutorial` is set, so a model that asks here still sees no running
        // tutorial.
        if (viewEventHandlers && dataProviders) model->OnTutorialWillStart(*viewEventHandlers, *dataProviders);
    }
    // Set before the start, because a tutorial without steps could complete inside Start; setting
    // it afterwards would undo the reset in Finalize and block later tutorials.
    runningTutorial = definition;
    fiber->Start(runner->Run(definition));
    // Uses the local `definition`, since `runningTutorial` may already be empty here.
    if (definition->persistBehaviour == TutorialPersistBehaviour::OnStart && persistence)
        persistence->AddCompletedTutorial(definition->persistId);
}

void Tutorials::Finalize(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) {
    if (tutorialDefinition && tutorialDefinition->persistBehaviour == TutorialPersistBehaviour::OnFinish && persistence)
        persistence->AddCompletedTutorial(tutorialDefinition->persistId);
    runningTutorial.reset();
}

TutorialAutoInvoker::TutorialAutoInvoker(std::shared_ptr<ITutorials> tutorials, std::shared_ptr<ITutorialRegistry> tutorialRegistry,
                                         ITutorialViewQuery& viewQuery, std::shared_ptr<ITutorialsEnabledStateReader> enabledState)
    : tutorials(std::move(tutorials)), tutorialRegistry(std::move(tutorialRegistry)), enabledState(std::move(enabledState)) {
    if (!this->tutorials || !this->tutorialRegistry) throw std::invalid_argument("TutorialAutoInvoker needs the tutorials and their registry");
    viewCreated = viewQuery.OnViewCreated().Subscribe([this](OmbrelUI::IUIView* view) { OnViewChanged(view); });
    viewDestroyed = viewQuery.OnViewDestroyed().Subscribe([this](OmbrelUI::IUIView* view) { OnViewChanged(view); });
}

void TutorialAutoInvoker::OnViewChanged(OmbrelUI::IUIView* view) {
    // Without a state reader, tutorials count as enabled.
    if (enabledState && !enabledState->IsEnabled()) return;
    if (auto* ready = engine::ObjectCast<ITutorialViewReady>(view)) {
        // Drops entries whose subscription has ended, so that their view pointers do not pile up
        // as keys.
        std::erase_if(viewReady, [](const auto& entry) { return !entry.second.Connected(); });
        // Replacing the view's earlier subscription keeps one start attempt per view.
        viewReady[ready] = ready->OnViewReady().Subscribe([this] { TryToStartTutorial(); });
        // The attempt is left to OnViewReady; trying now would start before the view is ready.
        return;
    }
    TryToStartTutorial();
}

void TutorialAutoInvoker::TryToStartTutorial() {
    if (tutorials->RunningTutorial()) return;
    TutorialCandidates candidates = tutorialRegistry->GetTutorialsThatCanStart();
    while (std::shared_ptr<TutorialDefinition> definition = candidates.Next()) {
        // With candidates A, B and C where A cannot run, B is tried and C is not looked at.
        if (!tutorials->CanRunTutorialDefinition(*definition)) continue;
        tutorials->TryToRunTutorialDefinition(definition);
        return;
    }
}

}  // namespace VantrelModules::ViewTutorials
