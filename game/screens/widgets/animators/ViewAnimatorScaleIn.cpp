// Scaling a view in, and switching one on and off.
#include "game/screens/widgets/animators/ViewAnimatorScaleIn.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/setup/AssetEncoders.h"

namespace widgets {

void ViewAnimatorScaleIn::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "delay", &ViewAnimatorScaleIn::delay);
    registry.RegisterField(className, "startScale", &ViewAnimatorScaleIn::startScale);
    RegisterCurveField(registry, className, "curve", &ViewAnimatorScaleIn::curve);
}

ViewAnimatorScaleIn::ViewAnimatorScaleIn() {
    // AnimateIn ends at scale 1 whatever the view had before, so its own scale is recorded as it
    // is about to appear and put back once it has disappeared.
    OnMessage(OmbrelUI::UIView::kViewWillAppear, [this] { orgLocalScale = transform()->localScale(); });
    OnMessage(OmbrelUI::UIView::kViewDidDisappear, [this] { transform()->SetLocalScale(orgLocalScale); });
}

Fibers::Coroutine ViewAnimatorScaleIn::AnimateIn() {
    engine::Ref<engine::Transform> scaled = transform();
    // Zero scale keeps the view unseen during the delay; the animation then begins at startScale,
    // so a startScale above zero makes it pop up at that size.
    scaled->SetLocalScale({0.0f, 0.0f, 0.0f});
    co_yield Fibers::FiberHelper::Wait(delay);
    co_yield Fibers::FiberAnimation::ScaleTransform(scaled, startScale, {1.0f, 1.0f, 1.0f}, curve, 0.0f);
}

// Finishes at once, so the view leaves without scaling.
Fibers::Coroutine ViewAnimatorScaleIn::AnimateOut() { co_return; }

Fibers::Coroutine ViewAnimatorToggleVisibility::AnimateIn() {
    gameObject()->SetActive(true);
    // With no co_yield in the body, this statement is what makes the function a coroutine; the
    // switch takes effect without any waiting.
    co_return;
}

Fibers::Coroutine ViewAnimatorToggleVisibility::AnimateOut() {
    gameObject()->SetActive(false);
    co_return;
}

}  // namespace widgets
