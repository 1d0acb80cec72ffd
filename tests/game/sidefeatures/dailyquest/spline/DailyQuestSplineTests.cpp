// The daily quest's path: control points along the bisectors, lengths in chords, the ribbon and
// the straight quads, and which children count as nodes.
#include "game/sidefeatures/dailyquest/spline/DailyQuestSpline.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace DQ = VantrelModules::DailyQuest;
using engine::Vector2;
using engine::Vector3;

// For values worked out through the curve's points; lengths taken straight from the chords are
// compared to within float rounding.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Builds the curve from plain points, with no scene or components, so these tests cover the
// geometry alone.
DQ::DailyQuestSplineInternal Through(std::vector<Vector2> nodes) {
    DQ::DailyQuestSplineInternal spline;
    spline.Nodes = std::move(nodes);
    spline.CalculateSpline();
    return spline;
}

TEST(DailyQuestSplineInternalTest, TwoNodesMakeAStraightCurveMeasuredInChords) {
    auto spline = Through({{0, 0}, {3, 0}});
    ASSERT_EQ(spline.Curves().size(), 1u);
    // The tangents are control points in the path's own space, not directions: a third and two
    // thirds of the way along a chord of length 3.
    ExpectNear(spline.Curves()[0].StartTangent, {1, 0});
    ExpectNear(spline.Curves()[0].EndTangent, {2, 0});
    EXPECT_FLOAT_EQ(spline.FullLength(), 3.0f);
    EXPECT_NEAR(spline.RealLength(), 3.0f, kTolerance);
    struct Case {
        float position;
        Vector2 point;
    };
    // A position is a distance along the chords. Outside 0 to 3 it is clamped, so -1 gives the
    // first node and 10 the last.
    for (const Case& c : {Case{-1, {0, 0}}, Case{1.5f, {1.5f, 0}}, Case{3, {3, 0}}, Case{10, {3, 0}}}) {
        SCOPED_TRACE(c.position);
        ExpectNear(spline.Evaluate(c.position), c.point);
    }
}

TEST(DailyQuestSplineInternalTest, AnInnerNodeIsLeftAndEnteredAlongTheBisector) {
    auto spline = Through({{0, 0}, {1, 0}, {1, 1}});
    ASSERT_EQ(spline.Curves().size(), 2u);
    ExpectNear(spline.Curves()[0].StartTangent, {1.0f / 3, 0});
    // Both chords are 1 long, so each control point lies a third from its node. The bisector of +x
    // and +y is (0.7071, 0.7071), a third of it is 0.2357, and the point lies that far before node
    // (1, 0) on both axes. The next curve leaves by the same amount on the other side, which keeps
    // the path smooth there.
    ExpectNear(spline.Curves()[0].EndTangent, {0.764298f, -0.235702f});
    ExpectNear(spline.Curves()[1].StartTangent, {1.235702f, 0.235702f});
    ExpectNear(spline.Curves()[1].EndTangent, {1, 2.0f / 3});
    EXPECT_FLOAT_EQ(spline.FullLength(), 2.0f);
    // The first chord uses up 1 of the 1.5, which leaves 0.5 of the second chord.
    const auto info = spline.EvaluateWithInfo(1.5f);
    EXPECT_EQ(info.curveIndex, 1);
    EXPECT_FLOAT_EQ(info.alpha, 0.5f);
}

TEST(DailyQuestSplineInternalTest, OneNodeOrNoneGivesNoCurve) {
    for (const auto& nodes : {std::vector<Vector2>{}, std::vector<Vector2>{{2, 5}}}) {
        SCOPED_TRACE(nodes.size());
        auto spline = Through(nodes);
        EXPECT_TRUE(spline.Curves().empty());
        EXPECT_EQ(spline.FullLength(), 0.0f);
        // Without a curve the answer is the origin for each position, even when the single node
        // lies at (2, 5).
        for (float position : {-1.0f, 0.0f, 3.0f}) ExpectNear(spline.Evaluate(position), {0, 0});
    }
}

TEST(DailyQuestSplineInternalTest, SegmentsApproximateTheCurveForLinearPositions) {
    auto spline = Through({{0, 0}, {4, 0}});
    // Four segments over a length of 4 are 1 long each, so position 2.5 falls in the one that
    // starts at 2, halfway through it.
    spline.CalculateSegments(4);
    EXPECT_NEAR(spline.SegmentsLength(), 4.0f, kTolerance);
    float amount = 0;
    EXPECT_FLOAT_EQ(spline.FindSegment(2.5f, amount).start, 2.0f);
    EXPECT_NEAR(amount, 0.5f, kTolerance);
    ExpectNear(spline.GetLinearPosition(-3), {0, 0});
    ExpectNear(spline.GetLinearPosition(9), {4, 0});
    // With a single curve, a position before the start and one past the end give the same index.
    EXPECT_EQ(spline.GetIndex(-1), 1);
    EXPECT_EQ(spline.GetIndex(5), 1);
}

class DailyQuestSplineTest : public ::testing::Test {
protected:
    // The spline writes its mesh into the filter on the same object, which is kept here so that
    // the tests can read the result.
    DailyQuestSplineTest() {
        path = engine.CreateGameObject("path");
        filter = path->AddComponent<engine::MeshFilter>();
        spline = path->AddComponent<DQ::DailyQuestSpline>();
    }
    engine::GameObject* Node(Vector3 at, bool marked = true) {
        engine::GameObject* node = engine.CreateGameObject("node");
        // The parent is set first, so the position below is local to the path. An unmarked child
        // lacks the node component.
        node->transform()->SetParent(path->transform(), false);
        node->transform()->SetLocalPosition(at);
        if (marked) node->AddComponent<DQ::DailyQuestSplineNode>();
        return node;
    }

    engine::Engine engine;
    engine::GameObject* path = nullptr;
    engine::MeshFilter* filter = nullptr;
    DQ::DailyQuestSpline* spline = nullptr;
};

TEST_F(DailyQuestSplineTest, TheRibbonRunsBetweenTheMarginsInSegmentsPlusOnePairs) {
    Node({0, 0, 0});
    Node({3, 0, 0});
    spline->UpdateMesh();
    ASSERT_TRUE(filter->sharedMesh());
    const auto& vertices = filter->sharedMesh()->vertices();
    // 64 segments need 65 pairs of vertices, which makes 130.
    ASSERT_EQ(vertices.size(), 130u);
    const auto [left, right] = std::minmax_element(vertices.begin(), vertices.end(), [](Vector3 a, Vector3 b) { return a.x < b.x; });
    // A margin of 0.25 is left free at both ends, so the ribbon over a length of 3 runs from 0.25
    // to 2.75.
    EXPECT_NEAR(left->x, 0.25f, kTolerance);
    EXPECT_NEAR(right->x, 2.75f, kTolerance);
    // The two vertices of a pair lie 0.08 to either side of the path.
    EXPECT_NEAR(vertices[0].y, 0.08f, kTolerance);
    EXPECT_NEAR(vertices[1].y, -0.08f, kTolerance);
    EXPECT_FLOAT_EQ(vertices[0].z, 0.1f);
    // Each segment is a quad of two triangles, six indexes.
    EXPECT_EQ(filter->sharedMesh()->triangles().size(), 64u * 6);
    EXPECT_EQ(filter->sharedMesh()->uv().back().y, 1.0f);
}

TEST_F(DailyQuestSplineTest, AnEndMarginOfZeroCollapsesTheLastPair) {
    Node({0, 0, 0});
    Node({3, 0, 0});
    spline->EndMargin = 0;
    spline->UpdateMesh();
    const auto& vertices = filter->sharedMesh()->vertices();
    // The last pair has the indexes 128 and 129. Both lie on the node itself, with no width
    // between them.
    ExpectNear({vertices[128].x, vertices[128].y}, {3, 0});
    ExpectNear({vertices[129].x, vertices[129].y}, {3, 0});
}

TEST_F(DailyQuestSplineTest, StraightModeDrawsOneQuadPerPair) {
    Node({0, 0, 0});
    Node({2, 0, 0});
    Node({2, -2, 0});
    spline->linear = true;
    spline->flipUVOnOppositeX = true;
    spline->UpdateMesh();
    const auto& mesh = *filter->sharedMesh();
    ASSERT_EQ(mesh.vertexCount(), 8);
    // Three nodes make two quads of four vertices each; the second repeats the first one's pattern
    // with 4 added.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 3, 2, 0, 2, 1, 4, 7, 6, 4, 6, 5}));
    EXPECT_FLOAT_EQ(mesh.uv()[0].x, 0.95f) << "the first quad runs towards +x";
    // The second quad runs straight down, with no step towards +x, so its texture is not flipped.
    EXPECT_FLOAT_EQ(mesh.uv()[4].x, 0.05f);
    // Straight quads start at the node itself, without the ribbon's margin of 0.25.
    ExpectNear({mesh.vertices()[0].x, mesh.vertices()[0].y}, {0, 0.08f});
}

TEST_F(DailyQuestSplineTest, InactiveNodesCountUnlessIgnoredAndUnmarkedChildrenNever) {
    Node({0, 0, 0});
    // If this child counted, the detour over (5, 5) would make the path longer than 3.
    Node({5, 5, 0}, false);
    Node({3, 0, 0})->SetActive(false);
    spline->CalculateSpline();
    EXPECT_FLOAT_EQ(spline->GetLength(), 3.0f);
    spline->ignoreInactiveNodes = true;
    spline->CalculateSpline();
    // Only the first node is left, and a single node gives no curve and no length.
    EXPECT_FLOAT_EQ(spline->GetLength(), 0.0f);
}

}  // namespace
