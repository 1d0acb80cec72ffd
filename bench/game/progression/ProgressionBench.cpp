// A level's result saved after an attempt on a main map of 5,000 dots (a gate after every 15
// levels) with 4,000 completed: the best result kept, the walk to the farthest completed dot, the
// public index, the gate update and the store's saves. Goal: under 5 ms on the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/support/FastestRun.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/progression/gates/GateManager.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "game/progression/mainlevels/MainProgressionPlayerState.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

namespace {

using namespace VantrelModules::PuzzleGame;

// With a gate on the last of every 16 dots, 5,000 dots hold 312 gates and 4,688 levels.
constexpr int kDots = 5000;
// Counts dots, not levels: dots 0 to 3,999 include 250 gates, and the last of them, 3,999, is
// itself a gate.
constexpr int kCompleted = 4000;
constexpr double kGoalMilliseconds = 5.0;

// A collection that knows a single map. The listener and update calls do nothing, because the
// database is built in memory and handed over before anyone asks for it.
class OneMapCollection : public levels::ILevelDatabaseCollection {
public:
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}
    // A map with any other name gets null. Overriding this overload hides the base class's other
    // overloads of the same name, so the using declaration below brings them back for callers that
    // hold this type.
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier& map) override {
        return map.ToString() == "Main" ? database : nullptr;
    }
    using ILevelDatabaseCollection::GetLevelDatabase;
    std::shared_ptr<MainLevels::MainLevelDatabase> database;
};

// Links the progression manager to the settings store: reads and writes go to the store's own
// state objects, so a save really passes through the store. It holds a plain reference and keeps
// nothing alive, so the store must exist for as long as the manager may call in here.
class StoreProvider : public MainLevels::IMainProgressionDataProvider {
public:
    explicit StoreProvider(Vantrel::IUserSettings& store) : store_(store) {}
    std::shared_ptr<MainLevels::MainProgressionPersistableState> GetPersistableState() override {
        return store_.GetSettings<MainLevels::MainProgressionPersistableState>();
    }
    void HandleDeveloperCheated() override {}
    // Changes the public state in memory only; SaveUserSettings is the separate step that hands
    // the settings to the local save.
    void SetPublicFarthestLevelId(int id) override { store_.GetSettings<MainLevels::MainProgressionPublicState>()->LatestUnlockedIndex = id; }
    void SaveUserSettings() override { store_.SaveLocalSettings(); }
    // Must build the same key that Setup uses when it fills the completed dots, or the manager
    // would look them up under other names and find nothing.
    std::string GetPersistedKeyForLevelProxy(const levels::LevelProxy& proxy) override { return MainLevels::PersistedLevelKey(proxy); }

private:
    Vantrel::IUserSettings& store_;
};

std::shared_ptr<MainLevels::MainLevelDatabase> MakeDatabase() {
    auto database = std::make_shared<MainLevels::MainLevelDatabase>();
    // Both limits lie above the highest human number, 4,688, so neither falls inside the map.
    database->weekOneMaxAvailableHumanLevel = kDots;
    database->maxSupportedHumanLevel = kDots;
    int human = 0;
    for (int dot = 0; dot < kDots; ++dot) {
        levels::LevelStub stub;
        stub.index = dot;
        // Dot 15 is gate 0, dot 31 is gate 1, and so on; integer division by 16 gives the gate its
        // index.
        if (dot % 16 == 15) {
            stub.metaClassType = "GateMetaData";
            stub.metaDataAsJson = "{\"gateIndex\":" + std::to_string(dot / 16) + ",\"levelCount\":5}";
        } else {
            stub.metaClassType = "LevelAsset+MetaData";
            stub.metaDataAsJson = "{}";
            ++human;
        }
        // Set after the branch, so a gate repeats the number of the level before it: dots 14 and
        // 15 both carry 15, and dot 16 carries 16.
        stub.humanNumber = human;
        stub.starThresholds = {1000, 2000, 3000};
        database->levelStubs.push_back(std::move(stub));
    }
    return database;
}

// Builds the whole progression stack on process-wide state, so only one Setup may live at a time.
// The constructor clears leftovers first, then registers types, then creates the store, and only
// then the managers that depend on it.
struct Setup {
    Setup() {
        JsonSerializer::Reset();
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(registry.Get());
        Vantrel::RegisterSyncSettingsTypes(registry.Get());
        RegisterProgressionTypes(registry.Get());
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        // The progression settings have to be in the registry before it is moved into the store on
        // the next line; the local object is spent after that.
        RegisterProgressionSettings(settings);
        store = std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
        // Filled before the collection becomes the current one and before the managers are
        // created, so that none of them meets a null database.
        collection->database = MakeDatabase();
        levels::ILevelDatabaseCollection::SetCurrent(collection);
        provider = std::make_shared<StoreProvider>(*store);
        auto playerState = std::make_shared<MainLevels::MainProgressionPlayerState>();
        // The gate manager comes first because the progression manager takes it as an argument.
        gates = Gates::GateManager::Create(playerState, std::make_shared<levels::LevelDatabaseGetter>(collection, levels::MapIdentifier("Main")),
                                           nullptr, store);
        progression = MainLevels::MainProgressionManager::CreateInstance(gates, provider, nullptr, collection,
                                                                         MainLevels::SafeMaxAvailableHumanNumber(), nullptr);
        // 4,000 completed dots (gates opened), saved once.
        auto le = store->GetSettings<MainLevels::MainProgressionPersistableState>();
        // Gates are entered along with levels, so the run of completed dots has no gap. The first
        // value cycles through 1, 2 and 3 and the second rises by 7 a dot: dot 2,500 gets 2 and
        // 18,500.
        for (int dot = 0; dot < kCompleted; ++dot)
            le->Levels[MainLevels::PersistedLevelKey(collection->database->GetLevel(dot))] =
                std::make_shared<MainLevels::PersistedLevelContextData>(1 + dot % 3, 1000 + dot * 7);
        progression->Save();
    }
    // Clears the global instances first, then drops the members from the dependent end:
    // progression, gates, store. The engine and the type registry are declared first, so they are
    // destroyed last, after everything built on them.
    ~Setup() {
        MainLevels::MainProgressionManager::ResetInstance();
        Gates::GateManager::ResetInstance();
        levels::ILevelDatabaseCollection::Reset();
        progression.reset();
        gates.reset();
        store.reset();
        // The source is global and would otherwise stay set for whatever runs after this Setup.
        VantrelPrefsExtensions::SetGameSecretSource({});
        JsonSerializer::Reset();
    }

    engine::Engine engine;
    core::reflection::ScopedRegistry registry;
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    // Created by its initialiser, so the constructor body can already fill in its database.
    std::shared_ptr<OneMapCollection> collection = std::make_shared<OneMapCollection>();
    std::shared_ptr<StoreProvider> provider;
    std::shared_ptr<Gates::GateManager> gates;
    std::shared_ptr<MainLevels::MainProgressionManager> progression;
};

void BM_SaveLevelAccomplishments(benchmark::State& state) {
    Setup setup;
    // A replay of a completed level in the middle of the map.
    const levels::LevelProxy level = setup.collection->database->GetLevel(2500);
    // The increment comes before the call, so the first save passes 5,001 and no two saves in a
    // run pass the same score. Dot 2,500 is a level, not a gate, since 2,500 % 16 is 4.
    int score = 5000;
    for (auto _ : state) setup.progression->SaveLevelAccomplishments(level, ++score);
    state.counters["farthestCompleted"] = setup.progression->GetFarthestCompletedLevelIndex();
}
// The extra statistic takes the fastest of the repetitions, which is the least disturbed by other
// load; the library computes it only when a benchmark is repeated.
BENCHMARK(BM_SaveLevelAccomplishments)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// The walk alone, for the share of the store's saves.
void BM_CalculateFarthestCompletedLevelId(benchmark::State& state) {
    Setup setup;
    // The result is otherwise unused, so DoNotOptimize keeps the compiler from dropping the work.
    for (auto _ : state) benchmark::DoNotOptimize(setup.progression->CalculateFarthestCompletedLevelId());
}
BENCHMARK(BM_CalculateFarthestCompletedLevelId)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

// A main of its own, since the results go through a reporter that knows the goal. The heading only
// words the limit; the number is passed to the reporter separately, so both must come from the
// same constant.
int main(int argc, char** argv) {
    char heading[80];
    std::snprintf(heading, sizeof heading, "Goal: a level's result saved within %.1f ms on the main thread", kGoalMilliseconds);
    bench::SingleGoalReporter reporter(heading, kGoalMilliseconds);
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
