// Level data on a large map: 5,000 entries with a gate every 20, answered through proxies.
//
// Goal: a warm proxy question (number, stars, difficulty, lock state) under 1 µs; each question
// benchmark reports its time per question beside the goal ("goal_ns").
#include <benchmark/benchmark.h>

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"

#include <map>
#include <memory>

namespace {

using namespace levels;

// Builds a map of stubs in memory and times questions put to it through proxies, index
// conversions, metadata decoding and repeated loads. Fixture makes the map the current one through
// the static collection, which is how proxies holding only an identifier and an index can reach
// it. Each benchmark does its warming outside the timed part and, where the goal applies, ends in
// Report.
constexpr int kEntries = 5000;
// Indices 19, 39, 59 and so on are gates: 250 gates and 4,750 levels among 5,000 entries.
constexpr int kGateEvery = 20;
constexpr double kGoalNs = 1000.0;

// Answers each path with a new empty asset, so loading involves no file or bundle.
class MemoryEntries : public ILevelEntrySource {
public:
    std::shared_ptr<LevelCollectionEntry> LoadEntry(const std::string&) override { return std::make_shared<LevelAsset>(); }
    std::string SourceKey() const override { return "memory"; }
};

// Gives the same database for any identifier. The pointer is public so that a benchmark can swap
// the map while the collection stays current.
class OneMap : public ILevelDatabaseCollection {
public:
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}
    std::shared_ptr<LevelDatabase> GetLevelDatabase(const MapIdentifier&) override { return database; }
    std::shared_ptr<LevelDatabase> database;
};

// Numbers only the levels: index 18 is level 19, the gate at index 19 keeps 19, and index 20 is
// level 20.
std::shared_ptr<MapLevelDatabase> MakeMap() {
    auto database = std::make_shared<MapLevelDatabase>("MainLevelDatabase", MapIdentifier("Main"));
    int human = 0;
    for (int i = 0; i < kEntries; ++i) {
        LevelStub stub;
        stub.index = i;
        stub.assetResourcePath = "Assets/Bundle/level-" + std::to_string(i) + ".asset";
        if (i % kGateEvery == kGateEvery - 1) {
            stub.metaClassType = "GateMetaData";
            // The level count of 19 is kGateEvery - 1 written out in the text, so it has to change
            // together with kGateEvery.
            stub.metaDataAsJson = "{\"gateIndex\":" + std::to_string(i / kGateEvery) + ",\"levelCount\":19}";
            stub.humanNumber = human;
        } else {
            stub.metaClassType = "LevelAsset+MetaData";
            stub.humanNumber = ++human;
            stub.starThresholds = {100, 200, 300};
        }
        database->levelStubs.push_back(std::move(stub));
    }
    database->SetAssetBundle(std::make_shared<MemoryEntries>());
    return database;
}

// The member initialisers build the map before the constructor body runs; the body then clears the
// loaded assets and installs the collection. The destructor undoes both, so the next benchmark
// starts without this map.
struct Fixture {
    Fixture() {
        LoadedLevelAssets::Reset();
        map->database = database;
        ILevelDatabaseCollection::SetCurrent(map);
    }
    ~Fixture() {
        ILevelDatabaseCollection::Reset();
        LoadedLevelAssets::Reset();
    }
    std::shared_ptr<MapLevelDatabase> database = MakeMap();
    std::shared_ptr<OneMap> map = std::make_shared<OneMap>();
};

// Sets the question count, from which the library prints a rate; 1,000,000 questions a second
// correspond to the goal of 1,000 ns each.
void Report(benchmark::State& state, std::int64_t questions) {
    state.SetItemsProcessed(questions);
    state.counters["goal_ns"] = kGoalNs;
}

// 10^5 mixed questions, warm: metadata decoded once before timing.
void BM_MixedProxyQuestions(benchmark::State& state) {
    Fixture fixture;
    DeserializePolymorphicMetaData(*fixture.database);
    std::vector<LevelProxy> proxies;
    for (int i = 0; i < kEntries; ++i) proxies.emplace_back(MapIdentifier("Main"), std::vector<int>{i});
    // Gives every third proxy 150 points, between the first and second star thresholds, so proxies
    // with and without points are mixed.
    for (int i = 0; i < kEntries; i += 3) proxies[i].SetPoints(150);
    constexpr int kQuestions = 100000;
    for (auto _ : state) {
        long sum = 0;
        for (int q = 0; q < kQuestions; ++q) {
            // 7919 shares no factor with 5,000, so the walk jumps about (0, 2919, 838, ...) and
            // meets every proxy once before repeating. The largest product, 99,999 * 7919, still
            // fits a 32-bit int.
            const LevelProxy& proxy = proxies[(q * 7919) % kEntries];
            switch (q % 4) {
                case 0: sum += proxy.HumanNumber(); break;
                // The points asked about run from 1 to 397, which covers results below the first
                // threshold, between thresholds and above the last.
                case 1: sum += proxy.NumberOfStarsFromPoints(q % 400); break;
                case 2: sum += static_cast<int>(proxy.GetLevelDifficulty()); break;
                default: sum += proxy.IsUnlocked(); break;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state, state.iterations() * kQuestions);
}
BENCHMARK(BM_MixedProxyQuestions)->Unit(benchmark::kMillisecond);

// Every non-gate index of the map to its dot, on a fresh database (cold) or again (warm).
void BM_GateConversions(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    Fixture fixture;
    const int levels = kEntries - kEntries / kGateEvery;
    std::vector<LevelProxy> proxies;
    // These indices count levels only, 0 to 4,749 without gaps. Since the dot at 19 is a gate,
    // level index 19 belongs to dot 20.
    for (int i = 0; i < levels; ++i) proxies.emplace_back(MapIdentifier("Main"), std::vector<int>{i});
    if (warm)
        for (const auto& proxy : proxies) fixture.database->NonGateIndexToDotIndex(proxy);
    for (auto _ : state) {
        // The cold case needs a new database each iteration, as the previous pass has already
        // asked every conversion. Building and decoding it are kept out of the time.
        if (!warm) {
            state.PauseTiming();
            fixture.database = MakeMap();
            DeserializePolymorphicMetaData(*fixture.database);
            // The collection must follow the swap, or proxies would be resolved against the old
            // map while the calls go to the new one.
            fixture.map->database = fixture.database;
            state.ResumeTiming();
        }
        long sum = 0;
        for (const auto& proxy : proxies) sum += fixture.database->NonGateIndexToDotIndex(proxy);
        benchmark::DoNotOptimize(sum);
    }
    Report(state, state.iterations() * levels);
}
BENCHMARK(BM_GateConversions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeAllMetaData(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // Drops the decoded metadata so that each pass starts from the JSON text; this clearing is
        // part of the measured time.
        for (auto& stub : fixture.database->levelStubs) stub.MetaData.reset();
        DeserializePolymorphicMetaData(*fixture.database);
    }
    // Reports a rate without the goal, which is set for questions and not for decoding.
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_DecodeAllMetaData)->Unit(benchmark::kMillisecond);

// Loading every stub of the map when all are loaded already: a lookup in the path-keyed cache.
void BM_StubLoadWhenLoaded(benchmark::State& state) {
    Fixture fixture;
    // Fixture has emptied the loaded assets, so this untimed pass keeps first loads out of the
    // measurement.
    for (auto& stub : fixture.database->levelStubs) stub.Load(fixture.database.get());
    for (auto _ : state)
        for (auto& stub : fixture.database->levelStubs) stub.Load(fixture.database.get());
    Report(state, state.iterations() * kEntries);
}
BENCHMARK(BM_StubLoadWhenLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
