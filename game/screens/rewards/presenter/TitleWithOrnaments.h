// TitleWithOrnaments: keeps two ornaments beside a title, `offset` away from its rendered edges.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
class Renderer;
}  // namespace engine
namespace OmbrelUI {
class UIElement;
}

namespace rewards {

// Each time it is enabled it places the ornaments; call UpdateOrnamentPositions again after the
// title's text changed.
class TitleWithOrnaments : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TitleWithOrnaments";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UIElement> leftSideOrnament;
    engine::Ref<OmbrelUI::UIElement> rightSideOrnament;
    float offset = 0.0f;
    // While unset, the element and the renderer of the component's own object.
    engine::Ref<OmbrelUI::UIElement> titleElement;
    engine::Ref<engine::Renderer> titleRenderer;

    void Initialize();
    // With w the title's rendered width and x its local x: the left ornament at
    // x − (w / 2 + its width / 2 + offset), the right one at x + (…), each keeping its local y.
    void UpdateOrnamentPositions();

protected:
    void OnEnable() override;
};

}  // namespace rewards
