// The vocabulary of the hit engine: why a piece is hit, one hit on one piece, one tile hit by a power.
#pragma once

#include "game/board/grid/Tile.h"

namespace board {

class FWPiece;

enum class HitCause : int {
    Unknown = 0,
    PlacedByShot = 1,
    DirectHit = 2,
    Cluster = 3,
    Power = 4,
    ClusterSplash = 5,
};

// `time`: seconds after the start of execution at which the hit's consequences start; it adds up
// the delays along the chain of hits that led to it.
struct HitMark {
    FWPiece* piece = nullptr;
    HitCause cause = HitCause::Unknown;
    // The piece whose hit handling (or landing) made this mark; may be none.
    FWPiece* causedBy = nullptr;
    float time = 0.0f;

    friend bool operator==(const HitMark&, const HitMark&) = default;
};

struct TileHitMark {
    Tile tile;
    float time = 0.0f;
};

}  // namespace board
