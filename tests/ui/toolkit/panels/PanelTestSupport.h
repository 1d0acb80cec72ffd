// Fixture of the panel tests: a 1000 x 1000 screen with one UI camera on layer 21 (one world unit
// per pixel, origin at the screen's centre), a 400 x 400 panel at the origin whose collider lies in
// front of its content, and cells that record the messages they get.
#pragma once

#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

#include <string>
#include <vector>

namespace toolkit_test {

class PanelTest : public ToolkitTest {
protected:
    static constexpr int kLayer = 21;

    PanelTest() {
        engine.screen().SetResolution(1000, 1000);
        engine::GameObject* go = Make("camera");
        go->transform()->SetPosition({0, 0, -100});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 500;
        camera->nearClipPlane = -300;
        camera->farClipPlane = 300;
        camera->cullingMask = engine::LayerMask::Of(kLayer);
        go->AddComponent<OmbrelUI::UICamera>()->useTouch = false;
    }

    // A panel of the given class on a 400 x 400 element at the origin.
    template <class P = OmbrelUI::UIScrollablePanel>
    P* MakePanel(OmbrelUI::ScrollAxis axis, engine::Vector2 size = {400, 400}) {
        OmbrelUI::UIElement* element = MakeElement("panel", size);
        element->gameObject()->SetLayer(kLayer);
        auto* collider = element->gameObject()->AddComponent<engine::BoxCollider>();
        collider->size = {size.x, size.y, 1};
        collider->center = {0, 0, -10};
        P* made = element->gameObject()->AddComponent<P>();
        made->scrollAxis = axis;
        made->SetViewCamera(camera);
        return made;
    }

    // A cell under the panel's content root, centred at `local`, recording what it receives.
    engine::GameObject* MakeCell(OmbrelUI::UIScrollablePanel* panel, const std::string& name, engine::Vector2 local,
                                 engine::Vector2 size = {100, 100}) {
        OmbrelUI::UIElement* element = MakeElement(name, size, panel->ScrollRoot()->gameObject(), local);
        engine::GameObject* go = element->gameObject();
        go->SetLayer(kLayer);
        go->transform()->SetLocalPosition({local.x, local.y, 10});
        go->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 1};
        go->AddComponent<MessageRecorder>()->log = &log;
        return go;
    }

    static engine::Vector3 Px(engine::Vector2 world) { return {world.x + 500, world.y + 500, 0}; }
    void Press(engine::Vector2 world) {
        engine.input().SetMousePosition(Px(world));
        engine.input().PressMouseButton(0);
        engine.Step();
    }
    void Move(engine::Vector2 world) {
        engine.input().SetMousePosition(Px(world));
        engine.Step();
    }
    void Release() {
        engine.input().ReleaseMouseButton(0);
        engine.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    engine::Camera* camera = nullptr;
    std::vector<std::string> log;
};

}  // namespace toolkit_test
