// One frame of the level screen while a turn clears a 40-piece cluster: the turn's hits and
// floaters, the game view's points effects and pop sounds, the pooled effects they spawn and the
// view's sequences, on the shipped effect templates. Goal: under 2 ms a frame (`goal_us`) in a
// release build. The shot is fired again on a fresh level whenever its turn is over; that set-up is
// not timed.
#include "apps/ScreenLevel.h"

#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/TurnLogic.h"
#include "game/levels/assets/LevelAssetJson.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMicroseconds = 2000.0;

// Row 0 (12 tiles): blue, with a kitten, and six reds in the middle; rows 1 to 3 (11, 12 and 11
// tiles) all red: 40 reds in one cluster, hanging from the top. Only red balls come.
std::string ClusterLevelJson() {
    const auto tile = [](const char* id) {
        return std::string(R"({"piece": {"id": ")") + id + R"(", "amount": 0, "direction": 0}, "attachments": []})";
    };
    std::string tiles;
    for (int column = 0; column < 12; ++column) {
        const char* id = column == 0 ? "GoalPiece:Blue" : (column >= 3 && column < 9) ? "NormalPiece:Red" : "NormalPiece:Blue";
        if (!tiles.empty()) tiles += ',';
        tiles += tile(id);
    }
    for (int i = 0; i < 11 + 12 + 11; ++i) {
        tiles += ',';
        tiles += tile("NormalPiece:Red");
    }
    return R"({"_type_": "LevelAsset", "moves": 25, "starThresholds": [1, 2, 3],
        "spawnInfos": [{"id": "NormalPiece:Red", "chance": 1.0, "maxObjects": 0}], "tiles": [)" + tiles + "]}";
}

bool TurnGoesOn(apps::ScreenLevel& level) {
    auto* turn = dynamic_cast<board::TurnLogic*>(level.Session().TurnLogic());
    return level.Session().IsTurnResolving || (turn && turn->FloatersAreAnimating());
}

void BM_LevelScreenFrameDuringAClusterTurn(benchmark::State& state) {
    engine::Engine engine;
    board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
    auto& registry = engine.registry();
    piecepresentation::RegisterPiecePictureComponents(registry);
    effects::RegisterEffectComponents(registry);
    OmbrelUI::RegisterUIToolkitComponents(registry);
    leveleffects::RegisterLevelPresentationTypes(registry);
    effects::EffectPool::CreateInstance(false);
    std::vector<std::string> problems;
    const auto database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    const levels::LevelAssetLoad load = levels::LevelAssetFromJsonText(ClusterLevelJson(), "cluster");
    if (!database || !load) {
        state.SkipWithError(("the piece database or the cluster level could not be read: " + load.error).c_str());
        return;
    }
    std::unique_ptr<apps::ScreenLevel> level;
    int shots = 0;
    const auto shoot = [&] {
        level.reset();
        level = std::make_unique<apps::ScreenLevel>(load.asset, database, 1, BUBBLES_DATA_DIR);
        level->StartShot(90.0f);
        ++shots;
    };
    shoot();
    for (auto _ : state) {
        engine.Step(apps::ScreenLevel::kFrameTime);
        if (!TurnGoesOn(*level)) {
            state.PauseTiming();
            shoot();
            state.ResumeTiming();
        }
    }
    state.counters["goal_us"] = kGoalMicroseconds;
    state.counters["turns"] = shots;
    level.reset();
    effects::EffectPool::Instance.reset();
    effects::EffectPoolSettings::ResetInstance();
}
BENCHMARK(BM_LevelScreenFrameDuringAClusterTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
