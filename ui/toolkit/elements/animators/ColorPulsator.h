// ColorPulsator: pulses a widget's colour between the colour it had when enabled and a second colour.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class UIWidget;

// `speed` pulses per second; the pulse starts half-way between the two colours and is shaped by
// `bias` (an exponent). Disabling it gives the widget its colour back.
class ColorPulsator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ColorPulsator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float speed = 1.0f;
    float bias = 1.0f;
    // In pulses.
    float phase = 0.0f;
    // Seconds since enabled.
    float elapsed = 0.0f;
    engine::Vector3 originalScale;
    // Replaced by the widget's colour when enabled.
    engine::Color colorA = engine::Color::white();
    engine::Color colorB{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Ref<UIWidget> widget;
    engine::Color startColor;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace OmbrelUI
