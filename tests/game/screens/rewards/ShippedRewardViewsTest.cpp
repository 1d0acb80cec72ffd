// The shipped templates of the add-to-inventory view and the lives overlay, shown through the
// shipped view table, come with every part their code needs.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "game/screens/rewards/AddToInventoryView.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/frames/DefaultRewardTarget.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace rewards_test {
namespace {

// Unlike the other reward fixtures it registers no templates of its own, so the views come from
// the project's assets and a part missing there fails the test.
class ShippedRewardViewsTest : public toolkit_test::ViewsTest {
protected:
    ShippedRewardViewsTest() { rewards::RegisterGameRewardsComponents(engine.registry()); }
    widgets_test::ScopedWidgetState state{engine};
};

TEST_F(ShippedRewardViewsTest, TheAddToInventoryViewAndTheLivesOverlayComeWithTheirParts) {
    // Must come before ShowView, which looks the view up in the table.
    OmbrelUI::UIProjectSettings::SetInstance(nullptr);  // the shipped settings and their view table
    auto shown = manager->ShowView<rewards::AddToInventoryView>();
    ASSERT_TRUE(shown);
    Frames(2);
    rewards::AddToInventoryView* view = shown->View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->dimmedBackground);
    // The view starts undimmed; the background is switched on only when an animation asks for it.
    EXPECT_FALSE(view->dimmedBackground->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->slidingDuration, 0.1f);
    EXPECT_EQ(view->flyingItemTemplate, "Rewards/FlyingRewardItem");
    widgets::IRewardTarget* target = view->defaultTarget.Target();
    ASSERT_NE(target, nullptr);
    // The target can be queried while its bar is still hidden, so a landing place is known before
    // the bar slides in.
    EXPECT_FALSE(view->defaultTarget.IsActive());
    engine::Transform* landing = nullptr;
    OmbrelUI::UILabel* amount = nullptr;
    EXPECT_TRUE(target->TryGetTransformTarget("BoosterExtraMoves", landing));
    EXPECT_TRUE(target->TryGetAmountLabel("BoosterExtraMoves", amount));

    auto* lives = view->ObtainOverlay<widgets::LivesOverlay>();
    ASSERT_NE(lives, nullptr);
    ASSERT_TRUE(lives->lifeBar);
    ASSERT_TRUE(lives->heartAnimator);
    EXPECT_TRUE(lives->lifeBar->lifeCounterLabel);
    ASSERT_TRUE(lives->lifeBar->unlimitedLivesImage);
    EXPECT_FALSE(lives->lifeBar->unlimitedLivesImage->activeSelf());
    // The hearts must end on the life bar of the same overlay, so the reference is compared with
    // that bar's own transform.
    EXPECT_EQ(lives->heartAnimator->destination.Get(), lives->lifeBar->transform());
    EXPECT_EQ(lives->heartAnimator->coinPrefab, "Rewards/FlyingHeart");
    // The view obtained the overlay once, so a single release has to remove it.
    view->ReleaseOverlay<widgets::LivesOverlay>();
    EXPECT_EQ(manager->FindOverlay<widgets::LivesOverlay>(), nullptr);
}

}  // namespace
}  // namespace rewards_test
