// The bar reads the points towards the next stage, the countdown the time left, and the season pass
// tutorial decides when points count and tells the main view while it runs.
#include <gtest/gtest.h>

#include "core/reflection/Registry.h"
#include "tests/game/seasonpass/mapbutton/SeasonPassMapButtonFakes.h"

namespace seasonmap_test {
namespace {

// Builds the season pass visuals on top of fakes and checks the progression bar, the timers, the
// tutorial condition and the tutorial's say over points. Services() bundles the fixture's fakes,
// BuildSeasonPassVisualsForSaga wires the controllers from that bundle, and a test then changes
// points, clock, section or running tutorial. Most changes reach a view when frames run, so
// Frame() stands between the change and the check. The play level context and the condition
// registry are fixture members shared by the builds of one test, which matters when a test builds
// twice. Each fixture test keeps the built system in a local while it works with the views.
class SeasonPassVisualsTest : public SeasonOnTheMapTest {
protected:
    // The tutorial database is the one dependency a test passes in, since the defined tutorials
    // are what varies between tests. The bundle comes back by value, so a test can swap a single
    // field before building, as the one with its own play level context does.
    SP::SeasonPassVisualsForSagaServices Services(std::shared_ptr<VT::ITutorialDatabase> database) {
        SP::SeasonPassVisualsForSagaServices s;
        s.progression = progression;
        s.featureDataProvider = provider;
        s.viewControllersFactory = views;
        s.featureHandler = handler;
        s.activation = activation;
        s.playLevelContext = context;
        s.config = config;
        s.tutorialConditionRegistry = conditions;
        s.tutorials = tutorials;
        s.tutorialPersistence = persistence;
        s.tutorialDatabase = std::move(database);
        return s;
    }
    SP::SeasonPassProgressionBar* Bar(const std::string& name) {
        // Nothing here assigns progressBarText or progressBarFiller, yet Text() and Fill()
        // dereference them, so the bar has to pick them up from these two children. Keep their
        // names and components, and keep them parented before the bar component is added.
        engine::GameObject* object = engine.CreateGameObject(name);
        engine::GameObject* text = engine.CreateGameObject("ProgressBarText");
        text->transform()->SetParent(object->transform(), false);
        text->AddComponent<OmbrelUI::UILabel>();
        engine::GameObject* fill = engine.CreateGameObject("ProgressBarFiller");
        fill->transform()->SetParent(object->transform(), false);
        fill->AddComponent<OmbrelUI::UIFillModifier>();
        auto* bar = object->AddComponent<SP::SeasonPassProgressionBar>();
        object->AddComponent<widgets::LifecycleBroadcaster>();
        return bar;
    }
    static std::string Text(SP::SeasonPassProgressionBar& bar) { return bar.progressBarText->Text(); }
    static float Fill(SP::SeasonPassProgressionBar& bar) { return bar.progressBarFiller->FillAmount(); }

    std::shared_ptr<SP::SeasonPassPlayLevelContext> context = std::make_shared<SP::SeasonPassPlayLevelContext>();
    // The lambda runs while the fixture is constructed, when the base class and its types member
    // already exist. Describe comes first so that the tutorial type is in the reflection registry
    // by the time the condition registry is made from it.
    std::shared_ptr<VT::TutorialConditionRegistry> conditions = [this] {
        SP::SeasonPassForSagaTutorial::Describe(types.registry.Get());
        return std::make_shared<VT::TutorialConditionRegistry>(types.registry.Get());
    }();
};

TEST_F(SeasonPassVisualsTest, TheBarReadsThePointsTowardsTheNextStage) {
    // The three numbers are running totals, not the cost of each stage: the second stage spans 250
    // - 100 = 150 points.
    RunSeasonEndingIn({100, 250, 500});
    const auto system = SP::BuildSeasonPassVisualsForSaga(Services(std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{})));
    struct Case {
        int points;
        std::string text;
        float fill;
    };
    int total = 0;
    // With 180 points the first 100 are spent, so the bar reads 180 - 100 = 80 of 150. Exactly 250
    // already counts as reaching that stage, so the bar starts again at 0 of 500 - 250 = 250. From
    // the last total on there is no next stage, and points beyond it change nothing.
    for (const Case& c : std::vector<Case>{{0, "0/100", 0.0f}, {180, "80/150", 80.0f / 150.0f}, {250, "0/250", 0.0f}, {500, "[Completed]", 1.0f},
                                           {900, "[Completed]", 1.0f}}) {
        // OnPointsAdded takes an increase while the table holds totals, so the calls add 0, 180,
        // 70, 250 and 400. The cases therefore have to stay in rising order.
        progression->OnPointsAdded(c.points - total);
        total = c.points;
        // A fresh bar for each case starts its own count-up, and 70 frames are enough for it to
        // end before the text is read.
        SP::SeasonPassProgressionBar* bar = Bar("Bar " + std::to_string(c.points));
        Frame(70);
        EXPECT_EQ(Text(*bar), c.text) << c.points << " once the count-up ended";
        EXPECT_FLOAT_EQ(Fill(*bar), c.fill) << c.points;
    }
}

TEST_F(SeasonPassVisualsTest, TheBarCountsUpAndTheLastEnabledOneIsServed) {
    RunSeasonEndingIn({100, 250, 500});
    progression->OnPointsAdded(180);
    const auto system = SP::BuildSeasonPassVisualsForSaga(Services(std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{})));
    SP::SeasonPassProgressionBar* first = Bar("First");
    Frame(30);
    // std::stoi stops at the slash, so a text such as "37/150" yields 37. The exact value depends
    // on the animation, hence the open range between 0 and the final 80.
    const int halfway = std::stoi(Text(*first));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 80);
    SP::SeasonPassProgressionBar* second = Bar("Second");
    // The first bar still has to finish its count-up although the second has taken over as the
    // served one.
    Frame(70);
    EXPECT_EQ(Text(*first), "80/150");
    EXPECT_EQ(Text(*second), "80/150");
    EXPECT_EQ(system.ProgressionBarController->ServedBar(), second);

    first->TriggerProgressBarClicked();
    Frame();
    EXPECT_EQ(views->pointsInfoShown, 0) << "only the served bar opens the points info";
    second->ProgressBarClicked();
    Frame();
    EXPECT_EQ(views->pointsInfoShown, 1);
    // The order matters: the first bar goes while the second is served, which must leave the
    // served bar alone. Disabling the second then empties the slot.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(system.ProgressionBarController->ServedBar(), second) << "another bar's disable is ignored";
    second->gameObject()->SetActive(false);
    EXPECT_EQ(system.ProgressionBarController->ServedBar(), nullptr);
}

TEST(SeasonPassTimerText, DaysDetailedOrClockOrEnded) {
    // The localization runtime is global and this test has no fixture to install it. The fake
    // shows a key in brackets, so the expected texts do not depend on a language.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    const runtime::util::DateTime now = runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(1000000);
    struct Case {
        std::int64_t secondsLeft;
        std::string text;
    };
    // From a day upwards the text has days and hours: 26 hours and 5 minutes give one day and two
    // hours, with the minutes dropped, and exactly two days leave out the zero hours. Below a day
    // it is a clock, so 3543 seconds read 00:59:03. Zero and negative values both read as ended.
    for (const Case& c : std::vector<Case>{{26 * 3600 + 5 * 60, "1[d] 2[h]"},
                                           {2 * 86400, "2[d]"},
                                           {59 * 60 + 3, "00:59:03"},
                                           {1, "00:00:01"},
                                           {0, "[Ended]"},
                                           {-30, "[Ended]"}}) {
        const auto end = runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(1000000 + c.secondsLeft);
        EXPECT_EQ(SP::SeasonPassTimerController::TimeText(now, end), c.text) << c.secondsLeft;
    }
    // Clears the global again so that later tests do not run with this fake.
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

TEST_F(SeasonPassVisualsTest, TimersOnScreenShowTheSameTextAndTheLoopEndsWithTheLast) {
    RunSeasonEndingIn({100});
    SetSecondsLeft(59 * 60 + 3);
    const auto system = SP::BuildSeasonPassVisualsForSaga(Services(std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{})));
    SP::SeasonPassTimer* first = Place<SP::SeasonPassTimer>("First");
    Frame();
    EXPECT_EQ(first->Text(), "00:59:03");
    clock->AdvanceSeconds(1);
    SP::SeasonPassTimer* second = Place<SP::SeasonPassTimer>("Second");
    Frame();
    EXPECT_EQ(first->Text(), "00:59:02") << "a new timer restarts the loop, which refreshes every timer at once";
    EXPECT_EQ(second->Text(), "00:59:02");

    // The clock and the frames move separately. Here the clock is a second ahead, but ten frames
    // are too few for the loop's wait to end, so the old text stays until the 60 frames further
    // down.
    clock->AdvanceSeconds(1);
    Frame(10);
    EXPECT_EQ(first->Text(), "00:59:02") << "nothing is formatted again before a second has passed";
    // Removing one of two timers must not stop the loop, as the second still needs its refresh. No
    // frame runs after the second is destroyed, so the loop has to end within that call.
    engine.DestroyImmediate(first->gameObject());
    Frame(60);
    EXPECT_EQ(second->Text(), "00:59:01");
    EXPECT_TRUE(system.TimerController->IsUpdating());
    engine.DestroyImmediate(second->gameObject());
    EXPECT_FALSE(system.TimerController->IsUpdating());
    EXPECT_EQ(system.TimerController->TimerCount(), 0u);

    SetSecondsLeft(-5);
    // The loop ended with the last timer, so this also shows that a later timer starts it again,
    // here for a season already five seconds over.
    SP::SeasonPassTimer* late = Place<SP::SeasonPassTimer>("Late");
    Frame();
    EXPECT_EQ(late->Text(), "[Ended]");
}

TEST_F(SeasonPassVisualsTest, TheTutorialConditionAsksTheSeasonTheSwitchAndTheFirstFreeReward) {
    const auto system = SP::BuildSeasonPassVisualsForSaga(Services(std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{})));
    // The condition is fetched once, before any season exists, and asked again after each change.
    // Its answer must come from the current state and not from the moment it was built.
    const auto condition = conditions->GetConditionById("SeasonPassTutorial");
    ASSERT_NE(condition, nullptr) << "filed under its type's identifier";
    config->section->TutorialEnabled = true;
    EXPECT_FALSE(condition->CanRun()) << "no season";
    RunSeasonEndingIn({0, 100, 250});
    EXPECT_TRUE(condition->CanRun());
    config->section->TutorialEnabled = false;
    EXPECT_FALSE(condition->CanRun()) << "switched off";
    // The switch goes back on first, which leaves the collected reward as the sole reason for the
    // last refusal.
    config->section->TutorialEnabled = true;
    progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Free, 1);
    EXPECT_FALSE(condition->CanRun()) << "the first free reward was collected";
}

TEST_F(SeasonPassVisualsTest, NoPointsBeforeTheTutorialWasSeenOrTheFirstFreeRewardCollected) {
    RunSeasonEndingIn({0, 100, 250});
    {
        SP::SeasonPassPlayLevelContext withoutTutorial;
        auto s = Services(std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{Definition("Other", "other")}));
        // The context lives on the stack, so the shared pointer gets a deleter that does nothing.
        // The bundle and the system are declared after it and are therefore destroyed before it.
        s.playLevelContext = std::shared_ptr<SP::ISeasonPassPlayLevelContext>(&withoutTutorial, [](auto*) {});
        const auto system = SP::BuildSeasonPassVisualsForSaga(s);
        EXPECT_TRUE(system.TutorialStatusQuerier->HasSeenTutorial()) << "no season pass tutorial counts as seen";
        EXPECT_TRUE(withoutTutorial.ShouldCountPoints());
    }
    // A registry takes one condition per identifier: the second build files into a fresh one.
    conditions = std::make_shared<VT::TutorialConditionRegistry>(types.registry.Get());
    // The season pass tutorial is defined twice and sits behind another one, so the querier has to
    // find it by its condition and settle on the first match, "sp-tutorial".
    const auto system = SP::BuildSeasonPassVisualsForSaga(Services(std::make_shared<VT::TutorialDatabase>(
        VT::TutorialDefinitions{Definition("Other", "other"), Definition("SeasonPassTutorial", "sp-tutorial"), Definition("SeasonPassTutorial", "late")})));
    EXPECT_FALSE(system.TutorialStatusQuerier->HasSeenTutorial());
    EXPECT_FALSE(context->ShouldCountPoints());
    // Points start to count while HasSeenTutorial is still false: the seen tutorial and the
    // collected reward are alternatives, and either is enough.
    progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Free, 1);
    EXPECT_TRUE(context->ShouldCountPoints()) << "the first free reward lets points count";

    persistence->AddCompletedTutorial("late");
    EXPECT_FALSE(system.TutorialStatusQuerier->HasSeenTutorial()) << "only the first season pass definition counts";
    persistence->AddCompletedTutorial("sp-tutorial");
    EXPECT_TRUE(system.TutorialStatusQuerier->HasSeenTutorial());
}

TEST_F(SeasonPassVisualsTest, TheListenerFollowsTheRunningTutorial) {
    RunSeasonEndingIn({0, 100});
    const auto system = SP::BuildSeasonPassVisualsForSaga(Services(std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{})));
    SP::SeasonPassTutorialListener* listener = Place<SP::SeasonPassTutorialListener>("Listener");
    Frame();
    EXPECT_FALSE(listener->IsRunningTutorial);
    // Setting the running tutorial raises nothing by itself. The listener's flag is checked after
    // the next frame, and a null tutorial turns it off again.
    tutorials->running = Definition("Other", "other");
    Frame();
    EXPECT_FALSE(listener->IsRunningTutorial) << "another tutorial";
    tutorials->running = Definition("SeasonPassTutorial", "sp");
    Frame();
    EXPECT_TRUE(listener->IsRunningTutorial);
    EXPECT_TRUE(system.TutorialStatusQuerier->IsRunningTutorial());
    tutorials->running = nullptr;
    Frame();
    EXPECT_FALSE(listener->IsRunningTutorial);
}

}  // namespace
}  // namespace seasonmap_test
