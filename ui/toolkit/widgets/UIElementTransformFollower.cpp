// The transform follower's per-frame placement.
#include "ui/toolkit/widgets/UIElementTransformFollower.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/widgets/TransformPaths.h"

namespace VantrelModules::OmbrelUI::Modifiers {

void UIElementTransformFollower::Awake() {
    // A target set beforehand wins over the path, which is resolved only once, here.
    if (!target && !targetPath.empty()) target = ::OmbrelUI::FindRelative(transform(), targetPath);
}

void UIElementTransformFollower::LateUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    const engine::Vector3 own = transform()->position();
    // The target's z is read back and written unchanged, so its depth stays under its own control.
    t->SetPosition({own.x, own.y, t->position().z});
}

void UIElementTransformFollower::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Stores the path text; the reference of the same name is filled from it in Awake.
    registry.RegisterField(className, "target", &UIElementTransformFollower::targetPath);
}

}  // namespace VantrelModules::OmbrelUI::Modifiers
