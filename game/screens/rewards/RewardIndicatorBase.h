// RewardIndicatorBase: a tappable reward marker that pops a tooltip open with a scale animation and
// closes it at the next touch.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace OmbrelUI {
struct UIEvent;
}

namespace rewards {

// Closed, opening, open or closing: opening and closing never overlap, and a touch while the
// tooltip opens is ignored. The animations run on the component's own manual fiber, stepped in
// its Update, so `this` outlives them.
class RewardIndicatorBase : public engine::Behaviour {
public:
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<engine::Transform> tooltipPivot;  // set by code
    engine::AnimationCurve tooltipCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float tooltipTime = 0.18f;
    bool closeOnClick = false;  // kept for the templates; nothing reads it

    ~RewardIndicatorBase() override;

    // Opens the tooltip when it is closed and nothing animates.
    void OnClicked(const OmbrelUI::UIEvent& event);
    bool TooltipOpen() const { return tooltipOpen; }
    bool Animating() const { return !fiber.IsTerminated(); }

protected:
    RewardIndicatorBase() = default;
    // Called as the tooltip starts to open.
    virtual void OnTooltipShown() {}
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Coroutine Open();
    Fibers::Coroutine Close();

    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    bool tooltipOpen = false;
};

}  // namespace rewards
