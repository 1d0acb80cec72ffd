// The stored feature state "fmps" of 17 feature types with 5 running instances each, written to
// its stored text and read back from it through the user-settings store's codec. Goal: each way
// within 1 ms on the main thread.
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
#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"

namespace {

namespace JSON = VantrelModules::JSON;
using namespace VantrelModules::FeatureManager;

// Together with kInstances this sets the size of the stored text: 85 instances, each with its own
// custom data.
constexpr int kTypes = 17;
constexpr int kInstances = 5;
constexpr double kGoalMilliseconds = 1.0;

// Shaped like a feature's own instance state: a few counters, a text and a list.
struct BenchInstanceData : FeatureInstanceCustomData {
    static constexpr std::string_view QualifiedName = "Bench.Features.InstanceData";
    static void Describe(core::reflection::Registry& registry) {
        // The second name of each property is the short key used in the stored text. Changing one
        // changes the length of the text and with it both measured times.
        DescribeCustomData<BenchInstanceData, FeatureInstanceCustomData>(registry)
            .Property("Points", &BenchInstanceData::Points, JsonSerializable("p"))
            .Property("Level", &BenchInstanceData::Level, JsonSerializable("l"))
            .Property("Claimed", &BenchInstanceData::Claimed, JsonSerializable("c"))
            .Property("Tier", &BenchInstanceData::Tier, JsonSerializable("t"));
    }
    // These defaults are the test data: the constructor below changes none of them, so all 85
    // instances carry the same values.
    std::int32_t Points = 1234;
    std::int32_t Level = 56;
    std::vector<std::int32_t> Claimed{1, 2, 3, 5, 8};
    std::string Tier = "gold";
};

struct BenchTypeData : FeatureTypeCustomData {
    static constexpr std::string_view QualifiedName = "Bench.Features.TypeData";
    static void Describe(core::reflection::Registry& registry) {
        DescribeCustomData<BenchTypeData, FeatureTypeCustomData>(registry).Property("Seen", &BenchTypeData::Seen,
                                                                                   JsonSerializable("seen"));
    }
    std::int32_t Seen = 7;
};

// Holds one filled state and its stored text, so that encoding and decoding work on the same
// content.
struct Setup {
    Setup() {
        // Starts from a reset serializer, before the types of this Setup's own registry are
        // described.
        JsonSerializer::Reset();
        RegisterLiveopsFeaturesTypes(registry.Get());
        // Comes after the module's types because the bench types are described as derived from its
        // custom-data bases.
        BenchInstanceData::Describe(registry.Get());
        BenchTypeData::Describe(registry.Get());
        for (int t = 0; t < kTypes; ++t) {
            const std::string type = "feature-type-" + std::to_string(t);
            auto record = std::make_shared<FeatureTypeData>(std::make_shared<BenchTypeData>());
            for (int i = 0; i < kInstances; ++i) {
                auto data = std::make_shared<FeatureData>();
                data->Id = type + "-instance-" + std::to_string(i);
                data->Type = type;
                data->StartUnixTime = 1700000000 + i;
                data->EndUnixTime = 1700600000 + i;
                data->MaxDuration = 86400;
                data->MinDuration = 3600;
                record->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(
                    std::make_shared<BenchInstanceData>(), std::make_shared<FeatureInstanceActivationData>(data, 1700000100)));
            }
            state.FeatureTypeDatas[type] = record;
        }
        // Adds "ended-0" to "ended-49", so a list of plain strings is part of the text too.
        for (int i = 0; i < 50; ++i) state.DeactivatedFeatures.push_back("ended-" + std::to_string(i));
        state.ServerTimestamp = 1700000200;
        // Must stay last. It needs the described types and the complete state; anything added to
        // the state after it would be missing from what Decode reads.
        text = Encode();
    }
    ~Setup() { JsonSerializer::Reset(); }

    // Two steps, both timed: the descriptor turns the state into a JSON tree, and MiniJSON writes
    // that tree as text. Decode takes the same steps backwards, starting from the text kept in
    // `text`.
    std::string Encode() { return JSON::MiniJSON::jsonEncode(descriptor.encode(state)); }
    Vantrel::PersistableStatePtr Decode() { return descriptor.decode(JSON::MiniJSON::jsonDecode(text)); }

    // Declared first, so it is there before the other members are made and is destroyed after
    // them.
    core::reflection::ScopedRegistry registry;
    Vantrel::SettingsDescriptor descriptor = FeatureManagerPersistableState::Descriptor();
    FeatureManagerPersistableState state;
    // Written once, by the constructor. The encoding benchmark does not store its results here, so
    // the text stays the same through all runs.
    std::string text;
};

// Shared by both benchmarks through Apply, so that they report in one unit and with the same "min"
// statistic over the repetitions.
void Milliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond);
    benchmark->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_EncodeFmps(benchmark::State& state) {
    Setup setup;
    // Each run makes a new string and drops it, so allocating and freeing the text are part of the
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(setup.Encode());
    // The size comes from the text made in Setup. Look at it first when the times move: a longer
    // text explains a slower run.
    state.counters["storedBytes"] = static_cast<double>(setup.text.size());
}
BENCHMARK(BM_EncodeFmps)->Apply(Milliseconds);

void BM_DecodeFmps(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        Vantrel::PersistableStatePtr decoded = setup.Decode();
        // A null result means that the text could not be read. The benchmark is then marked as
        // failed, since giving up early would otherwise look like a very good time.
        if (!decoded) state.SkipWithError("the stored state did not decode");
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_DecodeFmps)->Apply(Milliseconds);

}  // namespace

// Prints as the console does, then each benchmark's time against the goal: the fastest repetition
// when repetitions are asked for (run with --benchmark_repetitions=10 on a busy machine).
int main(int argc, char** argv) {
    char heading[64];
    std::snprintf(heading, sizeof heading, "Goal: each way within %.1f ms on the main thread", kGoalMilliseconds);
    // The one goal applies to each direction separately, not to the sum of encoding and decoding.
    bench::SingleGoalReporter reporter(heading, kGoalMilliseconds);
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
