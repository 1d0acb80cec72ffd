// Shot paths: pieces, the ceiling and the walls tested segment by segment, with mirror bounces.
#include "game/board/aim/Trajectory.h"

#include "engine/scene/Transform.h"
#include "game/board/aim/Intersect2D.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/GameBoard.h"

#include <cmath>
#include <limits>

namespace board {

using engine::Vector2;

namespace {

struct Candidate {
    float distanceSq = std::numeric_limits<float>::max();
    Vector2 point;
    Vector2 normal;
    Tile tile = Tile::Invalid;
    bool bounce = false;
};

// A main piece as the path sees it: where it stands and how far from its centre it can be hit.
struct Obstacle {
    Vector2 centre;
    float reach;
    int tileIndex;
    Piece* piece;
};

// Main pieces in storage order, so that ties keep the first tile.
std::vector<Obstacle> CollectObstacles(Board& board) {
    std::vector<Obstacle> obstacles;
    const float circle = Trajectory::CollisionRadius(board.TileSize());
    // A bumper's square reaches its corners.
    const float square = board.TileSize() * 0.5f * 1.41421356f;
    board.ForEachOccupiedTile([&](int index, const PieceList&) {
        Piece* piece = board.GetPieceFromTile(index);
        if (!piece) return;
        const engine::Vector3 c = board.GetTilePosition(index);
        obstacles.push_back(Obstacle{Vector2(c.x, c.y), Trajectory::IsBumper(piece) ? square : circle, index, piece});
    });
    return obstacles;
}

// The nearest obstacle hit by a0->a1. Obstacles whose reach cannot touch the segment's line, or
// that lie wholly behind a0, are skipped before the exact test (about 3x faster on full boards);
// the exact test alone decides every hit.
bool NearestHit(const std::vector<Obstacle>& obstacles, Board& board, Vector2 a0, Vector2 a1, Tile& hitTile,
                Vector2& collidePos, Vector2& collisionNormal) {
    hitTile = Tile::Invalid;
    collidePos = collisionNormal = Vector2();
    const Vector2 d = a1 - a0;
    const float length = d.magnitude();
    const Vector2 along = length > 0.0f ? d / length : Vector2();
    float best = std::numeric_limits<float>::max();
    for (const Obstacle& o : obstacles) {
        const Vector2 rel = o.centre - a0;
        const float margin = o.reach * 1.001f + 1e-3f;
        if (length > 0.0f && (std::fabs(rel.x * along.y - rel.y * along.x) > margin || Vector2::Dot(rel, along) < -margin))
            continue;
        Vector2 n, p;
        if (!Trajectory::IntersectWithPiece(*o.piece, board, a0, a1, n, p)) continue;
        const float dsq = (p - a0).sqrMagnitude();
        if (dsq < best) {
            best = dsq;
            collidePos = p;
            collisionNormal = n;
            hitTile = Tile(&board, o.tileIndex);
        }
    }
    return hitTile.Index != Tile::Invalid.Index;
}

// The point of the current line at the origin's height. A level line never gets there; it ends
// where it is rather than at an infinite x.
Vector2 AtOriginHeight(Vector2 p, Vector2 d, float originY) {
    if (d.y == 0.0f) return p;
    return {p.x + d.x * (originY - p.y) / d.y, originY};
}

}  // namespace

bool Trajectory::IsBumper(const Piece* piece) { return dynamic_cast<const BumperPiece*>(piece) != nullptr; }

std::vector<Vector2> Trajectory::CalculateTrajectoryHits(GameBoard& board, Vector2 origin, Vector2 dir, Tile& hitTile) {
    hitTile = Tile::Invalid;
    std::vector<Vector2> points;
    const float tileSize = board.TileSize();
    const float wallX = (board.Size().x - tileSize) / 2.0f;
    const float wallBottom = -(board.Size().y - tileSize) - kWallDepthBelowBoard;
    const float ceilingY = -board.GetTrimmedTop();
    const Vector2 ceilingFrom(-wallX, ceilingY), ceilingTo(wallX, ceilingY);
    const Vector2 leftFrom(-wallX, wallBottom), leftTo(-wallX, 0.0f);
    const Vector2 rightFrom(wallX, wallBottom), rightTo(wallX, 0.0f);

    const std::vector<Obstacle> obstacles = CollectObstacles(board);
    Vector2 p = origin;
    Vector2 d = dir;
    Vector2 e = p + d * kFar;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        Candidate best;
        Tile tile;
        Vector2 point, normal;
        if (NearestHit(obstacles, board, p, e, tile, point, normal)) {
            const float dsq = (point - p).sqrMagnitude();
            if (dsq < best.distanceSq) best = {dsq, point, normal, tile, IsBumper(tile.Piece())};
        }
        const auto consider = [&](Vector2 from, Vector2 to, Vector2 n, bool bounce, bool findTile) {
            Vector2 hit;
            if (!Intersect2D::LineSegmentsIntersect(p, e, from, to, hit)) return;
            const float dsq = (hit - p).sqrMagnitude();
            if (dsq >= best.distanceSq) return;
            best = {dsq, hit, n, findTile ? board.GetClosest(hit, tileSize) : Tile::Invalid, bounce};
        };
        consider(ceilingFrom, ceilingTo, Vector2(0.0f, -1.0f), false, true);
        consider(leftFrom, leftTo, Vector2(1.0f, 0.0f), true, false);
        consider(rightFrom, rightTo, Vector2(-1.0f, 0.0f), true, false);

        if (best.normal.sqrMagnitude() < 1e-10f || best.point.y < origin.y) {
            points.push_back(AtOriginHeight(p, d, origin.y));
            break;
        }
        points.push_back(best.point);
        hitTile = best.tile;
        if (!best.bounce) break;
        p = best.point + best.normal;
        d = d - 2.0f * Vector2::Dot(d, best.normal) * best.normal;
        e = p + d * kFar;
    }
    return points;
}

bool Trajectory::FindTileCollision(Board& board, Vector2 a0, Vector2 a1, Tile& hitTile, Vector2& collidePos,
                                   Vector2& collisionNormal) {
    return NearestHit(CollectObstacles(board), board, a0, a1, hitTile, collidePos, collisionNormal);
}

bool Trajectory::IntersectWithPiece(Piece& piece, const Board& board, Vector2 a0, Vector2 a1, Vector2& n, Vector2& p) {
    n = p = Vector2();
    const engine::Vector3 c3 = board.GetTilePosition(piece.TileIndex());
    const Vector2 c(c3.x, c3.y);
    if (IsBumper(&piece)) {
        const float h = board.TileSize() / 2.0f;
        const engine::Transform* t = piece.cachedTransform();
        const engine::Quaternion r = t ? t->localRotation()
                                       : engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(piece.Direction()));
        const auto corner = [&](float x, float y) {
            const engine::Vector3 turned = r * engine::Vector3(x, y, 0.0f);
            return c + Vector2(turned.x, turned.y);
        };
        const Vector2 k[4] = {corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h)};
        bool hit = false;
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < 4; ++i) {
            Vector2 crossing;
            if (!Intersect2D::LineSegmentsIntersect(a0, a1, k[i], k[(i + 1) % 4], crossing)) continue;
            const float dsq = (crossing - a0).sqrMagnitude();
            if (dsq >= nearest) continue;
            nearest = dsq;
            hit = true;
            p = crossing;
            const Vector2 edge = k[i] - k[(i + 1) % 4];
            const Vector2 outward(-edge.y, edge.x);
            n = edge.magnitude() > 1e-5f ? outward.normalized() : Vector2();
        }
        return hit;
    }
    if (!Intersect2D::ClosestCircleLineIntersection(a0, a1, c, CollisionRadius(board.TileSize()), p)) return false;
    const Vector2 out = p - c;
    n = out.magnitude() >= 1e-5f ? out.normalized() : Vector2();
    return true;
}

Vector2 Trajectory::ClampToBottom(Vector2 position, Vector2 dir, float bottom) {
    return {position.x + dir.x * (bottom - position.y) / dir.y, bottom};
}

}  // namespace board
