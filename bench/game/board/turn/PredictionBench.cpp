// Shot predictions per second on a full board of the shipped templates (every row but the last two,
// which the shot needs to land in): one aim, a three-way aim, and the tracking step of an aim whose
// landing tile changes every frame. Release, loaded machine: one aim 240 us (about 4,100 per second),
// three aims 310 us, a tracking step with its new aim and prediction 225 us.
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/AimInfo.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/grid/BubbleTopology.h"
#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/PredictionLogic.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFullBoardTiles = board::GameBoard::kGridTiles - board::GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS;

std::shared_ptr<levels::LevelAsset> FullLevel() {
    auto level = std::make_shared<levels::LevelAsset>();
    for (int i = 0; i < kFullBoardTiles; ++i) level->tiles.push_back(levels::TileInfo{{"NormalPiece:?", 0, 0}, {}});
    level->moves = 30;
    level->starThresholds = {100, 200, 300};
    level->spawnInfos = {{"NormalPiece:Red", 1.0, 0}, {"NormalPiece:Blue", 1.0, 0}, {"NormalPiece:Green", 1.0, 0}};
    level->firstPieces = std::vector<std::string>(30, "NormalPiece:Red");
    return level;
}

// A played full board with a cannon whose predictions the turn logic answers.
struct PredictionBench {
    PredictionBench() {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
        level = std::make_unique<board::HeadlessLevel>(FullLevel(), database, 1, BUBBLES_DATA_DIR);
        cannon = engine::GameObject::Create("Cannon")->AddComponent<board::GameCannon>();
        prediction = std::make_unique<board::PredictionLogic>(*cannon, level->Session(), level->Board());
        level->Turn().InitializePrediction(*prediction);
        subscriptions_ += prediction->PredictionRecalculated().Subscribe(
            [this](const std::vector<board::HitMark>&, board::ResolveState& state) {
                touched += static_cast<int>(state.RecordedPieces().size());
            });
    }
    // Aims every aim of the cannon from the muzzle at `degrees` (90 straight up).
    void Aim(float degrees) {
        // The cannon aims in world space; the headless muzzle is given in board space.
        const engine::Vector2 local = level->MuzzlePosition();
        engine::Vector2 muzzle = local;
        if (engine::Transform* root = level->Board().Root()) {
            const engine::Vector3 world = root->TransformPoint(engine::Vector3(local.x, local.y, 0.0f));
            muzzle = engine::Vector2(world.x, world.y);
        }
        const float r = degrees * 0.017453292f;
        for (board::AimInfo& aim : cannon->CurrentAimingState().Aims())
            aim.Calculate(muzzle, muzzle + engine::Vector2(std::cos(r), std::sin(r)) * 100.0f, level->Board());
    }

    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;
    std::unique_ptr<board::HeadlessLevel> level;
    board::GameCannon* cannon = nullptr;
    std::unique_ptr<board::PredictionLogic> prediction;
    // Pieces the predicted hits reached, summed over the predictions.
    int touched = 0;
    engine::Subscriptions subscriptions_;
};

void RunForced(benchmark::State& state, bool threeWay) {
    PredictionBench bench;
    if (threeWay) {
        bench.cannon->AddAim(-board::AimingState::kThreeWayAngle);
        bench.cannon->AddAim(board::AimingState::kThreeWayAngle);
    }
    bench.Aim(80.0f);
    for (auto _ : state) bench.prediction->ForceRequestPrediction();
    if (bench.touched == 0) state.SkipWithError("the predictions hit nothing");
    state.counters["predictions/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PredictionFullBoard(benchmark::State& state) { RunForced(state, false); }
BENCHMARK(BM_PredictionFullBoard)->Unit(benchmark::kMicrosecond);

void BM_PredictionThreeWayFullBoard(benchmark::State& state) { RunForced(state, true); }
BENCHMARK(BM_PredictionThreeWayFullBoard)->Unit(benchmark::kMicrosecond);

// What the tracking costs per frame when the player sweeps the aim across the board: the landing
// test and, since the tile changes, a prediction.
void BM_TrackingStepFullBoard(benchmark::State& state) {
    PredictionBench bench;
    int frame = 0;
    for (auto _ : state) {
        bench.Aim(frame++ % 2 == 0 ? 70.0f : 110.0f);
        if (bench.prediction->ShouldUpdatePrediction()) bench.prediction->ForceRequestPrediction();
    }
    state.counters["predictions/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TrackingStepFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
