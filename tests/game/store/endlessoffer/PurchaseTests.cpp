// Claiming and buying tiers through the shop, their delivery into the inventory, the progress
// they advance, a paid tier delivered after its instance ended, the end of a chain without
// looping tiers, the prices and the two analytics events.
#include <gtest/gtest.h>

#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"

namespace endless_test {
namespace {

class PurchaseTest : public EndlessTest {
public:
    // The system has to exist before the screen change that activates the instance. Each test then
    // starts at progress 0 with the free tier A as the current one and the paid tier B next.
    PurchaseTest() {
        Build();
        ScheduleAbXyz();
        ScreenChange();
    }
};

// An empty identifier is what makes a tier free. Tier A gives 1 coin and tier B 2, so the
// inventory reads 1 and then 3 while the progress goes from 1 to 2.
TEST_F(PurchaseTest, AFreeTierClaimsThroughAFreePurchaseAndAPaidOneThroughTheStore) {
    EXPECT_EQ(system->purchaser->GetPrice(""), "Free");
    EXPECT_EQ(Buy(""), true);
    ASSERT_EQ(shop->bought.size(), 1u);
    EXPECT_NE(dynamic_cast<const P::FreePurchase*>(shop->bought[0].purchase.get()), nullptr);
    EXPECT_EQ(shop->bought[0].tag, "EndlessOffer");
    EXPECT_EQ(inventory->GetAmount("Coin"), 1);
    EXPECT_EQ(Progress(), 1);

    // Counted after the free claim, so the rise checked below belongs to the paid purchase alone.
    const int savesBefore = settings->saves;
    EXPECT_EQ(Buy("endless_tier"), true);
    ASSERT_EQ(shop->bought.size(), 2u);
    const auto* paid = dynamic_cast<const P::IAPPurchase*>(shop->bought[1].purchase.get());
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->IAPIdentifier(), "endless_tier");
    EXPECT_EQ(inventory->GetAmount("Coin"), 3);
    EXPECT_EQ(Progress(), 2);
    EXPECT_GT(settings->saves, savesBefore);
    EXPECT_TRUE(system->featureHandler->TypeCustomData()->PendingTiers.empty()) << "delivered, so no longer pending";
}

TEST_F(PurchaseTest, TheInventoryRecordsTheOffersTagAsTheCause) {
    std::vector<std::optional<std::string>> causes;
    // The change may arrive as null, so it is tested before use. Tier A has a single reward, which
    // is why exactly one cause is expected.
    auto subscription = inventory->InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* change) {
        if (change) causes.push_back(change->ProductOrCause);
    });
    ASSERT_EQ(Buy(""), true);
    EXPECT_EQ(causes, (std::vector<std::optional<std::string>>{"EndlessOffer"}));
}

TEST_F(PurchaseTest, AFailedPurchaseGivesNothingAndKeepsTheProgress) {
    // The scripted shop then skips the delivery and only reports failure, so neither coins nor
    // progress may change.
    shop->succeed = false;
    EXPECT_EQ(Buy(""), false);
    EXPECT_EQ(inventory->GetAmount("Coin"), 0);
    EXPECT_EQ(Progress(), 0);
}

TEST_F(PurchaseTest, ANewPurchaseEndsTheOneStillRunning) {
    // Five steps keep the first purchase suspended while the second one starts; without them there
    // would be nothing running to end.
    shop->frames = 5;
    std::vector<bool> outcomes;
    system->purchaser->BuyCurrentTier("", [&](bool ok) { outcomes.push_back(ok); });
    system->purchaser->BuyCurrentTier("", [&](bool ok) { outcomes.push_back(ok); });
    features_test::Frames(10);
    // Only one callback comes: the replaced purchase reports nothing, not even a failure, so a
    // caller cannot count on an answer to each call. The progress moves by one tier, not two.
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
    EXPECT_EQ(Progress(), 1);
}

// The payment of a paid tier completes only after the instance ended (the run was killed, or
// the store reported it later): the deferred path still delivers that tier's rewards, once.
TEST_F(PurchaseTest, APaidTierDeliveredAfterItsInstanceEndedStillGivesItsRewardsOnce) {
    // Tier A is claimed first because only the current tier can be bought, and B becomes current
    // at progress 1.
    ASSERT_EQ(Buy(""), true);
    shop->succeed = false;  // the store keeps the payment pending
    ASSERT_EQ(Buy("endless_tier"), false);
    // The failed purchase's items are kept, since they are what a late delivery hands over.
    const auto owed = shop->bought.back().purchase->Rewards();
    ASSERT_EQ(owed.size(), 1u);

    // After these steps no instance is active, so the chain can no longer supply the tier's
    // rewards; they have to come from the pending entry, which stores them with the instance and
    // the position.
    manager->DeactivateFeature(*system->featureHandler);
    Offer({});
    ScreenChange();
    ASSERT_FALSE(system->activation->HasActiveFeature());

    GI::PurchaseInfoDto deferred;
    deferred.AnalyticsTag = "EndlessOffer";
    // Goes straight to the item registry, without the purchaser or the shop. The first delivery
    // uses up the pending entry, so the same items find nothing to give the second time.
    gameItems->GiveItems(owed, deferred);
    EXPECT_EQ(inventory->GetAmount("Coin"), 1 + 2) << "tier B's two coins";
    gameItems->GiveItems(owed, deferred);
    EXPECT_EQ(inventory->GetAmount("Coin"), 3) << "a second delivery gives nothing";
}

TEST_F(PurchaseTest, ADeliveryForAnotherPositionNeitherGrantsTheCurrentTierNorAdvances) {
    ASSERT_EQ(Buy(""), true);
    // The instance is the right one and only the position is off: the progress is 1 and the ticket
    // names 0, the tier already claimed.
    const auto stale = EO::TierTicket{"", "endless-1", 0}.ToGameItem();
    gameItems->GiveItems({stale}, {});
    EXPECT_EQ(inventory->GetAmount("Coin"), 1);
    EXPECT_EQ(Progress(), 1);
    // An item of another kind first stops the list.
    gameItems->GiveItems({GI::GameItem{"Inventory", "Coin", 5}, EO::TierTicket{"endless_tier", "endless-1", 1}.ToGameItem()}, {});
    EXPECT_EQ(Progress(), 1);
}

TEST_F(PurchaseTest, AChainWithoutLoopingTiersStopsOfferingOnceItsTiersAreClaimed) {
    // The fixture's own instance is ended and unlisted first, so the short chain is the one the
    // next screen change activates.
    manager->DeactivateFeature(*system->featureHandler);
    Offer({});
    Schedule("short-chain", CoinTier("", 1) + "," + CoinTier("", 2), "");
    ScreenChange();
    ASSERT_EQ(system->featureHandler->GetFeatureId(), "short-chain");
    ASSERT_EQ(Buy(""), true);
    ASSERT_EQ(Buy(""), true);
    EXPECT_EQ(Progress(), 2);
    // Both tiers, at positions 0 and 1, are claimed, so position 2 lies past the end. The
    // controller then returns null as it does without an instance, which also keeps the popup from
    // showing.
    EXPECT_TRUE(system->tierDataProvider->GetNextTiers(3, 0).empty());
    EXPECT_EQ(system->controller->GetEndlessOffer(), nullptr);
    EXPECT_EQ(Buy(""), false);
    EXPECT_EQ(shop->bought.size(), 2u) << "no purchase past the chain's end";
    RunPlacement();
    EXPECT_EQ(screens->shown, 0);
    EXPECT_EQ(inventory->GetAmount("Coin"), 3);
}

// The converted price is in hundredths, so 4.5 becomes 450. An identifier missing from the
// catalogue gets a general button text and 0, so a converted price of 0 does not by itself mean
// that a tier is free.
TEST_F(PurchaseTest, PricesComeFromTheCatalogue) {
    struct Case {
        const char* identifier;
        const char* price;
        int converted;
    } cases[] = {{"", "Free", 0}, {"endless_tier", "$4.50", 450}, {"unknown", "Purchase", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(system->purchaser->GetPrice(c.identifier), c.price) << c.identifier;
        EXPECT_EQ(system->purchaser->GetConvertedVantrelPrice(c.identifier), c.converted) << c.identifier;
    }
}

TEST_F(PurchaseTest, TheEventsCarryTheTierAndItsPrice) {
    // The reporter is called directly, so the values are free to choose and no purchase has to
    // run.
    system->analyticsReporter->RewardClaimed("endless-1", {{"Coin", 500}}, 0, false, 0, "");
    system->analyticsReporter->ChestViewed("endless-1", {{"Coin", 500}, {"BoosterShield", 2}}, 3, true, 450, 2);
    // Events returns pointers into the recorder's list, so both events are logged before any are
    // fetched.
    const auto claimed = Events("endlessOfferClaimed");
    ASSERT_EQ(claimed.size(), 1u);
    // Parameters are recorded as text: booleans as "True" and "False", numbers in digits and the
    // rewards as a JSON array. A free tier still carries its product id, as an empty string.
    EXPECT_EQ(claimed[0]->Params.at("Paid"), "False");
    EXPECT_EQ(claimed[0]->Params.at("Cost"), "0");
    EXPECT_EQ(claimed[0]->Params.at("ProductId"), "");
    EXPECT_EQ(claimed[0]->Params.at("Rewards"), R"([{"Type":"Coin","Amount":500}])");
    const auto viewed = Events("endlessOfferChestViewed");
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0]->Params.at("RewardNumber"), "3");
    EXPECT_EQ(viewed[0]->Params.at("CurrentReward"), "2");
    EXPECT_EQ(viewed[0]->Params.at("Paid"), "True");
}

}  // namespace
}  // namespace endless_test
