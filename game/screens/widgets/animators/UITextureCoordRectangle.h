// UITextureCoordRectangle: shows a chosen rectangle of its widget's texture across the whole widget.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace OmbrelUI {
class MeshData;
class UIWidget;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
}

namespace widgets {

// After every fill of the widget, each vertex takes the texture coordinate at its own place in the
// mesh's box, mapped into the part (startCoord..endCoord, 0..1 of the texture box) of the mesh's
// own texture box.
class UITextureCoordRectangle : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UITextureCoordRectangle";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    // Closer than this (squared distance) counts as the same coordinate.
    static constexpr float kSameSquaredDistance = 1e-10f;

    engine::Vector2 StartCoord() const { return startCoord; }
    void SetStartCoord(engine::Vector2 value);
    engine::Vector2 EndCoord() const { return endCoord; }
    void SetEndCoord(engine::Vector2 value);

    // The remapping of one filled mesh.
    void Remap(OmbrelUI::MeshData& mesh) const;

    engine::Vector2 startCoord{0.0f, 0.0f};
    engine::Vector2 endCoord{1.0f, 1.0f};

protected:
    void Start() override;

private:
    void MarkWidget();

    engine::Ref<OmbrelUI::UIWidget> widget;
    engine::Subscription postFill;
};

}  // namespace widgets
