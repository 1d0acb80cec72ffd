/*
 * Runs a tooltip through opening, open, closing and closed with a single fiber and one flag. A
 * click starts Open, and a new touch or key press seen by Update starts Close. The flag changes
 * only at the end of each animation, so a running fiber means movement and an idle one means the
 * flag tells the resting state.
 */
#include "game/screens/rewards/RewardIndicatorBase.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace rewards {

namespace {

// The opening starts at this scale and the closing ends at it, so both animations meet at the same
// size.
constexpr float kClosedScale = 0.01f;

bool AnyTouchOrKeyWentDown() {
    if (engine::Input::anyKeyDown()) return true;
    // Only a touch that begins in this frame counts; a finger held down or lifted does not.
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void RewardIndicatorBase::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "tooltipTime", &RewardIndicatorBase::tooltipTime);
    registry.RegisterField(className, "closeOnClick", &RewardIndicatorBase::closeOnClick);
}

RewardIndicatorBase::~RewardIndicatorBase() { fiber.Terminate(); }

void RewardIndicatorBase::OnClicked(const OmbrelUI::UIEvent&) {
    // During closing the fiber runs and the flag is still true, so a click then is dropped, not
    // queued.
    if (!fiber.IsTerminated() || tooltipOpen) return;
    fiber.Start(Open());
    // Its first step at once, as a fiber of the frame loop would take it.
    fiber.Step();
}

void RewardIndicatorBase::Update() {
    // The closing waits for a touch of a later frame than the one that finished the opening.
    if (fiber.IsTerminated() && tooltipOpen && AnyTouchOrKeyWentDown()) fiber.Start(Close());
    fiber.Step();
}

void RewardIndicatorBase::OnDestroy() { fiber.Terminate(); }

Fibers::Coroutine RewardIndicatorBase::Open() {
    // Called before the pivot is activated, so a derived class can fill the tooltip before it is
    // seen.
    OnTooltipShown();
    if (tooltipPivot) {
        tooltipPivot->gameObject()->SetActive(true);
        co_yield Fibers::FiberAnimation::ScaleTransform(tooltipPivot, engine::Vector3{kClosedScale, kClosedScale, kClosedScale},
                                                        engine::Vector3{1.0f, 1.0f, 1.0f}, tooltipCurve, tooltipTime);
    }
    tooltipOpen = true;
}

Fibers::Coroutine RewardIndicatorBase::Close() {
    if (tooltipPivot) {
        co_yield Fibers::FiberAnimation::ScaleTransform(tooltipPivot, engine::Vector3{1.0f, 1.0f, 1.0f},
                                                        engine::Vector3{kClosedScale, kClosedScale, kClosedScale}, tooltipCurve,
                                                        tooltipTime);
        // Checked again because the pivot may have been destroyed while the animation ran.
        if (tooltipPivot) tooltipPivot->gameObject()->SetActive(false);
    }
    tooltipOpen = false;
}

}  // namespace rewards
