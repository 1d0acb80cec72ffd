// The wheel on fake time: a spin's length, blur and resting angle, the greyed and idle looks, taps
// that may not roll, two spins in one availability, and the first visit's tutorial.
#include "tests/game/mapevents/slidesandladders/map/SnlScreenSupport.h"

#include <cmath>

#include "engine/rendering/Collider.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelControllers.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace snl_screen_test {
namespace {

using SNL::WheelSlot;

// Brings an angle into the range from 0 up to, but not including, 360. fmod keeps the sign, so a
// turn is added before the second fmod: -90 becomes 270, and 450 becomes 90.
float Degrees(float angle) { return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f); }

// Puts a shipped wheel template under a real controller and records both of its callbacks. Tests
// tap with WheelClicked and step the engine, then compare the slot rolled with the slot rested at.
class SlidesAndLaddersWheelTest : public ScreenTest {
protected:
    SlidesAndLaddersWheelTest() {
        engine::GameObject* made = Make("SlidesAndLadders/SlidesAndLaddersWheel");
        widget = made ? made->GetComponent<SNL::SlidesAndLaddersWheelWidget>() : nullptr;
    }
    // Dereferences the widget, so a test must assert that it exists first. The callbacks capture
    // the fixture, so the controller must not outlive it.
    std::unique_ptr<SNL::SlidesAndLaddersWheelWidgetController> Controller() {
        auto controller = std::make_unique<SNL::SlidesAndLaddersWheelWidgetController>(data, slots, *widget, std::make_shared<FirstSlotRandom>());
        controller->OnWheelClicked = [this](const WheelSlot& slot) { clicked.push_back(slot); };
        controller->OnAnimatingIsDone = [this](const WheelSlot& slot) { rested.push_back(slot); };
        return controller;
    }
    // Frames until the wheel rested (at most `limit`), with their total time.
    float SpinToRest(int limit = 600) {
        // Compared with the count at entry and not with zero, so the helper also works for the
        // second spin of a test. With no spin running it steps through the whole limit, ten
        // seconds at 600 frames.
        const std::size_t before = rested.size();
        float seconds = 0.0f;
        for (int i = 0; i < limit && rested.size() == before; ++i) {
            engine.Step(1.0f / 60.0f);
            seconds += 1.0f / 60.0f;
        }
        return seconds;
    }
    engine::Vector3 Scale() const { return widget->transform()->localScale(); }

    // Slot 0 is the reward slot and slot 1 the move that the tests expect to be rolled.
    std::vector<WheelSlot> slots{{0, "Coin"}, {1, ""}, {2, ""}, {3, ""}};
    SNL::SlidesAndLaddersWheelWidget* widget = nullptr;
    // A slot enters the first list at the tap and the second when the wheel stops, so equal lists
    // mean that each spin rested where it was rolled.
    std::vector<WheelSlot> clicked, rested;
};

TEST_F(SlidesAndLaddersWheelTest, ASpinTakesTwoAndAQuarterSecondsWithItsBlurAndRestsAtTheRolledSlot) {
    ASSERT_NE(widget, nullptr) << "no shipped template";
    // With one spin already counted, the roll is slot 1. The two-spin test counts up after each
    // roll and gets slot 0 first, then slot 1.
    data->value->NumberOfCurrentWheelSpins = 1;
    auto controller = Controller();
    widget->WheelClicked();
    // No frame has run yet: the slot is chosen at the tap, and the turning only leads to it.
    ASSERT_EQ(clicked, (std::vector<WheelSlot>{WheelSlot{1, ""}})) << "a moving slot: the spin counts";
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_TRUE(widget->Spinning());

    float seconds = 0.0f;
    // Both start at values that fail their checks below, so a sample that was never taken cannot
    // pass as a good one.
    float blurAtMiddle = 0.0f, blurAfter = -1.0f;
    // The five-second cap ends the loop if the wheel never rests; the length check then fails.
    while (rested.empty() && seconds < 5.0f) {
        engine.Step(1.0f / 60.0f);
        seconds += 1.0f / 60.0f;
        // The samples fall on frames 42 and 90. The window of 0.005 seconds either side is
        // narrower than a frame, about 0.0167, so only one frame fits while rounding in the summed
        // time is still allowed for.
        if (std::fabs(seconds - 0.7f) < 0.005f) blurAtMiddle = widget->wheelBlur->Alpha();
        if (std::fabs(seconds - 1.5f) < 0.005f) blurAfter = widget->wheelBlur->Alpha();
    }
    // 2.25 seconds are 135 frames, and the check allows one and a half frames either way.
    EXPECT_NEAR(seconds, 2.25f, 1.5f / 60.0f);
    EXPECT_GT(blurAtMiddle, 0.5f) << "the blur shows during the fast turns";
    EXPECT_EQ(blurAfter, 0.0f) << "and is gone after 1.4 seconds";
    ASSERT_EQ(rested, clicked);
    // The wheel's own angle is brought into a single turn before the comparison. The model's angle
    // is compared as it is, so it has to lie in that range already.
    EXPECT_NEAR(Degrees(widget->wheel->transform()->localEulerAngles().z), controller->WheelModel().GetAngleForWheelSlot(WheelSlot{1, ""}), 0.01f);
    EXPECT_FALSE(widget->Spinning());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(data->value->SpinCount, 1);
}

TEST_F(SlidesAndLaddersWheelTest, AGreyedWheelStaysFlatAndAnUnoffsetWheelDoesNotWobble) {
    ASSERT_NE(widget, nullptr);
    // The offset is set before the wheel becomes available, and a non-zero one makes it wobble.
    // The last part of the test sets it to zero and expects no movement.
    widget->animationOffset = 1.0f;
    widget->SetWheelState(true);
    Frames(30);
    EXPECT_NE(Scale().x, 1.0f) << "an offset wheel wobbles while available";
    widget->SetWheelState(false);
    // Read without stepping a frame: greying the wheel has to put the scale back at once, wherever
    // the wobble had got to.
    EXPECT_EQ(Scale(), (engine::Vector3{1.0f, 1.0f, 0.987f}));
    EXPECT_EQ(widget->wheel->Color(), widget->wheelUnavailableColor);
    Frames(30);
    EXPECT_EQ(Scale(), (engine::Vector3{1.0f, 1.0f, 0.987f})) << "greyed, it does not wobble";

    widget->animationOffset = 0.0f;
    widget->SetWheelState(true);
    EXPECT_EQ(widget->wheel->Color(), engine::Color::white());
    // Four readings 17 frames apart, because a single reading could happen to catch a wobble as it
    // passes through the resting scale.
    for (int i = 0; i < 4; ++i) {
        Frames(17);
        EXPECT_EQ(Scale(), (engine::Vector3{1.0f, 1.0f, 0.987f}));
    }
}

TEST_F(SlidesAndLaddersWheelTest, ATapOnAnUnavailableWheelRollsNothingAndTwoSpinsInOneAvailabilityCountTwice) {
    ASSERT_NE(widget, nullptr);
    data->value->CanSpinWheel = false;
    // Starting from 4 shows both a wrong increment and a reset. The refused tap leaves 4, and the
    // two real spins make it 6.
    data->value->SpinCount = 4;
    auto controller = Controller();
    widget->WheelClicked();
    // 200 frames are about 3.3 seconds, longer than a whole spin, so a roll started by mistake
    // would have come to rest by now.
    Frames(200);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(rested.empty());
    EXPECT_EQ(data->value->SpinCount, 4);
    EXPECT_FALSE(widget->Spinning());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());

    // What the map's flow does with a roll: a reward slot keeps the wheel, a move takes it.
    controller->OnWheelClicked = [this](const WheelSlot& slot) {
        clicked.push_back(slot);
        // The count has to rise with each roll, or the second spin would not move on to slot 1.
        data->value->NumberOfCurrentWheelSpins += 1;
        if (!slot.IsReward()) data->value->CanSpinWheel = false;
    };
    // The test does not set CanSpinWheel back itself; Reset is what makes the wheel ready again.
    controller->Reset();
    EXPECT_TRUE(widget->WheelReady());
    widget->WheelClicked();
    SpinToRest();
    EXPECT_TRUE(widget->WheelReady()) << "a reward slot leaves the wheel available";
    widget->WheelClicked();
    SpinToRest();
    EXPECT_EQ(clicked, (std::vector<WheelSlot>{{0, "Coin"}, {1, ""}}));
    EXPECT_EQ(rested, clicked);
    EXPECT_EQ(data->value->SpinCount, 6);
    EXPECT_FALSE(widget->WheelReady());
}

// Adds what the tutorial works on: a mask overlay, the map's button view, a scrollable map and a
// progression that records the tutorial flag.
class SlidesAndLaddersTutorialTest : public SlidesAndLaddersWheelTest {
protected:
    SlidesAndLaddersTutorialTest() {
        mask.Initialize(manager);
        manager->AddViewFromResources(std::string(SNL::SlidesAndLaddersMapButtonView::TemplatePath), false);
        buttonsState = manager->ShowView<SNL::SlidesAndLaddersMapButtonView>();
        engine::GameObject* map = engine.CreateGameObject("Map");
        map->AddComponent<OmbrelUI::UIElement>()->SetSize({600, 1000});
        // Tests read the scroll lock from this collider: while it is disabled, the map cannot be
        // dragged.
        panelCollider = map->AddComponent<engine::BoxCollider>();
        panel = map->AddComponent<OmbrelUI::UIScrollablePanel>();
        // The wheel starts unavailable, so a wheel that is ready in the first test was offered by
        // the tutorial's second step.
        data->value->CanSpinWheel = false;
    }
    // The mask was set up with the base fixture's view manager, so it is torn down here, while
    // that manager still exists.
    ~SlidesAndLaddersTutorialTest() override { mask.Destroy(); }
    std::unique_ptr<SNL::SlidesAndLaddersWheelTutorialController> Tutorial() {
        SNL::SlidesAndLaddersWheelTutorialParts parts;
        parts.progression = progression;
        parts.wheelWidget = engine::Ref<SNL::SlidesAndLaddersWheelWidget>(widget);
        parts.scrollablePanel = engine::Ref<OmbrelUI::UIScrollablePanel>(panel);
        parts.slidesAndLaddersMapButtonView = engine::Ref<SNL::SlidesAndLaddersMapButtonView>(buttonsState ? buttonsState->View() : nullptr);
        // The tutorial keeps a plain pointer to the fixture's mask, so it must be gone before the
        // fixture is.
        parts.maskOverlay = &mask;
        return std::make_unique<SNL::SlidesAndLaddersWheelTutorialController>(std::move(parts));
    }

    Vantrel::MaskOverlay mask;
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<SNL::SlidesAndLaddersMapButtonView>> buttonsState;
    std::shared_ptr<HeldProgression> progression = std::make_shared<HeldProgression>(data);
    engine::BoxCollider* panelCollider = nullptr;
    OmbrelUI::UIScrollablePanel* panel = nullptr;
};

TEST_F(SlidesAndLaddersTutorialTest, TheMapHoldsStillUntilTheTutorialSpinRestsAndLaterSpinsRunNoTutorial) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(buttonsState) << "no shipped overlay";
    auto controller = Controller();
    auto tutorial = Tutorial();
    tutorial->StartTutorial();
    SNL::SlidesAndLaddersTutorialView* view = Shown<SNL::SlidesAndLaddersTutorialView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    Frames(3);
    EXPECT_FALSE(panelCollider->enabled()) << "the map cannot be scrolled";
    EXPECT_TRUE(view->tutorialStepFirst->activeSelf());
    EXPECT_FALSE(view->tutorialStepSecond->activeSelf());
    EXPECT_TRUE(mask.Enabled());
    EXPECT_FLOAT_EQ(mask.Alpha(), 0.8f);
    widget->WheelClicked();
    EXPECT_TRUE(clicked.empty()) << "the wheel is not offered before the second step";

    // The checks that follow run without a frame in between, so the change of step must be
    // complete when the click returns.
    view->transform()->Find("Button")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_FALSE(view->tutorialStepFirst->activeSelf());
    EXPECT_TRUE(view->tutorialStepSecond->activeSelf());
    EXPECT_FALSE(view->button->activeSelf());
    EXPECT_EQ(mask.Cutouts().size(), 1u) << "the wheel is cut out";
    EXPECT_TRUE(widget->WheelReady());

    widget->WheelClicked();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "hidden, not closed";
    // The flag is written at the tap, before the wheel has come to rest.
    EXPECT_TRUE(progression->shownTutorial) << "\"sal\" records it";
    // Sixty frames are one second of a 2.25-second spin, so the map must stay locked on every one
    // of them.
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0f / 60.0f);
        EXPECT_FALSE(panelCollider->enabled()) << "still turning";
    }
    SpinToRest();
    ASSERT_EQ(rested.size(), 1u);
    EXPECT_TRUE(panelCollider->enabled());
    EXPECT_FALSE(mask.Enabled());

    // A later spin of the same visit: neither tutorial handler runs again.
    mask.Enable();
    data->value->CanSpinWheel = true;
    widget->WheelClicked();
    SpinToRest();
    EXPECT_EQ(rested.size(), 2u);
    // Still one write after two spins: the first spin made it, the second adds none.
    EXPECT_EQ(progression->tutorialFlagWrites, 1);
    // The mask was switched on again by hand before this spin. The tutorial's handler would have
    // switched it off at rest, so a mask still on shows that it did not run.
    EXPECT_TRUE(mask.Enabled());
}

TEST_F(SlidesAndLaddersTutorialTest, APlayerWhoSawTheTutorialGetsNone) {
    ASSERT_NE(widget, nullptr);
    // Set before StartTutorial, which is where the flag has to be respected: no view appears and
    // the map stays scrollable.
    progression->shownTutorial = true;
    auto tutorial = Tutorial();
    tutorial->StartTutorial();
    EXPECT_EQ(Shown<SNL::SlidesAndLaddersTutorialView>(), nullptr);
    EXPECT_TRUE(panelCollider->enabled());
}

}  // namespace
}  // namespace snl_screen_test
