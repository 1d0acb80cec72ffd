// Headless turns per second on the shipped templates: a cluster turn, a floater-heavy turn, the floater
// search over a full board of 2,001 tiles, and the aimer's choice on a full board. Release, loaded
// machine: cluster turn 0.47 ms, 103 floaters 6.6 ms, floater search 0.37 ms, aimer (101 angles) 3.1 ms.
#include "engine/scene/Engine.h"
#include "game/board/grid/BubbleTopology.h"
#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/Clusters.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns a layout function into a level asset, plays or searches it on a headless level, and times
// only that work. MakeLevel asks the layout for a piece name per tile, and Bench holds the engine
// and piece database that its levels are built with. The two turn benchmarks share RunTurns, which
// needs a new level for every shot because a shot changes the board. The floater search and the
// aimer instead keep one full level for all their iterations.
constexpr int kFullBoardTiles = 2001;

using Layout = std::function<std::string(int x, int y)>;

std::shared_ptr<levels::LevelAsset> MakeLevel(int tiles, const Layout& layout) {
    const board::BubbleTopology grid =
        board::BubbleTopology::CreateFromTotal(board::GameBoard::kColumns, board::GameBoard::kGridTiles, 1.0f);
    auto level = std::make_shared<levels::LevelAsset>();
    // Tiles are appended in index order, so a tile's place in the list is its grid index. The
    // layout sees column and row, and must return a string for empty tiles too, or the later ones
    // would shift.
    for (int i = 0; i < tiles; ++i) {
        const board::Coord c = grid.GetCoordFromIndex(i);
        level->tiles.push_back(levels::TileInfo{{layout(c.x, c.y), 0, 0}, {}});
    }
    level->moves = 30;
    level->starThresholds = {100, 200, 300};
    level->spawnInfos = {{"NormalPiece:Red", 1.0, 0}, {"NormalPiece:Blue", 1.0, 0}, {"NormalPiece:Green", 1.0, 0}};
    // One entry for each of the 30 moves, all red, so the shot in RunTurns matches the reds of
    // both turn layouts.
    level->firstPieces = std::vector<std::string>(30, "NormalPiece:Red");
    return level;
}

// Two reds at the top; a red shot straight up lands between them and pops the three.
std::string ClusterLayout(int x, int y) {
    if (y == 0 && (x == 5 || x == 6)) return "NormalPiece:Red";
    if (y == 0 && x == 0) return "GoalPiece:Blue";
    return "";
}

// The same, with ten rows of blues hanging on the reds alone, around a free lane for the shot.
std::string FloaterLayout(int x, int y) {
    if (y == 0) return (x == 5 || x == 6) ? "NormalPiece:Red" : "";
    if (y > 10) return "";
    // The lane is one tile wide in odd rows and two in even ones, following the stagger of the
    // grid: row 3 leaves x = 5 free, row 4 leaves x = 5 and 6. Filling it would stop the shot
    // before it reaches the reds.
    const bool lane = (y % 2 == 1) ? x == 5 : (x == 5 || x == 6);
    return lane ? "" : "NormalPiece:Blue";
}

std::string FullLayout(int, int) { return "NormalPiece:?"; }

// Construct it before any level and let it outlive them: the constructor prepares the engine and
// registers the picture components first, and the levels share its database.
struct Bench {
    Bench() {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    }
    std::unique_ptr<board::HeadlessLevel> Level(const std::shared_ptr<levels::LevelAsset>& asset) {
        return std::make_unique<board::HeadlessLevel>(asset, database, 1, BUBBLES_DATA_DIR);
    }
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;
};

void RunTurns(benchmark::State& state, const Layout& layout) {
    Bench bench;
    // Six double rows make twelve rows, 0 to 11, so the blues of FloaterLayout, which end at row
    // 10, fit with a row to spare.
    const auto asset = MakeLevel(board::GameBoard::NUMBER_OF_TILES_FOR_TWO_ROWS * 6, layout);
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = bench.Level(asset);
        state.ResumeTiming();
        board::TurnReport report;
        if (!level->Fire(90.0f, report)) state.SkipWithError("the shot was refused");
        // Overwritten on each pass, so the counter shows the last turn, not a sum: three popped
        // and none dropped reads 3.
        removed = report.popped + report.dropped;
        state.PauseTiming();
        // Destroyed while the clock is stopped; left to the end of the scope, the teardown would
        // count towards the turn.
        level.reset();
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
}

void BM_ClusterTurn(benchmark::State& state) { RunTurns(state, ClusterLayout); }
BENCHMARK(BM_ClusterTurn)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_FloaterHeavyTurn(benchmark::State& state) { RunTurns(state, FloaterLayout); }
BENCHMARK(BM_FloaterHeavyTurn)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_FloaterSearchFullBoard(benchmark::State& state) {
    Bench bench;
    auto level = bench.Level(MakeLevel(kFullBoardTiles, FullLayout));
    std::size_t found = 0;
    for (auto _ : state) {
        found = board::Clusters::FindUnattachedTilesSemiOptimized(level->Board(), {}).size();
        benchmark::DoNotOptimize(found);
    }
    // Counted on the board rather than taken from kFullBoardTiles, so the report shows how many
    // tiles the search really had to cover.
    state.counters["tiles"] = static_cast<double>(level->Board().GetOccupiedTilesIndexes().size());
}
BENCHMARK(BM_FloaterSearchFullBoard)->Unit(benchmark::kMicrosecond);

void BM_AutoAimFullBoard(benchmark::State& state) {
    Bench bench;
    auto level = bench.Level(MakeLevel(kFullBoardTiles, FullLayout));
    for (auto _ : state) benchmark::DoNotOptimize(level->ChooseAutoAngle());
    // An iteration covers the whole fan, so divide by this for the cost of one angle: 3.1 ms over
    // 101 angles is about 31 us.
    state.counters["angles"] = static_cast<double>(board::HeadlessLevel::AimFan().size());
}
BENCHMARK(BM_AutoAimFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace

