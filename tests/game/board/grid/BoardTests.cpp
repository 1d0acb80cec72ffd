// The board's per-tile storage: layers, storage order, spawning rules, tiles and the level context.
#include "tests/game/board/BoardFakes.h"

#include "game/board/grid/LevelContext.h"
#include "game/board/grid/TileSet.h"
#include "game/board/grid/TileSlotMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace board {
namespace {

using testing::FakeFirePiece;
using testing::FakeLockPiece;
using testing::FakeNormalPiece;

// Exercises the board's tile storage, piece spawning, tile lookups and level context through fakes
// from BoardFakes.h. The board tests share a fixture that makes a level context current, then
// hands a fake pool and a template database to a test board; pieces spawned by tile index can then
// be read back through the board, its tiles and the pool's counters. The closest-tile tests
// compare the board's search with a plain scan over the tile centres. The slot map, tile set, tile
// equality and context tests build their own objects without the fixture.
const PieceId kRed("NormalPiece", MatchFlag::Red);
const PieceId kBlue("NormalPiece", MatchFlag::Blue);
const PieceId kLock("LockPiece", MatchFlag::NotMatchable);
const PieceId kInk("InkPiece", MatchFlag::NotMatchable);

// Members are built in declaration order and the constructor body runs last, so the context is
// already current and the pool and templates exist when InitializePool records the static board.
// Destruction runs in reverse: the board goes before the pool, the scope and the context it relies
// on.
class BoardTest : public ::testing::Test {
protected:
    BoardTest() : scope_(context_) {
        board_.InitializePool(pool_, templates_.MakeDatabase());
    }

    LevelContext context_;
    LevelContext::Scope scope_;
    testing::PieceTemplates templates_;
    // Shared with the board, so a test can read the preload, spawn and despawn records after the
    // board has taken the pool.
    std::shared_ptr<testing::FakePiecePool> pool_ = std::make_shared<testing::FakePiecePool>();
    testing::TestBoard board_;

    // What GetClosest must find, by a look at every tile: the nearest enabled one under the radius.
    int NearestOfEveryTile(engine::Vector2 at, float radius) {
        // Stays -1 when no enabled centre lies under the radius; the callers map Tile::Invalid to
        // the same -1 before comparing.
        int best = -1;
        float nearest = radius;
        const std::vector<engine::Vector2>& centres = board_.TileCentres();
        for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
            const float d = engine::Vector2::Distance(at, centres[static_cast<std::size_t>(i)]);
            // The strict comparison does two jobs: a centre exactly at the radius is left out, and
            // of two equally near tiles the lower index, met first, is kept. GetClosest has to
            // agree on both.
            if (d < nearest && !board_.TileIndexDisabled(i)) {
                nearest = d;
                best = i;
            }
        }
        return best;
    }
};

TEST_F(BoardTest, InitializePoolPrewarmsInDatabaseOrderAndBecomesTheStaticBoard) {
    // The colour is part of the entry for a matchable piece and absent for the lock, which has
    // none.
    EXPECT_EQ(pool_->preloads, (std::vector<std::string>{"NormalPiece:Red x3", "LockPiece x1"}));
    EXPECT_EQ(Piece::StaticBoard(), &board_);
}

TEST_F(BoardTest, OccupiedTilesReuseTheMostRecentlyEmptiedSlot) {
    // Fills slots 0, 1 and 2 with tiles 5, 9 and 3; the listing follows slots, not tile numbers.
    for (int index : {5, 9, 3}) ASSERT_NE(board_.SpawnPieceAt(index, kRed), nullptr);
    board_.DespawnPieceAt(board_.GetTile(9));
    // Tile 9 left slot 1 free, so tile 7 lands there and is listed between 5 and 3.
    ASSERT_NE(board_.SpawnPieceAt(7, kRed), nullptr);
    EXPECT_EQ(board_.GetOccupiedTilesIndexes(), (std::vector<int>{5, 7, 3}));

    // Two freed slots: the newest is taken first.
    board_.DespawnPieceAt(board_.GetTile(5));
    // Slot 0 was freed first and slot 2 second, so tile 20 takes slot 2, tile 21 takes slot 0, and
    // tile 22, with no free slot left, is appended as slot 3.
    board_.DespawnPieceAt(board_.GetTile(3));
    board_.SpawnPieceAt(20, kRed);
    board_.SpawnPieceAt(21, kRed);
    board_.SpawnPieceAt(22, kRed);
    EXPECT_EQ(board_.GetOccupiedTilesIndexes(), (std::vector<int>{21, 7, 20, 22}));
    const std::vector<Tile> tiles = board_.GetOccupiedTiles();
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].Index, 21);
    EXPECT_EQ(tiles[0].Board(), &board_);
}

// Indexes past the flat table and negative ones share the slot order with grid indexes.
TEST(TileSlotMapTest, IndexesOffTheFlatTableKeepTheSlotOrder) {
    TileSlotMap map;
    // Past the last index the flat table covers, so this entry has to be kept some other way while
    // still taking the next slot in order.
    const int far = TileSlotMap::kFlatIndexes + 5;
    for (int index : {7, far, -3, 2000}) map.GetOrAdd(index);
    EXPECT_EQ(map.Size(), 4);
    EXPECT_NE(map.Find(far), nullptr);
    EXPECT_NE(map.Find(-3), nullptr);
    EXPECT_EQ(map.Find(8), nullptr);
    EXPECT_EQ(map.Find(-4), nullptr);
    EXPECT_EQ(map.Find(1 << 30), nullptr);

    EXPECT_TRUE(map.Remove(far));
    EXPECT_TRUE(map.Remove(7));
    // Removing an absent index reports false and must not free its slot a second time; otherwise
    // two later tiles could be given the same slot.
    EXPECT_FALSE(map.Remove(7));
    EXPECT_EQ(map.Find(far), nullptr);
    // The newest freed slot (7's, the first) is taken first, then far's.
    map.GetOrAdd(-9);
    map.GetOrAdd(30000);
    std::vector<int> order;
    map.ForEach([&](int index, const TileSlotMap::PieceList&) { order.push_back(index); });
    EXPECT_EQ(order, (std::vector<int>{-9, 30000, -3, 2000}));
    EXPECT_EQ(map.Size(), 4);

    map.Clear();
    EXPECT_EQ(map.Size(), 0);
    EXPECT_EQ(map.Find(2000), nullptr);
    EXPECT_EQ(map.Find(-3), nullptr);
}

// The searches' scratch set: grid indexes and indexes off its flat table alike, emptied at once.
TEST(TileSetTest, HoldsAnyIndexAndEmptiesAtOnce) {
    // The repeated 3 is stored once, which leaves two members.
    TileSet set{3, 3, 2000};
    EXPECT_EQ(set.size(), 2u);
    // Covers the first index past the flat range, a negative one, a very large one and zero; these
    // four bring the size from two to six.
    for (int index : {TileSet::kFlatIndexes, -1, 1 << 30, 0}) EXPECT_TRUE(set.insert(index)) << index;
    EXPECT_FALSE(set.insert(-1));
    EXPECT_FALSE(set.insert(2000));
    EXPECT_EQ(set.size(), 6u);
    for (int index : {3, 2000, TileSet::kFlatIndexes, -1, 1 << 30, 0}) EXPECT_EQ(set.count(index), 1u) << index;
    // Each of these sits next to a stored index, so a lookup that is off by one, or that confuses
    // flat and other indexes, would show up here.
    for (int index : {1, 2001, TileSet::kFlatIndexes - 1, -2}) EXPECT_FALSE(set.contains(index)) << index;
    // Grown by high grid indexes, the table still ends at the flat ones: an index past them is
    // found where it was put.
    for (int index : {9000, 12000, TileSet::kFlatIndexes - 1, TileSet::kFlatIndexes + 1}) {
        EXPECT_TRUE(set.insert(index)) << index;
        EXPECT_TRUE(set.contains(index)) << index;
    }
    EXPECT_EQ(set.size(), 10u);

    set.clear();
    EXPECT_TRUE(set.empty());
    for (int index : {3, 2000, -1, 1 << 30}) EXPECT_FALSE(set.contains(index)) << index;
    // Assigning a list replaces the contents, and nothing from before the clear, such as 3, may
    // reappear.
    set = {7};
    EXPECT_TRUE(set.contains(7));
    EXPECT_FALSE(set.contains(3));
    EXPECT_EQ(set.size(), 1u);
}

TEST_F(BoardTest, MainPieceAndAttachmentOnOneTile) {
    Piece* main = board_.SpawnPieceAt(61, kRed);
    Piece* lock = board_.SpawnPieceAt(61, kLock);
    ASSERT_TRUE(main && lock);
    const Tile tile = board_.GetTile(61);
    // The lock arrived second yet comes first: the list is ordered by layer, highest first, not by
    // arrival.
    EXPECT_EQ(tile.Pieces(), (PieceList{lock, main}));
    EXPECT_EQ(tile.Piece(), main);
    // Two lookups with similar names differ here: GetPieceFromTile gives the main piece, while
    // GetPieceAtTileIndex gives the topmost one, the lock.
    EXPECT_EQ(board_.GetPieceFromTile(61), main);
    EXPECT_EQ(board_.GetPieceAtTileIndex(61), lock);
    EXPECT_EQ(tile.PieceAttachments(), (std::vector<Piece*>{lock}));
    EXPECT_EQ(tile.FindPiece<FakeLockPiece>(), lock);
    EXPECT_EQ(main->TileIndex(), 61);
    EXPECT_EQ(main->tile(), tile);

    // Three layers stay sorted highest first whatever the arrival order.
    Piece* ink = board_.SpawnPieceAt(61, kInk);
    EXPECT_EQ(tile.Pieces(), (PieceList{ink, lock, main}));
}

TEST_F(BoardTest, TileWithOnlyAnAttachment) {
    board_.SpawnPieceAt(4, kRed);
    ASSERT_NE(board_.SpawnPieceAt(8, kLock), nullptr);
    const Tile tile = board_.GetTile(8);
    // An attachment alone makes the tile occupied but never stands in for the main piece, so
    // callers must expect a null Piece() on an occupied tile.
    EXPECT_EQ(tile.Piece(), nullptr);
    EXPECT_TRUE(board_.IsTileOccupied(8));
    EXPECT_EQ(board_.GetOccupiedTilesIndexes(), (std::vector<int>{4, 8}));
    // The class searches and counts look at main pieces, so the lock on tile 8 is not found even
    // when its own class is asked for.
    const auto normals = board_.FindAllWithPieceClass<FakeNormalPiece>();
    ASSERT_EQ(normals.size(), 1u);
    EXPECT_EQ(normals[0].Index, 4);
    EXPECT_TRUE(board_.FindAllWithPieceClass<FakeLockPiece>().empty());
    EXPECT_EQ(board_.CountAllPiecesWithClass<FakeNormalPiece>(), 1);
    EXPECT_EQ(board_.CountAllPiecesWithClass<FakeLockPiece>(), 0);
}

TEST_F(BoardTest, DetachingTheLastPieceRemovesTheEntry) {
    Piece* piece = board_.SpawnPieceAt(10, kRed);
    // Setting a new index moves the piece: it is detached from tile 10 and attached to tile 11 in
    // one call. Tile 10 held nothing else, so its entry goes too.
    piece->SetTileIndex(11);
    EXPECT_FALSE(board_.IsTileOccupied(10));
    // Compares addresses, not contents: a tile without an entry returns a reference to the one
    // shared empty list, whereas GetPiecesAtTileIndex returns null for the same tile.
    EXPECT_EQ(&board_.GetTile(10).Pieces(), &Tile::staticEmptyDummyList);
    EXPECT_EQ(board_.GetPiecesAtTileIndex(10), nullptr);
    EXPECT_EQ(board_.GetPieceFromTile(11), piece);

    board_.RemovePieceWithoutDespawn(*piece);
    EXPECT_EQ(piece->TileIndex(), -1);
    EXPECT_FALSE(board_.IsTileOccupied(11));
    EXPECT_EQ(pool_->despawnCount, 0);
    // The piece has already left tile 11, and detaching it from a tile that does not hold it is a
    // logic error rather than a silent no-op.
    EXPECT_THROW(board_.DetachFromTile(*piece, 11), std::logic_error);
}

TEST_F(BoardTest, SpawnPieceAtRefusals) {
    board_.disabled = {2};
    board_.SpawnPieceAt(30, kRed);
    board_.SpawnPieceAt(31, kLock);
    // Taken after the two setup spawns, so the later comparison shows that a refused spawn never
    // reached the pool and no piece was taken from it and lost.
    const int spawnsBefore = pool_->spawnCount;
    struct Case { int index; PieceId id; const char* why; };
    const Case cases[] = {
        {-1, kRed, "negative index"},
        {2, kRed, "disabled tile"},
        {30, kBlue, "main layer taken"},
        {31, kLock, "attachment layer taken"},
        {40, PieceId("NormalPiece", MatchFlag("?")), "colour token has no template"},
        {40, PieceId("NormalPiece", MatchFlag::Green), "colour not in the database"},
        {40, PieceId::Empty, "empty id"},
    };
    for (const Case& c : cases) EXPECT_EQ(board_.SpawnPieceAt(c.index, c.id), nullptr) << c.why;
    EXPECT_EQ(pool_->spawnCount, spawnsBefore);
    EXPECT_FALSE(board_.IsTileOccupied(2));
    EXPECT_FALSE(board_.IsTileOccupied(40));

    // Another layer on an occupied tile is fine, in both directions.
    EXPECT_NE(board_.SpawnPieceAt(30, kLock), nullptr);
    EXPECT_NE(board_.SpawnPieceAt(31, kBlue), nullptr);
}

TEST_F(BoardTest, SpawnAndDespawnGoThroughThePool) {
    EXPECT_EQ(board_.SpawnPiece(PieceId::Empty), nullptr);
    // A piece spawned without a tile starts at index -1 and is told once that the board spawned
    // it.
    auto* loose = dynamic_cast<FakeNormalPiece*>(board_.SpawnPiece(kBlue));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->TileIndex(), -1);
    EXPECT_EQ(loose->spawnedByBoardCalls, 1);
    EXPECT_EQ(loose->TypeId(), kBlue);

    Piece* placed = board_.SpawnPieceAt(12, kRed);
    board_.DespawnPieceAt(board_.GetTile(12));
    EXPECT_FALSE(board_.IsTileOccupied(12));
    EXPECT_EQ(placed->TileIndex(), 12);  // stale until the pool hands it out again
    // The pool returns the same instance, and spawning resets its index to -1; without that reset,
    // the reused piece would still claim tile 12.
    EXPECT_EQ(board_.SpawnPiece(kRed), placed);
    EXPECT_EQ(placed->TileIndex(), -1);

    placed->SetTileIndex(13);
    // Unlike DespawnPieceAt, this path detaches the piece first, so its index is -1 straight away
    // instead of staying stale.
    board_.DespawnPiece(*placed);
    EXPECT_EQ(placed->TileIndex(), -1);
    EXPECT_FALSE(board_.IsTileOccupied(13));
    EXPECT_EQ(pool_->despawnCount, 2);

    board_.DespawnPieceAt(board_.GetTile(50));  // nothing there: nothing happens
    EXPECT_EQ(pool_->despawnCount, 2);
}

TEST_F(BoardTest, TileNeighboursAndRelatives) {
    board_.SpawnPieceAt(50, kRed);
    board_.SpawnPieceAt(72, kLock);
    board_.disabled = {62};
    const Tile tile = board_.GetTile(61);
    // Rows alternate between 12 and 11 tiles, so rows 0 to 4 hold 12+11+12+11+12 = 58 and tile 61
    // is column 3 of row 5.
    EXPECT_EQ(tile.Coord(), Coord(3, 5));
    std::vector<int> all;
    for (const Tile& t : tile.GetNeighbours()) all.push_back(t.Index);
    // The order is fixed: right, right-up, left-up, left, left-down, right-down. Tile 62 is
    // disabled and still listed, since disabling a tile does not remove it from the neighbours.
    EXPECT_EQ(all, (std::vector<int>{62, 50, 49, 60, 72, 73}));
    const auto occupiedList = tile.GetOccupiedNeighbourIndexes();
    const std::vector<int> occupied(occupiedList.begin(), occupiedList.end());
    // Tile 72 counts although it holds only a lock; the neighbour order is kept.
    EXPECT_EQ(occupied, (std::vector<int>{50, 72}));
    EXPECT_EQ(tile.GetOccupiedNeighbours().size(), 2u);

    EXPECT_EQ(board_.GetTile(0).GetNeighbour(BubbleTopology::Left), Tile::Invalid);
    EXPECT_EQ(board_.GetTile(0).GetNeighbour(BubbleTopology::RightDown).Index, 12);
    // The column step is not stopped at the row's end: tile 11 closes row 0, and one further is
    // tile 12, the start of row 1. One before tile 0 has no index to land on and gives
    // Tile::Invalid.
    EXPECT_EQ(board_.GetTile(11).GetRelative(Coord(1, 0)).Index, 12);
    EXPECT_EQ(board_.GetTile(0).GetRelative(Coord(-1, 0)), Tile::Invalid);
    EXPECT_TRUE(board_.GetTile(62).Disabled());
    EXPECT_EQ(tile.BoardPrivateAccess(), &board_);
}

TEST_F(BoardTest, PositionsAndClosestTile) {
    board_.SetTileSize(2.0f);
    const engine::Vector3 origin = board_.GetTile(0).LocalPosition();
    EXPECT_FLOAT_EQ(origin.x, -5.5f * 2.0f);
    EXPECT_FLOAT_EQ(origin.y, -0.5f * 2.0f);
    EXPECT_FLOAT_EQ(origin.z, 0.0f);
    // Tile 12 opens the shorter second row, set half a tile to the right and √3/2 of a tile lower,
    // the row spacing of a hexagonal packing.
    const engine::Vector3 row1 = board_.GetTilePosition(12);
    EXPECT_FLOAT_EQ(row1.x, -5.0f * 2.0f);
    EXPECT_FLOAT_EQ(row1.y, (-0.5f - 0.8660254f) * 2.0f);

    for (int index : {0, 12, 61, 2000}) {
        const engine::Vector3 p = board_.GetTilePosition(index);
        EXPECT_EQ(board_.GetTileAt({p.x, p.y}).Index, index);
        EXPECT_EQ(board_.GetClosest({p.x + 0.1f, p.y}, 1.0f).Index, index);
    }
    EXPECT_LT(board_.GetTileAt({0.0f, 100.0f}).Index, 0);  // far above the grid: negative, unchanged

    EXPECT_EQ(board_.GetClosest({500.0f, 0.0f}, 1.0f), Tile::Invalid);
    // Midway between tiles 0 and 1: the lower index wins.
    EXPECT_EQ(board_.GetClosest({-10.0f, -1.0f}, 5.0f).Index, 0);
    board_.disabled = {0};
    EXPECT_EQ(board_.GetClosest({-10.0f, -1.0f}, 5.0f).Index, 1);
    // With tile size 2, tile 0 is at (-11, -1) and tile 1 at (-9, -1). The filter rejects both,
    // and tile 12 at (-10, -2.73) is about 1.73 away, nearer than tile 2 at distance 3.
    const Tile filtered = board_.GetClosest({-10.0f, -1.0f}, 5.0f, [](const Tile& t) { return t.Index > 1; });
    EXPECT_EQ(filtered.Index, 12);
}

// The search reads only the rows near the point: it must find what a look at every tile finds,
// for points between rows and radii over several rows, and again once the tile size has changed.
TEST_F(BoardTest, ClosestTileIsTheNearestOfAllTilesWhateverTheRows) {
    const auto everyTile = [this](engine::Vector2 at, float radius) { return NearestOfEveryTile(at, radius); };
    for (const float tileSize : {1.0f, 2.5f}) {
        board_.SetTileSize(tileSize);
        const engine::Vector3 first = board_.GetTilePosition(0);
        for (int step = 0; step < 400; ++step) {
            // The column cycles through 31 offsets while the integer division holds each height
            // for seven steps. A height step of 0.29 tiles against a row spacing of about 0.87
            // puts points on, near and between rows.
            const engine::Vector2 at{first.x + 0.37f * tileSize * static_cast<float>(step % 31),
                                     first.y - 0.29f * tileSize * static_cast<float>(step / 7)};
            for (const float radius : {0.3f * tileSize, tileSize, 3.1f * tileSize}) {
                const Tile found = board_.GetClosest(at, radius);
                EXPECT_EQ(found == Tile::Invalid ? -1 : found.Index, everyTile(at, radius)) << "at " << at.x << "," << at.y << " radius " << radius;
            }
        }
    }
}

// Rows falling down the grid are found by halving, rows rising (a negative tile size) one by one:
// either way the search finds what a look at every tile finds, from above the top row to below
// the bottom one.
TEST_F(BoardTest, ClosestTileOverTheWholeHeightOfTheGrid) {
    for (const float tileSize : {1.0f, 2.5f, -1.5f}) {
        board_.SetTileSize(tileSize);
        // Read after SetTileSize, since the centres depend on the size. With a negative size the
        // first row is the lowest, which is why the bounds below use max and fabs.
        const std::vector<engine::Vector2>& centres = board_.TileCentres();
        const float top = centres.front().y;
        const float bottom = centres.back().y;
        const float margin = 3.0f * std::fabs(tileSize);
        const float from = std::max(top, bottom) + margin;
        const float span = std::fabs(top - bottom) + 2.0f * margin;
        for (int step = 0; step < 500; ++step) {
            // Dividing by 499, the last step, makes the sweep run exactly from one margin above
            // the grid to one margin below it. The margin is 3 tiles, so the two smaller radii
            // find nothing at the ends while 4.2 tiles still reaches the grid.
            const engine::Vector2 at{centres.front().x + 0.41f * tileSize * static_cast<float>(step % 29),
                                     from - span * static_cast<float>(step) / 499.0f};
            for (const float radius : {0.3f * std::fabs(tileSize), std::fabs(tileSize), 4.2f * std::fabs(tileSize)}) {
                int best = -1;
                float nearest = radius;
                for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
                    const float d = engine::Vector2::Distance(at, centres[static_cast<std::size_t>(i)]);
                    if (d < nearest && !board_.TileIndexDisabled(i)) {
                        nearest = d;
                        best = i;
                    }
                }
                const Tile found = board_.GetClosest(at, radius);
                EXPECT_EQ(found == Tile::Invalid ? -1 : found.Index, best)
                    << "tile size " << tileSize << " at " << at.x << "," << at.y << " radius " << radius;
            }
        }
    }
}

// Within a row the search passes over the tiles a radius or more aside: a point on a row or
// above it, just inside or just outside a radius to the left or right of a centre, or off either
// side of the grid, still finds what a look at every tile finds (a negative tile size runs the
// rows the other way).
TEST_F(BoardTest, ClosestTileAtTheEdgeOfTheRadiusAside) {
    struct Case {
        float tileSize;
        float radius;  // in tiles
    };
    const auto everyTile = [this](engine::Vector2 at, float radius) { return NearestOfEveryTile(at, radius); };
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.5f, 0.45f}, Case{2.5f, 2.2f}, Case{-1.5f, 1.0f}}) {
        board_.SetTileSize(c.tileSize);
        const float radius = c.radius * std::fabs(c.tileSize);
        // nextafter gives the largest float below the radius, so each side is tried at the radius,
        // which must miss that centre, and one step inside it. The last offset, 40 tiles, lies
        // beyond the 12-tile width of the grid.
        const float asides[] = {-3.0f * radius, -radius, -std::nextafter(radius, 0.0f), -0.5f * radius, 0.0f, 0.5f * radius,
                                std::nextafter(radius, 0.0f), radius, 3.0f * radius, 40.0f * std::fabs(c.tileSize)};
        // Tiles 0, 5 and 11 are the start, middle and end of row 0; 12 and 22 are the ends of the
        // shorter row 1; 40 is in the middle of row 3.
        for (const int index : {0, 5, 11, 12, 22, 40}) {
            const engine::Vector2 centre = board_.TileCentres()[static_cast<std::size_t>(index)];
            for (const float aside : asides) {
                for (const float above : {0.0f, 0.3f * radius}) {
                    const engine::Vector2 at{centre.x + aside, centre.y + above};
                    const Tile found = board_.GetClosest(at, radius);
                    EXPECT_EQ(found == Tile::Invalid ? -1 : found.Index, everyTile(at, radius))
                        << "tile size " << c.tileSize << " tile " << index << " aside " << aside << " above " << above
                        << " radius " << radius;
                }
            }
        }
    }
}

TEST(Tile, EqualityIgnoresTheBoard) {
    testing::TestBoard a;
    testing::TestBoard b;
    // Both equality and the hash use the index alone, so tiles of different boards at the same
    // index collide as keys in a hashed container.
    EXPECT_EQ(Tile(&a, 5), Tile(&b, 5));
    EXPECT_FALSE(Tile(&a, 5) == Tile(&a, 6));
    EXPECT_EQ(std::hash<Tile>{}(Tile(&a, 5)), 5u);
    EXPECT_EQ(Tile::Invalid.Index, -1);
    EXPECT_EQ(Tile::Invalid.Board(), nullptr);
    // Tile::Invalid has no board, so these calls must give empty results without going through
    // one.
    EXPECT_TRUE(Tile::Invalid.Pieces().empty());
    EXPECT_TRUE(Tile::Invalid.GetNeighbours().empty());
}

TEST(LevelContext, ResetAndBoardLifetimeClearTheStaticBoard) {
    LevelContext context;
    LevelContext::Scope scope(context);
    testing::PieceTemplates templates;
    {
        testing::TestBoard first;
        first.InitializePool(std::make_shared<testing::FakePiecePool>(), templates.MakeDatabase());
        testing::TestBoard second;
        second.InitializePool(std::make_shared<testing::FakePiecePool>(), templates.MakeDatabase());
        // The board initialised last becomes the static one.
        EXPECT_EQ(Piece::StaticBoard(), &second);
        context.ignoreTiles = {1, 2};
        context.groupTiles = {3};
        context.FloorWorldPositionFunction = [] { return engine::Vector3(0.0f, -10.0f, 0.0f); };
        context.Reset();
        EXPECT_EQ(Piece::StaticBoard(), nullptr);
        EXPECT_TRUE(context.ignoreTiles.empty());
        EXPECT_TRUE(context.groupTiles.empty());
        EXPECT_FALSE(context.FloorWorldPositionFunction);
        // Reset has just cleared the static board; setting it again is what gives the check after
        // the block something to prove, namely that the board's destruction clears it.
        second.InitializePool(std::make_shared<testing::FakePiecePool>(), templates.MakeDatabase());
    }
    // The board died first: pieces no longer reach it.
    EXPECT_EQ(Piece::StaticBoard(), nullptr);
    FakeFirePiece loose;
    EXPECT_THROW(loose.SetTileIndex(3), std::logic_error);
}

TEST(LevelContext, ScopesNest) {
    LevelContext outer;
    LevelContext inner;
    testing::TestBoard board;
    LevelContext::Scope outerScope(outer);
    // The static board belongs to the current context, so this is stored in the outer one: it is
    // hidden while the inner scope lasts and visible again once that scope ends.
    Piece::SetStaticBoard(&board);
    {
        LevelContext::Scope innerScope(inner);
        EXPECT_EQ(&LevelContext::Current(), &inner);
        EXPECT_EQ(Piece::StaticBoard(), nullptr);
    }
    EXPECT_EQ(Piece::StaticBoard(), &board);
    // Drops the outer context's pointer to the board, which is declared later and therefore
    // destroyed before the context.
    outer.Reset();
}

}  // namespace
}  // namespace board
