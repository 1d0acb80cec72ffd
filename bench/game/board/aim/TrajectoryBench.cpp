// Trajectories per second on boards of 20, 60 and 174 full rows with bumpers, for one aim and for
// the three aims of a three-way shot, on a board that stands still (its obstacles are built once),
// and for one aim on a board that changed since the last (obstacles built again). Goal: three aims
// of 25 segments on 60 rows within 100 us.
#include "game/board/aim/AimInfo.h"
#include "game/board/aim/Trajectory.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/GameBoard.h"
#include "runtime/util/random/SeededRandom.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

using board::MatchFlag;

class Session : public board::IGameBoardSession {
public:
    const levels::LevelAssetBase* LevelAssetOfSession() const override { return level.get(); }
    std::vector<MatchFlag> GetSpawnColors(const std::function<bool(const MatchFlag&)>&) const override {
        return {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow};
    }
    std::vector<MatchFlag> AdjustedEnabledPowerupColors() const override { return {}; }
    int QueueRandomizerBottomHeight() const override { return 4; }
    VantrelModules::Random::IRandom& LogicRandom() override { return random; }

    std::shared_ptr<levels::LevelAsset> level = std::make_shared<levels::LevelAsset>();
    VantrelModules::Random::SeededRandom random{1};
};

class Pool : public board::IPiecePool {
public:
    void CreatePrefabPool(const board::PieceInfo&, int) override {}
    board::Piece* Spawn(const board::PieceInfo& info) override {
        std::unique_ptr<board::Piece> piece;
        if (dynamic_cast<const board::BumperPiece*>(info.gamePrefab)) {
            piece = std::make_unique<board::BumperPiece>();
        } else {
            auto normal = std::make_unique<board::NormalPiece>();
            normal->matchColor = info.gamePrefab->MatchFlag();
            piece = std::move(normal);
        }
        piece->OnSpawned();
        owned.push_back(std::move(piece));
        return owned.back().get();
    }
    void Despawn(board::Piece&) override {}
    std::vector<std::unique_ptr<board::Piece>> owned;
};

// A board of `rows` full rows: random colours, every seventh tile a bumper turned 30 degrees.
struct Fixture {
    explicit Fixture(int rows) : scope(context) {
        for (const MatchFlag& c : {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow}) {
            auto p = std::make_unique<board::NormalPiece>();
            p->matchColor = c;
            templates.push_back(std::move(p));
        }
        templates.push_back(std::make_unique<board::BumperPiece>());
        auto db = std::make_shared<board::PieceDatabase>();
        db->specialMatchIds = {"?", "?0", "?1", "?2", "?3", "?4"};
        std::vector<const board::Piece*> list;
        for (const auto& t : templates) list.push_back(t.get());
        db->RebuildFromAssets(list);

        const int tiles = (rows / 2) * 23 + (rows % 2) * 12;
        for (int i = 0; i < tiles; ++i)
            session.level->tiles.push_back(levels::TileInfo{{i % 7 == 3 ? "BumperPiece" : "NormalPiece:?", 0, i % 7 == 3 ? 30 : 0}, {}});
        board.SetTileSize(100.0f);
        board.InitializePool(std::make_shared<Pool>(), db);
        board.BuildLevel();
        muzzle = engine::Vector2(0.0f, -(static_cast<float>(rows) * 0.8660254f + 12.0f) * 100.0f);
    }

    board::LevelContext context;
    board::LevelContext::Scope scope;
    std::vector<std::unique_ptr<board::Piece>> templates;
    Session session;
    board::GameBoard board{session};
    engine::Vector2 muzzle;
};

engine::Vector2 Direction(float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

void OneAim(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    board::Tile hit;
    for (auto _ : state) {
        auto points = board::Trajectory::CalculateTrajectoryHits(f.board, f.muzzle, Direction(62.0f), hit);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// What an aim costs right after the board changed: its obstacles are built first.
void OneAimObstaclesRebuilt(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    board::Tile hit;
    for (auto _ : state) {
        const board::TrajectoryObstacles obstacles(f.board);
        auto points = board::Trajectory::CalculateTrajectoryHits(f.board, obstacles, f.muzzle, Direction(62.0f), hit);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void ThreeAims(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    board::AimingState aims;
    aims.aims.emplace_back(-board::AimingState::kThreeWayAngle);
    aims.aims.emplace_back(board::AimingState::kThreeWayAngle);
    const engine::Vector2 target = f.muzzle + Direction(100.0f) * 1000.0f;
    for (auto _ : state) {
        for (board::AimInfo& aim : aims.aims) aim.Calculate(f.muzzle, target, f.board);
        benchmark::DoNotOptimize(aims.aims.back().collisionPoints.data());
    }
    state.SetItemsProcessed(state.iterations() * 3);
}

}  // namespace

BENCHMARK(OneAim)->Arg(20)->Arg(60)->Arg(174)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneAimObstaclesRebuilt)->Arg(20)->Arg(60)->Arg(174)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThreeAims)->Arg(20)->Arg(60)->Arg(174)->Unit(benchmark::kMicrosecond);
