// ScrollingResourceQuad: slides the texture of its renderer's material, for running water or drifting clouds.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string_view>

namespace engine {
class ComponentRegistry;
class Material;
}  // namespace engine

namespace story {

// Takes the renderer's shared material at start and each frame sets its "_MainTex" offset to
// scrollOffset, which grows by scrollSpeed × frame time. The material is shared on purpose: every
// object drawn with it scrolls together. Without a renderer or material the offset still grows
// and nothing is drawn differently.
class ScrollingResourceQuad : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ScrollingResourceQuad";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Vector2 scrollSpeed;  // texture widths per second
    engine::Vector2 scrollOffset;
    const std::shared_ptr<engine::Material>& material() const { return material_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> material_;
};

}  // namespace story
