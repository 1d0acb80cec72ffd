// Plane geometry of shots: segment against segment, segment against circle, moving circle against circle.
#pragma once

#include "engine/math/Math.h"

namespace board {

struct Intersect2D {
    // Parallel segments never intersect. On a miss the point is (0, 0).
    static bool LineSegmentsIntersect(engine::Vector2 a0, engine::Vector2 a1, engine::Vector2 b0, engine::Vector2 b1,
                                      engine::Vector2& intersectionPoint);
    // 0, 1 or 2 points of the line through point1 and point2 on the circle; unused outputs are NaN.
    // With two points the exit point must lie on the segment; the entry point is not tested.
    static int FindLineCircleIntersections(float cx, float cy, float radius, engine::Vector2 point1, engine::Vector2 point2,
                                           engine::Vector2& intersection1, engine::Vector2& intersection2);
    // The point of the segment's line on the circle nearest to lineStart: for a segment that
    // starts outside and passes the circle, the entry point.
    static bool ClosestCircleLineIntersection(engine::Vector2 lineStart, engine::Vector2 lineEnd, engine::Vector2 circlePos,
                                              float radius, engine::Vector2& intersectPos);
    static double Distance(engine::Vector2 p1, engine::Vector2 p2);
    // Where circle a, moving along moveVector, first touches circle b; computed in double precision.
    static bool MovingCircleToCircleIntersect(engine::Vector2 aCenter, float aRadius, engine::Vector2 bCenter, float bRadius,
                                              engine::Vector2 moveVector, engine::Vector2& collisionPoint);
};

}  // namespace board
