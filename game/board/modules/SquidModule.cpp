// The squid module: finding squids, their retreat or death during a shot, and the ink they spread at every turn's end.
#include "game/board/modules/SquidModule.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/BubbleTopology.h"
#include "game/board/modules/SquidPiece.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/Floaters.h"
#include "game/board/turn/ResolveState.h"
#include "game/levels/assets/LevelAsset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace board {

namespace {

// A squid as a late animation step sees it: none once it was destroyed or went back to the pool.
class SquidHandle {
public:
    // Get compares the stored spawnCount with the squid's present one, and OnSpawned raises that
    // count. A handle taken in life 3 therefore yields null once the same object has been spawned
    // again as life 4, even though the weak reference still resolves.
    explicit SquidHandle(SquidPiece& squid) : ref_(&squid), life_(squid.spawnCount) {}
    SquidPiece* Get() const {
        SquidPiece* squid = ref_.Get();
        return squid && squid->spawnCount == life_ ? squid : nullptr;
    }

private:
    engine::Ref<SquidPiece> ref_;
    unsigned life_;
};

// Springs the pieces of the squid's tile hard and its neighbours' gently, each from just above itself.
void SpringAround(const Tile& tile) {
    // The origin passed to ActivateSpring is one unit above the piece in world space. Pieces that
    // are no FWPiece, or have no transform, are skipped.
    const auto spring = [](const Tile& t, float force) {
        for (Piece* p : t.Pieces())
            if (auto* fw = engine::ObjectCast<FWPiece>(p))
                if (engine::Transform* tr = fw->cachedTransform())
                    fw->ActivateSpring(tr->position() + engine::Vector3(0.0f, 1.0f, 0.0f), force);
    };
    spring(tile, 10.0f);
    for (const Tile& n : tile.GetNeighbours()) spring(n, 5.0f);
}

// A hop from where the squid is to `to` (local space), lifted by an arc of 100 units.
Fibers::Coroutine Hop(SquidHandle squid, engine::Vector3 to, float duration) {
    SquidPiece* s = squid.Get();
    engine::Transform* t = s ? s->cachedTransform() : nullptr;
    if (!t) co_return;
    const engine::Vector3 from = t->localPosition();
    // Named, not written in the co_yield: g++ 12 destroys the captures of a lambda made inside a
    // co_yield expression twice, and the handle holds a weak reference.
    auto hop = [squid, from, to](float k) {
        // The handle is resolved again at each step, because the squid can go away in the middle
        // of the hop.
        SquidPiece* live = squid.Get();
        engine::Transform* tr = live ? live->cachedTransform() : nullptr;
        if (!tr) return;
        // Without the clamp, a k above 1 would carry the squid past `to` and turn the sine
        // negative, pulling it below the line.
        const float c = std::clamp(k, 0.0f, 1.0f);
        engine::Vector3 p = from + (to - from) * c;
        // The sine is 0 at both ends and 1 halfway, so the lift is 0 at c = 0, 100 at c = 0.5 and
        // 0 again on landing.
        p.y += 100.0f * std::sin(std::numbers::pi_v<float> * c);
        tr->SetLocalPosition(p);
    };
    co_yield Fibers::FiberAnimation::Animate(duration, std::move(hop));
}

// Gives the unsigned angle in degrees, 0 to 180. A zero vector gives 0, so a squid without a
// retreat direction sees the same angle for all tiles and distance alone ranks them.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN, and a NaN angle
    // would break the ordering in FindRetreatTile.
    const float c = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

Fibers::Coroutine AnimateRetreat(SquidHandle handle, Tile target) {
    SquidPiece* squid = handle.Get();
    if (!squid) co_return;
    // The index moves to the target before the wait and the hop, so the rules already see the
    // squid there while its picture is still on the old tile.
    squid->SetTileIndex(target.Index);
    // Registered ahead of the waits, so that it also covers an exit partway: the squid is put
    // exactly on its tile however far the hop got. A negative index means it has left the board,
    // and then there is no tile to align to or to spring.
    Fibers::OnExitHandler onExit = [handle] {
        SquidPiece* s = handle.Get();
        if (!s || s->TileIndex() < 0) return;
        s->AlignToTile();
        SpringAround(s->tile());
    };
    co_yield Fibers::OnExit(std::move(onExit));
    if (squid->HitTime > 0.0f) co_yield Fibers::FiberHelper::Wait(squid->HitTime);
    // The raw pointer may be stale after a wait, so it is fetched from the handle again before
    // use.
    squid = handle.Get();
    if (!squid) co_return;
    squid->PlayHit();
    // Hop writes the local position itself, so the spring is switched off before it starts.
    squid->DisableSpring();
    co_yield Hop(handle, target.LocalPosition(), 0.3f);
}

// The death and the fall; whoever started it gives the squid back to the pool afterwards.
Fibers::Coroutine DeathAndFall(SquidHandle handle) {
    SquidPiece* squid = handle.Get();
    if (!squid) co_return;
    // HitTime delays the death until the hit that caused it arrives; the half second after Death
    // lets its animation show before the fall begins.
    co_yield Fibers::FiberHelper::Wait(squid->HitTime);
    if (SquidPiece* s = handle.Get()) s->Death();
    co_yield Fibers::FiberHelper::Wait(0.5f);
    squid = handle.Get();
    if (!squid) co_return;
    Floaters::TransformFunction tumble = [](float t, engine::Vector3 position, float rotation) {
        // The piece stays upright for the first fifth of the fall. The factor 1.25 stretches the
        // remaining 0.8 to a half turn: t = 0.6 gives 90 degrees plus `rotation`, and t = 1 gives
        // 180 plus `rotation`.
        const float r = t < 0.2f ? 0.0f : (t - 0.2f) * 1.25f * 180.0f + rotation;
        return engine::Vector4(position.x, position.y, position.z, r);
    };
    co_yield Floaters::AnimateFallingPiece(squid, nullptr, std::move(tumble));
}

// Used for a death outside a shot, where no resolver returns the squid to the pool. The exit
// handler does it instead, and checks the static board first because it may be null by then.
Fibers::Coroutine DeathAndDespawn(SquidHandle handle) {
    Fibers::OnExitHandler onExit = [handle] {
        SquidPiece* s = handle.Get();
        if (s && Piece::StaticBoard()) Piece::StaticBoard()->DespawnPiece(*s);
    };
    co_yield Fibers::OnExit(std::move(onExit));
    co_yield DeathAndFall(handle);
}

// Plays the jump to a tile whose ink SpreadInk has already placed at zero scale. After `delay` the
// movement takes about 0.99 seconds: 0.2857 of jump animation on the spot, then 0.7048 of hop. The
// ink shows when the exit handler runs.
Fibers::Coroutine WaitAndJump(SquidHandle handle, Tile target, float delay, engine::Ref<engine::Transform> ink) {
    Fibers::OnExitHandler onExit = [handle, ink] {
        SquidPiece* s = handle.Get();
        if (!s) return;
        // Cleared before SpringAround, since CanMoveBySpring refuses while it is set and the squid
        // would miss its own landing bounce.
        s->IsJumping = false;
        s->AlignToTile();
        // The ink is held by a weak reference because it can be removed while the squid is still
        // in the air.
        if (engine::Transform* inkTransform = ink.Get()) {
            inkTransform->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            if (IEffectPool* effects = PieceContext::Current().effects.get())
                if (engine::GameObject* object = s->gameObject())
                    effects->SpawnEffect("SquidLandEffect", inkTransform->position(), object->layer());
        }
        if (s->TileIndex() >= 0) SpringAround(s->tile());
    };
    co_yield Fibers::OnExit(std::move(onExit));
    co_yield Fibers::FiberHelper::Wait(delay);
    if (SquidPiece* s = handle.Get()) s->Jump(1.4f);
    co_yield Fibers::FiberHelper::Wait(0.2857143f);
    SquidPiece* squid = handle.Get();
    if (!squid) co_return;
    squid->DisableSpring();
    // From here until the exit handler, CanMoveBySpring returns false, so another squid landing
    // nearby cannot disturb the hop.
    squid->IsJumping = true;
    co_yield Hop(handle, target.LocalPosition(), 0.7047619f);
}

}  // namespace

// FindTileToInk tests and descends in this order, so changing it changes which bubble gets inked.
const std::array<Direction, 6> SquidModule::sortedDirections = {BubbleTopology::LeftDown, BubbleTopology::RightDown,
                                                                 BubbleTopology::Left,     BubbleTopology::Right,
                                                                 BubbleTopology::LeftUp,   BubbleTopology::RightUp};

// The subscribed lambdas capture `this`, so they must be gone before the module is.
SquidModule::~SquidModule() { Unsubscribe(); }

void SquidModule::Begin(LevelSession& levelSession) {
    // Makes a second Begin harmless: without it the handlers would be registered twice and run
    // twice per event.
    Unsubscribe();
    session = &levelSession;
    FindSquidsAtBoard();
    // With a turn logic of another type the module still spreads ink through TurnCompleted, but
    // hears of no hits, clears or forced retreats.
    turn_ = dynamic_cast<class TurnLogic*>(levelSession.TurnLogic());
    if (!turn_) return;
    // Has to come before HitsMarked in a turn: the retreat rules read the removal marks from this
    // state, and Kill creates its resolver from it.
    turnSubscriptions_ += turn_->ShotFired().Subscribe([this](const std::vector<TurnLogic::Shot>&, ResolveState& state) {
        resolveState = &state;
    });
    turnSubscriptions_ += turn_->HitsMarked().Subscribe([this] { OnHitsMarked(); });
    turnSubscriptions_ += turn_->PieceCleared().Subscribe([this](FWPiece* piece, int, const HitMark&) { OnPieceCleared(piece); });
    turnSubscriptions_ += turn_->ForceSquidRetreat().Subscribe([this](FWPiece* piece) { OnForceRetreat(piece); });
}

void SquidModule::End(LevelSession&) {
    Unsubscribe();
    // The animations touch the board, which goes with the session.
    runner.Terminate();
    resolveState = nullptr;
}

void SquidModule::Unsubscribe() {
    turnSubscriptions_.Clear();
    turn_ = nullptr;
}

void SquidModule::FindSquidsAtBoard() {
    GameBoard* board = session ? session->Board() : nullptr;
    if (!board) return;
    // Adds to the list without clearing it, so it can be run again after new rows arrive. The
    // duplicate check matters because a squid listed twice would spread ink twice in one turn.
    for (const Tile& tile : board->GetOccupiedTiles())
        for (Piece* p : tile.Pieces())
            if (auto* squid = engine::ObjectCast<SquidPiece>(p);
                squid && std::find(squidPieces.begin(), squidPieces.end(), squid) == squidPieces.end())
                squidPieces.push_back(squid);
}

// Does nothing when the piece is not listed. Erasing invalidates iterators, which is why
// OnHitsMarked walks a copy of the list.
void SquidModule::Drop(const FWPiece* piece) {
    squidPieces.erase(std::remove(squidPieces.begin(), squidPieces.end(), piece), squidPieces.end());
}

bool SquidModule::IsTileAvailableForRetreat(const Tile& tile) const {
    const Piece* main = tile.Piece();
    if (!main || tile.FindPiece<SquidPiece>()) return false;
    // A bubble about to be removed by this shot would drop the squid that fled to it. With no
    // resolve state, nothing counts as marked.
    if (resolveState && resolveState->IsPieceMarkedForRemoval(main)) return false;
    const InkPiece* ink = tile.FindPiece<InkPiece>();
    return ink && !(resolveState && resolveState->IsPieceMarkedForRemoval(ink));
}

std::vector<Tile> SquidModule::GetValidRetreatTiles() const {
    std::vector<Tile> tiles;
    GameBoard* board = session ? session->Board() : nullptr;
    if (!board) return tiles;
    for (const Tile& tile : board->GetOccupiedTiles())
        if (IsTileAvailableForRetreat(tile)) tiles.push_back(tile);
    return tiles;
}

Tile SquidModule::FindRetreatTile(const SquidPiece& squid, const std::vector<Tile>& retreatTiles) const {
    const Tile origin = squid.tile();
    const Coord c = origin.Coord();
    const engine::Vector3 o = origin.LocalPosition();
    struct Candidate {
        Tile tile;
        int distance;
        float angle;
    };
    std::vector<Candidate> candidates;
    for (const Tile& t : retreatTiles) {
        const Coord tc = t.Coord();
        const int dx = tc.x - c.x, dy = tc.y - c.y;
        // The distance stays squared, so the limit of 16 is four steps in a straight line. An
        // offset of (3, 2) gives 13 and is kept; (3, 3) gives 18 and is dropped.
        const int d = dx * dx + dy * dy;
        if (d > 16) continue;
        const engine::Vector3 p = t.LocalPosition();
        // RetreatDir points from the hitting piece to the squid, so a small angle means a tile on
        // the far side from the hit.
        candidates.push_back(Candidate{t, d, AngleBetween(engine::Vector2(p.x - o.x, p.y - o.y), squid.RetreatDir)});
    }
    if (candidates.empty()) return Tile::Invalid;
    // Distance wins over direction: a tile at squared distance 1 and 170 degrees beats one at 2
    // and 0 degrees. On a full tie the stable sort keeps the order of `retreatTiles`.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.angle < b.angle;
    });
    return candidates.front().tile;
}

bool SquidModule::Retreat(SquidPiece& squid, std::vector<Tile>& retreatTiles) {
    // A power hit skips the search, so it kills even with inked tiles nearby.
    const Tile target =
        squid.CurrentState == SquidPiece::State::PowerHit ? Tile::Invalid : FindRetreatTile(squid, retreatTiles);
    if (target != Tile::Invalid) {
        // Two squids never flee to one tile.
        retreatTiles.erase(std::remove(retreatTiles.begin(), retreatTiles.end(), target), retreatTiles.end());
        runner.Run(AnimateRetreat(SquidHandle(squid), target));
        return false;
    }
    Kill(squid);
    return true;
}

void SquidModule::Kill(SquidPiece& squid) {
    // Read first, while the state still tells how the squid was hit.
    const int points = squid.PointsForRemoving();
    engine::Transform* t = squid.cachedTransform();
    // The drifting number is shown only while a shot's hits are being decided, matching the
    // points, which are awarded on that path alone.
    if (t && resolveInProgress_)
        if (IEffectPool* effects = PieceContext::Current().effects.get()) {
            engine::Transform* drift = effects->SpawnEffect("DriftingPoints", t->position() + engine::Vector3(0.0f, 0.0f, -6.0f),
                                                            squid.gameObject()->layer());
            if (drift && session && session->NonMovingEffectRoot) drift->SetParent(session->NonMovingEffectRoot, true);
            if (drift && showPoints) showPoints(*drift, points, squid.MatchFlag());
        }
    // Off the board before the shot's removals run, so the rest of the turn sees the right shape.
    squid.DetachFromBoard();
    if (resolveInProgress_ && resolveState) {
        IHitResolver& resolver = resolveState->CreatePieceResolver(squid);
        resolver.MarkForRemoval(0.0f, points);
        // The death keeps its own timing: it waits the squid's hit time itself.
        resolver.QueueAnimation(DeathAndFall(SquidHandle(squid)), -resolver.Hit().time);
    } else {
        // A forced retreat arrives here, since OnForceRetreat does not set resolveInProgress_; the
        // squid then returns itself to the pool.
        runner.Run(DeathAndDespawn(SquidHandle(squid)));
    }
}

void SquidModule::OnHitsMarked() {
    if (!squidPieces.empty()) {
        // Collected once and shared by all squids of the shot. Retreat takes out the chosen tile,
        // so a later squid has to pick another or die.
        std::vector<Tile> retreatTiles = GetValidRetreatTiles();
        resolveInProgress_ = true;
        // A copy, because Drop erases from squidPieces inside the loop.
        const std::vector<SquidPiece*> squids = squidPieces;
        for (SquidPiece* squid : squids) {
            // Idle and Stunned squids were not hit by this shot and stay where they are.
            const auto s = squid->CurrentState;
            if (s != SquidPiece::State::DirectHit && s != SquidPiece::State::ClusterHit && s != SquidPiece::State::PowerHit)
                continue;
            if (Retreat(*squid, retreatTiles)) Drop(squid);
        }
        resolveInProgress_ = false;
    }
    // This was the real shot: what its hits did to the squids stands.
    for (SquidPiece* squid : squidPieces) squid->CommitState();
}

void SquidModule::OnPieceCleared(FWPiece* piece) {
    // Keeps the list free of pointers to squids that were cleared by something other than Kill.
    if (engine::ObjectCast<SquidPiece>(piece)) Drop(piece);
}

void SquidModule::OnForceRetreat(FWPiece* piece) {
    auto* squid = dynamic_cast<SquidPiece*>(piece);
    if (!squid) return;
    // Built afresh, because squids may have moved since the hits were marked.
    std::vector<Tile> retreatTiles = GetValidRetreatTiles();
    if (Retreat(*squid, retreatTiles)) Drop(squid);
}

bool SquidModule::CanTileBeInked(const Tile& tile) {
    if (tile == Tile::Invalid) return false;
    const Piece* main = tile.Piece();
    // An empty tile fails here too, as the cast of a null piece gives null. GoalPiece is excluded
    // separately, even where it passes as a NormalPiece.
    if (!dynamic_cast<const NormalPiece*>(main) || dynamic_cast<const GoalPiece*>(main)) return false;
    return !tile.FindPiece<PropellerPiece>() && !tile.FindPiece<InkPiece>() && !tile.FindPiece<SquidPiece>();
}

// Tests all six neighbours before going further, then searches from each in turn. That second part
// is depth-first: a tile four steps away through LeftDown can be chosen over one two steps away
// through RightUp.
Tile SquidModule::FindTileToInk(const Tile& origin, int depth, std::unordered_set<int>& tilesTried) const {
    // Depth 3 still tests neighbours, so the search reaches at most four steps from the squid.
    if (depth > 3) return Tile::Invalid;
    for (const Direction dir : sortedDirections) {
        const Tile n = origin.GetNeighbour(dir);
        // The set spares a tile a second test; the loop below may still pass through tiles already
        // tried, to reach those behind them.
        if (!tilesTried.insert(n.Index).second) continue;
        if (CanTileBeInked(n)) return n;
    }
    for (const Direction dir : sortedDirections) {
        const Tile n = origin.GetNeighbour(dir);
        if (n == Tile::Invalid) continue;
        const Tile r = FindTileToInk(n, depth + 1, tilesTried);
        if (r != Tile::Invalid) return r;
    }
    return Tile::Invalid;
}

void SquidModule::SpreadInk(SquidPiece& squid, float delay) {
    GameBoard* board = session ? session->Board() : nullptr;
    if (!board) return;
    std::unordered_set<int> tried;
    const Tile target = FindTileToInk(squid.tile(), 0, tried);
    if (target == Tile::Invalid) return;
    // The ink goes on the board at once, not on landing, so the next squid in the same turn finds
    // this tile taken.
    Piece* ink = board->SpawnPieceAt(target.Index, PieceId::FromString("InkPiece"));
    if (!ink) return;
    engine::Transform* inkTransform = ink->cachedTransform();
    // Hidden until the squid lands on it.
    if (inkTransform) inkTransform->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    squid.SetTileIndex(target.Index);
    runner.Run(WaitAndJump(SquidHandle(squid), target, delay, engine::Ref<engine::Transform>(inkTransform)));
}

void SquidModule::TurnCompleted(LevelSession& levelSession) {
    session = &levelSession;
    // Squids arrive with the endless board's new rows.
    if (levels::KindOf(levelSession.LevelAssetOfSession()) == levels::LevelKind::Endless) FindSquidsAtBoard();
    GameBoard* board = levelSession.Board();
    if (!squidPieces.empty() && board) {
        const int lowest = board->GetLowestRowIndex();
        float delay = 0.0f;
        const std::vector<SquidPiece*> squids = squidPieces;
        for (SquidPiece* squid : squids) {
            if (resolveState && resolveState->IsPieceMarkedForRemoval(squid)) continue;
            // A direct hit costs two turns of ink: the first end of turn makes the squid Stunned,
            // the second makes it Idle with a laugh, and the third spreads again. A cluster hit
            // costs one.
            switch (squid->CurrentState) {
                case SquidPiece::State::Idle:
                    // Limits spreading to the eleven rows nearest the bottom: with the lowest row
                    // at 30, row 20 gives 10 and spreads, row 19 gives 11 and does not.
                    if (squid->TileIndex() >= 0 && lowest - squid->tile().Coord().y < 11) {
                        // Staggers the jumps: the first squid waits 0.1 seconds, the second 0.2.
                        // The delay grows even when SpreadInk finds no tile.
                        delay += 0.1f;
                        SpreadInk(*squid, delay);
                    }
                    break;
                case SquidPiece::State::Stunned:
                    squid->CurrentState = SquidPiece::State::Idle;
                    squid->Laugh();
                    break;
                case SquidPiece::State::DirectHit:
                    squid->CurrentState = SquidPiece::State::Stunned;
                    break;
                case SquidPiece::State::ClusterHit:
                    squid->CurrentState = SquidPiece::State::Idle;
                    squid->Dizzy();
                    break;
                default:
                    break;
            }
        }
        // Without this, cleaning up after the next prediction could bring back a state from before
        // this turn's changes.
        for (SquidPiece* squid : squidPieces) squid->CommitState();
    }
    // The turn is over; its resolve state is not ours to read any more.
    resolveState = nullptr;
}

}  // namespace board
