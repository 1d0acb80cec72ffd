// A controller's hold on a view it opened: a scene view reads as gone once the view manager has
// destroyed it, so a late routine or event never reaches a closed screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace VantrelModules::UserSupport {

template <class View>
class HeldView {
public:
    HeldView() = default;
    explicit HeldView(View& view) : view(&view) {
        if (auto* component = dynamic_cast<engine::Component*>(&view)) {
            scene = component;
            inScene = true;
        }
    }
    // None before a view was held and after a scene view went.
    View* Get() const { return inScene && !scene ? nullptr : view; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = HeldView(); }

private:
    View* view = nullptr;
    engine::Ref<engine::Component> scene;
    bool inScene = false;
};

}  // namespace VantrelModules::UserSupport
