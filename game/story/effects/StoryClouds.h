// StoryClouds: the two banks of cloud that part when the map is first shown.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

class StoryClouds : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "StoryClouds";
    static constexpr float kApartDistance = 800.0f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<engine::Transform> leftClouds;
    engine::Ref<engine::Transform> rightClouds;
    engine::AnimationCurve apartMovementCurve;
    // A template names the banks by path from the clouds' object; resolved when they first move.
    std::string leftCloudsPath;
    std::string rightCloudsPath;

    // Each bank moves kApartDistance outwards from where it stands; ends when both are there.
    [[nodiscard]] Fibers::Coroutine AnimateCloudsApart(float duration);
};

}  // namespace story
