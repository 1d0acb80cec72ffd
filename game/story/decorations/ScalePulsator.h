// ScalePulsator: breathes its object's scale in and out.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

// With c = (0.5 sin(elapsed × speed × 2π) + 0.5) ^ power, the local scale is
// (scaleInfluence × c + 1) × the scale at start, per axis; without pulsate, the scale at start.
// randomPhase starts elapsed at a cosmetic draw in [0, 1] × 2π.
class ScalePulsator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ScalePulsator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool pulsate = true;
    float speed = 10.0f;  // cycles per second
    float power = 1.0f;
    bool randomPhase = false;
    engine::Vector3 scaleInfluence{0.2f, 0.2f, 0.0f};

    float elapsed = 0.0f;
    engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};

protected:
    void Start() override;
    void Update() override;
};

}  // namespace story
