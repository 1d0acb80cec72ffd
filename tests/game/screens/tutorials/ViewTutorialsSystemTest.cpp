// The module as its builder composes it, over a real view manager: a tutorial whose first step
// names the shown view starts at the push, tells its view event handler with that view, and runs
// its step on screen to the end.
#include "game/screens/tutorials/ViewTutorialsSystem.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "core/reflection/Registry.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/TutorialElements.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "ui/toolkit/RegisterUIToolkitTypes.h"
#include "tests/game/screens/tutorials/TutorialFakes.h"
#include "tests/game/screens/tutorials/TutorialRunnerFixture.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace VantrelModules::ViewTutorials;
using OmbrelUI::IUIView;

// Answers every request with an empty value, whatever type is asked for, so the module under test
// is composed without any configuration section.
struct NoSections : VantrelModules::Configuration::IConfigurationRepositoryGetter {
    core::reflection::Value GetConfig(const core::reflection::TypeInfo*) override { return {}; }
};
struct Getters : VantrelModules::Configuration::IConfigurationGetterFactory {
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override {
        return std::make_shared<NoSections>();
    }
};

// Keeps the notifications in the order they arrive. The view pointers are borrowed and only
// compared for identity, never followed.
struct RecordingViewEvents : ITutorialViewEventHandler {
    static constexpr std::string_view QualifiedName = "TutorialsTest.RecordingViewEvents";
    std::vector<std::pair<std::string, IUIView*>> told;
    void OnTutorialStarted(IUIView* view) override { told.emplace_back("started", view); }
    void OnTutorialEnded(IUIView* view) override { told.emplace_back("ended", view); }
};

// Registers its view event handler before its first tutorial starts, as a feature's model does.
struct HandlerModel : DefaultTutorialModel {
    static constexpr std::string_view QualifiedName = "TutorialsTest.HandlerModel";
    std::shared_ptr<RecordingViewEvents> handler = std::make_shared<RecordingViewEvents>();
    // OnTutorialWillStart may be called for more than one start. The flag keeps the handler from
    // being added twice, which could make one start leave two entries in told.
    bool added = false;
    void OnTutorialWillStart(ITutorialViewEventHandlerRegistry& handlers, ITutorialDataProviderRegistry&) override {
        if (!added) handlers.AddEventHandler(handler);
        added = true;
    }
};

// Sets up two views, one step content and a tutorial database on disk. Each test then builds the
// module its own way: the first through the builder directly, the second through the bootstrapper.
class ViewTutorialsSystemTest : public toolkit_test::ViewsTest {
protected:
    ViewTutorialsSystemTest() {
        RegisterScreenTutorialsTypes(types);
        // These ids tie the test classes to the database below: the definition OnA names
        // "Test/ViewEvents" as its tutorialEventsId and "Test/HandlerModel" as its
        // tutorialModelId. A change to either string must be made in both places.
        types.Class<RecordingViewEvents>().Attribute(TutorialEventHandlerIdAttribute("Test/ViewEvents"));
        types.Class<HandlerModel>().Attribute(TutorialModelIdAttribute("Test/HandlerModel"));
        // Only ViewA and ViewB can be shown. OnC names ViewC, which has no template here, so that
        // definition serves for lookups and is never run.
        AddTemplate("ViewA");
        AddTemplate("ViewB");
        UseViewTable({"ViewA", "ViewB"});
        RegisterScreenTutorialsComponents(engine.registry());
        // All three definitions name this template as their step content.
        // TutorialCompleteStepOnAnyPress is the part that lets a single key press end a step.
        engine.RegisterTemplate("Content", *engine::AssetValue::Parse(R"({"name": "Content", "components": [
            {"class": "TutorialCompleteStepOnAnyPress"}, {"class": "TutorialStepContent"}]})"));
        folder = test_support::UniqueTestFolder("view-tutorials-system");
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can read it. OnB is listed ahead of OnA on purpose for the
        // push test: starting OnA when ViewA is shown proves that the view name decides, not the
        // position in the list.
        std::ofstream(folder / "TutorialsDatabase.json") << R"({"tutorialDefinitions": [
            {"name": "OnB", "persistId": "on_b", "persistBehaviour": "OnFinish", "tutorialModelId": "DefaultTutorialModel",
             "steps": [{"stepName": "B1", "viewName": "ViewB", "tutorialStepContentName": "Content"}]},
            {"name": "OnA", "persistId": "on_a", "persistBehaviour": "OnFinish", "tutorialModelId": "Test/HandlerModel",
             "tutorialEventsId": "Test/ViewEvents",
             "steps": [{"stepName": "A1", "viewName": "ViewA", "tutorialStepContentName": "Content"}]},
            {"name": "OnC", "persistId": "on_c", "persistBehaviour": "OnFinish", "tutorialModelId": "DefaultTutorialModel",
             "tutorialConditionId": "PlayButtonTutorial",
             "steps": [{"stepName": "C1", "viewName": "ViewC", "tutorialStepContentName": "Content"}]}]})";
        // Must be set before a test builds the module, because the tutorial definitions are read
        // from this folder.
        engine.application().dataPath = folder.string();
    }
    // The module goes first, while the view manager and engine of the base fixture still exist.
    // Input disabling is reached through static calls on UICamera, so whatever is left disabled
    // would carry over into the next test; the loop re-enables until nothing is outstanding.
    ~ViewTutorialsSystemTest() override {
        system.reset();
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
        // With an error code the removal reports failure instead of throwing, and an exception
        // must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The run's registry while the test lives: the module reads its identifiers there.
    core::reflection::ScopedRegistry scope;
    // Bound to the scope declared just above. Members are initialised in declaration order, so the
    // scope has to stay ahead of this reference.
    core::reflection::Registry& types = scope.Get();
    std::filesystem::path folder;
    std::shared_ptr<tutorials_test::RecordingUserSettings> settings = std::make_shared<tutorials_test::RecordingUserSettings>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<tutorials_test::SettableBlacklist> repository = std::make_shared<tutorials_test::SettableBlacklist>();
    // Stays null in the bootstrapper test, where the reset in the destructor then does nothing.
    std::shared_ptr<ViewTutorialsSystem> system;
};

TEST_F(ViewTutorialsSystemTest, APushStartsTheTutorialOfTheShownViewAndItsStepRunsToItsEnd) {
    // The manager belongs to the engine's run; the module only borrows it.
    system = std::static_pointer_cast<ViewTutorialsSystem>(
        ViewTutorialsSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](OmbrelUI::IUIViewManager*) {}), settings, analytics,
                                   std::make_shared<Getters>(), repository)
            .Build());
    // The model has to be in the registry before the view is pushed, since OnA refers to it by id
    // and starts within the first frames after the push.
    auto model = std::make_shared<HandlerModel>();
    system->ModelRegistry()->AddModel(model);
    // The disable condition is the module's own first condition.
    EXPECT_NE(system->ConditionRegistry()->GetConditionById("ViewTutorials/DisableTutorial"), nullptr);

    auto shown = manager->ShowView<toolkit_test::ViewA>();
    IUIView* view = shown->View();
    Frames(3);
    // Asserted rather than expected, because the next line reads the definition's name through the
    // pointer.
    std::shared_ptr<TutorialDefinition> running = system->Tutorials()->RunningTutorial();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->name, "OnA");
    // Exactly one entry at this point: the start has been told and the end has not.
    ASSERT_EQ(model->handler->told.size(), 1u);
    EXPECT_EQ(model->handler->told[0], std::make_pair(std::string("started"), view));
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.front().EventName, "tutorialStarted");

    // Waits up to 60 frames and leaves as soon as the content is there. The limit turns content
    // that never appears into a failed assertion instead of an endless loop.
    for (int i = 0; i < 60 && !engine.Find("Content"); ++i) Frames(1);
    ASSERT_NE(engine.Find("Content"), nullptr) << "the step's content is laid over the view";
    engine.input().TapKey(engine::KeyCode::Space);
    // The tutorial does not have to end in the frame of the key press, so up to 120 frames are
    // granted before the check.
    for (int i = 0; i < 120 && system->Tutorials()->RunningTutorial(); ++i) Frames(1);
    EXPECT_EQ(system->Tutorials()->RunningTutorial(), nullptr);
    // Completion is recorded under the persistId "on_a", not under the name "OnA". The
    // definition's persistBehaviour is OnFinish, so the entry is expected once the step has run
    // out.
    EXPECT_TRUE(system->Persistence()->HasCompletedTutorial("on_a"));
    // Two entries in total means one start and one end, each told once.
    ASSERT_EQ(model->handler->told.size(), 2u);
    EXPECT_EQ(model->handler->told[1], std::make_pair(std::string("ended"), view));
    EXPECT_EQ(analytics->events.back().EventName, "tutorialEnded");
}

// Composed as start-up composes them, with stand-ins for what other modules offer: the view
// tutorials offer their five services, and the saga tutorials are built over that very
// persistence, so what they record is what the module reads.
TEST_F(ViewTutorialsSystemTest, ComposedTheSagaTutorialsWorkOnTheViewTutorialsTheModuleOffers) {
    // Build results and composers are looked up by reflected type, so the types are registered
    // before the bootstrapper is created and given anything.
    core::reflection::RegisterCoreReflectionTypes(types);
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(types);
    OmbrelUI::RegisterUIToolkitTypes(types);
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(types);
    types.Interface<Vantrel::IUserSettings>("Vantrel.IUserSettings");
    types.Interface<VantrelModules::Configuration::IConfigurationGetterFactory>();
    types.Interface<VantrelModules::Configuration::IConfigurationRepository>();
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    auto& bootstrapper = *objects.automaticBootstrapper;
    bootstrapper.AddBuildResult(std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](OmbrelUI::IUIViewManager*) {}));
    // The casts hand over the interface pointer instead of the concrete recorder, so that each
    // result is offered under the type other modules ask for.
    bootstrapper.AddBuildResult(std::shared_ptr<Vantrel::IUserSettings>(settings));
    bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
    bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>(std::make_shared<Getters>()));
    bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository>(repository));
    // Listed against their build order.
    objects.composerRepository->AddComposerTypes(std::vector<const core::reflection::TypeInfo*>{
        core::reflection::TypeOf<TutorialForSagaSystemBuilder>(), core::reflection::TypeOf<ViewTutorialsSystemBuilder>()});
    // The saga builder is listed first but needs the services of the view tutorials. A successful
    // boot therefore shows that dependencies set the build order, not the list.
    auto results = bootstrapper.Boot();
    // A type counts as offered only if it has an entry and that entry is not null, so a builder
    // that yields a null service is caught as well.
    const auto result = [&](const core::reflection::TypeInfo* type) {
        const core::reflection::Value* found = results->Find(type);
        return found && !found->IsNull();
    };
    using core::reflection::TypeOf;
    for (const core::reflection::TypeInfo* offered : {TypeOf<ITutorialConditionRegistry>(), TypeOf<ITutorialModelRegistry>(), TypeOf<ITutorials>(),
                                                      TypeOf<ITutorialPersistence>(), TypeOf<ITutorialBlockerRegistry>(), TypeOf<ISagaTutorials>()})
        EXPECT_TRUE(result(offered)) << offered->fullName;
    auto saga = results->Find(TypeOf<ISagaTutorials>())->As<std::shared_ptr<ISagaTutorials>>();
    auto persistence = results->Find(TypeOf<ITutorialPersistence>())->As<std::shared_ptr<ITutorialPersistence>>();

    // Traces one id through both modules: "PlayButtonTutorial" is the condition id of OnC, whose
    // persistId is "on_c". Marking it completed through the saga tutorials must make the view
    // tutorials' persistence report "on_c".
    ASSERT_TRUE(saga->GetTutorialDefinition("PlayButtonTutorial"));
    EXPECT_FALSE(saga->HasCompletedTutorial("PlayButtonTutorial"));
    saga->MarkTutorialAsCompleted("PlayButtonTutorial");
    EXPECT_TRUE(persistence->HasCompletedTutorial("on_c"));

}

}  // namespace
