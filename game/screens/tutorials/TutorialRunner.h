// The engine of the view tutorials: the start and end notifications, the runner that plays one
// tutorial step by step, the service that starts a tutorial when it can run (one at a time) and
// the auto invoker that tries a start at every push and pop of the view stack.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/screens/tutorials/TutorialChecks.h"
#include "game/screens/tutorials/TutorialDefinition.h"
#include "game/screens/tutorials/TutorialRegistries.h"

#include <map>
#include <memory>
#include <string>

namespace OmbrelUI {
class IUIView;
class IUIViewManager;
}  // namespace OmbrelUI

namespace VantrelModules::ViewTutorials {

class ITutorialPersistence;
class ITutorialStepContentController;
class ITutorialViewQuery;

class ITutorialEvents {
public:
    virtual ~ITutorialEvents() = default;
    virtual void TutorialStarted(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void TutorialEnded(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void StepStarted(const ITutorialStep& tutorialStep) = 0;
    virtual void StepEnded(const ITutorialStep& tutorialStep) = 0;
};

// Tells the registered handlers, in the order they were added.
class TutorialEvents final : public ITutorialEvents {
public:
    TutorialEvents(std::shared_ptr<ITutorialEventHandlerRegistry<TutorialDefinition>> definitionHandlers,
                   std::shared_ptr<ITutorialEventHandlerRegistry<ITutorialStep>> stepHandlers)
        : definitionHandlers(std::move(definitionHandlers)), stepHandlers(std::move(stepHandlers)) {}
    void TutorialStarted(const TutorialDefinition& tutorialDefinition) override;
    void TutorialEnded(const TutorialDefinition& tutorialDefinition) override;
    void StepStarted(const ITutorialStep& tutorialStep) override;
    void StepEnded(const ITutorialStep& tutorialStep) override;

private:
    std::shared_ptr<ITutorialEventHandlerRegistry<TutorialDefinition>> definitionHandlers;
    std::shared_ptr<ITutorialEventHandlerRegistry<ITutorialStep>> stepHandlers;
};

// Tells the view event handler named by the definition's `tutorialEventsId` with the view that
// was topmost when the tutorial started.
class TutorialViewEvents final : public ITutorialEventHandler<TutorialDefinition> {
public:
    TutorialViewEvents(std::shared_ptr<ITutorialViewEventHandlerRegistry> viewEventHandlers,
                       std::shared_ptr<OmbrelUI::IUIViewManager> viewManager)
        : viewEventHandlers(std::move(viewEventHandlers)), viewManager(std::move(viewManager)) {}
    void OnStarted(const TutorialDefinition& definition) override;
    void OnEnded(const TutorialDefinition& definition) override;

private:
    std::shared_ptr<ITutorialViewEventHandlerRegistry> viewEventHandlers;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    // The topmost view at the start, by the handle of its component (none once it is destroyed).
    engine::Ref<engine::Component> topViewComponent;
    OmbrelUI::IUIView* topView = nullptr;
};

class ITutorialRunner {
public:
    virtual ~ITutorialRunner() = default;
    virtual engine::EventView<const std::shared_ptr<TutorialDefinition>&> OnTutorialCompleted() = 0;
    // Plays the tutorial; the coroutine keeps the runner and the definition alive.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<TutorialDefinition> tutorialDefinition) = 0;
};

// Made new for every run.
class TutorialRunner final : public ITutorialRunner, public std::enable_shared_from_this<TutorialRunner> {
public:
    // Both are the module's and outlive every runner.
    TutorialRunner(std::shared_ptr<ITutorialStepContentController> stepContentController, std::shared_ptr<ITutorialEvents> tutorialEvents)
        : stepContentController(std::move(stepContentController)), tutorialEvents(std::move(tutorialEvents)) {}
    engine::EventView<const std::shared_ptr<TutorialDefinition>&> OnTutorialCompleted() override { return onTutorialCompleted; }
    // The start notification, then for each step its start, the step on screen and its end; then
    // OnTutorialCompleted, and as the coroutine exits the end notification.
    Fibers::Coroutine Run(std::shared_ptr<TutorialDefinition> tutorialDefinition) override;

private:
    static Fibers::Coroutine Play(std::shared_ptr<TutorialRunner> self, std::shared_ptr<TutorialDefinition> tutorialDefinition);

    std::shared_ptr<ITutorialStepContentController> stepContentController;
    std::shared_ptr<ITutorialEvents> tutorialEvents;
    engine::Event<const std::shared_ptr<TutorialDefinition>&> onTutorialCompleted;
};

class ITutorialRunnerFactory {
public:
    virtual ~ITutorialRunnerFactory() = default;
    virtual std::shared_ptr<ITutorialRunner> CreateTutorialRunner() = 0;
};

class TutorialRunnerFactory final : public ITutorialRunnerFactory {
public:
    TutorialRunnerFactory(std::shared_ptr<ITutorialStepContentController> stepContentController, std::shared_ptr<ITutorialEvents> tutorialEvents)
        : stepContentController(std::move(stepContentController)), tutorialEvents(std::move(tutorialEvents)) {}
    std::shared_ptr<ITutorialRunner> CreateTutorialRunner() override {
        return std::make_shared<TutorialRunner>(stepContentController, tutorialEvents);
    }

private:
    std::shared_ptr<ITutorialStepContentController> stepContentController;
    std::shared_ptr<ITutorialEvents> tutorialEvents;
};

class ITutorials {
public:
    virtual ~ITutorials() = default;
    // None while no tutorial runs.
    virtual std::shared_ptr<TutorialDefinition> RunningTutorial() const = 0;
    virtual bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) = 0;
    // Starts it when it can run; otherwise does nothing. The first step runs before this returns.
    virtual void TryToRunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) = 0;
};

// Only one tutorial runs at a time, on the module's own fiber.
class Tutorials final : public ITutorials {
public:
    // The fiber is normally of the update bucket; the view-event-handler and data-provider
    // registries reach models only through OnTutorialWillStart.
    Tutorials(std::unique_ptr<Fibers::Fiber> fiber, std::shared_ptr<ITutorialPersistence> persistence,
              std::shared_ptr<ITutorialRunnerFactory> runnerFactory, std::shared_ptr<ITutorialCanRunChecker> canRunChecker,
              std::shared_ptr<ITutorialModelRegistry> modelRegistry, std::shared_ptr<ITutorialViewEventHandlerRegistry> viewEventHandlers,
              std::shared_ptr<ITutorialDataProviderRegistry> dataProviders);
    Tutorials(const Tutorials&) = delete;
    Tutorials& operator=(const Tutorials&) = delete;
    // The fiber goes first, so that a tutorial still running ends before what it uses.
    ~Tutorials() override;

    std::shared_ptr<TutorialDefinition> RunningTutorial() const override { return runningTutorial; }
    bool CanRunTutorialDefinition(const TutorialDefinition& tutorialDefinition) override;
    void TryToRunTutorialDefinition(const std::shared_ptr<TutorialDefinition>& tutorialDefinition) override;
    Fibers::Fiber& Fiber() { return *fiber; }

private:
    void Finalize(const std::shared_ptr<TutorialDefinition>& tutorialDefinition);

    std::unique_ptr<Fibers::Fiber> fiber;
    std::shared_ptr<ITutorialPersistence> persistence;
    std::shared_ptr<ITutorialRunnerFactory> runnerFactory;
    std::shared_ptr<ITutorialCanRunChecker> canRunChecker;
    std::shared_ptr<ITutorialModelRegistry> modelRegistry;
    std::shared_ptr<ITutorialViewEventHandlerRegistry> viewEventHandlers;
    std::shared_ptr<ITutorialDataProviderRegistry> dataProviders;
    std::shared_ptr<TutorialDefinition> runningTutorial;
    engine::Subscription runnerCompleted;
};

// A view that needs time before a tutorial may look at it raises OnViewReady once it is ready.
// No view of the game implements it.
class ITutorialViewReady {
public:
    virtual ~ITutorialViewReady() = default;
    virtual engine::EventView<> OnViewReady() = 0;
    virtual void ViewIsReadyForTutorial() = 0;
};

// Tries a start at every push and pop of the view stack.
class TutorialAutoInvoker final {
public:
    // The view query outlives the invoker (the module keeps both).
    TutorialAutoInvoker(std::shared_ptr<ITutorials> tutorials, std::shared_ptr<ITutorialRegistry> tutorialRegistry,
                        ITutorialViewQuery& viewQuery, std::shared_ptr<ITutorialsEnabledStateReader> enabledState);
    TutorialAutoInvoker(const TutorialAutoInvoker&) = delete;
    TutorialAutoInvoker& operator=(const TutorialAutoInvoker&) = delete;

    // Nothing while a tutorial runs; otherwise the first candidate that can run is started.
    void TryToStartTutorial();

private:
    void OnViewChanged(OmbrelUI::IUIView* view);

    std::shared_ptr<ITutorials> tutorials;
    std::shared_ptr<ITutorialRegistry> tutorialRegistry;
    std::shared_ptr<ITutorialsEnabledStateReader> enabledState;
    engine::Subscription viewCreated;
    engine::Subscription viewDestroyed;
    // The start attempt on each ready-deferring view's OnViewReady, once per view.
    std::map<const ITutorialViewReady*, engine::Subscription> viewReady;
};

}  // namespace VantrelModules::ViewTutorials
