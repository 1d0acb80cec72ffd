// The group goals of the group leaderboard from the shipped templates: what each display claims,
// presents and fills, that a claim is stored with its items before its segment fills, that a
// display cut short keeps what it claimed, and the present buttons' bubbles.
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/game/tournaments/star/views/StarTournamentViewsFakes.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace startour_screens_test {
namespace {

using ST::StarTournamentGroupRewardsWidget;
using ST::StarTournamentLeaderboardView;

// Goals at 100, 250 and 500 stars. Coin comes first in each list because the tests read the first
// item of a present as its coins; the second goal has two items so that several rewards in one
// claim are covered too.
const std::vector<Goal> kThreeGoals = {{100, {ItemAmount{"Coin", 10}}}, {250, {ItemAmount{"Coin", 20}, ItemAmount{"Life", 1}}}, {500, {ItemAmount{"Coin", 50}}}};

class StarTournamentGroupRewardsWidgetTest : public ::testing::Test, public StarTournamentScreens {
public:
    // Uses EXPECT because googletest's ASSERT macros work only in functions returning void, and
    // this one returns the view.
    StarTournamentLeaderboardView& GroupView() {
        auto* view = dynamic_cast<StarTournamentLeaderboardView*>(viewFactory->CreateGroupRewardsLeaderboardView());
        EXPECT_NE(view, nullptr);
        EXPECT_NE(view->groupRewardsWidget.Get(), nullptr);
        return *view;
    }
    // Rows whose stars add up to `groupStars`, the player among them.
    void GroupAt(int groupStars) {
        // The integer division leaves its remainder with "ana", so the sum is exact: 40 stars
        // become 27 and 13, 300 become 200 and 100.
        SetRows({Row("ana", "d-ana", groupStars - groupStars / 3), Row("me", "d-me", groupStars / 3)}, Row("me", "d-me", groupStars / 3));
    }
    float Fill(StarTournamentLeaderboardView& view) { return view.groupRewardsWidget->progressBar->Fill(); }
    // The frame limit keeps a display that never ends from hanging the run, and the assertion then
    // reports it. It leaves just this helper, not the calling test.
    void UntilDisplayEnds(StarTournamentLeaderboardView& view) {
        for (int i = 0; i < 2000 && view.groupRewardsWidget->DisplayRunning(); ++i) Frames(1);
        ASSERT_FALSE(view.groupRewardsWidget->DisplayRunning());
    }
    std::vector<int> PresentedCoins() const {
        std::vector<int> coins;
        for (const auto& shown : presents->shown) coins.push_back(shown.present.items.empty() ? 0 : shown.present.items[0].Amount);
        return coins;
    }
};

TEST_F(StarTournamentGroupRewardsWidgetTest, EachDisplayClaimsTheReachedGoalsInOrderAndFillsTowardsTheNext) {
    struct Case {
        const char* what;
        bool enabled;
        int claimedBefore;
        int groupStars;
        std::vector<int> presentedCoins;  // the first item of each present, in order
        int claimedAfter;
        // Goals share the bar equally, whatever their distance in stars. At 300 stars two thirds
        // are full and the last goal is (300 - 250) / (500 - 250) = 0.2 of its third along, about
        // 0.733 in all. At 40 stars it is 40 / 100 of the first third, about 0.133.
        float fill;
        // Coins granted by this display alone. With one goal claimed earlier the count is 20, not
        // 30, as goals claimed before are not paid again.
        int coins;
    };
    const float third = 1.0f / 3.0f;
    for (const Case& c : {
             Case{"disabled: nothing shown or changed", false, 0, 300, {}, 0, 0.0f, 0},
             Case{"two goals reached, none claimed", true, 0, 300, {10, 20}, 2, 2 * third + 0.2f * third, 30},
             Case{"one goal claimed earlier", true, 1, 300, {20}, 2, 2 * third + 0.2f * third, 20},
             Case{"none reached", true, 0, 40, {}, 0, 0.4f * third, 0},
             Case{"all reached, none claimed", true, 0, 900, {10, 20, 50}, 3, 1.0f, 80},
             Case{"all reached and claimed", true, 3, 900, {}, 3, 1.0f, 0},
         }) {
        // A fresh world for each row, so coins, saves and presents start from nothing and can be
        // compared as absolute numbers.
        StarTournamentScreens world;
        world.RunInstance(c.enabled, kThreeGoals, c.claimedBefore);
        SCOPED_TRACE(c.what);
        auto* view = dynamic_cast<StarTournamentLeaderboardView*>(world.viewFactory->CreateGroupRewardsLeaderboardView());
        ASSERT_NE(view, nullptr);
        world.SetRows({Row("ana", "d-ana", c.groupStars - c.groupStars / 3), Row("me", "d-me", c.groupStars / 3)}, Row("me", "d-me", c.groupStars / 3));
        // Starts the display; the claims, the filling and the presents then follow over the frames
        // stepped below.
        view->SetResults(world.results);
        int frames = 0;
        for (; frames < 2000 && view->groupRewardsWidget->DisplayRunning(); ++frames) world.Frames(1);
        // With no goal left to claim there is nothing to animate, so the display may take one
        // frame at most.
        if (c.claimedBefore == 3) {
            EXPECT_LE(frames, 1) << "full at once, without an animation";
        }
        std::vector<int> presented;
        for (const auto& shown : world.presents->shown) presented.push_back(shown.present.items[0].Amount);
        EXPECT_EQ(presented, c.presentedCoins);
        EXPECT_EQ(world.Claimed(), c.claimedAfter);
        EXPECT_NEAR(view->groupRewardsWidget->progressBar->Fill(), c.fill, 1e-4);
        EXPECT_EQ(world.Coins(), c.coins);
        // Goals are saved one by one rather than together at the end: from 0 to 2 claimed makes
        // two saves, from 1 to 2 makes one. A display that claims nothing does not save at all.
        EXPECT_EQ(world.save->saves, c.claimedAfter - c.claimedBefore) << "one save per claim";
        const std::string firstGoal = view->transform()->Find("GroupRewardsWidget/Goal0/Value")->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text();
        EXPECT_EQ(firstGoal, c.enabled ? "100" : "[]") << "the template's text while disabled";
    }
}

TEST_F(StarTournamentGroupRewardsWidgetTest, AClaimIsStoredWithItsItemsBeforeItsSegmentFillsAndAPresentShowsWhatIsGrantedAlready) {
    RunInstance(true, kThreeGoals);
    StarTournamentLeaderboardView& view = GroupView();
    std::vector<float> fillAtSave, fillAtPresent;
    // The two hooks sample the bar at the moment of each save and each present, which turns the
    // order of the steps into numbers that can be checked. They are set before SetResults so that
    // the first claim is not missed.
    save->onSave = [&] { fillAtSave.push_back(Fill(view)); };
    presents->onShow = [&] { fillAtPresent.push_back(Fill(view)); };
    GroupAt(300);
    view.SetResults(results);
    UntilDisplayEnds(view);

    const float third = 1.0f / 3.0f;
    // The sizes are asserted before indexing, since a missing save or present would otherwise read
    // past the end of the vector.
    ASSERT_EQ(fillAtSave.size(), 2u);
    EXPECT_NEAR(fillAtSave[0], 0.0f, 1e-4) << "goal 0 stored before its segment fills";
    // The second claim is made only once the first segment is full, so the steps for each goal run
    // claim, save, fill, present, and then the next goal begins.
    EXPECT_NEAR(fillAtSave[1], third, 1e-4) << "goal 1 stored before its segment fills";
    ASSERT_EQ(fillAtPresent.size(), 2u);
    EXPECT_NEAR(fillAtPresent[0], third, 1e-4);
    EXPECT_NEAR(fillAtPresent[1], 2 * third, 1e-4);
    ASSERT_EQ(presents->shown.size(), 2u);
    EXPECT_EQ(presents->shown[0].claimedCount, 1);
    EXPECT_EQ(presents->shown[0].coinsHeld, 10) << "in the inventory before its present";
    EXPECT_EQ(presents->shown[1].claimedCount, 2);
    // 10 coins from the first goal and 20 from the second; both were in the inventory when the
    // second present opened.
    EXPECT_EQ(presents->shown[1].coinsHeld, 30);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Life")), 1);
    for (const auto& shown : presents->shown) {
        EXPECT_EQ(shown.present.title, "[Star Tournament]");
        EXPECT_EQ(shown.present.text, "[Where there is a way, there are countless paws-ibilities]");
        EXPECT_EQ(shown.present.tier, rewards::GiftRewardTier::BRONZE);
        EXPECT_FALSE(shown.present.tapToOpen);
    }

    // Same results, same view: the stored count of claimed goals, here 2, is what keeps the second
    // display from paying again.
    view.SetResults(results);
    UntilDisplayEnds(view);
    EXPECT_EQ(presents->shown.size(), 2u) << "a later display claims nothing again";
    EXPECT_EQ(Claimed(), 2);
    EXPECT_EQ(Coins(), 30);
}

TEST_F(StarTournamentGroupRewardsWidgetTest, AViewClosedDuringTheSecondSegmentKeepsTheSecondGoalsItems) {
    RunInstance(true, kThreeGoals);
    StarTournamentLeaderboardView& view = GroupView();
    GroupAt(300);
    view.SetResults(results);
    for (int i = 0; i < 2000 && presents->shown.size() < 1; ++i) Frames(1);
    // The second goal's claim comes after the first present and before its own segment fills, so
    // stopping as soon as the count reaches 2 lands inside the second segment.
    for (int i = 0; i < 2000 && Claimed() < 2; ++i) Frames(1);
    ASSERT_EQ(Claimed(), 2);
    Frames(2);
    // Proves that the cut really falls in the middle of the animation; with the segment already
    // full the test would say nothing about an interrupted display.
    ASSERT_LT(Fill(view), 2.0f / 3.0f) << "still filling the second segment";
    // Destroying the object ends the display without any closing step of the view. The 60 frames
    // after it give a left-over routine the time to show the present it should not show.
    engine::Object::Destroy(view.gameObject());
    Frames(60);
    EXPECT_EQ(presents->shown.size(), 1u) << "its present never came";
    // 10 + 20: the items are granted with the claim and do not depend on the present being seen.
    EXPECT_EQ(Coins(), 30) << "the second goal's items came with its claim";
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Life")), 1);
}

TEST_F(StarTournamentGroupRewardsWidgetTest, APresentButtonTogglesItsBubbleAndAnotherMovesItThere) {
    RunInstance(true, kThreeGoals);
    // The bubble takes its sprite and the form of its amount from the inventory's metadata, so
    // this has to be set before the view fills its goals.
    auto coin = std::make_shared<economy::InventoryItemMetaData>();
    coin->iconSpriteName = "Coin";
    inventory->SetMetaData(economy::InventoryItem("Coin"), coin);
    StarTournamentLeaderboardView& view = GroupView();
    // 40 stars are short of the first goal at 100, so no claim or present comes between the taps.
    GroupAt(40);
    view.SetResults(results);
    UntilDisplayEnds(view);
    StarTournamentGroupRewardsWidget& widget = *view.groupRewardsWidget;
    const auto tap = [&view](int goal) {
        view.transform()->Find("GroupRewardsWidget/Goal" + std::to_string(goal) + "/PresentButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    };
    // Reads the state that a tap switches at once. Whether the bubble's object is active follows
    // later, with the animation, and is checked separately after some frames.
    const auto showing = [&widget] {
        std::vector<bool> shown;
        for (const auto& goal : widget.groupGoals) shown.push_back(goal.IsShowingReward());
        return shown;
    };
    EXPECT_EQ(showing(), (std::vector<bool>{false, false, false}));
    ASSERT_NE(widget.groupGoals[1].RewardBubble(), nullptr);
    ST::StarTournamentRewardBubble& bubble = *widget.groupGoals[1].RewardBubble();
    ASSERT_EQ(bubble.Items().size(), 2u) << "one item per reward";
    const auto* look = bubble.gameObject()->GetComponent<ST::StarTournamentRewardBubbleExtension>();
    // The initial height already fits one item and each further one adds `itemSize`, so two items
    // make the initial height plus one `itemSize`.
    EXPECT_EQ(look->bubbleSprite->Size().y, look->bubbleInitialSize.y + bubble.itemSize) << "grown by one item past the first";
    EXPECT_EQ(bubble.Items()[1]->transform()->localPosition().x, bubble.Items()[0]->transform()->localPosition().x - bubble.itemSize);
    const auto* first = bubble.Items()[0]->gameObject()->GetComponent<ST::StarTournamentRewardBubbleItemExtension>();
    EXPECT_EQ(first->itemSprite->SpriteName(), "Coin");
    EXPECT_EQ(first->amountLabel->Text(), coin->FormattedQuantity(20)) << "the inventory's form of the amount";
    tap(0);
    EXPECT_EQ(showing(), (std::vector<bool>{true, false, false}));
    Frames(40);
    EXPECT_TRUE(widget.groupGoals[0].RewardBubble()->gameObject()->activeSelf());
    tap(0);
    EXPECT_EQ(showing(), (std::vector<bool>{false, false, false}));
    Frames(40);
    EXPECT_FALSE(widget.groupGoals[0].RewardBubble()->gameObject()->activeSelf()) << "hidden once it has shrunk";
    // No frames pass between the two taps, so the first bubble gives way at once and not only when
    // its animation has ended.
    tap(0);
    tap(2);
    EXPECT_EQ(showing(), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace startour_screens_test
