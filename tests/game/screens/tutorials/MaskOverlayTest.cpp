// The mask overlay: its objects, the dimming it clears its buffer to, the fade, the cutouts drawn
// once per change, the refresh after an orientation change, and the placing helpers.
#include "game/screens/tutorials/MaskOverlay.h"
#include "game/screens/tutorials/MaskOverlayExtensions.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vantrel::MaskOverlay;
using Vantrel::MaskOverlayCutout;
using Vantrel::MaskOverlayExtensions;
using engine::Vector2;
using engine::Vector3;

// Ten of these steps make up the half-second fade. The tests run 11 or 12 to be past its end
// despite rounding in the summed floats.
constexpr float kFrame = 0.05f;

// Gives each test its own engine and an overlay that is initialized but still hidden, plus helpers
// to run frames and to read back what was drawn.
class MaskOverlayTest : public ::testing::Test {
protected:
    MaskOverlayTest() {
        // The resolution is set before the overlay is built. Its aspect of 2 enters the expected
        // numbers of several tests below, among them the overlay quad's scale and the
        // world-to-viewport values.
        e.screen().SetResolution(800, 400);
        overlay.Initialize();
    }

    // Whole engine steps are run, because the fade and the drawing advance with the engine's
    // frames and not with calls on the overlay.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // Enabled and faded in completely.
    void ShowFully(float alpha) {
        // The alpha is set before enabling, so the whole fade runs towards the wanted dimming.
        // Twelve frames are 0.6 s, enough for the 0.5 s fade.
        overlay.SetAlpha(alpha);
        overlay.Enable();
        Frames(12);
    }
    // The record reflects the latest frame: after several frames of a visible overlay the tests
    // still expect a single overlay call. Matching by material separates the holes, drawn with the
    // blob material, from the full-screen quad.
    std::vector<engine::DrawMeshCall> CallsOf(const std::shared_ptr<engine::Material>& material) const {
        std::vector<engine::DrawMeshCall> out;
        for (const auto& call : engine::Graphics::recordedCalls())
            if (call.material == material) out.push_back(call);
        return out;
    }
    // A camera that shows world x in [-200, 200] and y in [-100, 100] on layer 5.
    engine::Camera* MakeSceneCamera() {
        // The orthographic size is half the visible height, 100, and the 800 x 400 screen doubles
        // it to 200 for the width. A test that changes the resolution changes the x range with it.
        engine::GameObject* go = e.CreateGameObject("SceneCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 100;
        camera->cullingMask = 1u << 5;
        return camera;
    }

    // The engine is declared before the overlay, so it is destroyed after it and still exists
    // while the overlay takes down its cameras.
    engine::Engine e;
    MaskOverlay overlay;
};

// Pins down the state Initialize leaves: two cameras, the buffer that links them, and everything
// switched off until the first Enable.
TEST_F(MaskOverlayTest, InitializeBuildsInvisibleBufferAndOverlayCameras) {
    engine::Camera* buffer = overlay.RenderBufferCamera();
    engine::Camera* top = overlay.OverlayCamera();
    ASSERT_NE(buffer, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(overlay.RenderBufferCameraObject()->name(), "RenderBufferCamera");
    EXPECT_EQ(overlay.OverlayCameraObject()->name(), "OverlayCamera");
    // With an empty mask the camera sees no layer and so none of the scene's objects. What it
    // shows are the meshes drawn for it explicitly.
    EXPECT_EQ(buffer->cullingMask, 0u);
    EXPECT_TRUE(buffer->orthographic);
    // Half height 1 on a square target makes the view run from -1 to 1 both ways, so clip
    // coordinates can be used directly as mesh positions. The holes are drawn at z = 1, within the
    // range from 1 to 2.
    EXPECT_FLOAT_EQ(buffer->orthographicSize, 1.0f);
    EXPECT_FLOAT_EQ(buffer->nearClipPlane, 1.0f);
    EXPECT_FLOAT_EQ(buffer->farClipPlane, 2.0f);
    EXPECT_EQ(buffer->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(buffer->targetTexture, overlay.RenderBuffer());
    EXPECT_EQ(overlay.RenderBuffer()->width(), 256);
    EXPECT_EQ(overlay.RenderBuffer()->height(), 256);
    EXPECT_EQ(overlay.RenderBuffer()->depth(), 16);
    EXPECT_EQ(top->cullingMask, 0u);
    // Nothing is cleared because the picture rendered before has to remain for the overlay to dim.
    EXPECT_EQ(top->clearFlags, engine::CameraClearFlags::Nothing);
    EXPECT_FLOAT_EQ(top->depth, 100.0f);
    EXPECT_EQ(overlay.OverlayCameraObject()->transform()->position(), Vector3(0, 0, -0.05f));
    EXPECT_EQ(overlay.OverlayMaterial()->shader()->name(), "MaskOverlay");
    // The buffer camera's target is also the overlay material's texture. This is how the holes
    // painted into the buffer reach the screen.
    EXPECT_EQ(overlay.OverlayMaterial()->mainTexture(), overlay.RenderBuffer());
    EXPECT_EQ(overlay.BlobMaterial()->shader()->name(), "MaskOverlay_OverlayBlob");
    EXPECT_FLOAT_EQ(overlay.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(overlay.EnabledProgress(), 0.0f);
    EXPECT_FALSE(overlay.Enabled());
    // Hidden means that the camera object itself is inactive, not merely that the progress is 0.
    EXPECT_FALSE(overlay.OverlayCameraObject()->activeSelf());
    EXPECT_FALSE(buffer->enabled());
}

// The oval cutouts use a plain quad whose texture gives the shape; the rectangular ones carry
// their soft border in the vertex colours.
TEST_F(MaskOverlayTest, MeshesAreTheUnitQuadAndTheInsetRectangle) {
    const auto& blob = *overlay.BlobMesh();
    ASSERT_EQ(blob.vertexCount(), 4);
    for (const Vector3& v : blob.vertices()) EXPECT_FLOAT_EQ(std::fabs(v.x), 0.5f);
    for (const engine::Color& c : blob.colors()) EXPECT_EQ(c, engine::Color::white());

    const auto& rect = *overlay.BlobRectangleMesh();
    ASSERT_EQ(rect.vertexCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const bool outer = i < 4;
        // The first four vertices are the outer corners, the last four the inner ones, 0.025
        // further in. Alpha rises from 0 to 1 between them, which fades the border without help
        // from the texture.
        EXPECT_FLOAT_EQ(std::fabs(rect.vertices()[i].x), outer ? 0.5f : 0.475f) << i;
        EXPECT_FLOAT_EQ(rect.colors()[i].a, outer ? 0.0f : 1.0f) << i;
        // All the texture coordinates sit at the centre of the blob texture, where it is opaque
        // white, so the disc's shape does not show in a rectangle.
        EXPECT_NEAR(rect.uv()[i].x, 0.5f, 0.001f) << i;
        EXPECT_NEAR(rect.uv()[i].y, 0.5f, 0.001f) << i;
    }
}

// Checks both discs at their centre, at the end of the opaque part, near the rim and in the
// corner.
TEST_F(MaskOverlayTest, BlobTexturesAreSoftWhiteDiscs) {
    struct Case {
        std::shared_ptr<engine::Texture2D> texture;
        int opaqueUpToRadius;  // pixels from the centre still fully opaque
    };
    const Case cases[] = {{Vantrel::MaskOverlayResources::LoadBlobTexture_verySmooth(), 20},
                          {Vantrel::MaskOverlayResources::LoadBlobTexture(), 28}};
    for (const Case& c : cases) {
        ASSERT_NE(c.texture, nullptr);
        EXPECT_EQ(c.texture->width(), 64);
        EXPECT_EQ(c.texture->height(), 64);
        EXPECT_EQ(c.texture->GetPixel(32, 32), (engine::Color32{255, 255, 255, 255}));
        // The discs are read along the row through the centre: x = 52 for the very smooth one and
        // x = 60 for the other. At x = 62 both must already be fading.
        EXPECT_EQ(c.texture->GetPixel(32 + c.opaqueUpToRadius, 32).a, 255);
        EXPECT_LT(c.texture->GetPixel(32 + 30, 32).a, 255);
        EXPECT_EQ(c.texture->GetPixel(0, 0).a, 0);
        // The corner is transparent but still white. Texture filtering blends colours of
        // neighbouring pixels, and a black corner would darken the soft rim.
        EXPECT_EQ(c.texture->GetPixel(0, 0).r, 255);
    }
    EXPECT_EQ(overlay.BlobMaterial()->mainTexture()->width(), 64);
}

// Neither plain frames nor a new and resized cutout may wake a hidden overlay.
TEST_F(MaskOverlayTest, HiddenOverlayDrawsNothing) {
    Frames(3);
    EXPECT_EQ(engine::Graphics::camerasRendered(), 0);
    EXPECT_TRUE(engine::Graphics::recordedCalls().empty());
    auto cutout = overlay.AddCutout("hole");
    cutout->SetViewportSize({0.5f, 0.5f});
    Frames(2);
    EXPECT_TRUE(engine::Graphics::recordedCalls().empty());
}

// Follows one frame through both cameras: the buffer is cleared to grey, the holes are painted
// into it, and the result is laid over the screen.
TEST_F(MaskOverlayTest, DimsOutsideTheCutoutsToOneMinusAlpha) {
    auto oval = overlay.AddCutout("holes");
    oval->SetViewportPosition({0.25f, 0.75f});
    oval->SetViewportSize({0.4f, 0.2f});
    auto rect = overlay.AddCutout("holes");
    rect->SetOval(false);
    rect->SetViewportPosition({0.5f, 0.5f});
    rect->SetViewportSize({1.0f, 1.0f});
    overlay.SetAlpha(0.66f);
    overlay.Enable();
    // Eleven frames are 0.55 s, just past the fade. At full progress the grey is 1 - 0.66 = 0.34;
    // during the fade it would still be on its way there.
    Frames(11);
    ASSERT_FLOAT_EQ(overlay.EnabledProgress(), 1.0f);
    rect->SetViewportPosition({0.5f, 0.5f});  // a change, so the buffer is drawn in the next frame
    e.Step(kFrame);

    // Outside the holes the overlay multiplies the screen by the buffer's grey, 0.34.
    const engine::Color cleared = overlay.RenderBuffer()->lastClearColor;
    EXPECT_NEAR(cleared.r, 0.34f, 1e-5f);
    EXPECT_NEAR(cleared.g, 0.34f, 1e-5f);
    EXPECT_NEAR(cleared.b, 0.34f, 1e-5f);
    EXPECT_FLOAT_EQ(cleared.a, 1.0f);

    // The holes are painted white (unchanged below them) in list order, at their clip places.
    const auto holes = CallsOf(overlay.BlobMaterial());
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[0].mesh, overlay.BlobMesh());
    // Viewport positions run from 0 to 1 and become clip positions by 2p - 1: 0.25 gives -0.5 and
    // 0.75 gives 0.5.
    EXPECT_EQ(holes[0].position, Vector3(-0.5f, 0.5f, 1.0f));
    // The size is not converted like the position. It is already in clip units, where the full
    // view is 2 wide, so 0.4 covers a fifth of the width.
    EXPECT_EQ(holes[0].scale, Vector3(0.4f, 0.2f, 1.0f));
    EXPECT_EQ(holes[1].mesh, overlay.BlobRectangleMesh());
    EXPECT_EQ(holes[1].position, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(holes[0].camera, overlay.RenderBufferCamera());

    const auto full = CallsOf(overlay.OverlayMaterial());
    // However many holes there are, the screen gets one quad, because the holes are already in the
    // buffer.
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].mesh, overlay.BlobMesh());
    EXPECT_EQ(full[0].position, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(full[0].scale, Vector3(4.0f, 2.0f, 1.0f));  // aspect 2 on the 800 x 400 screen
    EXPECT_EQ(full[0].camera, overlay.OverlayCamera());
}

// The buffer keeps its picture between changes, so only the overlay quad has to be drawn in every
// visible frame.
TEST_F(MaskOverlayTest, BufferIsDrawnOncePerChange) {
    auto cutout = overlay.AddCutout();
    ShowFully(0.5f);
    Frames(2);
    EXPECT_TRUE(CallsOf(overlay.BlobMaterial()).empty());
    // The buffer camera's active flag tells whether a redraw is pending. Several tests read it to
    // see whether a cutout notified the overlay.
    EXPECT_FALSE(overlay.RenderBufferCameraObject()->activeSelf());
    EXPECT_EQ(CallsOf(overlay.OverlayMaterial()).size(), 1u);

    cutout->SetViewportPosition({0.1f, 0.1f});
    e.Step(kFrame);
    EXPECT_EQ(CallsOf(overlay.BlobMaterial()).size(), 1u);
    e.Step(kFrame);
    EXPECT_TRUE(CallsOf(overlay.BlobMaterial()).empty());

    // Once the only cutout is gone, no frame may draw a blob again, not even the one that handles
    // the removal.
    overlay.RemoveCutout(cutout);
    e.Step(kFrame);
    EXPECT_EQ(overlay.RenderBuffer()->clearCount > 0, true);
    EXPECT_TRUE(CallsOf(overlay.BlobMaterial()).empty());
    // A removed cutout no longer reaches the overlay.
    e.Step(kFrame);
    cutout->SetViewportPosition({0.3f, 0.3f});
    EXPECT_FALSE(overlay.RenderBufferCameraObject()->activeSelf());
}

// The overlay stays enabled as long as at least one identifier holds it, and each call's effect on
// Enabled is immediate, before any fade.
TEST_F(MaskOverlayTest, EnablingByIdentifiers) {
    struct Step {
        bool enable;
        // Without a value the call uses the default identifier, which counts as one more holder
        // beside the named ones.
        std::optional<std::string> id;
        bool enabledAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Identifiers behave as a set, not as a counter. Enabling "a" twice and disabling it once ends
    // up disabled, while disabling "b", which holds nothing, leaves "a" in force.
    const Case cases[] = {
        {"two ids, one disabled", {{true, "a", true}, {true, "b", true}, {false, "a", true}}},
        {"two ids, both disabled", {{true, "a", true}, {true, "b", true}, {false, "a", true}, {false, "b", false}}},
        {"default and an id", {{true, std::nullopt, true}, {true, "a", true}, {false, std::nullopt, true}}},
        {"unknown id disabled", {{true, "a", true}, {false, "b", true}}},
        {"same id twice, disabled once", {{true, "a", true}, {true, "a", true}, {false, "a", false}}},
    };
    for (const Case& c : cases) {
        // A new overlay for each case, so no identifier carries over. The fixture's own overlay
        // stays hidden beside it.
        MaskOverlay fresh;
        fresh.Initialize();
        for (const Step& step : c.steps) {
            // The view borrows the step's string, which lives in the table of cases for the whole
            // loop.
            std::optional<std::string_view> id;
            if (step.id) id = *step.id;
            if (step.enable)
                fresh.Enable(id);
            else
                fresh.Disable(id);
            EXPECT_EQ(fresh.Enabled(), step.enabledAfter) << c.name;
        }
        // Only now do frames run, so all the enabling and disabling happened within one frame and
        // the fade must settle on the last state alone.
        Frames(12);
        EXPECT_FLOAT_EQ(fresh.EnabledProgress(), c.steps.back().enabledAfter ? 1.0f : 0.0f) << c.name;
        EXPECT_EQ(fresh.OverlayCameraObject()->activeSelf(), c.steps.back().enabledAfter) << c.name;
    }
}

// Compares the fade with the curve frame by frame, then checks that reaching 0 also switches the
// overlay camera off.
TEST_F(MaskOverlayTest, FadesOutOverHalfASecondAlongTheEaseInOutCurve) {
    ShowFully(0.5f);
    overlay.Disable();
    const auto curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float elapsed = 0.0f;
    for (int i = 0; i < 5; ++i) {
        e.Step(kFrame);
        elapsed += kFrame;
        // The curve is read at the share of the half second that has passed. After the fifth frame
        // that is 0.25 / 0.5 = 0.5, the middle of the fade.
        EXPECT_NEAR(overlay.EnabledProgress(), 1.0f - curve.Evaluate(elapsed / 0.5f), 1e-4f) << elapsed;
    }
    // With the five above this makes 12 frames or 0.6 s, so the fade is over.
    Frames(7);
    EXPECT_FLOAT_EQ(overlay.EnabledProgress(), 0.0f);
    EXPECT_FALSE(overlay.OverlayCameraObject()->activeSelf());
    EXPECT_FALSE(overlay.OverlayCamera()->enabled());
    Frames(2);
    EXPECT_TRUE(engine::Graphics::recordedCalls().empty());
}

// A fade that is turned round must not jump to either end first, which would show as a flash.
TEST_F(MaskOverlayTest, DisablingDuringTheFadeInReversesFromThePresentProgress) {
    overlay.Enable();
    // Four frames are 0.2 s of the 0.5 s. The two asserts make sure that this is really mid-fade,
    // as the later checks would mean little at either end.
    Frames(4);
    const float reached = overlay.EnabledProgress();
    ASSERT_GT(reached, 0.05f);
    ASSERT_LT(reached, 0.95f);
    overlay.Disable();
    EXPECT_NEAR(overlay.EnabledProgress(), reached, 1e-5f);  // the fade back starts where the first stopped
    e.Step(kFrame);
    EXPECT_LT(overlay.EnabledProgress(), reached);
    EXPECT_GT(overlay.EnabledProgress(), 0.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(overlay.EnabledProgress(), 0.0f);
}

// Covers the world setters with a camera, where they convert, and without one, where they pass the
// values through.
TEST_F(MaskOverlayTest, WorldSettersConvertThroughTheCameraAndAlwaysNotify) {
    engine::Camera* camera = MakeSceneCamera();
    auto cutout = overlay.AddCutout();
    // The camera shows 400 x 200 world units around the origin, so the position is (100 + 200) /
    // 400 = 0.75 across and (50 + 100) / 200 = 0.75 up. The height of 20 becomes 20 / 200 * 2 =
    // 0.2.
    cutout->SetFromWorldSpace(camera, {100, 50, 0}, {40, 20});
    EXPECT_NEAR(cutout->ViewportPosition().x, 0.75f, 1e-5f);
    EXPECT_NEAR(cutout->ViewportPosition().y, 0.75f, 1e-5f);
    EXPECT_NEAR(cutout->ViewportSize().x, 0.2f, 1e-5f);  // 40 of the 400 world units across 2 clip units
    EXPECT_NEAR(cutout->ViewportSize().y, 0.2f, 1e-5f);

    ShowFully(0.5f);
    Frames(1);
    // The buffer has to be idle first; only then does an active camera after the next call prove
    // that the setter notified.
    ASSERT_FALSE(overlay.RenderBufferCameraObject()->activeSelf());
    cutout->SetWorldPosition({100, 50, 0});  // where it already is
    EXPECT_TRUE(overlay.RenderBufferCameraObject()->activeSelf());

    // Without a camera the world values are the viewport values, and nothing is notified.
    auto plain = overlay.AddCutout();
    // Adding a cutout is itself a change, so frames are run until the buffer is idle again. The z
    // of 9 below has no place in a viewport position and is dropped.
    Frames(2);
    plain->SetWorldPosition({0.2f, 0.3f, 9});
    plain->SetWorldSize({0.1f, 0.4f});
    EXPECT_EQ(plain->ViewportPosition(), Vector2(0.2f, 0.3f));
    EXPECT_EQ(plain->ViewportSize(), Vector2(0.1f, 0.4f));
    EXPECT_FALSE(overlay.RenderBufferCameraObject()->activeSelf());
}

// A cutout stores its converted viewport values, so a change of the camera's view leaves them
// outdated until a refresh converts the world values again.
TEST_F(MaskOverlayTest, RefreshRecomputesCutoutsOnTheNextTwoPasses) {
    engine::Camera* camera = MakeSceneCamera();
    auto cutout = overlay.AddCutout();
    cutout->SetFromWorldSpace(camera, {100, 50, 0}, {40, 20});
    ShowFully(0.5f);
    Frames(1);

    // The screen turns: the camera now shows a narrower world, and nothing tells the cutout.
    e.screen().SetResolution(400, 800);
    overlay.Refresh();
    EXPECT_EQ(overlay.WantsRefresh(), 2);
    // Taken after the resolution change. The view is now 100 wide, so x = 100 maps to (100 + 50) /
    // 100 = 1.5, off the screen, and to clip 2. The height is unchanged and y stays at 0.75.
    const Vector3 expected = camera->WorldToViewportPoint({100, 50, 0});
    for (int pass = 0; pass < 2; ++pass) {
        e.Step(kFrame);
        const auto holes = CallsOf(overlay.BlobMaterial());
        // The hole must be drawn in both passes, whereas an ordinary change is drawn once.
        ASSERT_EQ(holes.size(), 1u) << pass;
        EXPECT_NEAR(holes[0].position.x, 2 * expected.x - 1, 1e-5f) << pass;
        EXPECT_NEAR(holes[0].position.y, 2 * expected.y - 1, 1e-5f) << pass;
    }
    EXPECT_EQ(overlay.WantsRefresh(), 0);
    Frames(2);  // then the buffer goes back to idle
    EXPECT_TRUE(CallsOf(overlay.BlobMaterial()).empty());

    // A hidden overlay ignores the request.
    overlay.Disable();
    // The fade-out has to finish first, since until then the overlay is still on screen.
    Frames(12);
    overlay.Refresh();
    EXPECT_EQ(overlay.WantsRefresh(), 0);
}

// Removes cutouts by layer and then all at once, together with everything that keeps the overlay
// enabled.
TEST_F(MaskOverlayTest, ClearDropsCutoutsAndFadesOut) {
    auto a = overlay.AddCutout("a");
    overlay.AddCutout("b");
    overlay.AddCutout("a");
    // Both cutouts on layer "a" go in one call, and the one on "b" between them survives.
    overlay.RemoveAllCutoutsFromLayer("a");
    ASSERT_EQ(overlay.Cutouts().size(), 1u);
    EXPECT_EQ(overlay.Cutouts()[0]->Layer(), "b");
    ShowFully(0.5f);
    // A second holder beside the default one from ShowFully. Clear must release both, or Enabled
    // would stay true.
    overlay.Enable("x");
    overlay.Clear();
    EXPECT_FALSE(overlay.Enabled());
    EXPECT_FALSE(overlay.HasAnyCutouts());
    // Clear only starts the fade-out; the progress reaches 0 after the usual half second.
    Frames(12);
    EXPECT_FLOAT_EQ(overlay.EnabledProgress(), 0.0f);
}

// An overlay can be destroyed in the middle of a fade and built again on the same instance.
TEST_F(MaskOverlayTest, DestroyRemovesItsObjectsAndInitializeBuildsThemAgain) {
    overlay.AddCutout();
    overlay.Enable();
    // A single frame leaves the fade-in running, so Destroy has to stop it as well.
    e.Step(kFrame);
    overlay.Destroy();
    // No other camera exists in this test, so finding none means that both of the overlay's are
    // gone.
    EXPECT_EQ(e.FindObjectOfType<engine::Camera>(true), nullptr);
    EXPECT_FALSE(overlay.HasAnyCutouts());
    EXPECT_FALSE(overlay.Enabled());
    // Destroy leaves the alpha at 0, not at the 0.5 a newly initialized overlay has; ShowFully
    // sets it again below.
    EXPECT_FLOAT_EQ(overlay.Alpha(), 0.0f);
    Frames(12);  // the stopped fade touches nothing
    EXPECT_EQ(engine::Graphics::camerasRendered(), 0);

    overlay.Initialize();
    ShowFully(0.5f);
    EXPECT_EQ(CallsOf(overlay.OverlayMaterial()).size(), 1u);
}

// The shared overlay arrives already initialized: its camera exists without a call to Initialize
// here.
TEST_F(MaskOverlayTest, SharedInstanceIsOnePerRunUntilReset) {
    MaskOverlay& first = MaskOverlay::Instance();
    EXPECT_EQ(&MaskOverlay::Instance(), &first);
    // A Ref can be asked later whether its object is gone, which a plain pointer could not answer
    // after the reset.
    engine::Ref<engine::Camera> firstCamera = first.OverlayCamera();
    ASSERT_TRUE(firstCamera);
    MaskOverlay::ResetInstance();  // `first` is gone from here on
    Frames(1);
    EXPECT_TRUE(firstCamera.IsGone()) << "the reset overlay takes its cameras with it";
    MaskOverlay& second = MaskOverlay::Instance();
    ASSERT_NE(second.OverlayCamera(), nullptr);
    EXPECT_NE(second.OverlayCamera(), firstCamera.Get());
}

// A row of overlapping or spaced ovals from the widget to an end point stands in for a
// capsule-shaped hole.
TEST_F(MaskOverlayTest, CapsuleCutoutsAlongTheWayToTheEnd) {
    engine::Camera* camera = MakeSceneCamera();
    engine::GameObject* widget = e.CreateGameObject("Widget");
    widget->SetLayer(5);
    widget->transform()->SetPosition({10, 20, 0});
    auto mesh = std::make_shared<engine::Mesh>();
    // The mesh is 6 wide and 8 high, so its diagonal is 10. That is the diameter of the circle
    // around it and the size expected of every cutout.
    mesh->SetVertices({{-3, -4, 0}, {3, 4, 0}});
    widget->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);

    struct Case {
        int segments;
        std::vector<float> xs;  // world x of each cutout; the end is at x = 110
    };
    // The first cutout sits on the widget and the last on the end, with steps of 100 / (segments -
    // 1) between: three segments give 10, 60 and 110. One segment has no step to compute and stays
    // at the start.
    const Case cases[] = {{0, {}}, {1, {10}}, {2, {10, 110}}, {3, {10, 60, 110}}};
    for (const Case& c : cases) {
        MaskOverlay fresh;
        fresh.Initialize();
        const auto added = MaskOverlayExtensions::AddCapsuleCutout(fresh, "capsule", *widget->transform(), {110, 20, 0}, c.segments);
        ASSERT_EQ(added.size(), c.xs.size()) << c.segments;
        for (std::size_t i = 0; i < added.size(); ++i) {
            EXPECT_NEAR(added[i]->WorldPosition().x, c.xs[i], 1e-4f) << c.segments;
            // Guards the single segment, where dividing by segments - 1 would divide zero by zero.
            EXPECT_FALSE(std::isnan(added[i]->ViewportPosition().x)) << c.segments;
            EXPECT_EQ(added[i]->WorldSize(), Vector2(10, 10));
            // No camera was passed in; it has to be found through the widget's layer, 5.
            EXPECT_EQ(added[i]->Camera(), camera);
            EXPECT_TRUE(added[i]->Oval());
            EXPECT_EQ(added[i]->Layer(), "capsule");
        }
    }
}

// An object's camera is one whose culling mask contains the object's layer. With none to match,
// the result is null and callers must expect that.
TEST_F(MaskOverlayTest, FindsTheCameraOfAnObjectsLayer) {
    engine::Camera* layerCamera = MakeSceneCamera();
    engine::GameObject* onFive = e.CreateGameObject("five");
    onFive->SetLayer(5);
    engine::GameObject* onSix = e.CreateGameObject("six");
    onSix->SetLayer(6);
    EXPECT_EQ(MaskOverlayExtensions::FindCameraFromGO(onFive), layerCamera);
    EXPECT_EQ(MaskOverlayExtensions::FindCameraFromGO(onSix), nullptr);  // the overlay's own see no layer
    // A camera with its default mask sees layer 6 too, so the same lookup that failed above now
    // succeeds.
    auto* everything = e.CreateGameObject("all")->AddComponent<engine::Camera>();
    EXPECT_EQ(MaskOverlayExtensions::FindCameraFromGO(onSix), everything);
}

// The overlay must render after the view it dims, but before cameras further up, hence the small
// step: 23 + 0.05 = 23.05. The stored depth and the camera's own must agree.
TEST_F(MaskOverlayTest, SitsJustAboveTheViewsCamera) {
    engine::Camera* viewCamera = MakeSceneCamera();
    viewCamera->depth = 23.0f;
    MaskOverlayExtensions::SetDepthAboveCamera(overlay, *viewCamera);
    EXPECT_FLOAT_EQ(overlay.Depth(), 23.05f);
    EXPECT_FLOAT_EQ(overlay.OverlayCamera()->depth, 23.05f);
}

// Callers share ownership of a cutout and may hold it longer than the overlay lives. The overlay
// has to cut the link when it goes, and the cutout goes on storing values by itself.
TEST_F(MaskOverlayTest, CutoutsKeptPastTheirOverlayNoLongerCallIt) {
    std::shared_ptr<MaskOverlayCutout> kept;
    {
        MaskOverlay shortLived;
        shortLived.Initialize();
        kept = shortLived.AddCutout();
    }
    kept->SetViewportPosition({0.2f, 0.2f});  // would reach the gone overlay
    EXPECT_EQ(kept->ViewportPosition(), Vector2(0.2f, 0.2f));
}

TEST_F(MaskOverlayTest, CircumscribedCircle) {
    // The outputs start with values that are clearly not zero, so an empty list must be seen to
    // reset both.
    Vector3 center{9, 9, 9};
    float radius = 7;
    MaskOverlayExtensions::GetCircumscripedCircleFromPoints({}, center, radius);
    EXPECT_EQ(center, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(radius, 0.0f);
    // The centre is (2, 0, 0). The first two points lie 2 away from it and the last two lie 6
    // away, so the farthest ones set the radius.
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 0}, {2, 6, 0}, {2, -6, 0}};
    MaskOverlayExtensions::GetCircumscripedCircleFromPoints(points, center, radius);
    EXPECT_EQ(center, Vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(radius, 6.0f);
}

// The hole shrinks from beyond the screen's edges onto the element, so the dimming seems to close
// in on it.
TEST_F(MaskOverlayTest, HighlightStartsLargerThanTheScreenAndClosesOnTheElement) {
    MakeSceneCamera();
    engine::GameObject* go = e.CreateGameObject("Button");
    go->SetLayer(5);
    go->transform()->SetPosition({100, 50, 0});
    auto* element = go->AddComponent<OmbrelUI::UIElement>();
    element->SetSize({40, 20});
    auto cutout = overlay.AddCutout();
    Fibers::Fiber fiber;
    fiber.Start(MaskOverlayExtensions::AnimateHighlightUIElement(cutout, element, 0.2f, engine::AnimationCurve::Linear(0, 0, 1, 1)));
    // Checked before any frame has run: Start itself must carry the animation as far as its
    // opening values, or the cutout would show its old place for a frame.
    EXPECT_EQ(cutout->ViewportPosition(), Vector2(0.5f, 0.5f));
    // The full view is 2 clip units wide, so an oval of 4 has a half width of 2 and reaches past
    // the corners, which are about 1.41 from the centre.
    EXPECT_EQ(cutout->ViewportSize(), Vector2(4.0f, 4.0f));
    EXPECT_TRUE(cutout->Oval());
    // Six frames are 0.3 s, more than the 0.2 s the animation takes, so the fiber must have ended
    // by itself.
    Frames(6);
    EXPECT_TRUE(fiber.IsTerminated());
    // The element's centre at (100, 50) gives (100 + 200) / 400 = 0.75, and its width of 40 gives
    // 40 / 400 * 2 = 0.2.
    EXPECT_NEAR(cutout->ViewportPosition().x, 0.75f, 1e-4f);
    EXPECT_NEAR(cutout->ViewportSize().x, 0.2f, 1e-4f);
}

}  // namespace
