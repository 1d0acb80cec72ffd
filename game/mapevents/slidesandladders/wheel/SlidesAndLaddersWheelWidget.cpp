/*
 * Spins the wheel to a given angle with a blur image faded over it, and lets it wobble while a
 * spin is available and none is running. AnimateWheelToAngle starts the Spin routine, which starts
 * the blur routine beside it, and Update steps both. The flags wheelReady and spinning together
 * decide whether Update wobbles the wheel. OnDisable cuts a spin short without raising the done
 * event, so a listener must not count on one event per started spin.
 */
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"

#include <cmath>

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Time.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace parts = widgets::template_parts;

void SlidesAndLaddersWheelWidget::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    widgets::RegisterCurveField(registry, className, "wheelStartAnimationCurve", &SlidesAndLaddersWheelWidget::wheelStartAnimationCurve);
    widgets::RegisterCurveField(registry, className, "wheelSpinningAnimationCurve", &SlidesAndLaddersWheelWidget::wheelSpinningAnimationCurve);
    widgets::RegisterCurveField(registry, className, "wheelEndAnimationCurve", &SlidesAndLaddersWheelWidget::wheelEndAnimationCurve);
    widgets::RegisterCurveField(registry, className, "wheelAlphaCurve", &SlidesAndLaddersWheelWidget::wheelAlphaCurve);
    registry.RegisterField<SlidesAndLaddersWheelWidget>(className, "wheelUnavailableColor", &SlidesAndLaddersWheelWidget::wheelUnavailableColor);
    registry.RegisterField<SlidesAndLaddersWheelWidget>(className, "animationOffset", &SlidesAndLaddersWheelWidget::animationOffset);
}

SlidesAndLaddersWheelWidget::SlidesAndLaddersWheelWidget() {
    OnMessage<OmbrelUI::UIEvent>("WheelClicked", [this](const OmbrelUI::UIEvent&) { WheelClicked(); });
}

// The routines hold pointers into this widget, such as those to its curves in Spin, so they end
// before its members are destroyed.
SlidesAndLaddersWheelWidget::~SlidesAndLaddersWheelWidget() {
    wheelFiber.Terminate();
    wheelStateFiber.Terminate();
    wheelBlurFiber.Terminate();
}

void SlidesAndLaddersWheelWidget::Awake() {
    parts::FillIn(wheel, parts::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "Wheel"));
    parts::FillIn(wheelBlur, parts::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "WheelBlur"));
    parts::FillIn(wheelPin, parts::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "WheelPin"));
    parts::FillIn(wheelParticleSystem, parts::ChildComponent<engine::ParticleSystem>(*this, "Particles"));
    // A receiver already set on the button is kept. Otherwise the click comes to this object,
    // under the message name the constructor listens for.
    if (auto* button = GetComponentInChildren<OmbrelUI::UIButton>(true); button && !button->receiver) {
        button->receiver = gameObject();
        if (button->methodName.empty()) button->methodName = "WheelClicked";
    }
}

engine::Transform* SlidesAndLaddersWheelWidget::WheelTransform() {
    OmbrelUI::UIResourceQuad* disc = wheel.Get();
    return disc ? disc->transform() : nullptr;
}

void SlidesAndLaddersWheelWidget::SetWheelState(bool canSpinWheel) {
    wheelReady = canSpinWheel;
    const engine::Color tint = canSpinWheel ? engine::Color::white() : wheelUnavailableColor;
    if (OmbrelUI::UIResourceQuad* disc = wheel.Get()) disc->SetColor(tint);
    if (OmbrelUI::UIResourceQuad* pin = wheelPin.Get()) pin->SetColor(tint);
    // Update stops calling Wobble once wheelReady is false, which would leave the wheel stretched
    // as the last wobble had it.
    if (!canSpinWheel) transform()->SetLocalScale({1.0f, 1.0f, kRestingDepthScale});
}

// The immediate Step runs the routine up to its first yield, so spinning is set and the first pose
// applied before this returns.
void SlidesAndLaddersWheelWidget::AnimateWheelToAngle(engine::Vector3 endAngle) {
    wheelFiber.Start(Spin(endAngle));
    wheelFiber.Step();
}

// One routine over all turns, carrying each frame's overshoot into the next turn, so the spin's
// length does not grow by a frame per turn.
Fibers::Coroutine SlidesAndLaddersWheelWidget::Spin(engine::Vector3 endAngle) {
    engine::Ref<SlidesAndLaddersWheelWidget> self(this);
    engine::Transform* disc = WheelTransform();
    const engine::Vector3 start = disc ? disc->localEulerAngles() : engine::Vector3{};
    // Turns are all measured from start. With curves that end at 1, a turn of -360 degrees ends
    // looking as it began, so the next can begin at start without a jump. From z 30 to an end
    // angle of 90, a full turn goes from 30 to -330 and the last one from 30 to -270, which looks
    // the same as 90.
    const engine::Vector3 fullTurn{start.x, start.y, start.z - 360.0f};
    const engine::Vector3 end{endAngle.x, endAngle.y, endAngle.z - 360.0f};
    struct Turn {
        engine::Vector3 to;
        float duration;
        const engine::AnimationCurve* curve;
    };
    std::vector<Turn> turns{{fullTurn, kStartTurnDuration, &wheelStartAnimationCurve}};
    for (int i = 0; i < kFullTurns; ++i) turns.push_back({fullTurn, kFullTurnDuration, &wheelSpinningAnimationCurve});
    turns.push_back({end, kEndTurnDuration, &wheelEndAnimationCurve});

    spinning = true;
    transform()->SetLocalScale({1.0f, 1.0f, kRestingDepthScale});
    // The last turn starts after 0.4 + 4 * 0.2 = 1.2 seconds, so the blur of 1.4 seconds reaches
    // 0.2 seconds into it.
    wheelBlurFiber.Start(AnimateBlurEffect(kBlurDuration));
    if (ISlidesAndLaddersWheelWidget* extension = Extension()) extension->PlayWheelSpinningSound();

    float elapsed = 0.0f;
    for (const Turn& turn : turns) {
        while (elapsed < turn.duration) {
            const float t = Fibers::FiberAnimation::Interpolate(elapsed / turn.duration, *turn.curve);
            if (engine::Transform* now = self ? self->WheelTransform() : nullptr) now->SetLocalEulerAngles(start + (turn.to - start) * t);
            co_yield nullptr;
            elapsed += engine::Time::deltaTime();
        }
        // The loop ends without drawing the turn's end, so it is set here; after the last turn
        // this pose stays through the rest.
        if (engine::Transform* now = self ? self->WheelTransform() : nullptr)
            now->SetLocalEulerAngles(start + (turn.to - start) * Fibers::FiberAnimation::Interpolate(1.0f, *turn.curve));
        // If a long frame brings elapsed to 0.7 in the start turn, 0.3 is left over: the first
        // full turn of 0.2 is passed at once and the second entered at 0.1.
        elapsed -= turn.duration;
    }
    while (elapsed < kRestDuration) {
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    if (!self) co_return;
    if (ISlidesAndLaddersWheelWidget* extension = self->Extension()) extension->PlayWheelStoppedSound();
    // Cleared first, so a handler that starts the next spin finds the wheel at rest.
    self->spinning = false;
    self->onAnimatingIsDone.Invoke();
}

Fibers::Coroutine SlidesAndLaddersWheelWidget::AnimateBlurEffect(float duration) {
    engine::Ref<SlidesAndLaddersWheelWidget> self(this);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        OmbrelUI::UIResourceQuad* blur = self ? self->wheelBlur.Get() : nullptr;
        if (blur) {
            blur->SetAlpha(engine::Mathf::Clamp01(Fibers::FiberAnimation::Interpolate(elapsed / duration, self->wheelAlphaCurve)));
            if (engine::Transform* disc = self->WheelTransform()) blur->transform()->SetLocalEulerAngles(disc->localEulerAngles());
        }
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
    // Hides the blur whatever value the alpha curve ends on.
    if (OmbrelUI::UIResourceQuad* blur = self ? self->wheelBlur.Get() : nullptr) blur->SetAlpha(0.0f);
}

void SlidesAndLaddersWheelWidget::WheelAvailableEffect() {
    engine::ParticleSystem* particles = wheelParticleSystem.Get();
    if (!particles || particles->isPlaying()) return;
    particles->Clear();
    particles->Play();
}

// Width follows a sine and height a cosine, so they peak a quarter period apart. An
// animationOffset of 2 gives 6 * 1.2 = 7.2 radians a second and scales between 0.98 and 1.02; 0
// gives no wobble. The position shifts the phase, so wheels in different places can move out of
// step.
void SlidesAndLaddersWheelWidget::Wobble() {
    const float o = animationOffset;
    const float t = engine::Time::time();
    const engine::Vector3 p = transform()->position();
    const float phase = (o + 4.0f) * t * (0.1f * o + 1.0f) + 0.1f * (p.x + p.y);
    transform()->SetLocalScale({1.0f + 0.01f * o * std::sin(phase), 1.0f + 0.01f * o * std::cos(phase), kRestingDepthScale});
}

void SlidesAndLaddersWheelWidget::Update() {
    // The spin is stepped before the blur, which copies the disc's angle and would otherwise lag a
    // frame behind it.
    if (!wheelFiber.IsTerminated()) wheelFiber.Step();
    if (!wheelBlurFiber.IsTerminated()) wheelBlurFiber.Step();
    if (!wheelStateFiber.IsTerminated()) wheelStateFiber.Step();
    if (wheelReady && !spinning) Wobble();
}

void SlidesAndLaddersWheelWidget::OnDisable() {
    wheelFiber.Terminate();
    wheelStateFiber.Terminate();
    wheelBlurFiber.Terminate();
    // The ended routine can no longer clear this, and Wobble would stay off after the widget is
    // enabled again.
    spinning = false;
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
