// The 2D outline collider's template fields.
#include "engine/rendering/Collider2D.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Registers setters that carry template values into the 2D colliders' members under the class name
// passed in. Plain members go in by member pointer; the outline has its own lambda, which returns
// false for another type of target or a value that is not an array.
void PolygonCollider2D::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "points", [](Component& target, const AssetValue& value) {
        auto* collider = dynamic_cast<PolygonCollider2D*>(&target);
        const AssetValue::Array* list = value.AsArray();
        if (!collider || !list) return false;
        // Filled aside and moved in at the end, so one bad item leaves the old outline whole.
        std::vector<Vector2> points;
        points.reserve(list->size());
        for (const AssetValue& item : *list) {
            const auto point = FieldValueAs<Vector2>(item);
            if (!point) return false;
            points.push_back(*point);
        }
        collider->points = std::move(points);
        return true;
    });
    registry.RegisterField<PolygonCollider2D>(className, "offset", &PolygonCollider2D::offset);
}

void CircleCollider2D::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<CircleCollider2D>(className, "offset", &CircleCollider2D::offset);
    registry.RegisterField<CircleCollider2D>(className, "radius", &CircleCollider2D::radius);
}

}  // namespace engine
