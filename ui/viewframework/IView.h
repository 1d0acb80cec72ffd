// IView: what the generic view framework needs of any view: its scene object.
#pragma once

namespace engine {
class GameObject;
}

namespace VantrelModules::ViewFramework {

class IView {
public:
    virtual ~IView() = default;
    virtual engine::GameObject* gameObject() const = 0;
};

}  // namespace VantrelModules::ViewFramework
