// Bezier evaluation and the sideways-bent path.
#include "core/fibers/Bezier.h"

namespace Fablewick::Curves {

using engine::Vector3;

namespace {

Vector3 NormalisedOrZero(Vector3 v) {
    const float length = v.magnitude();
    // The threshold keeps coincident points from dividing by zero.
    return length > 0.00001f ? v / length : Vector3::zero();
}

} // namespace

Vector3 Bezier::BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25; they sum to 1 for any t.
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 Bezier::BezierInterpolation(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, float t) {
    return BezierInterpolation(from, controlA, to, t);
}

Vector3 Bezier::CalculateBezierPoint(Vector3 from, Vector3 to, Vector3 controlA, Vector3 controlB, float t) {
    return BezierInterpolation(from, controlA, controlB, to, t);
}

Vector3 Bezier::GetPerpendicularControlPoint(Vector3 from, Vector3 to, float weight, float direction) {
    const Vector3 d = NormalisedOrZero(to - from);
    // Travel along (1, 0, 0) crossed with a forward of (0, 0, 1) gives (0, -1, 0), the right-hand
    // side. Travel parallel to forward gives zero, hence no bend.
    const Vector3 c = NormalisedOrZero(Vector3::Cross(d, Vector3::forward()));
    return c * weight * direction;
}

Vector3 Bezier::CalculateBezierPoint(Vector3 from, Vector3 to, float weight, float direction, float t) {
    const Vector3 c = GetPerpendicularControlPoint(from, to, weight, direction);
    // The offset is added to both ends: from (0, 0, 0) to (4, 0, 0) with an offset of (0, -1, 0),
    // the path passes (2, -0.75, 0) at t = 0.5.
    return BezierInterpolation(from, from + c, to + c, to, t);
}

} // namespace Fablewick::Curves
