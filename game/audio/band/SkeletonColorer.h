// SkeletonColorer: keeps the skeleton of its object in one colour, every frame.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace effects {
class SkeletonAnimation;
}

namespace band {

class SkeletonColorer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SkeletonColorer";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Color color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<effects::SkeletonAnimation> skeleton;
};

}  // namespace band
