// The achievements under a big clear: 200 definitions over 20 event ids, and one shot's 1,000
// events (cleared pieces and points, half each). Time per shot, and heap allocations per event,
// which must stay at 0 once every definition has its progress entry; the floor is the bus alone
// with one do-nothing subscriber, which is what an event costs when no definition counts it.
#include "game/sidefeatures/achievements/model/AchievementsManager.h"

#include "bench/support/Allocations.h"
#include "bench/support/Goals.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonSerializer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace A = VantrelModules::Achievements;
namespace E = VantrelModules::GameEvents;

constexpr int kDefinitions = 200;
constexpr int kObjectives = 20;
constexpr int kEventsPerShot = 1000;

struct NoNotification final : A::AchievementsManager::IAchievementsHelper {
    Fibers::Coroutine QueueNotificationView(std::shared_ptr<const A::AchievementAsset>) override { return {}; }
};

// The definitions in a folder of the bench's own: objectives 1 to 20 (2 and 9 among them), never
// completed in a run.
class Definitions {
public:
    Definitions() : folder_(std::filesystem::temp_directory_path() / "achievements_bench") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Achievements");
        for (int i = 0; i < kDefinitions; ++i)
            std::ofstream(folder_ / "Achievements" / ("A" + std::to_string(1000 + i) + ".json"))
                << R"({"objective": )" << (i % kObjectives + 1) << R"(, "objectiveThreshold": 2000000000, "thresholdType": )" << (i % 3) << "}";
        engine_.application().dataPath = folder_.string();
        JsonSerializer::Reset();
        A::DescribeAchievementAssets(types_.Get());
    }
    ~Definitions() { std::filesystem::remove_all(folder_); }

private:
    std::filesystem::path folder_;
    engine::Engine engine_;
    core::reflection::ScopedRegistry types_;
};

void Shot(E::GameEventManager& bus) {
    int piece = 0;
    for (int i = 0; i < kEventsPerShot / 2; ++i) {
        bus.Emit(E::GameEventType::PieceCleared, &piece, 1);
        bus.Emit(E::GameEventType::GotPoints, {}, 10 * i);
    }
}

void BM_ShotOverTwoHundredDefinitions(benchmark::State& state) {
    Definitions definitions;
    auto bus = std::make_shared<E::GameEventManager>();
    A::AchievementsManager manager(bus, std::make_shared<NoNotification>(), {});
    Shot(*bus);  // every definition gets its entry: later events only change numbers
    const long before = bench::AllocationCount();
    for (auto _ : state) Shot(*bus);
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / kEventsPerShot, benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(manager.State());
}
BENCHMARK(BM_ShotOverTwoHundredDefinitions);

void BM_FloorShotOnTheBusAlone(benchmark::State& state) {
    auto bus = std::make_shared<E::GameEventManager>();
    long seen = 0;
    auto subscription = bus->Subscribe([&seen](const E::GameEvent& e) { seen += e.value; });
    for (auto _ : state) Shot(*bus);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_FloorShotOnTheBusAlone);

}  // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    return bench::RunWithGoals(argc, argv, {
        // Each event walks the 10 definitions of its id: a few map lookups each.
        Goal::Ratio("a shot over 200 definitions over the bus alone", "BM_ShotOverTwoHundredDefinitions", "BM_FloorShotOnTheBusAlone", 40.0),
        Goal::CounterAtMost("allocations an event", "BM_ShotOverTwoHundredDefinitions", "allocs_per_event", 0.0),
    });
}
