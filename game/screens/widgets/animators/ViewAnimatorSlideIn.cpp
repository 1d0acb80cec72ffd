// Sliding a view in and out and popping its buttons in.
#include "game/screens/widgets/animators/ViewAnimatorSlideIn.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>

namespace widgets {

// Slides a view, or its parent, between its resting place and a point beyond a screen edge. The
// will-appear message stores the resting local position and looks up the curve set; AnimateIn and
// AnimateOut then use both, so that message has to arrive before either runs. AnimateIn also
// prepares the buttons below the moved object and starts them one after another. The did-disappear
// message puts the resting position back.
void ViewAnimatorSlideIn::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<ViewAnimatorSlideIn, int>(className, "mode", [](ViewAnimatorSlideIn& a, int v) {
        // Numbers outside the enum are pulled to its ends: -1 becomes Up (0) and 7 becomes Right
        // (3).
        a.mode = static_cast<Mode>(std::clamp(v, 0, 3));
    });
    registry.RegisterField(className, "delay", &ViewAnimatorSlideIn::delay);
    registry.RegisterField(className, "skipOnTap", &ViewAnimatorSlideIn::skipOnTap);
    registry.RegisterField(className, "curveId", &ViewAnimatorSlideIn::curveId);
    registry.RegisterField(className, "animateParent", &ViewAnimatorSlideIn::animateParent);
}

ViewAnimatorSlideIn::ViewAnimatorSlideIn() {
    OnMessage(OmbrelUI::UIView::kViewWillAppear, [this] {
        // Must be read before AnimateIn moves the object out of view, or the slide would end
        // there.
        orgLocalPos = MovedObject()->localPosition();
        // Cleared first, so that a failed lookup doesn't leave the set of an earlier appearance in
        // use.
        curve.reset();
        if (const auto& sets = IViewAnimatorCurveSets::Current())
            if (const ViewAnimatorCurveSet* found = sets->GetCurve(curveId)) curve = *found;
    });
    // AnimateOut leaves the object out of view; without this the next will-appear would store that
    // place as the resting one.
    OnMessage(OmbrelUI::UIView::kViewDidDisappear, [this] { MovedObject()->SetLocalPosition(orgLocalPos); });
}

engine::Transform* ViewAnimatorSlideIn::MovedObject() const {
    engine::Transform* own = transform();
    if (animateParent && own->parent()) return own->parent();
    return own;
}

engine::Vector3 ViewAnimatorSlideIn::DestinationFor(Mode direction) const {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    OmbrelUI::UICamera* uiCamera = manager ? manager->FindCameraFromObjectLayer(gameObject()->layer()) : nullptr;
    engine::Camera* camera = uiCamera ? uiCamera->cachedCamera() : nullptr;
    if (!camera) return {};
    const engine::Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const engine::Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // Corners at x -400 and 400 give 800 + 100 = 900.
    const float width = high.x - low.x + 100.0f;
    const float height = high.y - low.y + 100.0f;
    engine::Vector3 offset{};
    switch (direction) {
        case Mode::Up: offset = {0.0f, height, 0.0f}; break;
        case Mode::Down: offset = {0.0f, -height, 0.0f}; break;
        case Mode::Left: offset = {-width, 0.0f, 0.0f}; break;
        case Mode::Right: offset = {width, 0.0f, 0.0f}; break;
    }
    return MovedObject()->localPosition() + offset;
}

Fibers::Coroutine ViewAnimatorSlideIn::AnimateIn() {
    engine::Ref<engine::Transform> moved = MovedObject();
    // Computed before the object moves, because DestinationFor adds its offset to the present
    // local position.
    const engine::Vector3 outOfView = DestinationFor(mode);
    moved->SetLocalPosition(outOfView);

    std::vector<AnimatedButton*> found = moved->gameObject()->GetComponentsInChildren<AnimatedButton>();
    // Orders by x - y, so buttons further left and higher up come first: (0, 10) gives -10 and
    // precedes (5, 0) with 5. The object has already moved, but that shifts all keys alike and
    // keeps the order.
    std::stable_sort(found.begin(), found.end(), [](AnimatedButton* a, AnimatedButton* b) {
        const engine::Vector3 pa = a->transform()->position();
        const engine::Vector3 pb = b->transform()->position();
        return pa.x - pa.y < pb.x - pb.y;
    });
    // Held as Refs because a button may be destroyed during the wait below; the loop after it
    // skips those that are gone.
    std::vector<engine::Ref<AnimatedButton>> buttons(found.begin(), found.end());
    for (const auto& button : buttons) button->PrepareAppearAnim();

    co_yield Fibers::FiberHelper::Wait(delay, skipOnTap ? Fibers::WaitFlag::StopOnMouseDown : Fibers::WaitFlag::None);
    // The first three buttons get 0.1, 0.15 and 0.2. A button that is gone still uses up its step.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->PlayAppearAnim(0.1f + 0.05f * static_cast<float>(i));

    if (!curve) co_return;
    co_yield Fibers::FiberHelper::RunParallel(
        Fibers::FiberAnimation::MoveLocalTransform(moved, outOfView, orgLocalPos, curve->In, 0.0f),
        Fibers::FiberAnimation::ScaleTransform(moved, {1.0f, 1.0f, 1.0f}, kSquashedScale, curve->InScale, 0.0f));
}

Fibers::Coroutine ViewAnimatorSlideIn::AnimateOut() {
    engine::Ref<engine::Transform> moved = MovedObject();
    const engine::Vector3 outOfView = DestinationFor(mode);
    // Without a curve set the object stays where it is and the coroutine ends.
    if (!curve) co_return;
    co_yield Fibers::FiberHelper::RunParallel(
        Fibers::FiberAnimation::MoveLocalTransform(moved, orgLocalPos, outOfView, curve->Out, 0.0f),
        Fibers::FiberAnimation::ScaleTransform(moved, {1.0f, 1.0f, 1.0f}, kSquashedScale, curve->OutScale, 0.0f));
}

}  // namespace widgets
