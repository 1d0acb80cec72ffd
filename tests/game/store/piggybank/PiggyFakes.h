// The piggy bank's test world: the manager over a progression whose farthest level the test sets,
// a provider whose events and products the test raises, an in-memory inventory, the "pb" object in
// a one-object store, and a shop that hands bought items to the manager's delivery once the test
// lets the payment through.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/piggybank/model/PiggyBankManager.h"
#include "game/store/purchasing/Shop.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/progression/FixedMainProgression.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

namespace piggy_test {

namespace PB = VantrelModules::PiggyBank;
namespace GI = VantrelModules::GameItems;
namespace P = VantrelModules::Purchasing;
namespace IAP = VantrelModules::InAppPurchase;
using PB::PiggyBankState;

inline std::shared_ptr<IAP::InAppProduct> Product(const std::string& id, const std::string& price) {
    IAP::InAppProductVantrelInfo info;
    info.Identifier = id;
    info.FormattedPrice = price;
    return std::make_shared<IAP::InAppProduct>(info);
}

class ScriptedProvider final : public PB::IPiggyBankProvider {
public:
    engine::EventView<> LevelPlayed() override { return levelPlayed; }
    engine::EventView<> InGameBoosterUsed() override { return boosterUsed; }
    std::string GetFormattedOpenPrice() override { return open ? open->FormattedPrice() : ""; }
    std::string GetFormattedOfferPrice() override { return offer ? offer->FormattedPrice() : ""; }
    std::shared_ptr<IAP::InAppProduct> GetOfferInAppProduct() override { return offer; }
    std::shared_ptr<IAP::InAppProduct> GetBuyOpenInAppProduct() override { return open; }

    engine::Event<> levelPlayed, boosterUsed;
    std::shared_ptr<IAP::InAppProduct> open = Product("PiggyBankOpen", "$2.99");
    std::shared_ptr<IAP::InAppProduct> offer = Product("PiggyBankOffer", "$4.99");
};

class HeldConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<PB::PiggyBankConfig> {
public:
    std::shared_ptr<PB::PiggyBankConfig> Get() override { return config; }
    std::shared_ptr<PB::PiggyBankConfig> config = std::make_shared<PB::PiggyBankConfig>();
};

// Each purchase waits until the test answers it (`Answer`), then delivers its items to `items`
// when it succeeded, as the real shop does.
class AnsweredShop final : public P::IShop {
public:
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase> purchase, std::string analyticsTag,
                               Fibers::EnumeratorResult<P::PurchaseResult> result) override {
        bought.push_back(purchase);
        tags.push_back(analyticsTag);
        const std::size_t index = bought.size() - 1;
        while (answers.size() <= index) co_yield nullptr;
        if (answers[index] && items) {
            GI::PurchaseInfoDto info;
            info.AnalyticsTag = analyticsTag;
            items->GiveItems(purchase->Rewards(), info);
        }
        result.Set(P::PurchaseResult{answers[index]});
    }
    void Answer(bool success) { answers.push_back(success); }

    std::shared_ptr<GI::ISupportedGameItems> items;
    std::vector<std::shared_ptr<const P::Purchase>> bought;
    std::vector<std::string> tags;
    std::vector<bool> answers;
};

// The section used unless a test changes it: on from level 10, 10 coins a level, 5 a booster,
// paid opening from 100 coins, capacity 300 growing by 200 up to 400, free openings 5 levels after
// the start and then every 10.
inline void DefaultSection(PB::PiggyBankConfig& c) {
    c.Enabled = true;
    c.LevelRequired = 10;
    c.CoinsPerLevel = 10;
    c.CoinsPerBooster = 5;
    c.CoinsRequiredForPaidOpening = 100;
    c.InitialCapacity = 300;
    c.CapacityIncrease = 200;
    c.MaximumCapacity = 400;
    c.InitialInterval = 5;
    c.Interval = 10;
    c.OfferItems = {{"BoosterShield", 2}, {"Coin", 150}};
}

// The manager and what it runs over.
struct PiggyWorld {
    PiggyWorld() {
        PB::RegisterPiggyBankTypes(registry.Get());
        DefaultSection(*section->config);
    }

    PB::PiggyBankManager& Make(int farthestLevel) {
        progression->farthestUnlockedHumanNumber = farthestLevel;
        PB::PiggyBankManager::Services services;
        services.mainProgression = progression;
        services.provider = provider;
        services.fadedToBlack = engine::EventView<>(fadedToBlack);
        services.config = section;
        services.userSettings = settings;
        services.inventory = inventory;
        services.shop = shop;
        services.analytics = analytics;
        manager = std::make_shared<PB::PiggyBankManager>(std::move(services));
        delivery = std::make_shared<PB::PiggyBankSupportedGameItems>(manager);
        shop->items = delivery;
        return *manager;
    }
    // Started at `start`, the tutorial closed.
    PB::PiggyBankManager& Active(int start, int farthest) {
        Make(start);
        manager->TutorialShown();
        progression->farthestUnlockedHumanNumber = farthest;
        return *manager;
    }
    PB::PiggyBankPersistableState& State() { return *settings->state; }
    int Logged(const std::string& name) const {
        int count = 0;
        for (const auto& event : analytics->events) count += event.EventName == name ? 1 : 0;
        return count;
    }
    void Steps(Fibers::Fiber& fiber, int steps = 5) {
        for (int i = 0; i < steps && !fiber.IsTerminated(); ++i) fiber.Step();
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<progression_test::FixedMainProgression> progression = std::make_shared<progression_test::FixedMainProgression>();
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    engine::Event<> fadedToBlack;
    std::shared_ptr<HeldConfig> section = std::make_shared<HeldConfig>();
    std::shared_ptr<settings_test::OneObjectUserSettings<PB::PiggyBankPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<PB::PiggyBankPersistableState>>("the piggy bank");
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<AnsweredShop> shop = std::make_shared<AnsweredShop>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<PB::PiggyBankManager> manager;
    std::shared_ptr<PB::PiggyBankSupportedGameItems> delivery;
};

class PiggyTest : public ::testing::Test, public PiggyWorld {};

}  // namespace piggy_test
