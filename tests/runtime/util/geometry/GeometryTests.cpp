// Tests of the mesh builder, rectangle and vector helpers, scene-object helpers and runtime tools.
#include "engine/device/Application.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/util/geometry/GeometryExtensions.h"
#include "runtime/util/geometry/MeshBuilder.h"
#include "runtime/util/tools/RuntimeTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace runtime::util;
using namespace VantrelModules::RuntimeTools;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compares each component with a small tolerance, since transformed positions carry floating-point
// rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(MeshBuilderTest, QuadsAppendVerticesUvsColoursAndShiftedIndices) {
    MeshBuilder builder;
    const engine::Color red(1, 0, 0, 1);
    // The size argument is half the extent: 1 and 2 give corners from (-1, -2) to (1, 2), centred
    // on the matrix's origin.
    builder.AddQuad(engine::Matrix4x4::identity(), Vector2(1, 2), engine::Rect(0, 0, 0.5f, 1), red, false);
    ASSERT_EQ(builder.vertices.size(), 4u);
    ExpectNear(builder.vertices[0], Vector3(-1, -2, 0));
    ExpectNear(builder.vertices[1], Vector3(1, -2, 0));
    ExpectNear(builder.vertices[2], Vector3(1, 2, 0));
    ExpectNear(builder.vertices[3], Vector3(-1, 2, 0));
    EXPECT_EQ(builder.triangles, (std::vector<int>{0, 2, 1, 0, 3, 2}));
    // The texture rectangle is 0.5 wide, so the right-hand corners get a u of 0.5 while the upper
    // ones reach a v of 1.
    EXPECT_EQ(builder.uvs[1].x, 0.5f);
    EXPECT_EQ(builder.uvs[2].y, 1.0f);

    // The last argument reverses the winding, 0, 1, 2 in place of 0, 2, 1. Four vertices exist
    // already, so the indices of this quad start at 4.
    builder.AddQuad(engine::Matrix4x4::Translate(Vector3(10, 0, 5)), Vector2(1, 1), engine::Rect(0, 0, 1, 1), red, true);
    EXPECT_EQ(builder.vertices.size(), 8u);
    EXPECT_EQ(builder.colors.size(), 8u);
    EXPECT_EQ(builder.uvs.size(), 8u);
    EXPECT_EQ(std::vector<int>(builder.triangles.begin() + 6, builder.triangles.end()), (std::vector<int>{4, 5, 6, 4, 6, 7}));
    ExpectNear(builder.vertices[4], Vector3(9, -1, 5));

    // The builder is both source and target. It must append just the 8 vertices and 12 indices it
    // held before the call, even though its own lists grow meanwhile.
    builder.Combine(builder);
    EXPECT_EQ(builder.vertices.size(), 16u);
    EXPECT_EQ(builder.triangles.size(), 24u);
    // The first copied index was 0 and is shifted by the 8 vertices already there. Likewise vertex
    // 12 is the copy of vertex 4.
    EXPECT_EQ(builder.triangles[12], 8);
    ExpectNear(builder.vertices[12], Vector3(9, -1, 5));

    builder.TransformVertices(engine::Matrix4x4::Scale(Vector3(2, 2, 2)));
    ExpectNear(builder.vertices[0], Vector3(-2, -4, 0));
    builder.Clear();
    EXPECT_TRUE(builder.vertices.empty() && builder.uvs.empty() && builder.colors.empty() && builder.triangles.empty());
}

TEST(MeshBuilderTest, InsetQuadHasAnOuterRingAndAScaledInnerQuad) {
    MeshBuilder builder;
    // A plain quad goes in first, so that the inset quad has to shift its indices by 4.
    builder.AddQuad(engine::Matrix4x4::identity(), Vector2(1, 1), engine::Rect(0, 0, 1, 1), engine::Color(1, 1, 1, 1), false);
    const engine::Color inner(0, 0, 1, 1), edge(0, 1, 0, 1);
    builder.AddInsetQuad(engine::Matrix4x4::identity(), Vector2(2, 2), engine::Rect(0, 0, 1, 1), inner, edge, 0.5f, false);
    ASSERT_EQ(builder.vertices.size(), 12u);
    // Vertices 4 to 7 are the outer corners and take the edge colour. Vertices 8 to 11 are the
    // inner ones, scaled by 0.5 from 2 to 1, and take the inner colour.
    ExpectNear(builder.vertices[4], Vector3(-2, -2, 0));
    ExpectNear(builder.vertices[8], Vector3(-1, -1, 0));
    EXPECT_EQ(builder.colors[4].g, 1.0f);
    EXPECT_EQ(builder.colors[8].b, 1.0f);
    EXPECT_EQ(builder.uvs.size(), 12u);
    // The first quad brings 6 indices and the inset quad 30: four sides and the centre, with two
    // triangles each.
    ASSERT_EQ(builder.triangles.size(), 36u);
    EXPECT_EQ(std::vector<int>(builder.triangles.begin() + 6, builder.triangles.begin() + 9), (std::vector<int>{4, 8, 9}));
    EXPECT_EQ(builder.triangles.back(), 9);
}

TEST(MeshBuilderTest, ApplyToMeshCopiesTheListsIntoOneSubMesh) {
    MeshBuilder builder;
    builder.AddQuad(engine::Matrix4x4::identity(), Vector2(1, 1), engine::Rect(0, 0, 1, 1), engine::Color(1, 0, 0, 1), false);
    builder.AddInsetQuad(engine::Matrix4x4::identity(), Vector2(2, 2), engine::Rect(0, 0, 1, 1), engine::Color(0, 0, 1, 1),
                         engine::Color(0, 1, 0, 1), 0.5f, true);

    // A mesh that held more vertices and two sub-meshes before, as a reused mask mesh does.
    engine::Mesh mesh;
    mesh.SetVertices(std::vector<Vector3>(20));
    mesh.SetSubMeshCount(2);
    // Index 19 fits the 20 old vertices but not the 12 new ones, so a second sub-mesh left in
    // place would point past the end.
    mesh.SetTriangles({0, 1, 19}, 1);
    builder.ApplyToMesh(mesh);

    // 4 vertices of the plain quad and 8 of the inset quad replace the 20 that were there.
    EXPECT_EQ(mesh.vertexCount(), 12);
    ExpectNear(mesh.vertices()[4], Vector3(-2, -2, 0));
    EXPECT_EQ(mesh.uv().size(), 12u);
    ASSERT_EQ(mesh.colors().size(), 12u);
    EXPECT_EQ(mesh.colors()[8].b, 1.0f);
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTriangles(0), builder.triangles);

    builder.Clear();
    EXPECT_EQ(mesh.vertexCount(), 12);  // the mesh keeps its own copies
}

TEST(GeometryExtensionsTest, RectanglesVectorsAndAngles) {
    const engine::Rect r(1, 2, 3, 4);
    // The y axis points up, so the top edge is y plus height, 2 + 4 = 6, and the bottom edge is y
    // itself.
    EXPECT_EQ(RectExtensions::TopLeft(r), Vector2(1, 6));
    EXPECT_EQ(RectExtensions::TopRight(r), Vector2(4, 6));
    EXPECT_EQ(RectExtensions::BottomLeft(r), Vector2(1, 2));
    EXPECT_EQ(RectExtensions::BottomRight(r), Vector2(4, 2));
    EXPECT_EQ(RectExtensions::Size(r), Vector2(3, 4));
    EXPECT_EQ(Vector2Extensions::Aspect(Vector2(4, 2)), 2.0f);
    // A height of 0 gives an aspect of 0 instead of a division by zero.
    EXPECT_EQ(Vector2Extensions::Aspect(Vector2(4, 0)), 0.0f);
    // A vector this short counts as having no direction and gives the zero vector. The next one is
    // turned a quarter counter-clockwise and scaled to length 1.
    EXPECT_EQ(Vector2Extensions::GetNormal(Vector2(0.000001f, 0)), Vector2(0, 0));
    EXPECT_EQ(Vector2Extensions::GetNormal(Vector2(2, 0)), Vector2(0, 1));
    // Angles are reported from 0 upwards, so straight down is 270 and not -90.
    EXPECT_FLOAT_EQ(MathExtensions::DirectionToDegrees(Vector2(0, -1)), 270.0f);
    EXPECT_EQ(MathExtensions::DirectionToDegrees(Vector2(1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(MathExtensions::DirectionToDegrees(Vector2(-1, 1)), 135.0f);
    // The ints are averaged as floats, 7 / 3, with no integer division. An empty sequence gives
    // NaN, so a caller must check for it.
    EXPECT_FLOAT_EQ(MathExtensions::Average(std::vector<int>{1, 2, 4}), 7.0f / 3.0f);
    EXPECT_TRUE(std::isnan(MathExtensions::Average(std::deque<float>{})));

    // A local type with a distance field is enough for sorting. The ids record the original
    // positions, and the order by distance is 1, 2, 0.
    struct Hit { float distance; int id; };
    std::vector<Hit> hits{{3, 0}, {1, 1}, {2, 2}};
    RayCastHitExtensions::SortByDistance(std::span<Hit>(hits));
    EXPECT_EQ(hits[0].id, 1);
    EXPECT_EQ(hits[2].id, 0);

    const engine::Rect one[] = {engine::Rect(5, 5, 2, 2)};
    EXPECT_EQ(RectUtils::GetBounds(one), one[0]);
    const engine::Rect two[] = {engine::Rect(0, 0, 1, 1), engine::Rect(2, 3, 1, 1)};
    // The bounds run from the smallest corner (0, 0) to the largest, (2 + 1, 3 + 1), which gives a
    // size of 3 by 4. No rectangles at all give a default one.
    EXPECT_EQ(RectUtils::GetBounds(two), engine::Rect(0, 0, 3, 4));
    EXPECT_EQ(RectUtils::GetBounds({}), engine::Rect());
}

TEST(GeometryExtensionsTest, SceneObjectHelpers) {
    engine::Engine running;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* c = engine::GameObject::Create("C");
    engine::GameObject* d = engine::GameObject::Create("D");
    // B and D become children of A, and C a child of B, so the layer and path checks have an
    // ancestor, a descendant and a sibling to tell apart.
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    d->transform()->SetParent(a->transform());
    // This helper puts quotation marks around the path, whereas GetPathFromComponent below returns
    // the same kind of path without them.
    EXPECT_EQ(EngineObjectExtensions::GetHierarchyPath(*a), "\"A\"");
    EXPECT_EQ(EngineObjectExtensions::GetHierarchyPath(*b), "\"A/B\"");
    EXPECT_EQ(SceneObjectHierarchy::GetPathFromComponent(*c->transform()), "A/B/C");
    EXPECT_EQ(SceneObjectHierarchy::GetPathFromComponent(*a->transform()), "A");

    // The change runs down from B to C. The parent A and the sibling D keep layer 0.
    EngineObjectExtensions::SetLayerRecursively(*b, 5);
    EXPECT_EQ(a->layer(), 0);
    EXPECT_EQ(b->layer(), 5);
    EXPECT_EQ(c->layer(), 5);
    EXPECT_EQ(d->layer(), 0);
    EngineObjectExtensions::SetHideFlagsRecursively(*a, engine::HideFlags::DontSave);
    EXPECT_EQ(c->hideFlags(), engine::HideFlags::DontSave);
    // The flags reach the components too, not just the game objects.
    EXPECT_EQ(c->transform()->hideFlags(), engine::HideFlags::DontSave);
}

TEST(RuntimeToolsTest, ReachabilityClockAndStopwatch) {
    engine::Engine running;
    // One status object is asked before and after the engine's value changes, so it has to read
    // reachability on each call. A carrier data network counts as connected.
    InternetConnectionStatus status;
    EXPECT_TRUE(status.IsConnected());
    running.application().internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(status.IsConnected());
    running.application().internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(status.IsConnected());

    // A manual clock fixes the device time, which allows an exact comparison instead of a
    // tolerance.
    running.SetDeviceClock(std::make_shared<engine::ManualDeviceClock>(DateTime(2023, 7, 1, 8, 0, 0).Ticks()));
    EXPECT_EQ(VantrelDateTime().UtcNow(), DateTime(2023, 7, 1, 8, 0, 0));

    VantrelStopWatch stopWatch = VantrelStopWatch::StartNew("load");
    // The engine's realtime is moved on by hand, so the test does not wait: 0.25 seconds are
    // logged as 250, after the name given to StartNew.
    running.AdvanceRealtime(0.25);
    stopWatch.End();
    EXPECT_TRUE(running.console().Contains("StopWatch: load 250"));
}
