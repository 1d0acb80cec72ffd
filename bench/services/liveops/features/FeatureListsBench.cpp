// The two comma lists of running features (their ids and their types) that the analytics
// decorator puts on every basic event, with 17 registered handlers and 20 running instances:
// each instance's readiness asks the metadata cache, the bundle cache and the URL-file cache.
// Goal: both lists together under 10 µs, as two calls and from one pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FastestRun.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonSerializer.h"
#include "services/liveops/features/data/InMemoryFeatureStateGetter.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"
#include "bench/services/liveops/features/FeatureBenchSupport.h"

namespace {

using namespace features_test;
using features_bench::GiveReadyAssets;
using features_bench::NoTimers;

// With more instances than handlers, the first three types (0, 1 and 2) have two instances each
// and the other fourteen have one.
constexpr int kHandlers = 17;
constexpr int kInstances = 20;
// Every fourth handler names a picture and a bundle for each instance.
constexpr int kAssetHandlerEvery = 4;
// In milliseconds, because that is what the reporter compares with, although the benchmarks below
// print microseconds: 0.010 ms is 10 us.
constexpr double kGoalMilliseconds = 0.010;

// Builds a manager whose instances are all meant to be ready before timing starts. Members are
// made in the order they are declared and destroyed in reverse, so the type registration and the
// engine exist before everything else, and the manager, declared last, is released first.
struct Setup {
    Setup() {
        // The fakes handed over here are also kept as members, so the loop below can still fill
        // them after the manager has been built around them.
        auto urls = std::make_shared<FeatureUrlFileCaching>(std::make_shared<FeatureTypeUrlFileCachingFactory>(), cachers);
        auto bundles = std::make_shared<FeatureAssetBundles>(downloader, list);
        manager = std::make_shared<FeatureManager>(std::make_shared<NoTimers>(), getter, std::make_shared<FakeUserSettings>(), bundles, urls,
                                                   std::make_shared<RecordingFeatureAvailabilityModel>(), std::make_shared<ScriptedFeaturesCloud>(),
                                                   std::make_shared<RecordingFeatureManagerAnalytics>(),
                                                   std::make_shared<RecordingNotificationScheduler>(), cache);
        std::vector<std::shared_ptr<IFeatureTypeHandler>> handlers;
        std::vector<std::shared_ptr<ShopHandler>> shops;
        for (int h = 0; h < kHandlers; ++h) {
            const std::string type = "feature-type-" + std::to_string(h);
            if (h % kAssetHandlerEvery == 0) {
                shops.push_back(std::make_shared<ShopHandler>(type, true, 1));
                handlers.push_back(shops.back());
            } else {
                handlers.push_back(std::make_shared<StarHandler>(type, true));
            }
        }
        // Has to come before the loop below: that loop looks up each type's record with at(),
        // which throws when there is none, and nothing in this constructor adds one by hand.
        manager->RegisterFeatureHandlers(handlers);
        for (int i = 0; i < kInstances; ++i) {
            // Wraps round after the last handler: instance 16 goes to handler 16, instance 17 to
            // handler 0 again and instance 19 to handler 2.
            const int h = i % kHandlers;
            const std::string type = "feature-type-" + std::to_string(h);
            auto data = MakeFeature(type + "-instance-" + std::to_string(i), type, 1700000000, 1700600000, 86400, 3600);
            data->MetaData = JSON::Hashtable::Make({{"title", "t"}});
            // Readiness also asks the metadata cache, so an instance whose metadata is not stored
            // here would be missing from the lists.
            cache->Set(*data);
            // The cast gives null for a StarHandler, which needs no assets. Handlers 0, 4, 8, 12
            // and 16 are shops, so instances 0, 4, 8, 12, 16 and 17 get a picture and a bundle.
            if (auto* shop = dynamic_cast<ShopHandler*>(handlers[h].get())) GiveReadyAssets(*shop, type, data->Id, *cachers, *list, *downloader);
            // The instance is put straight into the stored state instead of being started through
            // the manager. Its activation time, 1700000100, lies 100 seconds after the first of
            // the two times given to MakeFeature.
            getter->Get()->FeatureTypeDatas.at(type)->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(
                std::make_shared<FeatureInstanceCustomData>(), std::make_shared<FeatureInstanceActivationData>(data, 1700000100)));
        }
        // A wrong count prints a line but does not stop the run. The times that follow would then
        // be for shorter lists and not comparable with the goal.
        if (manager->GetAllActivatedFeatures().size() != kInstances) std::fprintf(stderr, "not every instance is ready\n");
    }
    // Reset is static and so reaches beyond this object. It runs before the members are destroyed,
    // and the next benchmark's Setup does not start with what this one left in the serializer.
    ~Setup() { JsonSerializer::Reset(); }

    FeatureTypes types;
    engine::Engine engine;
    std::shared_ptr<InMemoryFeatureStateGetter> getter = std::make_shared<InMemoryFeatureStateGetter>();
    std::shared_ptr<InMemoryFeaturesMetaDataCache> cache = std::make_shared<InMemoryFeaturesMetaDataCache>();
    std::shared_ptr<FakeUrlCacherFactory> cachers = std::make_shared<FakeUrlCacherFactory>();
    std::shared_ptr<FakeBundleDownloader> downloader = std::make_shared<FakeBundleDownloader>();
    std::shared_ptr<FakeBundleList> list = std::make_shared<FakeBundleList>();
    std::shared_ptr<FeatureManager> manager;
};

// Setup stays outside the loop and is not timed. One run is both calls together, because the goal
// is for the pair.
void BM_CommaListsOfRunningFeatures(benchmark::State& state) {
    Setup setup;
    // Declared outside the loop so that the last run's length is still there for the counter. A
    // sudden change in that counter shows that the lists, not just their speed, have changed.
    std::size_t length = 0;
    for (auto _ : state) {
        std::string ids = setup.manager->GetCommaSeperatedListOfActiveFeaturesIds();
        std::string types = setup.manager->GetCommaSeperatedListOfActiveFeatureTypes();
        length = ids.size() + types.size();
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(types);
    }
    state.counters["listedChars"] = static_cast<double>(length);
}
// The statistic is worked out over the repetitions, one value for each. The smallest is used
// because other work on the machine can only add time.
BENCHMARK(BM_CommaListsOfRunningFeatures)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

// Uses the same set-up as the benchmark above, so the difference between the two times is what a
// single pass saves over two calls.
void BM_BothListsInOnePass(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        FeatureManager::ActiveFeatureLists lists = setup.manager->GetCommaSeperatedListsOfActiveFeatures();
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_BothListsInOnePass)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

}  // namespace

int main(int argc, char** argv) {
    char heading[80];
    // The goal is turned from milliseconds to microseconds for the text: 0.010 * 1000 prints as
    // 10. The size passed to snprintf cuts a longer heading off instead of writing past the
    // buffer.
    std::snprintf(heading, sizeof heading, "Goal: both comma lists within %.0f us on the main thread", kGoalMilliseconds * 1000);
    // One goal serves both benchmarks, the two calls as well as the single pass.
    bench::SingleGoalReporter reporter(heading, kGoalMilliseconds);
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
