// Vectors, rotations, matrices, rectangles, colours, curves, random numbers and the transform hierarchy.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compares each component with an absolute tolerance, because a chain of rotations and matrix
// products in floats rarely lands on the exact value.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, ScalarHelpers) {
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);  // halves to even
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    // The even neighbour of -2.5 is -2, so the tie goes up here, where rounding away from zero
    // would give -3.
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    // Zero counts as positive: Sign gives 1 for it, not 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // An empty range would divide by zero; the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    // The fraction 2 is held to 1, so Lerp stops at the end value instead of going on to 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // The value climbs to 3 and then comes back: 4 is one past the top, which gives 2.
    EXPECT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    // The plain difference is -340; the signed shorter way round is 20.
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
}

TEST(Math, VectorsCompareWithinTolerance) {
    // This pair and the next bracket the tolerance of ==: a difference of about 0.000001 is equal,
    // one of 0.001 is not.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.001f));
    EXPECT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    // A vector without length has no direction; the result is zero rather than a division by zero.
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST(Math, EulerRoundTripsAndRotatesZFirst) {
    const Vector3 angles[] = {{0, 0, 90}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {0, 0, 300}, {80, 170, 250}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        // Compares what the rotations do to a vector, not the angles, since several sets of angles
        // describe one rotation and eulerAngles may return another set than the one put in.
        ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
    }
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(0, 0, 90).eulerAngles(), Vector3(0, 0, 90));
    // z is applied before x and y: rotate (1,0,0) by z 90 -> (0,1,0), then by x 90 -> (0,0,1).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
}

// A turn about one axis is exactly that axis's half-angle sine and cosine, bit for bit, however the
// unturned axes are reckoned (placements compare rotations by their bits); the other parts are zero.
TEST(Math, EulerAboutOneAxisIsExactlyItsHalfAngle) {
    const float turns[] = {90.0f, -37.5f, 0.001f, 300.0f, 0.0f};
    for (int axis = 0; axis < 3; ++axis)
        for (float degrees : turns) {
            Vector3 e;
            (axis == 0 ? e.x : axis == 1 ? e.y : e.z) = degrees;
            // For 90 degrees this is about 0.785, whose sine and cosine are both about 0.707. The
            // product is kept as a float in this order, since another order could round to other
            // bits.
            const float half = degrees * Mathf::Deg2Rad * 0.5f;
            const Quaternion q = Quaternion::Euler(e);
            const float got[4] = {q.x, q.y, q.z, q.w};
            for (int i = 0; i < 3; ++i) {
                if (i == axis) continue;
                // This comparison takes -0 and 0 as equal, so the sign of a zero is left open
                // here, unlike in the comparisons by bits below.
                EXPECT_EQ(got[i], 0.0f) << "axis " << axis << ", " << degrees << " degrees, part " << i;
            }
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got[axis]), std::bit_cast<std::uint32_t>(std::sin(half)))
                << "axis " << axis << ", " << degrees << " degrees";
            EXPECT_EQ(std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(std::cos(half)))
                << "axis " << axis << ", " << degrees << " degrees";
        }
}

TEST(Math, SlerpIsClampedAndTakesTheShortArc) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 0, 90);
    // The fraction is clamped, so 2 gives the end and -1 the start; nothing is turned beyond
    // either.
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().z, 45.0f, 1e-3f);
    // The negated quaternion is the same rotation as b but lies on the far side from a. Blended
    // without a change of sign, halfway would be 225 degrees instead of 45.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(Quaternion::Slerp(a, negB, 0.5f).eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

TEST(Math, MatrixTrsInverseAndPoints) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
    // Scale comes first, then rotation, then translation: (1,0,0) becomes (2,0,0), then (0,2,0),
    // then (1,4,3).
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 4, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({1, 4, 3}), {1, 0, 0});
    ExpectNear((m * m.inverse()).MultiplyPoint3x4({4, 5, 6}), {4, 5, 6});
    // A rotation has determinant 1, so what remains is the scale: 2 * 2 * 2 = 8.
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-4f);
    // A scale of zero flattens an axis and cannot be undone. The inverse is then the zero matrix,
    // which callers can compare against, not a matrix of infinities.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());
    Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 1.5f);
    // The right, top and far corner of the volume maps to (1,1,1). The view looks down negative z,
    // so the far distance 1.5 is at z = -1.5.
    ExpectNear(ortho.MultiplyPoint({2, 1, -1.5f}), {1, 1, 1});
}

TEST(Math, RectIsYUpAndHalfOpen) {
    Rect r(1, 2, 3, 4);
    // Half the size is added to the corner: 1 + 1.5 = 2.5 and 2 + 2 = 4.
    EXPECT_EQ(r.center(), Vector2(2.5f, 4.0f));
    EXPECT_TRUE(r.Contains({1, 2}));
    // The corner at the minimum belongs to the rect, the one at the maximum, (1 + 3, 2 + 4), does
    // not.
    EXPECT_FALSE(r.Contains({4, 6}));
    EXPECT_TRUE(r.Overlaps(Rect(3.5f, 5.5f, 1, 1)));
    // The two share only the edge x = 4, and a shared edge is no overlap.
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));
    EXPECT_EQ(Rect::MinMaxRect(0, 0, 2, 3), Rect(0, 0, 2, 3));
    Bounds b({0, 0, 0}, {2, 2, 2});
    // The box starts as -1 to 1 on each axis. Only the maximum of x has to grow to take in the
    // point, so the centre moves while the minimum stays.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // Unlike a Rect, a Bounds contains its maximum corner.
    EXPECT_TRUE(b.Contains({3, 1, 1}));
}

TEST(Math, ColourHexText) {
    // A half is 127.5 of 255 and rounds up to 128, which is 80 in hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 1)), "FF8000FF");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0, 0)), "FF000000");  // clamped
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    // Short forms double each digit: F80 reads as FF 88 00, so green is 136, and FF80 as FF FF 88
    // 00, which makes the last digit the alpha. Without alpha digits the colour is opaque. A
    // length of five fits no form and is refused.
    const Case cases[] = {
        {"FF8000FF", Color32(255, 128, 0, 255)}, {"#ff800080", Color32(255, 128, 0, 128)},
        {"FF8000", Color32(255, 128, 0, 255)},   {"#F80", Color32(255, 136, 0, 255)},
        {"", std::nullopt},                      {"#GG0000", std::nullopt},
        {"FF80", Color32(255, 255, 136, 0)},     {"FF800", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = ColorUtility::ParseHtmlString(c.text);
        // Stops the test on a mismatch, so that both optionals are known to hold a value before
        // they are dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(Color32(*parsed), *c.expected) << c.text;
        }
    }
    // Each byte must survive the way through floats and back unchanged.
    EXPECT_EQ(Color32(Color(Color32(12, 34, 56, 78))), Color32(12, 34, 56, 78));
}

TEST(Curve, EvaluatesHermiteClampedWithDuration) {
    AnimationCurve linear = AnimationCurve::Linear(0, 1, 2, 0);  // 1 -> 0
    // Before the first key and after the last the curve holds that key's value; it does not extend
    // the line.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(5), 0.0f);
    EXPECT_FLOAT_EQ(linear.Duration(), 2.0f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // At 0.25 this is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
    EXPECT_EQ(empty.Duration(), 0.0f);
    AnimationCurve single({Keyframe(0.5f, 3.0f)});
    EXPECT_EQ(single.Evaluate(0.0f), 3.0f);
    // The duration is the time of the last key, not the distance between the first and the last,
    // which would be 0 here.
    EXPECT_EQ(single.Duration(), 0.5f);

    // The infinite tangent leaving the first key makes a step: the value stays 0 until the next
    // key is reached, with no infinity getting into the result.
    AnimationCurve step({Keyframe(0, 0, 0, Mathf::Infinity), Keyframe(1, 1)});
    EXPECT_EQ(step.Evaluate(0.99f), 0.0f);

    AnimationCurve edited;
    EXPECT_EQ(edited.AddKey(1.0f, 2.0f), 0);
    // AddKey returns the index at which the key was placed. The earlier time goes in front of the
    // key at 1, so it is 0 again.
    EXPECT_EQ(edited.AddKey(0.0f, 0.0f), 0);
    // A key already stands at time 1. The new one is refused with -1 and the length stays 2.
    EXPECT_EQ(edited.AddKey(1.0f, 5.0f), -1);
    EXPECT_EQ(edited.length(), 2);
    EXPECT_EQ(edited.Duration(), 1.0f);
}

// Among more than two keys, a time is eased between the keys on either side of it; at a key, from
// that key. Flat tangents give the mean of the two keys halfway between them.
TEST(Curve, EasesBetweenTheKeysAroundATimeAmongMany) {
    // The spans differ in width (1, 2, 1, 2), so a time must be scaled by its own span: 3.5 is
    // halfway from 20 to -4 and gives 8, and 5 is halfway from -4 to 2 and gives -1.
    const AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 10), Keyframe(3, 20), Keyframe(4, -4), Keyframe(6, 2)});
    const struct {
        float time, value;
    } cases[] = {{0.5f, 5.0f}, {1.0f, 10.0f}, {2.0f, 15.0f}, {3.0f, 20.0f}, {3.5f, 8.0f}, {4.0f, -4.0f}, {5.0f, -1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
}

TEST(RandomNumbers, RangesAndSeeding) {
    RandomState a(42), b(42);
    // Equal seeds must give equal sequences, and neither generator may disturb the other.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
    RandomState r(7);
    bool sawLow = false, sawHigh = false;
    // So many draws make it practically impossible for 0 or 2 to be missed by chance, and the
    // fixed seed makes the run repeatable.
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        // The float forms may return their upper end, unlike the integer range above, hence the
        // looser checks.
        float f = r.value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float g = r.Range(-1.0f, 1.0f);
        ASSERT_GE(g, -1.0f);
        ASSERT_LE(g, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its bound instead of failing on a width of zero.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    // The width of this range, 4294967295, does not fit a signed 32-bit integer; the result must
    // still stay below the excluded maximum.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);

    Engine engine;
    Random::InitState(3);
    float first = Random::value();
    Random::InitState(3);
    EXPECT_EQ(Random::value(), first);
    // Taken before the draw, so that putting it back makes the same number come again.
    auto saved = Random::state();
    float next = Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), next);
}

TEST(TransformHierarchy, WorldPlacementAndReparenting) {
    Engine engine;
    Transform* parent = engine.CreateGameObject("parent")->transform();
    Transform* child = engine.CreateGameObject("child")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});

    child->SetPosition({10, 2, 5});
    child->SetParent(parent, true);  // keeps the world placement
    ExpectNear(child->position(), {10, 2, 5});
    // The world offset from the parent is (0, 2, 5). Turned back by 90 degrees it is (2, 0, 5),
    // and divided by the scale (2, 2, 1) it is (1, 0, 5).
    ExpectNear(child->localPosition(), {1, 0, 5});
    // The parent's scale is made up for in the child's local scale, so the size in the world does
    // not change either.
    ExpectNear(child->lossyScale(), {1, 1, 1});
    ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());

    child->SetParent(nullptr, false);  // keeps the local placement
    ExpectNear(child->position(), {1, 0, 5});
    child->SetParent(parent, false);
    // The same local placement under the same parent leads back to the world position from before.
    ExpectNear(child->position(), {10, 2, 5});

    // Refuses a cycle.
    parent->SetParent(child);
    // The refused call changes nothing: the parent stays at the top, and the reason goes to the
    // console rather than being thrown.
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(engine.console().Contains("child of itself"));
}

// World placements and rotations are kept between reads: every kind of move, of the transform or
// of any transform above it, must be seen by the next read below it.
TEST(TransformHierarchy, WorldPlacementFollowsEveryMoveAbove) {
    Engine engine;
    Transform* root = engine.CreateGameObject("root")->transform();
    Transform* middle = engine.CreateGameObject("middle")->transform();
    Transform* leaf = engine.CreateGameObject("leaf")->transform();
    middle->SetParent(root, false);
    leaf->SetParent(middle, false);
    leaf->SetLocalPosition({1, 0, 0});
    // These reads come before the moves on purpose: they let the world values be kept, so that a
    // move which fails to end them shows up below.
    ExpectNear(leaf->position(), {1, 0, 0});
    ExpectNear(leaf->right(), {1, 0, 0});

    const auto expectLeaf = [&](Vector3 expected, const char* after) {
        SCOPED_TRACE(after);
        ExpectNear(leaf->position(), expected);
        // The kept world rotation against the product of the local rotations up the chain.
        Quaternion chain = leaf->localRotation();
        // Each ancestor is multiplied on the left, because its turn applies after the turns below
        // it.
        for (const Transform* above = leaf->parent(); above; above = above->parent()) chain = above->localRotation() * chain;
        ExpectNear(leaf->rotation() * Vector3::right(), chain * Vector3::right());
        ExpectNear(leaf->up(), chain * Vector3::up());
        ExpectNear(leaf->TransformPoint({0, 0, 0}), expected);
        ExpectNear(leaf->InverseTransformPoint(expected), {0, 0, 0});
        ExpectNear(leaf->worldToLocalMatrix().MultiplyPoint3x4(expected), {0, 0, 0});
    };
    root->SetLocalPosition({0, 10, 0});
    expectLeaf({1, 10, 0}, "root moved");
    root->SetLocalEulerAngles({0, 0, 90});
    // The leaf is 1 along x from the root; the quarter turn makes that 1 along y, so 10 + 1 = 11.
    expectLeaf({0, 11, 0}, "root turned");
    root->SetLocalScale({3, 3, 1});
    // The scale triples that offset: 10 + 3 = 13.
    expectLeaf({0, 13, 0}, "root scaled");
    middle->SetPosition({5, 5, 0});
    expectLeaf({5, 8, 0}, "middle placed in the world");
    middle->SetRotation(Quaternion::identity());
    // With the middle unturned in the world, the leaf's offset of 3 points along x again: 5 + 3 =
    // 8.
    expectLeaf({8, 5, 0}, "middle turned in the world");
    middle->Rotate({0, 0, 90});
    expectLeaf({5, 8, 0}, "middle rotated");
    middle->SetLocalRotation(Quaternion::identity());
    middle->SetParent(nullptr, true);
    // Out of the root, the middle takes over the root's turn of 90 degrees and scale of 3 as its
    // own, which the next step builds on.
    expectLeaf({5, 8, 0}, "middle taken out, world kept");
    middle->SetParent(root, false);
    // Turn and scale now apply twice. The middle's (5, 5) becomes (-15, 15), and (-15, 25) with
    // the root's 10 added. The leaf's offset is scaled to 9 and turned by 180 degrees, which puts
    // it at -15 - 9 = -24.
    expectLeaf({-24, 25, 0}, "middle put back, local kept");
    leaf->SetParent(root, true);
    expectLeaf({-24, 25, 0}, "leaf moved up, world kept");
    root->SetLocalPosition({0, 0, 0});
    expectLeaf({-24, 15, 0}, "root moved again");
}

// A reader that kept something derived from a world placement may use it while WorldKeptAt
// says the placement is the one of that version: a move of the transform or above it, or a new
// parent, ends it, and the placement made next is a version of its own; a move below does not.
TEST(TransformHierarchy, AWorldPlacementIsKeptUntilItOrOneAboveItMoves) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing; what they may
        // change arrives as arguments.
        void (*change)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
        bool kept;
    };
    // What counts is the call and not the value: setting the position the transform already has
    // still ends the version, whereas merely reading does not.
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&, Transform&) {}, true},
        {"its world position read", [](Transform&, Transform& middle, Transform&, Transform&) { (void)middle.position(); }, true},
        {"the one below moved", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetLocalPosition({4, 0, 0}); }, true},
        {"it moved", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalPosition({0, 0, 1}); }, false},
        {"it moved to where it was", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalPosition(middle.localPosition()); }, false},
        {"the root moved", [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalPosition({0, 0, 1}); }, false},
        {"the root turned", [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalEulerAngles({10, 0, 0}); }, false},
        {"another parent", [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine and hierarchy for each case, so that no change carries over into the next.
        Engine engine;
        Transform* root = engine.CreateGameObject("root")->transform();
        Transform* middle = engine.CreateGameObject("middle")->transform();
        Transform* leaf = engine.CreateGameObject("leaf")->transform();
        Transform* other = engine.CreateGameObject("other")->transform();
        root->SetLocalPosition({0, 10, 0});
        middle->SetParent(root, false);
        middle->SetLocalPosition({2, 0, 0});
        leaf->SetParent(middle, false);
        const std::uint64_t version = middle->worldVersion();
        EXPECT_TRUE(middle->WorldKeptAt(version));
        // Only the current version is accepted; a number not yet handed out is no match.
        EXPECT_FALSE(middle->WorldKeptAt(version + 1));
        c.change(*root, *middle, *leaf, *other);
        EXPECT_EQ(middle->WorldKeptAt(version), c.kept);
        const std::uint64_t next = middle->worldVersion();
        EXPECT_TRUE(middle->WorldKeptAt(next));
        // Asking again gives the same number as long as the placement stood, and another one after
        // a change, so an old number is not taken for the new placement.
        EXPECT_EQ(next == version, c.kept);
    }
}

TEST(TransformHierarchy, ChildOrderPathsAndFind) {
    Engine engine;
    GameObject* root = engine.CreateGameObject("root");
    auto add = [&](const char* name, Transform* parent) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform()->SetParent(parent);
        return go->transform();
    };
    Transform* a = add("a", root->transform());
    Transform* b = add("b", root->transform());
    Transform* c = add("c", b);
    EXPECT_EQ(root->transform()->Find("b/c"), c);
    EXPECT_EQ(root->transform()->Find("b/x"), nullptr);
    EXPECT_EQ(root->transform()->Find("c"), nullptr);  // one level per part
    // The engine's Find starts with the name of a root object, whereas a transform's Find starts
    // at its children.
    EXPECT_EQ(engine.Find("root/b/c"), c->gameObject());
    EXPECT_EQ(c->HierarchyPath(), "root/b/c");
    a->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b);
    // With a moved to the end the order is b, a, so its index is 1.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetParent(root->transform());  // becomes the last child
    EXPECT_EQ(root->transform()->GetChild(2), c);

    root->SetLayer(40);
    // Layer 40 is out of range; the call leaves the old layer in place.
    EXPECT_EQ(root->layer(), 0);
    root->SetLayerRecursively(5);
    EXPECT_EQ(c->gameObject()->layer(), 5);
}

TEST(EngineTime, ScaledUnscaledAndInjectedDeltas) {
    Engine engine;
    engine.Step();
    // A Step without an argument advances the time by a sixtieth of a second.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount(), 1);
    Time::SetTimeScale(0.5f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // The first frame ran at full scale and the second at half, so scaled time adds 0.05 where
    // real time adds 0.1.
    EXPECT_NEAR(Time::time(), 1.0f / 60.0f + 0.05f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f / 60.0f + 0.1f, 1e-6f);
    Time::SetTimeScale(-3.0f);
    // Time cannot run backwards: a negative scale becomes 0. It stays 0 for the rest of this test.
    EXPECT_EQ(Time::timeScale(), 0.0f);

    auto watch = Stopwatch::StartNew();
    // Moves real time on without a frame, which the stopwatch sees at once.
    engine.AdvanceRealtime(1.5);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
    std::int64_t before = Time::UtcNowTicks();
    engine.Step(2.0f);
    // The clock gains the full two seconds although the time scale is 0, so it follows unscaled
    // time.
    EXPECT_EQ(Time::UtcNowTicks() - before, 2 * kTicksPerSecond);
    auto manual = std::make_shared<ManualDeviceClock>(kUnixEpochTicks);
    // From here the ticks come from this clock and no longer from the engine's own time.
    engine.SetDeviceClock(manual);
    EXPECT_EQ(Time::UtcNowTicks(), kUnixEpochTicks);
}

// Typed text is read in the one frame after it was typed, however many frames without typing follow.
TEST(EngineInput, TypedTextIsReadForOneFrame) {
    Engine engine;
    InputState& in = engine.input();
    in.TypeText("ab");
    in.TypeText("c");
    // Nothing typed is visible before the next Step, which then delivers both pieces joined.
    EXPECT_EQ(Input::inputString(), "");
    engine.Step();
    EXPECT_EQ(Input::inputString(), "abc");
    in.TypeText("d");
    engine.Step();
    // The new text replaces the frame before; it is not added to it.
    EXPECT_EQ(Input::inputString(), "d");
    engine.Step();
    EXPECT_EQ(Input::inputString(), "");
    engine.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(EngineInput, InjectedInputIsSeenInTheNextFrame) {
    Engine engine;
    InputState& in = engine.input();
    in.PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    engine.Step();
    // The press is reported in one frame only, while GetKey stays true for as long as the key is
    // held.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    in.ReleaseKey(KeyCode::Escape);
    in.TapKey(KeyCode::Space);
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // A tap goes down and up within one frame: both edges are reported, but the key does not count
    // as held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    in.AddTouch({0, {100, 200}, {}, 0, 1, TouchPhase::Began});
    in.AddTouch({1, {300, 400}, {}, 0, 1, TouchPhase::Began});
    engine.Step();
    // The second touch is dropped. The first also acts as the mouse, with button 0 and the pointer
    // at its position.
    EXPECT_EQ(Input::touchCount(), 1);  // multi-touch is off
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(100, 200));
    in.multiTouchEnabled = true;
    in.AddTouch({0, {110, 200}, {10, 0}, 0, 1, TouchPhase::Ended});
    engine.Step();
    // An ended touch is still listed in the frame that reports its end and is gone in the next
    // one.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// The mouse buttons are kept apart from the key sets for speed; whatever reaches the buttons
// (their own calls, their key codes, a simulated touch, a press and release in one frame) must
// read the same both ways.
TEST(EngineInput, MouseButtonsReadAsTheirKeys) {
    Engine engine;
    InputState& in = engine.input();
    struct Frame {
        const char* what;
        std::function<void()> inject;
    };
    // The entries run one after another in the same engine, so each starts from the buttons the
    // one before left: "held 0" relies on "press 0". Changing their order changes what is tested.
    const std::vector<Frame> frames = {
        {"nothing", [] {}},
        {"press 0", [&] { in.PressMouseButton(0); }},
        {"held 0", [] {}},
        {"press key Mouse1, release 0", [&] { in.PressKey(KeyCode::Mouse1); in.ReleaseMouseButton(0); }},
        {"release key Mouse1", [&] { in.ReleaseKey(KeyCode::Mouse1); }},
        {"tap 2", [&] { in.PressMouseButton(2); in.ReleaseMouseButton(2); }},
        {"release a button not held", [&] { in.ReleaseMouseButton(1); }},
        {"press 0 twice", [&] { in.PressMouseButton(0); in.PressMouseButton(0); }},
        {"release, press again 0", [&] { in.ReleaseMouseButton(0); in.PressMouseButton(0); }},
        {"touch ends", [&] { in.AddTouch({0, {5, 5}, {}, 0, 1, TouchPhase::Ended}); }},
        {"touch begins", [&] { in.AddTouch({0, {5, 5}, {}, 0, 1, TouchPhase::Began}); }},
        {"touch cancelled, other keys", [&] {
             in.AddTouch({0, {5, 5}, {}, 0, 1, TouchPhase::Canceled});
             in.TapKey(KeyCode::Space);
         }},
    };
    for (const Frame& frame : frames) {
        frame.inject();
        engine.Step();
        // The numbers -1 and 3 lie outside the three buttons on purpose. They are expected to read
        // as the nearest one, 0 and 2, which is what the clamp in the key code mirrors.
        for (int button = -1; button <= 3; ++button) {
            const KeyCode key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + std::clamp(button, 0, 2));
            SCOPED_TRACE(std::string(frame.what) + ", button " + std::to_string(button));
            EXPECT_EQ(Input::GetMouseButton(button), Input::GetKey(key));
            EXPECT_EQ(Input::GetMouseButtonDown(button), Input::GetKeyDown(key));
            EXPECT_EQ(Input::GetMouseButtonUp(button), Input::GetKeyUp(key));
        }
    }
}

}  // namespace
}  // namespace engine
