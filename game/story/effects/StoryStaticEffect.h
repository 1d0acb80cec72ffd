// StoryStaticEffect: the television static of the story scenes. The material's main texture jumps
// to a new random offset every `randomEvery` seconds.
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

class StoryStaticEffect : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "StoryStaticEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float randomEvery = 0.1f;
    engine::Vector2 randomScrollOffset{1.0f, 1.0f};
    float timer = 0.0f;

    const std::shared_ptr<engine::Material>& material() const { return material_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> material_;
};

}  // namespace story
