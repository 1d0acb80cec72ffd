// What the game view settles on: the board camera, the floaters and the pooled effects that the
// out-of-moves and death flows wait for, and the floor the floaters fall to.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/presentation/level/camera/BoardCamera.h"

namespace gameview::testing {
namespace {

// The out-of-moves and death flows wait for the board to settle: the camera's pan or return, the
// floaters, then every pooled effect.
TEST_F(GameViewTest, WaitingForTheBoardsEffectsWaitsForTheCameraThenThePooledEffects) {
    engine::GameObject* object = engine.CreateGameObject("GameView");
    object->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(640.0f, 960.0f));
    auto* camera = object->AddComponent<boardcamera::BoardCamera>();
    view = object->AddComponent<GameView>();
    Show(NewSession(Level("level-01")));
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    ASSERT_FALSE(camera->IsAnimating());

    view->PanningRoot()->SetLocalPosition(engine::Vector3(0.0f, -100.0f, 0.0f));
    camera->MoveCameraToBottom(nullptr);
    Fibers::Fiber waiting(view->WaitForBoardEffects(), Fibers::FiberBucket::Manual);
    int frames = 0;
    while (waiting.Step() && frames < 600) {
        engine.Step(kFrame);
        ++frames;
    }
    EXPECT_FALSE(camera->IsAnimating());
    EXPECT_GE(frames * kFrame, 0.7f);  // the return waits 0.7 s before it moves

    effects::EffectPool::Instance->SpawnEffect("BubblePopSmoke", engine::Vector3::zero(), 0);
    ASSERT_TRUE(effects::EffectPool::Instance->AnyEffectsPlaying());
    Fibers::Fiber again(view->WaitForBoardEffects(), Fibers::FiberBucket::Manual);
    for (frames = 0; again.Step() && frames < 600; ++frames) engine.Step(kFrame);
    EXPECT_FALSE(effects::EffectPool::Instance->AnyEffectsPlaying());
    EXPECT_GT(frames, 0);
}

// Floaters fall to a fixed point of the panning root, wherever the root has panned to.
TEST_F(GameViewTest, FloatersFallToAPointOfThePanningRoot) {
    GameView& v = MakeView();
    Show(NewSession(Level("level-01")));
    const auto& floor = board::LevelContext::Current().FloorWorldPositionFunction;
    ASSERT_TRUE(floor);
    for (const float y : {0.0f, -250.0f}) {
        v.PanningRoot()->SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
        const engine::Vector3 expected = v.PanningRoot()->TransformPoint(engine::Vector3(0.0f, -360.0f, 0.0f));
        EXPECT_NEAR(floor().y, expected.y, 1e-3f) << y;
        EXPECT_NEAR(floor().x, expected.x, 1e-3f) << y;
    }
    v.ViewDidDisappear();
    EXPECT_FALSE(board::LevelContext::Current().FloorWorldPositionFunction);
    view = nullptr;
}

}  // namespace
}  // namespace gameview::testing
