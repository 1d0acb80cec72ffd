// Buttons: the events and messages of taps, presses, holds and the back key, payloads, and the debug line.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "ui/toolkit/elements/AnyText.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using OmbrelUI::ClickType;
using OmbrelUI::UIButton;
using OmbrelUI::UIEvent;

// The receiver: records each message it gets with its sender and payload.
class ButtonReceiver : public engine::Behaviour, public engine::MessageReceiver {
public:
    // Answers to the name "OnTap", which the button's MethodReference must match. A null sender is
    // written as "none" and a payload without a text as "null", so neither case breaks the log
    // line.
    ButtonReceiver() {
        OnMessage<UIEvent>("OnTap", [this](const UIEvent& e) {
            if (log) log->push_back("OnTap(" + (e.sender ? e.sender->name() : std::string("none")) + "," +
                                    OmbrelUI::AnyText(e.payload).value_or("null") + ")");
        });
    }
    // Not owned. It points at the fixture's log and is set after the component is added; while it
    // is null, messages are dropped without a trace.
    std::vector<std::string>* log = nullptr;
};

// The button's three events and the receiver's message all go into one log, so a test checks their
// order relative to each other and not just that each one came.
class ButtonTest : public ToolkitTest {
protected:
    ButtonTest() {
        // Static state shared by all buttons, cleared so that a test does not start with a button
        // remembered from an earlier one.
        OmbrelUI::UIButton::SetLastActivatedButton(nullptr);
        button = Make("Play")->AddComponent<UIButton>();
        receiver = Make("Screen")->AddComponent<ButtonReceiver>();
        receiver->log = &log;
        button->SetReceiver(OmbrelUI::MethodReference(receiver->gameObject(), "OnTap"));
        subscriptions += button->PressedDown().Subscribe([this](UIButton*) { log.push_back("PressedDown"); });
        subscriptions += button->ButtonReleased().Subscribe([this](UIButton*) { log.push_back("ButtonReleased"); });
        subscriptions += button->Clicked().Subscribe([this](UIButton*) { log.push_back("Clicked"); });
    }
    // Turns a step word into the message a button would get: press and release are OnPress with
    // true and false, on and off are OnHeld with true and false. "|" sends nothing and only marks
    // a place in the log. An unknown word fails the test, so a typing slip in a table cannot pass
    // unnoticed.
    void Send(const std::string& step) {
        engine::GameObject* go = button->gameObject();
        if (step == "press") engine::SendMessage(go, "OnPress", std::any(true));
        else if (step == "release") engine::SendMessage(go, "OnPress", std::any(false));
        else if (step == "click") engine::SendMessage(go, "OnClick");
        else if (step == "off") engine::SendMessage(go, "OnHeld", std::any(false));
        else if (step == "on") engine::SendMessage(go, "OnHeld", std::any(true));
        else if (step == "frame") engine.Step(0.1f);
        else if (step == "|") log.push_back("|");
        else FAIL() << step;
    }

    UIButton* button = nullptr;
    ButtonReceiver* receiver = nullptr;
    std::vector<std::string> log;
    // Declared after the log, so the subscriptions are destroyed before the vector their handlers
    // write to.
    engine::Subscriptions subscriptions;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct Sequence {
    const char* name;
    ClickType clickType;
    std::vector<std::string> steps;
    std::vector<std::string> expected;
};

class ButtonSequenceTest : public ButtonTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(ButtonSequenceTest, EventsAndMessagesFollowTheSteps) {
    const Sequence& s = GetParam();
    button->clickType = s.clickType;
    // The constant 4 stands for a repeat after more than a quarter of a second. Frames last 0.1 s,
    // so a held button stays silent at 0.1 and 0.2, fires at 0.3, and then needs three more frames
    // for the next repeat.
    button->pressSpeedCurve = engine::AnimationCurve::Constant(0.0f, 10.0f, 4.0f);
    button->SetPayloadAsInt(3);
    for (const std::string& step : s.steps) Send(step);
    EXPECT_THAT(log, ElementsAreArray(s.expected));
}

// The text ButtonReceiver writes for this button: its object is called "Play" and the test sets
// the payload to 3.
const std::string kMessage = "OnTap(Play,3)";

// A click brings its own PressedDown and ButtonReleased around Clicked, so a full tap logs both of
// them twice. Clicked comes before the receiver's message in each row. Going off the button
// already logs ButtonReleased, which is why a release that follows it adds nothing. In the pausing
// row, four frames make 0.4 s, enough for a repeat, yet none comes while the pointer is off.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonSequenceTest,
    ::testing::Values(
        Sequence{"ClickTap", ClickType::Click, {"press", "|", "release", "|", "click"},
                 {"PressedDown", "|", "ButtonReleased", "|", "PressedDown", "Clicked", kMessage, "ButtonReleased"}},
        Sequence{"PressFiresAtThePressAndIgnoresTheClick", ClickType::Press, {"press", "|", "release", "|", "click"},
                 {"PressedDown", "Clicked", kMessage, "|", "ButtonReleased", "|"}},
        Sequence{"OffAndBackOnStillClicks", ClickType::Click, {"press", "off", "on", "release", "click"},
                 {"PressedDown", "ButtonReleased", "PressedDown", "ButtonReleased", "PressedDown", "Clicked", kMessage, "ButtonReleased"}},
        // The UI camera sends no click for a release off the button.
        Sequence{"ReleasedOffTheButtonNeverClicks", ClickType::Click, {"press", "off", "release"}, {"PressedDown", "ButtonReleased"}},
        Sequence{"HoldFiresAtThePressThenEachTimeMoreThanAQuarterSecondPassed", ClickType::Hold,
                 {"press", "|", "frame", "frame", "|", "frame", "|", "frame", "frame", "|", "frame", "|", "release"},
                 {"PressedDown", "Clicked", kMessage, "|", "|", "Clicked", kMessage, "|", "|", "Clicked", kMessage, "|", "ButtonReleased"}},
        Sequence{"HoldPausesOffTheButton", ClickType::Hold, {"press", "off", "frame", "frame", "frame", "frame", "|", "release"},
                 {"PressedDown", "Clicked", kMessage, "ButtonReleased", "|"}},
        // Idle frames first: the press must put the button back on the updates.
        Sequence{"HoldAfterIdleFramesStillRepeats", ClickType::Hold,
                 {"frame", "frame", "press", "|", "frame", "frame", "|", "frame", "|", "release", "frame", "frame"},
                 {"PressedDown", "Clicked", kMessage, "|", "|", "Clicked", kMessage, "|", "ButtonReleased"}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ADisabledButtonIgnoresEveryMessage) {
    button->SetEnabled(false);
    // Covers each input message that Send knows, so no single handler can be left without its
    // check for the disabled state.
    for (const char* step : {"press", "off", "on", "release", "click"}) Send(step);
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(ButtonTest, PayloadsReadBackAsTheyWereSet) {
    button->SetPayload(3);
    EXPECT_EQ(button->PayloadAsInt(), 3);
    EXPECT_EQ(std::any_cast<int>(button->Payload()), 3);
    button->SetPayload(std::string("coins"));
    // A text payload resets ID to -1, so the 3 set before cannot be read back as a stale number.
    EXPECT_EQ(button->ID, -1);
    EXPECT_EQ(std::any_cast<std::string>(button->Payload()), "coins");
    button->SetPayloadAsInt(7);
    // The integer setter replaces the text as well: Payload() gives 7 and no longer "coins".
    EXPECT_EQ(std::any_cast<int>(button->Payload()), 7);
}

TEST_F(ButtonTest, TheDebugLineNamesTheButtonItsMessageAndItsPayload) {
    EXPECT_EQ(button->DebugLine(), "Button:Play,RecievingMethod:OnTap,Payload:null");
    button->SetPayload(std::string("x"));
    EXPECT_EQ(button->DebugLine(), "Button:Play,RecievingMethod:OnTap,Payload:x");
    // A made-up temporary object speaks for its parent, when it has one.
    button->gameObject()->SetName("btn_temp_1");
    // Without a parent there is no other name to use, so even a temporary object is shown under
    // its own. The next line adds the parent that changes this.
    EXPECT_EQ(button->DebugLine(), "Button:btn_temp_1,RecievingMethod:OnTap,Payload:x");
    button->transform()->SetParent(Make("Shop")->transform(), false);
    EXPECT_EQ(button->DebugLine(), "Button:Shop,RecievingMethod:OnTap,Payload:x");

    // The action list must be set up before the button fires, or the press would not be found in
    // it below.
    OmbrelUI::OmbrelUIDebugData::Init(10);
    button->FireEvent();
    const auto& actions = std::any_cast<const std::vector<OmbrelUI::OmbrelUIDebugData::ActionEntry>&>(
        OmbrelUI::OmbrelUIDebugData::DebugData()->at("actions"));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, "Button:Shop,RecievingMethod:OnTap,Payload:x");
}

TEST_F(ButtonTest, FiringRemembersTheButtonOnlyWhenItHasAReceiver) {
    button->FireEvent();
    EXPECT_EQ(UIButton::LastActivatedButton(), button);
    // Has no receiver. Its Clicked event is still raised, but it does not replace the first button
    // as the last activated one.
    auto* silent = Make("Silent")->AddComponent<UIButton>();
    int clicks = 0;
    const engine::Subscription s = silent->Clicked().Subscribe([&](UIButton*) { ++clicks; });
    silent->FireEvent();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIButton::LastActivatedButton(), button);
    engine::Object::Destroy(button->gameObject());
    engine.Step();
    // The remembered button must read as null once its object is gone, since a caller would
    // otherwise follow a dangling pointer.
    EXPECT_EQ(UIButton::LastActivatedButton(), nullptr);
}

// The two ways a hold can go on when input returns. The flag also says whether the button should
// still count as pressed at the end.
struct InputOffCase {
    const char* name;
    bool pointerDownWhenInputReturns;
    std::vector<std::string> expectedAfter;
};

class HoldWhileInputOffTest : public ButtonTest, public ::testing::WithParamInterface<InputOffCase> {};

// The UI camera sends no release while input is off, so a held button used to fire for ever.
TEST_P(HoldWhileInputOffTest, AHeldButtonWaitsWhileInputIsOffAndEndsWhenThePointerIsUp) {
    const InputOffCase& c = GetParam();
    button->clickType = ClickType::Hold;
    button->pressSpeedCurve = engine::AnimationCurve::Constant(0.0f, 100.0f, 4.0f);
    button->SetPayloadAsInt(3);
    // Sets the state of the input device itself, apart from the OnPress message. This is what
    // tells the button, once input is back, whether the pointer is still down.
    if (c.pointerDownWhenInputReturns) engine.input().PressMouseButton(0);
    Send("press");
    // Drops the PressedDown, Clicked and message of the press itself, so the checks below see only
    // what happens afterwards.
    log.clear();
    OmbrelUI::UICamera::DisableInput();
    // Ten frames make one second. A hold that kept running would fire at 0.3, 0.6 and 0.9 s.
    for (int i = 0; i < 10; ++i) Send("frame");
    EXPECT_THAT(log, ElementsAre());
    // Input is switched by a static call, not per button. The check above is an EXPECT, so this
    // line is reached even when that check fails.
    OmbrelUI::UICamera::EnableInput();
    // Three frames make 0.3 s, just enough for one repeat if the pointer is down. If it is up, the
    // same frames bring a single release and no click.
    for (int i = 0; i < 3; ++i) Send("frame");
    EXPECT_THAT(log, ElementsAreArray(c.expectedAfter));
    EXPECT_EQ(button->isPressed, c.pointerDownWhenInputReturns);
}

INSTANTIATE_TEST_SUITE_P(Pointer, HoldWhileInputOffTest,
                         ::testing::Values(InputOffCase{"Up", false, {"ButtonReleased"}},
                                           InputOffCase{"StillDown", true, {"Clicked", kMessage}}),
                         [](const ::testing::TestParamInfo<InputOffCase>& info) { return std::string(info.param.name); });

class EscapeButtonTest : public ViewsTest {};

TEST_F(EscapeButtonTest, TheBackKeyFiresOnlyTheButtonOfTheTopView) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    auto a = manager->ShowView<ViewA>();
    // Shown after ViewA, which makes it the top view and its button the one that may answer the
    // back key.
    auto b = manager->ShowView<ViewB>();
    Frames(2);
    auto* lower = a->View()->gameObject()->AddComponent<UIButton>();
    auto* upper = b->View()->gameObject()->AddComponent<UIButton>();
    int lowerFired = 0, upperFired = 0;
    const engine::Subscription s1 = lower->Clicked().Subscribe([&](UIButton*) { ++lowerFired; });
    const engine::Subscription s2 = upper->Clicked().Subscribe([&](UIButton*) { ++upperFired; });
    lower->SetClickOnEscapeKey(true);
    // Both buttons watch the key, so the position of their views alone decides which one fires.
    upper->SetClickOnEscapeKey(true);

    engine.input().TapKey(engine::KeyCode::Escape);
    engine.Step();
    EXPECT_EQ(lowerFired, 0);
    EXPECT_EQ(upperFired, 1);

    upper->SetClickOnEscapeKey(false);
    // With ViewB closed, ViewA is on top again. Its count goes from 0 to 1, so the first tap was
    // not kept for it.
    b->View()->Close(std::any());
    Frames(2);
    engine.input().TapKey(engine::KeyCode::Escape);
    engine.Step();
    EXPECT_EQ(lowerFired, 1);
}

// A button that watched no key has rested from its updates; watching one, it fires again.
TEST_F(EscapeButtonTest, ABackKeyGivenAfterIdleFramesFires) {
    UseViews({{"ViewA", "{}"}});
    auto a = manager->ShowView<ViewA>();
    auto* button = a->View()->gameObject()->AddComponent<UIButton>();
    int fired = 0;
    const engine::Subscription s = button->Clicked().Subscribe([&](UIButton*) { ++fired; });
    Frames(2);
    // This tap comes while the button watches no key and must be lost.
    engine.input().TapKey(engine::KeyCode::Escape);
    engine.Step();
    EXPECT_EQ(fired, 0);

    button->SetClickOnEscapeKey(true);
    engine.input().TapKey(engine::KeyCode::Escape);
    engine.Step();
    // One and not two: the earlier tap is not made good when the button starts to watch the key.
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace toolkit_test
