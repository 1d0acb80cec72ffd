// The colour pulse.
#include "ui/toolkit/elements/animators/ColorPulsator.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <cmath>

namespace OmbrelUI {

// Swings a widget's colour along a sine between two colours. Enabling takes the widget's present
// colour as both the first end and the one to give back, Update writes a blend each frame, and
// disabling writes the kept colour.
void ColorPulsator::OnEnable() {
    widget = GetComponent<UIWidget>();
    elapsed = 0.0f;
    if (UIWidget* w = widget.Get()) startColor = colorA = w->Color();
}

void ColorPulsator::Update() {
    UIWidget* w = widget.Get();
    if (!w) return;
    const float s = std::sin((elapsed * speed + phase) * 2.0f * engine::Mathf::PI);
    elapsed += engine::Time::deltaTime();
    // The sine is moved from -1..1 to 0..1 before the exponent. At its middle, bias 1 gives 0.5
    // and bias 2 gives 0.25. The clamp keeps the unclamped blend between the two colours.
    const float k = engine::Mathf::Clamp01(std::pow(s * 0.5f + 0.5f, bias));
    w->SetColor(engine::Color::LerpUnclamped(colorA, colorB, k));
}

void ColorPulsator::OnDisable() {
    if (UIWidget* w = widget.Get()) w->SetColor(startColor);
}

void ColorPulsator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "speed", &ColorPulsator::speed);
    registry.RegisterField(className, "bias", &ColorPulsator::bias);
    registry.RegisterField(className, "phase", &ColorPulsator::phase);
    registry.RegisterField(className, "colorA", &ColorPulsator::colorA);
    registry.RegisterField(className, "colorB", &ColorPulsator::colorB);
}

}  // namespace OmbrelUI
