// The endless offer end to end, headless against the loopback game web service: the feature
// manager composed as start-up composes it, the offer built over it as the boot builds it, an
// instance scheduled by the service and activated at a screen change, its free first tier claimed
// and its paid second tier bought through the shop, and its progress read back by the next run.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/boot/economy/EndlessOfferAdapters.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "peers/GameWebServicePeer.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/e2e/support/FeatureRunOverPeer.h"
#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"
#include "tests/game/store/offers/OfferFakes.h"

namespace {

using namespace endless_test;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace CS = VantrelModules::CloudSynchronization;
namespace IAP = VantrelModules::InAppPurchase;

// Plays the offer's whole life in one process: Boot() builds a fresh feature manager, shop and
// offer system, Shutdown() takes them down, and a second Boot() stands for a restart. The
// products, level, section and inventory objects outlive a boot, while the shop, the game items
// and the offer system belong to one. ScheduleOffer(), Boot(), NewSession() and ScreenChange()
// have to run in that order before Buy() and Progress() have an active offer to work on.
class EndlessOfferEndToEndTest : public e2e_test::FeatureRunTest {
protected:
    EndlessOfferEndToEndTest() : FeatureRunTest("endless-offer-e2e") {
        EO::RegisterEndlessOfferTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<offers_test::SourceTexts>());
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix(offers_test::kStorePrefix);
        products->Add("endless_tier", "$4.50");
        section->self = section;
        section->section->Enabled = true;
        section->section->LevelRequired = 1;
        section->section->GlobalCooldown = 86400;
    }
    ~EndlessOfferEndToEndTest() override {
        // The offer goes first, while the store prefix and the text runtime it was built under are
        // still set. Both are static, so they are cleared here or they would carry over into the
        // next test of the process.
        Shutdown();
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix("");
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // One start of the app: store, request core, synchronizer, sync points, the feature manager,
    // then the endless offer over it.
    void Boot() {
        // Nothing of the last run's offer, shop or feature manager is left in memory after this,
        // which makes a repeated Boot() a restart. On the first call the offer and shop pointers
        // are still null and resetting them does nothing.
        Shutdown();
        StartFeatureManager();
        // Shop and offer must share one gameItems, the one Shutdown() has just made, so the shop
        // is built anew on each boot.
        shop = std::make_shared<ScriptedShop>(gameItems);
        EO::EndlessOfferSystemBuilder::Services services;
        services.fullScreenManager = fullScreen;
        services.featureManager = system->featureManager;
        services.userSettings = store;
        services.configurationGetterFactory = section;
        services.mainLevels = mainLevels;
        services.shop = shop;
        services.products = products;
        services.analytics = analytics;
        services.placementRegistry = std::make_shared<placements_test::KeepingRunnableRegistry>();
        services.supportedGameItemsRegistry = gameItems;
        services.inventoryManager = inventory;
        endless = Fablewick::Economy::BuildEndlessOffer(std::move(services));
        lifeCycle->BootWasCompleted();
    }
    // Takes things down in the reverse order of Boot(): the offer was handed the shop and the
    // feature manager, so it is released before either.
    void Shutdown() {
        endless.reset();
        shop.reset();
        gameItems = std::make_shared<offers_test::RecordingGameItems>();
        StopFeatureManager();
    }
    void ScheduleOffer() {
        // The three amounts differ so that the checks can tell the tiers apart: 1 coin free, 2
        // coins paid, 10 coins looping. An empty identifier makes a tier free.
        const std::string meta = R"({"offerId":"spring","defaultTiers":[)" + CoinTier("", 1) + "," + CoinTier("endless_tier", 2) +
                                 R"(],"loopingTiers":[)" + CoinTier("", 10) + "]}";
        peer->SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::Hashtable::Make(
                               {{"id", "endless-1"}, {"type", "endless-offer"}, {"name", "endless"}, {"startAt", kNow - 1000},
                                {"endAt", kNow + 100000}, {"maxDuration", 0}, {"minDuration", 0},
                                {"meta", JSON::MiniJSON::jsonDecode(meta).asHashtable()}, {"metaVersion", 1}})})}}));
    }
    // Gives the purchaser's answer, or nullopt when none came within 20 frames, which fails a
    // comparison with true just as a refusal does. An answer given during the call itself costs no
    // frame.
    std::optional<bool> Buy(const std::string& identifier) {
        std::optional<bool> outcome;
        endless->purchaser->BuyCurrentTier(identifier, [&outcome](bool success) { outcome = success; });
        for (int i = 0; i < 20 && !outcome; ++i) features_test::Frames(1);
        return outcome;
    }
    std::int32_t Progress() { return endless->controller->GetEndlessOffer()->GetProgress(); }

    std::shared_ptr<offers_test::CatalogueProducts> products = std::make_shared<offers_test::CatalogueProducts>();
    std::shared_ptr<offers_test::FarthestLevel> mainLevels = std::make_shared<offers_test::FarthestLevel>();
    std::shared_ptr<EndlessSection> section = std::make_shared<EndlessSection>();
    std::shared_ptr<offers_test::RecordingGameItems> gameItems = std::make_shared<offers_test::RecordingGameItems>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<ScriptedShop> shop;
    std::shared_ptr<EO::EndlessOfferSystem> endless;
};

TEST_F(EndlessOfferEndToEndTest, AScheduledOfferIsClaimedBoughtAndItsProgressReadBackByTheNextRun) {
    ScheduleOffer();
    Boot();
    NewSession();
    ScreenChange();
    ASSERT_TRUE(endless->activation->HasActiveFeature());
    EXPECT_EQ(endless->featureHandler->GetFeatureId(), "endless-1");
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(Buy(""), true);
    EXPECT_EQ(Buy("endless_tier"), true);
    ASSERT_EQ(shop->bought.size(), 2u);
    // The free claim passes through the shop too, as bought[0]; the paid tier is bought[1] and has
    // to be an in-app purchase.
    EXPECT_NE(dynamic_cast<const P::IAPPurchase*>(shop->bought[1].purchase.get()), nullptr);
    // 1 coin from the free tier and 2 from the paid one.
    EXPECT_EQ(inventory->GetAmount("Coin"), 3);
    EXPECT_EQ(Progress(), 2);
    // At progress 2 both default tiers are behind, so the one tier asked for is the looping one.
    const auto next = endless->tierDataProvider->GetNextTiers(1, 0);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].Rewards, (std::vector<EO::ItemAmount>{{"Coin", 10}})) << "the looping tier comes next";

    // The offer system is new from here on, so a progress of 2 has to come from what the first run
    // saved; a freshly activated offer stands at 0, as checked above.
    Boot();
    NewSession();
    ScreenChange();
    ASSERT_TRUE(endless->activation->HasActiveFeature());
    EXPECT_EQ(Progress(), 2) << "still running, not activated a second time";
}

}  // namespace
