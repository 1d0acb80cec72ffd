// The season on the saga game's own screens: the progression bar, the countdown and the tutorial
// listener that authors place on them, each served by one controller made at composition that takes
// every instance of its component as its object is created or enabled; the season pass tutorial's
// run condition and status, and its veto on points until the tutorial was seen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/tutorials/TutorialDefinition.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "runtime/util/time/DateTime.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIFillModifier;
class UILabel;
}  // namespace OmbrelUI
namespace VantrelModules::ViewTutorials {
class ITutorialPersistence;
class ITutorials;
}  // namespace VantrelModules::ViewTutorials

namespace VantrelModules::SeasonPass {

inline constexpr std::string_view kSeasonPassTutorialConditionId = "SeasonPassTutorial";

// Points towards the next stage. Its parts are found by the child names "ProgressBarText" and
// "ProgressBarFiller" when the template leaves them unset.
// A button on the bar's own object that names no receiver sends its tap here ("ProgressBarClicked").
class SeasonPassProgressionBar final : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SeasonPassProgressionBar";
    static constexpr float kAnimationDuration = 1.0f;

    SeasonPassProgressionBar();

    engine::Ref<OmbrelUI::UILabel> progressBarText;
    engine::Ref<OmbrelUI::UIFillModifier> progressBarFiller;

    engine::EventView<> ProgressionBarClicked() { return clicked; }
    // "current/target" at once; then the label counts up from 0 and the fill grows from 0 over a second.
    void UpdateProgressBar(int currentPoints, int targetPoints);
    // The translated "Completed", full.
    void MarkAsCompleted();
    void TriggerProgressBarClicked() { clicked.Invoke(); }
    // The tap handler.
    void ProgressBarClicked() { clicked.Invoke(); }
    bool IsAnimating() const { return !fiber.IsTerminated(); }

protected:
    void Awake() override;
    void OnDisable() override { fiber.Terminate(); }

private:
    static Fibers::Coroutine Animate(engine::Ref<SeasonPassProgressionBar> self, int current, int target, float fill);
    engine::Event<> clicked;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// The season's countdown label: its own label, else the child "TimerText"'s.
class SeasonPassTimer final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassTimer";
    engine::Ref<OmbrelUI::UILabel> timerText;
    void UpdateTimerLabel(const std::string& timeText);
    // What it was last given, also without a label.
    const std::string& Text() const { return text; }

protected:
    void Awake() override;

private:
    std::string text;
};

class SeasonPassTutorialListener final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassTutorialListener";
    bool IsRunningTutorial = false;
};

class ISeasonPassTutorialStatusQuerier {
public:
    virtual ~ISeasonPassTutorialStatusQuerier() = default;
    virtual bool HasSeenTutorial() = 0;
    virtual bool IsRunningTutorial() = 0;
};

// Over the tutorial database's first definition whose condition id is "SeasonPassTutorial"; without
// one the tutorial counts as seen.
class SeasonPassTutorialStatusQuerier final : public ISeasonPassTutorialStatusQuerier {
public:
    SeasonPassTutorialStatusQuerier(std::shared_ptr<ViewTutorials::ITutorialDatabase> database,
                                    std::shared_ptr<ViewTutorials::ITutorialPersistence> persistence,
                                    std::shared_ptr<ViewTutorials::ITutorials> tutorials);
    bool HasSeenTutorial() override;
    bool IsRunningTutorial() override;

private:
    std::shared_ptr<ViewTutorials::TutorialDefinition> Definition() const;
    std::shared_ptr<ViewTutorials::ITutorialDatabase> database;
    std::shared_ptr<ViewTutorials::ITutorialPersistence> persistence;
    std::shared_ptr<ViewTutorials::ITutorials> tutorials;
};

// The tutorial's run condition, filed under "SeasonPassTutorial" by its type's attribute.
class SeasonPassForSagaTutorial final : public ViewTutorials::ITutorialCondition {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassForSagaTutorial";
    static void Describe(core::reflection::Registry& registry);
    SeasonPassForSagaTutorial(std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<SeasonPassConfigGetter> config,
                              std::shared_ptr<ISeasonPassProgression> progression);
    // A running, enabled season; the tutorial switched on; stage 1's free reward not collected.
    bool CanRun() override;

private:
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<SeasonPassConfigGetter> config;
    std::shared_ptr<ISeasonPassProgression> progression;
};

// No points until the tutorial was seen or stage 1's free reward collected.
class TutorialPlayLevelContextProvider final : public ISeasonPassPlayLevelContextProvider {
public:
    TutorialPlayLevelContextProvider(std::shared_ptr<ISeasonPassTutorialStatusQuerier> querier, std::shared_ptr<ISeasonPassProgression> progression)
        : querier(std::move(querier)), progression(std::move(progression)) {}
    bool ShouldCountPoints() override { return querier->HasSeenTutorial() || progression->HasCollectedFreeReward(1); }

private:
    std::shared_ptr<ISeasonPassTutorialStatusQuerier> querier;
    std::shared_ptr<ISeasonPassProgression> progression;
};

// Lifetime: the controllers live for the run; their fibers are members, so their loops end with them.
class SeasonPassProgressionBarController final : public widgets::ComponentLifecycleHandler<SeasonPassProgressionBar> {
public:
    SeasonPassProgressionBarController(std::shared_ptr<ISeasonPassProgression> progression,
                                       std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                       std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory);
    SeasonPassProgressionBar* ServedBar() const { return bar.Get(); }
    void UpdateProgressBar(SeasonPassProgressionBar& target);

protected:
    void InitializeComponent(SeasonPassProgressionBar* component) override;
    void TeardownComponent(SeasonPassProgressionBar* component) override;

private:
    void OnProgressionBarClicked();
    static Fibers::Coroutine ShowPointsInfo(std::shared_ptr<ISeasonPassViewControllersFactory> factory);
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    engine::Ref<SeasonPassProgressionBar> bar;
    engine::Subscription clicked;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

class SeasonPassTimerController final : public widgets::ComponentLifecycleHandler<SeasonPassTimer> {
public:
    static constexpr const char* kEnded = "Ended";
    explicit SeasonPassTimerController(std::shared_ptr<ISeasonPassFeatureHandler> featureHandler);
    // The whole seconds left until `end`, days detailed, or the translated "Ended".
    static std::string TimeText(runtime::util::DateTime now, runtime::util::DateTime end);
    bool IsUpdating() const { return !fiber.IsTerminated(); }
    std::size_t TimerCount() const { return timers.size(); }

protected:
    void InitializeComponent(SeasonPassTimer* component) override;
    void TeardownComponent(SeasonPassTimer* component) override;

private:
    static Fibers::Coroutine UpdateLoop(SeasonPassTimerController* self);
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::vector<engine::Ref<SeasonPassTimer>> timers;
    runtime::util::DateTime endTime;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

class SeasonPassTutorialListenerController final : public widgets::ComponentLifecycleHandler<SeasonPassTutorialListener> {
public:
    explicit SeasonPassTutorialListenerController(std::shared_ptr<ISeasonPassTutorialStatusQuerier> querier);

protected:
    void InitializeComponent(SeasonPassTutorialListener* component) override;
    void TeardownComponent(SeasonPassTutorialListener* component) override;

private:
    static Fibers::Coroutine Watch(SeasonPassTutorialListenerController* self, engine::Ref<SeasonPassTutorialListener> listener);
    std::shared_ptr<ISeasonPassTutorialStatusQuerier> querier;
    bool componentInitialized = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

struct SeasonPassVisualsForSagaServices {
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider;
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassPlayLevelContext> playLevelContext;
    std::shared_ptr<SeasonPassConfigGetter> config;
    std::shared_ptr<ViewTutorials::ITutorialConditionRegistry> tutorialConditionRegistry;
    std::shared_ptr<ViewTutorials::ITutorials> tutorials;
    std::shared_ptr<ViewTutorials::ITutorialPersistence> tutorialPersistence;
    // None: the "TutorialsDatabase" resource of the current engine.
    std::shared_ptr<ViewTutorials::ITutorialDatabase> tutorialDatabase;
};

// The controllers live only through their life-cycle subscriptions, so the system keeps them.
struct SeasonPassVisualsForSagaSystem {
    std::shared_ptr<ISeasonPassTutorialStatusQuerier> TutorialStatusQuerier;
    std::shared_ptr<SeasonPassProgressionBarController> ProgressionBarController;
    std::shared_ptr<SeasonPassTimerController> TimerController;
    std::shared_ptr<SeasonPassTutorialListenerController> TutorialListenerController;
    std::shared_ptr<TutorialPlayLevelContextProvider> PointsVeto;
};

// The bar and timer controllers; the tutorial condition (registered); the status querier over the
// tutorial database; the listener controller; the points veto (added to the play-level context).
// std::invalid_argument naming the first service missing.
SeasonPassVisualsForSagaSystem BuildSeasonPassVisualsForSaga(const SeasonPassVisualsForSagaServices& services);

void RegisterSeasonPassVisualsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
