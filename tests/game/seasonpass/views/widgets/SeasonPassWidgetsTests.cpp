// The season's small visuals: the chest shown per tier, the tooltip decision, the spotlight's
// stage, the map button's countdown, the board widget and the quit display's points.
#include <gtest/gtest.h>

#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace seasonviews_test {
namespace {

// The child is named and attached before it is returned, so a caller can chain AddComponent on it
// and later find it by name from the parent's transform.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    auto* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// Sits on the same object as the chest view and turns each pose request into one line of text. The
// skin is read at the moment of the call, so "ready gold loop" also proves that the skin was set
// before the pose was asked for.
class RecordingChestPoses final : public engine::Behaviour, public SP::SeasonPassChestViewExtension {
public:
    void PlayReadyAnimation(effects::SkeletonAnimation& animation, bool loop) override { poses.push_back("ready " + animation.initialSkinName + (loop ? " loop" : "")); }
    void PlayStillClosedAnimation(effects::SkeletonAnimation& animation, bool loop) override {
        poses.push_back("closed " + animation.initialSkinName + (loop ? " loop" : ""));
    }
    // Opening has no loop flag, so its entry is the verb and the skin alone, such as "open wood".
    void OpenChest(effects::SkeletonAnimation& animation) override { poses.push_back("open " + animation.initialSkinName); }
    std::vector<std::string> poses;
};

// One chest object with a view, a pose recorder and two named chests, each with its skeleton one
// level further down. The view is added before its extension and the chests exist, so it has to
// pick them up after its own creation.
class SeasonPassChestViewTest : public SeasonViewsEngineTest {
protected:
    SeasonPassChestViewTest() {
        view = root->AddComponent<SP::SeasonPassChestView>();
        poses = root->AddComponent<RecordingChestPoses>();
        for (const char* name : {"WoodenChest", "RoyalChest"}) {
            engine::GameObject* chest = Child(*root, name);
            // The object's name and chestName are kept equal, because Shown() looks a chest up by
            // object name while the tier data names it by chestName.
            chest->AddComponent<SP::SeasonPassChestNameToObjectMap>()->chestName = name;
            animations[name] = Child(*chest, "Skeleton")->AddComponent<effects::SkeletonAnimation>();
        }
    }
    // Reads the chest's own active flag, whatever its parents' state. The name must be one of the
    // two built above, as the result of Find is used without a check.
    bool Shown(const char* name) { return root->transform()->Find(name)->gameObject()->activeSelf(); }

    engine::GameObject* root = engine::GameObject::Create("Chest");
    SP::SeasonPassChestView* view = nullptr;
    RecordingChestPoses* poses = nullptr;
    std::map<std::string, effects::SkeletonAnimation*> animations;
};

// Tier 2 has two entries, silver on the wooden chest and gold on the royal one. The later entry
// wins, and "silver" never reaches the pose record.
TEST_F(SeasonPassChestViewTest, TheLastEntryOfATierChoosesTheChestAndItsSkin) {
    const std::vector<SP::SeasonPassChestData> chests = {{1, "WoodenChest", "wood"}, {2, "WoodenChest", "silver"}, {2, "RoyalChest", "gold"}};
    view->ToggleChestTier(chests, 2, true);
    EXPECT_TRUE(Shown("RoyalChest"));
    EXPECT_FALSE(Shown("WoodenChest"));
    EXPECT_EQ(view->SkeletonAnimation(), animations["RoyalChest"]);
    EXPECT_EQ(animations["RoyalChest"]->initialSkinName, "gold");
    // Going back to tier 1 makes the wooden chest current again, and false asks for the closed
    // pose instead of the ready one. OpenChest takes no argument, so it must act on the chest
    // toggled last, hence "open wood".
    view->ToggleChestTier(chests, 1, false);
    view->OpenChest();
    EXPECT_EQ(poses->poses, (std::vector<std::string>{"ready gold loop", "closed wood loop", "open wood"}));
}

TEST_F(SeasonPassChestViewTest, AnUnknownChestNameHidesEveryChestAndKeepsTheLastSkeleton) {
    // This first call makes the wooden chest's skeleton the current one, so the next call has
    // something to keep when no object matches "GhostChest".
    view->ToggleChestTier({{1, "WoodenChest", "wood"}, {3, "GhostChest", "mist"}}, 1, false);
    view->ToggleChestTier({{1, "WoodenChest", "wood"}, {3, "GhostChest", "mist"}}, 3, false);
    EXPECT_FALSE(Shown("WoodenChest"));
    EXPECT_FALSE(Shown("RoyalChest"));
    // The skeleton stays reachable although its chest is now hidden, so a non-null
    // SkeletonAnimation() does not mean that a chest is showing.
    EXPECT_EQ(view->SkeletonAnimation(), animations["WoodenChest"]);
    // A tier the set-up does not list changes nothing.
    view->ToggleChestTier({{1, "RoyalChest", "gold"}}, 1, false);
    view->ToggleChestTier({{1, "RoyalChest", "gold"}}, 7, true);
    EXPECT_TRUE(Shown("RoyalChest"));
    // The two poses are the closed wooden chest and the closed royal chest. Neither the ghost
    // chest nor the unlisted tier 7 asked for one.
    EXPECT_EQ(poses->poses.size(), 2u);
}

// More than one reward is enough for a tooltip, under the category "Other". A single reward needs
// a special reward whose registered name is not empty, and its category then comes from the
// registry. Whenever there is no tooltip the category is empty, so both methods are checked on
// each case.
TEST(SeasonPassTooltipUtility, ATooltipForSeveralRewardsOrANamedSpecialReward) {
    auto registry = std::make_shared<FakeSpecialRewards>();
    // "nameless" is registered with an empty name while "hat" is not registered at all. The two
    // reach the same answer by different ways, so both are kept as cases.
    registry->names = {{"frame", "Golden frame"}, {"nameless", ""}};
    registry->categories = {{"frame", "Frames"}};
    SP::SeasonPassTooltipUtility utility(registry);
    struct Case {
        const char* what;
        std::vector<SP::SeasonPassItemRewardData> rewards;
        bool hasTooltip;
        std::string category;
    } cases[] = {
        {"nothing", {}, false, ""},
        {"one ordinary item", {Reward("Coin", 100)}, false, ""},
        {"two ordinary items", {Reward("Coin", 100), Reward("BoosterShield", 1)}, true, "Other"},
        {"a named special reward", {Reward("", 1, "frame")}, true, "Frames"},
        {"a special reward without a name", {Reward("", 1, "nameless")}, false, ""},
        {"an unknown special reward", {Reward("", 1, "hat")}, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utility.HasTooltip(c.rewards), c.hasTooltip) << c.what;
        EXPECT_EQ(utility.GetTooltipCategory(c.rewards), c.category) << c.what;
    }
}

// The number shown is one less than the stage passed in: stage 1 reads "0" and stage 5 reads "4".
// The lock icon follows the first argument in both directions.
TEST_F(SeasonViewsEngineTest, TheSpotlightShowsTheStageBeforeItsNumberAndItsLock) {
    auto* root = engine::GameObject::Create("Spotlight");
    engine::GameObject* presenter = Child(*root, "ModelPresenter");
    auto* element = presenter->AddComponent<OmbrelUI::UIElement>();
    // The lock is a bare object without a component, so its name is what identifies it.
    Child(*root, "LockIcon");
    auto* colour = Child(*root, "StageColor")->AddComponent<OmbrelUI::UISprite>();
    auto* text = Child(*root, "StageText")->AddComponent<OmbrelUI::UILabel>();
    auto* spotlight = root->AddComponent<SP::SeasonPassSpotlight>();
    const SP::SeasonPassStageBadgeAppearance gold(SP::SeasonPassStageBadge::GOLD, nullptr, {"DefaultAtlas", "badge_gold"});
    spotlight->UpdateSpotlightVisuals(true, &gold, 1, engine::Vector2(200, 120));
    EXPECT_EQ(text->Text(), "0");
    EXPECT_EQ(colour->SpriteName(), "badge_gold");
    EXPECT_TRUE(root->transform()->Find("LockIcon")->gameObject()->activeSelf());
    EXPECT_EQ(element->Size().x, 200.0f);
    // The element is raised by half of its height: 120 / 2 = 60.
    EXPECT_EQ(element->transform()->localPosition().y, 60.0f);
    EXPECT_EQ(spotlight->ModelPresenter(), presenter);
    // A null appearance is accepted, and the stage number and the lock are still updated.
    spotlight->UpdateSpotlightVisuals(false, nullptr, 5, engine::Vector2(0, 0));
    EXPECT_EQ(text->Text(), "4");
    EXPECT_FALSE(root->transform()->Find("LockIcon")->gameObject()->activeSelf());
}

// The countdown runs on a manual clock that the fixture shares with the engine, so time moves only
// when a test advances it.
class SeasonPassMapButtonTest : public SeasonViewsEngineTest {
protected:
    SeasonPassMapButtonTest() {
        // The clock is replaced before the button is created, so the button has no chance to start
        // from another one.
        engine.SetDeviceClock(clock);
        label = Child(*root, "TimerText")->AddComponent<OmbrelUI::UILabel>();
        button = root->AddComponent<SP::SeasonPassMapButton>();
    }
    // Counts from the manual clock's present, so In(2) is exactly two seconds ahead and a negative
    // argument gives a season already over.
    runtime::util::DateTime In(int seconds) {
        return runtime::util::DateTime(clock->UtcNowTicks() + seconds * runtime::util::TimeSpan::TicksPerSecond, runtime::util::DateTimeKind::Utc);
    }
    // Passes the time in steps of a sixtieth of a second, with one frame after each. The clock
    // moves first, so the frame already sees the new time.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            clock->AdvanceSeconds(1.0 / 60.0);
            Frame();
        }
    }
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    engine::GameObject* root = engine::GameObject::Create("SeasonPassMapButton");
    OmbrelUI::UILabel* label = nullptr;
    SP::SeasonPassMapButton* button = nullptr;
};

// With two seconds to go the label reads 2, then 1, and at zero it changes to the ended text
// rather than "00:00:00".
TEST_F(SeasonPassMapButtonTest, TheCountdownReadsEndedOnceTheSeasonIsOverAndKeepsRefreshing) {
    button->UpdateVisibility(true, In(2));
    EXPECT_EQ(label->Text(), "00:00:02");
    Seconds(1);
    EXPECT_EQ(label->Text(), "00:00:01");
    Seconds(1);
    EXPECT_EQ(label->Text(), "[Ended]");
    // Only another refresh can replace this text, so finding "[Ended]" again a second later shows
    // that the countdown still runs after the end.
    label->SetText(std::string("stale"));
    Seconds(1);
    EXPECT_EQ(label->Text(), "[Ended]");
    // A false visibility changes nothing.
    button->UpdateVisibility(false, In(100));
    EXPECT_EQ(label->Text(), "[Ended]");
}

// The season is already over here, a state in which the label would go on being rewritten. Two
// seconds without a change are longer than the one second in which the test above sees a refresh.
TEST_F(SeasonPassMapButtonTest, TheCountdownStopsWithReset) {
    button->UpdateVisibility(true, In(-5));
    EXPECT_EQ(label->Text(), "[Ended]");
    button->Reset();
    label->SetText(std::string("kept"));
    Seconds(2);
    EXPECT_EQ(label->Text(), "kept");
}

TEST_F(SeasonPassMapButtonTest, TheCountdownEndsWithItsButton) {
    button->UpdateVisibility(true, In(-5));
    // The label is a child of the root and goes with it. The frames that follow would run any
    // refresh that outlived the button, and the test passes by getting through them.
    engine.Destroy(root);
    Seconds(2);
    SUCCEED() << "no refresh reached the destroyed label";
}

TEST_F(SeasonViewsEngineTest, TheBoardWidgetShowsOnlyALevelWorthPoints) {
    auto* root = engine::GameObject::Create("SeasonPassGameBoardWidget");
    engine::GameObject* pivot = Child(*root, "Pivot");
    auto* label = Child(*pivot, "PointsLabel")->AddComponent<OmbrelUI::UILabel>();
    auto* widget = root->AddComponent<SP::SeasonPassGameBoardWidget>();
    widget->seasonPassPointsLabel = label;  // below the pivot, so not found by its own name
    label->SetText(std::string("old"));
    auto controller = std::make_shared<FakePlayLevelController>();
    const levels::LevelProxy level(levels::MapIdentifier("Main"), std::vector<int>{4});
    // Set to true first, so the false read below can only come from InjectDependencies.
    widget->ToggleBoardSettled(true);
    widget->InjectDependencies(controller, level, std::make_shared<SP::SeasonPassTokensMultiplier>());
    EXPECT_FALSE(widget->BoardSettled());
    EXPECT_FALSE(pivot->activeSelf());
    // While the level is worth no points the pivot is hidden and the label is not written, so its
    // old text stays.
    EXPECT_EQ(label->Text(), "old");
    // The widget keeps the controller it was given and asks it again on each update, so points
    // that arrive after the injection still bring the pivot up.
    controller->levelPoints = 30;
    widget->UpdateSeasonPassWidgets();
    EXPECT_TRUE(pivot->activeSelf());
    EXPECT_EQ(label->Text(), "30");
}

// The current attempt goes to the "from" label and the next one to the "to" label, each
// multiplied: 30 * 2 = 60 and 20 * 2 = 40.
TEST_F(SeasonViewsEngineTest, TheQuitDisplayShowsBothAttemptsTimesTheMultiplier) {
    auto* root = engine::GameObject::Create("SeasonPassQuitConsequencesDisplay");
    root->AddComponent<OmbrelUI::UIElement>();
    auto* from = Child(*root, "FromAmount")->AddComponent<OmbrelUI::UILabel>();
    auto* to = Child(*root, "ToAmount")->AddComponent<OmbrelUI::UILabel>();
    auto* display = root->AddComponent<SP::SeasonPassQuitConsequencesDisplay>();
    FakePlayLevelController controller;
    controller.current = 30;
    controller.next = 20;
    SP::SeasonPassTokensMultiplier multiplier;
    multiplier.SetMultiplier(2);
    display->Initialize(controller, multiplier);
    EXPECT_EQ(from->Text(), "60");
    EXPECT_EQ(to->Text(), "40");
    EXPECT_EQ(display->UIElement(), root->GetComponent<OmbrelUI::UIElement>());
    // A fiber in the manual bucket advances only when stepped, so the false from this first Step
    // means that the coroutine has already finished.
    Fibers::Fiber show(display->Show(), Fibers::FiberBucket::Manual);
    EXPECT_FALSE(show.Step()) << "without an extension the showing ends at once";
}

}  // namespace
}  // namespace seasonviews_test
