// The cannon read through a UI camera: a press on the cannon's element aims, the aim follows the
// mean of the last three pointer positions, the release fires; a tap on the swap area swaps.
#include "game/presentation/level/cannon/CannonTouchInput.h"

#include "../LevelEffectsFixture.h"
#include "tests/game/board/SessionFakes.h"

#include "game/board/aim/GameCannon.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gtest/gtest.h>

#include <vector>

namespace cannonview {
namespace {

using engine::Vector2;
using engine::Vector3;

// Drives a cannon with simulated mouse input through a UI camera and checks what comes out of it.
// The fixture builds camera, element and session, and its event subscriptions append a word to a
// shared log for aim, shoot, end and swap. Tests place the pointer, step the engine a frame at a
// time, then compare the log, the fired direction or the world rectangles.
constexpr int kUiLayer = 21;

// Screen 1000 x 1000 pixels, one world unit a pixel around the origin. The cannon's element covers
// the lower 800 units; the muzzle sits at (0, -300); the swap area is a box at (-300, -350).
class CannonTouchInputTest : public leveleffects::testing::LevelEffectsTest {
protected:
    void SetUp() override {
        // Reset here and again in TearDown, because static state outlives a single test.
        OmbrelUI::UICamera::ResetStaticState();
        engine.screen().SetResolution(1000, 1000);
        engine::GameObject* cameraObject = engine.CreateGameObject("UICamera");
        cameraObject->transform()->SetPosition({0, 0, -100});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half the view's height, so 1000 world units span the 1000 pixels.
        camera->orthographicSize = 500;
        camera->nearClipPlane = -300;
        camera->farClipPlane = 300;
        camera->cullingMask = engine::LayerMask::Of(kUiLayer);
        cameraObject->AddComponent<OmbrelUI::UICamera>()->useTouch = false;

        session.Start();
        engine::GameObject* element = engine.CreateGameObject("Cannon");
        element->SetLayer(kUiLayer);
        // The children's offsets are relative to this centre: the muzzle lands at -100 - 200 =
        // -300 and the swap box at -100 - 250 = -350.
        element->transform()->SetPosition({0, -100, 0});
        element->AddComponent<engine::BoxCollider>()->size = {1000, 800, 1};
        cannon = element->AddComponent<board::GameCannon>();
        cannon->muzzlePivot = Child(element, "Muzzle", {0, -200, 0})->transform();
        engine::GameObject* swap = Child(element, "QueueBox", {-300, -250, 0});
        swap->AddComponent<engine::BoxCollider>()->size = {100, 100, 1};
        input = element->AddComponent<CannonTouchInput>();
        input->swapArea.Set(swap->transform());
        cannon->Initialize(*session.board, [](const board::AimingState& state) { return state.Main().IsValidForShot(); });
        subscriptions += cannon->AimingStarted().Subscribe([this](board::AimingState&) { log.push_back("aim"); });
        subscriptions += cannon->AimingEnded().Subscribe([this](board::AimingState&) { log.push_back("end"); });
        subscriptions += cannon->Shoot().Subscribe([this](board::AimingState& state) {
            log.push_back("shoot");
            // Copied during the callback, since the state arrives by reference and the test
            // compares the direction frames later.
            fired = state.Main().direction;
        });
        subscriptions += cannon->Swapped().Subscribe([this] { log.push_back("swap"); });
        // One frame passes with no button down before a test sends its first input.
        engine.Step(leveleffects::testing::kFrame);
    }
    void TearDown() override { OmbrelUI::UICamera::ResetStaticState(); }

    // Shifts the world origin from the screen's centre to its corner: (-300, -350) becomes pixel
    // (200, 150).
    void Pointer(Vector2 world) { engine.input().SetMousePosition({world.x + 500, world.y + 500, 0}); }
    void Press(Vector2 world) {
        Pointer(world);
        engine.input().PressMouseButton(0);
        engine.Step(leveleffects::testing::kFrame);
    }
    // Leaves the button as it is, so after a Release this is a plain move that lets one more frame
    // pass.
    void Hold(Vector2 world) {
        Pointer(world);
        engine.Step(leveleffects::testing::kFrame);
    }
    void Release() {
        engine.input().ReleaseMouseButton(0);
        engine.Step(leveleffects::testing::kFrame);
    }

    board::testing::SessionFixture session;
    board::GameCannon* cannon = nullptr;
    CannonTouchInput* input = nullptr;
    engine::Subscriptions subscriptions;
    std::vector<std::string> log;
    Vector2 fired;
};

// SetUp never assigns cannon->screen, so the input has to register itself. The edges are centre
// plus or minus half the size: -100 + 400 = 300 for the element's top, -350 - 50 = -400 for the
// swap box's bottom.
TEST_F(CannonTouchInputTest, TheElementAnswersTheCannonsPointerQuestions) {
    EXPECT_EQ(cannon->screen, input);
    const engine::Rect own = input->CannonWorldRect();
    EXPECT_FLOAT_EQ(own.xMin(), -500.0f);
    EXPECT_FLOAT_EQ(own.yMax(), 300.0f);
    const engine::Rect swap = input->SwapAreaWorldRect();
    EXPECT_FLOAT_EQ(swap.xMin(), -350.0f);
    EXPECT_FLOAT_EQ(swap.yMin(), -400.0f);
    Press({120.0f, 40.0f});
    const Vector3 pointer = input->PointerWorldPosition();
    EXPECT_NEAR(pointer.x, 120.0f, 1e-3f);
    EXPECT_NEAR(pointer.y, 40.0f, 1e-3f);
}

// The early positions lie far off, so a longer window would show: four samples would average
// 112.5. The release frame must not add a sample either, as 150, 180, 180 would give 170. The end
// event comes one frame after the shot, hence the extra Hold.
TEST_F(CannonTouchInputTest, APressAimsTheAimFollowsTheLastThreePositionsAndTheReleaseFires) {
    Press({300.0f, 100.0f});
    EXPECT_EQ(log, std::vector<std::string>{"aim"});
    for (float x : {-300.0f, 0.0f, 120.0f, 150.0f, 180.0f}) Hold({x, 100.0f});
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"aim", "shoot"}));
    Hold({180.0f, 100.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"aim", "shoot", "end"}));
    // The mean of 120, 150 and 180 is 150; the muzzle is at (0, -300).
    const Vector2 expected = (Vector2(150.0f, 100.0f) - Vector2(0.0f, -300.0f)).normalized();
    EXPECT_NEAR(fired.x, expected.x, 1e-4f);
    EXPECT_NEAR(fired.y, expected.y, 1e-4f);
}

// The swap box lies inside the cannon's element, so a log of just "swap" also proves that no aim
// began. The second press starts above the element's top edge at 300, and dragging down into it
// must not start an aim.
TEST_F(CannonTouchInputTest, ATapOnTheSwapAreaSwapsAndAPressOutsideTheCannonDoesNothing) {
    Press({-300.0f, -350.0f});
    Release();
    EXPECT_EQ(log, std::vector<std::string>{"swap"});
    log.clear();
    Press({0.0f, 450.0f});
    Hold({0.0f, 200.0f});
    Release();
    EXPECT_TRUE(log.empty());
}

TEST_F(CannonTouchInputTest, TheCannonForgetsAScreenThatWent) {
    engine::Object::DestroyImmediate(input);
    EXPECT_EQ(cannon->screen, nullptr);
}

}  // namespace
}  // namespace cannonview
