// HideableTooltip: a tooltip that pops open on a tap and closes at the next touch anywhere.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace OmbrelUI {
struct UIEvent;
}

namespace engine {
class ComponentRegistry;
}

namespace widgets {

// The show and hide animations run on the tooltip's own fiber, a member, so `this` outlives them;
// destroying the component terminates it. A tap during the show animation does not restart it,
// and a touch during it does not start the hide: only a touch while it stands open does.
class HideableTooltip : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "HideableTooltip";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr float kClosedScale = 0.01f;

    HideableTooltip();
    ~HideableTooltip() override;

    engine::Ref<engine::GameObject> tooltipPivot;
    engine::AnimationCurve tooltipCurve;
    float tooltipTime = 0.18f;
    bool tooltipOpen = false;

    engine::EventView<> Shown() { return shown; }
    // Whether the tooltip may open; RewardTooltip answers whether it was given its content.
    virtual bool ReadyToShow() const { return true; }
    bool IsAnimating() const { return !fiber.IsTerminated(); }

    void Show();
    void ShowInstantly();
    void HideInstantly();
    // The button handler, bound by name ("OnClicked").
    void OnClicked(const OmbrelUI::UIEvent& event);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Coroutine ShowAnimation();
    Fibers::Coroutine HideAnimation();
    Fibers::Coroutine ScalePivot(float from, float to);
    // A key, button or touch that went down this frame.
    static bool AnyPressThisFrame();

    Fibers::Fiber fiber;
    engine::Event<> shown;
};

}  // namespace widgets
