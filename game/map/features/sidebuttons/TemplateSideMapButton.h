// The usual side map button: one made from a template for each area that starts, asked about its
// visibility itself, and owned by its scene object.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

#include <any>
#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::SideMapButtons {

// Button: a SideMapButton with VisibilityChecker(const std::any&). The reference goes empty with
// the button's object, which then reads as hidden.
template <class Button>
class SceneSideMapButtonController final : public ISideMapButtonController {
public:
    explicit SceneSideMapButtonController(Button* button) : button_(button) {}
    bool VisibilityChecker(const std::any& data) override { return button_ && button_->VisibilityChecker(data); }
    ISideMapButton* GetSideMapButtonInstance() override { return button_.Get(); }

private:
    engine::Ref<Button> button_;
};

// The component of a fresh copy of the template that is a T (a class or an interface); none (and
// no object left behind) when the template is missing or carries none.
template <class T>
T* InstantiateSideMapButtonComponent(std::string_view templatePath) {
    engine::GameObject* object = engine::Engine::Current().Instantiate(templatePath);
    T* button = object ? object->GetComponent<T>() : nullptr;
    if (!button && object) engine::Engine::Current().DestroyImmediate(object);
    return button;
}

// One controller over a fresh copy of the template; none (and no object left behind) when the
// template is missing or has no such button.
template <class Button>
std::vector<std::shared_ptr<ISideMapButtonController>> InstantiateSideMapButton(std::string_view templatePath) {
    Button* button = InstantiateSideMapButtonComponent<Button>(templatePath);
    if (!button) return {};
    return {std::make_shared<SceneSideMapButtonController<Button>>(button)};
}

}  // namespace VantrelModules::SideMapButtons
