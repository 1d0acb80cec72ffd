// Where the aiming aid's marker goes: on the free tile where the main aim will land, or out of
// sight.
#pragma once

#include "game/board/aim/AimInfo.h"

#include "engine/math/Math.h"

namespace board {
class Board;
}

namespace cannonview {

// Where the marker is put away while it shows nothing.
inline constexpr engine::Vector3 kMarkerAway{0.0f, -1000.0f, 0.0f};

// Only a straight aim shows where it lands, unless the tracer follows bounces (super aim, the
// honey ball in hand).
constexpr bool MarkerShowsLanding(int collisionPoints, bool followBounces) {
    return collisionPoints >= 1 && (collisionPoints == 1 || followBounces);
}

// The world position of the tile with no piece that lies closest to the main aim's last collision
// point (board space) within one tile size; kMarkerAway when the marker shows nothing or no tile
// qualifies. A board without a root shows nothing.
engine::Vector3 LandingMarkerPosition(board::Board& board, const board::AimInfo& mainAim, bool aiming, bool followBounces);

}  // namespace cannonview
