// Achievement definitions written into a data folder of the test's own, the model's types in a
// registry of the test's own, and a notification view the test closes.
#pragma once

#include "core/game/ItemAmount.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/sidefeatures/achievements/model/AchievementsHelper.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace achievements_test {

namespace A = VantrelModules::Achievements;
namespace E = VantrelModules::GameEvents;

struct HeldConfig final : VantrelModules::PuzzleGames::Configuration::IConfigGetter<A::AchievementsConfig> {
    std::shared_ptr<A::AchievementsConfig> config = std::make_shared<A::AchievementsConfig>();
    std::shared_ptr<A::AchievementsConfig> Get() override { return config; }
};

// Records each notification it is asked to show; each stays open until the test closes it.
class RecordingNotifications final : public A::IAchievementsNotificationViews {
public:
    Fibers::Coroutine ShowNotification(std::shared_ptr<const A::AchievementAsset> definition) override {
        shown.push_back(definition->Id());
        const std::size_t index = shown.size() - 1;
        while (closed.size() <= index) co_yield nullptr;
    }
    void CloseOldest() { closed.push_back(true); }

    std::vector<std::string> shown;
    std::vector<bool> closed;
};

// The engine reads definitions from a temporary data folder the test fills.
class AchievementsTest : public ::testing::Test {
protected:
    AchievementsTest() : folder_(std::filesystem::temp_directory_path() / ("achievements_" + std::to_string(::getpid()) + "_" + Name())) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Achievements");
        engine.application().dataPath = folder_.string();
        JsonSerializer::Reset();
        game::ItemAmount::Describe(types.Get());
        A::DescribeAchievementAssets(types.Get());
        A::AchievementsConfig::Describe(types.Get());
    }
    ~AchievementsTest() override { std::filesystem::remove_all(folder_); }

    void Write(const std::string& name, const std::string& json) { std::ofstream(folder_ / "Achievements" / (name + ".json")) << json; }
    // A plain definition counting `objective`.
    void Define(const std::string& name, int objective, int threshold, int type) {
        Write(name, R"({"objective": )" + std::to_string(objective) + R"(, "objectiveThreshold": )" + std::to_string(threshold) +
                        R"(, "thresholdType": )" + std::to_string(type) + "}");
    }

    std::shared_ptr<A::AchievementsManager> Make() {
        auto manager = std::make_shared<A::AchievementsManager>(bus, helper, A::AchievementsManager::Services{settings, config});
        return manager;
    }
    // One achievement in each state a list item shows: "Exact" (an exact target of 1, not met),
    // "Half" (2 shots of 4, with 25 coins), "Claimed" and "Ready" (completed, not claimed).
    std::shared_ptr<A::AchievementsManager> MakeOneOfEachState() {
        Write("Exact", R"({"objective": 9, "objectiveThreshold": 1, "thresholdType": 3})");
        Write("Half", R"({"objective": 8, "objectiveThreshold": 4, "titleKey": "Shoot {0}"})");
        Write("Claimed", R"({"objective": 7, "objectiveThreshold": 1})");
        Write("Ready", R"({"objective": 7, "objectiveThreshold": 1})");
        config->config->Rewards.push_back({"Half", {game::ItemAmount{"Coins", 25}}});
        auto manager = Make();
        bus->Emit(E::GameEventType::ShotFired);
        bus->Emit(E::GameEventType::ShotFired);
        bus->Emit(E::GameEventType::BoardReadyForNextMove);
        manager->ClaimAchievement(*Definition(*manager, "Claimed"));
        return manager;
    }
    std::shared_ptr<A::AchievementAsset> Definition(A::AchievementsManager& manager, const std::string& id) {
        return manager.GetMetaData<A::AchievementAsset>(id);
    }

    engine::Engine engine;
    core::reflection::ScopedRegistry types;
    std::shared_ptr<E::GameEventManager> bus = std::make_shared<E::GameEventManager>();
    std::shared_ptr<RecordingNotifications> views = std::make_shared<RecordingNotifications>();
    std::shared_ptr<A::AchievementsHelper> helper = std::make_shared<A::AchievementsHelper>(views);
    std::shared_ptr<settings_test::OneObjectUserSettings<A::PersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<A::PersistableState>>("the achievements");
    std::shared_ptr<HeldConfig> config = std::make_shared<HeldConfig>();

private:
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    std::filesystem::path folder_;
};

}  // namespace achievements_test
