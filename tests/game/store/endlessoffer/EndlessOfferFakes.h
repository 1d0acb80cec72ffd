// The endless offer's test world: the real feature manager on fake time with the module built
// over it, a shop whose outcome the test scripts, an in-memory inventory, a section the test sets,
// and a scheduled instance written as JSON tiers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"
#include "game/store/iap/store/InAppProduct.h"
#include "runtime/json/MiniJSON.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/localisation/L.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/game/screens/placements/KeepingRunnableRegistry.h"
#include "tests/game/store/offers/OfferFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace endless_test {

namespace EO = VantrelModules::EndlessOffer;
namespace FM = VantrelModules::FeatureManager;
namespace GI = VantrelModules::GameItems;
namespace P = VantrelModules::Purchasing;
namespace JSON = VantrelModules::JSON;

// Records each purchase; a purchase ends `frames` steps after it starts, delivering its items to
// the registry with its tag when `succeed` holds, as the real shop does.
class ScriptedShop final : public P::IShop {
public:
    struct Bought {
        std::shared_ptr<const P::Purchase> purchase;
        std::string tag;
    };
    explicit ScriptedShop(std::shared_ptr<GI::ISupportedGameItemsRegistry> items) : items(std::move(items)) {}
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase> purchase, std::string analyticsTag,
                               Fibers::EnumeratorResult<P::PurchaseResult> result) override {
        bought.push_back({purchase, analyticsTag});
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        if (succeed) {
            GI::PurchaseInfoDto info;
            info.AnalyticsTag = analyticsTag;
            items->GiveItems(purchase->Rewards(), info);
        }
        result.Set(P::PurchaseResult{succeed});
    }
    std::shared_ptr<GI::ISupportedGameItemsRegistry> items;
    std::vector<Bought> bought;
    bool succeed = true;
    int frames = 0;
};

// Shows nothing: counts the showings and ends at once.
class RecordingScreens final : public EO::IEndlessOfferViewControllerFactory {
public:
    class Controller final : public EO::IEndlessOfferViewController {
    public:
        explicit Controller(RecordingScreens& owner) : owner(owner) {}
        Fibers::Coroutine ShowView(std::shared_ptr<placements::IViewPresentation>) override {
            ++owner.shown;
            co_return;
        }
        RecordingScreens& owner;
    };
    std::shared_ptr<EO::IEndlessOfferViewController> Create(std::shared_ptr<EO::IEndlessOffer>) override {
        return std::make_shared<Controller>(*this);
    }
    int shown = 0;
};

// Hands out the one section the test edits.
class EndlessSection final : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                             public VantrelModules::Configuration::IConfigurationGetterFactory {
public:
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass != core::reflection::TypeOf<EO::EndlessOfferConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return self.lock(); }
    std::shared_ptr<EO::EndlessOfferConfig> section = std::make_shared<EO::EndlessOfferConfig>();
    std::weak_ptr<EndlessSection> self;
};

// A tier as JSON: `items` like R"({"Type":"Coin","Amount":500})", comma-separated.
inline std::string TierJson(const std::string& iap, const std::string& items, int chest = 0) {
    return R"({"iapIdentifier":")" + iap + R"(","reward":[)" + items + R"(],"rewardChest":)" + std::to_string(chest) + "}";
}

// One coin tier per name, its amount telling them apart: A 1, B 2, X 10, Y 20, Z 30.
inline std::string CoinTier(const std::string& iap, int coins) { return TierJson(iap, R"({"Type":"Coin","Amount":)" + std::to_string(coins) + "}"); }

class EndlessTest : public features_test::ManagerTest {
public:
    // Past the first cooldown, which counts from a stamp of 0.
    static constexpr std::int32_t T = 200000;

    EndlessTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<offers_test::SourceTexts>());
        EO::RegisterEndlessOfferTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        VantrelModules::InAppPurchase::InAppProductVantrelInfo::SetIdentifierPrefix(offers_test::kStorePrefix);
        section->self = section;
        section->section->Enabled = true;
        section->section->LevelRequired = 1;
        section->section->GlobalCooldown = 86400;
        VantrelModules::InAppPurchase::InAppProductVantrelInfo product;
        product.Identifier = "endless_tier";
        product.FormattedPrice = "$4.50";
        product.Price = 4.5;
        products->products[std::string(offers_test::kStorePrefix) + "endless_tier"] =
            std::make_shared<VantrelModules::InAppPurchase::InAppProduct>(product);
        manager->ServerTimeUpdated(T);
    }
    ~EndlessTest() override {
        system.reset();
        VantrelModules::InAppPurchase::InAppProductVantrelInfo::SetIdentifierPrefix("");
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    void Build() {
        EO::EndlessOfferSystemBuilder::Services services;
        services.fullScreenManager = fullScreen;
        services.featureManager = manager;
        services.userSettings = settings;
        services.configurationGetterFactory = section;
        services.mainLevels = mainLevels;
        services.shop = shop;
        services.products = products;
        services.analytics = analytics;
        services.placementRegistry = placementRegistry;
        services.supportedGameItemsRegistry = gameItems;
        services.inventoryManager = inventory;
        services.screens = screens;
        system = EO::EndlessOfferSystemBuilder(services).Build();
    }
    // Schedules one instance with these tiers (JSON objects, comma-separated) and lists it.
    std::shared_ptr<FM::FeatureData> Schedule(const std::string& id, const std::string& defaults, const std::string& looping,
                                              std::int64_t end = 1000000, std::int32_t maxDuration = 0) {
        auto data = Feature(id, "endless-offer", 100, end, maxDuration);
        data->MetaData = JSON::MiniJSON::jsonDecode(R"({"offerId":")" + id + R"(","defaultTiers":[)" + defaults + R"(],"loopingTiers":[)" +
                                                    looping + "]}")
                             .asHashtable();
        data->MetaVersion = 1;
        Offer({data});
        return data;
    }
    // Default tiers A (free) and B (paid), looping X, Y, Z (free).
    void ScheduleAbXyz(const std::string& id = "endless-1") {
        Schedule(id, CoinTier("", 1) + "," + CoinTier("endless_tier", 2), CoinTier("", 10) + "," + CoinTier("", 20) + "," + CoinTier("", 30));
    }
    // The hooks of one full-screen change's middle.
    void ScreenChange() { ASSERT_TRUE(fullScreen->RunMidChange()); }
    std::int32_t Progress() {
        const auto data = system->featureHandler->InstanceCustomData();
        return data ? data->Progress : -1;
    }
    // Buys the current tier and steps the purchaser's fiber until the callback came.
    std::optional<bool> Buy(const std::string& identifier, int frames = 20) {
        std::optional<bool> outcome;
        system->purchaser->BuyCurrentTier(identifier, [&outcome](bool success) { outcome = success; });
        for (int i = 0; i < frames && !outcome; ++i) features_test::Frames(1);
        return outcome;
    }
    // Runs the placement to its end on a manual fiber.
    void RunPlacement() {
        Fibers::Fiber fiber(system->placement->Run(nullptr), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    void RunFlow() {
        Fibers::Fiber fiber(system->controllerFactory->CreateFlow()->Run(nullptr, system->controller->GetEndlessOffer()), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    // The logged events of that name, in order.
    std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> Events(const std::string& name) {
        std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> found;
        for (const auto& record : analytics->events)
            if (record.EventName == name) found.push_back(&record);
        return found;
    }
    std::int32_t Gct() { return system->featureHandler->TypeCustomData()->GlobalCooldownTimestamp; }
    void SetServerTime(std::int32_t time) { manager->ServerTimeUpdated(time); }

    std::shared_ptr<screens_test::HooksOnlyFullScreenManager> fullScreen = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    std::shared_ptr<offers_test::CatalogueProducts> products = std::make_shared<offers_test::CatalogueProducts>();
    std::shared_ptr<offers_test::FarthestLevel> mainLevels = std::make_shared<offers_test::FarthestLevel>();
    std::shared_ptr<EndlessSection> section = std::make_shared<EndlessSection>();
    std::shared_ptr<offers_test::RecordingGameItems> gameItems = std::make_shared<offers_test::RecordingGameItems>();
    std::shared_ptr<ScriptedShop> shop = std::make_shared<ScriptedShop>(gameItems);
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<placements_test::KeepingRunnableRegistry> placementRegistry = std::make_shared<placements_test::KeepingRunnableRegistry>();
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<EO::EndlessOfferSystem> system;
};

}  // namespace endless_test
