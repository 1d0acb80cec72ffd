// The runner's module put together over small stand-ins: a view query whose topmost view is a
// name the test sets (pushes and pops raise its events), a step controller whose steps end when
// the test lets them, completion records in memory that count their look-ups, a configuration
// whose blacklist the test updates, and analytics that record what was logged.
#pragma once

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "game/screens/tutorials/TutorialAnalytics.h"
#include "game/screens/tutorials/TutorialChecks.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRunner.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "game/screens/tutorials/TutorialViewQuery.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tutorials_test {

using namespace VantrelModules::ViewTutorials;

// The events carry a null view, so whoever listens has to decide by name through IsViewNameOnTop;
// a test that needs a real view raises onViewCreated itself.
class NamedTopViewQuery : public ITutorialViewQuery {
public:
    // Kept apart from the stack, so a test can assign it and make a view topmost without raising
    // an event. The next Push or Pop overwrites what was assigned.
    std::string topViewName;

    // The name is in place before the event goes out, because a listener that asks for the topmost
    // view from inside the event must already see the new one.
    void Push(const std::string& name) {
        stack.push_back(name);
        topViewName = name;
        onViewCreated(nullptr);
    }
    // The pop is told after the view left: the one below is on top.
    void Pop() {
        // Needs an earlier Push: pop_back on an empty vector is undefined, and assigning
        // topViewName alone puts nothing on the stack.
        stack.pop_back();
        topViewName = stack.empty() ? std::string() : stack.back();
        onViewDestroyed(nullptr);
    }

    engine::EventView<OmbrelUI::IUIView*> OnViewCreated() override { return onViewCreated; }
    engine::EventView<OmbrelUI::IUIView*> OnViewDestroyed() override { return onViewDestroyed; }
    Fibers::Coroutine WaitForStepViewToShowOnTop(std::string, Fibers::EnumeratorResult<OmbrelUI::IUIView*>) override { co_return; }
    bool IsViewNameOnTop(const std::string& viewName) const override {
        // A piece of the top's name is enough: with MapViewDetails on top, MapView matches. The
        // test for an empty top is needed because find returns 0 for an empty search text, which
        // would otherwise count as a match with no view open.
        return !topViewName.empty() && topViewName.find(viewName) != std::string::npos;
    }
    OmbrelUI::IUIView* CreateOverlayViewInstance(const OmbrelUI::UIView&) override { return nullptr; }
    OmbrelUI::UICamera* GetCameraForView(const OmbrelUI::IUIView&) override { return nullptr; }
    Fibers::Coroutine WaitForAnyInput(bool) override { co_return; }

    engine::Event<OmbrelUI::IUIView*> onViewCreated, onViewDestroyed;
    std::vector<std::string> stack;
};

// Each step waits until the test finishes it (or ends at once with `holdSteps` false).
class HeldStepController : public ITutorialStepContentController {
public:
    bool holdSteps = true;
    // A count of permits, not a flag: one permit lets one held step end, and a permit given early
    // is kept for the next step.
    int stepsToFinish = 0;
    std::vector<std::string>* log = nullptr;

    Fibers::Coroutine Run(std::shared_ptr<ITutorialStep> step) override {
        if (log) log->push_back("run " + step->StepName());
        while (holdSteps && stepsToFinish == 0) co_yield nullptr;
        // Takes back the permit that ended this step, so one FinishStep ends one step and the next
        // starts held. Unheld steps took none; counting down for them would leave -1, and a later
        // held step would no longer wait because the loop tests for exactly 0.
        if (holdSteps) --stepsToFinish;
    }
};

class MemoryPersistence : public ITutorialPersistence {
public:
    std::set<std::string> completed;
    // Look-ups in call order, found or not. Tests read it to see which definitions were evaluated
    // at all.
    std::vector<std::string> asked;
    std::vector<std::string>* log = nullptr;

    bool HasCompletedTutorial(const std::string& id) override {
        asked.push_back(id);
        return completed.contains(id);
    }
    void AddCompletedTutorial(const std::string& id) override {
        // Logged even if the id is already in the set, so a completion recorded twice shows in the
        // log although the set hides it.
        if (log) log->push_back("completed " + id);
        completed.insert(id);
    }
    void RemoveCompletedTutorial(const std::string& id) override { completed.erase(id); }
};

// One object is both the getter and the repository, so the event and the section it announces come
// from the same place. Compose passes it to the blacklist checker in both roles.
class SettableBlacklist : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<ViewTutorialsConfiguration>,
                          public VantrelModules::Configuration::IConfigurationRepository {
public:
    std::shared_ptr<ViewTutorialsConfiguration> section = std::make_shared<ViewTutorialsConfiguration>();
    std::shared_ptr<ViewTutorialsConfiguration> Get() override { return section; }
    int GetVersion() override { return 1; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    void Update(std::vector<std::string> names) {
        // A new section replaces the old one instead of being edited in place. Whoever kept the
        // earlier pointer still holds the old names and has to call Get again.
        section = std::make_shared<ViewTutorialsConfiguration>();
        section->BlacklistedTutorials = std::move(names);
        // Raised last, so a listener that calls Get from the event reads the new names.
        updated();
    }
    engine::Event<> updated;
};

// A condition whose answer the test sets, counting the questions.
struct SwitchCondition : ITutorialCondition {
    static constexpr std::string_view QualifiedName = "TutorialsTest.SwitchCondition";
    bool answer = true;
    int asked = 0;
    bool CanRun() override {
        ++asked;
        return answer;
    }
};

// Logs the order of notifications, and what RunningTutorial read at each.
struct LoggingDefinitionHandler : ITutorialEventHandler<TutorialDefinition> {
    // Must be set before the first notification, since it is used unchecked. `tutorials` may stay
    // null, and then no suffix is added.
    std::vector<std::string>* log = nullptr;
    const ITutorials* tutorials = nullptr;
    void OnStarted(const TutorialDefinition& d) override { log->push_back("started " + d.name + Running()); }
    void OnEnded(const TutorialDefinition& d) override { log->push_back("ended " + d.name + Running()); }
    // The suffix makes the order visible in the log: "ended First" without it means the tutorial
    // had already been cleared when the end was told.
    std::string Running() const { return tutorials && tutorials->RunningTutorial() ? " (running)" : ""; }
};

// Records the registries it is handed before its tutorials start.
struct PreparingModel : ITutorialModel {
    static constexpr std::string_view QualifiedName = "TutorialsTest.PreparingModel";
    ITutorialViewEventHandlerRegistry* viewHandlers = nullptr;
    ITutorialDataProviderRegistry* providers = nullptr;
    const ITutorials* tutorials = nullptr;
    // Starts as true, so a false read later proves that OnTutorialWillStart was called and that
    // nothing was running at that moment.
    bool runningWhenAsked = true;
    // Offers no persist logic of its own; the tests still expect completions in MemoryPersistence
    // under the definition's persistId.
    std::shared_ptr<ITutorialPersistLogic> CreatePersistLogic(std::shared_ptr<TutorialSettingsGetter>, const std::string&) override {
        return nullptr;
    }
    void OnTutorialWillStart(ITutorialViewEventHandlerRegistry& v, ITutorialDataProviderRegistry& p) override {
        // Keeps addresses to compare with the fixture's registries; the model owns neither of
        // them.
        viewHandlers = &v;
        providers = &p;
        runningWhenAsked = tutorials && tutorials->RunningTutorial() != nullptr;
    }
};

// Public: the tests' case tables reach the fixture's parts.
class TutorialRunnerTest : public ::testing::Test {
public:
    // AddCondition and AddModel are given no id. The ids that definitions refer to, such as
    // Test/Switch, are attached to the classes first, and the objects are added after that.
    TutorialRunnerTest() {
        RegisterScreenTutorialsTypes(types);
        types.Class<SwitchCondition>().Attribute(TutorialConditionIdAttribute("Test/Switch"));
        types.Class<PreparingModel>().Attribute(TutorialModelIdAttribute("Test/Preparing"));
        conditions->AddCondition(std::make_shared<TutorialDisableCondition>());
        conditions->AddCondition(switchCondition);
        models->AddModel(model);
        persistence->log = &log;
        steps->log = &log;
        definitionLog->log = &log;
        definitionHandlers->AddEventHandler(std::make_shared<TutorialDefinitionAnalytics>(reporter));
        definitionHandlers->AddEventHandler(definitionLog);
        stepHandlers->AddEventHandler(std::make_shared<TutorialStepAnalytics>(reporter));
    }
    // Lets go of the invoker first, since it was built over the tutorials, and does so while the
    // query and the registries still stand. Resetting an empty pointer does nothing, so a test
    // that never called Compose ends the same way.
    ~TutorialRunnerTest() override {
        invoker.reset();
        tutorials.reset();
    }

    // Define("First", {"MapView", "ShopView"}) gives persistId First_done and the steps First.1 on
    // MapView and First.2 on ShopView. Empty viewNames give a definition without steps, and an
    // empty conditionId means no condition.
    std::shared_ptr<TutorialDefinition> Define(const std::string& name, const std::vector<std::string>& viewNames,
                                               const std::string& conditionId = {},
                                               TutorialPersistBehaviour persist = TutorialPersistBehaviour::OnFinish) {
        auto definition = std::make_shared<TutorialDefinition>();
        definition->name = name;
        definition->persistId = name + "_done";
        definition->persistBehaviour = persist;
        definition->tutorialConditionId = conditionId;
        definition->tutorialModelId = "Test/Preparing";
        for (std::size_t i = 0; i < viewNames.size(); ++i) {
            auto step = std::make_shared<TutorialStep>();
            step->stepName = name + "." + std::to_string(i + 1);
            step->viewName = viewNames[i];
            definition->steps.push_back(step);
        }
        return definition;
    }
    // Builds the module over the definitions, in the builder's order.
    void Compose(TutorialDefinitions definitions) {
        // Each part takes the ones built before it, so the order is fixed. Whatever a test wants
        // in place from the start, such as a blacklist or a completed id, can be set before this
        // call.
        database = std::make_shared<TutorialDatabase>(std::move(definitions));
        registry = std::make_shared<TutorialRegistry>(persistence, database);
        blacklistChecker = std::make_shared<TutorialBlacklistedChecker>(blacklist, *blacklist);
        canRun = std::make_shared<TutorialCanRunChecker>(conditions, persistence, query, blacklistChecker);
        auto events = std::make_shared<TutorialEvents>(definitionHandlers, stepHandlers);
        tutorials = std::make_shared<Tutorials>(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update), persistence,
                                                std::make_shared<TutorialRunnerFactory>(steps, events), canRun, models, viewHandlers,
                                                providers);
        // Raw pointers, set before the invoker exists: from then on a view event can start a
        // tutorial, and both objects read RunningTutorial during the start.
        definitionLog->tutorials = tutorials.get();
        model->tutorials = tutorials.get();
        invoker = std::make_unique<TutorialAutoInvoker>(tutorials, registry, query, enabledState);
    }
    // The tutorials' fiber is made in the Update bucket, and this engine step is what moves it on;
    // the fixture has no other call that advances it.
    void Frame() { engine.Step(); }
    // Lets the running step end and steps a frame.
    void FinishStep() {
        // The permit is given before the frame, so the waiting step sees it in that frame. The
        // following step begins in the same frame, which is why tests find its log line right
        // after this call.
        ++steps->stepsToFinish;
        Frame();
    }
    std::string Running() const { return tutorials->RunningTutorial() ? tutorials->RunningTutorial()->name : "(none)"; }
    std::vector<std::string> Logged(std::string_view eventName) const {
        std::vector<std::string> out;
        for (const auto& record : analytics->events)
            if (record.EventName == eventName) {
                // A step record gives "First.1 Started"; a record without TutorialStepName gives
                // its TutorialName, as "First". A step record must carry StepAction too, because
                // it is read without a test.
                auto name = record.Params.find("TutorialStepName");
                auto action = record.Params.find("StepAction");
                auto tutorial = record.Params.find("TutorialName");
                out.push_back(name != record.Params.end() ? name->second + " " + action->second : tutorial->second);
            }
        return out;
    }

    // Members are built in the order written and destroyed in reverse. Several initialisers use an
    // earlier member, as the registries use `types` and the reporter uses `analytics`, so moving a
    // field can break the set-up.
    engine::Engine engine;
    core::reflection::Registry types;
    std::vector<std::string> log;
    // Held by value and declared before the tutorials and the invoker, which are handed a
    // reference to it and so have to go first.
    NamedTopViewQuery query;
    std::shared_ptr<HeldStepController> steps = std::make_shared<HeldStepController>();
    std::shared_ptr<MemoryPersistence> persistence = std::make_shared<MemoryPersistence>();
    std::shared_ptr<SettableBlacklist> blacklist = std::make_shared<SettableBlacklist>();
    std::shared_ptr<SwitchCondition> switchCondition = std::make_shared<SwitchCondition>();
    std::shared_ptr<PreparingModel> model = std::make_shared<PreparingModel>();
    std::shared_ptr<TutorialConditionRegistry> conditions = std::make_shared<TutorialConditionRegistry>(types);
    std::shared_ptr<TutorialModelRegistry> models = std::make_shared<TutorialModelRegistry>(types);
    std::shared_ptr<TutorialViewEventHandlerRegistry> viewHandlers = std::make_shared<TutorialViewEventHandlerRegistry>(types);
    std::shared_ptr<TutorialDataProviderRegistry> providers = std::make_shared<TutorialDataProviderRegistry>(types);
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TutorialAnalyticsReporter> reporter = std::make_shared<TutorialAnalyticsReporter>(analytics);
    std::shared_ptr<LoggingDefinitionHandler> definitionLog = std::make_shared<LoggingDefinitionHandler>();
    std::shared_ptr<TutorialDefinitionEventHandlerRegistry> definitionHandlers = std::make_shared<TutorialDefinitionEventHandlerRegistry>();
    std::shared_ptr<TutorialStepEventHandlerRegistry> stepHandlers = std::make_shared<TutorialStepEventHandlerRegistry>();
    std::shared_ptr<TutorialsEnabledState> enabledState = std::make_shared<TutorialsEnabledState>();

    // From here on the fields are empty until Compose fills them; Running() and the direct calls
    // on `tutorials` need it to have run.
    std::shared_ptr<TutorialDatabase> database;
    std::shared_ptr<TutorialRegistry> registry;
    std::shared_ptr<TutorialBlacklistedChecker> blacklistChecker;
    std::shared_ptr<TutorialCanRunChecker> canRun;
    std::shared_ptr<Tutorials> tutorials;
    std::unique_ptr<TutorialAutoInvoker> invoker;
};

}  // namespace tutorials_test
