// Segment, circle and moving-circle intersections.
#include "game/board/aim/Intersect2D.h"

#include <cmath>
#include <limits>

namespace board {

using engine::Vector2;

// Finds where segments and circles meet, with stateless functions that report a miss through their
// return value. The circle test solves a quadratic along the segment, and
// ClosestCircleLineIntersection picks the nearer of its roots. The moving-circle test works from
// the distance between the centres instead.
bool Intersect2D::LineSegmentsIntersect(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1, Vector2& intersectionPoint) {
    intersectionPoint = Vector2();
    const Vector2 da = a1 - a0;
    const Vector2 db = b1 - b0;
    const float den = da.x * db.y - da.y * db.x;
    if (den == 0.0f) return false;
    // ua and ub are the fractions along a and b. For (0,0)-(0,10) against (-2,5)-(2,5), den is -40
    // and both are 0.5, giving (0,5).
    const float ua = ((a0.y - b0.y) * db.x - (a0.x - b0.x) * db.y) / den;
    // The negated range test also turns away NaN.
    if (!(ua >= 0.0f && ua <= 1.0f)) return false;
    const float ub = (da.x * (a0.y - b0.y) - da.y * (a0.x - b0.x)) / den;
    if (!(ub >= 0.0f && ub <= 1.0f)) return false;
    intersectionPoint = a0 + da * ua;
    return true;
}

int Intersect2D::FindLineCircleIntersections(float cx, float cy, float radius, Vector2 point1, Vector2 point2,
                                             Vector2& intersection1, Vector2& intersection2) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    intersection1 = intersection2 = Vector2(nan, nan);
    const Vector2 d = point2 - point1;
    const Vector2 fromCentre(point1.x - cx, point1.y - cy);
    const float a = Vector2::Dot(d, d);
    const float b = 2.0f * Vector2::Dot(fromCentre, d);
    const float c = Vector2::Dot(fromCentre, fromCentre) - radius * radius;
    const float det = b * b - 4.0f * a * c;
    // a is the squared segment length and the divisor below, so a segment of almost no length
    // counts as a miss.
    if (a <= 1e-7f || det < 0.0f) return 0;
    if (det == 0.0f) {
        intersection1 = point1 + d * (-b / (2.0f * a));
        return 1;
    }
    const float root = std::sqrt(det);
    const float t1 = (-b + root) / (2.0f * a);
    // With a positive, t1 is the larger root, the exit. From (0,0) to (0,10) past a circle of
    // radius 1 at (0,5), t1 is 0.6 and t2 is 0.4.
    if (t1 < 0.0f || t1 > 1.0f) return 0;
    const float t2 = (-b - root) / (2.0f * a);
    intersection1 = point1 + d * t1;
    intersection2 = point1 + d * t2;
    return 2;
}

bool Intersect2D::ClosestCircleLineIntersection(Vector2 lineStart, Vector2 lineEnd, Vector2 circlePos, float radius,
                                                Vector2& intersectPos) {
    intersectPos = Vector2();
    Vector2 i1, i2;
    const int count = FindLineCircleIntersections(circlePos.x, circlePos.y, radius, lineStart, lineEnd, i1, i2);
    if (count == 1) {
        intersectPos = i1;
        return true;
    }
    if (count == 2) {
        intersectPos = (i1 - lineStart).sqrMagnitude() < (i2 - lineStart).sqrMagnitude() ? i1 : i2;
        return true;
    }
    return false;
}

double Intersect2D::Distance(Vector2 p1, Vector2 p2) {
    const double dx = static_cast<double>(p1.x) - p2.x;
    const double dy = static_cast<double>(p1.y) - p2.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Intersect2D::MovingCircleToCircleIntersect(Vector2 aCenter, float aRadius, Vector2 bCenter, float bRadius,
                                                Vector2 moveVector, Vector2& collisionPoint) {
    collisionPoint = Vector2();
    const double vx = static_cast<double>(bCenter.x) - aCenter.x;
    const double vy = static_cast<double>(bCenter.y) - aCenter.y;
    const double dist = std::sqrt(vx * vx + vy * vy);
    const double sumR = static_cast<double>(aRadius) + bRadius;
    const double len = std::sqrt(static_cast<double>(moveVector.x) * moveVector.x + static_cast<double>(moveVector.y) * moveVector.y);
    // Even a head-on move cannot close a gap longer than itself.
    if (dist - sumR > len) return false;
    const double mx = len > 1e-5 ? moveVector.x / len : 0.0;
    const double my = len > 1e-5 ? moveVector.y / len : 0.0;
    // d is how far along the move b's centre lies; zero or less means a is not approaching it.
    const double d = vx * mx + vy * my;
    if (d <= 0.0) return false;
    // f is the squared distance from b's centre to the line of movement.
    const double f = dist * dist - d * d;
    if (f >= sumR * sumR) return false;
    const double t = sumR * sumR - f;
    if (t < 0.0) return false;
    // s is the travel until the circles touch: with both radii 1 and b 10 ahead, t is 4 and s is
    // 8.
    const double s = d - std::sqrt(t);
    if (len < s) return false;
    // The result is a's centre at the moment of touching, not the contact point between the
    // circles.
    collisionPoint = Vector2(static_cast<float>(aCenter.x + mx * s), static_cast<float>(aCenter.y + my * s));
    return true;
}

}  // namespace board
