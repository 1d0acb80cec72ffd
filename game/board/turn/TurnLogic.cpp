// The turn sequence: from the consumed shot through hits, clusters, streak and floaters to the completed turn.
#include "game/board/turn/TurnLogic.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/modules/TurnModules.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/Floaters.h"
#include "game/board/turn/ResolveState.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/cats/GamePowers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace board {

namespace {

// Main pieces whose touch counts as a good move for the beehive even without a cluster.
constexpr std::array<std::string_view, 4> kSpecialPieceIds = {"FirePiece", "PowerPieceHorizontal", "PowerPieceTriple",
                                                               "PowerPieceVertical"};

// A piece's id reads as its kind alone only when it has no colour; these names carry none.
bool IsSpecialPiece(const Piece* piece) {
    if (!piece || !piece->MatchFlag().IsEmpty()) return false;
    return std::find(kSpecialPieceIds.begin(), kSpecialPieceIds.end(), piece->TypeName()) != kSpecialPieceIds.end();
}

bool HoldsRainbowOrBeehive(const Tile& tile) {
    const Piece* piece = tile.Piece();
    return piece && (engine::ObjectCast<RainbowPiece>(piece) || piece->TypeName() == "BeehivePiece");
}

}  // namespace

void TurnLogic::Bounds2D::Encapsulate(engine::Vector2 p) {
    // The first point becomes both corners, so the default vectors do not widen the bounds: (2, 5)
    // and then (4, 1) give min (2, 1) and max (4, 5).
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = engine::Vector2(std::min(min.x, p.x), std::min(min.y, p.y));
    max = engine::Vector2(std::max(max.x, p.x), std::max(max.y, p.y));
}

TurnLogic::TurnLogic(LevelSession& session) : logicModules(MakeTurnModules()), session_(session) {}

TurnLogic::~TurnLogic() = default;

void TurnLogic::Initialize() {
    for (auto& module : logicModules) module->Begin(session_);
}

void TurnLogic::Destroy() {
    for (auto& module : logicModules) module->End(session_);
    // Terminating the turn's fiber runs its exit handler, so the finished callback of a turn cut
    // short is still called, after the modules have ended.
    resolveFiber.Terminate();
    floatersLogic.Terminate();
}

bool TurnLogic::FloatersAreAnimating() const { return !floatersLogic.IsDone(); }

bool TurnLogic::IsFibersTerminated() const { return resolveFiber.IsTerminated() && floatersLogic.IsDone(); }

void TurnLogic::Shoot(std::vector<ShotRay> aims, std::function<void()> finished) {
    resolveFiber.Start(ResolveShoot(std::move(aims), std::move(finished)));
}

bool TurnLogic::IsBossLevel() const {
    return levels::KindOf(session_.LevelAssetOfSession()) == levels::LevelKind::Boss;
}

std::vector<TurnLogic::Shot> TurnLogic::BuildShots(const std::vector<ShotRay>& aims, const TrajectoryObstacles* obstacles) {
    std::vector<Shot> shots(aims.size());
    // The board is dereferenced here, so SetBoard has to come before the first shot.
    for (std::size_t i = 0; i < aims.size(); ++i) shots[i].Calculate(*board_, aims[i].origin, aims[i].direction, obstacles);
    return shots;
}

Fibers::Coroutine TurnLogic::ResolveShoot(std::vector<ShotRay> aims, std::function<void()> finished) {
    // Runs on normal end and on termination alike, so the session always gets its input back.
    Fibers::OnExitHandler onExit = [finished] {
        if (finished) finished();
    };
    co_yield Fibers::OnExit(std::move(onExit));

    pointsThisTurn_ = PointsSummary();
    lastLandedTiles_.clear();
    // Read before the shot is used up, so that every flight below carries the piece that was next
    // when the player fired.
    const PieceId piece = session_.GetNextPieceToShoot();
    session_.UseShot();

    // Shared, because the flights and the floaters hold it too, and the floaters may still be
    // running when this coroutine has ended.
    auto state = std::make_shared<ResolveState>(*board_);
    resolveStateSubscriptions_ += state->PieceRemoved().Subscribe(
        [this](FWPiece* p, int points, const HitMark& hit) { HandlePieceRemovedByResolver(p, points, hit); });

    const std::vector<Shot> shots = BuildShots(aims);
    shotFired_(shots, *state);

    std::vector<Fibers::Coroutine> flights;
    for (const Shot& shot : shots) flights.push_back(AnimateShot(shot, piece, state));
    if (!flights.empty()) co_yield Fibers::FiberHelper::RunParallel(std::move(flights));

    // Direct hits: the placed tile itself, then its ring, caused by the piece that landed.
    bool touchedSpecialPiece = false;
    std::vector<Tile> placedTiles;
    for (const auto& entry : state->newPiecePerTile) {
        const Tile& tile = entry.first;
        placedTiles.push_back(tile);
        lastLandedTiles_.push_back(tile.Index);
        state->MarkHit(tile, HitCause::PlacedByShot, 0.0f, nullptr);
        auto* placed = engine::ObjectCast<FWPiece>(tile.Piece());
        for (const Tile& neighbour : tile.GetNeighbours()) {
            state->MarkHit(neighbour, HitCause::DirectHit, 0.0f, placed);
            // Looked at now, while the neighbours still stand: the hits applied below may remove
            // the special piece.
            if (IsSpecialPiece(neighbour.Piece())) touchedSpecialPiece = true;
        }
    }

    // Marked together with the direct hits, so both are resolved in one application, and the
    // search runs before any of those hits can remove a cluster piece.
    const std::vector<ClusterHit> clusters = HitClusters(placedTiles, *state);
    co_yield state->ApplyAllHits([this] { hitsMarked_(); });

    powers::GamePowers* powers = session_.Powers();
    // Read before the powers are reset below; the beehive and the streak both depend on it.
    const bool anyPowerActive = powers && powers->AnyActive();
    if (beehive) {
        // A cluster, an active power or a special touch is each enough for a charge. The streak
        // further down ignores the special touch, so such a shot alone charges the beehive yet
        // sets the multiplier back to 1.
        if (clusters.empty() && !anyPowerActive && !touchedSpecialPiece) beehive->Reset();
        else beehive->AddCharge(1);
    }

    // Pieces that may not stay once the clusters have gone (beside a spike, say).
    for (const Tile& tile : placedTiles)
        if (auto* p = engine::ObjectCast<FWPiece>(tile.Piece())) p->RemoveAfterClustersIfAble(*state);
    // A second application on the same state: the first ended in Reset, so only what was added
    // since then counts. The state's events are raised again even when nothing was.
    co_yield state->ApplyAllHits();

    if (IsBossLevel()) {
        // The tile is asked again for its piece, because the applications above may have emptied
        // it.
        for (const Tile& tile : placedTiles)
            if (auto* p = engine::ObjectCast<FWPiece>(tile.Piece())) p->RemoveIfAtBottom(*state, bossMaxRowsCount);
        co_yield state->ApplyAllHits();
    }

    // The shot's own pops were paid at the old multiplier; its floaters are paid at the new one.
    if (!clusters.empty() || anyPowerActive) {
        // Starting from 1, two scoring shots in a row give 2 and then 3, and a miss goes back to
        // 1. An active power keeps the streak going without a cluster.
        ++streakMultiplier_;
        session_.IncrementGoodMoves();
    } else {
        streakMultiplier_ = 1;
    }
    if (powers) powers->Reset();

    // Not waited for: the floaters run on their own runner while the turn goes on, so
    // resolveCompleted_ may be raised with pieces still falling.
    floatersLogic.Run(DoFloaters(state), true);
    resolveCompleted_(*this);

    // Boss levels do not pan. The turn waits there a frame at a time until the flag reads false,
    // and not at all when no function is set.
    if (IsBossLevel()) {
        while (bossIsHitByPower && bossIsHitByPower()) co_yield nullptr;
    } else {
        while (manualPanning) co_yield nullptr;
        co_yield board_->AnimatePanToBottom();
    }
    if (PanningToBottomCompleted) {
        Fibers::Coroutine after = PanningToBottomCompleted();
        if (after) co_yield std::move(after);
    }
    // Floaters still falling have not paid yet: a turn whose only gain is in the air is dead.
    if (pointsThisTurn_.totalPoints == 0) session_.IncrementDeadMoves();
    // The exit handler runs after this, so the modules and the turnCompleted_ handlers are done
    // before finished is called.
    CompleteTurn();
}

Fibers::Coroutine TurnLogic::DoFloaters(std::shared_ptr<ResolveState> resolveState) {
    Floaters floaters(*board_, session_.NonMovingEffectRoot);
    co_yield floaters.Resolve(std::move(resolveState));
}

void TurnLogic::CompleteTurn() {
    for (auto& module : logicModules) module->TurnCompleted(session_);
    turnCompleted_();
}

void TurnLogic::HandlePieceRemovedByResolver(FWPiece* piece, int points, const HitMark& hit) {
    // The resolver raises its event before the despawn, so the piece can still be asked for its
    // value and position. A piece removed for 0 points leaves the summary alone; one worth 10 but
    // paid at 50 adds 10.
    if (points > 0 && piece) {
        // The summary counts the piece's own value, whatever the remover paid.
        pointsThisTurn_.totalPoints += piece->PointsForRemoving();
        if (engine::Transform* t = piece->cachedTransform()) {
            const engine::Vector3 p = t->position();
            pointsThisTurn_.areaOfGivenPoints.Encapsulate(engine::Vector2(p.x, p.y));
        }
    }
    pieceCleared_(piece, points, hit);
}

std::unique_ptr<ResolveState> TurnLogic::CreateResolveStateForAftermath() {
    streakMultiplier_ = 1;
    auto state = std::make_unique<ResolveState>(*board_);
    resolveStateSubscriptions_ += state->PieceRemoved().Subscribe(
        [this](FWPiece* p, int points, const HitMark& hit) { HandlePieceRemovedByResolver(p, points, hit); });
    return state;
}

std::vector<ClusterHit> TurnLogic::FindAllClusters(const std::vector<Tile>& originTiles) {
    return Clusters::FindAllClusters(originTiles);
}

std::vector<ClusterHit> TurnLogic::HitClusters(const std::vector<Tile>& originTiles, ResolveState& resolveState) {
    std::vector<ClusterHit> all;
    // What the search found is withheld when nothing was marked, so an empty list tells
    // ResolveShoot that the shot made no cluster.
    if (!MarkClusters(originTiles, resolveState, all)) return {};
    return all;
}

bool TurnLogic::MarkClusters(const std::vector<Tile>& originTiles, ResolveState& resolveState, std::vector<ClusterHit>& all) {
    Clusters::FindAllClusters(originTiles, all);
    // Two tiles fail and three pass; with a rainbow or beehive piece on an origin tile, two are
    // marked as well.
    if (all.size() <= 2 && std::none_of(originTiles.begin(), originTiles.end(), HoldsRainbowOrBeehive)) return false;
    const float interval = PieceContext::Current().Visuals().clusterPopInterval;
    // The added 1 puts even step 0 one interval after the start: with an interval of 0.05, step 0
    // is hit at 0.05 and step 2 at 0.15.
    for (const ClusterHit& hit : all)
        resolveState.MarkHit(board_->GetTile(hit.tileIndex), HitCause::Cluster,
                             interval * static_cast<float>(hit.step + 1), nullptr);
    return true;
}

}  // namespace board
