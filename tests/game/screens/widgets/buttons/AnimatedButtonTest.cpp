// The animated button: resting scale, idle wobble, click squash and sound, appear wobble.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/device/Time.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <cmath>

namespace widgets_test {
namespace {

using widgets::AnimatedButton;
using Mood = AnimatedButton::ButtonMood;

class AnimatedButtonTest : public WidgetsTest {
protected:
    AnimatedButtonTest() {
        button = MakeWith<AnimatedButton, OmbrelUI::UIButton>("Play");
        // The wobble's phase depends on x + y, so a place away from the origin lets the test see
        // that part of the formula.
        button->transform()->SetPosition({3.0f, 4.0f, 0.0f});
    }
    // Sends the click message straight to the object, so no touch or layout is needed.
    void Tap() { engine::SendMessage(button->gameObject(), "OnClick"); }
    engine::Vector3 Scale() const { return button->transform()->localScale(); }

    AnimatedButton* button = nullptr;
};

TEST_F(AnimatedButtonTest, IdleItWobblesByItsOffsetTheSceneTimeAndItsPlace) {
    button->animationOffset = 0.5f;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        const float t = engine::Time::timeSinceLevelLoad();
        // With offset 0.5 and place (3, 4) this comes to 4.725 * t + 0.7.
        const float theta = (0.5f + 4.0f) * t * (0.1f * 0.5f + 1.0f) + 0.1f * (3.0f + 4.0f);
        // Width and height swing by one percent around 1, a quarter turn apart, while the depth
        // stays fixed.
        ExpectVector(Scale(), {1.0f + 0.01f * std::sin(theta), 1.0f + 0.01f * std::cos(theta), 0.987f}, 1e-5f);
    }
}

TEST_F(AnimatedButtonTest, ADisabledOrStillButtonRestsAtItsOwnScale) {
    button->SetDisabled(true);
    EXPECT_TRUE(button->Disabled());
    Frames(5);
    ExpectVector(Scale(), AnimatedButton::kRestingScale, 0.0f);

    // Enabled again, so the second half shows that switching off the wobble is enough by itself.
    button->SetDisabled(false);
    button->SetConstantWobble(false);
    Frames(5);
    ExpectVector(Scale(), AnimatedButton::kRestingScale, 0.0f);
}

TEST_F(AnimatedButtonTest, EachMoodPlaysItsOwnSound) {
    struct Case {
        Mood mood;
        const char* sound;
    };
    for (const Case& c : {Case{Mood::Neutral, "Sounds/buttonNormal"}, Case{Mood::Confirm, "Sounds/buttonConfirm"},
                          Case{Mood::Dismiss, "Sounds/buttonDismiss"}}) {
        // Clears the sounds of the previous round, so each mood is compared with just its own.
        economy::SoundPlayback::Reset();
        button->SetMood(c.mood);
        Tap();
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound});
    }
}

TEST_F(AnimatedButtonTest, AClickSquashesFromSevenTenthsBackToFullSize) {
    Tap();
    Frames(1);
    ExpectVector(Scale(), {0.7f, 0.7f, 0.7f});
    EXPECT_TRUE(button->IsAnimating());
    Frames(60);
    EXPECT_FALSE(button->IsAnimating());
    // The squash ends at full size; the wobble takes over from the next frame.
    button->SetConstantWobble(false);
    // With the wobble off, nothing changes the scale after the squash, and its end value of 1 can
    // be read at any later frame.
    Tap();
    Frames(60);
    ExpectVector(Scale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(AnimatedButtonTest, ASecondTapRestartsTheSquashAndPlaysAgain) {
    Tap();
    Frames(6);
    // Six frames in, the scale is already growing, so the 0.7 seen after the second tap must come
    // from a restart.
    EXPECT_GT(Scale().x, 0.7f);
    Tap();
    Frames(1);
    ExpectVector(Scale(), {0.7f, 0.7f, 0.7f});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Sounds/buttonNormal", "Sounds/buttonNormal"}));
}

TEST_F(AnimatedButtonTest, WithoutScaleOnClickAClickOnlyPlaysItsSound) {
    button->SetScaleOnClick(false);
    // The idle wobble would change the scale as well and hide whether the click did.
    button->SetConstantWobble(false);
    Tap();
    Frames(1);
    ExpectVector(Scale(), AnimatedButton::kRestingScale, 0.0f);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AnimatedButtonTest, TheAppearWobbleWaitsAtZeroThenSettlesAtTheRestingScale) {
    button->constantWobble = false;  // else the idle wobble takes over once it has settled
    // Hides the button at once, before the animation is started, so it can't flash at full size
    // during the delay.
    button->PrepareAppearAnim();
    ExpectVector(Scale(), {0.0f, 0.0f, 0.0f}, 0.0f);
    button->PlayAppearAnim(0.2f);
    Frames(10);  // 0.17 s: still waiting
    ExpectVector(Scale(), {0.0f, 0.0f, 0.0f}, 0.0f);
    Frames(6);  // begun: it starts squeezed, taller than wide
    EXPECT_GT(Scale().y, 0.0f);
    EXPECT_GT(Scale().y, Scale().x);
    Frames(60);
    EXPECT_FALSE(button->IsAnimating());
    ExpectVector(Scale(), AnimatedButton::kRestingScale, 0.0f);
}

TEST_F(AnimatedButtonTest, AnAppearWobbleCutShortRestoresTheRestingScale) {
    // A turned button shows that the interruption resets the rotation too.
    button->transform()->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, 30.0f}));
    button->PlayAppearAnim(0.0f);
    Frames(8);
    // Disabling in the middle of the wobble must finish the cleanup at once, as no later frame
    // would do it.
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsAnimating());
    ExpectVector(Scale(), AnimatedButton::kRestingScale, 0.0f);
    const engine::Quaternion r = button->transform()->localRotation();
    // w is the cosine of half the angle: 1 means no rotation, while the 30 degrees set above would
    // give about 0.966.
    EXPECT_FLOAT_EQ(r.w, 1.0f);
}

TEST_F(AnimatedButtonTest, EveryAppearanceOfTheViewDrawsAFreshOffset) {
    // A child of the first button, so one broadcast reaches both and each draws its own offset.
    auto* other = MakeWith<AnimatedButton, OmbrelUI::UIButton>("Other", button->gameObject());
    engine::BroadcastMessage(button->gameObject(), "ViewWillAppear");
    const float first = button->animationOffset;
    EXPECT_GE(first, 0.0f);
    EXPECT_LE(first, 1.0f);
    EXPECT_NE(first, other->animationOffset);
    engine::BroadcastMessage(button->gameObject(), "ViewWillAppear");
    EXPECT_NE(first, button->animationOffset);
}

}  // namespace
}  // namespace widgets_test
