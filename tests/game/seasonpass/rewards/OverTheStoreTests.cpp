// Claims and the pass over the game's store: the purchase pipeline and the real-money handler over
// the billing plug-in's stand-in, whose deliveries reach the season pass's items handler.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/rewards/SeasonOverTheStore.h"

namespace seasonpass_rewards_test {
namespace {

using platform::billing::BillingPlugin;
using platform::billing::BillingScript;
using platform::billing::Timing;
using Category = SeasonPassRewardsCategoryEnum;

// A free claim is delivered inside TryClaimRewards with no frame run, while the pass needs frames
// for the billing answer. With 0 points just Stage 1 of TwoStages is reached, so the claim
// collects free Stage 1 and the purchase itself collects premium Stage 1.
TEST(SeasonPassOverTheStore, AClaimedFreeRewardReachesTheInventoryAndThePassIsBought) {
    SeasonOverTheStore world;
    EXPECT_TRUE(world.controller->TryClaimRewards(Category::Free, 1).didPurchase);
    EXPECT_EQ(world.inventory->Amount("Coin"), 50);

    world.items->BuySeasonPass();
    world.run.Frames(60);
    EXPECT_TRUE(world.progression->HasPurchasedSeasonPass());
    EXPECT_EQ(world.run.Logged("purchaseSucceeded"), 1);
    // Stops the test on a wrong count, because the next line indexes the second delivery: entry 0
    // is the claim, entry 1 the pass.
    ASSERT_EQ(world.run.items->deliveries.size(), 2u);
    EXPECT_EQ(world.run.items->deliveries[1].info.AnalyticsTag, "BuySeasonPass");
    EXPECT_EQ(world.Collected(), (std::pair<std::vector<int>, std::vector<int>>{{1}, {1}}));
}

TEST(SeasonPassOverTheStore, ACancelledOrFailedPassGrantsNothingAndLeavesTheClaimsAsTheyWere) {
    const struct {
        const char* what;
        std::function<void(BillingScript&)> script;
    } cases[] = {
        {"cancelled", [](BillingScript& s) { s.outcome = BillingScript::Outcome::Failed; }},
        {"failed", [](BillingScript& s) {
             s.outcome = BillingScript::Outcome::Failed;
             s.purchaseError = "response: 6:Error";
             s.responseCode = 6;
         }},
    };
    for (const auto& c : cases) {
        // A fresh world per case keeps one outcome out of the next. The script holds c by
        // reference, which works because the world ends before the loop moves on.
        SeasonOverTheStore world([&](BillingPlugin& billing) { c.script(billing.Script()); });
        world.items->BuySeasonPass();
        world.run.Frames(60);
        EXPECT_FALSE(world.progression->HasPurchasedSeasonPass()) << c.what;
        EXPECT_TRUE(world.run.items->deliveries.empty()) << c.what;
        EXPECT_TRUE(world.lives->maxLives.empty()) << c.what;
        EXPECT_EQ(world.Collected(), (std::pair<std::vector<int>, std::vector<int>>{})) << c.what;
        EXPECT_EQ(world.items->PendingPurchases(), 0u) << c.what;
        // The queue moved on: a claim after the failed purchase still goes through.
        EXPECT_TRUE(world.controller->TryClaimRewards(Category::Free, 1).didPurchase) << c.what;
        EXPECT_EQ(world.inventory->Amount("Coin"), 50) << c.what;
    }
}

TEST(SeasonPassOverTheStore, ALateSuccessIsGrantedOnceWhenItArrivesWithTheClaimQueuedBehindIt) {
    SeasonOverTheStore world([](BillingPlugin& billing) { billing.Script().purchaseTiming = Timing::AfterFrames(30); });
    world.items->BuySeasonPass();
    world.run.Frames(10);
    // At frame 10 the store has not answered. didPurchase is already true for the queued claim, so
    // it means accepted, not delivered, and the coins stay at 0.
    EXPECT_TRUE(world.controller->TryClaimRewards(Category::Free, 1).didPurchase);
    EXPECT_FALSE(world.progression->HasPurchasedSeasonPass());
    EXPECT_EQ(world.inventory->Amount("Coin"), 0);

    // 10 + 60 frames go past the answer due after 30, so the pass completes and the claim behind
    // it runs.
    world.run.Frames(60);
    EXPECT_TRUE(world.progression->HasPurchasedSeasonPass());
    EXPECT_EQ(world.inventory->Amount("Coin"), 50);
    EXPECT_EQ(world.run.items->deliveries.size(), 2u);
    // One entry shows that the late success changed the lives limit once.
    EXPECT_EQ(world.lives->maxLives.size(), 1u);
    EXPECT_EQ(world.Collected(), (std::pair<std::vector<int>, std::vector<int>>{{1}, {1}}));
}

}  // namespace
}  // namespace seasonpass_rewards_test
