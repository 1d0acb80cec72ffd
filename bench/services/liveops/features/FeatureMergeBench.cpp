// The merge of two copies of the stored feature state "fmps" (the device's and the cloud's), 17
// feature types with 5 running instances each, the same instances on both sides so that every
// pair is merged by its handler. Each run merges into a fresh copy of the device state (the
// copy is timed too). Goal: under 2 ms on the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/FastestRun.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/persistence/FeatureStateMerge.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

namespace {

using namespace VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// With five instances each this makes 85 pairs of instances and 17 pairs of type records for every
// merge.
constexpr int kTypes = 17;
constexpr int kInstances = 5;
constexpr double kGoalMilliseconds = 2.0;

// The smallest custom state that still gives the handler something to merge: one number, stored
// under the key "p". The qualified name has to match the one MakeState writes into each instance.
struct MergeInstanceData : FeatureInstanceCustomData {
    static constexpr std::string_view QualifiedName = "Bench.Merge.InstanceData";
    static void Describe(core::reflection::Registry& registry) {
        DescribeCustomData<MergeInstanceData, FeatureInstanceCustomData>(registry).Property("Points", &MergeInstanceData::Points,
                                                                                           JsonSerializable("p"));
    }
    std::int32_t Points = 0;
};
struct MergeTypeData : FeatureTypeCustomData {
    static constexpr std::string_view QualifiedName = "Bench.Merge.TypeData";
    static void Describe(core::reflection::Registry& registry) {
        DescribeCustomData<MergeTypeData, FeatureTypeCustomData>(registry).Property("Seen", &MergeTypeData::Seen, JsonSerializable("seen"));
    }
    std::int32_t Seen = 0;
};
// Adds no property of its own. It is here because the handler template takes a metadata type as
// well.
struct MergeMetaData : FeatureMetaData {
    static constexpr std::string_view QualifiedName = "Bench.Merge.MetaData";
    static void Describe(core::reflection::Registry& registry) { DescribeCustomData<MergeMetaData, FeatureMetaData>(registry); }
};

// A handler whose own work is next to nothing, so the time measured is mainly that of the merge
// around it. Apart from its type name it keeps no state.
class MergeHandler final : public FeatureTypeHandler<MergeInstanceData, MergeMetaData, MergeTypeData> {
public:
    explicit MergeHandler(std::string type) : type_(std::move(type)) {}
    void FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>&) override {}
    void FadeToBlack() override {}
    std::string FeatureType() const override { return type_; }
    // True, to fit the five running instances that each copy of the state holds for one type.
    bool AllowMultipleFeatureInstances() const override { return true; }
    std::int32_t MetaDataVersion() const override { return 0; }
    // Hands the metadata back as it came, whatever the two versions are.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }
    std::shared_ptr<MergeInstanceData> NewFeatureInstanceCustomData(const std::shared_ptr<FeatureData>&) override {
        return std::make_shared<MergeInstanceData>();
    }
    std::shared_ptr<MergeTypeData> NewFeatureTypeCustomData() override { return std::make_shared<MergeTypeData>(); }
    // The higher score wins and a missing side counts as 0. For instance 2 the device has 10 + 2 =
    // 12 and the cloud 20 + 2 = 22, so the result is 22. Just `toMerge` is written; both sources
    // stay as they are.
    void MergeFeatureInstanceStates(MergeInstanceData& toMerge, const MergeInstanceData* current, const MergeInstanceData* cloud) override {
        toMerge.Points = std::max(current ? current->Points : 0, cloud ? cloud->Points : 0);
    }
    // Same rule as for the instances. MakeState leaves Seen at 0 on both sides, so the result here
    // is 0.
    void MergeFeatureTypeState(MergeTypeData& toMerge, const MergeTypeData* current, const MergeTypeData* cloud) override {
        toMerge.Seen = std::max(current ? current->Seen : 0, cloud ? cloud->Seen : 0);
    }

private:
    std::string type_;
};

// Answers the merge's questions from fixed data, with no manager behind it: no feature counts as
// deactivated, and the cloud lists name no features. `handlers` has to be filled before the first
// merge.
class BenchContext final : public IFeatureMergeContext {
public:
    // Returns a new vector on each call, with one shared pointer copied per handler. Where the
    // merge asks for it, that cost is part of the measured time.
    std::vector<IFeatureManager::HandlerPtr> Handlers() override { return handlers; }
    bool IsFeatureDeactivated(const std::string&) override { return false; }
    IFeatureManager::FeatureList CloudAvailable() override { return {}; }
    IFeatureManager::FeatureList CloudUnavailable() override { return {}; }
    // A made-up but repeatable value that needs no clock. Device instances were activated at
    // 1700000100 + i, which gives 0 to 4, and cloud ones at 1700000150 + i, which gives 50 to 54,
    // so the cloud copy has more time left in every pair.
    std::int32_t TimeLeftToFeatureDurationEnd(IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance) override {
        return instance.FeatureInstanceActivationData->ActivationServerTimeStamp % 100;
    }
    std::vector<IFeatureManager::HandlerPtr> handlers;
};

// Both copies come from here. Types and ids do not depend on the arguments, so the instances pair
// up, while the points, activation times, ended ids and server time differ.
FeatureManagerPersistableState MakeState(int points, int activation) {
    FeatureManagerPersistableState state;
    for (int t = 0; t < kTypes; ++t) {
        const std::string type = "feature-type-" + std::to_string(t);
        auto record = std::make_shared<FeatureTypeData>(std::make_shared<MergeTypeData>());
        // Names the custom type for the record, as the line for the instance does further down.
        // Both names are among those that Setup describes in the registry.
        record->CustomDataTypeAsString = std::string(MergeTypeData::QualifiedName);
        for (int i = 0; i < kInstances; ++i) {
            auto data = std::make_shared<FeatureData>();
            data->Id = type + "-instance-" + std::to_string(i);
            data->Type = type;
            data->StartUnixTime = 1700000000 + i;
            auto custom = std::make_shared<MergeInstanceData>();
            custom->Points = points + i;
            // Activation times rise by one second per instance, so no two instances of a type
            // share one: the device's run from 1700000100 to 1700000104.
            auto instance = std::make_shared<ActivatedFeatureInstanceData>(custom, std::make_shared<FeatureInstanceActivationData>(data, activation + i));
            instance->CustomDataTypeAsString = std::string(MergeInstanceData::QualifiedName);
            record->ActivatedFeatureInstanceDatas.push_back(instance);
        }
        state.FeatureTypeDatas[type] = record;
    }
    // The two lists overlap in part: the device holds "ended-10" to "ended-59" and the cloud
    // "ended-20" to "ended-69", so 40 ids are on both sides and there are 60 different ones.
    for (int i = 0; i < 50; ++i) state.DeactivatedFeatures.push_back("ended-" + std::to_string(i + points));
    // The cloud copy is the newer one by ten seconds: 1700000220 against the device's 1700000210.
    state.ServerTimestamp = 1700000200 + points;
    return state;
}

// Member initialisers run before the constructor's body, so both states are already built when the
// types are described. That works because MakeState just fills objects and does not go through the
// registry.
struct Setup {
    Setup() {
        JsonSerializer::Reset();
        // The module's own types go first, because the three bench types below are described as
        // derived from its custom-data and metadata bases.
        RegisterLiveopsFeaturesTypes(registry.Get());
        MergeInstanceData::Describe(registry.Get());
        MergeTypeData::Describe(registry.Get());
        MergeMetaData::Describe(registry.Get());
        // These names must be the ones MakeState uses. A type without a handler here would not be
        // merged by one, and the benchmark would measure less than it claims.
        for (int t = 0; t < kTypes; ++t) context->handlers.push_back(std::make_shared<MergeHandler>("feature-type-" + std::to_string(t)));
    }
    ~Setup() { JsonSerializer::Reset(); }

    // Declared first and so destroyed last, after the states and the merge.
    core::reflection::ScopedRegistry registry;
    std::shared_ptr<BenchContext> context = std::make_shared<BenchContext>();
    std::shared_ptr<features_test::RecordingFeatureManagerAnalytics> analytics = std::make_shared<features_test::RecordingFeatureManagerAnalytics>();
    // Has to stay below `analytics` and `context`: members are initialised in the order of
    // declaration, and higher up it would be given pointers that are not yet set.
    FeatureStateMerge merge{analytics, context};
    FeatureManagerPersistableState device = MakeState(10, 1700000100);
    FeatureManagerPersistableState cloud = MakeState(20, 1700000150);
};

void BM_MergeFmps(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        FeatureManagerPersistableState device = setup.device;
        setup.merge.Merge(device, setup.cloud);
        benchmark::DoNotOptimize(device);
    }
    // Failures are reported through the analytics interface, which has calls that take the
    // exception. An entry in the log therefore marks the whole benchmark as failed, so that a
    // merge that went wrong is not taken for a fast one.
    if (!setup.analytics->log.empty()) state.SkipWithError("the merge reported something");
}
BENCHMARK(BM_MergeFmps)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

}  // namespace

int main(int argc, char** argv) {
    char heading[64];
    std::snprintf(heading, sizeof heading, "Goal: one merge within %.1f ms on the main thread", kGoalMilliseconds);
    // The reporter gets the goal as a number as well as in the heading; both come from the one
    // constant and cannot drift apart.
    bench::SingleGoalReporter reporter(heading, kGoalMilliseconds);
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
