// One run of the demonstration game: its registries, the shipped templates and a level, and the
// moves played on it. The command and the benchmark drive it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/match3/DemoSimulation.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/reflection/Registry.h"

namespace apps::match3 {

using Match3::Logic::ByteArray;

const char* ResultName(DemoSimulation::SimulationResult result);

struct PlayedMove {
    Swap swap;
    MoveCounts counts;
    DemoSimulation::SimulateOutcome outcome;
    int movesLeft = 0;
};

class DemoRun {
public:
    // `dataDir` holds Match3/Demo/ (templates) and Match3/Levels/ (levels by name).
    explicit DemoRun(std::string dataDir);
    ~DemoRun();
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    // An error text, or empty when the level was loaded; the level's own seed unless one is given.
    std::string Load(const std::string& levelName, std::optional<std::int32_t> seed);
    // Called after the simulation is made and before the level's pieces are, so that a
    // presentation sees every piece created.
    void SetBeforeLoad(std::function<void(DemoSimulation&)> beforeLoad) { beforeLoad_ = std::move(beforeLoad); }
    // Starts the game on a level read already; an error text, or empty.
    std::string Start(const Match3::Logic::Level& level, std::int32_t seed);
    // None when no swap lines up three.
    std::optional<PlayedMove> PlayFirstSwap();
    // The board's records (id, a line feed, the entity JSON, a line feed, each), then the 8 bytes of
    // the random state.
    ByteArray StateRecord();

    DemoSimulation& Simulation() { return *simulation_; }

private:
    std::string dataDir_;
    core::reflection::ScopedRegistry types_;
    ECS::ScopedComponentRegistry components_;
    std::unique_ptr<DemoSimulation> simulation_;
    std::function<void(DemoSimulation&)> beforeLoad_;
};

} // namespace apps::match3
