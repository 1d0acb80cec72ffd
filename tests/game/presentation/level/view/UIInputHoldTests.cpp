// The start-up sequence's hold on UI input: given back when the sequence turns input on again,
// ends, or is terminated mid-way (its view closed during the pre-game boosters).
#include "game/presentation/level/view/UIInputHold.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gtest/gtest.h>

#include <memory>

namespace gameview {
namespace {

using OmbrelUI::UICamera;

// Input off as the boosters step does, then a wait the view's close cuts short.
Fibers::Coroutine BoostersStep(std::shared_ptr<UIInputHold> hold) {
    co_yield UIInputHold::GiveBackOnExit(hold);
    hold->Disable();
    hold->Disable();  // a second step's disable counts once
    co_yield Fibers::FiberHelper::Wait(100.0f);
}

TEST(UIInputHold, ATerminatedSequenceGivesInputBack) {
    engine::Engine engine;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(BoostersStep(std::make_shared<UIInputHold>()));
    fiber.Step();
    engine.Step(1.0f / 60.0f);
    fiber.Step();
    ASSERT_TRUE(UICamera::InputDisabled());
    fiber.Terminate();
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST(UIInputHold, GivesBackOnlyItsOwnDisable) {
    engine::Engine engine;
    UICamera::DisableInput();  // someone else's
    {
        UIInputHold hold;
        hold.Disable();
        hold.Enable();
        hold.Enable();
        EXPECT_TRUE(UICamera::InputDisabled());
        hold.Disable();
    }  // the sequence's end
    EXPECT_TRUE(UICamera::InputDisabled());
    UICamera::EnableInput();
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST(UICameraInput, NestsOnTheUICamerasCounterAndGivesBackOnlyItsOwn) {
    engine::Engine engine;
    UICamera::DisableInput();  // someone else's
    {
        UICameraInput input;
        input.Push();
        input.Push();
        input.Pop();
        input.Pop();
        input.Pop();  // a stray pop
        EXPECT_TRUE(UICamera::InputDisabled());
        input.Push();
        input.Push();
        EXPECT_EQ(input.Disables(), 2);
    }  // gone with two held
    EXPECT_TRUE(UICamera::InputDisabled());
    UICamera::EnableInput();
    EXPECT_FALSE(UICamera::InputDisabled());
}

}  // namespace
}  // namespace gameview
