#include "game/presentation/level/cannon/LandingMarker.h"

#include "game/board/grid/Board.h"
#include "game/board/grid/Tile.h"

namespace cannonview {

engine::Vector3 LandingMarkerPosition(board::Board& board, const board::AimInfo& mainAim, bool aiming, bool followBounces) {
    if (!aiming || board.Root() == nullptr)
        return kMarkerAway;
    const int points = static_cast<int>(mainAim.collisionPoints.size());
    if (!MarkerShowsLanding(points, followBounces))
        return kMarkerAway;
    // A fresh resolve state has nothing pending, so a free tile is one that holds no piece.
    const board::Tile tile = board.GetClosest(mainAim.collisionPoints.back(), board.TileSize(),
                                              [&](const board::Tile& candidate) { return !board.IsTileOccupied(candidate.Index); });
    if (tile.Board() == nullptr || tile.Index < 0)
        return kMarkerAway;
    return tile.WorldPosition();
}

}  // namespace cannonview
