/*
 * Turns a list of 2D nodes into cubic Bézier pieces and answers position queries along them. Once
 * the pieces are built, a change to Nodes or Cyclic takes effect only after MakeDirty; the next
 * query then rebuilds them. Queries pass through Locate, which turns a distance in summed chord
 * lengths into a piece and a parameter, and Point, which evaluates that piece. CalculateSegments
 * samples the curve into straight segments, which stay as sampled until it is called again.
 */
#include "game/sidefeatures/dailyquest/spline/DailyQuestSplineInternal.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::DailyQuest {

using engine::Vector2;

namespace {
constexpr float kThird = 0.33333334f;
constexpr int kPrecision = 60;
}  // namespace

// The flag is set before the callback, so a listener that evaluates at once already gets the new
// curve.
void DailyQuestSplineInternal::MakeDirty() {
    isDirty = true;
    if (WasMadeDirty) WasMadeDirty(*this);
}

// Wraps in both directions: with 4 nodes, -1 gives 3 and 5 gives 1. The early return for an empty
// list keeps the loop from running forever.
int DailyQuestSplineInternal::GetIndex(int i) const {
    const int count = static_cast<int>(Nodes.size());
    if (count == 0) return 0;
    while (i < 0) i += count;
    return i % count;
}

// One coordinate of a cubic Bézier. The tangents are control values, not slopes: at mu 0.5 the
// weights are 1/8 for x0 and x1 and 3/8 for each tangent.
float DailyQuestSplineInternal::Inter(float mu, float x0, float x1, float tangent0, float tangent1) {
    const float inv = 1.0f - mu;
    return x0 * inv * inv * inv + 3.0f * tangent0 * inv * inv * mu + 3.0f * tangent1 * inv * mu * mu + x1 * mu * mu * mu;
}

void DailyQuestSplineInternal::CalculateSpline() {
    if (!isDirty) return;
    // Cleared before the work because Evaluate, used below for the real length, calls this method
    // again and would otherwise recurse without end.
    isDirty = false;
    curves.clear();
    fullLength = 0.0f;
    realLength = 0.0f;
    const int n = static_cast<int>(Nodes.size());
    // A closed path has one more piece, from the last node back to the first: 4 nodes give 4
    // pieces, or 3 when open.
    const int count = Cyclic ? n : n - 1;
    if (count <= 0) return;
    auto node = [this](int i) { return Nodes[static_cast<std::size_t>(GetIndex(i))]; };
    for (int k = 0; k < count; ++k) {
        Curve curve;
        curve.Start = node(k);
        curve.End = node(k + 1);
        curve.Length = Vector2::Distance(curve.End, curve.Start);
        fullLength += curve.Length;
        const Vector2 direction = (curve.End - curve.Start).normalized();
        // The first node of an open path has no chord before it, so the control point lies on the
        // chord itself; two nodes thus give a straight line.
        if (!Cyclic && k == 0) curve.StartTangent = curve.Start + (curve.End - curve.Start) * kThird;
        else curve.StartTangent = curve.Start + ((node(k) - node(k - 1)).normalized() + direction).normalized() * (curve.Length * kThird);
        // For nodes (0,0), (3,0), (3,3) the first piece ends with its control point near (2.29,
        // -0.71) and the second starts with one near (3.71, 0.71). They lie opposite each other
        // across (3,0), so the pieces join without a kink.
        if (!Cyclic && k == count - 1) curve.EndTangent = curve.End - (curve.End - curve.Start) * kThird;
        else curve.EndTangent = curve.End + ((node(k + 1) - node(k + 2)).normalized() - direction).normalized() * (curve.Length * kThird);
        curves.push_back(curve);
    }
    Vector2 previous = Evaluate(0.0f);
    // Steps of a 59th of the length, taken 60 times: the last one is clamped to the end and adds
    // practically nothing.
    const float step = fullLength / static_cast<float>(kPrecision - 1);
    for (int i = 0; i < kPrecision; ++i) {
        const Vector2 point = Evaluate(step * static_cast<float>(i + 1));
        realLength += Vector2::Distance(point, previous);
        previous = point;
    }
}

bool DailyQuestSplineInternal::Locate(float position, int& index, float& t) const {
    if (curves.empty()) return false;
    if (position < 0.0f) {
        index = 0;
        t = 0.0f;
        return true;
    }
    if (position >= fullLength) {
        index = static_cast<int>(curves.size()) - 1;
        t = 1.0f;
        return true;
    }
    float start = 0.0f;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const float end = start + curves[i].Length;
        // With chords 2 and 3, position 3.5 gives index 1 and t 0.5. The strict comparison passes
        // over pieces of length 0, so the division below never has a zero divisor.
        if (end > position) {
            index = static_cast<int>(i);
            t = (position - start) / curves[i].Length;
            return true;
        }
        start = end;
    }
    index = static_cast<int>(curves.size()) - 1;
    t = 1.0f;
    return true;
}

Vector2 DailyQuestSplineInternal::Point(const Curve& curve, float t) {
    const float inv = 1.0f - t;
    return curve.Start * (inv * inv * inv) + curve.StartTangent * (3.0f * inv * inv * t) + curve.EndTangent * (3.0f * inv * t * t) +
           curve.End * (t * t * t);
}

Vector2 DailyQuestSplineInternal::Evaluate(float position) {
    CalculateSpline();
    int index = 0;
    float t = 0.0f;
    if (!Locate(position, index, t)) return Vector2::zero();
    return Point(curves[static_cast<std::size_t>(index)], t);
}

void DailyQuestSplineInternal::EvaluateTwoPositions(float position, Vector2& pos1, Vector2& pos2) {
    CalculateSpline();
    int index = 0;
    float t = 0.0f;
    if (!Locate(position, index, t)) {
        pos1 = pos2 = Vector2::zero();
        return;
    }
    pos1 = Point(curves[static_cast<std::size_t>(index)], t);
    // The parameter is not clamped: at the end of the path this point is extrapolated slightly
    // past the last node.
    pos2 = Point(curves[static_cast<std::size_t>(index)], t + 0.001f);
}

DailyQuestSplineInternal::SplineInfo DailyQuestSplineInternal::EvaluateWithInfo(float position) {
    CalculateSpline();
    SplineInfo info;
    int index = 0;
    float t = 0.0f;
    if (!Locate(position, index, t)) return info;
    // A copy, so a later rebuild leaves the returned info intact.
    info.curve = curves[static_cast<std::size_t>(index)];
    info.curveIndex = index;
    info.alpha = t;
    info.position = Point(info.curve, t);
    return info;
}

void DailyQuestSplineInternal::CalculateSegments(int count) {
    segments.clear();
    segmentsLength = 0.0f;
    if (count <= 0) return;
    // The length is read before the first Evaluate could rebuild anything, so the curve must be up
    // to date when this is called.
    const float step = FullLength() / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        Segment segment;
        segment.start = step * static_cast<float>(i);
        segment.end = step * static_cast<float>(i + 1);
        segment.from = Evaluate(segment.start);
        segment.to = Evaluate(segment.end);
        segment.length = Vector2::Distance(segment.to, segment.from);
        segmentsLength += segment.length;
        segments.push_back(segment);
    }
}

// Here position runs along the summed straight lengths, up to SegmentsLength, not FullLength. The
// returned reference lasts only until the segments are calculated again.
const DailyQuestSplineInternal::Segment& DailyQuestSplineInternal::FindSegment(float position, float& amount) const {
    if (segments.empty()) throw std::logic_error("The spline has no segments: calculate them first");
    if (position < 0.0f) {
        amount = 0.0f;
        return segments.front();
    }
    if (position >= segmentsLength) {
        amount = 1.0f;
        return segments.back();
    }
    float start = 0.0f;
    for (const Segment& segment : segments) {
        const float end = start + segment.length;
        if (end > position) {
            amount = (position - start) / segment.length;
            return segment;
        }
        start = end;
    }
    amount = 1.0f;
    return segments.back();
}

Vector2 DailyQuestSplineInternal::GetLinearPosition(float position) const {
    float amount = 0.0f;
    const Segment& segment = FindSegment(position, amount);
    amount = std::clamp(amount, 0.0f, 1.0f);
    return segment.from + (segment.to - segment.from) * amount;
}

}  // namespace VantrelModules::DailyQuest
