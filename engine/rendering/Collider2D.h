// Two-dimensional colliders, kept as data: headless, nothing collides with them.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;

// A closed outline in the object's local x-y plane, shifted by offset. Read by tools that turn
// outlines into meshes; there are no 2D physics here.
class PolygonCollider2D final : public Behaviour {
public:
    static constexpr std::string_view ClassName = "PolygonCollider2D";
    // "points" as [[x, y], ...] and "offset" as [x, y].
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    std::vector<Vector2> points;
    Vector2 offset;
};

// A circle in the object's x-y plane around its position shifted by offset. Offset and radius are
// kept as authored: readers apply no scale of the object.
class CircleCollider2D final : public Behaviour {
public:
    static constexpr std::string_view ClassName = "CircleCollider2D";
    // "offset" as [x, y] and "radius".
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    Vector2 offset;
    float radius = 0.5f;
};

}  // namespace engine
