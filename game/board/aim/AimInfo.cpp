// Aim directions, their trajectories and horizontal-line crossings.
#include "game/board/aim/AimInfo.h"

#include "engine/scene/Transform.h"
#include "game/board/aim/Trajectory.h"
#include "game/board/setup/GameBoard.h"

#include <cmath>

namespace board {

using engine::Vector2;

// Turns a muzzle and a target into a unit direction and a list of trajectory points in board
// space, and keeps both for later queries. Calculate has to run first: the crossing search and the
// list of valid rays read what it stored.
void AimInfo::Calculate(Vector2 muzzlePosition, Vector2 target, GameBoard& board) {
    Vector2 d = target - muzzlePosition;
    // A target on the muzzle gives a zero vector, hence angle 0: the unturned aim is level and
    // fails IsValidForShot.
    d = d.magnitude() > 1e-5f ? d.normalized() : Vector2();
    float a = std::atan2(d.y, d.x) * 57.29578f;
    if (a < 0.0f) a += 360.0f;
    // A target straight above gives 90 degrees; an offset of 16.18034 makes it 106.18, a direction
    // of about (-0.28, 0.96).
    const float theta = (a + angleOffset) * 0.017453292f;
    direction = Vector2(std::cos(theta), std::sin(theta));
    const engine::Vector3 muzzle(muzzlePosition.x, muzzlePosition.y, 0.0f);
    const engine::Vector3 local = board.Root() ? board.Root()->InverseTransformPoint(muzzle) : muzzle;
    aimOriginInBoardSpace = Vector2(local.x, local.y);
    Tile ignored;
    Trajectory::CalculateTrajectoryHits(board, aimOriginInBoardSpace, direction, ignored, collisionPoints);
}

namespace {

Vector2 CrossingAt(Vector2 a, Vector2 b, float y) {
    const float t = (y - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, y};
}

}  // namespace

bool AimInfo::TryFindIntersectionWithHorizontalLine(float lineYPosition, Vector2& intersectionPoint) const {
    intersectionPoint = Vector2();
    for (int i = static_cast<int>(collisionPoints.size()) - 1; i >= 0; --i) {
        if (collisionPoints[static_cast<std::size_t>(i)].y >= lineYPosition) continue;
        if (i == static_cast<int>(collisionPoints.size()) - 1) return false;
        // The next point was already found at or above the line, so the two heights differ and the
        // division holds.
        intersectionPoint = CrossingAt(collisionPoints[static_cast<std::size_t>(i)], collisionPoints[static_cast<std::size_t>(i) + 1], lineYPosition);
        return true;
    }
    // A level first segment never reaches another height.
    if (collisionPoints.empty() || collisionPoints.front().y == aimOriginInBoardSpace.y) return false;
    // Every point is at or above the line here, so the origin serves as the lower end.
    intersectionPoint = CrossingAt(aimOriginInBoardSpace, collisionPoints.front(), lineYPosition);
    return true;
}

std::vector<AimRay> AimingState::ValidAimRays() const {
    std::vector<AimRay> rays;
    for (const AimInfo& aim : aims)
        if (aim.IsValidForShot()) rays.push_back(AimRay{aim.aimOriginInBoardSpace, aim.direction});
    return rays;
}

}  // namespace board
