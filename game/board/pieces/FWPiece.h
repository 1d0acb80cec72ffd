// The game's base of every board, cannon and queue piece: hit reaction, clustering flags, points, pop and spring.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/board/pieces/Piece.h"
#include "game/board/turn/HitMark.h"

namespace board {

class IHitResolver;
class LevelSession;
class ResolveState;

// What clearing a piece does to the level beyond its points; the session applies it. A kind that
// has a rule of its own says so in EffectOfClearing.
struct ClearingEffect {
    // Balls taken from the queue, unless the shield is up.
    int ballsTaken = 0;
    // Balls added to the queue, counted as moves added by game pieces.
    int ballsAdded = 0;
    // Sends the level into its death state, unless the shield is up.
    bool triggersDeath = false;
    // Fills the power cat of the piece's colour at once.
    bool fillsPowerCat = false;
};

// Piece kinds override only what differs from these defaults. The per-frame step runs the
// spring; it touches nothing but the piece's own transform.
class FWPiece : public Piece {
public:
    // Where the spring pulls back to: the local position AlignToTile gave.
    engine::Vector3 restingPos;
    // Local units per second.
    engine::Vector3 velocity;
    // Set by ActivateSpring, which also puts a still piece back on the update pass.
    bool doSpring = false;

    // A tile with such a piece joins clusters but the search does not spread from it.
    virtual bool PreventFurtherClustering() const { return false; }
    // A tile with such a piece never joins a cluster.
    virtual bool PreventClustering() const { return false; }
    // Hits marked on the tile stop at this piece: lower layers are not hit.
    virtual bool BlockHitsOnPiecesUnderneath() const { return false; }
    // Asked when a spring starts, not at each step: a kind whose answer turns false stops its
    // spring (DisableSpring) first, as the squid does before it jumps.
    virtual bool CanMoveBySpring() const { return true; }
    virtual int PointsForRemoving() const { return 10; }
    // Nothing beyond the points.
    virtual ClearingEffect EffectOfClearing() const { return {}; }
    // A cluster hit pops the piece and splashes its neighbours 0.2 s later; a power hit hides and
    // removes it; other causes leave it. Must not draw random numbers or touch the board directly.
    virtual void Hit(IHitResolver& resolver);
    // True when a neighbouring tile's main piece is a SpikePiece.
    virtual bool RemovableAfterClusters() const;
    // Grows to 1.3 in 0.1 s, vanishes with "BubblePopSmoke", waits 0.1 s.
    virtual Fibers::Coroutine AnimatePop();
    // For pieces of the ball queue, the power area and the shot simulation.
    virtual void Initialize(LevelSession& session) { (void)session; }

    void OnSpawned() override;
    void AlignToTile() override;

    board::Tile GetTile() const { return tile(); }
    // Deactivates the object at once.
    Fibers::Coroutine AnimateHide();
    // Removes the piece (0 points, pop) when RemovableAfterClusters.
    void RemoveAfterClustersIfAble(ResolveState& state);
    // Removes the piece (0 points, pop) when its row is at or beyond maxRowsCount (boss levels).
    void RemoveIfAtBottom(ResolveState& state, int maxRowsCount);
    // Pushes the piece away from otherWP (world space) and lets it swing back.
    void ActivateSpring(engine::Vector3 otherWP, float force);
    void DisableSpring() { doSpring = false; }
    // One spring step of dt seconds; pieces at rest or off the board return at once.
    void UpdateFWPiece(float dt);

protected:
    // Steps the spring and, once it is still, rests from the update pass: a kind with an update
    // of its own calls UpdateFWPiece rather than this.
    void Update() override;
    // Spawns a named effect from the context's pool at the piece, on its render layer.
    engine::Transform* SpawnEffectAtPiece(const char* effectName);
    // Removes the piece through a fresh resolver: 0 points, pop animation.
    void RemoveWithPop(ResolveState& state);
    // The default pop with another smoke effect.
    Fibers::Coroutine PopWithEffect(const char* effectName);
};

}  // namespace board
