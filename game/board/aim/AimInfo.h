// One aim ray of a shot with its trajectory, and the set of aims fired together.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace board {

class GameBoard;

class AimInfo {
public:
    explicit AimInfo(float angleOffset = 0.0f) : angleOffset(angleOffset) {}

    // Aims from the muzzle (world space) at the target, turned by angleOffset, and traces the
    // trajectory in board space. The board root is only translated and scaled uniformly, so the
    // world direction serves in board space unchanged.
    void Calculate(engine::Vector2 muzzlePosition, engine::Vector2 target, GameBoard& board);
    // Shots must climb: at least 0.2 upwards in the unit direction.
    bool IsValidForShot() const { return direction.y >= 0.2f; }
    // Where the trajectory crosses y = lineYPosition last going down the list of points; false
    // when the last point itself lies below the line or there are no points.
    bool TryFindIntersectionWithHorizontalLine(float lineYPosition, engine::Vector2& intersectionPoint) const;

    float angleOffset = 0.0f;
    engine::Vector2 direction;
    std::vector<engine::Vector2> collisionPoints;
    engine::Vector2 aimOriginInBoardSpace;
};

struct AimRay {
    engine::Vector2 origin;
    engine::Vector2 direction;
};

// Never empty: the main aim (offset 0) comes first and stays. A three-way shot adds
// -16.18034 and +16.18034.
class AimingState {
public:
    static constexpr float kThreeWayAngle = 16.18034f;

    AimingState() : aims{AimInfo(0.0f)} {}

    // Back to the main aim alone.
    void Clear() { aims.resize(1); }
    std::vector<AimInfo>& Aims() { return aims; }
    const std::vector<AimInfo>& Aims() const { return aims; }
    AimInfo& Main() { return aims.front(); }
    const AimInfo& Main() const { return aims.front(); }
    std::vector<AimRay> ValidAimRays() const;

    std::vector<AimInfo> aims;
};

}  // namespace board
