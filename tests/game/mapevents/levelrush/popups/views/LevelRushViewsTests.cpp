// The shipped views: the start view's reminder texts by the parameter, the dismissals, the look
// and contents of a present in the information and reward views, and the reward view's claim.
#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"

#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace levelrush_views_test {

namespace LR = VantrelModules::PuzzleGames::LevelRush;
using VantrelModules::Foundation::ManagerRepository;
using widgets_test::Driven;

// A fixed choice by place that ignores how many presents there are, so these tests need no
// configuration: 0 is Regular, 1 is Silver and anything else is Gold.
class SkinByPlace final : public LR::ILevelRushViewHelper {
public:
    std::string GetSkinNameForReward(int rewardIndex) override { return rewardIndex == 0 ? "Regular" : rewardIndex == 1 ? "Silver" : "Gold"; }
};

// Two items with different amounts, so a grid that mixes up or drops a slot shows in the text from
// Look, which ends in "Coin x50 BoosterSuperAim x1".
LR::Reward TwoItems() {
    LR::Reward reward;
    reward.LevelIndex = 3;
    reward.Items = {{"Coin", 50}, {"BoosterSuperAim", 1}};
    return reward;
}

class LevelRushViewsTest : public toolkit_test::ViewsTest {
protected:
    LevelRushViewsTest() {
        // The views are built from the shipped templates, so the data path has to point at the
        // real data before any view is shown.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The settings are one static instance, so any left by an earlier test is dropped first.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // Every component a template names must be registered before a view is built from it;
        // ExpectKnownTemplateParts looks for the complaints otherwise.
        engine::RegisterRenderingComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        LR::RegisterLevelRushViewComponents(engine.registry());
        core::reflection::Registry::Current().Class<LR::ILevelRushViewHelper>();
        ManagerRepository::Reset();
        // The helper is stored under the interface's type and not its own class, since the
        // interface is what the views know.
        ManagerRepository::Register(std::static_pointer_cast<LR::ILevelRushViewHelper>(std::make_shared<SkinByPlace>()),
                                    core::reflection::TypeOf<LR::ILevelRushViewHelper>());
    }
    // The repository is static and outlives the fixture, so the fake helper must not stay in it
    // for the next test.
    ~LevelRushViewsTest() override { ManagerRepository::Reset(); }
    // This looks through what the console has logged so far, so it belongs at the end of a test,
    // after the views have been built.
    void ExpectKnownTemplateParts() {
        for (const engine::LogEntry& entry : engine.console().entries())
            EXPECT_EQ(entry.text.find("Template '"), std::string::npos) << "every class and field the templates name is known: " << entry.text;
    }
    template <class View>
    View* Shown() {
        // Null when no such view is up, which lets tests check both that a view came and that it
        // went.
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }
    static std::string Text(engine::Component* view, const char* path) {
        engine::Transform* found = view->transform()->Find(path);
        auto* label = found ? found->gameObject()->GetComponent<OmbrelUI::UILabel>() : nullptr;
        return label ? label->Text() : std::string("<none>");
    }
    static void Tap(engine::Component* view, const char* button = "DismissButton") {
        // Calls the button's handler directly, without camera or touch input. Nothing is checked
        // for null, so the path must exist and carry a button.
        view->transform()->Find(button)->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    }
    // The present's skin and the items of its grid, as the view shows them.
    static std::string Look(engine::Component* view) {
        engine::Transform* found = view->transform()->Find("Present");
        auto* spine = found ? found->gameObject()->GetComponent<effects::SkeletonAnimation>() : nullptr;
        // The skin is set only once animation, skeleton and skin all exist, so each link is tested
        // before the next is followed. For the second present the whole text reads "Silver Coin
        // x50 BoosterSuperAim x1".
        std::string look = spine && spine->skeleton() && spine->skeleton()->skin() ? spine->skeleton()->skin()->name : "<no skin>";
        found = view->transform()->Find("RewardGrid");
        if (auto* grid = found ? found->gameObject()->GetComponent<rewards::SagaRewardGrid>() : nullptr)
            for (const auto& slot : grid->Slots()) look += " " + slot.item.ItemId + " x" + std::to_string(slot.item.Amount);
        return look;
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so it covers the whole set-up and clean-up.
    widgets_test::ScopedWidgetState widgetState{engine};
};

TEST_F(LevelRushViewsTest, TheStartViewRemindsOnlyWhenAskedToAndClosesWithItsButton) {
    // Both passes share one engine, so the first view must be gone before the second is looked up.
    for (const bool reminder : {false, true}) {
        SCOPED_TRACE(reminder ? "reminder" : "start");
        // The object that shows the view is a temporary and is gone after this line, so the
        // routine it returns must not refer back to it.
        Driven wait(LR::LevelRushViewsOnScreen().ShowStartView(reminder));
        wait.RunFrames(engine, 3);
        auto* view = Shown<LR::LevelRushStartView>();
        ASSERT_NE(view, nullptr) << "no shipped template";
        EXPECT_EQ(Text(view, "Description"), reminder ? "The LEVEL RUSH is still active! Complete the levels to earn buzztastic rewards!"
                                                      : "Reach the presents on the map before the time runs out to claim them!");
        EXPECT_EQ(Text(view, "DismissButton/Label"), reminder ? "Continue" : "Let's go!");
        Tap(view);
        wait.RunFrames(engine, 120);
        // The routine lasts as long as the view, so its end is how a caller knows that the player
        // has closed it.
        EXPECT_FALSE(wait.Running());
    }
    ExpectKnownTemplateParts();
}

TEST_F(LevelRushViewsTest, TheEndedViewClosesWithItsButton) {
    Driven wait(LR::LevelRushViewsOnScreen().ShowEndedView());
    wait.RunFrames(engine, 3);
    auto* view = Shown<LR::LevelRushEndedView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    Tap(view);
    wait.RunFrames(engine, 120);
    EXPECT_FALSE(wait.Running());
    ExpectKnownTemplateParts();
}

TEST_F(LevelRushViewsTest, TheInformationViewShowsThePresentsLookAndItemsAndClosesWithItsButton) {
    // The places 0 and 2 are enough here; the silver look of place 1 is covered by the reward
    // view's test.
    const struct {
        int rewardIndex;
        const char* look;
    } cases[] = {{0, "Regular Coin x50 BoosterSuperAim x1"}, {2, "Gold Coin x50 BoosterSuperAim x1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewardIndex);
        LR::LevelRushPresentInfoViewOnScreen().ShowInfo(TwoItems(), c.rewardIndex);
        engine.Step(1.0f / 60.0f);
        auto* view = Shown<LR::LevelRushPresentInfoView>();
        ASSERT_NE(view, nullptr) << "no shipped template";
        EXPECT_EQ(view->RewardIndex, c.rewardIndex);
        EXPECT_EQ(Look(view), c.look);
        Tap(view);
        // ShowInfo returns no routine to wait on, so the test watches for the view itself to go,
        // for at most 120 frames or two seconds.
        for (int i = 0; i < 120 && Shown<LR::LevelRushPresentInfoView>(); ++i) engine.Step(1.0f / 60.0f);
        EXPECT_EQ(Shown<LR::LevelRushPresentInfoView>(), nullptr);
    }
    ExpectKnownTemplateParts();
}

TEST_F(LevelRushViewsTest, TheRewardViewShowsThePresentAndClosesAfterItsClaimOrAtOnceWhenDismissed) {
    for (const char* button : {"ClaimButton", "DismissButton"}) {
        SCOPED_TRACE(button);
        Driven wait(LR::LevelRushViewsOnScreen().ShowRewardView(TwoItems(), 1));
        wait.RunFrames(engine, 3);
        auto* view = Shown<LR::LevelRushRewardView>();
        ASSERT_NE(view, nullptr) << "no shipped template";
        EXPECT_EQ(Look(view), "Silver Coin x50 BoosterSuperAim x1");
        // Both taps land without a frame between them, so the view is still there for the second
        // one.
        Tap(view, button);
        Tap(view, button);  // a second tap changes nothing
        // Far more frames than the other views get, because the claim has to play out before the
        // view closes.
        wait.RunFrames(engine, 600);
        EXPECT_FALSE(wait.Running());
        EXPECT_EQ(Shown<LR::LevelRushRewardView>(), nullptr);
    }
    ExpectKnownTemplateParts();
}

}  // namespace levelrush_views_test
