// Identifier work as the map and the features do it: hashes and file ids, and the registry's
// lookups. Goal: well under a millisecond per thousand lookups (`goal_ms` is one millisecond per
// thousand); the floor is a plain hash-map find of as many keys.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "services/content/automatic/UrlDatabases.h"

namespace {

namespace Auto = VantrelModules::AutomaticAssetBundles;

std::vector<Auto::AssetIdentifier> Identifiers(int count) {
    std::vector<Auto::AssetIdentifier> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i)
        ids.emplace_back("map-element-" + std::to_string(i), i % 3 == 0 ? std::vector<std::string>{"spring", "big screen"} : std::vector<std::string>{});
    return ids;
}

std::shared_ptr<Auto::AssetBundleUrlDatabase> Database(const std::vector<Auto::AssetIdentifier>& ids, std::size_t first, std::size_t count,
                                                       const std::string& suffix) {
    std::vector<Auto::AssetBundleDatabaseEntry> rows;
    for (std::size_t i = first; i < first + count && i < ids.size(); ++i)
        rows.push_back({ids[i].GetHashCode(), ids[i].GetFilenameId() + suffix + ".bundle", false, "", ""});
    auto database = std::make_shared<Auto::AssetBundleUrlDatabase>(std::move(rows));
    database->Initialize();
    return database;
}

void BM_HashAndFileIdsOf10000Identifiers(benchmark::State& state) {
    const auto ids = Identifiers(10000);
    for (auto _ : state) {
        std::int32_t combined = 0;
        std::size_t length = 0;
        for (const auto& id : ids) {
            combined ^= id.GetHashCode();
            length += id.GetFilenameId().size();
        }
        benchmark::DoNotOptimize(combined);
        benchmark::DoNotOptimize(length);
    }
    state.counters["goal_ms"] = 10.0;
}
BENCHMARK(BM_HashAndFileIdsOf10000Identifiers)->Unit(benchmark::kMillisecond);

struct Registered {
    std::vector<Auto::AssetIdentifier> ids = Identifiers(5000);
    Auto::UrlDatabaseRegistry registry{Database(ids, 0, 5000, "")};
    Registered() {
        registry.RegisterDatabase(Database(ids, 0, 500, "-a"));
        registry.RegisterDatabase(Database(ids, 4500, 500, "-b"));
    }
};

void BM_EntriesOf5000RowsAndTwoRegistered(benchmark::State& state) {
    Registered fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fixture.registry.Entries());
    state.counters["goal_ms"] = 5.0;
}
BENCHMARK(BM_EntriesOf5000RowsAndTwoRegistered)->Unit(benchmark::kMillisecond);

void BM_ThousandLookupsThroughTheRegistry(benchmark::State& state) {
    Registered fixture;
    for (auto _ : state) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < 1000; ++i) length += fixture.registry.GetEntry(fixture.ids[(i * 5) % 5000]).Filename.size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["goal_ms"] = 1.0;
}
BENCHMARK(BM_ThousandLookupsThroughTheRegistry)->Unit(benchmark::kMicrosecond);

void BM_FloorThousandHashMapFinds(benchmark::State& state) {
    const auto ids = Identifiers(5000);
    std::unordered_map<std::int32_t, std::string> rows;
    std::vector<std::int32_t> keys;
    for (const auto& id : ids) {
        rows.emplace(id.GetHashCode(), id.Id());
        keys.push_back(id.GetHashCode());
    }
    for (auto _ : state) {
        std::size_t length = 0;
        for (std::size_t i = 0; i < 1000; ++i) length += rows.find(keys[(i * 5) % 5000])->second.size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_FloorThousandHashMapFinds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
