// The hot streak's shipped progress view and map button over the real feature manager: the bar's
// sections, the jug, the tiers' reward grids and the current tier's animation; the button's side,
// visibility, pivots, countdown and taps; and what both show without tiers.
#include "tests/game/mapevents/hotstreak/HotStreakFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/skeleton/AnimationState.h"
#include "game/mapevents/hotstreak/ui/HotStreakFinder.h"
#include "game/mapevents/hotstreak/ui/HotStreakJug.h"
#include "game/mapevents/hotstreak/ui/HotStreakMapButton.h"
#include "game/mapevents/hotstreak/ui/HotStreakProgressView.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace hotstreak_views_test {

using namespace hotstreak_test;
namespace UI = HS::UI;
using VantrelModules::Foundation::ManagerRepository;

// Drives the hot streak's progress view and map button through a running engine and reads back
// what they show. The fixture registers the view components, puts the feature manager into the
// global repository and sets three tiers at 2, 4 and 6 wins. A test first sets the streak, then
// shows the view through a driven wait or makes the button through its controller, and steps
// frames before it reads labels, bar, jug and grids. Expected values follow from those tiers and
// from a local run of one hour on the fake clock.
std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : std::string("<none>"); }

// The two fallback texts differ so that a failed comparison tells a missing jug from a jug that
// has no animation set.
std::string Playing(const engine::Ref<effects::SkeletonAnimation>& jug) {
    return jug ? jug->AnimationName().value_or("<nothing>") : std::string("<no jug>");
}

// Builds on the hot streak world, which supplies the device, the manager and the config provider,
// and adds the UI on top. Views and buttons come back as raw pointers that may be null, so tests
// assert on them before use.
class HotStreakViewsTest : public HotStreakTest {
protected:
    HotStreakViewsTest() : engine(*device.running) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
        // Component types are registered before the view manager is created and before a test
        // shows a view, because the shipped templates are built from these components.
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        UI::RegisterHotStreakViewComponents(engine.registry());
        UI::RegisterHotStreakMapButtonComponents(engine.registry());
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        // The repository is reached through static calls and outlives a single test, so leftovers
        // are cleared before this test's manager goes in; the destructor clears it again.
        ManagerRepository::Reset();
        ManagerRepository::Register(manager, core::reflection::TypeOf<FM::FeatureManager>());
        // Three tiers two wins apart give the bar three equal sections, which the fill values in
        // the tests rely on.
        provider->config.Tiers = {Tier(2, "A"), Tier(4, "B"), Tier(6, "C")};
        // The widgets' state starts without a translation runtime.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
    }
    ~HotStreakViewsTest() override {
        ManagerRepository::Reset();
        OmbrelUI::UIViewTypeNames::Reset();
    }

    // The streak of an active local run.
    void Streak(int wins) {
        // A run is started only if none is active, so a test can call this repeatedly: later calls
        // keep the same run and just overwrite its progress.
        if (!hotStreak->IsHotStreakActive()) StartLocal();
        hotStreak->SetProgress(wins);
    }
    // Looks the view up by its exact type; the result is null when no such view is found, since a
    // dynamic_cast of null stays null.
    UI::FBWHotStreakProgressView* Shown() {
        return dynamic_cast<UI::FBWHotStreakProgressView*>(viewManager->FindView(typeid(UI::FBWHotStreakProgressView)));
    }
    // Gives null unless the provider creates exactly one controller and its button has the
    // expected type. The frame step must come before the button is read, because the button sets
    // itself up in Start.
    UI::FBWHotStreakMapButton* MakeButton() {
        auto controllers = UI::HotStreakMapButtonProvider().CreateButtonControllers();
        if (controllers.size() != 1) return nullptr;
        // Holding the controller in the fixture keeps it alive after this method returns, while
        // the test goes on using the raw button pointer.
        controllers_.push_back(controllers.front());
        engine.Step(1.0f / 60.0f);  // Start runs Setup
        return dynamic_cast<UI::FBWHotStreakMapButton*>(controllers.front()->GetSideMapButtonInstance());
    }
    // A null grid and a grid without the reward component both give an empty list, so an empty
    // result alone does not prove that the grid exists.
    static std::vector<std::string> Cells(const engine::Ref<engine::GameObject>& grid) {
        std::vector<std::string> ids;
        if (auto* saga = grid ? grid->GetComponent<rewards::SagaRewardGrid>() : nullptr)
            for (const auto& slot : saga->Slots()) ids.push_back(slot.item.ItemId);
        return ids;
    }

    // Must stay declared above widgetState, whose initializer uses it: members are initialized in
    // the order of their declaration.
    engine::Engine& engine;
    widgets_test::ScopedWidgetState widgetState{engine};
    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> controllers_;
};

TEST_F(HotStreakViewsTest, TheBarHasOneSectionPerTierFilledByTheWinsBetweenTiers) {
    const struct {
        int streak;
        float fill;
    } cases[] = {{0, 0.0f}, {1, 1.0f / 6.0f}, {2, 1.0f / 3.0f}, {3, 0.5f}, {6, 1.0f}, {9, 1.0f}};
    UI::FBWHotStreakProgressView view;
    for (const auto& c : cases) {
        Streak(c.streak);
        EXPECT_FLOAT_EQ(view.CalculateProgressAsPercentage(), c.fill) << "streak " << c.streak;
    }
}

TEST_F(HotStreakViewsTest, TheJugFillsToTheStreakCappedAtTheLastTier) {
    const struct {
        int progress, maxWins;
        const char* name;
    } cases[] = {{0, 5, "Smoke"}, {-1, 5, "Smoke"}, {3, 5, "Jug_Filling_3"}, {7, 5, "Jug_Filling_5"}, {2, 0, "Smoke"}};
    for (const auto& c : cases) EXPECT_EQ(UI::JugAnimationName(c.progress, c.maxWins), c.name) << c.progress << " of " << c.maxWins;
}

TEST_F(HotStreakViewsTest, TheShownViewCountsDownFillsTheJugListsEachTiersBonusAndBringsTheCurrentTierIn) {
    Streak(5);  // tier B, on the way to C
    widgets_test::Driven wait(UI::HotStreakViewsOnScreen().ShowProgressView());
    wait.RunFrames(engine, 3);
    UI::FBWHotStreakProgressView* view = Shown();
    ASSERT_NE(view, nullptr) << "no shipped template";
    EXPECT_EQ(Text(view->description), "Beat levels without losing and get a boost!");
    EXPECT_EQ(Text(view->timerLabel), "01:00:00");
    ASSERT_NE(view->progressBar.Get(), nullptr);
    // Five wins fill the sections of A and B and half of the one from 4 to 6, so 5/6 in all.
    EXPECT_FLOAT_EQ(view->progressBar->fillAmount(), 2.0f / 3.0f + 0.5f / 3.0f);
    EXPECT_EQ(Playing(view->spineAnimation), "Jug_Filling_5");
    ASSERT_NE(view->smokeAnimation.Get(), nullptr);
    EXPECT_TRUE(view->smokeAnimation->gameObject()->activeSelf());
    ASSERT_EQ(view->rewardGrids.size(), 3u);
    EXPECT_EQ(Cells(view->rewardGrids[0]), std::vector<std::string>{"A"});
    EXPECT_EQ(Cells(view->rewardGrids[1]), std::vector<std::string>{"B"});
    EXPECT_EQ(Cells(view->rewardGrids[2]), std::vector<std::string>{"C"});

    // Enough frames to outlast the tier animation; the scale check then proves that the current
    // tier's items end at full size.
    wait.RunFrames(engine, 90);
    EXPECT_FALSE(view->TierAnimationRunning()) << "the tier animation takes a second";
    for (rewards::RewardItem* item : view->rewardGrids[1]->GetComponentsInChildren<rewards::RewardItem>(true))
        widgets_test::ExpectVector(item->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    // One hour less 61 seconds is 3539 seconds, or 00:58:59. The clock jump alone does not change
    // the label: the frames after it let the next once-a-second refresh come round.
    device.clock->AdvanceSeconds(61);
    wait.RunFrames(engine, 70);
    EXPECT_EQ(Text(view->timerLabel), "00:58:59") << "counted down once a second";

    view->Dismiss();
    wait.RunFrames(engine, 120);
    EXPECT_FALSE(wait.Running()) << "the wait ends when the view closes";
}

TEST_F(HotStreakViewsTest, WithoutTiersTheBarIsEmptyTheJugSmokesAndEveryGridAndPivotIsEmptyOrFirst) {
    // Starts the run from a schedule rather than through StartLocal. The assertion that it is
    // active matters, as the empty results below must come from missing tiers and not from a
    // missing run.
    Schedule("hs-1", "");
    hotStreak->ActivateHotStreak(false);
    ASSERT_TRUE(hotStreak->IsHotStreakActive());
    widgets_test::Driven wait(UI::HotStreakViewsOnScreen().ShowProgressView());
    wait.RunFrames(engine, 3);
    UI::FBWHotStreakProgressView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->progressBar->fillAmount(), 0.0f);
    EXPECT_EQ(Playing(view->spineAnimation), "Smoke");
    EXPECT_FALSE(view->smokeAnimation->gameObject()->activeSelf());
    for (const auto& grid : view->rewardGrids) EXPECT_TRUE(Cells(grid).empty());

    UI::FBWHotStreakMapButton* button = MakeButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->tierPivots.size(), 3u);
    // With no tier to point at, the button falls back to its first pivot instead of hiding them
    // all.
    EXPECT_TRUE(button->tierPivots[0]->activeSelf());
    EXPECT_FALSE(button->tierPivots[1]->activeSelf());
    EXPECT_EQ(Playing(button->spineAnimation), "Smoke");
}

TEST_F(HotStreakViewsTest, TheButtonStandsLeftWhileTheRunLastsShowsTheTierAndOpensTheViewOnlyThen) {
    Streak(4);
    UI::FBWHotStreakMapButton* button = MakeButton();
    ASSERT_NE(button, nullptr) << "no shipped template";
    EXPECT_EQ(button->Side(), VantrelModules::SideMapButtons::AreaSide::Left);
    EXPECT_TRUE(button->VisibilityChecker({}));
    ASSERT_EQ(button->tierPivots.size(), 3u);
    // Four wins reach tier B exactly and fall short of C at 6, so only the middle pivot is on.
    EXPECT_EQ((std::vector<bool>{button->tierPivots[0]->activeSelf(), button->tierPivots[1]->activeSelf(), button->tierPivots[2]->activeSelf()}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Playing(button->spineAnimation), "Jug_Filling_4");
    button->UpdateOncePerSecond();
    EXPECT_EQ(Text(button->timerLabel), "01:00:00");

    button->RaiseClicked();
    engine.StepFrames(3);
    EXPECT_EQ(provider->shown, 1) << "a tap opens the progress view";

    hotStreak->DeactivateHotStreak();
    EXPECT_FALSE(button->VisibilityChecker({}));
    button->UpdateOncePerSecond();
    // The refresh after the run's end leaves the label alone, so the text set while the run was
    // active is still there.
    EXPECT_EQ(Text(button->timerLabel), "01:00:00") << "a hidden button keeps its last text";
    button->RaiseClicked();
    engine.StepFrames(3);
    // The count stays at 1 from the earlier tap; a second opening would make it 2.
    EXPECT_EQ(provider->shown, 1) << "a tap after the run ended opens nothing";
}

TEST_F(HotStreakViewsTest, AMissingJugAnimationLeavesTheCurrentOnePlaying) {
    Streak(1);
    UI::FBWHotStreakMapButton* button = MakeButton();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(Playing(button->spineAnimation), "Jug_Filling_1");
    // A name the skeleton lacks is reported by the false result, and the jug goes on with what it
    // was playing.
    EXPECT_FALSE(UI::PlayJugAnimation(button->spineAnimation.Get(), "Jug_Filling_9"));
    EXPECT_EQ(Playing(button->spineAnimation), "Jug_Filling_1");
}

}  // namespace hotstreak_views_test
