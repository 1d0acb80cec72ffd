// The idle wobble, the click squash and sound, and the appear wobble of the game's buttons.
#include "game/screens/widgets/buttons/AnimatedButton.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/setup/UISetup.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>
#include <cmath>

namespace widgets {

// Controls the button's scale through one fiber that Update steps. While the fiber is idle, Update
// writes a small sine wobble; a click or a requested appearance starts a coroutine on it, which
// takes the place of whatever was running and keeps the wobble away until it ends. Clicks arrive
// through the UIButton found on the same object and go to a virtual handler that subclasses can
// replace.
void AnimatedButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "constantWobble", &AnimatedButton::constantWobble);
    registry.RegisterField(className, "scaleOnClick", &AnimatedButton::scaleOnClick);
    // Clamped so that the cast gives a declared mood: 5 becomes Dismiss and -1 becomes Neutral.
    // The upper bound has to follow the enum.
    registry.RegisterSetter<AnimatedButton, int>(className, "mood", [](AnimatedButton& b, int v) {
        b.mood = static_cast<ButtonMood>(std::clamp(v, 0, 2));
    });
}

AnimatedButton::AnimatedButton() {
    OnMessage(OmbrelUI::UIView::kViewWillAppear, [this] { animationOffset = engine::Random::value(); });
}

AnimatedButton::~AnimatedButton() = default;

// Called for its side effect: the click subscription must exist before the first click.
void AnimatedButton::Awake() { UIButton(); }

OmbrelUI::UIButton* AnimatedButton::UIButton() {
    if (!cachedUIButton && gameObject()) {
        cachedUIButton = buttonLookup.Get(*gameObject());
        if (cachedUIButton)
            clickSubscription = cachedUIButton->Clicked().Subscribe([this](OmbrelUI::UIButton* b) { HandleButtonClicked(b); });
    }
    return cachedUIButton;
}

bool AnimatedButton::Disabled() const {
    OmbrelUI::UIButton* button = const_cast<AnimatedButton*>(this)->UIButton();
    return button && !button->enabled();
}

void AnimatedButton::SetDisabled(bool disabled) {
    if (OmbrelUI::UIButton* button = UIButton()) button->SetEnabled(!disabled);
    ReflectState();
}

void AnimatedButton::SetConstantWobble(bool value) {
    constantWobble = value;
    ReflectState();
}

// Update skips the wobble for a disabled button, so without this reset it would stay frozen in
// mid-wobble.
void AnimatedButton::ReflectState() {
    if (transform()) transform()->SetLocalScale(kRestingScale);
}

void AnimatedButton::Update() {
    if (animFiber.IsTerminated() && constantWobble && !Disabled()) Wobble();
    animFiber.Step();
}

// With offset 0 the angle grows by 4 a second, with offset 1 by 5 * 1.1 = 5.5, so buttons drift
// apart; position shifts the phase. Sine and cosine keep width and height a quarter turn apart,
// within 0.99 to 1.01.
void AnimatedButton::Wobble() {
    const float o = animationOffset;
    const float t = engine::Time::timeSinceLevelLoad();
    const engine::Vector3 p = transform()->position();
    const float theta = (o + 4.0f) * t * (0.1f * o + 1.0f) + 0.1f * (p.x + p.y);
    transform()->SetLocalScale({1.0f + 0.01f * std::sin(theta), 1.0f + 0.01f * std::cos(theta), kRestingScale.z});
}

void AnimatedButton::OnDisable() { animFiber.Terminate(); }

void AnimatedButton::HandleButtonClicked(OmbrelUI::UIButton* /*button*/) { RunBaseClick(); }

void AnimatedButton::RunBaseClick() {
    animFiber.Start(ClickAnimation());
    const UISetup& setup = UISetup::InstanceOrDefault();
    switch (mood) {
        case ButtonMood::Dismiss: setup.soundButtonDismiss.Play(); break;
        case ButtonMood::Confirm: setup.soundButtonConfirm.Play(); break;
        default: setup.soundButtonNormal.Play(); break;
    }
}

Fibers::Coroutine AnimatedButton::ClickAnimation() {
    // Only the squash is skipped; RunBaseClick plays the sound either way.
    if (!scaleOnClick) co_return;
    const engine::Vector3 one{1.0f, 1.0f, 1.0f};
    co_yield Fibers::FiberAnimation::ScaleTransform(transform(), one * 0.7f, one, UISetup::InstanceOrDefault().buttonWobblyPress, 0.0f);
}

// Lasts only until the next Update unless PlayAppearAnim follows, because the idle wobble writes
// the scale again.
void AnimatedButton::PrepareAppearAnim() { transform()->SetLocalScale({0.0f, 0.0f, 0.0f}); }

void AnimatedButton::PlayAppearAnim(float delay) { animFiber.Start(AppearAnimation(delay)); }

Fibers::Coroutine AnimatedButton::AppearAnimation(float delay) {
    engine::Ref<engine::Transform> moved = transform();
    Fibers::OnExitHandler restore = [moved] {
        if (!moved) return;
        moved->SetLocalScale(kRestingScale);
        moved->SetLocalRotation(engine::Quaternion::identity());
    };
    // Registered before the first change, so a termination during the delay restores the button
    // too. The transform may be gone by then, hence the check in the handler.
    co_yield Fibers::OnExit(std::move(restore));
    moved->SetLocalScale({0.0f, 0.0f, 0.0f});
    co_yield Fibers::FiberHelper::Wait(delay);
    const engine::Vector3 squeezed{0.5f, 1.5f, kRestingScale.z};
    // Named, not written in the co_yield: g++ 12 destroys the captures of a lambda made inside a
    // co_yield expression twice, and `moved` holds a weak reference.
    auto scaleIn = [moved, squeezed](float v) {
        // The squeezed shape grows to full size by v = 0.5 while blending towards 1. There x is
        // 0.75 and y is 1.25; at v = 1 both are 1, and above 1 they overshoot.
        const float a = std::clamp(v * 2.0f, 0.0f, 1.0f);
        moved->SetLocalScale(Fibers::FiberAnimation::LerpNoClamp(squeezed * a, {1.0f, 1.0f, 1.0f}, v));
    };
    co_yield Fibers::FiberAnimation::Animate(0.0f, UISetup::InstanceOrDefault().buttonWobblyScaleIn, std::move(scaleIn), false);
}

}  // namespace widgets
