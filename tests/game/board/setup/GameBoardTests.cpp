// Level set-up on the game board: fixed and random pieces, colour groups, the trimmed top, rows,
// fitting and panning, and the board's piece queries.
#include "tests/game/board/SetupFakes.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/LevelContext.h"
#include "runtime/util/collections/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace board {
namespace {

using testing::FakeSession;
using testing::KindTemplates;
using testing::LevelWith;
using testing::SparseTiles;
using testing::Tiles;

// Builds levels from short tile lists on a faked session and reads the resulting board back
// through its queries. What a test wants of the session, such as spawn or power colours, has to be
// set before Build, since the build resolves random colours and groups from it. Indexes run
// through alternating rows of 12 and 11 tiles, so row 0 is 0..11, row 1 is 12..22 and each pair of
// rows takes 23. Scene-bound tests use a second fixture with a running engine and a recording
// view.
class GameBoardTest : public ::testing::Test {
protected:
    void Build(std::vector<levels::TileInfo> tiles) { level_.Build(std::move(tiles)); }
    // An empty tile gives an empty string, so a comparison fails with a readable message where a
    // null piece would crash.
    std::string IdAt(int index) {
        const Piece* p = board_.GetPieceFromTile(index);
        return p ? p->TypeId().ToString() : "";
    }

    // The order of these members matters: the level is built from the templates, and the two
    // references point into the level, so each must follow what it uses.
    KindTemplates templates_ = KindTemplates::Standard();
    testing::LevelBoard level_{templates_};
    FakeSession& session_ = level_.session;
    GameBoard& board_ = level_.board;
};

TEST_F(GameBoardTest, FixedPiecesTakeTheirTileDirectionAndAttachments) {
    auto tiles = SparseTiles(23, {{3, "R"}, {14, "B"}});
    tiles[3].piece.direction = 60;
    tiles[3].attachments = {{"LockPiece", 0, 120}};
    tiles[5].attachments = {{"LockPiece", 0, 0}};  // no main piece: the tile stays empty
    Build(tiles);

    EXPECT_EQ(IdAt(3), "NormalPiece:Red");
    EXPECT_EQ(board_.GetPieceFromTile(3)->Direction(), 60);
    const Tile t3 = board_.GetTile(3);
    // The tile lists the lock and the red piece together, with the attachment first, so index 0 is
    // the lock and its direction 120 stays apart from the main piece's 60.
    ASSERT_EQ(t3.Pieces().size(), 2u);
    EXPECT_EQ(t3.Pieces()[0]->TypeName(), "LockPiece");
    EXPECT_EQ(t3.Pieces()[0]->Direction(), 120);
    EXPECT_EQ(IdAt(14), "NormalPiece:Blue");
    EXPECT_FALSE(board_.IsTileOccupied(5));
    // Tiles are counted, not pieces: tile 3 holds two pieces and counts once, tile 14 is the other
    // one.
    EXPECT_EQ(board_.GetOccupiedTilesIndexes().size(), 2u);
    // The after-setup call must reach each listed piece exactly once. The cast relies on the fake
    // pool making KindPiece objects.
    for (Piece* p : board_.GetAllPiecesOnBoard()) EXPECT_EQ(static_cast<testing::KindPiece*>(p)->afterSetupCalls, 1);
    EXPECT_TRUE(board_.setupProblems.empty());
}

TEST_F(GameBoardTest, PiecesThatCannotBeSpawnedAreReportedNotFatal) {
    auto tiles = SparseTiles(12, {{0, "NormalPiece:Orange"}, {1, "R"}, {2, "NormalPiece:?3"}});
    tiles[1].attachments = {{"RockPiece", 0, 0}};  // layer 0 is taken by the red piece
    // Two spawn colours make groups 0 and 1 only, so "?3" on tile 2 has nothing to resolve to.
    session_.spawnColors = {MatchFlag::Red, MatchFlag::Blue};  // group 3 does not exist
    Build(tiles);
    EXPECT_EQ(board_.setupProblems,
              (std::vector<std::string>{"tile 0: \"NormalPiece:Orange\" cannot be spawned",
                                        "tile 1: \"RockPiece\" cannot be spawned",
                                        "tile 2: colour group ?3 has no colour (the level spawns 2 colours)"}));
    // The red piece survives the failed attachment on its own tile; tiles 0 and 2 stay empty, and
    // the build carries on past each problem.
    EXPECT_EQ(board_.GetOccupiedTilesIndexes(), (std::vector<int>{1}));
}

TEST_F(GameBoardTest, TotalRowsCountsPairsOfRows) {
    // Only full pairs of 23 tiles count, two rows each: 22 / 23 = 0 pairs gives 0, 35 / 23 = 1
    // pair gives 2 although a third row is filled, and 46 / 23 = 2 pairs gives 4.
    const std::pair<int, int> cases[] = {{12, 0}, {22, 0}, {23, 2}, {35, 2}, {46, 4}};
    for (auto [count, rows] : cases) {
        testing::LevelBoard level(templates_);
        level.Build(SparseTiles(count, {{0, "R"}}));
        EXPECT_EQ(level.board.TotalRows(), rows) << count << " tiles";
    }
}

TEST_F(GameBoardTest, TrimmedTopDisablesTheRowsAboveTheHighestPiece) {
    // Highest piece on row 2 (indexes 23..34), column 5.
    Build(SparseTiles(46, {{28, "R"}, {40, "B"}}));
    // Tile 28 is 23 + 5, so the trim falls on row 2 and its first index, 23. Indexes below that
    // are disabled, and the row 23..34 becomes the top; 35 already starts row 3.
    EXPECT_EQ(board_.trimmedTopRow, 2);
    EXPECT_EQ(board_.trimmedTopIndex, 23);
    EXPECT_TRUE(board_.TileIndexDisabled(22));
    EXPECT_FALSE(board_.TileIndexDisabled(23));
    EXPECT_TRUE(board_.TileIndexIsAtTop(23));
    EXPECT_TRUE(board_.TileIndexIsAtTop(34));
    EXPECT_FALSE(board_.TileIndexIsAtTop(35));
    // Rows of a hexagonal grid lie sqrt(3)/2 = 0.8660254 of a tile apart, so trimming two rows at
    // tile size 1 moves the top by about 1.732.
    EXPECT_FLOAT_EQ(board_.GetTrimmedTop(), 2 * 0.8660254f);
    EXPECT_EQ(board_.GetLowestRowIndex(), 3);
    // Four rows in total, less one, less the lowest occupied row 3 gives 0: nothing is cleared
    // while the last row still holds a piece.
    EXPECT_EQ(board_.GetNumberOfRowsClearedByPlayer(), 4 - 1 - 3);
}

TEST_F(GameBoardTest, EmptyBoardKeepsEveryRow) {
    Build(SparseTiles(23, {}));
    EXPECT_EQ(board_.trimmedTopRow, 0);
    EXPECT_EQ(board_.trimmedTopIndex, 0);
    EXPECT_FALSE(board_.TileIndexDisabled(0));
    EXPECT_EQ(board_.GetLowestPiece(), nullptr);
    // The row index is 0 here as it would be for pieces on row 0, so only the null lowest piece
    // tells an empty board apart.
    EXPECT_EQ(board_.GetLowestRowIndex(), 0);
}

TEST_F(GameBoardTest, ColourGroupsWithoutFillPowerAreTheShuffledSpawnColours) {
    session_.spawnColors = {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow};
    Build(SparseTiles(23, {{0, "NormalPiece:?0"}, {5, "NormalPiece:?0"}, {20, "NormalPiece:?2"}}));
    std::vector<MatchFlag> groups = board_.ColorGroups();
    ASSERT_EQ(groups.size(), 4u);
    // The same draw as the board's first one.
    VantrelModules::Random::SeededRandom replay(7);
    // Shuffling the same list with the same seed repeats the board's result only if the board
    // draws nothing before its own shuffle. A new random draw placed ahead of it in the build
    // would break this comparison.
    std::vector<MatchFlag> expected = session_.spawnColors;
    runtime::util::CollectionExtensions::Shuffle(expected, replay);
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(board_.GetPieceFromTile(0)->MatchFlag(), groups[0]);
    EXPECT_EQ(board_.GetPieceFromTile(5)->MatchFlag(), groups[0]);
    EXPECT_EQ(board_.GetPieceFromTile(20)->MatchFlag(), groups[2]);
}

TEST_F(GameBoardTest, FillPowerGroupsTakePowerColoursInOrderOfFirstUse) {
    session_.spawnColors = {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Yellow, MatchFlag::Green};
    session_.powerColors = {MatchFlag::Yellow, MatchFlag::Green};
    // "?1" is used first in tile order, then "?0".
    Build(SparseTiles(23, {{2, "FillPowerPiece:?1"}, {9, "FillPowerPiece:?0"}, {15, "NormalPiece:?2"}}));
    VantrelModules::Random::SeededRandom replay(7);
    // The power colours are shuffled before the other groups are filled, so this replay covers the
    // first draw alone. Group 1 then takes powers[0] because "?1" stands on tile 2, ahead of "?0"
    // on tile 9; the group number plays no part.
    std::vector<MatchFlag> powers = session_.powerColors;
    runtime::util::CollectionExtensions::Shuffle(powers, replay);
    const std::vector<MatchFlag>& groups = board_.ColorGroups();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[1], powers[0]);
    EXPECT_EQ(groups[0], powers[1]);
    // Groups 2 and 3 share the two colours left over. Their order depends on later draws that the
    // replay doesn't follow, so they are compared as a set.
    const std::set<std::string> rest{groups[2].ToString(), groups[3].ToString()};
    EXPECT_EQ(rest, (std::set<std::string>{"Red", "Blue"}));
    EXPECT_EQ(IdAt(2), "FillPowerPiece:" + powers[0].ToString());
    EXPECT_EQ(IdAt(15), "NormalPiece:" + groups[2].ToString());
}

TEST_F(GameBoardTest, RandomColoursOfFillPowerPiecesAreEnabledPowerColours) {
    session_.spawnColors = {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Yellow};
    session_.powerColors = {MatchFlag::Yellow, MatchFlag::Green};  // Green is not spawned
    std::map<int, std::string> at;
    // The first two rows get 23 fill pieces and the next two 23 normal ones, all with a free "?"
    // colour. Fill pieces may use only colours in both lists, here Yellow alone, while normal ones
    // draw from all three spawn colours.
    for (int i = 0; i < 46; ++i) at[i] = i < 23 ? "FillPowerPiece:?" : "NormalPiece:?";
    Build(SparseTiles(46, at));
    std::set<std::string> fill, normal;
    for (int i = 0; i < 46; ++i) {
        const Piece* p = board_.GetPieceFromTile(i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->Direction(), 0);
        (i < 23 ? fill : normal).insert(p->MatchFlag().ToString());
    }
    EXPECT_EQ(fill, (std::set<std::string>{"Yellow"}));
    EXPECT_EQ(normal, (std::set<std::string>{"Red", "Blue", "Yellow"}));
}

TEST_F(GameBoardTest, SameSeedSameBoard) {
    std::map<int, std::string> at;
    // Every third tile uses colour group 1 and the rest draw freely, so both the group shuffle and
    // the per-piece draws have to repeat.
    for (int i = 0; i < 35; ++i) at[i] = i % 3 ? "NormalPiece:?" : "NormalPiece:?1";
    Build(SparseTiles(35, at));
    std::vector<std::string> first;
    for (int i = 0; i < 35; ++i) first.push_back(IdAt(i));

    testing::LevelBoard again(templates_);
    again.Build(SparseTiles(35, at));
    for (int i = 0; i < 35; ++i) EXPECT_EQ(again.board.GetPieceFromTile(i)->TypeId().ToString(), first[static_cast<std::size_t>(i)]);
}

TEST_F(GameBoardTest, ColourQueriesFollowStorageOrderAndTheBottomBounds) {
    // Rows 0, 1 hold Red and Blue; row 12 holds Green; the lowest piece is on row 12.
    const int row12 = 6 * 23;
    Build(SparseTiles(row12 + 12, {{0, "R"}, {12, "B"}, {1, "R"}, {row12 + 3, "G"}, {2, "RockPiece"}}));
    // Red lies on tiles 0 and 1 but is listed once, at its first appearance; Blue on 12 and Green
    // on 141 follow in index order.
    EXPECT_EQ(board_.GetColorsAmongPieces(false), (std::vector<MatchFlag>{MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green}));
    // Within ten rows of row 12 only Green remains; the rock has no colour.
    EXPECT_EQ(board_.GetColorsAmongPieces(true), (std::vector<MatchFlag>{MatchFlag::Green}));
    EXPECT_EQ(board_.GetBottomPieces(), (std::vector<Piece*>{board_.GetPieceFromTile(row12 + 3)}));
    EXPECT_EQ(board_.GetLowestPiece(), board_.GetPieceFromTile(row12 + 3));
    EXPECT_TRUE(board_.IsPieceBelowRow(*board_.GetPieceFromTile(row12 + 3), 1));
    // Tile 12 is the first of row 1, and a piece on the row itself doesn't count as below it.
    EXPECT_FALSE(board_.IsPieceBelowRow(*board_.GetPieceFromTile(12), 1));
}

TEST_F(GameBoardTest, RangeQueries) {
    Build(SparseTiles(23, {{0, "R"}, {1, "R"}, {2, "B"}, {12, "R"}}));
    const engine::Vector3 p0 = board_.GetTilePosition(0);
    const engine::Vector2 at0(p0.x, p0.y);
    // A point off the grid (above row 0) gives nothing.
    EXPECT_TRUE(board_.GetTilesInRange(engine::Vector2(0.0f, 5.0f), 3.0f).empty());
    // At tile size 1 the neighbours 1 and 12 are one unit from tile 0 and tile 2 is two units
    // away, so a range of 1.1 takes in just the direct neighbours. The tile under the point comes
    // first.
    const std::vector<int> near = board_.GetTilesInRange(at0, 1.1f);
    EXPECT_EQ(std::set<int>(near.begin(), near.end()), (std::set<int>{0, 1, 12}));
    EXPECT_EQ(near.front(), 0);
    EXPECT_TRUE(board_.IsPieceScoreable(at0, board_.GetPieceFromTile(0)));
    EXPECT_FALSE(board_.IsPieceScoreable(at0, board_.GetPieceFromTile(2)));

    // Never the piece at the position itself; nothing 1000 or more away.
    EXPECT_EQ(board_.GetClosestPieceByColor(MatchFlag::Red, at0, 500.0f), board_.GetPieceFromTile(1));
    EXPECT_EQ(board_.GetClosestPieceByColor(MatchFlag::Red, engine::Vector2(at0.x, at0.y + 1000.0f), 500.0f), nullptr);
    board_.GetPieceFromTile(1)->targettedByBee = true;
    EXPECT_EQ(board_.GetClosestPieceByColor(MatchFlag::Red, at0, 500.0f), board_.GetPieceFromTile(12));
    // Only an empty first list widens the search, by 100 at a time.
    EXPECT_EQ(board_.GetUntargettedPieceByColorInRange(MatchFlag::Blue, at0, 0.5f), nullptr);
    const engine::Vector2 between(at0.x + 0.45f, at0.y);
    // The point is 0.45 from tile 0 and 0.55 from tile 1, so a range of 0.4 finds no tile and the
    // search widens until it reaches the blue piece. Green is nowhere on the board, and the
    // widened search still ends with null.
    EXPECT_EQ(board_.GetUntargettedPieceByColorInRange(MatchFlag::Blue, between, 0.4f), board_.GetPieceFromTile(2));
    EXPECT_EQ(board_.GetUntargettedPieceByColorInRange(MatchFlag::Green, between, 0.4f), nullptr);
}

// The board on a scene: fitting into an element and panning with fake time.
class FakeElement : public IEnclosingElement {
public:
    // Size and world rectangle come from the same rect, so the element acts as unscaled: one unit
    // of its size is one unit in world space.
    explicit FakeElement(engine::Rect rect) : rect_(rect) { object_ = engine::GameObject::Create("Bounds"); }
    engine::Transform& ElementTransform() override { return *object_->transform(); }
    engine::Vector2 Size() const override { return {rect_.width, rect_.height}; }
    engine::Rect GetRectInWorldPos() const override { return rect_; }

private:
    engine::Rect rect_;
    engine::GameObject* object_;
};

// Feeds the board a chosen piece width and keeps what the board asked for and passed on. It has to
// outlive the board, which is given its address.
class RecordingView : public IGameBoardView {
public:
    float PieceTemplateWidth(const PieceInfo& info) const override {
        asked = info.id.ToString();
        return width;
    }
    void AddTopLine(engine::Transform& root, float width, float trimmedTop) override {
        topLine = {width, trimmedTop};
        topLineRoot = &root;
    }
    float width = 10.0f;
    // Mutable because the board asks for the width through a const method, which still has to note
    // the id.
    mutable std::string asked;
    std::pair<float, float> topLine;
    engine::Transform* topLineRoot = nullptr;
};

class GameBoardSceneTest : public ::testing::Test {
protected:
    // The pool has to be in place before BuildLevel can spawn anything, so it is set up here,
    // after all members exist. The lambda hands out the fixture's shared pool whatever object it
    // is called with.
    GameBoardSceneTest() : scope_(context_) {
        parent_ = engine::GameObject::Create("GameView");
        board_.InitializePool(*parent_->transform(), [this](engine::GameObject&) { return pool_; }, templates_.MakeDatabase());
    }
    void Build(std::vector<levels::TileInfo> tiles) {
        session_.asset = LevelWith(std::move(tiles));
        board_.BuildLevel();
    }

    // Construction follows this order and destruction reverses it: the scope needs its context,
    // the pool its templates, and the board the session and view. Moving the board above any of
    // these would give it references to members not yet built.
    engine::Engine engine_;
    LevelContext context_;
    LevelContext::Scope scope_;
    KindTemplates templates_ = KindTemplates::Standard();
    std::shared_ptr<testing::KindPool> pool_ = templates_.MakePool();
    FakeSession session_;
    RecordingView view_;
    GameBoard board_{session_, &view_};
    engine::GameObject* parent_ = nullptr;
};

TEST_F(GameBoardSceneTest, BuildTakesTheTileSizeFromTheBluePieceAndAddsTheTopLine) {
    Build(SparseTiles(46, {{30, "R"}}));
    // The width is asked of the blue normal piece even though this level holds only a red one.
    EXPECT_EQ(view_.asked, "NormalPiece:Blue");
    EXPECT_FLOAT_EQ(board_.TileSize(), 10.0f);
    EXPECT_FLOAT_EQ(board_.Size().x, 120.0f);
    // The height covers the whole grid, not the 46 tiles of the level: the first row takes one
    // full tile and 173 more rows add 0.8660254 each, all times the tile size of 10.
    EXPECT_FLOAT_EQ(board_.Size().y, (0.8660254f * 173 + 1) * 10.0f);
    EXPECT_EQ(view_.topLineRoot, board_.Root());
    EXPECT_FLOAT_EQ(view_.topLine.first, 120.0f);
    EXPECT_FLOAT_EQ(view_.topLine.second, 2 * 0.8660254f * 10.0f);
}

// Boards share one made grid: each, built at its own tile size after another board read its grid,
// has the grid made afresh, neighbour for neighbour and position for position.
TEST_F(GameBoardSceneTest, EveryBoardHasTheGridMadeAfresh) {
    // Made at tile size 1, and compared exactly with boards of size 10 and 37.5: the shared grid
    // has to stay in unit size, with the scaling left to each board. A board that scaled the
    // grid's positions in place would spoil them for the next.
    const BubbleTopology fresh = BubbleTopology::CreateFromTotal(GameBoard::kColumns, GameBoard::kGridTiles, 1.0f);
    const auto expectFresh = [&](const GameBoard& board) {
        const BubbleTopology& grid = board.Grid();
        ASSERT_EQ(grid.NumX(), fresh.NumX());
        ASSERT_EQ(grid.NumY(), fresh.NumY());
        ASSERT_EQ(grid.Count(), fresh.Count());
        EXPECT_EQ(grid.TileRadius(), fresh.TileRadius());
        for (int index = 0; index < fresh.Count(); ++index)
            for (Direction direction : fresh.AllDirections())
                ASSERT_EQ(grid.GetNeighbourIndex(index, direction), fresh.GetNeighbourIndex(index, direction))
                    << "tile " << index << ", direction " << direction.Value;
        EXPECT_EQ(grid.Positions(), fresh.Positions());
    };
    Build(SparseTiles(46, {{30, "R"}}));
    expectFresh(board_);
    for (float width : {10.0f, 37.5f}) {
        RecordingView view;
        view.width = width;
        GameBoard other{session_, &view};
        std::shared_ptr<testing::KindPool> pool = templates_.MakePool();
        // The lambda captures the shared pointer by value, since the pool is a local of this loop
        // pass.
        other.InitializePool(*engine::GameObject::Create("OtherView")->transform(), [pool](engine::GameObject&) { return pool; },
                             templates_.MakeDatabase());
        expectFresh(other);
        other.BuildLevel();
        EXPECT_FLOAT_EQ(other.Size().x, width * 12.0f);
        expectFresh(other);
    }
}

// Boards of the one grid take the tile centres made for the board before them when their tile
// size matches: each board's centres and rows are its own tile positions, whatever the board
// before had, at the size it is built with and at the size it is given later.
TEST_F(GameBoardSceneTest, EveryBoardsTileCentresAreItsOwnTilePositions) {
    const auto expectOwn = [](const GameBoard& board, const char* when) {
        const std::vector<engine::Vector2>& centres = board.TileCentres();
        ASSERT_EQ(centres.size(), static_cast<std::size_t>(board.Grid().Count())) << when;
        for (int index = 0; index < board.Grid().Count(); ++index) {
            const engine::Vector3 p = board.GetTilePosition(index);
            ASSERT_EQ(centres[static_cast<std::size_t>(index)].x, p.x) << when << ", tile " << index;
            ASSERT_EQ(centres[static_cast<std::size_t>(index)].y, p.y) << when << ", tile " << index;
        }
        // The rows must cover the indexes without gap or overlap: each half-open range starts
        // where the last one ended, and the final end equals the tile count.
        int next = 0;
        for (const Board::CentreRow& row : board.CentreRows()) {
            ASSERT_EQ(row.first, next) << when;
            for (int index = row.first; index < row.end; ++index)
                ASSERT_EQ(centres[static_cast<std::size_t>(index)].y, row.y) << when << ", tile " << index;
            next = row.end;
        }
        EXPECT_EQ(next, board.Grid().Count()) << when;
    };
    // Each board ends at twice its width: the next of that width takes what the last one made.
    for (float width : {10.0f, 20.0f, 20.0f, 40.0f}) {
        // The widths give both outcomes. The first board ends at 20, so the second, built at 20,
        // matches it and ends at 40; the third is built at 20 after that 40 and has to make its
        // own; the fourth starts at 40 and matches again.
        RecordingView view;
        view.width = width;
        GameBoard board{session_, &view};
        std::shared_ptr<testing::KindPool> pool = templates_.MakePool();
        board.InitializePool(*engine::GameObject::Create("OtherView")->transform(), [pool](engine::GameObject&) { return pool; },
                             templates_.MakeDatabase());
        session_.asset = LevelWith(SparseTiles(46, {{30, "R"}}));
        board.BuildLevel();
        ASSERT_FLOAT_EQ(board.TileSize(), width);
        expectOwn(board, "as built");
        board.SetTileSize(width * 2.0f);
        expectOwn(board, "at twice the size");
    }
}

// A piece template without a width leaves the tile size the board was given.
TEST_F(GameBoardSceneTest, APieceTemplateWithoutAWidthKeepsTheTileSize) {
    // Set before the build, because the build is where a usable template width would replace it,
    // as the 10 does in the other tests.
    board_.SetTileSize(100.0f);
    view_.width = 0.0f;
    Build(SparseTiles(46, {{30, "R"}}));
    EXPECT_FLOAT_EQ(board_.TileSize(), 100.0f);
    EXPECT_FLOAT_EQ(board_.Size().x, 1200.0f);
}

TEST_F(GameBoardSceneTest, ScrollPositionRestsTheLowestPieceOnTheElementsLowerEdge) {
    EXPECT_EQ(board_.CalculateScrollPosition(), engine::Vector3::zero());  // no element yet

    // Element 60 wide (scale 0.5), from y = -100 to y = 0 in world space.
    FakeElement element(engine::Rect(-30.0f, -100.0f, 60.0f, 100.0f));
    const int row40 = 20 * 23;
    Build(SparseTiles(row40 + 12, {{0, "R"}, {row40 + 4, "B"}}));
    board_.FitToEnclosingElement(element);
    EXPECT_EQ(board_.Root()->parent(), &element.ElementTransform());
    EXPECT_FLOAT_EQ(board_.Root()->localScale().x, 0.5f);
    EXPECT_EQ(board_.sharedBoardScale, engine::Vector3(0.5f, 0.5f, 1.0f));
    // Lowest piece: row 40, centre y = -(0.5 + 40 * 0.866) * 10, lower edge 5 further down; scaled by 0.5.
    const float lowerEdge = 0.5f * (-(0.5f + 40 * 0.8660254f) * 10.0f) - 0.5f * 10.0f * 0.5f;
    // In numbers, the centre is at about -351.41, or -175.71 after scaling, and half a scaled tile
    // of 2.5 puts the lower edge at -178.21. Resting that edge on y = -100 needs the root at about
    // 78.21.
    EXPECT_NEAR(board_.Root()->localPosition().y, -100.0f - lowerEdge, 1e-3f);
    EXPECT_GT(board_.Root()->localPosition().y, 0.0f);
}

TEST_F(GameBoardSceneTest, ShortBoardSitsAtTheTopPosition) {
    FakeElement element(engine::Rect(-30.0f, -100.0f, 60.0f, 100.0f));
    Build(SparseTiles(23, {}));
    board_.FitToEnclosingElement(element);
    // With no piece there is no lower edge to bring to y = -100, so the board stays up instead of
    // dropping to the element's bottom.
    EXPECT_FLOAT_EQ(board_.Root()->localPosition().y, 0.0f);  // trimmed top 0 meets the upper edge at y = 0
}

TEST_F(GameBoardSceneTest, PanWaitsForPermissionThenEasesOverDistanceOver500) {
    Build(SparseTiles(23, {{0, "R"}}));
    bool allowed = false;
    board_.allowedToPanFunction = [&] { return allowed; };
    // The pan takes its distance over 500 as seconds: from 0 to -250 that is 250 / 500 = 0.5. The
    // three steps below already use 0.3 s, so the position staying at 0 shows that waiting doesn't
    // eat into the pan.
    Fibers::Fiber fiber(board_.AnimatePanTo(-250.0f));  // 0.5 s
    for (int i = 0; i < 3; ++i) {
        engine_.Step(0.1f);
        fiber.Step();
    }
    EXPECT_FLOAT_EQ(board_.Root()->localPosition().y, 0.0f);
    allowed = true;
    int frames = 0;
    // The engine steps first so that the fiber sees the new time. Half a second at 0.1 per frame
    // is about 5 frames, with one either way allowed for rounding and the starting step; the limit
    // of 100 keeps a pan that never ends from hanging the test.
    while (!fiber.IsTerminated() && frames < 100) {
        engine_.Step(0.1f);
        fiber.Step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(board_.Root()->localPosition().y, -250.0f);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);

    // Already there: ends at once.
    Fibers::Fiber again(board_.AnimatePanTo(-250.0f));
    // A distance of 0 leaves nothing to ease, so a single step finishes the fiber without the
    // engine's time moving on.
    again.Step();
    EXPECT_TRUE(again.IsTerminated());
}

}  // namespace
}  // namespace board
