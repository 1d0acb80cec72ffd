// The dialog frame, the hideable tooltip, the safe-area placements and the default reward target.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/device/Input.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/frames/DefaultRewardTarget.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/frames/HideableTooltip.h"
#include "game/screens/widgets/frames/SafeAreaPositioning.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <optional>

namespace widgets_test {
namespace {

using widgets::HideableTooltip;

class TooltipTest : public WidgetsTest {
protected:
    TooltipTest() {
        tooltip = MakeWith<HideableTooltip>("Info");
        tooltip->tooltipPivot = Make("Bubble", tooltip->gameObject());
        // The bubble starts hidden, so its becoming visible in a test is the tooltip's own doing.
        tooltip->tooltipPivot->SetActive(false);
        tooltip->tooltipCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        shownSubscription = tooltip->Shown().Subscribe([this] { ++shown; });
    }
    // Calls the tooltip's click handler by message, with the event wrapped in std::any. No touch
    // is registered, so a tap here cannot also count as the touch that closes the bubble.
    void Tap() { engine::SendMessage(tooltip->gameObject(), "OnClicked", std::any(OmbrelUI::UIEvent{})); }
    // The touch goes into the input before the step because the tooltip looks for touches while a
    // frame runs. It has no target, which is what makes it a touch anywhere.
    void TouchAndStep() {
        engine.input().AddTouch(engine::Touch{});
        engine.Step(kFrame);
    }
    float PivotScale() const { return tooltip->tooltipPivot->transform()->localScale().x; }
    bool PivotShown() const { return tooltip->tooltipPivot->activeSelf(); }

    static constexpr float kFrame = 0.02f;
    HideableTooltip* tooltip = nullptr;
    int shown = 0;
    // Declared after the counter, so it is destroyed first and its handler cannot outlive the
    // number it raises.
    engine::Subscription shownSubscription;
};

TEST_F(TooltipTest, ATapOpensItAndTheNextTouchAnywhereClosesIt) {
    Tap();
    // The event is raised when the opening begins, before a frame has run and not when the bubble
    // has reached full size.
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(PivotShown());
    // The bubble is switched on at its closed scale already in the tap, so it does not flash at
    // full size before the animation takes over.
    EXPECT_NEAR(PivotScale(), HideableTooltip::kClosedScale, 1e-6f);
    Frames(12, kFrame);  // past 0.18 s
    EXPECT_TRUE(tooltip->tooltipOpen);
    EXPECT_FLOAT_EQ(PivotScale(), 1.0f);

    TouchAndStep();
    // The touch only starts the closing. The bubble has to stay active until the scale is back at
    // its closed value, and only then is it switched off.
    EXPECT_TRUE(tooltip->IsAnimating());
    Frames(12, kFrame);
    EXPECT_FALSE(tooltip->tooltipOpen);
    EXPECT_FALSE(PivotShown());
    EXPECT_NEAR(PivotScale(), HideableTooltip::kClosedScale, 1e-6f);
}

TEST_F(TooltipTest, DuringTheShowAnimationATapDoesNotRestartItAndATouchDoesNotHideIt) {
    Tap();
    // Three frames are 0.06 s, a third of the 0.18 s animation, so the bubble is visibly between
    // its two sizes.
    Frames(3, kFrame);
    const float partway = PivotScale();
    EXPECT_GT(partway, HideableTooltip::kClosedScale);
    Tap();
    EXPECT_EQ(shown, 1);
    // No frame has passed since the second tap, so a smaller scale could only mean that the
    // animation was started over.
    EXPECT_GE(PivotScale(), partway);
    TouchAndStep();
    // Lets the opening finish, and would give a wrongly started closing time to finish too. The
    // touch must be ignored, not remembered until the bubble is open.
    Frames(12, kFrame);
    EXPECT_TRUE(tooltip->tooltipOpen);
    EXPECT_TRUE(PivotShown());
    // An open tooltip is not opened again by a tap.
    Tap();
    EXPECT_EQ(shown, 1);
}

TEST_F(TooltipTest, InstantShowAndHideDoNotAnimate) {
    tooltip->ShowInstantly();
    EXPECT_TRUE(tooltip->tooltipOpen);
    EXPECT_TRUE(PivotShown());
    // The instant way raises the same event as the animated one, so a listener need not know how
    // the tooltip was opened.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(tooltip->IsAnimating());
    tooltip->HideInstantly();
    EXPECT_FALSE(tooltip->tooltipOpen);
    EXPECT_FALSE(PivotShown());
}

// Not ready until it has its content.
class UnreadyTooltip : public HideableTooltip {
public:
    bool ReadyToShow() const override { return false; }
};

TEST_F(TooltipTest, ATooltipThatIsNotReadyDoesNotOpen) {
    // It has no bubble assigned, so Show() must ask ReadyToShow() and give up before it touches
    // the pivot.
    auto* unready = MakeWith<UnreadyTooltip>("Reward");
    unready->Show();
    EXPECT_FALSE(unready->IsAnimating());
    EXPECT_FALSE(unready->tooltipOpen);
}

class SafeAreaTest : public WidgetsTest {
protected:
    SafeAreaTest() { engine.screen().SetResolution(1000, 2000); }
    widgets::SafeAreaPositioning* Element(float height) {
        OmbrelUI::UIElement* element = MakeElement("Bar", {400.0f, height});
        // A start away from zero, so a shift that adds to the position can be told from one that
        // overwrites it.
        element->transform()->SetLocalPosition({7.0f, 100.0f, 0.0f});
        return element->gameObject()->AddComponent<widgets::SafeAreaPositioning>();
    }
};

TEST_F(SafeAreaTest, AnElementMovesClearOfTheInsetOnItsSide) {
    struct Case {
        const char* name;
        std::optional<engine::Rect> safeArea;
        bool top;
        engine::Vector2 added;
        float expectedY;
    };
    // For an element 1000 high on this 2000 high screen the shift is half the inset. A bottom
    // inset of 50 gives 100 + 25 = 125, and a top inset of 2000 - 1900 = 100 gives 100 - 50 = 50.
    // The added vector is used as it stands: 100 - 4 = 96.
    const Case cases[] = {
        {"whole screen, top", std::nullopt, true, {}, 100.0f},
        {"whole screen, bottom", engine::Rect(0, 0, 1000, 2000), false, {}, 100.0f},
        {"bottom inset 50 raises by 25", engine::Rect(0, 50, 1000, 1950), false, {}, 125.0f},
        {"top inset 100 lowers by 50", engine::Rect(0, 0, 1000, 1900), true, {}, 50.0f},
        {"a top element ignores a bottom inset", engine::Rect(0, 50, 1000, 1950), true, {}, 100.0f},
        {"an added vector replaces the inset", engine::Rect(0, 50, 1000, 1950), false, {3.0f, -4.0f}, 96.0f},
    };
    for (const Case& c : cases) {
        engine.screen().safeAreaOverride = c.safeArea;
        // A fresh element for every row, because the placement moves from wherever the element is
        // and a reused one would carry the earlier shifts along.
        widgets::SafeAreaPositioning* positioning = Element(1000.0f);
        positioning->topSafeArea = c.top;
        positioning->addedSafeAreaPosition = c.added;
        positioning->HandleSafeAreaPositioning();
        EXPECT_FLOAT_EQ(positioning->transform()->localPosition().y, c.expectedY) << c.name;
        EXPECT_FLOAT_EQ(positioning->transform()->localPosition().x, 7.0f + c.added.x) << c.name;
    }
}

TEST_F(SafeAreaTest, ASafeAreaNarrowerThanTheScreenCountsAndEachCallMovesAgain) {
    // The full height is available and only the sides are cut, by 20 each, so the width alone must
    // be enough to report a safe area.
    engine.screen().safeAreaOverride = engine::Rect(20, 0, 960, 2000);
    EXPECT_TRUE(widgets::SafeAreaPositioning::HasSafeArea());
    engine.screen().safeAreaOverride = engine::Rect(0, 50, 1000, 1950);
    widgets::SafeAreaPositioning* positioning = Element(1000.0f);
    positioning->topSafeArea = false;
    positioning->HandleSafeAreaPositioning();
    // The shifts add up: 100 + 25 + 25 = 150. The method keeps no record of having run, so a
    // caller that wants one shift has to call it once.
    positioning->HandleSafeAreaPositioning();
    EXPECT_FLOAT_EQ(positioning->transform()->localPosition().y, 150.0f);
}

TEST_F(SafeAreaTest, TheAutoStartingPlacementMovesOnceWhenItStarts) {
    engine.screen().safeAreaOverride = engine::Rect(0, 0, 1000, 1900);
    OmbrelUI::UIElement* element = MakeElement("Top", {400.0f, 1000.0f});
    auto* positioning = element->gameObject()->AddComponent<widgets::SafeAreaPositioningAutoStartOnAndroid>();
    // Three frames, so a placement repeated each frame would show up as -100 or lower. The element
    // starts at y 0 and moves once, by half the top inset of 100.
    Frames(3);
    EXPECT_FLOAT_EQ(positioning->transform()->localPosition().y, -50.0f);
}

TEST_F(SafeAreaTest, ToggleBySafeAreaAlwaysShowsItsNoSafeAreaPivot) {
    engine.screen().safeAreaOverride = engine::Rect(0, 50, 1000, 1950);
    engine::GameObject* go = Make("Header");
    // Inactive while the pivots are assigned, so the component is first activated with both in
    // place.
    go->SetActive(false);
    auto* toggle = go->AddComponent<widgets::ToggleBySafeArea>();
    toggle->hasSafeAreaPivot = Make("Notched", go);
    toggle->noSafeAreaPivot = Make("Plain", go);
    // Set opposite to the expected result, so the pivot can be visible at the end only if the
    // toggle switched it on.
    toggle->noSafeAreaPivot->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(toggle->hasSafeAreaPivot->activeSelf());
    EXPECT_TRUE(toggle->noSafeAreaPivot->activeSelf());
    // This class answers with its own function and says no even with a bottom inset of 50. It is
    // not interchangeable with the one in SafeAreaPositioning.
    EXPECT_FALSE(widgets::ToggleBySafeArea::HasSafeArea());
}

TEST_F(WidgetsTest, TheDefaultRewardTargetAnswersItsTargetAndLabelForEveryItem) {
    auto* target = MakeWith<widgets::DefaultRewardTarget>("Chest");
    engine::Transform* found = nullptr;
    OmbrelUI::UILabel* label = nullptr;
    // Until a target and a label are assigned, both calls report failure through their return
    // value, so callers must check it before using the pointer.
    EXPECT_FALSE(target->TryGetTransformTarget("Coin", found));
    EXPECT_FALSE(target->TryGetAmountLabel("Coin", label));
    target->target = Make("Lid", target->gameObject())->transform();
    target->amount = Make("Amount", target->gameObject())->AddComponent<OmbrelUI::UILabel>();
    for (const char* item : {"Coin", "Life", "BoosterShield", ""}) {
        // Both pointers are cleared for each item, so a result left over from the previous pass
        // cannot satisfy the checks. The item name has no influence on the answer.
        found = nullptr;
        label = nullptr;
        EXPECT_TRUE(target->TryGetTransformTarget(item, found)) << item;
        EXPECT_TRUE(target->TryGetAmountLabel(item, label)) << item;
        EXPECT_EQ(found, target->target.Get());
        EXPECT_EQ(label, target->amount.Get());
    }
}

TEST_F(WidgetsTest, ADialogFrameWithoutItsPartsAnswersDefaultsAndIgnoresChanges) {
    auto* frame = MakeWith<widgets::DialogFrame>("Frame");
    // Each setter meets a missing part and has to ignore the call. The getters then show that
    // nothing was stored for later: the title given here is not returned.
    frame->SetTitle("Settings");
    frame->SetTopZOffset(-3.0f);
    frame->SetHasCloseButton(true);
    EXPECT_EQ(frame->Title(), "");
    EXPECT_FLOAT_EQ(frame->TopZOffset(), 0.0f);
    EXPECT_FALSE(frame->HasCloseButton());
    EXPECT_EQ(frame->TitleUiLabel(), nullptr);
}

TEST_F(WidgetsTest, ADialogFrameSetsItsTitleCloseButtonReceiverAndTopDepth) {
    auto* frame = MakeWith<widgets::DialogFrame>("Frame");
    frame->title = Make("Title", frame->gameObject())->AddComponent<OmbrelUI::UILabel>();
    frame->closeButton = Make("Close", frame->gameObject())->AddComponent<OmbrelUI::UIButton>();
    frame->topPivot = Make("Top", frame->gameObject());
    // Distinct x and y values, so the last check can show that the depth offset replaces z alone.
    frame->topPivot->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    frame->SetTitle("Settings");
    EXPECT_EQ(frame->Title(), "Settings");
    EXPECT_EQ(frame->TitleUiLabel(), frame->title.Get());
    EXPECT_TRUE(frame->HasCloseButton());
    // Hides the button's object and keeps the reference, so the button can still be given a
    // receiver below and be shown again later.
    frame->SetHasCloseButton(false);
    EXPECT_FALSE(frame->closeButton->gameObject()->activeSelf());
    engine::GameObject* view = Make("View");
    frame->SetCloseReceiver(OmbrelUI::MethodReference(view, "OnClose"));
    // The receiver is stored on the close button itself, and the frame reads it back from there or
    // passes it on unchanged: both sides name the same method.
    EXPECT_EQ(frame->closeButton->methodName, "OnClose");
    EXPECT_EQ(frame->CloseReceiver().message, "OnClose");
    frame->SetTopZOffset(-3.0f);
    EXPECT_FLOAT_EQ(frame->TopZOffset(), -3.0f);
    ExpectVector(frame->topPivot->transform()->localPosition(), {1.0f, 2.0f, -3.0f});
}

}  // namespace
}  // namespace widgets_test
