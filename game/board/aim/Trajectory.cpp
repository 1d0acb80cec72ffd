// Shot paths: pieces, the ceiling and the walls tested segment by segment, with mirror bounces.
#include "game/board/aim/Trajectory.h"

#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/Intersect2D.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/GameBoard.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace board {

using engine::Vector2;

namespace {

// Traces a shot segment by segment, bouncing off side walls and bumpers until it meets another
// piece or the ceiling, drops back to the origin's height or runs out of segments. Pieces are
// filed in horizontal bands sorted by x, so that a segment tests just those near it. Each thread
// keeps one such set and the last path traced over it; ObstaclesOf renews the set when the board
// has changed, and a generation number ties the path to the set. Obstacles hold raw piece
// pointers, so a set must match the board it is used with.
struct Candidate {
    float distanceSq = std::numeric_limits<float>::max();
    Vector2 point;
    Vector2 normal;
    Tile tile = Tile::Invalid;
    bool bounce = false;
};

// The exact test against one piece, its kind and its tile's centre already known.
bool Intersect(Piece& piece, bool bumper, Vector2 c, const Board& board, Vector2 a0, Vector2 a1, Vector2& n, Vector2& p);

// How far beyond its reach an obstacle is still tested: the culling never decides a hit, the
// exact test does.
float CullMargin(float reach) { return reach * 1.001f + 1e-3f; }

// The point of the current line at the origin's height. A level line never gets there; it ends
// where it is rather than at an infinite x.
Vector2 AtOriginHeight(Vector2 p, Vector2 d, float originY) {
    if (d.y == 0.0f) return p;
    // From (3, 4) along (0.6, -0.8) down to height 0, x becomes 3 + 0.6 * -4 / -0.8 = 6.
    return {p.x + d.x * (originY - p.y) / d.y, originY};
}

}  // namespace

// Collects one obstacle per tile that yields a piece, then files each under every band its reach
// touches, by counting, summing and placing. Obstacles stay in visiting order, which StandFor and
// the tie rule of NearestHit depend on.
void TrajectoryObstacles::Rebuild(Board& board) {
    obstacles_.clear();
    filed_.clear();
    bandStart_.clear();
    maxReach_ = 0.0f;
    hasBumper_ = false;
    board_ = &board;
    tileSize_ = board.TileSize();
    offset_ = board.TileOffset();
    const float circle = Trajectory::CollisionRadius(board.TileSize());
    // Half the diagonal of a tile-sized square reaches its corners at any rotation: 1.414 for a
    // tile of size 2.
    const float square = board.TileSize() * 0.5f * 1.41421356f;
    // The board's centres are GetTilePosition's floats, made once for the grid.
    const std::vector<Vector2>& centres = board.TileCentres();
    board.ForEachOccupiedTile([&](int index, const PieceList&) {
        Piece* piece = board.GetPieceFromTile(index);
        if (!piece) return;
        Vector2 c;
        // An index outside the grid has no ready-made centre, so the board works it out.
        if (index >= 0 && static_cast<std::size_t>(index) < centres.size()) {
            c = centres[static_cast<std::size_t>(index)];
        } else {
            const engine::Vector3 off = board.GetTilePosition(index);
            c = Vector2(off.x, off.y);
        }
        const bool bumper = Trajectory::IsBumper(piece);
        hasBumper_ = hasBumper_ || bumper;
        obstacles_.push_back(Obstacle{c, bumper ? square : circle, index, piece, bumper});
    });
    // Without obstacles there are no bands, and NearestHit returns before it would look for one.
    if (obstacles_.empty()) return;

    // A band a tile high: a piece's reach spans two or three of them.
    bandHeight_ = board.TileSize() > 0.0f ? board.TileSize() : 1.0f;
    float top = -std::numeric_limits<float>::max();
    bottom_ = std::numeric_limits<float>::max();
    for (const Obstacle& o : obstacles_) {
        const float margin = CullMargin(o.reach);
        bottom_ = std::min(bottom_, o.centre.y - margin);
        top = std::max(top, o.centre.y + margin);
        maxReach_ = std::max(maxReach_, margin);
    }
    // The extra one takes in the partly filled top band: a span of 9.5 at height 2 gives 4 + 1 =
    // 5. The array must have its size before BandOf is called, which reads the band count from it.
    const int bands = static_cast<int>((top - bottom_) / bandHeight_) + 1;
    // Counted, then filed: every band's run lies together in filed_.
    bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
    // Each count goes one slot above its band, so that the running sum turns counts into start
    // positions.
    for (const Obstacle& o : obstacles_) {
        const float margin = CullMargin(o.reach);
        for (int k = BandOf(o.centre.y - margin), last = BandOf(o.centre.y + margin); k <= last; ++k)
            ++bandStart_[static_cast<std::size_t>(k) + 1];
    }
    // Counts of 2, 0 and 3 stand as 0, 2, 0, 3 and become 0, 2, 2, 5: band k runs from slot k up
    // to slot k + 1, and the last slot is the total.
    for (std::size_t k = 1; k < bandStart_.size(); ++k) bandStart_[k] += bandStart_[k - 1];
    filed_.resize(static_cast<std::size_t>(bandStart_.back()));
    // A separate write position per band leaves the starts in bandStart_ untouched.
    std::vector<int> next(bandStart_.begin(), bandStart_.end() - 1);
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        const Obstacle& o = obstacles_[i];
        const float margin = CullMargin(o.reach);
        for (int k = BandOf(o.centre.y - margin), last = BandOf(o.centre.y + margin); k <= last; ++k)
            filed_[static_cast<std::size_t>(next[static_cast<std::size_t>(k)]++)] = Filed{o.centre.x, static_cast<int>(i)};
    }
    // NearestHit searches each band by halves on x, which needs this order; the index settles
    // equal x.
    for (std::size_t k = 0; k + 1 < bandStart_.size(); ++k)
        std::sort(filed_.begin() + bandStart_[k], filed_.begin() + bandStart_[k + 1],
                  [](const Filed& a, const Filed& b) { return a.x < b.x || (a.x == b.x && a.index < b.index); });
}

// Walks the board as Rebuild does and compares tile and piece one by one, so a piece that was
// added, removed, moved or replaced shows up. It builds nothing and leaves the set as it was.
bool TrajectoryObstacles::StandFor(const Board& board) const {
    const engine::Vector3 offset = board.TileOffset();
    if (&board != board_ || board.TileSize() != tileSize_ || offset.x != offset_.x || offset.y != offset_.y ||
        offset.z != offset_.z)
        return false;
    std::size_t next = 0;
    bool same = true;
    board.ForEachOccupiedTile([&](int index, const PieceList&) {
        // The walk cannot be cut short from inside, so after a mismatch the remaining visits do
        // nothing.
        if (!same) return;
        const Piece* piece = board.GetPieceFromTile(index);
        if (!piece) return;
        same = next < obstacles_.size() && obstacles_[next].tileIndex == index && obstacles_[next].piece == piece;
        ++next;
    });
    // Obstacles left over at the end mean that the board has lost pieces since.
    return same && next == obstacles_.size();
}

// Heights outside the bands go to the nearest one, and the negated test sends NaN to band 0. With
// bottom -1 and band height 2, a height of 4.2 gives 2.6 and so band 2. At least one band must
// exist.
int TrajectoryObstacles::BandOf(float y) const {
    const int bands = static_cast<int>(bandStart_.size()) - 1;
    const float at = (y - bottom_) / bandHeight_;
    if (!(at > 0.0f)) return 0;
    return std::min(bands - 1, static_cast<int>(at));
}

// Walks the bands in the segment's direction and stops as soon as no later band can hold a nearer
// hit. The returned pointer goes into obstacles_ and lasts until the next Rebuild; on a miss it is
// null and both outputs are (0, 0).
const TrajectoryObstacles::Obstacle* TrajectoryObstacles::NearestHit(const Board& board, Vector2 a0, Vector2 a1,
                                                                     Vector2& collidePos, Vector2& collisionNormal,
                                                                     std::optional<float> beatenAtY) const {
    collidePos = collisionNormal = Vector2();
    const Vector2 d = a1 - a0;
    const float length = d.magnitude();
    const Vector2 along = length > 0.0f ? d / length : Vector2();
    float best = std::numeric_limits<float>::max();
    const Obstacle* nearest = nullptr;
    // Obstacles whose reach cannot touch the segment's line, or that lie wholly behind a0, are
    // skipped before the exact test; ties keep the first obstacle in storage order.
    const auto test = [&](const Obstacle& o) {
        const Vector2 rel = o.centre - a0;
        const float margin = CullMargin(o.reach);
        // With a unit direction, the cross product is the distance from the line and the dot
        // product the distance ahead. Going straight up from (0, 0), an obstacle at (3, 5) gives 3
        // and 5 and is skipped if its margin is below 3.
        if (length > 0.0f && (std::fabs(rel.x * along.y - rel.y * along.x) > margin || Vector2::Dot(rel, along) < -margin))
            return;
        Vector2 n, p;
        if (!Intersect(*o.piece, o.bumper, o.centre, board, a0, a1, n, p)) return;
        const float dsq = (p - a0).sqrMagnitude();
        // Addresses within obstacles_ follow storage order, so the result does not depend on which
        // band is walked first, and meeting an obstacle again in a second band changes nothing.
        if (dsq < best || (dsq == best && &o < nearest)) {
            best = dsq;
            collidePos = p;
            collisionNormal = n;
            nearest = &o;
        }
    };
    if (obstacles_.empty()) return nullptr;
    // Without a length there is no direction to walk in, so every obstacle gets the exact test.
    if (!(length > 0.0f)) {
        for (const Obstacle& o : obstacles_) test(o);
        return nearest;
    }

    const int bands = static_cast<int>(bandStart_.size()) - 1;
    const float low = std::min(a0.y, a1.y), high = std::max(a0.y, a1.y);
    if (high < bottom_ || low > bottom_ + static_cast<float>(bands) * bandHeight_) return nullptr;
    const bool up = d.y >= 0.0f;
    const int step = up ? 1 : -1;
    // A downward segment starts in its highest band, so that near bands come before far ones
    // either way.
    const int first = BandOf(up ? low : high);
    int last = BandOf(up ? high : low);
    if (beatenAtY && d.y != 0.0f) {
        // An obstacle filed only past the band after the one of that height is a band or more
        // farther along the segment than the hit there: it cannot be the nearer one.
        const int beyond = BandOf(*beatenAtY) + step;
        // If the end lies before the start, there is nothing to walk, and the loop below would
        // step away from last and never meet it.
        if (up ? beyond < first : beyond > first) return nullptr;
        last = up ? std::min(last, beyond) : std::max(last, beyond);
    }
    for (int k = first;; k += step) {
        const float bandLow = bottom_ + static_cast<float>(k) * bandHeight_, bandHigh = bandLow + bandHeight_;
        // The part of the segment inside the band, widened by the farthest reach.
        float t0 = 0.0f, t1 = 1.0f;
        if (d.y != 0.0f) {
            // For a rise from 0 to 10, the band from 2 to 4 gives 0.2 and 0.4. If the segment also
            // moves 5 in x from 0, it covers 1 to 2 there, and a farthest reach of 1.5 widens that
            // to -0.5 to 3.5.
            t0 = std::clamp((bandLow - a0.y) / d.y, 0.0f, 1.0f);
            t1 = std::clamp((bandHigh - a0.y) / d.y, 0.0f, 1.0f);
        }
        const float x0 = a0.x + d.x * t0, x1 = a0.x + d.x * t1;
        // Going down or left swaps the two ends, hence the min and max. Obstacles are filed by
        // their centre, so the range must grow by the largest reach or a wide one beside it would
        // be missed.
        const float fromX = std::min(x0, x1) - maxReach_, toX = std::max(x0, x1) + maxReach_;
        const auto begin = filed_.begin() + bandStart_[static_cast<std::size_t>(k)];
        const auto end = filed_.begin() + bandStart_[static_cast<std::size_t>(k) + 1];
        for (auto it = std::lower_bound(begin, end, fromX, [](const Filed& f, float x) { return f.x < x; });
             it != end && it->x <= toX; ++it)
            test(obstacles_[static_cast<std::size_t>(it->index)]);
        if (k == last) break;
        // Every obstacle that could be hit inside the bands walked so far was tested: a hit
        // strictly inside them is nearer than any further one.
        if (nearest && (up ? collidePos.y < bandHigh : collidePos.y > bandLow)) break;
    }
    return nearest;
}

namespace {

// Floats compared by their bits: a path traced from -0 may differ from one traced from +0.
bool SameBits(Vector2 a, Vector2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Holds a single board's obstacles, so work that alternates between boards rebuilds them at each
// switch.
struct CachedObstacles {
    const Board* board = nullptr;
    std::uint64_t stamp = 0;
    float tileSize = 0.0f;
    engine::Vector3 offset;
    TrajectoryObstacles obstacles;
    // Moves on whenever obstacles is built again or replaced: a path traced over earlier ones is stale.
    std::uint64_t generation = 0;
    // The last path traced over obstacles, with what else it was traced from (the ray, the tile size
    // and the walls); generation 0 when none.
    struct Path {
        std::uint64_t generation = 0;
        const Board* board = nullptr;
        Vector2 origin;
        Vector2 dir;
        float tileSize = 0.0f;
        Vector2 size;
        float ceiling = 0.0f;
        std::vector<Vector2> points;
        Tile hitTile = Tile::Invalid;
    } path;

    // One instance per thread needs no lock, but what one thread has built is not seen by another.
    static CachedObstacles& OfThread() {
        thread_local CachedObstacles cached;
        return cached;
    }
};

}  // namespace

// The reference points into the thread's cache: a later call for another or a changed board
// overwrites what it shows.
const TrajectoryObstacles& Trajectory::ObstaclesOf(Board& board) {
    CachedObstacles& cached = CachedObstacles::OfThread();
    const engine::Vector3 offset = board.TileOffset();
    const bool sameOffset = cached.offset.x == offset.x && cached.offset.y == offset.y && cached.offset.z == offset.z;
    // Tile size and offset are compared on their own because the stored centres and reaches were
    // worked out from them.
    if (cached.board != &board || cached.stamp != board.ChangeStamp() || cached.tileSize != board.TileSize() || !sameOffset) {
        cached.obstacles.Rebuild(board);
        ++cached.generation;
        cached.board = &board;
        cached.stamp = board.ChangeStamp();
        cached.tileSize = board.TileSize();
        cached.offset = offset;
    }
    return cached.obstacles;
}

// Takes over a set built elsewhere and spares the next ObstaclesOf a rebuild. A set that no longer
// matches the board is left with the caller and the cache stays as it is.
void Trajectory::KeepObstacles(Board& board, TrajectoryObstacles&& obstacles) {
    if (!obstacles.StandFor(board)) return;
    CachedObstacles& cached = CachedObstacles::OfThread();
    cached.obstacles = std::move(obstacles);
    // The kept path was traced over the set just replaced, so it must stop matching.
    ++cached.generation;
    cached.board = &board;
    cached.stamp = board.ChangeStamp();
    cached.tileSize = board.TileSize();
    cached.offset = board.TileOffset();
}

bool Trajectory::IsBumper(const Piece* piece) { return engine::ObjectCast<BumperPiece>(piece) != nullptr; }

std::vector<Vector2> Trajectory::CalculateTrajectoryHits(GameBoard& board, Vector2 origin, Vector2 dir, Tile& hitTile) {
    std::vector<Vector2> points;
    CalculateTrajectoryHits(board, origin, dir, hitTile, points);
    return points;
}

void Trajectory::CalculateTrajectoryHits(GameBoard& board, Vector2 origin, Vector2 dir, Tile& hitTile,
                                         std::vector<Vector2>& points) {
    // This has to come before the comparison below, since it may move the generation on. It also
    // leaves the generation at 1 or more, so a path marked 0 cannot match.
    const TrajectoryObstacles& obstacles = ObstaclesOf(board);
    CachedObstacles& cached = CachedObstacles::OfThread();
    CachedObstacles::Path& last = cached.path;
    const float tileSize = board.TileSize();
    const Vector2 size = board.Size();
    const float ceiling = board.GetTrimmedTop();
    // An aim held still repeats the same ray each frame; when every input matches to the bit, the
    // last result is copied instead of traced.
    if (last.generation == cached.generation && last.board == &board && SameBits(last.origin, origin) &&
        SameBits(last.dir, dir) && SameBits(last.tileSize, tileSize) && SameBits(last.size, size) &&
        SameBits(last.ceiling, ceiling)) {
        points = last.points;
        hitTile = last.hitTile;
        return;
    }
    CalculateTrajectoryHits(board, obstacles, origin, dir, hitTile, points);
    // A bumper's hit depends on its transform's rotation, which is read during the trace and is
    // not among the compared inputs. Such a path is therefore traced anew each time.
    if (obstacles.HasBumper()) {
        last.generation = 0;
        return;
    }
    last.generation = cached.generation;
    last.board = &board;
    last.origin = origin;
    last.dir = dir;
    last.tileSize = tileSize;
    last.size = size;
    last.ceiling = ceiling;
    last.points = points;
    last.hitTile = hitTile;
}

std::vector<Vector2> Trajectory::CalculateTrajectoryHits(GameBoard& board, const TrajectoryObstacles& obstacles,
                                                         Vector2 origin, Vector2 dir, Tile& hitTile) {
    std::vector<Vector2> points;
    CalculateTrajectoryHits(board, obstacles, origin, dir, hitTile, points);
    return points;
}

// Does the actual tracing and leaves the thread's cache alone. The obstacles passed in must stand
// for this board, as hit tiles are made from their indexes.
void Trajectory::CalculateTrajectoryHits(GameBoard& board, const TrajectoryObstacles& obstacles, Vector2 origin,
                                         Vector2 dir, Tile& hitTile, std::vector<Vector2>& points) {
    hitTile = Tile::Invalid;
    points.clear();
    const float tileSize = board.TileSize();
    // The path is that of the ball's centre, so the walls stand half a tile inside the board's
    // edges: a width of 11 with tiles of 1 puts them at -5 and 5.
    const float wallX = (board.Size().x - tileSize) / 2.0f;
    const float wallBottom = -(board.Size().y - tileSize) - kWallDepthBelowBoard;
    // Heights run downwards from 0 at the top of the board, hence the minus sign.
    const float ceilingY = -board.GetTrimmedTop();
    const Vector2 ceilingFrom(-wallX, ceilingY), ceilingTo(wallX, ceilingY);
    const Vector2 leftFrom(-wallX, wallBottom), leftTo(-wallX, 0.0f);
    const Vector2 rightFrom(wallX, wallBottom), rightTo(wallX, 0.0f);

    Vector2 p = origin;
    Vector2 d = dir;
    // The tests take segments, so the ray is given a distant end.
    Vector2 e = p + d * kFar;
    // The cap ends a path that would go on bouncing; its last point is then a bounce.
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        // The nearest of the ceiling and the walls first (the first of equals), so that the
        // obstacles are looked for only up to it; an obstacle as near as it still wins.
        Candidate wall;
        bool wallFindsTile = false;
        const auto consider = [&](Vector2 from, Vector2 to, Vector2 n, bool bounce, bool findTile) {
            Vector2 hit;
            if (!Intersect2D::LineSegmentsIntersect(p, e, from, to, hit)) return;
            const float dsq = (hit - p).sqrMagnitude();
            // Equal distances keep the earlier candidate, so in a corner the ceiling beats a side
            // wall and ends the path.
            if (dsq >= wall.distanceSq) return;
            wall = {dsq, hit, n, Tile::Invalid, bounce};
            wallFindsTile = findTile;
        };
        consider(ceilingFrom, ceilingTo, Vector2(0.0f, -1.0f), false, true);
        consider(leftFrom, leftTo, Vector2(1.0f, 0.0f), true, false);
        consider(rightFrom, rightTo, Vector2(-1.0f, 0.0f), true, false);
        const bool wallHit = wall.distanceSq < std::numeric_limits<float>::max();

        Candidate best;
        Vector2 point, normal;
        // A wall hit limits how many bands are searched for obstacles.
        const std::optional<float> beatenAtY = wallHit ? std::optional<float>(wall.point.y) : std::nullopt;
        if (const TrajectoryObstacles::Obstacle* hit = obstacles.NearestHit(board, p, e, point, normal, beatenAtY)) {
            const float dsq = (point - p).sqrMagnitude();
            // The search may still return an obstacle somewhat beyond the wall, so the distance
            // decides here, with a tie going to the obstacle.
            if (dsq < best.distanceSq && dsq <= wall.distanceSq)
                best = {dsq, point, normal, Tile(&board, hit->tileIndex), hit->bumper};
        }
        if (wallHit && best.distanceSq == std::numeric_limits<float>::max()) {
            best = wall;
            // Only the ceiling looks up a tile, the closest to where the shot met it; a side wall
            // leaves the tile invalid.
            if (wallFindsTile) best.tile = board.GetClosest(best.point, tileSize);
        }

        // No hit leaves the normal at zero. That, or a hit below the origin, ends the path at the
        // origin's height, and hitTile keeps what the previous segment set.
        if (best.normal.sqrMagnitude() < 1e-10f || best.point.y < origin.y) {
            points.push_back(AtOriginHeight(p, d, origin.y));
            break;
        }
        points.push_back(best.point);
        hitTile = best.tile;
        if (!best.bounce) break;
        // Starting one unit off the surface keeps the next segment from hitting the same wall
        // again at distance zero.
        p = best.point + best.normal;
        // Mirrors the direction and keeps its length: (0.6, 0.8) on the right wall, normal (-1,
        // 0), has a dot product of -0.6 and becomes (-0.6, 0.8).
        d = d - 2.0f * Vector2::Dot(d, best.normal) * best.normal;
        e = p + d * kFar;
    }
}

bool Trajectory::FindTileCollision(Board& board, Vector2 a0, Vector2 a1, Tile& hitTile, Vector2& collidePos,
                                   Vector2& collisionNormal) {
    // Walls play no part here, so no height limits the search and it covers the whole segment.
    const TrajectoryObstacles::Obstacle* hit = ObstaclesOf(board).NearestHit(board, a0, a1, collidePos, collisionNormal);
    hitTile = hit ? Tile(&board, hit->tileIndex) : Tile::Invalid;
    return hit != nullptr;
}

bool Trajectory::IntersectWithPiece(Piece& piece, const Board& board, Vector2 a0, Vector2 a1, Vector2& n, Vector2& p) {
    // The centre comes from the piece's present tile index, so this works without any obstacle
    // set.
    const engine::Vector3 c = board.GetTilePosition(piece.TileIndex());
    return Intersect(piece, IsBumper(&piece), Vector2(c.x, c.y), board, a0, a1, n, p);
}

namespace {

// A bumper is a turned square and any other piece a circle. On a hit, p is where the segment first
// meets the outline and n the unit normal pointing out of it.
bool Intersect(Piece& piece, bool bumper, Vector2 c, const Board& board, Vector2 a0, Vector2 a1, Vector2& n, Vector2& p) {
    n = p = Vector2();
    if (bumper) {
        const float h = board.TileSize() / 2.0f;
        const engine::Transform* t = piece.cachedTransform();
        // Without a transform, the piece's Direction is taken as degrees about z.
        const engine::Quaternion r = t ? t->localRotation()
                                       : engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(piece.Direction()));
        const auto corner = [&](float x, float y) {
            const engine::Vector3 turned = r * engine::Vector3(x, y, 0.0f);
            return c + Vector2(turned.x, turned.y);
        };
        // The corners run counter-clockwise, on which the outward normal below relies.
        const Vector2 k[4] = {corner(-h, -h), corner(h, -h), corner(h, h), corner(-h, h)};
        bool hit = false;
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < 4; ++i) {
            Vector2 crossing;
            if (!Intersect2D::LineSegmentsIntersect(a0, a1, k[i], k[(i + 1) % 4], crossing)) continue;
            const float dsq = (crossing - a0).sqrMagnitude();
            // A line through a square crosses two edges; the one nearer to a0 is where the shot
            // enters.
            if (dsq >= nearest) continue;
            nearest = dsq;
            hit = true;
            p = crossing;
            const Vector2 edge = k[i] - k[(i + 1) % 4];
            // For the bottom edge, k[0] - k[1] is (-2h, 0), which turns into (0, -2h), pointing
            // down and out.
            const Vector2 outward(-edge.y, edge.x);
            n = edge.magnitude() > 1e-5f ? outward.normalized() : Vector2();
        }
        return hit;
    }
    if (!Intersect2D::ClosestCircleLineIntersection(a0, a1, c, Trajectory::CollisionRadius(board.TileSize()), p)) return false;
    const Vector2 out = p - c;
    // A circle's normal runs from its centre through the hit point.
    n = out.magnitude() >= 1e-5f ? out.normalized() : Vector2();
    return true;
}

}  // namespace

// Slides the position along dir to the height of bottom, forwards or backwards: (2, 3) along (0.5,
// -1) to 0 gives (3.5, 0). dir.y must not be 0.
Vector2 Trajectory::ClampToBottom(Vector2 position, Vector2 dir, float bottom) {
    return {position.x + dir.x * (bottom - position.y) / dir.y, bottom};
}

}  // namespace board
