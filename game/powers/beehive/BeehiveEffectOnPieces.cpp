// The bees of a honey-ball shot: who sends them, where they fly, when their targets go and how the camera follows.
#include "game/powers/beehive/BeehiveEffectOnPieces.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/Clusters.h"
#include "game/board/turn/IHitResolver.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/powers/cats/PowerComboStats.h"

#include <algorithm>

namespace powers {

namespace {

// Taken from the tile, so it needs no scene object; the searches and the flight path use these
// coordinates.
engine::Vector3 LocalPosition(const board::GameBoard& board, const board::Piece& piece) {
    return board.GetTilePosition(piece.TileIndex());
}

// Falls back to the tile's board position when the piece has no transform.
engine::Vector3 WorldPosition(const board::GameBoard& board, board::Piece& piece) {
    if (engine::Transform* t = piece.cachedTransform()) return t->position();
    return LocalPosition(board, piece);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The shared search

std::vector<board::FWPiece*> BeeTargetSearch::RemovedPieces(const std::vector<board::HitMark>& hits,
                                                             const board::ResolveState& state) {
    // Keeps the order of the hits and lists a piece once however often it was hit. The order
    // matters: BeeSources gives the first piece the extra bees. The hive piece itself sends none.
    std::vector<board::FWPiece*> pieces;
    for (const board::HitMark& hit : hits) {
        if (!hit.piece || !state.IsPieceMarkedForRemoval(hit.piece)) continue;
        if (hit.piece->TypeName() == BeehiveScript::kBeehivePieceName) continue;
        if (std::find(pieces.begin(), pieces.end(), hit.piece) == pieces.end()) pieces.push_back(hit.piece);
    }
    return pieces;
}

// Marks pieces that are no longer attached and returns only those it marked itself. Pieces marked
// earlier are left out, which lets the predictor undo exactly its own marks.
std::vector<board::Piece*> BeeTargetSearch::MarkFallingPieces(board::GameBoard& board) {
    std::vector<board::Piece*> marked;
    const std::vector<int> clouds = board::Clusters::FindUnattachedClouds(board);
    for (int index : board::Clusters::FindUnattachedTilesSemiOptimized(board, clouds)) {
        board::Piece* piece = board.GetPieceFromTile(index);
        if (!piece || piece->targettedByBee) continue;
        piece->targettedByBee = true;
        marked.push_back(piece);
    }
    return marked;
}

// Each piece appears `multiplier` times, and the first one that many times again. Pieces A, B, C
// with a multiplier of 2 give A A B B C C A A, 8 bees. The multiplier must not be negative because
// of the cast to size_t; callers pass the safe one, which is at least 1.
std::vector<board::FWPiece*> BeeTargetSearch::BeeSources(const std::vector<board::FWPiece*>& pieces, int multiplier) {
    std::vector<board::FWPiece*> sources;
    if (pieces.empty()) return sources;
    for (board::FWPiece* piece : pieces) sources.insert(sources.end(), static_cast<std::size_t>(multiplier), piece);
    sources.insert(sources.end(), static_cast<std::size_t>(multiplier), pieces.front());
    return sources;
}

board::Piece* BeeTargetSearch::FindTarget(board::GameBoard& board, const board::FWPiece& source) {
    // No bee for a colour without a template, nor for a piece that is off the board.
    if (BeehiveScript::GetBee(source.MatchFlag()).empty() || source.TileIndex() < 0) return nullptr;
    const engine::Vector3 at = LocalPosition(board, source);
    return board.GetClosestPieceByColor(source.MatchFlag(), engine::Vector2(at.x, at.y), kPreferableDistance);
}

// ---------------------------------------------------------------------------------------------
// The attack

std::shared_ptr<BeehiveEffectOnPieces> BeehiveEffectOnPieces::Start(board::LevelSession& session,
                                                                    std::shared_ptr<IBeePresenter> bees,
                                                                    std::shared_ptr<IBeeCamera> camera) {
    // Returns null, with nothing changed, when the session has no board or its turn logic is of
    // another type.
    auto* turns = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
    if (!turns || !session.Board()) return nullptr;
    std::shared_ptr<BeehiveEffectOnPieces> effect(new BeehiveEffectOnPieces(session, *turns));
    effect->bees_ = std::move(bees);
    effect->camera_ = std::move(camera);
    // The object holds itself until the attack ends, so the caller may drop the returned pointer.
    // Finish or the end of AfterRoutine must release it.
    effect->keepAlive_ = effect;
    turns->manualPanning = true;
    BeehiveEffectOnPieces* raw = effect.get();
    // The raw pointer adds no further owner; the destructor unsubscribes both handlers. The first
    // shot ends this subscription, so the attack belongs to that shot alone.
    effect->shotSubscription_ = turns->ShotFired().Subscribe([raw](const std::vector<board::TurnLogic::Shot>&, board::ResolveState& state) {
        raw->shotSubscription_.Unsubscribe();
        raw->resolveState = &state;
        raw->hitsSubscription_ =
            state.AllHitsApplied().Subscribe([raw](const std::vector<board::HitMark>& hits) { raw->AllHitsApplied(hits); });
        if (raw->camera_) raw->topMiddleDifference = raw->camera_->TopMiddleDifference();
    });
    return effect;
}

BeehiveEffectOnPieces::~BeehiveEffectOnPieces() { Unsubscribe(); }

void BeehiveEffectOnPieces::Unsubscribe() {
    shotSubscription_.Unsubscribe();
    hitsSubscription_.Unsubscribe();
}

// Ends the attack early. The routines are stopped first, as they use this object, and `self` keeps
// it alive while Finish drops the self-reference.
void BeehiveEffectOnPieces::Stop() {
    std::shared_ptr<BeehiveEffectOnPieces> self = shared_from_this();
    beeFiberRunner.Terminate();
    Unsubscribe();
    if (resolveState && resolveState->PreExecute) resolveState->PreExecute = nullptr;
    if (camera_) camera_->SetManualControl(false);
    Finish();
}

void BeehiveEffectOnPieces::Finish() {
    // After a normal end the flag has already been cleared, and by then a later attack may have
    // set it again, so it is left alone.
    if (!done_) turns_.manualPanning = false;
    done_ = true;
    keepAlive_.reset();
}

void BeehiveEffectOnPieces::AllHitsApplied(const std::vector<board::HitMark>& allHits) {
    hitsSubscription_.Unsubscribe();
    uniquePieces = BeeTargetSearch::RemovedPieces(allHits, *resolveState);
    // Marked before the falling pieces are collected, since that step skips marked ones.
    for (board::FWPiece* piece : uniquePieces) piece->targettedByBee = true;
    BeehiveEffect();
}

void BeehiveEffectOnPieces::BeehiveEffect() {
    if (uniquePieces.empty()) {
        // Held for the call: the self-reference may be the last one.
        std::shared_ptr<BeehiveEffectOnPieces> self = shared_from_this();
        Finish();
        return;
    }
    board::GameBoard& board = *levelSession.Board();
    BeeTargetSearch::MarkFallingPieces(board);
    const int multiplier = levelSession.GetBeehiveConfig().GetSafeBeeCountMultiplier();
    for (board::FWPiece* source : BeeTargetSearch::BeeSources(uniquePieces, multiplier)) beeFiberRunner.Run(BeeRoutine(source));
    // Started after the bees; it waits on the two lists they empty, uniquePieces and targets.
    beeFiberRunner.Run(AfterRoutine());
    // Holds back the resolve by PRE_RESOLVE_DELAY, during which the bees pick their targets and
    // add them to the removals.
    resolveState->PreExecute = [this] { return PreResolveExecute(); };
}

Fibers::Coroutine BeehiveEffectOnPieces::PreResolveExecute() {
    // The resolve state outlives its own PreExecute run; this object may not.
    board::ResolveState* state = resolveState;
    co_yield Fibers::FiberHelper::Wait(PRE_RESOLVE_DELAY);
    state->PreExecute = nullptr;
}

Fibers::Coroutine BeehiveEffectOnPieces::BeeRoutine(board::FWPiece* source) {
    // Puts the search a frame after the start, once BeehiveEffect has set up the whole attack.
    co_yield nullptr;
    board::GameBoard& board = *levelSession.Board();
    board::Piece* target = BeeTargetSearch::FindTarget(board, *source);
    const std::string_view beeTemplate = BeehiveScript::GetBee(source->MatchFlag());
    // Done before the early exit below: AfterRoutine waits for this list to empty, so a source
    // without a target must leave it too. Further bees of the same source find it already gone.
    std::erase(uniquePieces, source);
    auto* targetPiece = dynamic_cast<board::FWPiece*>(target);
    if (beeTemplate.empty() || !targetPiece) co_return;

    const int layer = source->gameObject() ? source->gameObject()->layer() : 0;
    const int bee = bees_ ? bees_->CreateBee(beeTemplate, WorldPosition(board, *source), layer) : -1;
    targets.push_back(target);
    const float targetHeight = WorldPosition(board, *target).y;
    if (targetHeight > maxTargetHeight) {
        if (camera_) camera_->SetManualControl(true);
        maxTargetHeight = targetHeight;
    }
    // There is no yield between the search and this mark, so no other bee's routine runs with the
    // target chosen but unmarked.
    target->targettedByBee = true;
    const engine::Vector3 start = bee >= 0 ? bees_->LocalPosition(bee) : LocalPosition(board, *source);
    const engine::Vector3 destination = LocalPosition(board, *target);
    if (bee >= 0 && destination.x > start.x) bees_->SetMirrored(bee, true);
    const float trackLength = engine::Vector3::Distance(start, destination);
    maxTrackLength = std::max(maxTrackLength, trackLength);

    // The bee arrives as its target pops.
    const float delay = std::max(0.0f, trackLength / kFlightSpeed - PRE_RESOLVE_DELAY);
    // The flight time less PRE_RESOLVE_DELAY, and 0 for a flight shorter than that delay.
    resolveState->CreatePieceResolver(*targetPiece).MarkForRemoval(delay, -1);
    if (board::LevelSessionStats* stats = levelSession.Stats()) stats->GetPowercomboStats().IncrementHoneyBallBeeHit();

    if (bee >= 0) bees_->SetVisible(bee, false);
    co_yield Fibers::FiberHelper::Wait(PRE_RESOLVE_DELAY);
    if (bee >= 0) bees_->SetVisible(bee, true);

    engine::Vector3 position = start;
    float progress = 0.0f;
    // Without a presenter the flight is still timed, so the target stays listed for as long as a
    // visible bee would take. A bee destroyed from outside ends the loop.
    auto exists = [&] { return bee < 0 || bees_->Exists(bee); };
    while (exists() && engine::Vector3::Distance(position, destination) > kArrivalDistance) {
        co_yield nullptr;
        progress += Fibers::Environment().DeltaTime() * kFlightSpeed;
        // The share of the way flown: 1 unit along a track of 4 gives 0.25. The clamp stops a long
        // frame from overshooting the target.
        const float t = trackLength > 0.0f ? std::clamp(progress / trackLength, 0.0f, 1.0f) : 1.0f;
        position = engine::Vector3::Lerp(start, destination, t);
        if (bee >= 0 && bees_->Exists(bee)) bees_->SetLocalPosition(bee, position);
    }
    // Reached however the flight ended; an entry left behind would keep AfterRoutine waiting for
    // good.
    std::erase(targets, target);
    if (bee >= 0 && bees_->Exists(bee)) bees_->Destroy(bee);
}

Fibers::Coroutine BeehiveEffectOnPieces::AfterRoutine() {
    while (!uniquePieces.empty()) co_yield nullptr;
    board::GameBoard& board = *levelSession.Board();
    // By now each source has had a bee look for a target, so the highest target and the longest
    // track can decide the camera's move.
    maxPanTarget = board.GetBoardRowNrInWorldSpace(0) - topMiddleDifference;
    bool cameraMoved = false;
    if (camera_ && camera_->ScreenFraction(maxTargetHeight) > 0.95f) {
        // The pan goes as far as the highest target but no further than the limit: heights of 6
        // and 4 give a y of -4.
        panTarget = engine::Vector3(0.0f, -std::min(maxTargetHeight, maxPanTarget), 0.0f);
        beeFiberRunner.Run(camera_->PanTo(panTarget, maxTrackLength / BEE_SPEED));
        cameraMoved = true;
    }
    while (!targets.empty()) co_yield nullptr;
    co_yield Fibers::FiberHelper::WaitForRealtime(PRE_RESOLVE_DELAY);
    // Goes back only if it was moved here, and finishes before manual control is given up.
    if (cameraMoved) co_yield camera_->MoveToBottom();
    if (camera_) camera_->SetManualControl(false);
    turns_.manualPanning = false;
    done_ = true;
    // This routine runs on the runner the object owns: the last reference goes a frame later.
    Fibers::FiberCtrl::Pool().Run([](std::shared_ptr<BeehiveEffectOnPieces> self) -> Fibers::Coroutine {
        // The parameter lives in the coroutine's frame and so holds the object across this yield;
        // a capture would be lost with the temporary lambda.
        co_yield nullptr;
        self.reset();
    }(std::move(keepAlive_)));
}

}  // namespace powers
