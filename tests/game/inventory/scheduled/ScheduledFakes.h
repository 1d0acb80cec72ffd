// The scheduled boosters' test world: the real feature manager on fake time with the system built
// over it, coins kept here with their reservation, levels that are tutorials or not by their
// asset, a view provider that records and ends at once, and instances scheduled by type and price.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/inventory/scheduled/ScheduledBoosterProviders.h"
#include "game/inventory/scheduled/ScheduledBoosterSystem.h"
#include "game/levels/assets/LevelAsset.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/localisation/L.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/BracketLocalization.h"

namespace scheduled_test {

namespace SB = VantrelModules::ScheduledBoosters;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// Coins with a reservation, as the inventory keeps them: available is stored less reserved, and a
// consumption uses up the reservation.
class Coins final : public SB::IScheduledBoosterInventoryProvider {
public:
    int GetCoins() const override { return stored - reserved; }
    void ConsumeCoins(int amount, const std::string& tag) override {
        stored -= amount;
        reserved = std::max(0, reserved - amount);
        consumed.push_back(tag);
    }
    void ReserveCoins(int price) override { reserved += price; }
    void UnreserveCoins(int price) override { reserved = std::max(0, reserved - price); }
    int stored = 1000;
    int reserved = 0;
    std::vector<std::string> consumed;
};

// Records each animation and shop opening; each ends after one step.
class RecordingViewProvider final : public SB::IScheduledBoosterViewProvider {
public:
    Fibers::Coroutine AnimateCoins(OmbrelUI::UIView*, engine::Vector3) override { return Record("coins"); }
    Fibers::Coroutine AnimateCoinsBack(OmbrelUI::UIView*, engine::Vector3) override { return Record("coinsBack"); }
    Fibers::Coroutine ShowShopView() override { return Record("shop"); }
    std::vector<std::string> log;

private:
    Fibers::Coroutine Record(std::string what) {
        log.push_back(std::move(what));
        co_yield nullptr;
    }
};

// Paintbrush before a level (two logics), SpecialContinue after it, Rainbow during it.
inline SB::ScheduledBoosterDefinitions Definitions() {
    return SB::ScheduledBoosterDefinitions::FromJson(R"({"definitions":[
        {"type":"Paintbrush","location":"PreGame","icon":"PaintbrushIcon","boosterInfoPrefab":"ScheduledBoosters/PaintbrushInfo",
         "listOfBoosterLogic":["PaintbrushBoosterLogic","ExtraMovesLogic"]},
        {"type":"SpecialContinue","location":"PostGame","icon":"ContinueIcon"},
        {"type":"Rainbow","location":"InGame","icon":"RainbowIcon"}]})");
}

class ScheduledTest : public features_test::ManagerTest {
public:
    static constexpr std::int32_t T = 1000;

    ScheduledTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        SB::RegisterScheduledBoosterTypes(types.registry.Get());
        VantrelModules::Analytics::ClientErrorEvent::Describe(types.registry.Get());
        manager->ServerTimeUpdated(T);
        SB::ScheduledBoosterServices services;
        services.featureManager = manager;
        services.analytics = analytics;
        services.provider = std::make_shared<SB::ScheduledBoosterProvider>();
        services.viewProvider = views;
        services.inventoryProvider = coins;
        services.userSettings = settings;
        services.definitions = Definitions();
        system = SB::ScheduledBoosterSystemBuilder::Build(std::move(services));
        manager->RegisterFeatureHandler(system->Handler());
    }
    ~ScheduledTest() override {
        system.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    std::shared_ptr<FM::FeatureData> Instance(const std::string& id, const std::string& type, int price, std::int64_t end = 100000) {
        auto data = Feature(id, std::string(SB::kFeatureType), 100, end);
        data->MetaData = JSON::MiniJSON::jsonDecode(R"({"LimitedAvailabilityBoosterType":")" + type + R"(","BoosterPrice":)" +
                                                    std::to_string(price) + "}")
                             .asHashtable();
        data->MetaVersion = 2;
        return data;
    }
    // Lists the instances and lets the handler see a fade to black.
    void Schedule(std::vector<std::shared_ptr<FM::FeatureData>> features) {
        Offer(std::move(features));
        system->Handler()->FadeToBlack();
    }
    SB::ScheduledBoosterCollection& Boosters() { return *system->ScheduledBoosters(); }
    std::size_t Events(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& record : analytics->events) n += record.EventName == name;
        return n;
    }

    std::shared_ptr<Coins> coins = std::make_shared<Coins>();
    std::shared_ptr<RecordingViewProvider> views = std::make_shared<RecordingViewProvider>();
    std::shared_ptr<SB::ScheduledBoosterSystem> system;
};

}  // namespace scheduled_test
