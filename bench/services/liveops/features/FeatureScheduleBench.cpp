// A new schedule in the feature manager and one sync point, with 17 registered handlers and 20
// running instances: the list update takes 50 listed features (the 20 running ones among them,
// so each is refreshed and has its notifications scheduled again), the sync point tells every
// handler and the availability model.
// Goals: the list update under 5 ms, the sync point under 0.5 ms.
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

constexpr int kHandlers = 17;
constexpr int kInstances = 20;
// Must not be less than kInstances, since the running instances are the first 20 of the listed
// ones. Spread over 17 types, 50 features give types 0 to 15 three each and type 16 two.
constexpr int kListed = 50;
constexpr int kAssetHandlerEvery = 4;
// Each benchmark has its own goal, so this program needs its own reporter, further down, to pick
// the right one by name.
constexpr double kListUpdateGoalMs = 5.0;
constexpr double kSyncPointGoalMs = 0.5;

// Keeps nothing, so that the runs do not grow it.
class NoAvailabilityModel final : public IFeatureAvailabilityModel {
public:
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData&, bool, bool, bool) override { ++updates; }
    void EnsureFeatureIsRemoved(const std::string&) override {}
    // Counts from the moment the manager is built, so it also holds updates made before a timed
    // loop starts.
    long updates = 0;
};

// Builds a manager with 20 running instances and keeps the full list of 50 for Schedule. As
// members are destroyed in reverse order, the manager goes first, and the engine and the type
// registration last.
struct Setup {
    Setup() {
        auto urls = std::make_shared<FeatureUrlFileCaching>(std::make_shared<FeatureTypeUrlFileCachingFactory>(), cachers);
        auto bundles = std::make_shared<FeatureAssetBundles>(downloader, list);
        manager = std::make_shared<FeatureManager>(std::make_shared<NoTimers>(), getter, std::make_shared<FakeUserSettings>(), bundles, urls,
                                                   model, std::make_shared<ScriptedFeaturesCloud>(),
                                                   std::make_shared<features_bench::BoundedFeatureManagerAnalytics>(), scheduler, cache);
        // The server time is set before handlers or features exist, so no later step works without
        // one. It lies 100 seconds after the instances' activation time.
        manager->ServerTimeUpdated(1700000200);
        std::vector<std::shared_ptr<IFeatureTypeHandler>> handlers;
        for (int h = 0; h < kHandlers; ++h) {
            const std::string type = "feature-type-" + std::to_string(h);
            if (h % kAssetHandlerEvery == 0) {
                auto shop = std::make_shared<ShopHandler>(type, true, 1);
                FeatureNotificationSettings notifications;
                notifications.NotificationsEnabled = true;
                // Two times per shop handler give the list update some scheduling to do. Of the 20
                // running instances six belong to shops: 0, 4, 8, 12, 16 and 17.
                notifications.NotificationTimes = {3600, 600};
                shop->notifications = notifications;
                handlers.push_back(shop);
            } else {
                handlers.push_back(std::make_shared<StarHandler>(type, true));
            }
        }
        // Must precede the loop, whose at() throws for a type that has no record yet.
        manager->RegisterFeatureHandlers(handlers);
        for (int i = 0; i < kListed; ++i) {
            const int h = i % kHandlers;
            const std::string type = "feature-type-" + std::to_string(h);
            // The start times are scattered but the same in every run: the offsets for i = 0, 1, 2
            // and 3 are 0, 919, 838 and 757. No two of the 50 are equal, and they do not follow
            // the order of the list.
            auto data = MakeFeature(type + "-instance-" + std::to_string(i), type, 1700000000 + (i * 7919) % 1000, 1700600000, 86400, 3600);
            data->MetaData = JSON::Hashtable::Make({{"title", "t"}});
            cache->Set(*data);
            listed.push_back(data);
            if (auto* shop = dynamic_cast<ShopHandler*>(handlers[h].get())) GiveReadyAssets(*shop, type, data->Id, *cachers, *list, *downloader);
            if (i < kInstances) {
                getter->Get()->FeatureTypeDatas.at(type)->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(
                    std::make_shared<FeatureInstanceCustomData>(), std::make_shared<FeatureInstanceActivationData>(data->Clone(), 1700000100)));
                running.push_back(data->Id);
            }
        }
    }
    ~Setup() { JsonSerializer::Reset(); }

    // Each call makes a new SynchronizationData with its own copy of the list, but the FeatureData
    // objects in it are shared between all schedules. The update is called with it inside the
    // timed loop, so building it counts towards the measured time.
    SynchronizationDataPtr Schedule() const {
        auto data = std::make_shared<SynchronizationData>();
        data->reportedRunningFeatureInstances = running;
        data->cloudAvailableFeatures = listed;
        // The other three lists are set to empty ones on purpose: the schedule says that there are
        // no such features.
        data->cloudUnavailableFeatures = SynchronizationData::FeatureList{};
        data->cloudUpcomingFeatures = SynchronizationData::FeatureList{};
        data->cloudUnsupportedFeatures = SynchronizationData::FeatureList{};
        return data;
    }

    FeatureTypes types;
    engine::Engine engine;
    std::shared_ptr<InMemoryFeatureStateGetter> getter = std::make_shared<InMemoryFeatureStateGetter>();
    std::shared_ptr<InMemoryFeaturesMetaDataCache> cache = std::make_shared<InMemoryFeaturesMetaDataCache>();
    std::shared_ptr<FakeUrlCacherFactory> cachers = std::make_shared<FakeUrlCacherFactory>();
    std::shared_ptr<FakeBundleDownloader> downloader = std::make_shared<FakeBundleDownloader>();
    std::shared_ptr<FakeBundleList> list = std::make_shared<FakeBundleList>();
    // Kept here as well as in the manager, so that the sync-point benchmark can read its count.
    std::shared_ptr<NoAvailabilityModel> model = std::make_shared<NoAvailabilityModel>();
    std::shared_ptr<RecordingNotificationScheduler> scheduler = std::make_shared<RecordingNotificationScheduler>();
    std::vector<std::shared_ptr<FeatureData>> listed;
    std::vector<std::string> running;
    std::shared_ptr<FeatureManager> manager;
};

// Needs at least one value: for an empty vector min_element returns the end, which must not be
// dereferenced.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The manager is not rebuilt between runs. The first run meets the list for the first time, while
// later ones receive the same 50 features again, so with many runs the time is mostly that of a
// repeated update.
void BM_ListUpdate(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        SynchronizationDataPtr schedule = setup.Schedule();
        setup.manager->OnReceiveFeaturesFromServer(schedule);
    }
    // Both counters are read after the loop and cost no measured time. They show whether the
    // update did its work: a quick run with no notifications would mean little.
    state.counters["available"] = static_cast<double>(setup.manager->GetAllCloudAvailableFeatures().size());
    state.counters["notifications"] = static_cast<double>(setup.scheduler->scheduled.size());
}
BENCHMARK(BM_ListUpdate)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_SyncPoint(benchmark::State& state) {
    Setup setup;
    // One schedule is received before timing starts, so that the sync point has available features
    // to work on.
    setup.manager->OnReceiveFeaturesFromServer(setup.Schedule());
    for (auto _ : state) setup.manager->FadedToBlack();
    // The count is divided by the number of runs: 500 updates in 10 runs show as 50. Updates made
    // before the loop are in the total too, which matters less the more runs there are.
    state.counters["modelUpdates/run"] = benchmark::Counter(static_cast<double>(setup.model->updates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SyncPoint)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// Each benchmark's fastest time against its own goal.
class ScheduleGoalsReporter : public bench::FastestTimesReporter {
public:
    // The number of figures worse than twice their goal.
    int PrintGoals() const {
        // Both goals are printed from the constants that the comparison below uses.
        std::printf("\nGoals: a list update within %.1f ms, a sync point within %.1f ms\n", kListUpdateGoalMs, kSyncPointGoalMs);
        int regressions = 0;
        // Inside this class Fastest() is the reporter's inherited method, not the free function of
        // the same name above, which takes a vector.
        for (const auto& [name, ms] : Fastest()) {
            // The name has to match exactly. Any other name gets the sync point's goal, so a
            // renamed or added benchmark needs a change here.
            const double goal = name == "BM_ListUpdate" ? kListUpdateGoalMs : kSyncPointGoalMs;
            // Twice the goal leaves room for a slow or busy machine: a list update counts as a
            // regression above 10 ms and a sync point above 1 ms.
            const bool regressed = ms > 2.0 * goal;
            regressions += regressed ? 1 : 0;
            // Three outcomes, for a list update: 4 ms is "ok", 7 ms is "OVER GOAL" and 11 ms is
            // "REGRESSION". Exactly 10 ms is still "OVER GOAL", and just regressions add to the
            // returned number.
            std::printf("  %-46s %7.3f ms  %s\n", name.c_str(), ms, ms <= goal ? "ok" : regressed ? "REGRESSION" : "OVER GOAL");
        }
        return regressions;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ScheduleGoalsReporter reporter;
    // The program's exit code is whatever RunAndPrintGoals returns.
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
