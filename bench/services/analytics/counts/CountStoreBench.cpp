// The count store's Add with 100 keys in the table: the key, the lookup and the rewrite of the
// whole stored entry (signed, as the module stores it). Goal: under 50 µs per Add.
#include "engine/scene/Engine.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/counts/EventCountStore.h"

#include <benchmark/benchmark.h>

namespace EV = VantrelModules::Analytics::EventVerification;

namespace {

constexpr double kGoalMicroseconds = 50.0;

class FixedToday final : public EV::IStorageDate {
public:
    std::string Today() const override { return "2024-03-31"; }
};

void BM_CountStoreAdd100Keys(benchmark::State& state) {
    engine::Engine eng;
    ::VantrelPrefStore::ResetForNewRun();
    ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("bench-secret"); });
    auto storage = std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("ECVS_", "CountsStorebench");
    EV::EventCountStore store(storage, std::make_shared<EV::CacheControl>(std::make_shared<FixedToday>()));
    std::vector<EV::EventStorageKeys> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back(EV::EventStorageKeys{"0123456789abcdef0123456789abcdef", "event" + std::to_string(i), 412, "5.1.3", "2024-03-31"});
    for (const auto& k : keys) store.Add(k);
    std::size_t i = 0;
    for (auto _ : state) {
        store.Add(keys[i++ % keys.size()]);
    }
    state.counters["goal_us"] = kGoalMicroseconds;
    ::VantrelPrefsExtensions::SetGameSecretSource({});
}
BENCHMARK(BM_CountStoreAdd100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
