// Claims over the recording shop, the pass purchase and what its delivery grants.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/store/iap/store/InAppProduct.h"
#include "tests/game/seasonpass/rewards/SeasonPassRewardsFakes.h"

namespace seasonpass_rewards_test {
namespace {

using Category = SeasonPassRewardsCategoryEnum;
using testing::ElementsAre;

// Checks reward claims, the pass purchase and how delivered items change the season. A claim goes
// from the controller through a free purchase in the shop to the inventory and the collected
// flags, and is then raised as an event. A pass purchase stays pending in the recording shop until
// a test answers it, and claims made meanwhile wait behind it. Tests start a season with chosen
// stages and points, act, and read the result from the shared progress, inventory, lives and shop
// log.
class ClaimsTest : public SeasonPassRewardsTest {
public:
    // The prefix is static state that outlives the fixture, so the destructor clears it for the
    // tests that follow. The item ids expected below are this prefix followed by the product's
    // identifier.
    ClaimsTest() { VantrelModules::InAppPurchase::InAppProductVantrelInfo::SetIdentifierPrefix("x.y.game.iap."); }
    ~ClaimsTest() override { VantrelModules::InAppPurchase::InAppProductVantrelInfo::SetIdentifierPrefix(""); }

    std::vector<std::pair<Category, int>> Raised() const { return raised; }
    std::vector<std::pair<Category, int>> raised;
    // Declared after the list it fills, so it is destroyed first and its handler cannot write to a
    // list that is gone.
    engine::Subscription claimed = controller->RewardsClaimed().Subscribe([this](Category category, int stage) { raised.emplace_back(category, stage); });
};

TEST_F(ClaimsTest, AReachedFreeRewardIsGrantedOnceAndEveryRefusalAnswersEmpty) {
    Season(TwoStages(), 150);
    const auto first = controller->TryClaimRewards(Category::Free, 1);
    EXPECT_TRUE(first.didPurchase);
    EXPECT_THAT(Texts(first.rewards), ElementsAre("Inventory/Coin/50"));
    EXPECT_THAT(progression->HasCollectedFreeReward(1), true);

    struct Refused {
        const char* why;
        Category category;
        int stage;
    };
    // Claims are looked up by the stage's own Stage value, which starts at 1 here. A 0 would be a
    // valid position but matches no stage, so it is refused just like 7.
    for (const auto& refused : {Refused{"claimed already", Category::Free, 1}, Refused{"premium without the pass", Category::Premium, 1},
                                Refused{"no such Stage value", Category::Free, 7}, Refused{"position, not Stage value", Category::Free, 0}}) {
        const auto answer = controller->TryClaimRewards(refused.category, refused.stage);
        EXPECT_FALSE(answer.didPurchase) << refused.why;
        EXPECT_TRUE(answer.rewards.empty()) << refused.why;
    }
    EXPECT_EQ(inventory->Amount("Coin"), 50);
    // A single call after five claims: the refusals are decided before the shop is asked.
    ASSERT_EQ(shop->calls.size(), 1u);
    EXPECT_EQ(shop->calls[0].tag, "ClaimSeasonPassReward");
    EXPECT_FALSE(shop->calls[0].inApp);
    EXPECT_THAT(Raised(), ElementsAre(std::make_pair(Category::Free, 1)));
}

TEST_F(ClaimsTest, AStageNotReachedIsRefusedEvenWithThePass) {
    Season(TwoStages(), 99);
    BuyPass();
    EXPECT_FALSE(controller->TryClaimRewards(Category::Free, 2).didPurchase);
    EXPECT_FALSE(controller->TryClaimRewards(Category::Premium, 2).didPurchase);
    // The second stage needs 100 points. At 99 it is refused on both tracks, and this one point
    // reaches the threshold exactly, which is enough.
    progression->OnPointsAdded(1);
    EXPECT_TRUE(controller->TryClaimRewards(Category::Premium, 2).didPurchase);
    EXPECT_EQ(inventory->Amount("Coin"), 200);
}

TEST_F(ClaimsTest, OrdinaryAndSpecialRewardsBecomeTheirGameItems) {
    Season({{1, 0, {{"Coin", 100}, {"", 1, "Frame7"}}, {}}});
    // An ordinary reward becomes an Inventory item named after it, while a special reward is
    // carried by its own id with no type.
    EXPECT_THAT(Texts(controller->TryClaimRewards(Category::Free, 1).rewards), ElementsAre("Inventory/Coin/100", "/Frame7/1"));
}

TEST_F(ClaimsTest, AFreePurchaseThatFailsLeavesTheRewardClaimable) {
    Season(TwoStages());
    shop->freeSucceeds = false;
    EXPECT_FALSE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    // The reward is marked collected and the event raised only after the free purchase succeeds.
    // Marking it earlier would lose the reward on a failure, as the retry below would be refused.
    EXPECT_FALSE(progression->HasCollectedFreeReward(1));
    EXPECT_TRUE(Raised().empty());
    shop->freeSucceeds = true;
    EXPECT_TRUE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    EXPECT_EQ(inventory->Amount("Coin"), 50);
}

// The claim used to be recorded and answered true while its purchase was never started.
TEST_F(ClaimsTest, AClaimDuringAPendingPassPurchaseWaitsForItAndArrivesOnce) {
    Season(TwoStages(), 150);
    items->BuySeasonPass();
    const auto claim = controller->TryClaimRewards(Category::Free, 2);
    // True means here that the claim was accepted, not that it was delivered: the reward, the
    // collected flag and the event all wait for the shop's answer.
    EXPECT_TRUE(claim.didPurchase);
    // The collected flag is still unset at this point, so the refusal has to come from the waiting
    // claim itself.
    EXPECT_FALSE(controller->TryClaimRewards(Category::Free, 2).didPurchase) << "a second claim while the first waits";
    EXPECT_EQ(inventory->Amount("BoosterShield"), 0);
    EXPECT_FALSE(progression->HasCollectedFreeReward(2));

    // One answer settles both: it completes the pass, and then the waiting claim starts its own
    // free purchase, which finishes without a further answer.
    shop->Answer(true);
    EXPECT_TRUE(progression->HasPurchasedSeasonPass());
    EXPECT_EQ(inventory->Amount("BoosterShield"), 1);
    EXPECT_TRUE(progression->HasCollectedFreeReward(2));
    EXPECT_THAT(Raised(), ElementsAre(std::make_pair(Category::Free, 2)));
    // The pass and one claim. The refused second claim was not queued.
    ASSERT_EQ(shop->calls.size(), 2u);
    EXPECT_EQ(items->PendingPurchases(), 0u);
    EXPECT_FALSE(controller->TryClaimRewards(Category::Free, 2).didPurchase);
}

TEST_F(ClaimsTest, ThePassIsAnInAppPurchaseOfOneTicket) {
    Season(TwoStages());
    items->BuySeasonPass();
    ASSERT_EQ(shop->calls.size(), 1u);
    // The cast gives null if the shop was handed some other kind of purchase, and the assertion
    // then stops the test before the pointer is used.
    const auto* purchase = dynamic_cast<const P::IAPPurchase*>(shop->calls[0].purchase.get());
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->IAPIdentifier(), "SeasonPass");
    EXPECT_EQ(shop->calls[0].tag, "BuySeasonPass");
    EXPECT_THAT(Texts(purchase->Rewards()), ElementsAre("season-pass/x.y.game.iap.SeasonPass/1"));
}

TEST_F(ClaimsTest, ExtraStagesCarryThePointsToTheStageThatManyPositionsFurther) {
    // Positions 0..5 at 0, 50, 120, 200, 300, 400 points; the player at position 2 with 120.
    std::vector<Stage> stages;
    for (int points : {0, 50, 120, 200, 300, 400}) stages.push_back({static_cast<int>(stages.size()) + 1, points, {}, {}});
    // The three numbers are the offer's first position, its last position and how many stages it
    // adds. From position 2 three more lead to position 5 at 400 points, so the purchase carries
    // 400 - 120 = 280.
    Season(stages, 120, {2, 5, 3});
    items->BuySeasonPassWithExtraStages();
    ASSERT_EQ(shop->calls.size(), 1u);
    const auto* purchase = dynamic_cast<const P::IAPPurchase*>(shop->calls[0].purchase.get());
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->IAPIdentifier(), "SeasonPassExtra");
    EXPECT_EQ(shop->calls[0].tag, "BuySeasonPassExtraStages");
    EXPECT_THAT(Texts(purchase->Rewards()), ElementsAre("season-pass-points/season-pass-points/280", "season-pass/x.y.game.iap.SeasonPassExtra/1"));
    shop->Answer(true);
    // GetStage answers a position counted from 0, so this is the sixth stage, whose Stage value is
    // 6.
    EXPECT_EQ(progression->GetStage(), 5);
    EXPECT_TRUE(progression->HasPurchasedSeasonPass());
}

TEST_F(ClaimsTest, ExtraStagesPastTheLastStageStopAtIt) {
    // Five stages at 0 to 400 points put the player at position 3. Three more would be position 6,
    // past the last at 4, so the purchase carries only 400 - 300 = 100.
    Season(EvenStages(5), 300, {0, 4, 3});
    ASSERT_EQ(progression->GetStage(), 3);
    items->BuySeasonPassWithExtraStages();
    EXPECT_THAT(Texts(shop->calls.at(0).purchase->Rewards()).at(0), "season-pass-points/season-pass-points/100");
    shop->Answer(true);
    EXPECT_EQ(progression->GetStage(), 4);
}

TEST_F(ClaimsTest, TheExtraStagesOfferIsOpenFromItsFirstToItsLastPosition) {
    struct Case {
        int position;
        bool openWithThree;
    };
    // Both ends of the range from 2 to 5 are included; 1 and 6 lie just outside it.
    const std::vector<Case> cases{{1, false}, {2, true}, {5, true}, {6, false}};
    for (int amount : {3, 0}) {
        // An amount of 0 closes the offer at every position, even inside the range. Each amount
        // gets a season id of its own, so the second round does not continue the first one's
        // record.
        auto record = Season(EvenStages(8), 0, {2, 5, amount}, "s" + std::to_string(amount));
        ASSERT_NE(record, nullptr);
        for (const auto& c : cases) {
            // Written straight into the record the progress reads from. Stages are 100 points
            // apart, so position 5 needs 500.
            record->AccumulatedPoints = c.position * 100;
            ASSERT_EQ(progression->GetStage(), c.position);
            EXPECT_EQ(items->CanBuySeasonPassWithExtraStages(), amount > 0 && c.openWithThree) << "amount " << amount << " at " << c.position;
        }
        // Ends this season before the next round starts another.
        activation->DeactivateFeature();
    }
}

TEST_F(ClaimsTest, TheDeliveredPassRaisesTheLivesAndComesWithTheFirstPremiumStage) {
    Season(TwoStages(), 150);
    BuyPass();
    EXPECT_TRUE(progression->HasPurchasedSeasonPass());
    EXPECT_THAT(lives->maxLives, ElementsAre(8));
    EXPECT_TRUE(progression->HasCollectedPremiumReward(1));
    EXPECT_TRUE(Raised().empty()) << "the first stage comes with the pass, not as a claim";
    // Already collected with the pass, so a claim would grant it twice. The second premium stage
    // does not come with the pass and is still claimable.
    EXPECT_FALSE(controller->TryClaimRewards(Category::Premium, 1).didPurchase);
    EXPECT_TRUE(controller->TryClaimRewards(Category::Premium, 2).didPurchase);
}

TEST_F(ClaimsTest, ACancelledOrFailedPassGrantsNothing) {
    Season(TwoStages(), 150);
    // The purchase is answered with a failure, so the lives, the pass and the first premium stage
    // must all stay as they were.
    BuyPass(false);
    EXPECT_FALSE(progression->HasPurchasedSeasonPass());
    EXPECT_TRUE(lives->maxLives.empty());
    EXPECT_FALSE(progression->HasCollectedPremiumReward(1));
}

TEST_F(ClaimsTest, ARestoredTicketSetsThePassOnce) {
    Season(TwoStages());
    int purchased = 0;
    auto heard = progression->SeasonPassPurchased().Subscribe([&] { ++purchased; });
    const std::vector<GI::GameItem> ticket{{"season-pass", "x.y.game.iap.SeasonPass", 1}};
    // The ticket goes straight to the item registry, with no purchase in the shop. Delivering it
    // again must neither raise the event nor set the lives a second time.
    registry->GiveItems(ticket, {});
    registry->GiveItems(ticket, {});
    EXPECT_EQ(purchased, 1);
    EXPECT_THAT(lives->maxLives, ElementsAre(8));
}

TEST_F(ClaimsTest, TheSeasonsItemsAreSupportedOnlyWhileASeasonRuns) {
    const GI::GameItem byType{"season-pass", "anything", 1};
    const GI::GameItem byPassId{"", "x.y.game.iap.SeasonPass", 1};
    const GI::GameItem byExtraId{"", "x.y.game.iap.SeasonPassExtra", 1};
    const GI::GameItem points{"season-pass-points", "season-pass-points", 40};
    const GI::GameItem coins{"Inventory", "Coin", 40};
    // An item is recognised by its type or by its product id; either is enough. Even so, none is
    // supported until a season runs.
    for (const auto& item : {byType, byPassId, byExtraId, points}) EXPECT_FALSE(seasonItems->IsItemSupported(item)) << item.ItemId;
    Season(TwoStages());
    for (const auto& item : {byType, byPassId, byExtraId, points}) EXPECT_TRUE(seasonItems->IsItemSupported(item)) << item.ItemId;
    EXPECT_FALSE(seasonItems->IsItemSupported(coins));
    // The list includes an item that is not the season's. The 40 coins are passed over; counted as
    // points they would make the total 80.
    seasonItems->GiveItems({points, coins}, {});
    EXPECT_EQ(progression->GetPoints(), 40);
    // Switching the feature off in the config withdraws support at once, though the season was not
    // deactivated.
    config->section->FeatureEnabled = false;
    EXPECT_FALSE(seasonItems->IsItemSupported(points));
}

TEST_F(ClaimsTest, ANewSeasonsStagesAreReadAfresh) {
    Season(TwoStages(), 150);
    EXPECT_TRUE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    activation->DeactivateFeature();
    // The new season again has a stage with value 1. Claiming it must work although stage 1 was
    // claimed before, and must pay this season's 70 coins, so neither the claim nor the old stages
    // carry over.
    Season({{1, 0, {{"Coin", 70}}, {}}}, 0, {}, "s2");
    manager->UpdateFeatureList();
    EXPECT_THAT(Texts(controller->TryClaimRewards(Category::Free, 1).rewards), ElementsAre("Inventory/Coin/70"));
}

class ClientItemsTest : public testing::Test {};

// With no handler registered nothing is supported. Giving is not split between handlers: each
// receives the full list, so both recorders end with 5 coins.
TEST_F(ClientItemsTest, ClientHandlersAreAskedInOrderAndAllGetTheWholeList) {
    SP::SeasonPassClientSupportedGameItems client;
    EXPECT_FALSE(client.IsItemSupported({"", "Frame7", 1}));
    auto first = std::make_shared<InventoryRecorder>();
    auto second = std::make_shared<InventoryRecorder>();
    client.RegisterSupportedGameItems(first);
    client.RegisterSupportedGameItems(second);
    EXPECT_TRUE(client.IsItemSupported({"Inventory", "Coin", 1}));
    client.GiveItems({{"Inventory", "Coin", 5}}, {});
    EXPECT_EQ(first->Amount("Coin"), 5);
    EXPECT_EQ(second->Amount("Coin"), 5);
}

}  // namespace
}  // namespace seasonpass_rewards_test
