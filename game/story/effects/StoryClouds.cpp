// The parting clouds.
#include "game/story/effects/StoryClouds.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/story/decorations/DecorationFields.h"

#include <vector>

namespace story {

namespace {
// Slides two cloud banks in opposite directions along x, side by side in time. AnimateCloudsApart
// finds the banks, then builds one movement for each through MoveApart and runs both in parallel.
// A bank that is not there is replaced by a wait of the same duration, so the whole takes as long
// with one bank or none.
Fibers::Coroutine MoveApart(const engine::Ref<engine::Transform>& bank, float dx, const engine::AnimationCurve& curve,
                            float duration) {
    engine::Transform* transform = bank.Get();
    if (!transform) return Fibers::FiberHelper::Wait(duration);
    const engine::Vector3 from = transform->localPosition();
    return Fibers::FiberAnimation::MoveLocalTransform(bank, from, from + engine::Vector3{dx, 0.0f, 0.0f}, curve, duration);
}
}  // namespace

Fibers::Coroutine StoryClouds::AnimateCloudsApart(float duration) {
    // Looked up at the first call that needs it; a bank already set is kept, and an empty path is
    // not searched for.
    if (!leftClouds && !leftCloudsPath.empty()) leftClouds = FindRelative(transform(), leftCloudsPath);
    if (!rightClouds && !rightCloudsPath.empty()) rightClouds = FindRelative(transform(), rightCloudsPath);
    // MoveApart reads each bank's position during this call, so a repeated call moves the banks a
    // further kApartDistance from where they then stand.
    return Fibers::FiberHelper::RunParallel(MoveApart(leftClouds, -kApartDistance, apartMovementCurve, duration),
                                            MoveApart(rightClouds, kApartDistance, apartMovementCurve, duration));
}

void StoryClouds::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The template's field holds a path, so it goes to the path member and not to the reference.
    registry.RegisterField<StoryClouds>(className, "leftClouds", &StoryClouds::leftCloudsPath);
    registry.RegisterField<StoryClouds>(className, "rightClouds", &StoryClouds::rightCloudsPath);
    registry.RegisterField(className, "apartMovementCurve", [](engine::Component& target, const engine::AssetValue& value) {
        auto* clouds = dynamic_cast<StoryClouds*>(&target);
        auto curve = CurveFromAsset(value);
        if (!clouds || !curve) return false;
        clouds->apartMovementCurve = std::move(*curve);
        return true;
    });
}

}  // namespace story
