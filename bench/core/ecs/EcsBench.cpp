// A level state's worth of entity work: the deterministic JSON of 300 entities written and read
// back, and 1,000 deferred actions run by one Update. Beside each, its floor: the same JSON text
// through the reader and writer alone, and 1,000 plain calls. Goal: a few milliseconds each.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Goals.h"
#include "core/ecs/json/EntityMiniJSON.h"
#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/world/RegisterEcsComponents.h"
#include "core/ecs/world/World.h"
#include "runtime/json/JsonAttributes.h"

namespace {

// On the board these fill 12 columns and 25 rows, as entity 299 lands at X 11, Y 24.
constexpr int kEntities = 300;
constexpr int kActions = 1000;

class Health : public ECS::Component<Health> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Bench.Health";
    int Hitpoints = 0;
    // The JSON name is given as text apart from the member pointer, so renaming the C++ field
    // alone leaves the written key as it was.
    static void Describe(core::reflection::ClassBuilder<Health>& c) { c.Property("Hitpoints", &Health::Hitpoints, JsonSerializable("Hitpoints")); }
};

class BoardPosition : public ECS::Component<BoardPosition> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Bench.BoardPosition";
    int X = 0;
    int Y = 0;
    static void Describe(core::reflection::ClassBuilder<BoardPosition>& c) {
        c.Property("X", &BoardPosition::X, JsonSerializable("X")).Property("Y", &BoardPosition::Y, JsonSerializable("Y"));
    }
};

// The one component here with a string field, so the JSON work covers quoted text as well as whole
// numbers.
class Colorable : public ECS::Component<Colorable> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Bench.Colorable";
    std::string Color;
    static void Describe(core::reflection::ClassBuilder<Colorable>& c) { c.Property("Color", &Colorable::Color, JsonSerializable("Color")); }
};

// Asks for entities with Health and counts how often one joins, not how many are members: nothing
// lowers the count when an entity leaves, so one that leaves and rejoins counts twice.
class Counter : public ECS::System {
public:
    int seen = 0;

protected:
    void SetComponentTypes(ECS::ComponentList& list) override { list.Add<Health>(); }
    void EntityAdded(ECS::Entity&) override { ++seen; }
};

// Member order matters: the world is built last and destroyed first, so both registries outlive
// it. The constructor's body runs once all three members exist, and the components are registered
// before a benchmark creates its first entity.
struct Setup {
    Setup() {
        components->Register<Health>();
        components->Register<BoardPosition>();
        components->Register<Colorable>();
        ECS::RegisterEcsComponents(components.Get());
    }
    core::reflection::ScopedRegistry types;
    ECS::ScopedComponentRegistry components;
    ECS::World world;
};

// Values follow from the index alone, so every run writes the same texts. Entity 17, for example,
// gets Hitpoints 1, X 5, Y 1 and "green".
std::vector<std::shared_ptr<ECS::Entity>> Board(ECS::World& world) {
    static const char* colors[] = {"red", "green", "blue", "yellow"};
    std::vector<std::shared_ptr<ECS::Entity>> entities;
    for (int i = 0; i < kEntities; ++i) {
        auto entity = world.CreateEntity();
        entity->AddComponent<Health>()->Hitpoints = i % 4;
        auto position = entity->AddComponent<BoardPosition>();
        position->X = i % 12;
        position->Y = i / 12;
        entity->AddComponent<Colorable>()->Color = colors[i % 4];
        entities.push_back(entity);
    }
    // Settles the new entities here, so that this work stays out of the callers' timed loops.
    world.Update(0.0f);
    return entities;
}

void BM_DeterministicJsonOf300Entities(benchmark::State& state) {
    Setup setup;
    const auto entities = Board(setup.world);
    for (auto _ : state) {
        for (const auto& entity : entities) {
            const auto text = ECS::ToJsonDeterministic(*entity);
            // The entity read back is a temporary, so its destruction is part of the measured time
            // too.
            benchmark::DoNotOptimize(ECS::CreateEntityFromJson(*text));
        }
    }
}
BENCHMARK(BM_DeterministicJsonOf300Entities)->Unit(benchmark::kMillisecond);

void BM_FloorJsonTextOf300Entities(benchmark::State& state) {
    Setup setup;
    const auto entities = Board(setup.world);
    std::vector<std::string> texts;
    // The texts are made before the loop, which leaves only parsing and writing plain JSON values
    // in the floor, with no entities or components.
    for (const auto& entity : entities) texts.push_back(*ECS::ToJsonDeterministic(*entity));
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(ECS::toJson(ECS::hashtableFromJson(text)));
    }
}
BENCHMARK(BM_FloorJsonTextOf300Entities)->Unit(benchmark::kMillisecond);

void BM_ThousandDeferredActionsInOneUpdate(benchmark::State& state) {
    Setup setup;
    auto counter = setup.world.AddSystem(std::make_shared<Counter>());
    std::vector<std::shared_ptr<ECS::Entity>> entities;
    for (int i = 0; i < kActions; ++i) {
        entities.push_back(setup.world.CreateEntity());
        entities.back()->AddComponent<Health>();
    }
    // Lets the entities join the counting system first, so the first timed pass has members to
    // take out.
    setup.world.Update(0.0f);
    bool enabled = true;
    for (auto _ : state) {
        // Flipped before use: the first pass disables, the second enables, and so on. Repeating
        // the same value would leave no membership to change, and the reported time averages both
        // directions.
        enabled = !enabled;
        // Each flips one entity's membership of the counting system.
        for (const auto& entity : entities) entity->SetComponentEnabled<Health>(enabled);
        setup.world.Update(0.0f);
    }
    benchmark::DoNotOptimize(counter->seen);
}
BENCHMARK(BM_ThousandDeferredActionsInOneUpdate)->Unit(benchmark::kMillisecond);

void BM_FloorThousandPlainCalls(benchmark::State& state) {
    int calls = 0;
    std::vector<std::function<void()>> actions;
    for (auto _ : state) {
        for (int i = 0; i < kActions; ++i) actions.emplace_back([&calls] { ++calls; });
        for (auto& action : actions) action();
        // Clearing keeps the vector's capacity, so only the first pass pays for its growth.
        actions.clear();
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FloorThousandPlainCalls)->Unit(benchmark::kMillisecond);

} // namespace

// Goals find benchmarks by their registered names, written here as text, so a renamed function
// must be renamed here too. The two floors are run for comparison and have no limit of their own.
int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv,
                               {bench::Goal::Time("300 entities to deterministic JSON and back", "BM_DeterministicJsonOf300Entities", 5000.0),
                                bench::Goal::Time("1,000 deferred actions in one Update", "BM_ThousandDeferredActionsInOneUpdate", 2000.0)});
}
