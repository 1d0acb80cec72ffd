// The path of a shot across the board: wall and bumper bounces, and the tile it runs into.
#pragma once

#include "engine/math/Math.h"
#include "game/board/grid/Tile.h"

#include <vector>

namespace board {

class Board;
class GameBoard;
class Piece;

// Stateless. All positions are board-local (the space of the board's root).
struct Trajectory {
    static constexpr float kFar = 10000.0f;
    static constexpr int kMaxSegments = 25;
    // The walls reach this far below the board.
    static constexpr float kWallDepthBelowBoard = 3000.0f;

    // The path's points after the origin: each bounce point, then the end point. hitTile is the
    // tile ran into, or Tile::Invalid. dir is a unit vector.
    static std::vector<engine::Vector2> CalculateTrajectoryHits(GameBoard& board, engine::Vector2 originInBoardSpace,
                                                                engine::Vector2 dir, Tile& hitTile);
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
