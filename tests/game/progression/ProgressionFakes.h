// The progression's test world: a device with the game's settings registry (the progression's
// classes in place), a main database built in code as the run's, recording stand-ins of the
// progression's ports, and the gates and main progression made as start-up makes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game/ItemAmount.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "game/progression/mainlevels/MainProgressionPlayerState.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/services/sync/settings/SettingsFakes.h"

namespace progression_test {

using namespace VantrelModules::PuzzleGame;
namespace JSON = VantrelModules::JSON;
using levels::LevelProxy;
using levels::LevelStub;
using MainLevels::MainLevelDatabase;
using MainLevels::MainProgressionManager;
using Gates::GateManager;

// The game's provider over the store: "le" and "lePublic" from it, keys as the game forms them.
class StoreDataProvider : public MainLevels::IMainProgressionDataProvider {
public:
    explicit StoreDataProvider(Vantrel::IUserSettings& store) : store_(store) {}
    std::shared_ptr<MainLevels::MainProgressionPersistableState> GetPersistableState() override {
        if (failing) return nullptr;
        return store_.GetSettings<MainLevels::MainProgressionPersistableState>();
    }
    void HandleDeveloperCheated() override { ++cheats; }
    void SetPublicFarthestLevelId(int farthestLevelId) override {
        store_.GetSettings<MainLevels::MainProgressionPublicState>()->LatestUnlockedIndex = farthestLevelId;
    }
    void SaveUserSettings() override {
        ++saves;
        store_.SaveLocalSettings();
    }
    std::string GetPersistedKeyForLevelProxy(const LevelProxy& levelProxy) override { return MainLevels::PersistedLevelKey(levelProxy); }

    int saves = 0;
    int cheats = 0;
    bool failing = false;

private:
    Vantrel::IUserSettings& store_;
};

class RecordingDecoratorRegistry : public MainLevels::IEventDecoratorRegistry {
public:
    void RegisterDecorator(std::shared_ptr<MainLevels::IBasicEventDecorator> decorator) override { decorators.push_back(decorator); }
    std::vector<std::shared_ptr<MainLevels::IBasicEventDecorator>> decorators;
};

// An analytics event with nothing of its own: what the progression's decorator stamps.
struct StampedEvent final : VantrelModules::Analytics::BasicEvent {
    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"stamped", false}; }
    std::string_view Category() const override { return {}; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override { return {}; }
    int progression() const { return UserProgression.GetValue().value_or(0); }
    double withGates() const { return UserProgressionWithGates.GetValue().value_or(0.0); }
};

class FakePlayerState : public Gates::IPlayerState {
public:
    int FarthestUnlockedLevelIndex() const override { return farthestUnlocked; }
    int farthestUnlocked = 0;
};

class FakeLevelAmount : public MainLevels::ILevelAmountProvider {
public:
    int GetMaxAvailableHumanNumber() override { return live; }
    int live = 0;
};

// The configuration as the gates read it: the gate section, changed in place by tests.
class FakeSections : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                     public VantrelModules::Configuration::IConfigurationGetterFactory,
                     public std::enable_shared_from_this<FakeSections> {
public:
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass == core::reflection::TypeOf<Gates::GateConfig>()) return core::reflection::Value::From(gate);
        return {};
    }
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override {
        return shared_from_this();
    }
    std::shared_ptr<Gates::GateConfig> gate = std::make_shared<Gates::GateConfig>();
};

// One entry of a map built in code: a level with its human number, or a gate dot.
struct Dot {
    bool gate = false;
    int number = 0;  // human number of a level; gate index of a gate
};
inline Dot L(int humanNumber) { return {false, humanNumber}; }
inline Dot G(int gateIndex) { return {true, gateIndex}; }

// Stars at 100, 200 and 300 points; a gate dot carries the human number of the level before it, as
// the shipped databases do.
inline std::shared_ptr<MainLevelDatabase> MakeMainDatabase(const std::vector<Dot>& dots, int weekOne, int maxSupported) {
    auto database = std::make_shared<MainLevelDatabase>();
    database->weekOneMaxAvailableHumanLevel = weekOne;
    database->maxSupportedHumanLevel = maxSupported;
    int lastHuman = 0;
    for (const Dot& dot : dots) {
        LevelStub stub = dot.gate ? levels::testing::GateStub(dot.number)
                                  : levels::testing::LevelEntryStub("Assets/Bundle/level-" + std::to_string(dot.number) + ".asset", dot.number);
        if (dot.gate) stub.humanNumber = lastHuman;
        else stub.metaDataAsJson = "{}";
        lastHuman = stub.humanNumber;
        stub.index = static_cast<int>(database->levelStubs.size());
        database->levelStubs.push_back(std::move(stub));
    }
    return database;
}

inline std::vector<Dot> PlainLevels(int count) {
    std::vector<Dot> dots;
    for (int i = 1; i <= count; ++i) dots.push_back(L(i));
    return dots;
}

// The game's registry with the progression's classes in place of their raw holders.
inline Vantrel::SettingsRegistry ProgressionRegistry() {
    Vantrel::SettingsRegistry registry = Vantrel::SettingsRegistry::Game();
    RegisterProgressionSettings(registry);
    return registry;
}

// A run: the store booted on a device, the database installed as "Main", then the gates and the
// main progression built through their builders, the player state over the main progression.
class ProgressionWorld {
public:
    ProgressionWorld() {
        ::JsonSerializer::Reset();
        settings_test::RegisterTestTypes(registry.Get());
        game::ItemAmount::Describe(registry.Get());
        RegisterProgressionTypes(registry.Get());
    }
    ~ProgressionWorld() {
        progression.reset();
        gates.reset();
        MainProgressionManager::ResetInstance();
        GateManager::ResetInstance();
        device.store.reset();
        ::JsonSerializer::Reset();
    }

    // A new player's device. `beforeManagers` runs on the booted store before the managers are made.
    void Boot(std::shared_ptr<MainLevelDatabase> mainDatabase, std::function<void(Vantrel::UserSettingsManager&)> beforeManagers = {}) {
        Reset();
        device.prefs->DeleteAll();
        Vantrel::UserSettingsManager& store = device.Boot(ProgressionRegistry());
        if (beforeManagers) beforeManagers(store);
        Wire(std::move(mainDatabase));
    }
    // The same over the engine that runs now and its stored preferences (a file-backed run).
    void BootOnRunningEngine(std::shared_ptr<MainLevelDatabase> mainDatabase) {
        Reset();
        device.store = std::make_shared<Vantrel::UserSettingsManager>(ProgressionRegistry(), 0, nullptr, nullptr);
        Wire(std::move(mainDatabase));
    }

    LevelProxy Dot(int index) const { return database->GetLevel(index); }
    std::shared_ptr<Gates::GatePersistableState> Gm() { return device.store->GetSettings<Gates::GatePersistableState>(); }
    std::shared_ptr<MainLevels::MainProgressionPersistableState> Le() {
        return device.store->GetSettings<MainLevels::MainProgressionPersistableState>();
    }
    std::shared_ptr<MainLevels::MainProgressionPublicState> LePublic() {
        return device.store->GetSettings<MainLevels::MainProgressionPublicState>();
    }
    // Points 100 on each dot, saved as an attempt would.
    void Complete(std::initializer_list<int> dots, int points = 100) {
        for (int dot : dots) progression->SaveLevelAccomplishments(Dot(dot), points);
    }

private:
    void Reset() {
        progression.reset();
        gates.reset();
        MainProgressionManager::ResetInstance();
        GateManager::ResetInstance();
        device.store.reset();
    }
    void Wire(std::shared_ptr<MainLevelDatabase> mainDatabase) {
        database = std::move(mainDatabase);
        levelData.collection->databases[levels::MapIdentifier("Main")] = database;
        provider = std::make_shared<StoreDataProvider>(*device.store);
        auto gateSystem = std::static_pointer_cast<Gates::GateSystem>(
            Gates::GateSystemBuilder(playerState, levelData.collection, sections, device.store).Build());
        gates = GateManager::Instance();
        auto mainSystem = std::static_pointer_cast<MainLevels::MainLevelsSystem>(
            MainLevels::MainLevelsSystemBuilder(gateSystem->GateManager, provider, analytics, levelData.collection, levelAmount).Build());
        progression = MainProgressionManager::Instance();
        EXPECT_EQ(mainSystem->mainProgression, progression);
        EXPECT_EQ(gateSystem->GateManager, gates);
    }

public:
    core::reflection::ScopedRegistry registry;
    settings_test::Device device;
    levels::testing::LevelDataRun levelData;
    std::shared_ptr<MainLevelDatabase> database;
    std::shared_ptr<StoreDataProvider> provider;
    std::shared_ptr<Gates::IPlayerState> playerState = std::make_shared<MainLevels::MainProgressionPlayerState>();
    // The progression's decorator goes through it to every logged event.
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FakeLevelAmount> levelAmount = std::make_shared<FakeLevelAmount>();
    std::shared_ptr<FakeSections> sections = std::make_shared<FakeSections>();
    std::shared_ptr<GateManager> gates;
    std::shared_ptr<MainProgressionManager> progression;
};

// One run of the game as its own process over the preferences in `folder`: a new engine, the
// store and the managers anew over `map`. The frames after `body` let the deferred flush write the
// file, as the end of a frame does before a process dies.
template <class Body>
void RunAsNewProcess(const std::filesystem::path& folder, const std::vector<Dot>& map, Body&& body) {
    VantrelPrefStore::ResetForNewRun();
    VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
    engine::Engine engine;
    engine.application().persistentDataPath = folder.string();
    VantrelPrefStore::EnsureConfigured();
    ProgressionWorld process;
    process.BootOnRunningEngine(MakeMainDatabase(map, 30, 500));
    body(process, engine);
    engine.StepFrames(2);
}

}  // namespace progression_test
