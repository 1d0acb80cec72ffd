// Spline2: a smooth curve of cubic Bezier pieces through ordered 2D nodes, open or closed,
// evaluated by a position measured along it.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"

#include <vector>

namespace story {

// Positions are measured in chord lengths: each piece covers its own chord |End - Start| of the
// position range, and within a piece the Bezier parameter grows linearly with the position. For
// motion at nearly even speed, build the straight-segment approximation (CalculateSegments) and
// read GetLinearPosition instead.
//
// The curves are rebuilt from Nodes and Cyclic on the next evaluation (or length query) after
// isDirty was set; whoever changes the nodes calls MakeDirty(). Fewer than two nodes give no
// curves, and then every evaluation answers (0, 0) and every length 0. Not copyable (its event
// holds subscriptions); movable.
class Spline2 {
public:
    // One cubic Bezier piece. The tangents are the inner control points, not directions.
    struct Curve {
        engine::Vector2 Start;
        engine::Vector2 StartTangent;
        engine::Vector2 End;
        engine::Vector2 EndTangent;
        float Length = 0.0f;  // the chord |End - Start|
    };
    // One straight piece of the equal-step approximation; start and end are positions on the spline.
    struct Segment {
        engine::Vector2 from;
        engine::Vector2 to;
        float start = 0.0f;
        float end = 0.0f;
        float length = 0.0f;  // |to - from|
    };
    struct SplineInfo {
        engine::Vector2 position;
        Curve curve;
        int curveIndex = 0;
        float alpha = 0.0f;  // the Bezier parameter within the curve
    };

    static constexpr int kRealLengthPrecision = 60;
    // How far past the position, in a curve's parameter, EvaluateTwoPositions takes its second point.
    static constexpr float kSecondPointStep = 0.001f;

    Spline2() = default;
    Spline2(Spline2&&) = default;
    Spline2& operator=(Spline2&&) = default;

    std::vector<engine::Vector2> Nodes;
    // Closes the curve from the last node back to the first.
    bool Cyclic = false;
    bool isDirty = true;

    // Raised by MakeDirty with the spline.
    engine::EventView<Spline2&> WasMadeDirty() { return wasMadeDirty_; }
    void MakeDirty();

    // Rebuilds the curves when dirty (and clears the flag), then measures the real length with
    // kRealLengthPrecision samples.
    void CalculateSpline();

    // The point at a position; below 0 the first node, at or past FullLength the last curve's end.
    engine::Vector2 Evaluate(float position);
    // The point at the position and the point kSecondPointStep further in the same curve's
    // parameter (so pos2 - pos1 gives the direction); both (0, 0) without curves.
    void EvaluateTwoPositions(float position, engine::Vector2& pos1, engine::Vector2& pos2);
    // Every field zero or empty without curves.
    SplineInfo EvaluateWithInfo(float position);

    // The curve a position falls in, with the amount (0 to 1) along it; null (amount and index 0)
    // without curves. Below 0: curve 0 at 0. At or past FullLength, or a position that is no
    // number: the last curve at 1. A curve of length 0 is never chosen by the walk.
    const Curve* FindCurve(float position, float& amount, int& curveIndex);

    // `segmentsCount` straight segments of equal position steps (none for a count of 0 or less).
    // Built on request: a later MakeDirty leaves them as they are until this is called again.
    void CalculateSegments(int segmentsCount);
    // The segment a position, measured in straight segment lengths, falls in, as FindCurve walks
    // the curves; null (amount 0) without segments.
    const Segment* FindSegment(float position, float& amount) const;
    // Linear between the found segment's ends, the amount clamped to [0, 1]; (0, 0) without segments.
    engine::Vector2 GetLinearPosition(float position) const;

    // The node index wrapped into [0, n - 1]; i itself without nodes.
    int GetIndex(int i) const;
    // The cubic Bezier formula on single floats: a the start, b the end, the tangents the controls.
    static float Inter(float mu, float a, float b, float tangent0, float tangent1);
    // Sums the distances between `precision` + 1 points taken at steps of FullLength / (precision - 1),
    // the last lying past the end; a precision below 2 counts as 2.
    void CalculateRealLength(int precision);

    // The sum of the curves' chord lengths; rebuilds first when dirty.
    float FullLength();
    // The length sampled along the curve; rebuilds first when dirty.
    float RealLength();
    float SegmentsLength() const { return segmentsLength; }
    // Rebuilds first when dirty.
    const std::vector<Curve>& Curves();
    const std::vector<Segment>& Segments() const { return segments; }

private:
    static engine::Vector2 Bezier(const Curve& curve, float t);

    engine::Event<Spline2&> wasMadeDirty_;
    std::vector<Curve> curves;
    float fullLength = 0.0f;
    float realLength = 0.0f;
    std::vector<Segment> segments;
    float segmentsLength = 0.0f;
};

}  // namespace story
