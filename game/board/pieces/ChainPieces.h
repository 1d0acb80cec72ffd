// The attachments that lie over a tile's main piece: chains and their locks, ink, propellers.
#pragma once

#include "game/board/grid/Direction.h"
#include "game/board/pieces/FWPiece.h"

namespace engine {
class Transform;
}

namespace board {

// Holds the piece under it: blocks hits to it and keeps its tile out of clusters. Only a lock's
// chain reaction (a power hit caused by a lock or a chain) breaks it.
class ChainPiece : public FWPiece {
    BOARD_PIECE_CLASS(ChainPiece)
    int TileLayer() const override { return 1; }
    bool IsAttachment() const override { return true; }
    bool IsRotatable() const override { return true; }
    bool PreventClustering() const override { return true; }
    bool BlockHitsOnPiecesUnderneath() const override { return true; }
    // Tilts the picture a little (cosmetic stream) so chains do not look stamped.
    void AfterBoardSetup(board::Board& board) override;
    void Hit(IHitResolver& resolver) override;

    // The picture's transform; not owned.
    engine::Transform* sprite = nullptr;
};

// Lies along a line of chains; a cluster or power hit breaks it and, 0.4 s per link, the chain
// links along its line in both directions.
class LockPiece : public FWPiece {
    BOARD_PIECE_CLASS(LockPiece)
    int TileLayer() const override { return 1; }
    bool IsAttachment() const override { return true; }
    bool IsRotatable() const override { return true; }
    bool PreventFurtherClustering() const override { return true; }
    bool BlockHitsOnPiecesUnderneath() const override { return false; }
    void SpawnedByBoard(board::Board& board) override;
    void OnSpawned() override;
    void PostPredictionCleanup() override { hasTriggered = false; }
    void Hit(IHitResolver& resolver) override;

    // Marks the chain on the neighbour in `dir` (when it lies along dir) with a power hit step ×
    // 0.4 s later, and goes on from there.
    void BreakNeighboorChain(Tile origin, board::Direction dir, IHitResolver& resolver, int step);

    // Set by the first hit of a resolve, so a lock hit twice breaks its chains once; cleared on
    // spawn and after each shot prediction.
    bool hasTriggered = false;

    static constexpr float kSecondsPerLink = 0.4f;
};

// Squid ink over everything on its tile: direct, power and splash hits wash it off; the same hit
// also reaches the piece underneath.
class InkPiece : public FWPiece {
    BOARD_PIECE_CLASS(InkPiece)
    int TileLayer() const override { return 2; }
    bool IsAttachment() const override { return true; }
    bool IsRotatable() const override { return false; }
    bool PreventClustering() const override { return true; }
    bool BlockHitsOnPiecesUnderneath() const override { return false; }
    void Hit(IHitResolver& resolver) override;
    Fibers::Coroutine AnimatePop() override { return PopWithEffect("SquidLandEffect"); }
    void BreakNeighboorChain(Tile, board::Direction, IHitResolver&, int) {}
};

// Keeps its piece afloat; the floater search and the falling animation treat it apart.
class PropellerPiece : public FWPiece {
    BOARD_PIECE_CLASS(PropellerPiece)
    int TileLayer() const override { return 1; }
    bool IsAttachment() const override { return true; }
};

}  // namespace board
