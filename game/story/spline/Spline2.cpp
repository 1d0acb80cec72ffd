// The spline's curves from its nodes, their evaluation by position, the sampled length and the
// straight-segment approximation.
#include "game/story/spline/Spline2.h"

#include <cstddef>

namespace story {

namespace {

using engine::Vector2;

// Lengths up to this count as zero, which keeps Normalise and the chord directions from dividing
// by almost nothing.
constexpr float kNormaliseFloor = 0.00001f;

// A direction of length 1, or (0, 0) for one too short to have a direction.
Vector2 Normalise(Vector2 v) {
    const float length = v.magnitude();
    return length > kNormaliseFloor ? v / length : Vector2::zero();
}

}  // namespace

// Has to follow a change to the nodes, since the curves are rebuilt only while the flag is set.
// The flag goes up before the event, so a handler that evaluates the spline already gets the new
// shape.
void Spline2::MakeDirty() {
    isDirty = true;
    wasMadeDirty_(*this);
}

// Rebuilds on demand: the evaluating methods and the length getters come through here, so many
// node changes cost one rebuild at the next read.
void Spline2::CalculateSpline() {
    if (!isDirty) return;
    // Cleared first: the length measurement below evaluates the spline.
    isDirty = false;
    curves.clear();
    fullLength = 0.0f;
    realLength = 0.0f;
    // Signed, so that i - 1 below can be negative and be wrapped by GetIndex.
    const int n = static_cast<int>(Nodes.size());
    // A single node makes no curve, closed or not: a closed one would be a point of length 0.
    const int count = n < 2 ? 0 : (Cyclic ? n : n - 1);
    if (count <= 0) return;
    curves.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Curve& curve = curves[static_cast<std::size_t>(i)];
        curve.Start = Nodes[static_cast<std::size_t>(i)];
        // On a closed spline the last curve ends at node 0; on an open one i + 1 is always a valid
        // node.
        curve.End = Nodes[static_cast<std::size_t>(Cyclic ? GetIndex(i + 1) : i + 1)];
        const Vector2 chord = curve.End - curve.Start;
        curve.Length = chord.magnitude();
        // Positions are measured in this sum of straight chords, not along the bent curves. Equal
        // steps in position therefore need not be equal distances on the curve.
        fullLength += curve.Length;
        const Vector2 u = curve.Length > kNormaliseFloor ? chord / curve.Length : Vector2::zero();

        const bool first = !Cyclic && i == 0;
        const bool last = !Cyclic && i == count - 1;
        // Open ends run straight along their chord; inner nodes take the bisector of the two chords.
        if (first) {
            curve.StartTangent = curve.Start + chord / 3.0f;
        } else {
            const Vector2 previous = Nodes[static_cast<std::size_t>(GetIndex(i - 1))];
            // Adds the unit directions into and out of the node. For (0,0), (3,0), (3,3) the
            // second curve leaves (3,0) along (0.707, 0.707), giving a control point at (3.707,
            // 0.707). If the path turns straight back the sum is zero and the control point falls
            // on the node.
            const Vector2 d = Normalise(Normalise(curve.Start - previous) + u);
            curve.StartTangent = curve.Start + d * curve.Length / 3.0f;
        }
        if (last) {
            curve.EndTangent = curve.End - chord / 3.0f;
        } else {
            const Vector2 next = Nodes[static_cast<std::size_t>(GetIndex(i + 2))];
            // The mirror image of the start case: it points backwards along the same bisector, so
            // two curves meeting at a node share a tangent line and join without a corner. In the
            // same example the first curve's control point is (2.293, -0.707).
            const Vector2 e = Normalise(Normalise(curve.End - next) - u);
            curve.EndTangent = curve.End + e * curve.Length / 3.0f;
        }
    }
    CalculateRealLength(kRealLengthPrecision);
}

// Turns a position into a curve and a fraction within it. With two chords of length 3, position
// 4.5 gives curve 1 and amount 0.5. Positions outside the range stick to the nearest end. The
// pointer leads into curves and is invalid after the next rebuild.
const Spline2::Curve* Spline2::FindCurve(float position, float& amount, int& curveIndex) {
    CalculateSpline();
    amount = 0.0f;
    curveIndex = 0;
    if (curves.empty()) return nullptr;
    if (position < 0.0f) return &curves.front();
    if (!(position < fullLength)) {  // also a position that is no number
        amount = 1.0f;
        curveIndex = static_cast<int>(curves.size()) - 1;
        return &curves.back();
    }
    float sum = 0.0f;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const float before = sum;
        sum += curves[i].Length;
        if (position < sum) {
            // The division is sound: position is at least before and less than sum, so this chord
            // has a length above zero. Curves of zero length are skipped by the same test.
            amount = (position - before) / curves[i].Length;
            curveIndex = static_cast<int>(i);
            return &curves[i];
        }
    }
    // Only reached when the running sum rounds below fullLength; the end is the answer then.
    amount = 1.0f;
    curveIndex = static_cast<int>(curves.size()) - 1;
    return &curves.back();
}

Vector2 Spline2::Bezier(const Curve& curve, float t) {
    const float s = 1.0f - t;
    return curve.Start * (s * s * s) + curve.StartTangent * (3.0f * s * s * t) + curve.EndTangent * (3.0f * s * t * t) +
           curve.End * (t * t * t);
}

// The same weights as Bezier, for a single coordinate. The end values come before the two control
// values in the arguments; at mu = 0.5 the ends weigh 1/8 each and the controls 3/8 each.
float Spline2::Inter(float mu, float a, float b, float tangent0, float tangent1) {
    const float s = 1.0f - mu;
    return a * (s * s * s) + tangent0 * (3.0f * s * s * mu) + tangent1 * (3.0f * s * mu * mu) + b * (mu * mu * mu);
}

Vector2 Spline2::Evaluate(float position) {
    float amount = 0.0f;
    int index = 0;
    const Curve* curve = FindCurve(position, amount, index);
    return curve ? Bezier(*curve, amount) : Vector2::zero();
}

void Spline2::EvaluateTwoPositions(float position, Vector2& pos1, Vector2& pos2) {
    float amount = 0.0f;
    int index = 0;
    const Curve* curve = FindCurve(position, amount, index);
    if (!curve) {
        pos1 = pos2 = Vector2::zero();
        return;
    }
    pos1 = Bezier(*curve, amount);
    // Stays on the same curve and is not limited to 1, so near a curve's end the second point lies
    // on that curve's extension, not on the next curve.
    pos2 = Bezier(*curve, amount + kSecondPointStep);
}

Spline2::SplineInfo Spline2::EvaluateWithInfo(float position) {
    SplineInfo info;
    const Curve* curve = FindCurve(position, info.alpha, info.curveIndex);
    if (!curve) return SplineInfo{};
    info.curve = *curve;
    info.position = Bezier(*curve, info.alpha);
    return info;
}

// Adds up straight distances between samples, so a bent curve measures slightly short; a higher
// precision brings it closer.
void Spline2::CalculateRealLength(int precision) {
    CalculateSpline();
    realLength = 0.0f;
    if (curves.empty()) return;
    // At least two, since the step divides by precision - 1.
    if (precision < 2) precision = 2;
    const float step = fullLength / static_cast<float>(precision - 1);
    Vector2 previous = Evaluate(0.0f);
    // Runs one step past the end on purpose of rounding: with a length of 6 and precision 3 the
    // samples are at 3, 6 and 9. The last is held at the end, so it adds only what rounding left
    // over.
    for (int k = 1; k <= precision; ++k) {
        const Vector2 point = Evaluate(step * static_cast<float>(k));
        realLength += Vector2::Distance(point, previous);
        previous = point;
    }
}

// Splits the spline into pieces of equal chord position and stores their straight lengths.
// Rebuilding the curves doesn't refresh them, so this must be called again after the nodes change.
// A count of zero or less leaves no segments.
void Spline2::CalculateSegments(int segmentsCount) {
    segments.clear();
    segmentsLength = 0.0f;
    if (segmentsCount <= 0) return;
    const float step = FullLength() / static_cast<float>(segmentsCount);
    segments.reserve(static_cast<std::size_t>(segmentsCount));
    Vector2 from = Evaluate(0.0f);
    for (int k = 0; k < segmentsCount; ++k) {
        Segment segment;
        segment.start = step * static_cast<float>(k);
        segment.end = step * static_cast<float>(k + 1);
        segment.from = from;
        segment.to = Evaluate(segment.end);
        segment.length = Vector2::Distance(segment.to, segment.from);
        segmentsLength += segment.length;
        segments.push_back(segment);
        from = segment.to;
    }
}

// Here position runs from 0 to segmentsLength, the sum of the straight pieces. It is not the scale
// of a segment's start and end, which are positions for Evaluate.
const Spline2::Segment* Spline2::FindSegment(float position, float& amount) const {
    amount = 0.0f;
    if (segments.empty()) return nullptr;
    if (position < 0.0f) return &segments.front();
    if (!(position < segmentsLength)) {
        amount = 1.0f;
        return &segments.back();
    }
    float sum = 0.0f;
    for (const Segment& segment : segments) {
        const float before = sum;
        sum += segment.length;
        if (position < sum) {
            amount = (position - before) / segment.length;
            return &segment;
        }
    }
    amount = 1.0f;
    return &segments.back();
}

// Moves evenly along the straight pieces, which Evaluate does not do along the curve. It reads the
// segments as last calculated and gives (0, 0) when there are none.
Vector2 Spline2::GetLinearPosition(float position) const {
    float amount = 0.0f;
    const Segment* segment = FindSegment(position, amount);
    return segment ? Vector2::Lerp(segment->from, segment->to, amount) : Vector2::zero();
}

int Spline2::GetIndex(int i) const {
    const int n = static_cast<int>(Nodes.size());
    if (n == 0) return i;
    // As adding n until it is not negative would, in one step (and without overflow at the minimum).
    if (i < 0) i = n - 1 - (-(i + 1) % n);
    return i % n;
}

float Spline2::FullLength() {
    CalculateSpline();
    return fullLength;
}

float Spline2::RealLength() {
    CalculateSpline();
    return realLength;
}

const std::vector<Spline2::Curve>& Spline2::Curves() {
    CalculateSpline();
    return curves;
}

}  // namespace story
