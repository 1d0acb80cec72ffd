// UIElementTransformFollower: makes another object follow this one's x and y every frame.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::OmbrelUI::Modifiers {

// After all updates the target's world position becomes (own x, own y, the target's own z).
class UIElementTransformFollower : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UIElementTransformFollower";
    // "target" is a path from this object to the followed object.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Transform* Target() const { return target.Get(); }
    void SetTarget(engine::Transform* value) { target = value; }

    engine::Ref<engine::Transform> target;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::string targetPath;
};

}  // namespace VantrelModules::OmbrelUI::Modifiers
