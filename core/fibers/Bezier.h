// Bezier: quadratic and cubic Bezier points, and a cubic path between two points bent sideways.
#pragma once

#include "engine/math/Math.h"

namespace Fablewick::Curves {

struct Bezier {
    using Vector3 = engine::Vector3;

    // `t` is not clamped.
    static Vector3 BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, float t);
    static Vector3 BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, float t);
    static Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, Vector3 controlB, float t);
    // weight × direction along the travel direction turned a quarter clockwise (zero for from == to).
    static Vector3 GetPerpendicularControlPoint(Vector3 from, Vector3 to, float weight, float direction);
    // A positive direction bends the path to the right of the travel direction (y up).
    static Vector3 CalculateBezierPoint(Vector3 from, Vector3 to, float weight, float direction, float t);
};

} // namespace Fablewick::Curves
