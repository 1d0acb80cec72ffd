// The camera shake, the colour pulsator and the dizzy stars.
#include "../../SpriteTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/rendering/Camera.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"
#include "ui/toolkit/elements/animators/DizzyStars.h"

#include <cmath>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

class AnimatorTest : public SpriteTest {
protected:
    AnimatorTest() { engine.screen().SetResolution(640, 960); }
    // The position is set before the UICamera is added, so `at` is the place the camera must
    // return to after a shake.
    UICamera* MakeUICamera(const std::string& name, float orthographicSize, Vector3 at) {
        engine::GameObject* go = Make(name);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = orthographicSize;
        go->transform()->SetLocalPosition(at);
        return go->AddComponent<UICamera>();
    }
    static Vector3 At(UICamera* c) { return c->transform()->localPosition(); }
};

TEST_F(AnimatorTest, AShakeMovesInWholePixelsAndEndsWithEveryCameraAtRest) {
    UICamera* big = MakeUICamera("big", 480, {10, 20, -100});
    UICamera* small = MakeUICamera("small", 240, {0, 0, -50});
    // This fiber advances only through the Step calls below, which ties each step of the shake to
    // one engine frame.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(CameraShaker::ShakeDecreasing(0.3f, 10, 30, 0, false));
    int moved = 0;
    // The bound makes a shake that never finishes fail at the check after the loop instead of
    // hanging the test.
    for (int frame = 0; frame < 30 && !fiber.IsTerminated(); ++frame) {
        engine.Step();
        fiber.Step();
        // The step that ends the shake also puts the cameras back and clears isShaking, so the
        // checks below no longer apply.
        if (fiber.IsTerminated()) break;
        EXPECT_TRUE(CameraShaker::isShaking());
        const Vector3 dBig = At(big) - Vector3(10, 20, -100), dSmall = At(small) - Vector3(0, 0, -50);
        // Pixels of 1.5 and 0.75 world units: the same count of pixels on both cameras.
        EXPECT_FLOAT_EQ(dBig.x / 1.5f, std::nearbyint(dBig.x / 1.5f));
        // The world offsets differ because a pixel's size follows the orthographic size: two
        // pixels are 3 units on the big camera and 1.5 on the small one. Dividing by the pixel
        // size must give the same number.
        EXPECT_FLOAT_EQ(dBig.x / 1.5f, dSmall.x / 0.75f);
        EXPECT_FLOAT_EQ(dBig.y / 1.5f, dSmall.y / 0.75f);
        EXPECT_EQ(dBig.z, 0.0f);
        // An offset can round to zero pixels, so single frames may stand still. The test asks for
        // more than five that moved.
        if (dBig.x != 0 || dBig.y != 0) ++moved;
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_GT(moved, 5);
    EXPECT_FALSE(CameraShaker::isShaking());
    EXPECT_EQ(At(big), Vector3(10, 20, -100));
    EXPECT_EQ(At(small), Vector3(0, 0, -50));
}

TEST_F(AnimatorTest, AShakeTerminatedHalfwayPutsTheCamerasBack) {
    UICamera* camera = MakeUICamera("cam", 480, {3, 4, -10});
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(CameraShaker::ShakeDecreasing(0.3f, 10, 30, 0, false));
    for (int frame = 0; frame < 9; ++frame) {
        engine.Step();
        fiber.Step();
    }
    // Without a camera that is really off its place, finding it at rest after Terminate would
    // prove nothing.
    ASSERT_NE(At(camera), Vector3(3, 4, -10));
    // The coroutine is cut off before its own end, so the restoring has to happen on termination
    // as well.
    fiber.Terminate();
    EXPECT_FALSE(CameraShaker::isShaking());
    EXPECT_EQ(At(camera), Vector3(3, 4, -10));
}

TEST_F(AnimatorTest, RestingPlacesAreKeptPerCameraHandle) {
    UICamera* first = MakeUICamera("first", 480, {0, 0, -10});
    {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(CameraShaker::ShakeDecreasing(0.1f, 10, 30, 0, false));
        fiber.Step();
        fiber.Terminate();
    }
    // The record outlives the shake: the first camera's resting place is still kept after its
    // fiber has been terminated.
    EXPECT_EQ(UIToolkitContext::Current().RestingPositionCount(), 1);
    engine::Object::DestroyImmediate(first->gameObject());
    // A camera made afterwards, wherever it lands in memory, rests where it was made.
    UICamera* second = MakeUICamera("second", 480, {50, 60, -10});
    // No place is known for the new camera yet. A record found by address could hand it the first
    // camera's (0, 0, -10) if the memory were reused, and the shake would then end there.
    EXPECT_EQ(UIToolkitContext::Current().RestingPosition(second), nullptr);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(CameraShaker::ShakeDecreasing(0.1f, 10, 30, 0, true));
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step();
        fiber.Step();
    }
    fiber.Terminate();
    EXPECT_EQ(At(second), Vector3(50, 60, -10));
    // One record again, now that of the second camera; the destroyed camera's no longer counts.
    EXPECT_EQ(UIToolkitContext::Current().RestingPositionCount(), 1);
}

TEST_F(AnimatorTest, APulsatorStartsHalfWayPulsesOncePerSecondAndRestoresTheColour) {
    auto* sprite = MakeSprite("Plain", {10, 10});
    auto* pulsator = sprite->gameObject()->AddComponent<ColorPulsator>();
    // Samples a quarter of a second apart, so the four cover one full pulse. Only alpha moves,
    // while red stays at 1.
    const float expected[] = {0.5f, 0.0f, 0.5f, 1.0f};
    for (float alpha : expected) {
        engine.Step(0.25f);
        EXPECT_NEAR(sprite->Color().a, alpha, 1e-5f);
        EXPECT_NEAR(sprite->Color().r, 1.0f, 1e-5f);
    }
    pulsator->SetEnabled(false);
    EXPECT_EQ(sprite->Color(), Color::white());
}

TEST_F(AnimatorTest, DizzyStarsRunAroundAnEllipseFillingTheElement) {
    UIElement* e = MakeElement("dizzy", {200, 100});
    e->gameObject()->SetLayer(21);
    auto* stars = e->gameObject()->AddComponent<DizzyStars>();
    stars->numStars = 4;
    // A standing ring makes the star positions independent of the time the test has run.
    stars->speed = 0.0f;
    stars->atlas = MakeTestAtlas();
    stars->spriteName = "Plain";
    stars->Initialize();
    engine.Step();
    // Star i sits i quarter turns from the top, at x = sin * 100 and y = cos * 50, half the
    // element's size each way. Star 1 is therefore at (100, 0).
    const Vector2 expected[] = {{0, 50}, {100, 0}, {0, -50}, {-100, 0}};
    ASSERT_EQ(stars->sprites.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        UISprite* star = stars->sprites[static_cast<std::size_t>(i)].Get();
        ASSERT_TRUE(star);
        EXPECT_EQ(star->gameObject()->name(), std::to_string(i));
        EXPECT_EQ(star->gameObject()->layer(), 21);
        EXPECT_EQ(star->SpriteName(), "Plain");
        const Vector3 p = star->transform()->localPosition();
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f);
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f);
        EXPECT_EQ(star->transform()->localScale(), Vector3(50, 50, 50));
    }
    // The ring turns with scene time: a quarter turn moves star 0 to where star 1 was.
    stars->speed = engine::Mathf::PI / 2;
    // Read before the step, so the coming frame of 1/60 second is added to get the time at which
    // the stars will be placed.
    const float t = engine::Time::timeSinceLevelLoad() + 1.0f / 60.0f;
    engine.Step();
    const Vector3 p = stars->sprites[0]->transform()->localPosition();
    EXPECT_NEAR(p.x, std::sin(stars->speed * t) * 100, 1e-2f);
    EXPECT_NEAR(p.y, std::cos(stars->speed * t) * 50, 1e-2f);
    // Depth follows the height on the ring, from 0.1 at the top to -0.1 at the bottom, which
    // separates the far half from the near half.
    EXPECT_NEAR(p.z, std::cos(stars->speed * t) * 0.1f, 1e-3f);
}

}  // namespace
}  // namespace toolkit_test
