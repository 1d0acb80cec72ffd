// UICameraWidgetFollower: makes another camera draw exactly into the screen area a widget covers.
#pragma once

#include "engine/rendering/Camera.h"
#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::OmbrelUI::Modifiers {

// At each fill the target camera's viewport becomes the widget's extent in the viewport of the
// camera that draws this object's layer (found before the first frame). The geometry is not changed.
class UICameraWidgetFollower : public ::OmbrelUI::UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UICameraWidgetFollower";
    // "targetCamera" is a path from this object to the camera's object.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Camera* TargetCamera() const { return targetCamera.Get(); }
    // Does not refill the widget.
    void SetTargetCamera(engine::Camera* camera) { targetCamera = camera; }
    engine::Camera* ParentCamera() const { return parentCamera.Get(); }
    void Modify(::OmbrelUI::MeshData& meshData) override;

    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::Camera> parentCamera;

protected:
    void Awake() override;
    void Start() override;

private:
    std::string targetCameraPath;
};

}  // namespace VantrelModules::OmbrelUI::Modifiers
