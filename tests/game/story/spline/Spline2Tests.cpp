// The spline: curves from nodes, evaluation by position, lengths, the rebuild after MakeDirty and
// the straight-segment approximation.
#include "game/story/spline/Spline2.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace story {
namespace {

using engine::Vector2;

constexpr float kTolerance = 1e-4f;

// Sets the nodes without calling MakeDirty: a new spline builds its curves when it is first read.
Spline2 Make(std::vector<Vector2> nodes, bool cyclic = false) {
    Spline2 spline;
    spline.Nodes = std::move(nodes);
    spline.Cyclic = cyclic;
    return spline;
}

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

TEST(Spline2, FewerThanTwoNodesGiveNoCurvesAndEvaluateToTheOrigin) {
    struct Case {
        const char* name;
        std::vector<Vector2> nodes;
        bool cyclic;
    };
    const std::vector<Case> cases = {
        {"no node", {}, false},
        {"no node, closed", {}, true},
        {"one node", {{4, 5}}, false},
        {"one node, closed", {{4, 5}}, true},
    };
    for (const Case& c : cases) {
        Spline2 spline = Make(c.nodes, c.cyclic);
        EXPECT_TRUE(spline.Curves().empty()) << c.name;
        EXPECT_EQ(spline.FullLength(), 0.0f) << c.name;
        EXPECT_EQ(spline.RealLength(), 0.0f) << c.name;
        for (float position : {-1.0f, 0.0f, 2.5f}) ExpectNear(spline.Evaluate(position), {0, 0}, c.name);
        // Filled with values other than the expected ones, so the test shows that the call really
        // writes (0, 0). The 7s below serve the same purpose.
        Vector2 a{9, 9}, b{9, 9};
        spline.EvaluateTwoPositions(1.0f, a, b);
        ExpectNear(a, {0, 0}, c.name);
        ExpectNear(b, {0, 0}, c.name);
        const Spline2::SplineInfo info = spline.EvaluateWithInfo(1.0f);
        ExpectNear(info.position, {0, 0}, c.name);
        EXPECT_EQ(info.curveIndex, 0) << c.name;
        EXPECT_EQ(info.alpha, 0.0f) << c.name;
        EXPECT_EQ(info.curve.Length, 0.0f) << c.name;
        float amount = 7.0f;
        int index = 7;
        // No curve is reported as null, yet both outputs are still set to 0.
        EXPECT_EQ(spline.FindCurve(1.0f, amount, index), nullptr) << c.name;
        EXPECT_EQ(amount, 0.0f) << c.name;
        EXPECT_EQ(index, 0) << c.name;
    }
}

TEST(Spline2, TwoNodesMakeOneStraightCurveWithControlsAtThirds) {
    Spline2 spline = Make({{0, 0}, {3, 0}});
    ASSERT_EQ(spline.Curves().size(), 1u);
    // The tangents of a curve are control points in the spline's space, not directions: for this
    // chord from 0 to 3 they lie at 1 and 2.
    const Spline2::Curve& curve = spline.Curves()[0];
    EXPECT_FLOAT_EQ(curve.Length, 3.0f);
    ExpectNear(curve.StartTangent, {1, 0}, "start control");
    ExpectNear(curve.EndTangent, {2, 0}, "end control");
    ExpectNear(spline.Evaluate(1.5f), {1.5f, 0}, "middle");
    EXPECT_FLOAT_EQ(spline.FullLength(), 3.0f);
    EXPECT_NEAR(spline.RealLength(), 3.0f, kTolerance);
    // Reading the curves has cleared the flag, so later reads don't build again.
    EXPECT_FALSE(spline.isDirty);
}

TEST(Spline2, ThreeNodesClosedMakeThreeCurvesAroundTheTriangle) {
    Spline2 spline = Make({{0, 0}, {3, 0}, {0, 4}}, true);
    ASSERT_EQ(spline.Curves().size(), 3u);
    // FullLength is the sum of the straight chords between nodes, not the length of the bent
    // curve.
    EXPECT_FLOAT_EQ(spline.FullLength(), 3.0f + 5.0f + 4.0f);
    ExpectNear(spline.Curves()[2].Start, {0, 4}, "last curve starts at the last node");
    ExpectNear(spline.Curves()[2].End, {0, 0}, "and closes on the first");
    // Closed, every node is an inner node: the curve passes through each without a corner.
    for (int i = 0; i < 3; ++i) {
        const Spline2::Curve& in = spline.Curves()[static_cast<std::size_t>(i)];
        const Spline2::Curve& out = spline.Curves()[static_cast<std::size_t>((i + 1) % 3)];
        // From the node back to the control before it, and below from the node ahead to the
        // control after it. If the two unit vectors are opposite, the curve has no corner there.
        const Vector2 back = (in.EndTangent - in.End).normalized();
        const Vector2 ahead = (out.StartTangent - out.Start).normalized();
        ExpectNear(back, -ahead, "smooth at node " + std::to_string((i + 1) % 3));
    }
}

TEST(Spline2, PositionsOutsideTheCurveClampToItsEnds) {
    struct Case {
        const char* name;
        std::vector<Vector2> nodes;
        bool cyclic;
        // Where the last curve ends: at the last node when open, at the first again when closed.
        Vector2 lastEnd;
    };
    const std::vector<Case> cases = {
        {"open", {{1, 1}, {4, 1}, {4, 5}}, false, {4, 5}},
        {"closed", {{1, 1}, {4, 1}, {4, 5}}, true, {1, 1}},
    };
    for (const Case& c : cases) {
        Spline2 spline = Make(c.nodes, c.cyclic);
        ExpectNear(spline.Evaluate(-1.0f), c.nodes.front(), std::string(c.name) + " below 0");
        ExpectNear(spline.Evaluate(spline.FullLength() + 1.0f), c.lastEnd, std::string(c.name) + " past the end");
        ExpectNear(spline.Evaluate(spline.FullLength()), c.lastEnd, std::string(c.name) + " at the end");
        // A position that is no number answers the end rather than reading past the curves.
        ExpectNear(spline.Evaluate(std::numeric_limits<float>::quiet_NaN()), c.lastEnd, std::string(c.name) + " NaN");
    }
}

TEST(Spline2, AZeroLengthCurveIsNeverChosenAndLeavesNoNumberlessControls) {
    // The second and third nodes are equal, so the middle curve has length 0 and no direction that
    // could be normalised.
    Spline2 spline = Make({{0, 0}, {2, 0}, {2, 0}, {4, 0}});
    ASSERT_EQ(spline.Curves().size(), 3u);
    EXPECT_EQ(spline.Curves()[1].Length, 0.0f);
    for (const Spline2::Curve& curve : spline.Curves())
        for (Vector2 p : {curve.StartTangent, curve.EndTangent}) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // The equal nodes count as having no direction, so the neighbours end straight at them.
    ExpectNear(spline.Curves()[0].EndTangent, {2.0f - 2.0f / 3.0f, 0}, "control before the pair");
    // A third of the chord of 2 beyond the node at 2.
    ExpectNear(spline.Curves()[2].StartTangent, {2.0f + 2.0f / 3.0f, 0}, "control after the pair");

    // Runs from before the start to beyond the end. Steps of 0.125 are exact in binary, so
    // position 2, where the empty curve lies, is hit precisely.
    for (float position = -0.5f; position < 4.5f; position += 0.125f) {
        float amount = 0.0f;
        int index = -1;
        spline.FindCurve(position, amount, index);
        EXPECT_NE(index, 1) << "at " << position;
        EXPECT_GE(amount, 0.0f);
        EXPECT_LE(amount, 1.0f);
    }
    float amount = 0.0f;
    int index = -1;
    // Position 2 is the end of curve 0, all of curve 1 and the start of curve 2. The answer is the
    // start of the last of these, with an amount of 0.
    spline.FindCurve(2.0f, amount, index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(amount, 0.0f);
    ExpectNear(spline.Evaluate(2.0f), {2, 0}, "at the pair");
}

TEST(Spline2, InnerControlsFollowTheBisectorAThirdOfEachChordAwayAndOpenEndsRunStraight) {
    // A corner at (3, 0) between a chord of 3 along x and one of 6 along y.
    Spline2 spline = Make({{0, 0}, {3, 0}, {3, 6}});
    ASSERT_EQ(spline.Curves().size(), 2u);
    const Spline2::Curve& first = spline.Curves()[0];
    const Spline2::Curve& second = spline.Curves()[1];
    // The chords run along (1, 0) and (0, 1); their sum normalised is (r, r), the direction of the
    // curve at the corner.
    const float r = std::sqrt(0.5f);
    // Gives about (2.29, -0.71): the control goes backwards along the bisector, so it lies below
    // the x axis although no node does.
    ExpectNear(first.EndTangent, Vector2(3, 0) + Vector2(-r, -r) * 1.0f, "before the corner: a third of 3");
    ExpectNear(second.StartTangent, Vector2(3, 0) + Vector2(r, r) * 2.0f, "after the corner: a third of 6");
    ExpectNear(first.StartTangent, {1, 0}, "the open start runs along its chord");
    // A third of 6 back from (3, 6).
    ExpectNear(second.EndTangent, {3, 4}, "the open end runs along its chord");
}

TEST(Spline2, RealLengthIsSampledAtSixtyPointsAfterEachRebuild) {
    Spline2 spline = Make({{0, 0}, {3, 0}, {3, 6}, {8, 2}});
    // The sampling, done by hand: 61 points at steps of FullLength / 59, the last past the end.
    const auto sampled = [&spline](int precision) {
        // Divides by one less than the number of steps taken, so the last step lands beyond the
        // end, is clamped to it and adds no length.
        const float step = spline.FullLength() / static_cast<float>(precision - 1);
        float sum = 0.0f;
        Vector2 previous = spline.Evaluate(0.0f);
        for (int k = 1; k <= precision; ++k) {
            const Vector2 point = spline.Evaluate(step * static_cast<float>(k));
            sum += Vector2::Distance(point, previous);
            previous = point;
        }
        return sum;
    };
    const float sixty = sampled(Spline2::kRealLengthPrecision);
    EXPECT_FLOAT_EQ(spline.RealLength(), sixty);
    // A curve is longer than its chords.
    EXPECT_GT(spline.RealLength(), spline.FullLength());

    // Replaces the stored length by a coarser one, which stays until the next rebuild.
    spline.CalculateRealLength(5);
    EXPECT_FLOAT_EQ(spline.RealLength(), sampled(5));
    EXPECT_NE(spline.RealLength(), sixty);

    // The new last chord, (5, 4), is as long as the old one, (5, -4), so FullLength doesn't
    // change. Only the shape of the bend does, and the sampled length has to show it.
    spline.Nodes.back() = {8, 10};
    spline.MakeDirty();
    // The rebuild returns to the default precision; the 5 asked for above isn't remembered.
    EXPECT_FLOAT_EQ(spline.RealLength(), sampled(Spline2::kRealLengthPrecision));
    EXPECT_NE(spline.RealLength(), sixty);
}

TEST(Spline2, MakeDirtyRaisesItsEventAndTheNextEvaluationRebuilds) {
    Spline2 spline = Make({{0, 0}, {3, 0}});
    ExpectNear(spline.Evaluate(3.0f), {3, 0}, "before");
    std::vector<Spline2*> raised;
    {
        // The subscription lasts as long as this object, so it ends with the block.
        engine::Subscription subscription = spline.WasMadeDirty().Subscribe([&raised](Spline2& s) { raised.push_back(&s); });
        spline.Nodes.push_back({3, 4});
        spline.MakeDirty();
        EXPECT_TRUE(spline.isDirty);
        EXPECT_EQ(raised, std::vector<Spline2*>{&spline});
    }
    // 3 + 4 = 7 is the end of the new chord; without the rebuild the position would be clamped to
    // (3, 0).
    ExpectNear(spline.Evaluate(7.0f), {3, 4}, "after the rebuild");
    EXPECT_FLOAT_EQ(spline.FullLength(), 7.0f);
    spline.MakeDirty();
    EXPECT_EQ(raised.size(), 1u);  // the subscription has gone

    // Lengths rebuild too: a dirty spline never answers the old length.
    spline.Nodes = {{0, 0}, {0, 2}};
    // Setting the flag alone is enough for a rebuild; unlike MakeDirty it is a plain assignment.
    spline.isDirty = true;
    EXPECT_FLOAT_EQ(spline.FullLength(), 2.0f);
}

TEST(Spline2, EvaluationsWithInfoAndASecondPoint) {
    Spline2 spline = Make({{0, 0}, {3, 0}, {3, 4}});
    // The first chord takes 3 of the 4, leaving 1 of the second chord's 4: curve 1 at 0.25.
    const Spline2::SplineInfo info = spline.EvaluateWithInfo(4.0f);
    EXPECT_EQ(info.curveIndex, 1);
    EXPECT_FLOAT_EQ(info.alpha, 0.25f);
    ExpectNear(info.curve.Start, {3, 0}, "its curve");
    ExpectNear(info.position, spline.Evaluate(4.0f), "its point");

    Vector2 pos1, pos2;
    spline.EvaluateTwoPositions(4.0f, pos1, pos2);
    ExpectNear(pos1, spline.Evaluate(4.0f), "the first point");
    const Spline2::Curve& curve = spline.Curves()[1];
    // The step for the second point is added to the fraction within the curve, not to the position
    // along the spline.
    const float t = 0.25f + Spline2::kSecondPointStep;
    // Inter takes both end points first and the two controls after them, not in the order in which
    // they lie along the curve.
    const Vector2 expected{Spline2::Inter(t, curve.Start.x, curve.End.x, curve.StartTangent.x, curve.EndTangent.x),
                           Spline2::Inter(t, curve.Start.y, curve.End.y, curve.StartTangent.y, curve.EndTangent.y)};
    ExpectNear(pos2, expected, "the second point, further in the same curve");
    EXPECT_GT(pos2.y, pos1.y);  // heading up the second chord

    // At 0 and 1 the controls have no weight, so even far-off ones leave the end points exact.
    EXPECT_FLOAT_EQ(Spline2::Inter(0.0f, 2.0f, 5.0f, 9.0f, -9.0f), 2.0f);
    EXPECT_FLOAT_EQ(Spline2::Inter(1.0f, 2.0f, 5.0f, 9.0f, -9.0f), 5.0f);
    // The cubic Bézier at one half: (0 + 3 × 1 + 3 × 2 + 3) / 8 = 1.5.
    EXPECT_FLOAT_EQ(Spline2::Inter(0.5f, 0.0f, 3.0f, 1.0f, 2.0f), 1.5f);
}

TEST(Spline2, GetIndexWrapsIntoTheNodes) {
    const Spline2 three = Make({{0, 0}, {1, 0}, {2, 0}});
    // The remainder in C++ keeps the sign of the dividend: -4 % 3 is -1, which has to be brought
    // up to 2.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}, {-3, 0}, {-4, 2}, {-301, 2}};
    for (auto [i, expected] : cases) EXPECT_EQ(three.GetIndex(i), expected) << i;
    // The smallest int can't be negated without overflow, so the wrap must not rely on that; only
    // the range is checked.
    EXPECT_GE(three.GetIndex(INT_MIN), 0);
    EXPECT_LT(three.GetIndex(INT_MIN), 3);
    const Spline2 none;
    // With no nodes there is nothing to divide by, and the index comes back as given.
    EXPECT_EQ(none.GetIndex(-5), -5);
}

TEST(Spline2, SegmentsApproximateTheCurveByStraightPieces) {
    Spline2 straight = Make({{0, 0}, {3, 0}});
    // Segments aren't built on demand: until CalculateSegments is called the answer is the origin.
    ExpectNear(straight.GetLinearPosition(1.0f), {0, 0}, "no segments yet");
    straight.CalculateSegments(3);
    ASSERT_EQ(straight.Segments().size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const Spline2::Segment& segment = straight.Segments()[static_cast<std::size_t>(k)];
        // Start and end are positions along the spline, here 3 / 3 = 1 apart, while the length is
        // measured between the segment's two points.
        EXPECT_FLOAT_EQ(segment.start, static_cast<float>(k));
        EXPECT_FLOAT_EQ(segment.end, static_cast<float>(k + 1));
        EXPECT_NEAR(segment.length, 1.0f, kTolerance);
    }
    EXPECT_NEAR(straight.SegmentsLength(), 3.0f, kTolerance);
    // Positions before the first segment and beyond the last are clamped to the ends.
    const std::vector<std::pair<float, Vector2>> cases = {{-1.0f, {0, 0}}, {0.0f, {0, 0}}, {1.5f, {1.5f, 0}}, {10.0f, {3, 0}}};
    for (auto [position, expected] : cases) ExpectNear(straight.GetLinearPosition(position), expected, std::to_string(position));
    float amount = 0.0f;
    // Points into the spline's own list of segments, so it shouldn't be kept across another
    // CalculateSegments.
    EXPECT_EQ(straight.FindSegment(1.5f, amount), &straight.Segments()[1]);
    EXPECT_NEAR(amount, 0.5f, kTolerance);

    // On a bend the straight pieces cut the corner: shorter than the sampled length, and each
    // linear position lies on its segment.
    Spline2 bend = Make({{0, 0}, {3, 0}, {3, 6}});
    bend.CalculateSegments(8);
    EXPECT_LT(bend.SegmentsLength(), bend.RealLength());
    const Spline2::Segment& fifth = bend.Segments()[4];
    float before = 0.0f;
    // Linear positions count the lengths of the segments, which on a bend differ from the
    // positions along the spline, so the fifth begins at the sum of the four before it.
    for (int k = 0; k < 4; ++k) before += bend.Segments()[static_cast<std::size_t>(k)].length;
    ExpectNear(bend.GetLinearPosition(before + fifth.length * 0.25f), Vector2::Lerp(fifth.from, fifth.to, 0.25f), "a quarter along");

    // Asking for none drops the eight segments from before, and the answer is the origin again.
    bend.CalculateSegments(0);
    EXPECT_TRUE(bend.Segments().empty());
    EXPECT_EQ(bend.SegmentsLength(), 0.0f);
    ExpectNear(bend.GetLinearPosition(1.0f), {0, 0}, "none asked for");
}

}  // namespace
}  // namespace story
