// The main map road composed for the game: the two makers SagaCoreSystemBuilder takes, building
// the gate and main level flows over the play flow and the main map flow over the map facade, and
// the map's set-up read from its shipped asset.
#pragma once

#include "game/map/core/MainLevelFlows.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/core/SagaCoreSystemBuilder.h"

#include <memory>
#include <string_view>

namespace VantrelModules::SagaCore {

// What the main road's flows need beyond the saga core's own dependencies. Every pointer but the
// story provider is required (std::invalid_argument from UseMainRoad otherwise).
struct MainRoadServices {
    std::shared_ptr<LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IMainLevelVictory> mainLevelVictory;
    std::shared_ptr<IGateVictory> gateVictory;
    GateFlow::ConfigGetter gateConfig;
    // The main map's own services; their levels factory is the one the first maker builds.
    MainMapServices mainMap;
};

// Sets both makers of `dependencies` (the flow stack, the full-screen manager, the gate manager
// and the leaderboards are read from it when the makers run, so set those first).
void UseMainRoad(SagaCoreDependencies& dependencies, MainRoadServices services);

// The map's set-up asset: {"avatarMoveCurve": [[time, value, inTangent, outTangent], ...]}. A
// missing asset gives the default set-up; a broken one raises std::runtime_error naming it.
MapSystemSetup LoadMapSystemSetup(std::string_view resourcePath = "MapSystemSetup");

}  // namespace VantrelModules::SagaCore
