// The keyboard handler: how it opens the keyboard, the events of each frame's poll, touches that close it, and the hardware keys.
#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "engine/device/TouchScreenKeyboard.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using engine::TouchScreenKeyboard;
using OmbrelUI::KeyboardHandler;

class KeyboardHandlerTest : public ToolkitTest {
protected:
    KeyboardHandlerTest() {
        handler = Make("Keyboard")->AddComponent<KeyboardHandler>();
        subscriptions += handler->Input().Subscribe([this](const std::string& t) { log.push_back("Input(" + t + ")"); });
        subscriptions += handler->Done().Subscribe([this](const std::string& t) { log.push_back("Done(" + t + ")"); });
        subscriptions += handler->Cancelled().Subscribe([this](const std::string& t) { log.push_back("Cancelled(" + t + ")"); });
    }
    TouchScreenKeyboard& Keyboard() { return *TouchScreenKeyboard::State().current; }
    void Frame() {
        engine.Step();
        log.push_back("|");
    }

    KeyboardHandler* handler = nullptr;
    std::vector<std::string> log;
    engine::Subscriptions subscriptions;
};

TEST_F(KeyboardHandlerTest, ShowOpensTheKeyboardWithTheTextLineShownAndTheLimit) {
    TouchScreenKeyboard::SetHideInput(true);
    handler->SetCharacterLimit(5);
    handler->Show("abc");
    const auto& openings = TouchScreenKeyboard::State().openings;
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].text, "abc");
    EXPECT_EQ(openings[0].type, engine::TouchScreenKeyboardType::Default);
    EXPECT_TRUE(openings[0].autocorrection);
    EXPECT_TRUE(openings[0].multiline);  // the handler's default
    EXPECT_FALSE(openings[0].hideInput);
    EXPECT_EQ(Keyboard().characterLimit(), 5);
    EXPECT_EQ(handler->GetInput(), "abc");

    handler->SetMultiline(false);
    handler->Show("");
    EXPECT_FALSE(TouchScreenKeyboard::State().openings.back().multiline);
}

struct Poll {
    const char* name;
    std::function<void(TouchScreenKeyboard&)> user;  // what the user does before the first frame
    std::vector<std::string> expected;               // events, "|" after each of three frames
};

class KeyboardHandlerPoll : public KeyboardHandlerTest, public ::testing::WithParamInterface<Poll> {};

// Input carries the text the last GUI pass read, so a keystroke shows in the next frame's Input;
// the closing statuses read the keyboard's text at once.
TEST_P(KeyboardHandlerPoll, RaisesTheEventsOfEachFrame) {
    handler->Show("ab");
    GetParam().user(Keyboard());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_THAT(log, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardHandlerPoll,
    ::testing::Values(
        Poll{"Typing", [](TouchScreenKeyboard& k) { k.Type("c"); }, {"Input(ab)", "|", "Input(abc)", "|", "Input(abc)", "|"}},
        Poll{"DoneOnce",
             [](TouchScreenKeyboard& k) {
                 k.Type("c");
                 k.PressDone();
             },
             {"Input(ab)", "Done(abc)", "|", "|", "|"}},
        Poll{"CancelRepeats", [](TouchScreenKeyboard& k) { k.Cancel(); },
             {"Input(ab)", "Cancelled(ab)", "|", "Input(ab)", "Cancelled(ab)", "|", "Input(ab)", "Cancelled(ab)", "|"}},
        Poll{"LostFocusIsACancel",
             [](TouchScreenKeyboard& k) {
                 k.Type("z");
                 k.LoseFocus();
             },
             {"Input(ab)", "Cancelled(abz)", "|", "Input(abz)", "Cancelled(abz)", "|", "Input(abz)", "Cancelled(abz)", "|"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardHandlerTest, NothingIsRaisedBeforeShowOrWithoutAKeyboard) {
    Frame();
    TouchScreenKeyboard::State().supported = false;
    handler->Show("ab");
    EXPECT_EQ(handler->Keyboard(), nullptr);
    Frame();
    handler->Hide();
    EXPECT_THAT(log, ElementsAre("|", "|"));
    EXPECT_EQ(handler->GetInput(), "ab");
}

TEST_F(KeyboardHandlerTest, ATouchClosesTheKeyboardInThatFrame) {
    handler->Show("ab");
    Frame();
    EXPECT_TRUE(Keyboard().active());
    engine.input().PressMouseButton(0);
    engine.Step();
    EXPECT_FALSE(Keyboard().active());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    // Held, the button is not a new touch; the handler sees the closed keyboard as a cancel.
    log.clear();
    Frame();
    EXPECT_THAT(log, ElementsAre("Input(ab)", "Cancelled(ab)", "|"));
}

TEST_F(KeyboardHandlerTest, AShowFromADoneHandlerIsPolledOnwards) {
    handler->SetMultiline(false);
    handler->Show("first");
    engine::Subscription next = handler->Done().Subscribe([this](const std::string&) { handler->Show("second"); });
    Keyboard().PressDone();
    Frame();
    Keyboard().Type("!");
    Keyboard().PressDone();
    Frame();
    Frame();
    EXPECT_THAT(log, ElementsAre("Input(first)", "Done(first)", "|", "Input(second)", "Done(second!)", "|", "Input(second)", "|"));
}

TEST_F(KeyboardHandlerTest, TheGuiPassesReadTheKeyboardsText) {
    engine.SetGuiPassesPerFrame(3);
    handler->Show("");
    Keyboard().Type("hey");
    engine.Step();
    EXPECT_EQ(handler->GetInput(), "hey");
}

// As on a platform without an on-screen keyboard, where the text comes from the keys alone.
TEST_F(KeyboardHandlerTest, HardwareKeysEditTheTextAndALineBreakIsDone) {
    TouchScreenKeyboard::State().supported = false;
    handler->Show("a\xF0\x9F\x98\x80");
    engine.input().TypeText("\bb\n");
    engine.Step();
    handler->HandleHardwareKeyboard();
    // The whole emoji goes with one backspace.
    EXPECT_THAT(log, ElementsAre("Input(a)", "Input(ab)", "Done(ab)", "Input(ab)"));
    log.clear();
    engine.input().TypeText("\b\b\b");
    engine.Step();
    handler->HandleHardwareKeyboard();
    EXPECT_THAT(log, ElementsAre("Input(a)", "Input()", "Input()"));
}

}  // namespace
}  // namespace toolkit_test
