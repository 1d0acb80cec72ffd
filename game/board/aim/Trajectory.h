// The path of a shot across the board: wall and bumper bounces, and the tile it runs into.
#pragma once

#include "engine/math/Math.h"
#include "game/board/grid/Tile.h"

#include <optional>
#include <vector>

namespace board {

class Board;
class GameBoard;
class Piece;

// The main pieces a shot path can run into (attachments never collide), in storage order so
// that ties keep the first tile. Valid while the board's pieces, tile size and tile offset stand
// as they did when it was built (the exact test takes each piece's centre from it): the aimer
// builds one and traces all its simulated shots over it.
// Each obstacle is also filed in the horizontal bands its reach overlaps, so that a segment tests
// only the obstacles of the bands it crosses and stops at the first band past its nearest hit: a
// shot's cost follows its path, not the size of the board.
class TrajectoryObstacles {
public:
    struct Obstacle {
        engine::Vector2 centre;
        // How far from the centre the piece can be hit: a bumper's square reaches its corners.
        float reach;
        int tileIndex;
        Piece* piece;
        bool bumper;
    };

    TrajectoryObstacles() = default;
    explicit TrajectoryObstacles(Board& board) { Rebuild(board); }
    void Rebuild(Board& board);
    const std::vector<Obstacle>& List() const { return obstacles_; }
    // Whether any obstacle is a bumper, whose square turns with its piece's transform.
    bool HasBumper() const { return hasBumper_; }
    // Whether Rebuild of the board these were built from would give them again: the same main
    // pieces on the same tiles in the same order, at the same tile size and offset.
    bool StandFor(const Board& board) const;

    // The nearest obstacle the segment a0->a1 hits (ties keep the first in storage order), or
    // null; collidePos and collisionNormal get the hit.
    const Obstacle* NearestHit(const Board& board, engine::Vector2 a0, engine::Vector2 a1, engine::Vector2& collidePos,
                               engine::Vector2& collisionNormal) const {
        return NearestHit(board, a0, a1, collidePos, collisionNormal, std::nullopt);
    }
    // The same for a caller that already has a hit on the segment at height beatenAtY (a wall):
    // the walk ends a band past that height, as no obstacle beyond could be hit as near. Where
    // the result differs from the full walk's, both lie farther along than that hit.
    const Obstacle* NearestHit(const Board& board, engine::Vector2 a0, engine::Vector2 a1, engine::Vector2& collidePos,
                               engine::Vector2& collisionNormal, std::optional<float> beatenAtY) const;

private:
    struct Filed {
        float x;    // the centre's
        int index;  // into obstacles_
    };
    // The bands [bottom_ + k * bandHeight_, bottom_ + (k + 1) * bandHeight_), each sorted by x
    // (a segment reads only the run across its width; ties go by storage order, whatever order
    // they are tested in); bandStart_[k] .. bandStart_[k + 1] in filed_.
    int BandOf(float y) const;

    // What the obstacles were built from besides the pieces.
    const Board* board_ = nullptr;
    float tileSize_ = 0.0f;
    engine::Vector3 offset_;
    std::vector<Obstacle> obstacles_;
    std::vector<Filed> filed_;
    std::vector<int> bandStart_;
    float bottom_ = 0.0f;
    float bandHeight_ = 1.0f;
    float maxReach_ = 0.0f;
    bool hasBumper_ = false;
};

// Stateless but for the obstacles of the last board traced, kept per thread until that board
// changes, and the last path traced over them. All positions are board-local (the space of the
// board's root).
struct Trajectory {
    static constexpr float kFar = 10000.0f;
    static constexpr int kMaxSegments = 25;
    // The walls reach this far below the board.
    static constexpr float kWallDepthBelowBoard = 3000.0f;

    // The path's points after the origin: each bounce point, then the end point. hitTile is the
    // tile ran into, or Tile::Invalid. dir is a unit vector.
    static std::vector<engine::Vector2> CalculateTrajectoryHits(GameBoard& board, engine::Vector2 originInBoardSpace,
                                                                engine::Vector2 dir, Tile& hitTile);
    // The same into points, whose storage is reused. The aim line is traced again every frame of a
    // press and the shot once more along it: a path traced along the last one's ray, over the same
    // obstacles and walls, gives the last one's points again (not over bumpers, which may turn).
    static void CalculateTrajectoryHits(GameBoard& board, engine::Vector2 originInBoardSpace, engine::Vector2 dir,
                                        Tile& hitTile, std::vector<engine::Vector2>& points);
    // The same over obstacles the caller built from the board as it stands.
    static std::vector<engine::Vector2> CalculateTrajectoryHits(GameBoard& board, const TrajectoryObstacles& obstacles,
                                                                engine::Vector2 originInBoardSpace, engine::Vector2 dir,
                                                                Tile& hitTile);
    // The same into points, whose storage is reused (a simulated shot keeps its list).
    static void CalculateTrajectoryHits(GameBoard& board, const TrajectoryObstacles& obstacles,
                                        engine::Vector2 originInBoardSpace, engine::Vector2 dir, Tile& hitTile,
                                        std::vector<engine::Vector2>& points);
    // The board's obstacles as it stands now; built again only once its change stamp, tile size
    // or tile offset moved. The reference lasts until the next call on this thread.
    static const TrajectoryObstacles& ObstaclesOf(Board& board);
    // Hands obstacles built from the board to ObstaclesOf's cache when they still stand for it
    // (the aimer's, built before its simulated shots, once those have put the board back).
    static void KeepObstacles(Board& board, TrajectoryObstacles&& obstacles);
    // The nearest main piece (attachments never collide) the segment a0->a1 hits; ties keep the
    // first tile in storage order.
    static bool FindTileCollision(Board& board, engine::Vector2 a0, engine::Vector2 a1, Tile& hitTile,
                                  engine::Vector2& collidePos, engine::Vector2& collisionNormal);
    // A bumper is a square of one tile turned with the piece; any other piece a circle of half a
    // tile plus 0.1 around its tile's centre.
    static bool IntersectWithPiece(Piece& piece, const Board& board, engine::Vector2 a0, engine::Vector2 a1,
                                   engine::Vector2& n, engine::Vector2& p);
    static engine::Vector2 ClampToBottom(engine::Vector2 position, engine::Vector2 dir, float bottom);

    static float CollisionRadius(float tileSize) { return tileSize * 0.5f + 0.1f; }
    static bool IsBumper(const Piece* piece);
};

}  // namespace board
