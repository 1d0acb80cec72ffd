// The game's look of the hunt's shipped information and reward views: the configured rewards in
// the grid, one column each, and only they when it is filled again; the chest that rumbles over a
// hidden grid with its sound, and the claim that opens it, shows the grid only after the delay,
// lets the grid carry the items and closes with 1; and the grid's items drawn on the panel.
#include "tests/game/mapevents/treasurehunt/views/TreasureHuntViewsFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/render/SoftwareRasterizer.h"
#include "game/mapevents/base/views/PooledViews.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViewExtensions.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/AddToInventoryView.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace th_views_test {
namespace {

// Adds helpers that read the shipped templates as they stand in the engine: the grid and its
// items, the chest's animation queue and the sounds played.
class TreasureHuntViewExtensionsTest : public TreasureHuntViewsTest {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // The grid is found by its object's name in the template. The result is null when that child
    // is missing or carries no grid component.
    static rewards::SagaRewardGrid* GridOf(const engine::Component& view) {
        engine::Transform* found = view.transform()->Find("RewardGrid");
        return found ? found->gameObject()->GetComponent<rewards::SagaRewardGrid>() : nullptr;
    }
    // Keeps the order of the slots, so comparing the result with the configured rewards checks
    // their order as well.
    static std::vector<ItemAmount> Items(const rewards::SagaRewardGrid& grid) {
        std::vector<ItemAmount> items;
        for (const auto& slot : grid.Slots()) items.push_back(slot.item);
        return items;
    }
    // Track 0 from its current entry through its queue: "open once, open cycle looping".
    static std::string Track0(const engine::Ref<effects::SkeletonAnimation>& spine) {
        // An empty handle means that the view has gone and taken the chest with it, which must
        // read differently from a chest that has nothing queued.
        if (!spine) return "<gone>";
        std::string text;
        for (auto entry = spine->AnimationState() ? spine->AnimationState()->GetCurrent(0) : nullptr; entry; entry = entry->next()) {
            if (!text.empty()) text += ", ";
            text += (entry->animation ? entry->animation->name : "<none>") + (entry->loop ? " looping" : " once");
        }
        return text.empty() ? "<empty>" : text;
    }
    bool PlayedClip(const std::string& clip) const {
        // Searches the whole event log, so a clip counts whenever it was played during the test.
        for (const engine::AudioEvent& event : engine::AudioSystem::Of(engine).events())
            if (event.kind == engine::AudioEvent::Kind::Play && event.clip == clip) return true;
        return false;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(TreasureHuntViewExtensionsTest, TheInformationViewShowsTheConfiguredRewardsOneColumnEach) {
    ASSERT_TRUE(Activate());
    const struct {
        const char* what;
        std::vector<ItemAmount> rewards;
    } showings[] = {
        {"two items, fewer than the template's three columns", {{"Coin", 500}, {"BoosterSuperAim", 2}}},
        {"four items, more than three", {{"Coin", 100}, {"BoosterRainbow", 1}, {"BoosterShield", 3}, {"BoosterSuperAim", 1}}},
    };
    for (const auto& showing : showings) {
        SCOPED_TRACE(showing.what);
        // The rewards are set before the view is shown, because it fills its grid from the
        // configuration while opening.
        config->value->Rewards = showing.rewards;
        widgets_test::Driven wait(screenViews.ShowRewardInfoView());
        wait.RunFrames(engine, 3);
        auto* view = Shown<TH::TreasureHuntRewardInfoView>();
        ASSERT_NE(view, nullptr) << "no shipped template";
        rewards::SagaRewardGrid* grid = GridOf(*view);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->ItemArea(), nullptr) << "the grid's item area is found by name";
        EXPECT_EQ(Items(*grid), showing.rewards);
        // The column count follows the number of rewards, which keeps two items as well as four in
        // a single row whatever the template was set to.
        EXPECT_EQ(grid->ItemArea()->numColums, static_cast<int>(showing.rewards.size()));
        EXPECT_EQ(grid->ItemArea()->transform()->childCount(), static_cast<int>(showing.rewards.size()));
        EXPECT_TRUE(grid->gameObject()->activeInHierarchy());

        // A template kept in the pool brings its grid back filled: the next rewards replace its cells.
        auto* extension = view->gameObject()->GetComponent<TH::TreasureHuntRewardInfoViewExtension>();
        ASSERT_NE(extension, nullptr);
        // Filling a grid that is already full stands for a reused template. If the old cells
        // stayed, two rewards would leave four children.
        extension->InitializeRewardVisuals(showing.rewards);
        EXPECT_EQ(Items(*grid), showing.rewards);
        EXPECT_EQ(grid->ItemArea()->transform()->childCount(), static_cast<int>(showing.rewards.size())) << "cells of the last filling are left";

        // The view has 60 frames, one second, to close after the tap. It must be finished before
        // the next round shows it again.
        ASSERT_TRUE(Tap(*view, "Dismiss"));
        wait.RunFrames(engine, 60);
        EXPECT_FALSE(wait.Running());
    }
    ExpectKnownTemplateParts();
}

TEST_F(TreasureHuntViewExtensionsTest, TheChestRumblesOverAHiddenGridAndTheClaimOpensItShowsTheGridAfterTheDelayAndClosesWithOne) {
    ASSERT_TRUE(Activate());
    const std::vector<ItemAmount> rewards = {{"Coin", 500}, {"BoosterSuperAim", 2}};
    config->value->Rewards = rewards;
    // The view is opened directly from the pool so that the test holds its state and can still
    // read the closing and the result after the view itself is gone.
    auto state = VantrelModules::MapEvents::ShowPooledView<TH::TreasureHuntRewardView>();
    ASSERT_TRUE(state && state->View()) << "no shipped template";
    Frames(3);
    // Held by handle: the view and its parts go when it closes.
    engine::Ref<TH::TreasureHuntRewardView> view = state->View();
    auto* extension = view->gameObject()->GetComponent<TH::TreasureHuntRewardViewExtension>();
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->presentSpine && extension->rewardGrid) << "the chest and the grid are found by name";
    // The handles are copied out of the extension, because the extension goes away with the view.
    // They can then be tested for empty instead of dangling.
    const engine::Ref<effects::SkeletonAnimation> chest = extension->presentSpine;
    const engine::Ref<rewards::SagaRewardGrid> grid = extension->rewardGrid;
    const float delay = extension->chestOpenAnimationDelay;
    EXPECT_EQ(Items(*grid), rewards);
    EXPECT_EQ(grid->ItemArea()->numColums, 2);
    EXPECT_FALSE(grid->gameObject()->activeSelf()) << "the items wait for the claim";
    EXPECT_EQ(Track0(chest), "rumble looping");
    EXPECT_TRUE(PlayedClip("fanfare")) << "the sound database's rewardChestOpen";

    // The delay comes from the template. It must be longer than four frames, or the loop below
    // would have no room to look at the view before the delay is over.
    ASSERT_GT(delay, 4 * kFrame) << "the template sets the delay";
    view->Claim();
    // Stops one to two frames before the delay ends. With a delay of 0.51 s the loop makes 29
    // steps and reaches about 0.48 s, and the four frames further down then carry it past the end
    // to 0.55 s.
    for (int frames = 0; (frames + 2) * kFrame < delay; ++frames) engine.Step(kFrame);
    // Only the opening is on the track so far. The looping open animation is queued behind it when
    // the delay has passed.
    EXPECT_EQ(Track0(chest), "open once");
    ASSERT_TRUE(grid);
    EXPECT_FALSE(grid->gameObject()->activeSelf()) << "shown before the delay is out";
    EXPECT_FALSE(state->IsClosed());

    Frames(4);
    ASSERT_TRUE(grid) << "the view went at the end of the delay";
    EXPECT_TRUE(grid->gameObject()->activeSelf());
    EXPECT_EQ(Track0(chest), "open once, open cycle looping");

    // The grid's animation carries the items while the view stays; the view closes after it.
    bool carried = false, closedWhileCarrying = false;
    // The limit of 600 frames, ten seconds, turns a view that never closes into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 600 && !state->IsClosed(); ++i) {
        engine.Step(kFrame);
        const auto* carrier = Shown<rewards::AddToInventoryView>();
        // A carrier that is already closing no longer counts as carrying, so the reward view may
        // close together with it.
        const bool carrying = carrier && !carrier->IsClosing();
        carried = carried || carrying;
        // A view that has gone counts the same as one that is closing: neither may happen while
        // items are still being carried.
        closedWhileCarrying = closedWhileCarrying || (carrying && (!view || view->IsClosing()));
    }
    EXPECT_TRUE(carried) << "the grid carried nothing";
    EXPECT_FALSE(closedWhileCarrying) << "the view closed without waiting for the grid";
    ASSERT_TRUE(state->IsClosed());
    // The -1 would appear if the view had closed without an integer result, so it cannot be
    // mistaken for the claim's 1.
    EXPECT_EQ(state->ResultOr<int>(-1), 1);
    ExpectKnownTemplateParts();
}

// Each of the grid's cells draws its icon and its amount, inside the panel.
TEST_F(TreasureHuntViewExtensionsTest, TheShippedInformationViewDrawsTheGridsItemsOnItsPanel) {
    // Gives each of the three rewards the name of its icon sprite, which the grid's cells need in
    // order to draw something that can be found in the picture.
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    for (const auto& [item, icon] : {std::pair{"Coin", "IconCoin"}, std::pair{"BoosterSuperAim", "BoosterSuperAimIcon"}, std::pair{"BoosterRainbow", "BoosterRainbowIcon"}}) {
        auto meta = std::make_shared<economy::InventoryItemMetaData>();
        meta->iconSpriteName = icon;
        inventory->SetMetaData(economy::InventoryItem(item), meta);
    }
    // These services are shared by the whole process, so they are reset at the end of the test to
    // keep this inventory out of later ones.
    widgets::WidgetServices::Current().inventory = inventory;
    ASSERT_TRUE(Activate());
    config->value->Rewards = {{"Coin", 500}, {"BoosterSuperAim", 2}, {"BoosterRainbow", 1}};
    widgets_test::Driven wait(screenViews.ShowRewardInfoView());
    wait.RunFrames(engine, 60);
    auto* view = Shown<TH::TreasureHuntRewardInfoView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    rewards::SagaRewardGrid* grid = GridOf(*view);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Slots().size(), 3u);

    // The picture is drawn once and every colour below is read from it. The engine must not step
    // in between, or the positions would no longer match the picture.
    const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
    engine::GameObject& panel = *view->transform()->Find("Panel")->gameObject();
    // The panel's corners are half its size away from its centre. Passing them through OnScreen
    // gives the bounds in the same screen coordinates as the icons.
    const engine::Vector2 half = panel.GetComponent<OmbrelUI::UIElement>()->Size() * 0.5f;
    const engine::Vector3 low = toolkit_test::OnScreen(panel, {-half.x, -half.y, 0}), high = toolkit_test::OnScreen(panel, {half.x, half.y, 0});
    // The reference colour is taken 150 to the left of the panel's centre. An icon counts as drawn
    // when the colour at its own centre differs from this one.
    const toolkit_test::Rgb panelColour = toolkit_test::ColourAt(*frame, toolkit_test::OnScreen(panel).x - 150, toolkit_test::OnScreen(panel).y);
    float lastX = -1.0f;
    for (const auto& slot : grid->Slots()) {
        SCOPED_TRACE(slot.item.ItemId);
        ASSERT_TRUE(slot.obj && slot.sprite);
        const engine::Vector3 at = toolkit_test::OnScreen(*slot.sprite->gameObject());
        EXPECT_TRUE(at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y) << "off the panel at " << at.x << ", " << at.y;
        EXPECT_NE(toolkit_test::ColourAt(*frame, at.x, at.y), panelColour) << "the icon draws nothing";
        // Each icon must lie more than 60 to the right of the one before. As lastX starts at -1,
        // the first one only has to be beyond 59.
        EXPECT_GT(at.x, lastX + 60) << "the cells overlap";
        lastX = at.x;
        engine::Transform* amount = slot.obj->transform()->Find("Amount");
        ASSERT_NE(amount, nullptr);
        // The fixture's localisation brackets every text it is asked for.
        EXPECT_EQ(amount->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(), "[x" + std::to_string(slot.item.Amount) + "]");
        // Looks at the stretch from 40 left to 40 right of the label's centre. More than two
        // different colours there show that glyphs were drawn and not just a plain background.
        EXPECT_GT(toolkit_test::ColoursAcross(*frame, *amount->gameObject(), -40, 40), 2u) << "the amount draws no text";
    }
    ASSERT_TRUE(Tap(*view, "Dismiss"));
    wait.RunFrames(engine, 60);
    widgets::WidgetServices::Reset();
}

}  // namespace
}  // namespace th_views_test
