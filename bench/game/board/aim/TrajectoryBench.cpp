// Trajectories per second on boards of 20, 60 and 172 full rows with bumpers, for one aim on a
// board that stands still (its obstacles are built once) and on a board that changed since the
// last (obstacles built again); and three aims of 25 segments each (24 wall bounces up an empty
// lane of 40 rows, the last segment running into the lowest row) on boards of 60 and 172 rows.
// Goals: the three aims within 60 us on 60 rows, and the same on 172 rows (a shot's cost follows
// its path, not the board's size).
#include "game/board/aim/AimInfo.h"
#include "game/board/aim/Trajectory.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/GameBoard.h"
#include "runtime/util/random/SeededRandom.h"

#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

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

// A board of `rows` rows: random colours, every seventh tile a bumper turned 30 degrees; the
// lowest `emptyRows` rows hold nothing.
struct Fixture {
    explicit Fixture(int rows, int emptyRows = 0) : scope(context) {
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

        const auto tilesOf = [](int r) { return (r / 2) * 23 + (r % 2) * 12; };
        const int tiles = tilesOf(rows), filled = tilesOf(rows - emptyRows);
        for (int i = 0; i < tiles; ++i) {
            const char* id = i >= filled ? "" : i % 7 == 3 ? "BumperPiece" : "NormalPiece:?";
            session.level->tiles.push_back(levels::TileInfo{{id, 0, i % 7 == 3 ? 30 : 0}, {}});
        }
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

constexpr int kLaneRows = 40;

// Three shallow aims whose paths bounce between the walls 24 times up the empty lane, the 25th
// segment ending on a piece of the lowest row; found on the board before the timing starts.
std::vector<float> TwentyFiveSegmentAngles(Fixture& f) {
    std::vector<float> angles;
    board::Tile hit;
    for (float degrees = 3.0f; degrees < 20.0f && angles.size() < 3; degrees += 0.01f) {
        const auto points = board::Trajectory::CalculateTrajectoryHits(f.board, f.muzzle, Direction(degrees), hit);
        if (static_cast<int>(points.size()) != board::Trajectory::kMaxSegments || hit.Index < 0) continue;
        if (angles.empty() || degrees - angles.back() >= 0.05f) angles.push_back(degrees);
    }
    return angles;
}

void ThreeAims(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), kLaneRows);
    const std::vector<float> angles = TwentyFiveSegmentAngles(f);
    if (angles.size() < 3) return state.SkipWithError("no three aims of 25 segments on this board");
    board::AimingState aims;
    aims.aims.clear();
    for (float degrees : angles) aims.aims.emplace_back(degrees - 90.0f);
    // Straight up from the muzzle: each aim turns it by its offset.
    const engine::Vector2 target = f.muzzle + engine::Vector2(0.0f, 1000.0f);
    int segments = 0;
    for (auto _ : state) {
        for (board::AimInfo& aim : aims.aims) aim.Calculate(f.muzzle, target, f.board);
        benchmark::DoNotOptimize(aims.aims.back().collisionPoints.data());
    }
    for (const board::AimInfo& aim : aims.aims) segments += static_cast<int>(aim.collisionPoints.size());
    state.counters["segments"] = segments;
    state.SetItemsProcessed(state.iterations() * 3);
}

}  // namespace

BENCHMARK(OneAim)->Arg(20)->Arg(60)->Arg(172)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneAimObstaclesRebuilt)->Arg(20)->Arg(60)->Arg(172)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThreeAims)->Arg(60)->Arg(172)->Unit(benchmark::kMicrosecond);

// The goals of the whole gameplay program, whose benchmarks live in several files.
int main(int argc, char** argv) {
    using bench::Goal;
    return bench::RunWithGoals(argc, argv, {
        Goal::Time("three 25-segment aims, 60 rows", "ThreeAims/60", 60.0),
        Goal::Time("three 25-segment aims, 172 rows (the same path)", "ThreeAims/172", 60.0),
        Goal::Time("bubbles play --auto --seed 7, 60 rows", "BM_PlayAuto/60", 150000.0),
        Goal::Time("bubbles play --auto --seed 7, 172 rows", "BM_PlayAuto/172", 500000.0),
        Goal::CounterAtMost("allocations a shot (the aimer's choice), 60 rows", "BM_AutoAimChoice/60", "allocs_per_shot", 500.0),
        Goal::CounterAtMost("allocations a shot (the aimer's choice), 172 rows", "BM_AutoAimChoice/172", "allocs_per_shot", 500.0),
        Goal::Time("a frame while a turn resolves, 60 rows (~4,000 behaviours)", "BM_FramesWhileATurnResolves/60", 50.0),
    });
}
