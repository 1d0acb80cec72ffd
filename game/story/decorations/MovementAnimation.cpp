// The movement along a path of nodes.
#include "game/story/decorations/MovementAnimation.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/story/decorations/DecorationFields.h"

namespace story {

// Turns a list of nodes into a spline when enabled, then places the object on it every frame.
// Enabling resolves the node paths if needed, copies the nodes' positions and has the spline
// calculate itself, which must happen before Update evaluates it. The copy is made once per
// enable, so a node that moves later has no effect until the next one.
void MovementAnimation::OnEnable() {
    // Nodes already present win over the paths. A path that finds nothing is skipped, and if none
    // was found the search is tried again at the next enable.
    if (nodes.empty())
        for (const std::string& path : nodePaths)
            if (engine::Transform* node = FindRelative(transform(), path)) nodes.emplace_back(node);
    // Starting from an empty spline keeps a second enable from adding the same nodes again.
    spline = Spline2();
    spline.Nodes.reserve(nodes.size());
    for (const engine::Ref<engine::Transform>& node : nodes)
        if (engine::Transform* t = node.Get()) {
            const engine::Vector3 p = t->localPosition();
            spline.Nodes.emplace_back(p.x, p.y);
        }
    spline.CalculateSpline();
}

void MovementAnimation::Update() {
    engine::Transform* t = transform();
    // With a full length of 8 and a curve that gives 0.75 at offset + progress, the object stands
    // 6 along the path.
    const engine::Vector2 point = spline.Evaluate(spline.FullLength() * curve.Evaluate(offset + progress));
    t->SetLocalPosition({point.x, point.y + yMovementOffset, t->localPosition().z});
    // Grows after the position is set, so the first frame shows the starting progress. Enabling
    // does not reset it, and the movement goes on from where it stopped.
    progress += engine::Time::deltaTime() * speed;
}

void MovementAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "curve", [](engine::Component& target, const engine::AssetValue& value) {
        auto* movement = dynamic_cast<MovementAnimation*>(&target);
        // Converted before anything is assigned: an unusable value returns false and the old curve
        // stays.
        auto keys = CurveFromAsset(value);
        if (!movement || !keys) return false;
        movement->curve = std::move(*keys);
        return true;
    });
    registry.RegisterField<MovementAnimation>(className, "speed", &MovementAnimation::speed);
    registry.RegisterField<MovementAnimation>(className, "offset", &MovementAnimation::offset);
    // Fills nodePaths rather than nodes; the objects themselves are looked up in OnEnable.
    registry.RegisterField(className, "nodes", [](engine::Component& target, const engine::AssetValue& value) {
        auto* movement = dynamic_cast<MovementAnimation*>(&target);
        auto paths = TextsFromAsset(value);
        if (!movement || !paths) return false;
        movement->nodePaths = std::move(*paths);
        return true;
    });
    registry.RegisterField<MovementAnimation>(className, "yMovementOffset", &MovementAnimation::yMovementOffset);
    registry.RegisterField<MovementAnimation>(className, "progress", &MovementAnimation::progress);
}

}  // namespace story
