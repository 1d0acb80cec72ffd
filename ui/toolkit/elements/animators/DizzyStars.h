// DizzyStars: a ring of star sprites circling an element.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class UIAtlas;
class UIElement;
class UISprite;

// The stars run evenly spaced around an ellipse that fills the element, `speed` radians per second
// of scene time; the lower half of the ring sits nearer the camera than the upper half.
class DizzyStars : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DizzyStars";
    // "atlas" is a resource path; none means the toolkit's default atlas.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // Makes the stars, children named "0", "1", ..., on this object's layer.
    void Initialize();

    // Recomputed every frame from the element.
    engine::Vector3 radius{1.0f, 1.0f, 1.0f};
    float speed = 1.0f;
    std::string spriteName;
    std::shared_ptr<UIAtlas> atlas;
    // Kept for templates; the ring does not read it.
    float yFactor = 0.1f;
    int numStars = 5;
    float spriteSize = 50.0f;
    engine::Ref<UIElement> element;
    std::vector<engine::Ref<UISprite>> sprites;

protected:
    void Update() override;
};

}  // namespace OmbrelUI
