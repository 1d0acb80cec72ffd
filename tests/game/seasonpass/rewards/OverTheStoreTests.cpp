// Claims and the pass over the game's store: the purchase pipeline and the real-money handler over
// the billing plug-in's stand-in, whose deliveries reach the season pass's items handler.
#include <gtest/gtest.h>

#include "game/seasonpass/model/RegisterSeasonPassModelTypes.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "tests/game/seasonpass/rewards/SeasonPassRewardsFakes.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"

namespace seasonpass_rewards_test {
namespace {

using billing_test::BillingRun;
using billing_test::RunOptions;
using platform::billing::BillingPlugin;
using platform::billing::BillingScript;
using platform::billing::Timing;
using Category = SeasonPassRewardsCategoryEnum;

// The pass is sold as the catalogue's "CoinPack2".
class SeasonOverTheStore {
public:
    explicit SeasonOverTheStore(std::function<void(BillingPlugin&)> script = {}) : run(RunOptions("", true, std::move(script))) {
        VantrelModules::FeatureManager::RegisterLiveopsFeaturesTypes(run.registry.Get());
        SP::RegisterSeasonPassModelTypes(run.registry.Get());
        manager->RegisterFeatureHandler(handler);
        registry->RegisterSupportedGameItems(inventory);
        registry->RegisterSupportedGameItems(seasonItems);
        run.items->forwardTo = registry;
        manager->Offer("season-1", SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                       seasonpass_test::Table(SeasonJson(TwoStages(), "s1", {}, "CoinPack2")), 7);
        activation->ActivateFeature();
    }

    // Collected free and premium Stage values.
    std::pair<std::vector<int>, std::vector<int>> Collected() {
        const auto record = activation->GetInstanceCustomData();
        return {record->FreeRewardsStagesCollected, record->PremiumRewardsStagesCollected};
    }

    BillingRun run;
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<seasonpass_test::SettableConfig> config = std::make_shared<seasonpass_test::SettableConfig>();
    std::shared_ptr<features_test::FakeUserSettings> settings = std::make_shared<features_test::FakeUserSettings>();
    std::shared_ptr<SP::SeasonPassFeatureHandler> handler =
        std::make_shared<SP::SeasonPassFeatureHandler>(manager, config, std::make_shared<SP::MetadataUpgrader>());
    std::shared_ptr<SP::SeasonPassFeatureDataProvider> provider = std::make_shared<SP::SeasonPassFeatureDataProvider>(manager, handler);
    std::shared_ptr<SP::SeasonPassActivation> activation = std::make_shared<SP::SeasonPassActivation>(
        manager, handler, settings, std::make_shared<seasonpass_test::RecordingRequirements>(), config);
    std::shared_ptr<SP::SeasonPassProgression> progression = std::make_shared<SP::SeasonPassProgression>(settings, activation, provider);
    std::shared_ptr<GI::SupportedGameItemsRegistry> registry = std::make_shared<GI::SupportedGameItemsRegistry>(nullptr);
    std::shared_ptr<InventoryRecorder> inventory = std::make_shared<InventoryRecorder>();
    std::shared_ptr<SP::SeasonPassSupportedGameItems> seasonItems =
        std::make_shared<SP::SeasonPassSupportedGameItems>(provider, handler, progression, activation);
    std::shared_ptr<SP::SeasonPassGameItemsHandler> items =
        std::make_shared<SP::SeasonPassGameItemsHandler>(handler, run.pipeline->shop, provider, progression);
    std::shared_ptr<RecordingLives> lives = std::make_shared<RecordingLives>();
    std::shared_ptr<SP::SeasonPassRewardsController> controller =
        std::make_shared<SP::SeasonPassRewardsController>(progression, provider, items, manager, lives, config);
};

TEST(SeasonPassOverTheStore, AClaimedFreeRewardReachesTheInventoryAndThePassIsBought) {
    SeasonOverTheStore world;
    EXPECT_TRUE(world.controller->TryClaimRewards(Category::Free, 1).didPurchase);
    EXPECT_EQ(world.inventory->Amount("Coin"), 50);

    world.items->BuySeasonPass();
    world.run.Frames(60);
    EXPECT_TRUE(world.progression->HasPurchasedSeasonPass());
    EXPECT_EQ(world.run.Logged("purchaseSucceeded"), 1);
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
    EXPECT_TRUE(world.controller->TryClaimRewards(Category::Free, 1).didPurchase);
    EXPECT_FALSE(world.progression->HasPurchasedSeasonPass());
    EXPECT_EQ(world.inventory->Amount("Coin"), 0);

    world.run.Frames(60);
    EXPECT_TRUE(world.progression->HasPurchasedSeasonPass());
    EXPECT_EQ(world.inventory->Amount("Coin"), 50);
    EXPECT_EQ(world.run.items->deliveries.size(), 2u);
    EXPECT_EQ(world.lives->maxLives.size(), 1u);
    EXPECT_EQ(world.Collected(), (std::pair<std::vector<int>, std::vector<int>>{{1}, {1}}));
}

}  // namespace
}  // namespace seasonpass_rewards_test
