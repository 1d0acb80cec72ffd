// What a piece may do while it is being hit: queue animations and effects, be removed or replaced, hit other tiles.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/turn/HitMark.h"

namespace board {

// Handed to FWPiece::Hit, one per piece per application. Every delay counts from the current
// hit's time. Coroutines are queued unstarted: the shot simulation drops them without running
// them, so nothing a piece does to the board or the screen belongs outside them.
class IHitResolver {
public:
    virtual ~IHitResolver() = default;

    virtual void QueueAnimation(Fibers::Coroutine func, float delay) = 0;
    // A negative override scores the piece's own PointsForRemoving.
    virtual void MarkForRemoval(float delay, int pointsOverride) = 0;
    virtual void MarkForReplacement(PieceId newId, float delay) = 0;
    // Marks the pieces of `at` for the next round, with this piece as their cause.
    virtual bool MarkHit(Tile at, HitCause cause, float delay) = 0;
    // The mark being applied.
    virtual HitMark Hit() const = 0;
    // Like QueueAnimation, but runs beside the piece's animations without delaying its removal.
    virtual void QueueEffect(Fibers::Coroutine func, float delay) = 0;
};

}  // namespace board
