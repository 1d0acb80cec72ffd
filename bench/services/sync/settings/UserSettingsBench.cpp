// The user-settings store with a main-progression object of 5,000 levels (about 200 kB stored):
// a save, the any-change test, the change lists after one changed level, and the merge of a record
// with 100 changed levels. Goal: each within 4 ms on the main thread.
//
// Each runs twice: with the object encoded and decoded by the reflection serializer (as a class
// registered with For<T>() is), and with a codec of its own (WithCodec), which shows the store's
// own share of the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/FastestRun.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

namespace {

namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::Api::UserSettingsDTO;

constexpr int kLevels = 5000;
constexpr double kGoalMilliseconds = 4.0;

struct LevelData {
    static constexpr std::string_view QualifiedName = "Bench.LevelData";
    int Stars = 0;
    int Points = 0;
};

// Shaped like the game's "le": results by persisted key, hard stars, the farthest level.
class Progression : public Vantrel::IPersistableState<Progression> {
public:
    static constexpr std::string_view QualifiedName = "Bench.Progression";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"le", false}; }
    void MergeFromOther(const Progression& newest, const Progression*) override {
        for (const auto& [key, level] : newest.Levels) {
            LevelData& mine = Levels[key];
            mine.Stars = std::max(mine.Stars, level.Stars);
            mine.Points = std::max(mine.Points, level.Points);
        }
        for (const auto& [key, stars] : newest.HardStars) HardStars[key] = std::max(HardStars[key], stars);
        Farthest = std::max(Farthest, newest.Farthest);
    }
    std::map<std::string, LevelData> Levels;
    std::map<std::string, int> HardStars;
    int Farthest = -1;
};

void Describe(core::reflection::Registry& registry) {
    registry.Class<LevelData>()
        .Constructor<>()
        .Property("Stars", &LevelData::Stars, JsonSerializable("stars"))
        .Property("Points", &LevelData::Points, JsonSerializable("points"));
    registry.Class<Progression>()
        .Constructor<>()
        .Property("Levels", &Progression::Levels, JsonSerializable("levels"))
        .Property("HardStars", &Progression::HardStars, JsonSerializable("hardStars"))
        .Property("Farthest", &Progression::Farthest, JsonSerializable("map"));
}

std::string Key(int level) { return "0_" + std::to_string(level); }

// The codec a class may give itself: the same JSON form, written and read directly.
JSON::JsonValue EncodeOwn(const Progression& progression) {
    auto levels = JSON::Hashtable::Make();
    levels->reserve(progression.Levels.size());
    for (const auto& [key, level] : progression.Levels)
        levels->set(key, JSON::Hashtable::Make({{"stars", level.Stars}, {"points", level.Points}}));
    auto hardStars = JSON::Hashtable::Make();
    hardStars->reserve(progression.HardStars.size());
    for (const auto& [key, stars] : progression.HardStars) hardStars->set(key, stars);
    return JSON::Hashtable::Make({{"levels", levels}, {"hardStars", hardStars}, {"map", progression.Farthest}});
}
std::shared_ptr<Progression> DecodeOwn(const JSON::JsonValue& tree) {
    auto progression = std::make_shared<Progression>();
    const JSON::HashtablePtr& table = tree.asHashtable();
    if (JSON::HashtablePtr levels = table->getHashtable("levels")) {
        for (const auto& [key, value] : *levels) {
            JSON::HashtablePtr level = value.tryHashtable();
            if (!level) throw std::runtime_error("a level is not an object");
            progression->Levels.emplace_hint(progression->Levels.end(), key,
                                             LevelData{level->getInt("stars"), level->getInt("points")});
        }
    }
    if (JSON::HashtablePtr hardStars = table->getHashtable("hardStars")) {
        for (const auto& [key, value] : *hardStars) progression->HardStars[key] = value.tryInt().value_or(0);
    }
    progression->Farthest = table->getInt("map", -1);
    return progression;
}

// A store whose "le" holds 5,000 completed levels, saved, with the cloud copy equal to it.
struct Setup {
    explicit Setup(const benchmark::State& state) {
        const bool ownCodec = state.range(0) != 0;
        JsonSerializer::Reset();
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(registry.Get());
        Vantrel::RegisterSyncSettingsTypes(registry.Get());
        Describe(registry.Get());
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        settings.Replace(ownCodec ? Vantrel::SettingsDescriptor::WithCodec<Progression>(Progression::SettingsProvider(),
                                                                                      EncodeOwn, DecodeOwn)
                                  : Vantrel::SettingsDescriptor::For<Progression>());
        store = std::make_unique<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
        progression = store->GetSettings<Progression>();
        for (int i = 0; i < kLevels; ++i) {
            progression->Levels[Key(i)] = LevelData{1 + i % 3, 10000 + i * 37};
            if (i % 10 == 0) progression->HardStars[Key(i)] = i % 4;
        }
        progression->Farthest = kLevels - 1;
        store->SaveLocalSettings();
        store->Set(Record());
    }
    ~Setup() {
        store.reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
        JsonSerializer::Reset();
    }
    // The local tables as a cloud record.
    std::shared_ptr<UserSettingsDTO> Record() const {
        auto record = std::make_shared<UserSettingsDTO>();
        record->Id = "5e1ec7ed0000000000000001";
        record->UserId = "5e1ec7ed0000000000000002";
        record->Version = 7;
        record->PrivateSettings = store->GetPrivateSettings();
        record->PublicSettings = store->GetPublicSettings();
        return record;
    }
    std::size_t StoredBytes() const {
        return VantrelPrefStore::GetSecuredString(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS, "").size();
    }

    engine::Engine engine;
    core::reflection::ScopedRegistry registry;
    std::unique_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<Progression> progression;
};

// Both codecs, in milliseconds, with the fastest repetition kept for the goal table.
void Arguments(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("ownCodec")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
    benchmark->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_SaveLocalSettings(benchmark::State& state) {
    Setup setup(state);
    for (auto _ : state) setup.store->SaveLocalSettings();
    state.counters["storedBytes"] = static_cast<double>(setup.StoredBytes());
}
BENCHMARK(BM_SaveLocalSettings)->Apply(Arguments);

// No change: the whole of both tables is compared.
void BM_AnyLocalChanges(benchmark::State& state) {
    Setup setup(state);
    for (auto _ : state) benchmark::DoNotOptimize(setup.store->AnyLocalChanges());
}
BENCHMARK(BM_AnyLocalChanges)->Apply(Arguments);

void BM_GetChangesAfterOneChangedLevel(benchmark::State& state) {
    Setup setup(state);
    setup.progression->Levels[Key(2500)].Stars = 3;
    setup.progression->Levels[Key(2500)].Points = 999999;
    JSON::HashtablePtr toSet, toUnset;
    for (auto _ : state) setup.store->GetChanges(toSet, toUnset);
    state.counters["paths"] = static_cast<double>(toSet->size() + toUnset->size());
}
BENCHMARK(BM_GetChangesAfterOneChangedLevel)->Apply(Arguments);

// The cloud record holds 100 levels better than the local ones; the cached copy is the local state.
void BM_MergeRecordWith100ChangedLevels(benchmark::State& state) {
    Setup setup(state);
    std::shared_ptr<UserSettingsDTO> record = setup.Record();
    JSON::HashtablePtr levels = record->PrivateSettings->getHashtable("le")->getHashtable("levels");
    for (int i = 0; i < 100; ++i) levels->getHashtable(Key(i * 50))->set("points", 5000000 + i);
    const std::shared_ptr<UserSettingsDTO> cached = setup.store->Get();
    for (auto _ : state) {
        state.PauseTiming();
        setup.store->Set(cached);
        state.ResumeTiming();
        if (!setup.store->MergeLocalWithData(record)) state.SkipWithError("the merge failed");
    }
}
BENCHMARK(BM_MergeRecordWith100ChangedLevels)->Apply(Arguments);

// Prints as the console does, then each benchmark's time against the goal: the fastest repetition
// when repetitions are asked for (run with --benchmark_repetitions=10 on a busy machine).
class GoalReporter : public bench::FastestTimesReporter {
public:
    GoalReporter() : FastestTimesReporter(true) {}
    void PrintGoals() const {
        std::printf("\nGoal: each within %.1f ms on the main thread\n", kGoalMilliseconds);
        for (const auto& [name, ms] : Fastest())
            std::printf("  %-46s %7.3f ms  %s\n", name.c_str(), ms, ms <= kGoalMilliseconds ? "ok" : "OVER GOAL");
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGoals();
    benchmark::Shutdown();
    return 0;
}
