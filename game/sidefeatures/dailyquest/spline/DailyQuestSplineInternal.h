// The curve through the daily quest map's nodes: one cubic Bézier piece per pair of neighbouring
// nodes, whose inner control points leave each node along the bisector of its two chords, a
// third of the piece's chord away. Positions along it are measured in chord lengths.
#pragma once

#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace VantrelModules::DailyQuest {

class DailyQuestSplineInternal {
public:
    struct Curve {
        engine::Vector2 Start, StartTangent, End, EndTangent;
        float Length = 0.0f;  // the chord
    };
    struct Segment {
        engine::Vector2 from, to;
        float start = 0.0f, end = 0.0f, length = 0.0f;
    };
    struct SplineInfo {
        engine::Vector2 position;
        Curve curve;
        int curveIndex = 0;
        float alpha = 0.0f;
    };

    std::vector<engine::Vector2> Nodes;
    bool Cyclic = false;
    std::function<void(DailyQuestSplineInternal&)> WasMadeDirty;

    void MakeDirty();
    // Rebuilds the curves when dirty.
    void CalculateSpline();
    // (0, 0) without curves.
    engine::Vector2 Evaluate(float position);
    void EvaluateTwoPositions(float position, engine::Vector2& pos1, engine::Vector2& pos2);
    SplineInfo EvaluateWithInfo(float position);
    void CalculateSegments(int count);
    const Segment& FindSegment(float position, float& amount) const;
    engine::Vector2 GetLinearPosition(float position) const;
    int GetIndex(int i) const;
    static float Inter(float mu, float x0, float x1, float tangent0, float tangent1);

    float FullLength() const { return fullLength; }
    float RealLength() const { return realLength; }
    float SegmentsLength() const { return segmentsLength; }
    const std::vector<Curve>& Curves() const { return curves; }

private:
    // The curve holding `position` and the parameter within it; false without curves.
    bool Locate(float position, int& index, float& t) const;
    static engine::Vector2 Point(const Curve& curve, float t);

    bool isDirty = true;
    std::vector<Curve> curves;
    float fullLength = 0.0f;
    float realLength = 0.0f;
    std::vector<Segment> segments;
    float segmentsLength = 0.0f;
};

}  // namespace VantrelModules::DailyQuest
