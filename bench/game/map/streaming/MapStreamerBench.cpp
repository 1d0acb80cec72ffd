// The streamer on a synthetic map of 5,000 dots and 20,000 elements (a dot and three decorations
// a dot, each decoration with one authored property): Initialize (goal 50 ms, once a map view),
// a frame of steady scrolling that changes no element (goal 0.2 ms), a jump from dot 0 to dot
// 4,999 with the elements it spawns (goal 5 ms), and ForceRespawn with the property pass over the
// elements in view (goal 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "bench/support/FastestRun.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "tests/game/map/streaming/StreamedMapSupport.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"
#include "ui/toolkit/elements/UIToolkitContext.h"

namespace {

using namespace streamed_map_test;

// Lays out a long synthetic map and times the streamer as it is initialised, scrolled, moved
// across the whole map and forced to respawn. Setup holds the engine, the map data and the view;
// its Build and Initialize are separate so that a benchmark can time one without the other.
// SpawnOrDespawnElements is called by hand after each move, in place of a running frame loop. The
// fastest times then go to GoalsReporter, which compares them with the goals.
constexpr int kDots = 5000;
constexpr float kDotSpacing = 150.0f;

// A component with a single authored property, so that spawning a decoration also has an override
// to apply; the setter merely stores the number.
class BenchDecoration : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BenchDecoration";
    static void DescribeProperties(OmbrelUI::OverridePropertyTable& t) {
        t.Property<BenchDecoration, std::int32_t>("Count", nullptr, [](BenchDecoration& d, std::int32_t v) { d.count = v; });
    }
    std::int32_t count = 0;
};

struct Setup {
    Setup() {
        OmbrelUI::UIToolkitContext::Reset();
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        RegisterMapStreamingComponents(engine.registry());
        // The class and its property table are described before the StreamTree template below,
        // which refers to the component by name.
        engine.registry().Describe<BenchDecoration>();
        OmbrelUI::OverridePropertyTable::Of(engine.registry()).Describe<BenchDecoration>();
        RegisterStreamTemplates(engine);
        engine.RegisterTemplate("StreamTree", Parsed(R"({"name": "StreamTree", "components": [{"class": "BenchDecoration"}]})"));
        collection->root = engine::LoadTemplateAsset("StreamRoot");
        collection->settings->endPiecePrefabPath = "Assets/Resources/StreamEnd.prefab";
        collection->settings->endPieceVisibleHeight = 300;
        auto& setup = *collection->setup;
        // Edges at a quarter past a grid of 37.5, so the scrolling frames below cross none.
        for (int i = 0; i < kDots; ++i) {
            // Dot 0 sits at 100.25 and spans 62.75 to 137.75; the last dot is at 749,950.25. A
            // quarter is exact in a float even at that size, so the edges stay on their grid.
            const float y = kDotSpacing * static_cast<float>(i) + 100.25f;
            setup.dotPositions.push_back({300, y, 0});
            setup.mapElementData.push_back(Element("StreamDot", y - 37.5f, y + 37.5f));
            for (int k = 1; k <= 3; ++k) {
                // Each decoration is 37.5 long and starts where the one before ends. For dot 0
                // they span 100.25 to 137.75, 137.75 to 175.25 and 175.25 to 212.75, which is
                // where dot 1 begins.
                MapElementData tree = Element("StreamTree", y - 37.5f + 37.5f * k, y + 37.5f * k);
                tree.instantiatorDataAsJSON = "{\"Count\": " + std::to_string(k) + "}";
                setup.mapElementData.push_back(tree);
            }
        }
        // 750,200 in height, just beyond the end of the last decoration at 750,062.75, so no
        // element lies outside the content.
        setup.totalContentSize = {1000, kDotSpacing * kDots + 200};
    }
    // The map object goes first and the pools after it, all while the engine member is still
    // alive, since members are destroyed after this body.
    ~Setup() {
        if (map) engine.DestroyImmediate(map->object);
        effects::Quayward::Pools.DestroyAll();
        OmbrelUI::UIToolkitContext::Reset();
    }
    // Replaces the view and empties the pools, so a following Initialize cannot draw on objects
    // left by the previous view. The preload margin must be set before Initialize is called.
    void Build() {
        if (map) engine.DestroyImmediate(map->object);
        effects::Quayward::Pools.DestroyAll();
        map.emplace(engine);
        map->streamer->preloadMargin = 200;
    }
    void Initialize() { map->streamer->Initialize(levels::MapIdentifier("Bench"), collection, &provider, nullptr); }

    engine::Engine engine;
    std::shared_ptr<OneMapCollection> collection = std::make_shared<OneMapCollection>();
    FixedProvider provider{kDots - 1};
    // Declared last, so it is destroyed before the provider, whose raw address the streamer
    // receives in Initialize.
    std::optional<StreamedMap> map;
};

// Building the view is paused out; the time covers Initialize alone, on a new view in each
// iteration.
void BM_Initialize(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        setup.Build();
        state.ResumeTiming();
        setup.Initialize();
    }
}
BENCHMARK(BM_Initialize)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

void BM_SteadyScrollFrame(benchmark::State& state) {
    Setup setup;
    setup.Build();
    setup.Initialize();
    OmbrelUI::UIScrollablePanel* panel = setup.map->panel;
    panel->SetScroll({0, -100000.5f});
    // An untimed pass at the starting position, so that the elements there are already live when
    // the timed frames begin.
    setup.map->streamer->SpawnOrDespawnElements();
    const size_t live = setup.map->streamer->SpawnedObjects().size();
    bool up = false;
    for (auto _ : state) {
        // Alternates between two positions 0.2 apart, so each frame has a real change of scroll
        // but comes back instead of drifting across an element's edge.
        up = !up;
        panel->SetScroll({0, up ? -100000.7f : -100000.5f});
        setup.map->streamer->SpawnOrDespawnElements();
    }
    // A different count means that elements were spawned or despawned, and the figure would no
    // longer be that of a steady frame; the run is then reported as an error.
    if (setup.map->streamer->SpawnedObjects().size() != live) state.SkipWithError("the frames changed the live elements");
    state.counters["live"] = static_cast<double>(live);
}
BENCHMARK(BM_SteadyScrollFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

void BM_JumpFromFirstToLastDot(benchmark::State& state) {
    Setup setup;
    setup.Build();
    setup.Initialize();
    MapStreamer* streamer = setup.map->streamer;
    for (auto _ : state) {
        // The way back to dot 0 has to be made before each jump but is not timed. Its own pass
        // makes the elements at the start live, so the timed part covers both despawning them and
        // spawning those at the end.
        state.PauseTiming();
        streamer->FocusCameraOnLevel(0);
        streamer->SpawnOrDespawnElements();
        state.ResumeTiming();
        streamer->FocusCameraOnLevel(kDots - 1);
        streamer->SpawnOrDespawnElements();
    }
    state.counters["live"] = static_cast<double>(streamer->SpawnedObjects().size());
}
BENCHMARK(BM_JumpFromFirstToLastDot)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

void BM_ForceRespawn(benchmark::State& state) {
    Setup setup;
    setup.Build();
    setup.Initialize();
    MapStreamer* streamer = setup.map->streamer;
    // Starts at dot 2,500, with elements on both sides, and spawns them before the timing so that
    // ForceRespawn has live ones to replace.
    streamer->FocusCameraOnLevel(kDots / 2);
    streamer->SpawnOrDespawnElements();
    for (auto _ : state) streamer->ForceRespawn();
    state.counters["live"] = static_cast<double>(streamer->SpawnedObjects().size());
}
BENCHMARK(BM_ForceRespawn)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
});

class GoalsReporter : public bench::FastestTimesReporter {
public:
    // The number of figures worse than twice their goal.
    int PrintGoals() const {
        // Keyed by the exact benchmark name; a renamed benchmark, or one given arguments, finds no
        // goal and is skipped below.
        static const std::map<std::string, double> goals{
            {"BM_Initialize", 50.0}, {"BM_SteadyScrollFrame", 0.2}, {"BM_JumpFromFirstToLastDot", 5.0}, {"BM_ForceRespawn", 2.0}};
        std::printf("\nGoals: Initialize 50 ms, a steady frame 0.2 ms, the jump 5 ms, ForceRespawn 2 ms\n");
        int regressions = 0;
        for (const auto& [name, ms] : Fastest()) {
            const auto goal = goals.find(name);
            if (goal == goals.end()) continue;
            // Up to the goal is "ok", up to twice the goal is "OVER GOAL" without being counted,
            // and beyond that is a regression. With a goal of 0.2 ms, 0.3 ms is over the goal and
            // 0.5 ms is a regression.
            const bool regressed = ms > 2.0 * goal->second;
            regressions += regressed ? 1 : 0;
            std::printf("  %-46s %7.3f ms  %s\n", name.c_str(), ms, ms <= goal->second ? "ok" : regressed ? "REGRESSION" : "OVER GOAL");
        }
        return regressions;
    }
};

}  // namespace

// Runs the benchmarks through the shared helper with this reporter and returns the helper's result
// as the exit code.
int main(int argc, char** argv) {
    GoalsReporter reporter;
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
