// IsInCooldown plus GetTimeLeftString of one placement with a stored record. Floor: under 0.1 ms
// a query in a release build.
#include <benchmark/benchmark.h>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/AdConfiguration.h"
#include "services/ads/RegisterAdsServiceTypes.h"
#include "services/ads/RewardedVideoCoolDowns.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

namespace {

namespace Ads = VantrelModules::Ads;
namespace Cfg = VantrelModules::Ads::Configuration;

// Time stands still here until the benchmark assigns to now. The store factory and the cooldowns
// are given the same instance, so both see every move at once.
class Clock final : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    runtime::util::DateTime UtcNow() const override { return now; }
    runtime::util::DateTime now{2024, 3, 5, 10, 0, 30, runtime::util::DateTimeKind::Utc};
};

class Section final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<Cfg::AdConfigContainer> {
public:
    std::shared_ptr<Cfg::AdConfigContainer> Get() override { return section; }
    std::shared_ptr<Cfg::AdConfigContainer> section;
};

// The version stays at 1 and the benchmark does not raise the event, so nothing here signals a
// configuration change during the loop. In the benchmark the repository is declared before the
// provider that is built from it, and so is destroyed after it.
class Repository final : public VantrelModules::Configuration::IConfigurationRepository {
public:
    int GetVersion() override { return 1; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    engine::Event<> updated;
};

void BM_CooldownQuery(benchmark::State& state) {
    engine::Engine engine;
    core::reflection::ScopedRegistry registry;
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(registry.Get());
    Ads::RegisterAdsServiceTypes(registry.Get());
    VantrelPrefStore::ResetForNewRun();
    VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
    auto section = std::make_shared<Section>();
    // The decode comes after both type registrations. It gives one active placement with a
    // cooldown of 60 seconds and a daily limit of 10.
    section->section = JsonSerializer::Decode<std::shared_ptr<Cfg::AdConfigContainer>>(
        R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "OutOfMoves",
            "IsActive": true, "CoolDownInSeconds": 60, "dailyLimit": 10}]}, "InterstitialConfiguration": {}}})");
    Repository repository;
    auto clock = std::make_shared<Clock>();
    auto configuration = std::make_shared<Cfg::AdConfigurationProvider>(repository, section, nullptr, nullptr);
    Ads::RewardedVideoCoolDowns coolDowns(configuration, std::make_shared<Ads::RewardedVideoStoreFactory>(clock), clock);
    // Puts the queries in the middle of a running cooldown. The clock goes from 10:00:30 back to
    // 10:00:00, the video is completed there, and the clock returns to 10:00:30, so 30 of the 60
    // seconds have passed. As the clock then stays put, each iteration asks about the same moment.
    clock->now = clock->now.AddSeconds(-30);
    coolDowns.VideoWasCompleted("OutOfMoves");
    clock->now = clock->now.AddSeconds(30);
    for (auto _ : state) {
        benchmark::DoNotOptimize(coolDowns.IsInCooldown("OutOfMoves"));
        benchmark::DoNotOptimize(coolDowns.GetTimeLeftString("OutOfMoves"));
    }
    // One item is a pair of calls, the cooldown check and the time text, so the rate is in pairs a
    // second.
    state.SetItemsProcessed(state.iterations());
    // Static state is put back for whatever runs next in the process, while the local registry and
    // engine still exist.
    VantrelPrefsExtensions::SetGameSecretSource({});
    JsonSerializer::Reset();
}
BENCHMARK(BM_CooldownQuery);

}  // namespace

