// AnimatedButton: the game's standard button behaviour beside a UIButton. It wobbles while idle,
// squashes and plays its mood's sound when clicked, pops in with a wobble on request, and can be
// disabled.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "ui/toolkit/elements/KeptComponent.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
}

namespace widgets {

// Every animation runs on the button's own manual fiber, which only the button steps (after the
// idle wobble, each frame); disabling the component terminates it, and the appear wobble's exit
// handler then restores the resting scale. The member coroutines run on that fiber, which the
// button owns, so `this` outlives them.
class AnimatedButton : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "AnimatedButton";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class ButtonMood { Neutral = 0, Confirm = 1, Dismiss = 2 };
    // The third component is 0.987, not 1.
    static constexpr engine::Vector3 kRestingScale{1.0f, 1.0f, 0.987f};

    AnimatedButton();
    ~AnimatedButton() override;

    bool constantWobble = true;
    bool scaleOnClick = true;
    ButtonMood mood = ButtonMood::Neutral;
    // Drawn afresh each time the view will appear, so that a view's buttons do not wobble in step.
    float animationOffset = 0.0f;

    ButtonMood Mood() const { return mood; }
    void SetMood(ButtonMood value) { mood = value; }
    bool ConstantWobble() const { return constantWobble; }
    void SetConstantWobble(bool value);
    bool ScaleOnClick() const { return scaleOnClick; }
    void SetScaleOnClick(bool value) { scaleOnClick = value; }

    // True when the UIButton beside it is disabled (false without one).
    bool Disabled() const;
    void SetDisabled(bool disabled);
    // The UIButton on the same object; the first access that finds it subscribes to its clicks.
    OmbrelUI::UIButton* UIButton();

    void PrepareAppearAnim();
    void PlayAppearAnim(float delay);
    // Whether an animation (click, appear) runs on the button's fiber.
    bool IsAnimating() const { return !animFiber.IsTerminated(); }

    virtual void HandleButtonClicked(OmbrelUI::UIButton* button);
    virtual void ReflectState();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Starts the click animation (ending any running one) and plays the mood's sound.
    void RunBaseClick();

    Fibers::Fiber animFiber{Fibers::FiberBucket::Manual};

private:
    Fibers::Coroutine ClickAnimation();
    Fibers::Coroutine AppearAnimation(float delay);
    void Wobble();

    OmbrelUI::UIButton* cachedUIButton = nullptr;
    // Most objects have no button beside this one, and every frame asks for it: a miss is kept too.
    OmbrelUI::KeptComponent<OmbrelUI::UIButton> buttonLookup;
    engine::Subscription clickSubscription;
};

}  // namespace widgets
