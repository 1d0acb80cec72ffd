// The wheel the player taps to move on the event map: it shows whether a spin is available, turns
// to the angle it is given with a blur over the fast turns, wobbles idly while available, and
// reports a tap and the end of a spin. It decides nothing: the wheel's controller does.
#pragma once

#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace engine
namespace OmbrelUI {
class UIResourceQuad;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// The game's sounds of the wheel; optional.
class ISlidesAndLaddersWheelWidget {
public:
    virtual ~ISlidesAndLaddersWheelWidget() = default;
    virtual void PlayWheelSpinningSound() = 0;
    virtual void PlayWheelStoppedSound() = 0;
};

// Children "Wheel", "WheelBlur", "WheelPin" and a particle system "Particles" when left unset;
// the wheel's own button sends "WheelClicked".
class SlidesAndLaddersWheelWidget : public widgets::ExtensibleVisual<ISlidesAndLaddersWheelWidget>, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersWheelWidget";
    static constexpr float kRestingDepthScale = 0.987f;
    static constexpr float kBlurDuration = 1.4f;
    static constexpr float kStartTurnDuration = 0.4f;
    static constexpr int kFullTurns = 4;
    static constexpr float kFullTurnDuration = 0.2f;
    static constexpr float kEndTurnDuration = 0.65f;
    static constexpr float kRestDuration = 0.4f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    SlidesAndLaddersWheelWidget();
    ~SlidesAndLaddersWheelWidget() override;

    engine::Ref<OmbrelUI::UIResourceQuad> wheel;
    engine::Ref<OmbrelUI::UIResourceQuad> wheelBlur;
    engine::Ref<OmbrelUI::UIResourceQuad> wheelPin;
    engine::AnimationCurve wheelStartAnimationCurve;
    engine::AnimationCurve wheelSpinningAnimationCurve;
    engine::AnimationCurve wheelEndAnimationCurve;
    engine::AnimationCurve wheelAlphaCurve;
    engine::Ref<engine::ParticleSystem> wheelParticleSystem;
    engine::Color wheelUnavailableColor{0.5f, 0.5f, 0.5f, 1.0f};
    float animationOffset = 0.0f;
    // The widget's fibers, stepped by the widget each frame.
    Fibers::Fiber wheelFiber{Fibers::FiberBucket::Manual};
    Fibers::Fiber wheelStateFiber{Fibers::FiberBucket::Manual};
    Fibers::Fiber wheelBlurFiber{Fibers::FiberBucket::Manual};

    engine::EventView<> OnWheelClicked() { return onWheelClicked; }
    engine::EventView<> OnAnimatingIsDone() { return onAnimatingIsDone; }
    bool WheelReady() const { return wheelReady; }
    bool Spinning() const { return spinning; }

    // Ready: wheel and pin white. Not ready: both tinted, and the wobble's scale reset.
    void SetWheelState(bool canSpinWheel);
    // Raises OnWheelClicked; whether a spin is available is the controller's question.
    void WheelClicked() { onWheelClicked.Invoke(); }
    // Turns the wheel to `endAngle` (degrees) in 2.25 seconds, replacing a spin under way.
    void AnimateWheelToAngle(engine::Vector3 endAngle);
    // Plays the particle effect unless it is playing.
    void WheelAvailableEffect();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Fibers::Coroutine Spin(engine::Vector3 endAngle);
    Fibers::Coroutine AnimateBlurEffect(float duration);
    void Wobble();
    engine::Transform* WheelTransform();

    engine::Event<> onWheelClicked;
    engine::Event<> onAnimatingIsDone;
    bool wheelReady = false;
    bool spinning = false;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
