// Shot flight, landing, the wobble of the neighbours and the silent shot simulation of the turn logic.
#include "game/board/turn/TurnLogic.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/Trajectory.h"
#include "game/board/grid/TileSet.h"
#include "game/board/grid/ZSorter.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/ResolveState.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace board {

namespace {

bool IsKeyOf(const ResolveState& state, const Tile& tile) {
    return std::any_of(state.newPiecePerTile.begin(), state.newPiecePerTile.end(),
                       [&](const auto& entry) { return entry.first == tile; });
}

engine::Vector3 WorldPositionOf(Piece& piece, const Tile& tile) {
    if (engine::Transform* t = piece.cachedTransform()) return t->position();
    return tile.WorldPosition();
}

// One straight move of the flying piece. It stops as soon as the piece is intercepted: the
// intercepted piece is back in the pool at once, and its transform may already serve a live piece.
Fibers::Coroutine MoveSegment(engine::Ref<engine::Transform> target, engine::Vector3 from, engine::Vector3 to,
                              float unitsPerSec, std::shared_ptr<bool> intercepted) {
    const float duration = unitsPerSec > 0.0f ? (to - from).magnitude() / unitsPerSec : 0.0f;
    auto lerp = [target, from, to](float t) {
        if (engine::Transform* transform = target.Get()) transform->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(from, to, t));
    };
    std::function<bool()> stillFlying = [intercepted] { return !*intercepted; };
    co_yield Fibers::FiberHelper::RunWhile(Fibers::FiberAnimation::Animate(duration, std::move(lerp)), std::move(stillFlying));
}

engine::Vector3 At(engine::Vector2 p) { return engine::Vector3(p.x, p.y, 0.0f); }

engine::Vector2 EndOf(const TurnLogic::Shot& shot) {
    return shot.collisionPoints.empty() ? shot.origin : shot.collisionPoints.back();
}

}  // namespace

void TurnLogic::Shot::Calculate(GameBoard& board, engine::Vector2 from, engine::Vector2 dir,
                                const TrajectoryObstacles* obstacles) {
    origin = from;
    if (obstacles) Trajectory::CalculateTrajectoryHits(board, *obstacles, from, dir, hitTile, collisionPoints);
    else Trajectory::CalculateTrajectoryHits(board, from, dir, hitTile, collisionPoints);
}

FWPiece* TurnLogic::SpawnShotPiece(const PieceId& pieceToShoot) {
    Piece* spawned = board_->SpawnPiece(pieceToShoot);
    if (!spawned) return nullptr;
    auto* piece = engine::ObjectCast<FWPiece>(spawned);
    if (!piece) {
        // Only game pieces can fly; anything else goes straight back.
        board_->DespawnPiece(*spawned);
        return nullptr;
    }
    if (ZSorter* sorter = FindZSorter(*piece)) sorter->SetLayer(ZLayer::BoardPiece);
    piece->Initialize(session_);
    return piece;
}

Tile TurnLogic::FindDestination(const Shot& shot, const ResolveState& resolveState, bool& flyOffTop,
                                LandingNeighbourhoods* neighbourhoods) {
    Tile found = Tile::Invalid;
    if (!neighbourhoods || !FindClosestNear(shot, resolveState, *neighbourhoods, found))
        found = board_->GetClosest(EndOf(shot), board_->TileSize(), [&](const Tile& tile) {
            return tile.Piece() == nullptr && !IsKeyOf(resolveState, tile);
        });
    flyOffTop = ShouldFlyOffTop(found);
    return flyOffTop ? Tile::Invalid : found;
}

bool TurnLogic::FindClosestNear(const Shot& shot, const ResolveState& resolveState,
                                LandingNeighbourhoods& neighbourhoods, Tile& found) const {
    const float radius = board_->TileSize();
    const int hit = shot.hitTile.Index;
    if (!(radius > 0.0f) || hit < 0) return false;
    std::vector<LandingNeighbourhoods::Range>& ranges = neighbourhoods.rangeOfTile_;
    std::vector<LandingNeighbourhoods::Near>& tiles = neighbourhoods.tiles_;
    if (static_cast<std::size_t>(hit) >= ranges.size()) ranges.resize(static_cast<std::size_t>(hit) + 1);
    LandingNeighbourhoods::Range& range = ranges[static_cast<std::size_t>(hit)];
    // A little past the circle a shot stops on; it only bounds the neighbourhood.
    const float reach = Trajectory::CollisionRadius(radius) * 1.01f + 1e-3f;
    if (range.begin < 0) {
        const std::vector<Board::CentreRow>& rows = board_->CentreRows();
        const std::vector<engine::Vector2>& centres = board_->TileCentres();
        if (static_cast<std::size_t>(hit) >= centres.size()) return false;
        const engine::Vector2 centre = centres[static_cast<std::size_t>(hit)];
        // A tile less than a tile from the end lies less than a tile and the reach from the
        // centre: the free, enabled ones of those are all GetClosest could take.
        const float around = (radius + reach) * 1.001f + 1e-3f;
        // Rows falling in y: only those next to the tile's own can be near enough.
        auto from = rows.begin(), to = rows.end();
        if (board_->CentreRowsFall()) {
            const auto own = std::prev(std::upper_bound(rows.begin(), rows.end(), hit,
                                                        [](int index, const Board::CentreRow& row) { return index < row.first; }));
            from = own;
            while (from != rows.begin() && std::prev(from)->y - centre.y < around) --from;
            to = std::next(own);
            while (to != rows.end() && centre.y - to->y < around) ++to;
        }
        range.begin = static_cast<int>(tiles.size());
        range.centre = centre;
        for (auto row = from; row != to; ++row) {
            if (!(std::fabs(row->y - centre.y) < around)) continue;
            for (int i = row->first; i < row->end; ++i) {
                const engine::Vector2 c = centres[static_cast<std::size_t>(i)];
                if (!(std::fabs(c.x - centre.x) < around) || !(engine::Vector2::Distance(centre, c) < around)) continue;
                if (!board_->TileIndexDisabled(i) && Tile(board_, i).Piece() == nullptr) tiles.push_back({i, c});
            }
        }
        range.end = static_cast<int>(tiles.size());
    }
    const engine::Vector2 end = EndOf(shot);
    if (!(engine::Vector2::Distance(end, range.centre) <= reach)) return false;
    // GetClosest's own test over them, in index order, so that ties keep the lower index.
    float best = std::numeric_limits<float>::max();
    found = Tile::Invalid;
    for (int k = range.begin; k < range.end; ++k) {
        const LandingNeighbourhoods::Near& near = tiles[static_cast<std::size_t>(k)];
        const float d = engine::Vector2::Distance(end, near.centre);
        if (!(d < radius && d < best)) continue;
        const Tile tile(board_, near.index);
        if (IsKeyOf(resolveState, tile)) continue;
        best = d;
        found = tile;
    }
    return true;
}

bool TurnLogic::ShouldFlyOffTop(const Tile& destinationTile) const {
    // The level's kind last: the aimer asks this of every angle it tries.
    if (destinationTile == Tile::Invalid || destinationTile.Coord().y != 0 || !IsBossLevel()) return false;
    for (const Tile& neighbour : destinationTile.GetNeighbours())
        if (neighbour.Piece()) return false;
    return true;
}

Fibers::Coroutine TurnLogic::AnimateShot(Shot shot, PieceId pieceToShoot, std::shared_ptr<ResolveState> resolveState) {
    FWPiece* piece = SpawnShotPiece(pieceToShoot);
    if (!piece) co_return;
    // Chosen before the flight and not looked for again.
    bool shouldFlyOffTop = false;
    const Tile destination = FindDestination(shot, *resolveState, shouldFlyOffTop);

    engine::Ref<engine::Transform> transform(piece->cachedTransform());
    if (engine::Transform* t = transform.Get()) t->SetLocalPosition(At(shot.origin));
    auto intercepted = std::make_shared<bool>(false);
    const InterceptAction intercept = [this, piece, intercepted](bool) {
        // A second call must not hand the same instance back to the pool twice.
        if (*intercepted) return;
        *intercepted = true;
        pieceDiscarded_(piece);
        board_->DespawnPiece(*piece);
    };
    shotMovementStarted_(piece, intercept);

    const float unitsPerSec = PieceContext::Current().Visuals().shotSpeed;
    engine::Vector2 from = shot.origin;
    const std::size_t count = shot.collisionPoints.size();
    for (std::size_t i = 0; i < count && !*intercepted; ++i) {
        const engine::Vector2 to = shot.collisionPoints[i];
        Fibers::Coroutine custom;
        if (CustomPieceMovement) custom = CustomPieceMovement(static_cast<int>(i), piece, At(from), At(to));
        if (custom) co_yield std::move(custom);
        else co_yield MoveSegment(transform, At(from), At(to), unitsPerSec, intercepted);
        if (i + 1 == count && shouldFlyOffTop && !*intercepted) {
            const engine::Vector2 d = to - from;
            if (d.y != 0.0f) co_yield MoveSegment(transform, At(to), At(to + d * (200.0f / d.y)), unitsPerSec, intercepted);
        }
        from = to;
    }

    shotMovementEnded_(piece);
    if (*intercepted) co_return;
    if (shot.hitTile != Tile::Invalid && destination != Tile::Invalid && !IsKeyOf(*resolveState, destination)) {
        piece->SetTileIndex(destination.Index);
        resolveState->newPiecePerTile.emplace_back(destination, piece);
        piece->AlignToTile();
        OptimizedAddForcesToBubbleWobble(destination);
        piece->ActivateSpring(At(EndOf(shot)), 30.0f);
    } else {
        pieceDiscarded_(piece);
        board_->DespawnPiece(*piece);
    }
}

void TurnLogic::OptimizedAddForcesToBubbleWobble(const Tile& tile) {
    Piece* landed = tile.Piece();
    if (!landed) return;
    const engine::Vector3 center = WorldPositionOf(*landed, tile);
    const float area = PieceContext::Current().Visuals().piecesSpringArea;
    std::vector<int>& walk = wobbleWalk_;
    walk.assign(1, tile.Index);
    TileSet& listed = wobbleListed_;
    listed = {tile.Index};
    // The list grows while it is walked; distances always count from the landing piece, so the
    // result does not depend on the path that reached a tile. A neighbour already listed (most
    // are) is passed before its pieces are looked up.
    for (std::size_t k = 0; k < walk.size(); ++k) {
        for (int index : board_->GetTile(walk[k]).GetNeighbourIndexes()) {
            if (listed.count(index)) continue;
            const PieceList* found = board_->GetPiecesAtTileIndex(index);
            if (!found || found->empty()) continue;
            const PieceList& pieces = *found;
            const Tile neighbour = board_->GetTile(index);
            const float d = (WorldPositionOf(*pieces.front(), neighbour) - center).magnitude();
            if (d < 1.0f || d >= area) continue;
            walk.push_back(index);
            listed.insert(index);
            const float force = 30.0f * (area - d) / area;
            for (Piece* p : pieces)
                if (auto* fw = engine::ObjectCast<FWPiece>(p)) fw->ActivateSpring(center, force);
        }
    }
}

FWPiece* TurnLogic::ShotSimulation(const Shot& shot, const PieceId& pieceToShoot, ResolveState& resolveState) {
    return ShotSimulationTo(shot, nullptr, pieceToShoot, resolveState);
}

FWPiece* TurnLogic::ShotSimulationTo(const Shot& shot, const Tile* knownDestination, const PieceId& pieceToShoot,
                                     ResolveState& resolveState) {
    FWPiece* piece = SpawnShotPiece(pieceToShoot);
    if (!piece) return nullptr;
    bool flyOffTop = false;
    const Tile destination = knownDestination ? *knownDestination : FindDestination(shot, resolveState, flyOffTop);
    if (shot.hitTile != Tile::Invalid && destination != Tile::Invalid && !IsKeyOf(resolveState, destination)) {
        piece->SetTileIndex(destination.Index);
        resolveState.newPiecePerTile.emplace_back(destination, piece);
        piece->AlignToTile();
    }
    return piece;
}

void TurnLogic::MakeSpareSimulation() {
    if (!spareSimulationState_ || &spareSimulationState_->Board() != board_)
        spareSimulationState_ = std::make_unique<ResolveState>(*board_);
    if (!spareSimulationLists_) spareSimulationLists_ = std::make_unique<SimulationLists>();
}

int TurnLogic::SimulatedLandingTile(const ShotRay& ray, const TrajectoryObstacles* obstacles,
                                    LandingNeighbourhoods* neighbourhoods) {
    // The spare state and lists are empty between simulations, as a simulation's own start.
    MakeSpareSimulation();
    SimulationLists& lists = *spareSimulationLists_;
    Shot& shot = lists.probe;
    shot.Calculate(*board_, ray.origin, ray.direction, obstacles);
    lists.probeDestination = Tile::Invalid;
    if (shot.hitTile == Tile::Invalid) return -1;
    bool flyOffTop = false;
    lists.probeDestination = FindDestination(shot, *spareSimulationState_, flyOffTop, neighbourhoods);
    return lists.probeDestination == Tile::Invalid ? -1 : lists.probeDestination.Index;
}

void TurnLogic::ResolveShootSimulation(const std::vector<ShotRay>& aims, const SimulationCallback& callback,
                                       const TrajectoryObstacles* obstacles) {
    MakeSpareSimulation();
    std::vector<Shot>& shots = spareSimulationLists_->shots;
    shots.resize(aims.size());
    for (std::size_t i = 0; i < aims.size(); ++i) shots[i].Calculate(*board_, aims[i].origin, aims[i].direction, obstacles);
    ResolveTracedSimulation(callback, nullptr);
}

void TurnLogic::ResolveProbedSimulation(const SimulationCallback& callback) {
    // The probe ran on the spare state as a lone shot's simulation starts, so its path and
    // landing are the ones the simulation would find again.
    MakeSpareSimulation();
    SimulationLists& lists = *spareSimulationLists_;
    lists.shots.resize(1);
    lists.shots.front() = lists.probe;
    ResolveTracedSimulation(callback, &lists.probeDestination);
}

void TurnLogic::ResolveTracedSimulation(const SimulationCallback& callback, const Tile* destination) {
    const PieceId piece = session_.GetNextPieceToShoot();
    // Taken while the simulation runs: a callback that simulates again gets state of its own.
    std::unique_ptr<ResolveState> owned = std::move(spareSimulationState_);
    std::unique_ptr<SimulationLists> lists = std::move(spareSimulationLists_);
    ResolveState& state = *owned;
    lists->spawned.clear();
    for (const Shot& shot : lists->shots)
        if (FWPiece* spawned = ShotSimulationTo(shot, destination, piece, state)) lists->spawned.push_back(spawned);
    lists->placedTiles.clear();
    for (const auto& entry : state.newPiecePerTile) {
        const Tile& tile = entry.first;
        lists->placedTiles.push_back(tile);
        state.MarkHit(tile, HitCause::PlacedByShot, 0.0f, nullptr);
        auto* placed = engine::ObjectCast<FWPiece>(tile.Piece());
        for (const Tile& neighbour : tile.GetNeighbours()) state.MarkHit(neighbour, HitCause::DirectHit, 0.0f, placed);
    }
    MarkClusters(lists->placedTiles, state, lists->clusters);
    state.ApplyAllHitsSimulation(callback);
    for (FWPiece* p : lists->spawned) board_->DespawnPiece(*p);
    // As a fresh state: the application emptied the rest, and a simulation adds no handlers.
    state.newPiecePerTile.clear();
    state.PreExecute = nullptr;
    spareSimulationState_ = std::move(owned);
    spareSimulationLists_ = std::move(lists);
}

}  // namespace board
