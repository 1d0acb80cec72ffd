// Hit reactions of chains, locks and ink.
#include "game/board/pieces/ChainPieces.h"

#include "engine/scene/Transform.h"
#include "game/board/grid/Board.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/turn/IHitResolver.h"
#include "runtime/util/random/IRandom.h"

namespace board {

namespace {

// Turns hits into queued animations and removals, all through the resolver. A lock starts a chain
// reaction: it walks both ways along its line and marks a delayed power hit on each linked tile,
// and the chains there break when their own Hit accepts that mark. Ink answers hits by itself and
// spreads nothing. The lock's flag is the one state kept between hits, so it has to be cleared
// before the lock can trigger again.
int NormalisedDegrees(int degrees) { return ((degrees % 360) + 360) % 360; }

}  // namespace

void ChainPiece::AfterBoardSetup(board::Board&) {
    if (!sprite) return;
    const float tilt = (PieceContext::Current().Cosmetic().GetNextFloat() - 0.5f) * 10.0f;
    sprite->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, tilt));
}

void ChainPiece::Hit(IHitResolver& resolver) {
    const HitMark hit = resolver.Hit();
    if (hit.cause != HitCause::Power) return;
    // A cast of null gives null, so a power hit with no causing piece leaves the chain in place
    // too.
    if (!dynamic_cast<ChainPiece*>(hit.causedBy) && !dynamic_cast<LockPiece*>(hit.causedBy)) return;
    resolver.MarkForRemoval(0.0f, -1);
    resolver.QueueAnimation(AnimatePop(), 0.0f);
}

void LockPiece::SpawnedByBoard(board::Board&) { hasTriggered = false; }

void LockPiece::OnSpawned() {
    FWPiece::OnSpawned();
    hasTriggered = false;
}

void LockPiece::Hit(IHitResolver& resolver) {
    const HitCause cause = resolver.Hit().cause;
    if (cause != HitCause::Cluster && cause != HitCause::Power) return;
    // Tested after the cause, so a splash or direct hit does not use up the one trigger.
    if (hasTriggered) return;
    hasTriggered = true;
    const board::Board* owner = Board();
    if (owner) {
        const board::Direction dir = owner->Topology().ApproximateFromAngle(static_cast<float>(Direction()));
        BreakNeighboorChain(GetTile(), dir, resolver, 1);
        // Both walks start at step 1, so links equally far from the lock break together.
        BreakNeighboorChain(GetTile(), dir.Opposite(), resolver, 1);
    }
    resolver.QueueAnimation(AnimatePop(), 0.0f);
    resolver.MarkForRemoval(0.0f, -1);
}

void LockPiece::BreakNeighboorChain(Tile origin, board::Direction dir, IHitResolver& resolver, int step) {
    // A straight walk, one tile per link, ends at the board's edge or the first tile without a
    // chain along the line.
    for (Tile current = origin;; ++step) {
        const Tile neighbour = current.GetNeighbour(dir);
        bool linked = false;
        for (board::Piece* piece : neighbour.Pieces()) {
            auto* chain = dynamic_cast<ChainPiece*>(piece);
            if (!chain) continue;
            // Brings negative and over-full turns into 0 to 359 before comparing: -90 becomes 270,
            // 450 becomes 90.
            const int degrees = NormalisedDegrees(chain->Direction());
            if (degrees == dir.Value || degrees == dir.Opposite().Value) {
                linked = true;
                break;
            }
        }
        if (!linked) return;
        // The first link is hit after 0.4 s, the third after 1.2 s.
        resolver.MarkHit(neighbour, HitCause::Power, static_cast<float>(step) * kSecondsPerLink);
        current = neighbour;
    }
}

void InkPiece::Hit(IHitResolver& resolver) {
    const HitCause cause = resolver.Hit().cause;
    if (cause != HitCause::DirectHit && cause != HitCause::Power && cause != HitCause::ClusterSplash) return;
    resolver.QueueAnimation(AnimatePop(), 0.0f);
    resolver.MarkForRemoval(0.0f, -1);
}

}  // namespace board
