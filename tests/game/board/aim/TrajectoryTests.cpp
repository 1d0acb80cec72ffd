// Shot paths: the ceiling, wall bounces, the segment limit, piece radii, bumpers and the muzzle
// height; and the plane geometry beneath them.
#include "tests/game/board/SetupFakes.h"

#include "game/board/aim/Intersect2D.h"
#include "game/board/aim/Trajectory.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace board {
namespace {

using engine::Vector2;
using testing::FakeSession;
using testing::KindTemplates;
using testing::LevelWith;
using testing::SparseTiles;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class TrajectoryTest : public ::testing::Test {
protected:
    TrajectoryTest() { templates_.AddClass<BumperPiece>(); }

    void Build(std::vector<levels::TileInfo> tiles) { level_.Build(std::move(tiles)); }
    Vector2 Centre(int index) const {
        const engine::Vector3 p = board_.GetTilePosition(index);
        return {p.x, p.y};
    }
    std::vector<Vector2> Shoot(Vector2 origin, Vector2 dir) { return Trajectory::CalculateTrajectoryHits(board_, origin, dir.normalized(), hit_); }

    KindTemplates templates_ = KindTemplates::Standard();
    testing::LevelBoard level_{templates_};
    GameBoard& board_ = level_.board;
    Tile hit_;
    const Vector2 muzzle_{0.0f, -20.0f};
};

constexpr int kRow2 = 23;
constexpr int kRow4 = 46;

TEST_F(TrajectoryTest, StraightUpAnEmptyColumnEndsOnTheTrimmedTop) {
    Build(SparseTiles(kRow4, {{kRow2 + 0, "R"}}));  // trimmed top: row 2
    const std::vector<Vector2> points = Shoot(Vector2(0.5f, -20.0f), Vector2(0, 1));
    ASSERT_EQ(points.size(), 1u);
    ExpectNear(points[0], Vector2(0.5f, -2 * 0.8660254f), "ceiling");
    // Nearest enabled tile: row 2, column 6 (row 1 lies above the trimmed top).
    EXPECT_EQ(hit_.Index, kRow2 + 6);
}

TEST_F(TrajectoryTest, WallsReflectOneBallRadiusInsideTheEdge) {
    Build(SparseTiles(12, {{11, "R"}}));
    const std::vector<Vector2> points = Shoot(muzzle_, Vector2(-1, 1));
    ASSERT_GE(points.size(), 3u);
    ExpectNear(points[0], Vector2(-5.5f, -14.5f), "left wall");
    // The next segment starts one unit off the wall with x reversed: from (-4.5, -14.5) at 45 degrees.
    ExpectNear(points[1], Vector2(5.5f, -4.5f), "right wall");
    EXPECT_EQ(hit_.Board() == nullptr, false);
}

TEST_F(TrajectoryTest, APathNeedingMoreThan25BouncesEndsAtItsLastBounce) {
    Build(SparseTiles(12, {{0, "R"}}));
    const float a = 1.0f * engine::Mathf::Deg2Rad;
    const std::vector<Vector2> points = Shoot(muzzle_, Vector2(std::cos(a), std::sin(a)));
    ASSERT_EQ(points.size(), static_cast<std::size_t>(Trajectory::kMaxSegments));
    EXPECT_NEAR(std::fabs(points.back().x), 5.5f, 1e-3f);
    EXPECT_EQ(hit_.Index, -1);
}

TEST_F(TrajectoryTest, BallMissesAPieceOnlyBeyondHalfATilePlusATenth) {
    const int target = kRow4 + 5;
    struct Case {
        float offset;
        bool hits;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.59f, true}, Case{-0.59f, true}, Case{0.61f, false}, Case{-0.61f, false}}) {
        testing::LevelBoard level(templates_);
        level.Build(SparseTiles(kRow4 + 12, {{target, "R"}}));
        GameBoard& board = level.board;
        const engine::Vector3 centre = board.GetTilePosition(target);
        Tile hit;
        const auto points = Trajectory::CalculateTrajectoryHits(board, Vector2(centre.x + c.offset, -20.0f), Vector2(0, 1), hit);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].y < centre.y, c.hits) << c.offset;  // a hit stops below the centre
        if (c.hits) {
            EXPECT_EQ(hit.Index, target);
            EXPECT_NEAR(Vector2::Distance(points[0], Vector2(centre.x, centre.y)), 0.6f, 1e-4f);
        }
    }
}

TEST_F(TrajectoryTest, OnlyMainPiecesCollide) {
    // Column 5 of row 4 holds only a lock; row 2 column 5 holds a locked red piece.
    auto tiles = SparseTiles(kRow4 + 12, {{kRow2 + 5, "R"}});
    tiles[kRow2 + 5].attachments = {{"LockPiece", 0, 0}};
    tiles[kRow4 + 5].attachments = {{"LockPiece", 0, 0}};
    Build(tiles);
    Shoot(Vector2(Centre(kRow4 + 5).x, -20.0f), Vector2(0, 1));
    EXPECT_EQ(hit_.Index, kRow2 + 5);
}

// Paths are traced over the board's obstacles as they stood at the last change: a piece that
// lands or leaves is seen by the next path; a list the caller built keeps the board it was built from.
TEST_F(TrajectoryTest, PathsFollowTheBoardAsItChanges) {
    Build(SparseTiles(kRow4 + 12, {{kRow2 + 0, "R"}}));
    const int below = kRow4 + 5;
    const Vector2 origin(Centre(below).x, -20.0f);
    const TrajectoryObstacles before(board_);
    const std::uint64_t stamp = board_.ChangeStamp();
    Shoot(origin, Vector2(0, 1));
    EXPECT_EQ(hit_.Index, kRow2 + 5);  // the ceiling's tile
    EXPECT_EQ(board_.ChangeStamp(), stamp);

    Piece* landed = board_.SpawnPieceAt(below, PieceId("NormalPiece", MatchFlag::Red));
    ASSERT_NE(landed, nullptr);
    EXPECT_NE(board_.ChangeStamp(), stamp);
    Shoot(origin, Vector2(0, 1));
    EXPECT_EQ(hit_.Index, below);
    Tile oldHit;
    Trajectory::CalculateTrajectoryHits(board_, before, origin, Vector2(0, 1), oldHit);
    EXPECT_EQ(oldHit.Index, kRow2 + 5);
    EXPECT_EQ(before.List().size(), 1u);

    board_.DespawnPieceAt(board_.GetTile(below));
    Shoot(origin, Vector2(0, 1));
    EXPECT_EQ(hit_.Index, kRow2 + 5);
    Vector2 at, normal;
    EXPECT_FALSE(Trajectory::FindTileCollision(board_, origin, Vector2(origin.x, Centre(below).y), hit_, at, normal));

    // Another board standing as this one did has a stamp of its own.
    testing::LevelBoard other(templates_);
    other.Build(SparseTiles(kRow4 + 12, {{kRow2 + 0, "R"}}));
    EXPECT_NE(other.board.ChangeStamp(), board_.ChangeStamp());
}

// Obstacles built before a change and handed to the board's cache are kept only while they stand
// for the board: whatever changed in between, paths then run over the pieces as they stand.
TEST_F(TrajectoryTest, KeptObstaclesServeOnlyABoardStandingAsTheyWereBuilt) {
    const int below = kRow4 + 5, beside = kRow4 + 6;
    const PieceId red("NormalPiece", MatchFlag::Red);
    struct Case {
        const char* change;
        std::function<void(GameBoard&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](GameBoard&) {}},
        {"a piece landed and left", [&](GameBoard& b) { b.DespawnPiece(*b.SpawnPieceAt(below, red)); }},
        {"a piece landed", [&](GameBoard& b) { b.SpawnPieceAt(below, red); }},
        {"a piece left", [&](GameBoard& b) { b.DespawnPieceAt(b.GetTile(beside)); }},
        {"a piece moved", [&](GameBoard& b) { b.GetPieceFromTile(beside)->SetTileIndex(below); }},
        {"the tile size changed", [](GameBoard& b) { b.SetTileSize(2.0f); }},
    };
    for (const Case& c : cases) {
        testing::LevelBoard level(templates_);
        level.Build(SparseTiles(kRow4 + 12, {{kRow2 + 0, "R"}, {beside, "R"}}));
        GameBoard& board = level.board;
        TrajectoryObstacles built(board);
        c.apply(board);
        Trajectory::KeepObstacles(board, std::move(built));

        const TrajectoryObstacles fresh(board);
        const std::vector<TrajectoryObstacles::Obstacle>& cached = Trajectory::ObstaclesOf(board).List();
        ASSERT_EQ(cached.size(), fresh.List().size()) << c.change;
        for (std::size_t i = 0; i < cached.size(); ++i) {
            const TrajectoryObstacles::Obstacle &a = cached[i], &b = fresh.List()[i];
            EXPECT_EQ(a.tileIndex, b.tileIndex) << c.change;
            EXPECT_EQ(a.piece, b.piece) << c.change;
            EXPECT_EQ(a.centre.x, b.centre.x) << c.change;
            EXPECT_EQ(a.centre.y, b.centre.y) << c.change;
            EXPECT_EQ(a.reach, b.reach) << c.change;
        }
        const engine::Vector3 column = board.GetTilePosition(below);
        Tile hit;
        Trajectory::CalculateTrajectoryHits(board, Vector2(column.x, -40.0f), Vector2(0, 1), hit);
        EXPECT_EQ(hit.Index == below, board.IsTileOccupied(below)) << c.change;
    }
}

// The aim line is traced every frame of a press and the shot once more along it, each time over
// the board's obstacles: a path along the last one's ray is the last one's again only while
// nothing it was traced from changed, and a bumper on the board, which turns with its piece,
// is always traced anew.
TEST_F(TrajectoryTest, APathAlongTheLastOnesRayFollowsWhatChangedSince) {
    const int below = kRow4 + 5, beside = kRow4 + 6;
    const PieceId red("NormalPiece", MatchFlag::Red);
    struct Case {
        const char* change;
        std::map<int, std::string> pieces;
        std::function<void(GameBoard&)> apply;
        bool pathChanges;
    };
    const Case cases[] = {
        {"nothing", {{kRow2 + 0, "R"}, {beside, "R"}}, [](GameBoard&) {}, false},
        {"a piece landed in the path", {{kRow2 + 0, "R"}}, [&](GameBoard& b) { b.SpawnPieceAt(below, red); }, true},
        {"the piece in the path left", {{kRow2 + 0, "R"}, {below, "R"}}, [&](GameBoard& b) { b.DespawnPieceAt(b.GetTile(below)); }, true},
        {"the tile size changed", {{kRow2 + 0, "R"}, {below, "R"}}, [](GameBoard& b) { b.SetTileSize(2.0f); }, true},
        {"the bumper in the path turned", {{kRow2 + 0, "R"}, {below, "BumperPiece"}},
         [&](GameBoard& b) { b.GetPieceFromTile(below)->SetDirection(45); }, true},
    };
    for (const Case& c : cases) {
        testing::LevelBoard level(templates_);
        level.Build(SparseTiles(kRow4 + 12, c.pieces));
        GameBoard& board = level.board;
        const Vector2 origin(board.GetTilePosition(below).x + 0.2f, -20.0f);
        Tile firstHit;
        const std::vector<Vector2> first = Trajectory::CalculateTrajectoryHits(board, origin, Vector2(0, 1), firstHit);
        c.apply(board);

        Tile hit, expectedHit;
        std::vector<Vector2> points{Vector2(9, 9)};
        Trajectory::CalculateTrajectoryHits(board, origin, Vector2(0, 1), hit, points);
        const std::vector<Vector2> expected =
            Trajectory::CalculateTrajectoryHits(board, TrajectoryObstacles(board), origin, Vector2(0, 1), expectedHit);
        ASSERT_EQ(points.size(), expected.size()) << c.change;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, expected[i].x) << c.change;
            EXPECT_EQ(points[i].y, expected[i].y) << c.change;
        }
        EXPECT_EQ(hit.Index, expectedHit.Index) << c.change;
        EXPECT_EQ(hit.Board(), expectedHit.Board()) << c.change;
        const bool samePath = expected.size() == first.size() && std::equal(expected.begin(), expected.end(), first.begin(),
                                                                            [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; });
        EXPECT_EQ(!samePath, c.pathChanges) << c.change;
    }
}

// The obstacles are filed in bands so that a segment tests only those near it: whatever the
// segment (up, down, level, short, long, starting among the pieces or below them), its nearest hit
// is the one a test of every piece finds, ties going to the first piece in storage order.
TEST_F(TrajectoryTest, ASegmentsNearestHitIsTheOneATestOfEveryPieceFinds) {
    std::map<int, std::string> pieces;
    for (int i = 0; i < kRow4 * 3; ++i)
        if (i % 11 == 1 || i % 13 == 3) pieces.emplace(i, i % 13 == 3 ? "BumperPiece" : "R");
    Build(SparseTiles(kRow4 * 3 + 12, pieces));
    const TrajectoryObstacles& obstacles = Trajectory::ObstaclesOf(board_);
    ASSERT_GT(obstacles.List().size(), 15u);

    const auto everyPiece = [&](Vector2 a0, Vector2 a1, Vector2& at) -> const TrajectoryObstacles::Obstacle* {
        const TrajectoryObstacles::Obstacle* nearest = nullptr;
        float best = 0.0f;
        for (const TrajectoryObstacles::Obstacle& o : obstacles.List()) {
            Vector2 n, p;
            if (!Trajectory::IntersectWithPiece(*o.piece, board_, a0, a1, n, p)) continue;
            const float dsq = (p - a0).sqrMagnitude();
            if (!nearest || dsq < best) {
                nearest = &o;
                best = dsq;
                at = p;
            }
        }
        return nearest;
    };
    int hits = 0;
    for (const Vector2 origin : {muzzle_, Centre(kRow4 + 3), Centre(kRow2 + 8) + Vector2(0.3f, 0.2f), Vector2(-5.0f, 1.0f)}) {
        for (int degrees = 0; degrees < 360; degrees += 3) {
            for (const float length : {0.7f, 3.0f, 40.0f}) {
                const float a = static_cast<float>(degrees) * engine::Mathf::Deg2Rad;
                const Vector2 end = origin + Vector2(std::cos(a), std::sin(a)) * length;
                Vector2 expectedAt, at, normal;
                const TrajectoryObstacles::Obstacle* expected = everyPiece(origin, end, expectedAt);
                const TrajectoryObstacles::Obstacle* found = obstacles.NearestHit(board_, origin, end, at, normal);
                ASSERT_EQ(found, expected) << "from (" << origin.x << ", " << origin.y << ") at " << degrees << " degrees, " << length;
                if (!found) continue;
                ++hits;
                ExpectNear(at, expectedAt, "the hit");
            }
        }
    }
    EXPECT_GT(hits, 100);
}

// A path looks for obstacles only up to the nearest wall or ceiling on its segment: told of a hit
// at some height, the walk still finds any piece as near as that hit, and whatever it finds in
// place of a farther one lies beyond it, so the nearer hit wins either way.
TEST_F(TrajectoryTest, ASegmentBeatenAtAHeightStillFindsEveryPieceAsNearAsThatHit) {
    std::map<int, std::string> pieces;
    for (int i = 0; i < kRow4 * 3; ++i)
        if (i % 11 == 1 || i % 13 == 3) pieces.emplace(i, i % 13 == 3 ? "BumperPiece" : "R");
    Build(SparseTiles(kRow4 * 3 + 12, pieces));
    const TrajectoryObstacles& obstacles = Trajectory::ObstaclesOf(board_);

    int kept = 0, passedOver = 0;
    for (const Vector2 origin : {muzzle_, Centre(kRow4 + 3), Vector2(-5.0f, 1.0f)}) {
        for (int degrees = 0; degrees < 360; degrees += 4) {
            const float a = static_cast<float>(degrees) * engine::Mathf::Deg2Rad;
            const Vector2 end = origin + Vector2(std::cos(a), std::sin(a)) * 40.0f;
            Vector2 fullAt, normal;
            const TrajectoryObstacles::Obstacle* full = obstacles.NearestHit(board_, origin, end, fullAt, normal);
            for (const float t : {0.0f, 0.02f, 0.1f, 0.3f, 0.7f, 1.0f}) {
                const Vector2 beaten = origin + (end - origin) * t;
                const float beatenSq = (beaten - origin).sqrMagnitude();
                Vector2 at;
                const TrajectoryObstacles::Obstacle* found = obstacles.NearestHit(board_, origin, end, at, normal, beaten.y);
                const std::string what = "from (" + std::to_string(origin.x) + ", " + std::to_string(origin.y) + ") at " +
                                         std::to_string(degrees) + " degrees, beaten at " + std::to_string(t);
                if (full && (fullAt - origin).sqrMagnitude() <= beatenSq) {
                    ASSERT_EQ(found, full) << what;
                    ExpectNear(at, fullAt, what.c_str());
                    ++kept;
                } else {
                    if (found) {
                        EXPECT_GT((at - origin).sqrMagnitude(), beatenSq) << what;
                    }
                    ++passedOver;
                }
            }
        }
    }
    EXPECT_GT(kept, 100);
    EXPECT_GT(passedOver, 100);
}

// A path bounces off a wall only when no piece lies nearer on the segment that led there: a fan
// from the muzzle across a board whose pieces stand by the walls, each segment checked against a
// walk of every band.
TEST_F(TrajectoryTest, APathBouncesOnlyPastThePiecesByTheWalls) {
    const auto rowStart = [](int row) { return row / 2 * 23 + (row % 2) * 12; };
    std::map<int, std::string> pieces{{kRow2 + 5, "R"}};
    for (int row = 5; row < 14; ++row) {
        pieces.emplace(rowStart(row), "R");
        pieces.emplace(rowStart(row + 1) - 1, "R");
    }
    Build(SparseTiles(kRow4 * 4, pieces));
    const TrajectoryObstacles& obstacles = Trajectory::ObstaclesOf(board_);

    int piecesHit = 0, bounces = 0;
    for (int step = 0; step <= 150; ++step) {
        const float a = (15.0f + static_cast<float>(step)) * engine::Mathf::Deg2Rad;
        Vector2 from = muzzle_, d(std::cos(a), std::sin(a));
        Tile hit;
        std::vector<Vector2> points;
        Trajectory::CalculateTrajectoryHits(board_, obstacles, from, d, hit, points);
        ASSERT_FALSE(points.empty());
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vector2 at, normal;
            const TrajectoryObstacles::Obstacle* nearest = obstacles.NearestHit(board_, from, from + d * Trajectory::kFar, at, normal);
            const bool last = i + 1 == points.size();
            if (nearest && (at - from).sqrMagnitude() <= (points[i] - from).sqrMagnitude()) {
                ASSERT_TRUE(last) << "bounced past a piece at " << step << " degrees past 15";
                ExpectNear(points[i], at, "the piece hit");
                EXPECT_EQ(hit.Index, nearest->tileIndex);
                ++piecesHit;
                break;
            }
            if (last) break;
            ASSERT_NEAR(std::fabs(points[i].x), 5.5f, 1e-3f) << step;
            ++bounces;
            const Vector2 n(points[i].x < 0.0f ? 1.0f : -1.0f, 0.0f);
            from = points[i] + n;
            d = d - 2.0f * Vector2::Dot(d, n) * n;
        }
    }
    EXPECT_GT(piecesHit, 20);
    EXPECT_GT(bounces, 20);
}

TEST_F(TrajectoryTest, BumperReflectsAboutTheFaceItStruck) {
    // Upright bumper: the bottom face sends the ball straight back down, past the muzzle's height.
    Build(SparseTiles(kRow4 + 12, {{kRow4 + 5, "BumperPiece"}}));
    const Vector2 c = Centre(kRow4 + 5);
    std::vector<Vector2> points = Shoot(Vector2(c.x, -20.0f), Vector2(0, 1));
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], Vector2(c.x, c.y - 0.5f), "bottom face");
    ExpectNear(points[1], Vector2(c.x, -20.0f), "muzzle height");
    EXPECT_EQ(hit_.Index, kRow4 + 5);  // the end at the muzzle height keeps the last tile

    // Turned 45 degrees: a shot right of the lower corner leaves horizontally to the right wall.
    board_.GetPieceFromTile(kRow4 + 5)->SetDirection(45);
    points = Shoot(Vector2(c.x + 0.2f, -20.0f), Vector2(0, 1));
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points[1].x, 5.5f, 1e-4f);
    EXPECT_NEAR(points[1].y, points[0].y - 1.0f / std::sqrt(2.0f), 1e-3f);  // one unit off along the face normal (0.71, -0.71)
}

TEST_F(TrajectoryTest, ClampToBottom) {
    ExpectNear(Trajectory::ClampToBottom(Vector2(1, 2), Vector2(1, 1), -3), Vector2(-4, -3), "clamp");
}

TEST(Intersect2D, Segments) {
    struct Case {
        Vector2 a0, a1, b0, b1;
        bool hit;
        Vector2 point;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {{0, 0}, {1, 1}, {0, 2}, {2, 0}, true, {1, 1}},     // touching at the end
        {{0, 0}, {0.9f, 0.9f}, {0, 2}, {2, 0}, false, {}},  // short of it
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},        // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},        // collinear overlap counts as parallel
    };
    for (const Case& c : cases) {
        Vector2 p(9, 9);
        EXPECT_EQ(Intersect2D::LineSegmentsIntersect(c.a0, c.a1, c.b0, c.b1, p), c.hit);
        ExpectNear(p, c.point, "segment point");
    }
}

TEST(Intersect2D, LineAndCircle) {
    Vector2 i1, i2;
    // Through the circle: exit first, entry second.
    EXPECT_EQ(Intersect2D::FindLineCircleIntersections(0, 0, 1, Vector2(-3, 0), Vector2(3, 0), i1, i2), 2);
    ExpectNear(i1, Vector2(1, 0), "exit");
    ExpectNear(i2, Vector2(-1, 0), "entry");
    // The exit lies past the segment's end: nothing.
    EXPECT_EQ(Intersect2D::FindLineCircleIntersections(0, 0, 1, Vector2(-3, 0), Vector2(0, 0), i1, i2), 0);
    EXPECT_TRUE(std::isnan(i1.x));
    // Tangent: one point, not tested against the segment.
    EXPECT_EQ(Intersect2D::FindLineCircleIntersections(0, 0, 1, Vector2(-3, 1), Vector2(-2, 1), i1, i2), 1);
    ExpectNear(i1, Vector2(0, 1), "tangent");
    EXPECT_EQ(Intersect2D::FindLineCircleIntersections(0, 0, 1, Vector2(-3, 2), Vector2(3, 2), i1, i2), 0);
    EXPECT_EQ(Intersect2D::FindLineCircleIntersections(0, 0, 1, Vector2(1, 1), Vector2(1, 1), i1, i2), 0);

    Vector2 p;
    EXPECT_TRUE(Intersect2D::ClosestCircleLineIntersection(Vector2(-3, 0), Vector2(3, 0), Vector2(0, 0), 1, p));
    ExpectNear(p, Vector2(-1, 0), "entry point");
    EXPECT_FALSE(Intersect2D::ClosestCircleLineIntersection(Vector2(-3, 5), Vector2(3, 5), Vector2(0, 0), 1, p));
    ExpectNear(p, Vector2(), "miss");
    EXPECT_DOUBLE_EQ(Intersect2D::Distance(Vector2(0, 0), Vector2(3, 4)), 5.0);
}

TEST(Intersect2D, MovingCircle) {
    Vector2 p;
    EXPECT_TRUE(Intersect2D::MovingCircleToCircleIntersect(Vector2(0, 0), 1, Vector2(5, 0), 1, Vector2(10, 0), p));
    ExpectNear(p, Vector2(3, 0), "touch");
    EXPECT_FALSE(Intersect2D::MovingCircleToCircleIntersect(Vector2(0, 0), 1, Vector2(5, 0), 1, Vector2(2, 0), p));  // too short
    EXPECT_FALSE(Intersect2D::MovingCircleToCircleIntersect(Vector2(0, 0), 1, Vector2(5, 0), 1, Vector2(-10, 0), p));  // away
    EXPECT_FALSE(Intersect2D::MovingCircleToCircleIntersect(Vector2(0, 0), 1, Vector2(5, 3), 1, Vector2(10, 0), p));  // passes by
}

}  // namespace
}  // namespace board
