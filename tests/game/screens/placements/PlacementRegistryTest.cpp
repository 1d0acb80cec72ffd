// The runnable registry and each runnable's category, the counting view mediators, and the
// builder's wiring; with the registration of a runnable that the configuration does not list.
#include "tests/game/screens/placements/PlacementFakes.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace placements_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each category look-up, to show that a refused ID never reaches it.
class CountingCategoryRegistry : public IRunnableCategoryRegistry {
public:
    // The ID is copied out at once, so the list keeps the order of the look-ups without holding on
    // to the runnables.
    void RegisterCategoryForRunnable(const IPlacementRunnable& runnable) override { asked.push_back(runnable.ID()); }
    std::vector<std::string> asked;
};

// Turns a thrown std::exception into its text, so one equality check proves both that the action
// threw and which message it gave. An action that returns normally yields the marker "<no error>",
// which matches none of the expected messages. A thrown object of another type is not caught here
// and goes on to the test framework.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "<no error>";
}

TEST_F(PlacementsTest, ASecondRunnableWithAUsedIdIsRefusedBeforeAnyCategoryLookUp) {
    Download(R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": true}]}})");
    auto getter = std::make_shared<ConfigPropertyGetter<PlacementsConfig, PlacementConfigData>>(
        std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<PlacementsConfig>>(configuration->configurationManager));
    auto inner = std::make_shared<PlacementRunnableRegistry>(
        std::make_shared<ConfigPlacementRunnableDataProvider>(getter, std::make_shared<MissingConfigErrorHandler>(analytics)));
    // This registry records the question and stores no category, so the test sees just the order
    // of the two steps in the registry built over it.
    auto categories = std::make_shared<CountingCategoryRegistry>();
    // The test keeps its own pointer to the inner registry, so that it can ask it directly at the
    // end.
    PlacementRunnableRegistryWithCategories registry(inner, categories);
    registry.RegisterRunnable(std::make_shared<NoBreakRunnable>("A", Script{}, log));
    // The second runnable is a new object with the same ID, which shows that the refusal goes by
    // ID and not by object.
    EXPECT_EQ(ErrorOf([&] { registry.RegisterRunnable(std::make_shared<NoBreakRunnable>("A", Script{}, log)); }),
              "An IPlacementRunnable with ID A is already registered");
    // Two attempts were made with "A", yet one look-up is recorded. Had the category been looked
    // up before the inner registry refused the ID, the list would hold "A" twice.
    EXPECT_THAT(categories->asked, ElementsAre("A"));
    // The deprecated form ignores its placement and behaviour.
    registry.RegisterRunnable(std::make_shared<NoBreakRunnable>("B", Script{}, log), PlacementIdentifier::SessionStart,
                              PlacementBehavior::Skippable);
    // The inner registry is asked, not the outer one: the three-argument overload must pass the
    // runnable on as the one-argument form does.
    EXPECT_TRUE(inner->IsRegistered("B"));
}

TEST_F(PlacementsTest, ARunnablesCategoryIsItsFirstEntryInPlacementOrderAndFixedAtRegistration) {
    // Each ID covers one rule. "Skip" stands in both lists of one placement, and its Unskippable
    // entry wins although Skippable is written first. "Order" stands at two placements. "Off" is
    // disabled, but its category still counts. "Later" names no category and so gets Monetization.
    Download(R"({
        "PreAnimateAvatar": {"Skippable": [{"ID": "Skip", "Enabled": true, "PlacementCategory": "Default"}],
                             "Unskippable": [{"ID": "Skip", "Enabled": true, "PlacementCategory": "Monetization"}]},
        "MapIdle": {"Unskippable": [{"ID": "Order", "Enabled": true, "PlacementCategory": "Default"},
                                    {"ID": "Off", "Enabled": false, "PlacementCategory": "Default"},
                                    {"ID": "Later", "Enabled": true}]},
        "PostAnimateAvatar": {"Unskippable": [{"ID": "Order", "Enabled": true, "PlacementCategory": "Monetization"}]}
    })");
    auto getter = std::make_shared<ConfigPropertyGetter<PlacementsConfig, PlacementConfigData>>(
        std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<PlacementsConfig>>(configuration->configurationManager));
    // The enumerator supplies the order in which placements are searched. The order of the keys in
    // the JSON text plays no part.
    RunnableCategoryRegistry categories(std::make_shared<PlacementEnumerator>(), getter, analytics);
    struct Case {
        const char* id;
        PlacementCategory expected;
    };
    // "MapIdle" is written first, but "PostAnimateAvatar" comes first in the placements' order.
    for (const Case& c : {Case{"Order", PlacementCategory::Monetization}, Case{"Skip", PlacementCategory::Monetization},
                          Case{"Off", PlacementCategory::Default}, Case{"Later", PlacementCategory::Monetization}}) {
        SCOPED_TRACE(c.id);
        // The runnable lives for one pass of the loop. The category stays known after it is gone,
        // because a later look-up with a new object of the same ID finds it again.
        NoBreakRunnable runnable(c.id, Script{}, log);
        categories.RegisterCategoryForRunnable(runnable);
        EXPECT_EQ(categories.GetCategoryForRunnable(runnable), c.expected);
    }
    // A later configuration does not move a runnable.
    Download(R"({"PreAnimateAvatar": {"Unskippable": [{"ID": "Order", "Enabled": true, "PlacementCategory": "Default"}]}})");
    // The only entry for "Order" now says Default, so an answer read afresh from the configuration
    // would be Default. Monetization shows that the value stored at registration is returned.
    EXPECT_EQ(categories.GetCategoryForRunnable(NoBreakRunnable("Order", Script{}, log)), PlacementCategory::Monetization);

    // The message names Default, the category that the present configuration gives, while the
    // stored one is Monetization. The configuration is thus searched for the category before the
    // used ID is refused.
    EXPECT_EQ(ErrorOf([&] { categories.RegisterCategoryForRunnable(NoBreakRunnable("Order", Script{}, log)); }),
              "An IPlacementRunnable with ID Order is already registered with category Default");
    EXPECT_EQ(ErrorOf([&] { (void)categories.GetCategoryForRunnable(NoBreakRunnable("Nobody", Script{}, log)); }),
              "An IPlacementRunnable with ID Nobody isn't added to the RunnableCategories map");
    // Both failures above were raised to the caller and neither was sent to analytics as well.
    EXPECT_THAT(ClientErrors(), IsEmpty());
}

TEST_F(PlacementsTest, ARunnableTheConfigurationDoesNotListIsReportedAndRegisteredAsMonetization) {
    // Before: the registration raised after the first registry had taken the runnable, which then
    // failed at its first turn once a later configuration enabled it.
    Build(R"({"MapIdle": {"Unskippable": [{"ID": "Listed", "Enabled": true}]}})");
    // The listed runnable is registered first and must cause no report, so that the single event
    // expected below belongs to "Unlisted" alone.
    Register<NoBreakRunnable>("Listed");
    Register<NoBreakRunnable>("Unlisted", Script{1});
    // The event is the only sign of the missing entry. The registration itself returns normally,
    // otherwise the test would have ended a line earlier.
    EXPECT_THAT(ClientErrors(), ElementsAre("PlacementsError|An IPlacementRunnable with ID Unlisted is not found in the config. "
                                            "There must be an entry in the dashboard|"));

    // The total limit of 5 is out of reach here, so only the Monetization limit of 1 can stop a
    // runnable. "Unlisted" is now listed as Default, which must not change the category it got at
    // registration.
    Download(R"({"MapIdle": {"ViewLimit": 5, "CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 1}],
                             "Skippable": [{"ID": "Unlisted", "Enabled": true, "PlacementCategory": "Default"},
                                           {"ID": "Listed", "Enabled": true}]}})");
    // "Unlisted" starts with 0 Monetization views, below 1, and shows one. "Listed" then meets a
    // count of 1 and is skipped. Had "Unlisted" moved to Default, both would have had a turn.
    EXPECT_FALSE(RunBreakable(PlacementIdentifier::MapIdle));
    // It counts as Monetization, so its view leaves no room for the Monetization skippable behind it.
    EXPECT_THAT(log->turns, ElementsAre("Unlisted"));
    // Still the one event from the registration: running the runnable reports nothing more.
    EXPECT_EQ(ClientErrors().size(), 1u);
}

TEST_F(PlacementsTest, ATurnWhoseRunnableHasNoCategoryEndsTheRun) {
    // The runners meet such a runnable only when registered past the category registry.
    Build(R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true}]}})");
    auto getter = std::make_shared<ConfigPropertyGetter<PlacementsConfig, PlacementConfigData>>(
        std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<PlacementsConfig>>(configuration->configurationManager));
    // This is the plain registry, without the wrapper that also records categories. Registering
    // here leaves the category registry below unaware of both runnables.
    auto registry = std::make_shared<PlacementRunnableRegistry>(
        std::make_shared<ConfigPlacementRunnableDataProvider>(getter, std::make_shared<MissingConfigErrorHandler>(analytics)));
    registry->RegisterRunnable(std::make_shared<NoBreakRunnable>("A", Script{}, log));
    registry->RegisterRunnable(std::make_shared<NoBreakRunnable>("B", Script{}, log));
    auto categories = std::make_shared<RunnableCategoryRegistry>(std::make_shared<PlacementEnumerator>(), getter, analytics);
    // The state is shared by the phase and the error handler, and the test keeps a pointer to read
    // it after the failure.
    auto state = std::make_shared<PlacementsState>();
    auto repository = std::make_shared<PlacementViewMediatorRepository>(viewManager, presentation);
    BreakablePlacementRunnerForUnskippables phase(
        registry, state, std::make_shared<SinglePlacementRunnerAny>(categories, repository,
                                                                    std::make_shared<SinglePlacementRunnerAnyErrorHandler>(state, analytics)));
    Fibers::EnumeratorResult<bool> broken;
    // The exception leaves Run() and reaches the caller through RunToEnd(). The phase does not go
    // on to "B".
    EXPECT_EQ(ErrorOf([&] { RunToEnd(phase.Run(PlacementIdentifier::MapIdle, broken)); }),
              "An IPlacementRunnable with ID A isn't added to the RunnableCategories map");
    // The category is needed before the runnable gets control, so not even "A" had its turn.
    EXPECT_THAT(log->turns, IsEmpty());
    EXPECT_EQ(state->GetCurrentState().RunnableId, "A");  // the failed turn's state stays until the next turn
}

TEST_F(PlacementsTest, MediatorsCountEveryShowAndNoClose) {
    PlacementViewMediatorRepository repository(viewManager, presentation);
    std::vector<std::shared_ptr<IPlacementViewMediator>> all = repository.GetAll();
    // There is one mediator for each category, Monetization first. The comparisons below are of
    // pointers: GetAll() and GetForCategory() must hand out the same objects, or counts would be
    // split between copies.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], repository.GetForCategory(PlacementCategory::Monetization));
    EXPECT_EQ(all[1], repository.GetForCategory(PlacementCategory::Default));

    OmbrelUI::UIView& view = *log->view;
    IPlacementViewMediator& mediator = *all[0];
    mediator.ShowView(view);
    EXPECT_TRUE(mediator.ShowViewFromTemplate(view));
    EXPECT_TRUE(mediator.ShowViewInstance(view));
    mediator.CloseAndDestroyView(view, true);
    RunToEnd(mediator.WaitForAnimatingViews());
    // Three ways of showing give 3. The close does not take one off, and waiting for animations
    // adds none.
    EXPECT_EQ(mediator.GetViewShownCount(), 3);
    EXPECT_EQ(all[1]->GetViewShownCount(), 0);
    // Each call is passed on exactly once: the plain show, the close and the wait to the
    // presentation, the template and instance shows to the view manager.
    EXPECT_EQ((std::vector<int>{presentation->shows, viewManager->templateShows, viewManager->instanceShows,
                                presentation->closes, presentation->waits}),
              (std::vector<int>{1, 1, 1, 1, 1}));

    // The repository is copied, but the copy refers to the same mediators. That is why the total
    // below is 4: three Monetization shows made before the copy and one Default show made after
    // it.
    ViewShownCount counts(std::make_shared<PlacementViewMediatorRepository>(repository));
    all[1]->ShowView(view);
    EXPECT_EQ(counts.GetTotalViewShownCount(), 4);
    EXPECT_EQ(counts.GetCategoryViewShownCount(PlacementCategory::Default), 1);
    // The reset reaches the mediators of both categories, since the total falls from 4 to 0.
    counts.ResetViewShownCount();
    EXPECT_EQ(counts.GetTotalViewShownCount(), 0);
}

TEST_F(PlacementsTest, TheBuilderPublishesTheRegistryTheRunnersUse) {
    Build(R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": true}]}})");
    ASSERT_TRUE(system->placementRunner);
    ASSERT_TRUE(system->placementBlockerRegistry);
    // The published registry must be the one that also records categories. A runnable registered
    // past it would have no category, and its turn would raise.
    EXPECT_NE(std::dynamic_pointer_cast<PlacementRunnableRegistryWithCategories>(system->placementRunnableRegistry), nullptr);
    Register<NoBreakRunnable>("A");
    RunBreakable(PlacementIdentifier::MapIdle);
    EXPECT_THAT(log->turns, ElementsAre("A"));
    // The blocker registry published is the enabled state the runner asks.
    system->placementBlockerRegistry->RegisterPlacementsBlocker(std::make_shared<ScriptedBlocker>(true));
    // The run is blocked, so the list keeps the single "A" of the first run.
    RunBreakable(PlacementIdentifier::MapIdle);
    EXPECT_THAT(log->turns, ElementsAre("A"));

    // With start position 0, rfind() can match only at the beginning, so this is a test for a
    // prefix and leaves the rest of the message open. If nothing were thrown, "<no error>" would
    // give npos and the check would fail.
    EXPECT_EQ(ErrorOf([&] { PlacementSystemBuilder(nullptr, viewManager, presentation, analytics).Build(); }).rfind("PlacementSystemBuilder needs", 0), 0u);
}

}  // namespace
}  // namespace placements_test
