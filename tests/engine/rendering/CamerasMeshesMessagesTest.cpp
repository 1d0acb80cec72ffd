// Camera mappings, box-collider ray casts (kept answers included), mesh data checks, materials and named messages.
#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        e.screen().SetResolution(800, 400);
        GameObject* go = e.CreateGameObject("cam");
        go->transform()->SetPosition({10, 20, -50});
        cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 100;
    }
    Engine e;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, OrthographicMappingsRoundTrip) {
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_EQ(cam->ScreenToWorldPoint({400, 200, 0}), Vector3(10, 20, -50));
    EXPECT_EQ(cam->ScreenToWorldPoint({800, 400, 50}), Vector3(210, 120, 0));
    EXPECT_EQ(cam->WorldToViewportPoint({210, 120, 0}), Vector3(1, 1, 50));
    EXPECT_EQ(cam->WorldToScreenPoint({-190, -80, 0}), Vector3(0, 0, 50));
    Ray ray = cam->ScreenPointToRay({0, 400, 0});
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    EXPECT_EQ(ray.origin, Vector3(-190, 120, -50 + 0.3f));

    // A viewport on the right half: pixels map inside it, the aspect follows it.
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 400));
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_EQ(cam->ScreenToViewportPoint({600, 100, 0}), Vector3(0.5f, 0.25f, 0));
    EXPECT_LT(cam->ScreenToViewportPoint({100, 100, 0}).x, 0.0f);
}

TEST_F(CameraTest, PerspectiveAndCameraList) {
    cam->orthographic = false;
    cam->fieldOfView = 90;
    cam->SetAspect(1);
    Vector3 p = cam->ViewportToWorldPoint({1, 0.5f, 10});
    EXPECT_NEAR(p.x, 20, 1e-4);
    EXPECT_NEAR(p.z, -40, 1e-4);
    EXPECT_NEAR(cam->WorldToViewportPoint(p).x, 1, 1e-5);
    Vector3 projected = cam->projectionMatrix().MultiplyPoint(cam->worldToCameraMatrix().MultiplyPoint3x4(p));
    EXPECT_NEAR(projected.x, 1, 1e-4);

    ASSERT_EQ(Camera::allCamerasCount(), 1);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

// A camera keeps what its rays take from its placement and settings. After any change, its rays
// and viewport points must be, to the bit, those of a camera that had the change from the start.
TEST(CameraRayTest, AKeptCameraMapsAsANewOneAfterEveryChange) {
    Engine e;
    struct Rig {
        GameObject* parent;
        Camera* cam;
    };
    const auto make = [&] {
        GameObject* parent = e.CreateGameObject("rig");
        parent->transform()->SetPosition({5, -3, 0});
        GameObject* go = e.CreateGameObject("cam");
        go->transform()->SetParent(parent->transform());
        go->transform()->SetLocalPosition({10, 20, -50});
        Camera* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 100;
        return Rig{parent, cam};
    };
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
    };
    const Case cases[] = {
        {"the camera moved", [](Rig& r) { r.cam->transform()->SetLocalPosition({-7, 2, -40}); }},
        {"the camera turned", [](Rig& r) { r.cam->transform()->SetLocalEulerAngles({0, 30, 10}); }},
        {"its parent moved", [](Rig& r) { r.parent->transform()->SetPosition({50, 60, 0}); }},
        {"its parent turned", [](Rig& r) { r.parent->transform()->SetEulerAngles({0, 0, 45}); }},
        {"its parent scaled", [](Rig& r) { r.parent->transform()->SetLocalScale({2, 2, 2}); }},
        {"taken out of its parent", [](Rig& r) { r.cam->transform()->SetParent(nullptr, false); }},
        {"a viewport rectangle", [](Rig& r) { r.cam->SetRect(Rect(0.25f, 0.1f, 0.5f, 0.8f)); }},
        {"an aspect set", [](Rig& r) { r.cam->SetAspect(0.75f); }},
        {"a smaller orthographic size", [](Rig& r) { r.cam->orthographicSize = 40; }},
        {"the near plane", [](Rig& r) { r.cam->nearClipPlane = 5; }},
        {"perspective", [](Rig& r) { r.cam->orthographic = false; }},
        {"perspective with a wider view", [](Rig& r) {
             r.cam->orthographic = false;
             r.cam->fieldOfView = 100;
         }},
        {"the screen resized", [&](Rig&) { e.screen().SetResolution(640, 480); }},
    };
    const Vector3 points[] = {{0, 400, 0}, {123, 45, 0}, {799, 1, 0}};
    for (const Case& c : cases) {
        e.screen().SetResolution(800, 400);
        Rig kept = make();
        Ray unused;
        for (Vector3 p : points) kept.cam->ScreenPointToRay(p);
        kept.cam->ScreenPointToRayInViewport(points[1], unused);
        const Ray before = kept.cam->ScreenPointToRay(points[1]);
        c.change(kept);
        Rig fresh = make();
        c.change(fresh);
        // The input's cast of the point it cast last, first thing after the change.
        Ray keptRay, freshRay;
        const bool keptInside = kept.cam->ScreenPointToRayInViewport(points[1], keptRay);
        EXPECT_EQ(keptInside, fresh.cam->ScreenPointToRayInViewport(points[1], freshRay)) << c.what;
        if (keptInside) {
            EXPECT_TRUE(SameBits(keptRay, freshRay)) << c.what;
        }
        EXPECT_FALSE(SameBits(kept.cam->ScreenPointToRay(points[1]), before)) << c.what << ": the change moves the ray";
        for (Vector3 p : points) {
            const Vector3 viewport = fresh.cam->ScreenToViewportPoint(p);
            EXPECT_TRUE(SameBits(kept.cam->ScreenToViewportPoint(p), viewport)) << c.what;
            EXPECT_TRUE(SameBits(kept.cam->ScreenPointToRay(p), fresh.cam->ScreenPointToRay(p))) << c.what;
            EXPECT_TRUE(SameBits(kept.cam->ViewportPointToRay(viewport), fresh.cam->ViewportPointToRay(viewport))) << c.what;
            // Twice: the second answer is the one kept from the first.
            for (int round = 0; round < 2; ++round) {
                Ray keptRay, freshRay;
                const bool keptInside = kept.cam->ScreenPointToRayInViewport(p, keptRay);
                EXPECT_EQ(keptInside, fresh.cam->ScreenPointToRayInViewport(p, freshRay)) << c.what;
                if (keptInside) {
                    EXPECT_TRUE(SameBits(keptRay, freshRay)) << c.what;
                }
            }
        }
    }
}

// The one-step cast of the input: the ray of the two-step mapping, to the bit, for points on or
// inside the viewport's edges, and none for points outside, whatever the projection.
TEST_F(CameraTest, ARayInTheViewportIsTheTwoStepRayAndNoneOutside) {
    cam->SetRect(Rect(0.5f, 0.25f, 0.25f, 0.5f));  // pixels x 400..600, y 100..300
    struct Case {
        Vector3 screen;
        bool inside;
    };
    const Case cases[] = {
        {{500, 200, 0}, true},   {{400, 100, 0}, true},   {{600, 300, 0}, true},   {{400, 300, 7}, true},
        {{399.9f, 200, 0}, false}, {{600.1f, 200, 0}, false}, {{500, 99.9f, 0}, false}, {{500, 300.1f, 0}, false},
        {{-1, -1, 0}, false},
    };
    for (bool orthographic : {true, false}) {
        cam->orthographic = orthographic;
        for (const Case& c : cases) {
            const Ray untouched({1, 2, 3}, {0, 1, 0});
            Ray ray = untouched;
            const bool got = cam->ScreenPointToRayInViewport(c.screen, ray);
            EXPECT_EQ(got, c.inside) << c.screen.x << "," << c.screen.y;
            if (c.inside)
                EXPECT_TRUE(SameBits(ray, cam->ViewportPointToRay(cam->ScreenToViewportPoint(c.screen)))) << c.screen.x << "," << c.screen.y;
            else
                EXPECT_TRUE(SameBits(ray, untouched)) << c.screen.x << "," << c.screen.y;
        }
    }
}

TEST(PhysicsTest, RaycastsSortByDistanceUnderTheMask) {
    Engine e;
    auto box = [&](const char* name, float z, int layer) {
        GameObject* go = e.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, z});
        return go->AddComponent<BoxCollider>();
    };
    box("far", 10, 0);
    BoxCollider* near = box("near", 2, 0);
    box("other layer", 5, 3);
    BoxCollider* scaled = box("scaled", 20, 0);
    scaled->transform()->SetLocalScale({10, 10, 1});
    scaled->transform()->SetPosition({30, 0, 20});

    Ray ray({0, 0, -10}, {0, 0, 1});
    auto hits = Physics::RaycastAll(ray, Physics::kInfinity, LayerMask::Of(0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name(), "near");
    EXPECT_FLOAT_EQ(hits[0].distance, 11.5f);
    EXPECT_EQ(hits[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(hits[1].gameObject()->name(), "far");
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 3u);
    EXPECT_TRUE(Physics::RaycastAll(ray, 5.0f).empty());

    RaycastHit hit;
    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, LayerMask::Of(0)));
    EXPECT_EQ(hit.gameObject()->name(), "far");
    // The object's scale widens the box: a ray 26 units off its centre still hits it.
    ASSERT_TRUE(Physics::Raycast(Ray({26, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, scaled);
    // Starting inside a box is no hit.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 1, 0}), hit));
}

// Casts keep the scene's colliders between them; a collider made, destroyed or hidden in between
// must still count as it does at once, and equal distances keep the objects' creation order.
TEST(PhysicsTest, CastsSeeCollidersChangedSinceTheLastCast) {
    Engine e;
    GameObject* first = e.CreateGameObject("first");
    GameObject* second = e.CreateGameObject("second");
    second->AddComponent<BoxCollider>();
    const Ray ray({0, 0, -10}, {0, 0, 1});
    ASSERT_EQ(Physics::RaycastAll(ray).size(), 1u);

    first->AddComponent<BoxCollider>();  // made later, on the earlier object
    auto hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject(), first);
    EXPECT_EQ(hits[1].gameObject(), second);

    first->SetActive(false);
    hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject(), second);
    first->SetActive(true);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);

    Object::Destroy(second);
    e.Step(0.016f);
    hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject(), first);
}

// A box keeps its last answer. After any change of the ray, the range, the box or its placement, it
// must answer, to the bit, as a box that had the change from the start.
TEST(PhysicsTest, AKeptAnswerFollowsEveryChangeOfTheRayTheBoxOrItsPlacement) {
    Engine e;
    struct Rig {
        GameObject* parent;
        BoxCollider* box;
        Ray ray{{1.5f, 0, 0}, {0, 0, 1}};
        float range = Physics::kInfinity;
    };
    const auto make = [&] {
        GameObject* parent = e.CreateGameObject("panel");
        GameObject* go = e.CreateGameObject("button");
        go->transform()->SetParent(parent->transform());
        go->transform()->SetLocalPosition({0, 0, 5});
        BoxCollider* box = go->AddComponent<BoxCollider>();
        box->size = {4, 2, 1};
        return Rig{parent, box};
    };
    struct Answer {
        bool hit;
        RaycastHit at;
    };
    const auto cast = [](const Rig& r) {
        Answer a{false, {}};
        a.hit = r.box->Raycast(r.ray, r.range, a.at);
        return a;
    };
    const auto same = [](const Answer& a, const Answer& b) {
        return a.hit == b.hit && (!a.hit || (SameBits(a.at.point, b.at.point) && SameBits(a.at.normal, b.at.normal) &&
                                             SameBits(a.at.distance, b.at.distance)));
    };
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
    };
    const Case cases[] = {
        {"the ray moved off the box", [](Rig& r) { r.ray = Ray({3, 0, 0}, {0, 0, 1}); }},
        {"the ray tilted", [](Rig& r) { r.ray = Ray({1.5f, 0, 0}, {0.1f, 0, 1}); }},
        {"a range short of the box", [](Rig& r) { r.range = 2; }},
        {"the box moved", [](Rig& r) { r.box->transform()->SetLocalPosition({0, 0, 8}); }},
        {"the box turned", [](Rig& r) { r.box->transform()->SetLocalEulerAngles({0, 0, 90}); }},
        {"its parent moved", [](Rig& r) { r.parent->transform()->SetPosition({0, 0, -3}); }},
        {"its parent narrowed", [](Rig& r) { r.parent->transform()->SetLocalScale({0.5f, 1, 1}); }},
        {"its parent turned", [](Rig& r) { r.parent->transform()->SetEulerAngles({0, 30, 0}); }},
        {"put under another object", [](Rig& r) {
             GameObject* other = r.box->engine().CreateGameObject("other panel");
             other->transform()->SetPosition({0, 0, 3});
             r.box->transform()->SetParent(other->transform(), false);
         }},
        {"the box grew", [](Rig& r) { r.box->size = {4, 2, 3}; }},
        {"its centre moved", [](Rig& r) { r.box->center = {0, 0, 2}; }},
    };
    for (const Case& c : cases) {
        Rig kept = make();
        const Answer before = cast(kept);
        ASSERT_TRUE(before.hit);
        ASSERT_TRUE(same(cast(kept), before)) << "a cast again is answered alike";
        c.change(kept);
        Rig fresh = make();
        c.change(fresh);
        const Answer after = cast(kept);
        EXPECT_FALSE(same(after, before)) << c.what << ": the change moves the answer";
        EXPECT_TRUE(same(after, cast(fresh))) << c.what;
        if (after.hit) {
            EXPECT_EQ(after.at.collider, kept.box) << c.what;
        }
    }
}

// The casts read a list of live colliders that each collider keeps up itself; every way a collider
// comes, goes or comes back must leave it as a walk of the objects would find them, in that order.
TEST(PhysicsTest, TheLiveCollidersFollowEveryWayInAndOut) {
    Engine e;
    const Ray ray({0, 0, -10}, {0, 0, 1});
    // The hits' names; the nearest cast must agree with the first of them.
    const auto hitNames = [&] {
        std::string names;
        const auto hits = Physics::RaycastAll(ray);
        for (const RaycastHit& hit : hits) names += (names.empty() ? "" : " ") + hit.gameObject()->name();
        RaycastHit nearest;
        EXPECT_EQ(Physics::Raycast(ray, nearest), !hits.empty());
        if (!hits.empty()) {
            EXPECT_EQ(nearest.collider, hits.front().collider) << names;
        }
        return names;
    };
    GameObject* a = e.CreateGameObject("a");
    GameObject* b = e.CreateGameObject("b");
    GameObject* c = e.CreateGameObject("c");
    BoxCollider* boxA = a->AddComponent<BoxCollider>();
    b->AddComponent<BoxCollider>();
    c->SetActive(false);
    c->AddComponent<BoxCollider>();  // never awake until its object is active
    b->AddComponent<BoxCollider>();  // a second on one object: both hits, in component order
    GameObject* child = e.CreateGameObject("child");
    child->transform()->SetParent(c->transform());
    child->AddComponent<BoxCollider>();
    GameObject* kept = e.CreateGameObject("kept");
    kept->AddComponent<BoxCollider>();
    e.DontDestroyOnLoad(kept);

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* hits;  // equal distances: the objects' creation order
    };
    const Step steps[] = {
        {"as made", [] {}, "a b b kept"},
        {"an inactive object shown, with its child", [&] { c->SetActive(true); }, "a b b c child kept"},
        {"a collider disabled", [&] { boxA->SetEnabled(false); }, "b b c child kept"},
        {"the earlier object's collider back among the later ones", [&] { boxA->SetEnabled(true); }, "a b b c child kept"},
        {"a parent hidden", [&] { c->SetActive(false); }, "a b b kept"},
        {"a collider destroyed at once", [&] { Object::DestroyImmediate(boxA); }, "b b kept"},
        {"a collider added to the oldest object later", [&] { a->AddComponent<BoxCollider>(); }, "a b b kept"},
        {"an object destroyed at the frame's end", [&] { Object::Destroy(b); e.Step(0.016f); }, "a kept"},
        {"a scene load", [&] { e.LoadScene("next"); }, "kept"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(hitNames(), step.hits) << step.what;
    }
    // Each engine casts against its own: a nested engine sees none of these, and they are back after it.
    {
        Engine nested;
        EXPECT_EQ(hitNames(), "");
        nested.CreateGameObject("inner")->AddComponent<BoxCollider>();
        EXPECT_EQ(hitNames(), "inner");
    }
    EXPECT_EQ(hitNames(), "kept");
}

TEST(MeshTest, RefusesInconsistentData) {
    Engine e;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
    EXPECT_EQ(mesh.bounds().size(), Vector3(1, 2, 0));
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({0, 1, 3}, 0);
    mesh.SetColors({Color::red()});
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(mesh.colors().empty());
    EXPECT_EQ(e.console().count(LogType::Error), 2u);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({2, 1, 0}, 1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 0}));
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
    mesh.Clear();
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.vertexCount(), 0);

    GameObject* go = e.CreateGameObject("drawn");
    go->transform()->SetPosition({5, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    auto shared = std::make_shared<Mesh>();
    shared->SetVertices({{-1, -1, 0}, {1, 1, 0}});
    go->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    auto* renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->bounds().center, Vector3(5, 0, 0));
    EXPECT_EQ(renderer->bounds().size(), Vector3(4, 4, 0));
}

// Bounds are worked out when read, so a mesh refilled without a read in between must still
// report the box of the vertices it holds when asked.
TEST(MeshTest, BoundsFollowEveryChangeOfTheVertices) {
    Mesh mesh;
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 center, size;
    };
    const Step steps[] = {
        {"first vertices", [&] { mesh.SetVertices({{0, 0, 0}, {2, 4, 0}}); }, {1, 2, 0}, {2, 4, 0}},
        {"replaced, then replaced again before a read",
         [&] {
             mesh.SetVertices({{-10, -10, 0}, {10, 10, 0}});
             mesh.SetVertices({{1, 1, 1}, {3, 1, -1}, {2, 5, 0}});
         },
         {2, 3, 0}, {2, 4, 2}},
        {"cleared", [&] { mesh.Clear(); }, {0, 0, 0}, {0, 0, 0}},
        {"set after a clear", [&] { mesh.SetVertices({{-3, 0, 0}, {-1, 2, 0}}); }, {-2, 1, 0}, {2, 2, 0}},
        {"set and cleared before a read", [&] {
             mesh.SetVertices({{50, 50, 0}});
             mesh.Clear();
         }, {0, 0, 0}, {0, 0, 0}},
        {"set and recalculated at once", [&] {
             mesh.SetVertices({{4, 4, 4}});
             mesh.RecalculateBounds();
         }, {4, 4, 4}, {0, 0, 0}},
        {"set to none", [&] { mesh.SetVertices({}); }, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(mesh.bounds().center, step.center) << step.what;
        EXPECT_EQ(mesh.bounds().size(), step.size) << step.what;
    }
}

// Every index is checked against both ends, whatever its place in the list; a refused list leaves
// the sub-mesh as it was, and a clear leaves no triangles behind in any list a refill reuses.
TEST(MeshTest, TriangleChecksAndRefillsAfterAClear) {
    Engine e;
    Mesh mesh;
    mesh.SetVertices(std::vector<Vector3>(9));
    const std::vector<int> kept{0, 1, 2, 3, 4, 5};
    mesh.SetTriangles(kept, 0);
    struct Case {
        std::vector<int> triangles;
        bool taken;
    };
    std::vector<int> longList(60, 8);
    std::vector<int> lateNegative = longList;
    lateNegative[57] = -1;
    std::vector<int> lateTooHigh = longList;
    lateTooHigh[41] = 9;
    const Case cases[] = {
        {{0, 1, 8}, true},      {{-1, 0, 1}, false},         {{0, 1, 9}, false},   {{0, 1, std::numeric_limits<int>::min()}, false},
        {{0, 1, std::numeric_limits<int>::max()}, false},   {{0, 1, 2, 3}, false}, {longList, true},
        {lateNegative, false},  {lateTooHigh, false},        {{}, true},
    };
    std::size_t errors = 0;
    for (const Case& c : cases) {
        mesh.SetTriangles(kept, 0);
        mesh.SetTriangles(c.triangles, 0);
        if (!c.taken) ++errors;
        EXPECT_EQ(mesh.GetTriangles(0), c.taken ? c.triangles : kept) << ::testing::PrintToString(c.triangles);
        EXPECT_EQ(e.console().count(LogType::Error), errors) << ::testing::PrintToString(c.triangles);
    }

    mesh.SetSubMeshCount(3);
    mesh.SetTriangles({0, 1, 2}, 1);
    mesh.SetTriangles({6, 7, 8}, 2);
    mesh.Clear();
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    // Without vertices even index 0 is outside.
    mesh.SetTriangles({0, 0, 0}, 0);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    EXPECT_EQ(e.console().count(LogType::Error), errors + 1);
    mesh.SetVertices(std::vector<Vector3>(3));
    mesh.SetSubMeshCount(3);
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(mesh.GetTriangles(s).empty()) << s;
    mesh.SetTriangles({2, 1, 0}, 0);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{2, 1, 0}));
}

TEST(MaterialTest, CopiesAndNamedProperties) {
    auto m = std::make_shared<Material>(Shader::Find("MaskOverlay"));
    EXPECT_EQ(Shader::Find("MaskOverlay"), m->shader());
    EXPECT_EQ(Shader::Find(""), nullptr);
    m->SetColor("_Color", Color::red());
    m->SetFloat("_Cutoff", 0.5f);
    m->SetMainTexture(Texture2D::whiteTexture());
    m->SetMainTextureScale({2, 2});
    Material copy(*m);
    m->SetFloat("_Cutoff", 1.0f);
    EXPECT_EQ(copy.color(), Color::red());
    EXPECT_FLOAT_EQ(copy.GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(copy.mainTexture(), Texture2D::whiteTexture());
    EXPECT_EQ(copy.mainTextureScale(), Vector2(2, 2));
    EXPECT_EQ(copy.GetColor("_Missing"), Color::clear());
    EXPECT_EQ(Texture2D::whiteTexture()->GetPixel(9, 9), Color32(255, 255, 255, 255));
}

TEST(TextureTest, APixelRowWritesWhatSinglePixelsWouldAndNothingOutside) {
    struct Case {
        int x, y, length;
    };
    // Inside, clipped on the left, the right and both sides, wholly beside, above or below, and empty.
    const Case cases[] = {{1, 2, 3}, {-2, 0, 4}, {3, 4, 5}, {-1, 1, 8}, {-6, 2, 3}, {5, 2, 2}, {0, 5, 3}, {0, -1, 3}, {2, 2, 0}};
    for (const Case& c : cases) {
        Texture2D byRow(5, 5), byPixel(5, 5);
        std::vector<Color32> row;
        for (int i = 0; i < c.length; ++i) row.emplace_back(10 * i, 1, 2, 255);
        byRow.SetPixelRow(c.x, c.y, row);
        for (int i = 0; i < c.length; ++i) byPixel.SetPixel(c.x + i, c.y, row[i]);
        EXPECT_EQ(byRow.pixels(), byPixel.pixels()) << c.x << "," << c.y << " x" << c.length;
    }
}

class Listener : public Behaviour, public MessageReceiver {
public:
    Listener() {
        OnMessage("Ping", [this] { Note("Ping"); });
        OnMessage<int>("Count", [this](int n) { Note("Count" + std::to_string(n)); });
    }
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) { log->push_back(gameObject()->name() + ":" + what); }
};

TEST(MessagesTest, SendReachesEveryReceiverAndBroadcastTheActiveSubtree) {
    Engine e;
    std::vector<std::string> log;
    GameObject* root = e.CreateGameObject("root");
    GameObject* child = e.CreateGameObject("child");
    GameObject* hidden = e.CreateGameObject("hidden");
    child->transform()->SetParent(root->transform(), false);
    hidden->transform()->SetParent(root->transform(), false);
    hidden->SetActive(false);
    for (GameObject* go : {root, child, hidden}) go->AddComponent<Listener>()->log = &log;
    auto* second = root->AddComponent<Listener>();
    second->log = &log;
    second->SetEnabled(false);

    EXPECT_EQ(SendMessage(root, "Ping"), 2);
    EXPECT_EQ(SendMessage(root, "Nobody"), 0);
    EXPECT_EQ(SendMessage(root, "Count", 3), 2);
    // A receiver without a parameter takes a message that carries one.
    EXPECT_EQ(BroadcastMessage(root, "Ping", std::string("ignored")), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"root:Ping", "root:Ping", "root:Count3", "root:Count3", "root:Ping", "root:Ping",
                                             "child:Ping"}));
    log.clear();
    SendMessage(root, "Count", std::string("three"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.console().count(LogType::Error), 2u);
}

// A send asks a receiver's map only when the receiver's names cover the message's NameBit: names
// that share a bit with a registered one, and names registered after the first send, are still
// received exactly when registered.
class LateReceiver : public Behaviour, public MessageReceiver {
public:
    LateReceiver() { OnMessage("Ping", [this] { ++calls; }); }
    void Register(std::string name) { OnMessage(std::move(name), [this] { ++calls; }); }
    int calls = 0;
};

TEST(MessagesTest, OnlyRegisteredNamesAreReceivedWhateverBitTheyShare) {
    Engine e;
    GameObject* go = e.CreateGameObject("go");
    auto* receiver = go->AddComponent<LateReceiver>();
    std::string twin;  // another name on the bit of "Ping"
    for (int i = 0; twin.empty(); ++i)
        if (std::string probe = "Probe" + std::to_string(i); MessageReceiver::NameBit(probe) == MessageReceiver::NameBit("Ping"))
            twin = probe;
    struct Case {
        const char* what;
        std::string message;
        int received;
    };
    const Case cases[] = {
        {"registered", "Ping", 1},
        {"on the same bit", twin, 0},
        {"a prefix", "Pin", 0},
        {"longer", "Pings", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(receiver->HasReceiver(c.message), c.received == 1);
        EXPECT_EQ(SendMessage(go, c.message), c.received);
        EXPECT_EQ(BroadcastMessage(go, c.message), c.received);
    }
    const int before = receiver->calls;
    receiver->Register(twin);
    receiver->Register("");
    EXPECT_EQ(SendMessage(go, twin), 1);
    EXPECT_EQ(BroadcastMessage(go, ""), 1);
    EXPECT_EQ(receiver->calls, before + 2);
}

// A send reaches each component through its own receiver part, wherever the class keeps it:
// first of its bases, after a behaviour, or behind another polymorphic base.
struct ReceiverFirst : MessageReceiver, Component {
    std::vector<std::string>* log = nullptr;
    ReceiverFirst() { OnMessage("Ping", [this] { log->push_back("first"); }); }
};
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
struct ReceiverBehind : Behaviour, Padding, MessageReceiver {
    std::vector<std::string>* log = nullptr;
    ReceiverBehind() { OnMessage<int>("Ping", [this](int n) { log->push_back("behind" + std::to_string(n)); }); }
};
struct NoReceiver : Component {};

TEST(MessagesTest, EachComponentIsReachedThroughItsOwnReceiverPart) {
    Engine e;
    std::vector<std::string> log;
    GameObject* go = e.CreateGameObject("go");
    go->AddComponent<NoReceiver>();
    go->AddComponent<ReceiverFirst>()->log = &log;
    go->AddComponent<NoReceiver>();
    go->AddComponent<ReceiverBehind>()->log = &log;
    go->AddComponent<Listener>()->log = &log;
    EXPECT_EQ(SendMessage(go, "Ping", 7), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "behind7", "go:Ping"}));
    EXPECT_EQ(e.console().count(LogType::Error), 0u);
}

// A receiver that sends again while a walk is under way: the nested walks share the walk's
// storage, which moves as they grow it, and a sibling destroyed meanwhile is passed over.
class Relay : public Behaviour, public MessageReceiver {
public:
    Relay() {
        OnMessage("Ping", [this] {
            log->push_back(gameObject()->name() + ":Ping");
            if (wide) BroadcastMessage(wide, "Echo");
            if (victim) e->DestroyImmediate(std::exchange(victim, nullptr));
        });
        OnMessage("Echo", [this] { ++*echoes; });
    }
    Engine* e = nullptr;
    std::vector<std::string>* log = nullptr;
    int* echoes = nullptr;
    GameObject* wide = nullptr;
    GameObject* victim = nullptr;
};

TEST(MessagesTest, AReceiverMaySendAgainAndDestroyASiblingDuringABroadcast) {
    Engine e;
    std::vector<std::string> log;
    int echoes = 0;
    auto relay = [&](GameObject* go) {
        auto* r = go->AddComponent<Relay>();
        r->e = &e;
        r->log = &log;
        r->echoes = &echoes;
        return r;
    };
    GameObject* wide = e.CreateGameObject("wide");
    for (int i = 0; i < 200; ++i) {
        GameObject* leaf = e.CreateGameObject("leaf");
        leaf->transform()->SetParent(wide->transform(), false);
        relay(leaf);
    }
    GameObject* root = e.CreateGameObject("root");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c"}) {
        GameObject* kid = e.CreateGameObject(name);
        kid->transform()->SetParent(root->transform(), false);
        relay(kid);
        kids.push_back(kid);
    }
    relay(kids[0])->wide = wide;  // a second relay on "a": the broadcast grows the shared storage
    relay(kids[0])->victim = kids[1];

    EXPECT_EQ(BroadcastMessage(root, "Ping"), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping", "a:Ping", "a:Ping", "c:Ping"}));
    EXPECT_EQ(echoes, 200);
    // The walks left nothing held: the destroyed sibling is gone and a new walk starts clean.
    log.clear();
    EXPECT_EQ(BroadcastMessage(root, "Ping"), 4);
    EXPECT_EQ(echoes, 400);
}

// Runs its action when pinged.
class OnPing : public Behaviour, public MessageReceiver {
public:
    OnPing() {
        OnMessage("Ping", [this] { action(); });
    }
    std::function<void()> action;
};

// The walk holds plain pointers to the children it is yet to visit: siblings destroyed in such
// numbers that the engine sweeps them on the spot stay in memory, passed over, until it ends.
TEST(MessagesTest, SiblingsSweptDuringABroadcastArePassedOverAndFreedAfterIt) {
    Engine e;
    std::vector<std::string> log;
    int echoes = 0;
    GameObject* root = e.CreateGameObject("root");
    auto child = [&](const char* name) {
        GameObject* go = e.CreateGameObject(name);
        go->transform()->SetParent(root->transform(), false);
        return go;
    };
    auto* sweeper = child("sweeper")->AddComponent<OnPing>();
    std::vector<GameObject*> leaves;
    std::vector<std::weak_ptr<Object>> victims;
    for (int i = 0; i < 100; ++i) {
        GameObject* leaf = child("leaf");
        auto* r = leaf->AddComponent<Relay>();
        r->log = &log;
        r->echoes = &echoes;
        leaves.push_back(leaf);
        victims.push_back(leaf->shared_from_this());
    }
    sweeper->action = [&] {
        for (GameObject* leaf : leaves) e.DestroyImmediate(leaf);
    };
    bool sweptDuringWalk = false;
    child("witness")->AddComponent<OnPing>()->action = [&] { sweptDuringWalk = victims.front().expired(); };

    EXPECT_EQ(BroadcastMessage(root, "Ping"), 2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(sweptDuringWalk);
    // The first were swept while the walk ran and are freed now; the rest wait for the frame's sweep.
    EXPECT_TRUE(victims.front().expired());
    EXPECT_FALSE(victims.back().expired());
    e.Step();
    EXPECT_TRUE(std::all_of(victims.begin(), victims.end(), [](const std::weak_ptr<Object>& v) { return v.expired(); }));
    EXPECT_EQ(root->transform()->childCount(), 2);
}

// The walk reads an object's children once its own receivers have run, on the broadcast's target
// and below it: children they give it are reached, children they take away are not.
TEST(MessagesTest, ReceiversMayChangeTheirOwnObjectsChildrenBeforeTheWalkGoesBelowIt) {
    struct Case {
        const char* what;
        bool onTarget;  // the receiver's object is the target, else a child of it
        bool takes;     // the receiver moves its object's only child away, else gives it one
        int received;
    };
    const Case cases[] = {
        {"the target gives", true, false, 2},
        {"the target takes", true, true, 1},
        {"a child gives", false, false, 2},
        {"a child takes", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        GameObject* root = e.CreateGameObject("root");
        GameObject* owner = root;
        if (!c.onTarget) {
            owner = e.CreateGameObject("owner");
            owner->transform()->SetParent(root->transform(), false);
        }
        const auto addChild = [&] {
            GameObject* child = e.CreateGameObject("child");
            child->transform()->SetParent(owner->transform(), false);
            child->AddComponent<OnPing>()->action = [] {};
            return child;
        };
        GameObject* held = c.takes ? addChild() : nullptr;
        owner->AddComponent<OnPing>()->action = [&] {
            if (held) held->transform()->SetParent(nullptr, false);
            else addChild();
        };
        EXPECT_EQ(BroadcastMessage(root, "Ping"), c.received);
        EXPECT_EQ(owner->transform()->childCount(), c.takes ? 0 : 1);
    }
}

}  // namespace
}  // namespace engine
