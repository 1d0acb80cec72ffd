// Tests of the alert views: answers, cancels and a terminated wait of the native alert; the engine
// GUI window's place, size and buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/gui/GuiState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/NativeAlert.h"
#include "services/device/alerts/PlatformAlertView.h"
#include "services/device/alerts/PlatformAlertViewEngineGUI.h"

using VantrelModules::PlatformAlert::PlatformAlertView;
using VantrelModules::PlatformAlert::PlatformAlertViewEngineGUI;

namespace {

class PlatformAlertViewTest : public ::testing::Test {
protected:
    platform::FakeNativeAlert& alert() { return platform::FakeNativeAlert::Current(); }
    // Runs `routine` on a fiber of its own, stepping it once now.
    std::shared_ptr<Fibers::Fiber> Run(Fibers::Coroutine routine) {
        auto fiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        // Counting the alerts shown tells whether Start has already run the routine up to its
        // alert. If it has, no further step is made, so the routine is at the same point in either
        // case.
        const std::size_t shown = alert().shown().size();
        fiber->Start(std::move(routine));
        if (!fiber->IsTerminated() && alert().shown().size() == shown) fiber->Step();
        return fiber;
    }

    engine::Engine engine;
};

TEST_F(PlatformAlertViewTest, TheTwoButtonCallbackGetsWhichButtonWasPressed) {
    struct Case {
        const char* button0;
        const char* button1;
        std::optional<int> press;  // none: cancelled
        int expected;
    };
    // Press takes the native index, where 0 is the positive button, while the callback gets the
    // position in Show's arguments: pressing 0 is "Update" and gives 1. A cancel gives 0, the same
    // as the first button. With two equal labels both presses give 1, so the buttons need
    // different texts to be told apart.
    for (Case c : {Case{"Later", "Update", 0, 1}, Case{"Later", "Update", 1, 0}, Case{"Later", "Update", std::nullopt, 0},
                   Case{"OK", "OK", 0, 1}, Case{"OK", "OK", 1, 1}}) {
        std::vector<int> results;
        // The callback writes to `results` by reference, which is declared before the fiber and so
        // outlives it.
        auto fiber = Run(PlatformAlertView::Show("Title", "Message", c.button0, c.button1, [&](int r) { results.push_back(r); }));
        // Fatal, because the following checks read through the optional.
        ASSERT_TRUE(alert().open().has_value());
        EXPECT_EQ(alert().open()->positiveButton, c.button1) << "button1 is the positive button";
        EXPECT_EQ(alert().open()->negativeButton, std::optional<std::string>(c.button0));
        // A step without an answer must leave the routine waiting, however often it is run.
        fiber->Step();
        EXPECT_FALSE(fiber->IsTerminated()) << "waits for the answer";
        if (c.press) alert().Press(*c.press);
        else alert().Cancel();
        // The answer alone does not end the routine. It needs one more step to take it up and
        // finish.
        fiber->Step();
        EXPECT_TRUE(fiber->IsTerminated());
        EXPECT_EQ(results, (std::vector<int>{c.expected})) << c.button0 << "/" << c.button1;
        EXPECT_TRUE(alert().buttonClicked().empty() && alert().cancelled().empty()) << "no handler left behind";
    }
}

TEST_F(PlatformAlertViewTest, AOneButtonAlertEndsOnItsButtonOrACancelAndLogsTheAnswer) {
    auto pressed = Run(PlatformAlertView::Show("Crash", "The game stopped", "Quit"));
    EXPECT_EQ(alert().open()->positiveButton, "Quit");
    // A single text fills the positive button, so there is no negative one to press.
    EXPECT_FALSE(alert().open()->negativeButton.has_value());
    alert().Press(0);
    pressed->Step();
    EXPECT_TRUE(pressed->IsTerminated());
    // This form of Show has no callback, so the console line with the button's label is the trace
    // of the answer.
    EXPECT_TRUE(engine.console().Contains("[PlatformAlertView::AlertButtonClicked]: Quit"));

    auto cancelled = Run(PlatformAlertView::Show("Crash", "The game stopped", "Quit"));
    alert().Cancel();
    cancelled->Step();
    EXPECT_TRUE(cancelled->IsTerminated());
    // A cancel ends the wait as well, but logs a line of its own without a label.
    EXPECT_TRUE(engine.console().Contains("[PlatformAlertView::AlertButtonCancelled]"));
}

TEST_F(PlatformAlertViewTest, ATerminatedWaitLeavesNoHandlerForTheNextAlert) {
    std::vector<int> first, second;
    auto stopped = Run(PlatformAlertView::Show("A", "a", "No", "Yes", [&](int r) { first.push_back(r); }));
    // Shows that the wait did attach a handler, without which the empty checks below would prove
    // nothing.
    EXPECT_FALSE(alert().buttonClicked().empty());
    // Stops the routine in the middle of its wait, before any answer. Its handlers must be removed
    // all the same, as the code after the wait will not run.
    stopped->Terminate();
    stopped.reset();
    EXPECT_TRUE(alert().buttonClicked().empty());
    EXPECT_TRUE(alert().cancelled().empty());

    auto next = Run(PlatformAlertView::Show("B", "b", "No", "Yes", [&](int r) { second.push_back(r); }));
    alert().Press(0);
    next->Step();
    EXPECT_TRUE(next->IsTerminated());
    // A handler left from the stopped alert would have put the second alert's answer in here too.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<int>{1}));
}

TEST_F(PlatformAlertViewTest, ShowDoesNothingUntilTheRoutineRuns) {
    // The call just makes the coroutine. A caller that drops it instead of running it on a fiber
    // shows no alert.
    Fibers::Coroutine routine = PlatformAlertView::Show("Title", "Message", "OK");
    EXPECT_TRUE(alert().shown().empty());
}

class EngineGuiAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.screen().width = 1080;
        engine.screen().height = 1920;
        // The component belongs to its game object, so the view is a plain pointer that is good
        // while the engine lives.
        view = engine.CreateGameObject("Alert")->AddComponent<PlatformAlertViewEngineGUI>();
    }
    // Finds the first window in what was last drawn, or null if there is none. The GUI is drawn
    // anew in each frame, so the tests ask again after a step.
    const engine::GuiDrawn* Window() {
        for (const engine::GuiDrawn& drawn : engine.gui().drawn())
            if (drawn.kind == engine::GuiElementKind::Window) return &drawn;
        return nullptr;
    }

    engine::Engine engine;
    PlatformAlertViewEngineGUI* view = nullptr;
};

TEST_F(EngineGuiAlertTest, TheWindowStartsCentredAndTakesItsContentsHeightFromTheNextFrame) {
    auto fiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    fiber->Start(view->Show("Update", "A new version is out", "Later", "Update"));
    // -1 means that no button has been pressed yet. 0 and 1 are the button indexes.
    EXPECT_EQ(view->ClosingResult(), -1);
    engine.Step();
    const engine::GuiDrawn* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text, "Update");
    EXPECT_TRUE(window->modal);
    EXPECT_EQ(window->windowId, view->GetInstanceID());
    // The window starts at 400 by 200 on a 1080 by 1920 screen, so x is (1080 - 400) / 2 = 340 and
    // y is (1920 - 200) / 2 = 860.
    EXPECT_FLOAT_EQ(window->rect.x, 340.0f);
    EXPECT_FLOAT_EQ(window->rect.y, 860.0f);
    EXPECT_FLOAT_EQ(window->rect.width, 400.0f);
    EXPECT_FLOAT_EQ(window->rect.height, 200.0f);

    const engine::GuiDrawn* later = engine.gui().FindDrawn(engine::GuiElementKind::Button, "Later");
    ASSERT_NE(later, nullptr);
    ASSERT_NE(engine.gui().FindDrawn(engine::GuiElementKind::Button, "Update"), nullptr);
    ASSERT_NE(engine.gui().FindDrawn(engine::GuiElementKind::Label, "A new version is out"), nullptr);
    // The needed height is the bottom edge of a button, measured inside the window, plus the
    // window's bottom padding.
    const float fitted = later->rect.yMax() + static_cast<float>(engine.gui().skin().window.padding.bottom);
    // The fitted height is known after the first frame, though that frame was still drawn 200
    // high.
    EXPECT_FLOAT_EQ(view->WindowHeight(), fitted);
    EXPECT_LT(fitted, 200.0f);

    engine.Step();
    window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->rect.height, fitted);
    // The window stays centred around 1920 / 2 = 960, so its top moves down as it shrinks. A
    // fitted height of 100 would put it at 910.
    EXPECT_FLOAT_EQ(window->rect.y, 960.0f - fitted / 2.0f);
}

TEST_F(EngineGuiAlertTest, EachButtonClosesTheWindowWithItsIndex) {
    // Both rounds use the same view, so the second also checks that it can be shown again after it
    // was closed.
    for (int button : {0, 1}) {
        auto fiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        fiber->Start(view->Show("Title", "Message", "First", "Second"));
        engine.Step();
        engine.Step();  // the window has its fitted height, and place, from the second frame on
        const engine::GuiDrawn* drawn =
            engine.gui().FindDrawn(engine::GuiElementKind::Button, button == 0 ? "First" : "Second");
        ASSERT_NE(drawn, nullptr);
        // A click needs the position on the screen, so this takes `screenRect` and not the
        // rectangle inside the window.
        engine.gui().Click(drawn->screenRect.center());
        // The click takes effect while the next frame is drawn, so the result is there only after
        // this step.
        engine.Step();
        EXPECT_EQ(view->ClosingResult(), button);
        // The routine learns of the closed window when its fiber is next stepped, and then ends.
        fiber->Step();
        EXPECT_TRUE(fiber->IsTerminated());
    }
}

TEST_F(EngineGuiAlertTest, AOneButtonShowKeepsTheSecondTextAsItWas) {
    auto fiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    fiber->Start(view->Show("Title", "Message", "OK"));
    engine.Step();
    EXPECT_NE(engine.gui().FindDrawn(engine::GuiElementKind::Button, "OK"), nullptr);
    std::size_t buttons = 0;
    // The comparison adds 1 for a button and 0 for other elements.
    for (const engine::GuiDrawn& drawn : engine.gui().drawn()) buttons += drawn.kind == engine::GuiElementKind::Button;
    EXPECT_EQ(buttons, 1u) << "an empty second text draws no second button";
}

}  // namespace
