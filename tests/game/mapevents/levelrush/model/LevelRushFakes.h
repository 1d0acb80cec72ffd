// The level rush's test world: the real feature manager on fake time with the handler registered,
// a main level database of 300 levels whose human numbers are index + 1, a farthest unlocked level
// the test moves, and a section the test edits.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/mapevents/levelrush/model/LevelRushActivation.h"
#include "game/mapevents/levelrush/model/LevelRushProgression.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace levelrush_test {

namespace LR = VantrelModules::PuzzleGames::LevelRush;
namespace FM = VantrelModules::FeatureManager;
namespace ML = VantrelModules::PuzzleGame::MainLevels;

// Sets up the world that the level rush tests run in, with fakes for progression, config, texts
// and localisation around the real handler, activation and progression classes. The fixture
// creates one progression and one config holder and passes them to those classes, so a test steers
// them all by moving farthestUnlockedIndex or editing the config. Most of the fake progression's
// answers derive from that index and from the database, which must be set before the methods that
// use it are called. Activation starts and ends a run, and the rush object then reads the run's
// record through the shared handler.
class MovableProgression final : public ML::IMainProgression {
public:
    // Zero-based. At 40, the farthest completed index is 39 with human number 40, and the farthest
    // unlocked human number is 41.
    int farthestUnlockedIndex = 0;
    std::shared_ptr<ML::MainLevelDatabase> database;

    engine::EventView<> DeveloperCheated() override { return cheated; }
    // The highest index is one less than the count: 299 for 300 levels, whose last human number is
    // 300.
    int MaxAvailableLevel() override { return database->NumberOfAvailableLevels() - 1; }
    int MaxAvailableLevelHumanNumber() override { return database->NumberOfAvailableLevels(); }
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return {}; }
    // Gives -1 while only level index 0 is unlocked, meaning that no level is completed yet.
    int GetFarthestCompletedLevelIndex() override { return farthestUnlockedIndex - 1; }
    int GetFarthestUnlockedLevelIndex() override { return farthestUnlockedIndex; }
    int GetFarthestCompletedLevelHumanNumber() override { return farthestUnlockedIndex; }
    int GetFarthestUnlockedLevelHumanNumber() override { return farthestUnlockedIndex + 1; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override { return levels::LevelProxy(*database, std::vector<int>{farthestUnlockedIndex}); }
    std::shared_ptr<ML::MainLevelDatabase> GetDatabase() override { return database; }
    void Developer_CompleteLevels(int, int, bool) override {}
    int GetNumberOfStarsInLevel(int) override { return 0; }
    void SaveLevelAccomplishments(const levels::LevelProxy&, int) override {}
    void Save() override {}
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return nullptr; }

private:
    engine::Event<> cheated;
};

// Hands out a fresh copy on each Get. An edit to config reaches the next caller that asks, but
// does not change a copy handed out before.
class EditableConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<LR::LevelRushConfig> {
public:
    std::shared_ptr<LR::LevelRushConfig> Get() override { return std::make_shared<LR::LevelRushConfig>(config); }
    LR::LevelRushConfig config;
};

class FixedText final : public LR::ILevelRushNotificationProvider {
public:
    std::string GetTextForNotification(const runtime::util::TimeSpan&, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {
        return "notice";
    }
};

// Texts as written: the tests read the source texts.
class SourceTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    // Returns the source text untouched, so tests can compare with the sentence as the code writes
    // it.
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// The offset counts from the run's start level and is not a level index itself: offset 3 in a run
// started at 40 means level index 43. The present holds a single item with an amount of 1.
inline LR::Reward Present(int offset, const std::string& item) {
    LR::Reward reward;
    reward.LevelIndex = offset;
    reward.Items.push_back({item, 1});
    return reward;
}

// Owns the fakes and the objects under test. The default config allows scheduled and local runs,
// so a test changes just the settings its rule depends on.
class LevelRushTest : public features_test::ManagerTest {
public:
    // The server time in seconds at which each test starts; offers are placed relative to it.
    static constexpr std::int32_t T = 100000;

    LevelRushTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        LR::DescribeLevelRushData(types.registry.Get());
        LR::LevelRushFeatureHandler::Describe(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        progression->database = std::make_shared<ML::MainLevelDatabase>();
        for (int index = 0; index < 300; ++index) {
            levels::LevelStub stub = levels::testing::LevelEntryStub("Assets/Bundle/level-" + std::to_string(index + 1) + ".asset", index + 1);
            // Index and human number are set apart on purpose: the stub at index 0 has human
            // number 1, and mixing the two up would shift results by one.
            stub.index = index;
            progression->database->levelStubs.push_back(std::move(stub));
        }
        // With the presents' offsets 1, 3 and 5, a run started here has them on level indices 41,
        // 43 and 45.
        progression->farthestUnlockedIndex = 40;
        LR::LevelRushConfig& config = configGetter->config;
        config.FeatureEnabled = true;
        config.LevelRequired = 10;
        config.MaxPlayTimeDurationLocal = 3600;
        config.UseTriggerLevels = true;
        // These are human numbers, so they match level indices 19 and 34.
        config.TriggerLevels = {20, 35};
        config.LevelRushRewards = {Present(1, "A"), Present(3, "B"), Present(5, "C")};

        manager->ServerTimeUpdated(T);
        // The handler comes first because activation and rush both take it, and it needs its
        // manager before it is registered there.
        handler = std::make_shared<LR::LevelRushFeatureHandler>(LR::LevelRushHandlerServices{configGetter, std::make_shared<FixedText>(), progression, settings});
        handler->SetFeatureManager(manager);
        manager->RegisterFeatureHandlers({handler});
        indices = std::make_shared<LR::MainLevelsIndices>(progression);
        activation = std::make_shared<LR::LevelRushActivation>(manager, indices, progression, configGetter, handler, analytics);
        rush = std::make_shared<LR::LevelRushProgression>(handler, nullptr, indices, configGetter, progression);
    }
    ~LevelRushTest() override {
        // The objects that use the handler are let go before the handler itself, and the static
        // localisation runtime is cleared so that it does not leak into the next test.
        rush.reset();
        activation.reset();
        handler.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // The window from 100 to T + 7200 contains the current time T, so the offer is open at once
    // and has 7200 seconds to run.
    void OfferScheduled() { Offer({Feature("rush-1", "level-rush", 100, T + 7200)}); }
    std::shared_ptr<LR::LevelRushInstanceCustomData> Data() { return handler->CustomData(); }
    // Each comparison adds 1 or 0, so the sum is the number of clientError events recorded so far
    // in the test.
    int ClientErrors() const {
        int found = 0;
        for (const auto& record : analytics->events) found += record.EventName == "clientError";
        return found;
    }

    // Created with the fixture, before the constructor body fills them in; the pointers below stay
    // empty until that body runs.
    std::shared_ptr<MovableProgression> progression = std::make_shared<MovableProgression>();
    std::shared_ptr<EditableConfig> configGetter = std::make_shared<EditableConfig>();
    std::shared_ptr<LR::LevelRushFeatureHandler> handler;
    std::shared_ptr<LR::MainLevelsIndices> indices;
    std::shared_ptr<LR::LevelRushActivation> activation;
    std::shared_ptr<LR::LevelRushProgression> rush;
};

}  // namespace levelrush_test
