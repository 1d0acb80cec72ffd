// Skeleton tinting: whole-skeleton colour, per-slot colours, and the pulsing between two colours.
#include "game/presentation/effects/SpineColorizer.h"

#include "game/presentation/effects/SkeletonAnimation.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace effects {

// Tints go to the SkeletonAnimation on the same object, looked up on each call; without a valid
// one nothing happens. The pulsator takes its first colour from the colorizer when enabled, then
// each frame sends a blend of its two colours to the slots through SetSlotsColor. When disabled it
// hands the tint back to the skeleton as a whole.
void SpineColorizer::SetColor(engine::Color c) {
    auto* animation = GetComponent<SkeletonAnimation>();
    if (animation && animation->valid()) animation->skeleton()->SetColor(c);
}

void SpineColorizer::SetSlotsColor(engine::Color c, const SlotFilter& filter) {
    auto* animation = GetComponent<SkeletonAnimation>();
    if (!animation || !animation->valid()) return;
    engine::Skeleton& skeleton = *animation->skeleton();
    // The whole-skeleton tint is cleared so that the slots alone carry the colour.
    skeleton.SetColor(engine::Color::white());
    for (engine::Slot& slot : skeleton.slots()) slot.color = !filter || filter(slot) ? c : color;
}

engine::Color SpineColorPulsator::CurrentColor() const {
    // One full wave per 1 / speed seconds, with phase counted in waves: at elapsed 0 a phase of
    // 0.25 gives s = 1, which is colorB.
    const float s = std::sin(2.0f * 3.14159265358979f * (elapsed * speed + phase));
    // The wave is moved to 0..1 and then bent by bias: at s = 0 a bias of 1 gives 0.5, a bias of 2
    // gives 0.25 and so stays longer near colorA.
    const float f = std::clamp(std::pow(0.5f * s + 0.5f, bias), 0.0f, 1.0f);
    return engine::Color(colorA.r + (colorB.r - colorA.r) * f, colorA.g + (colorB.g - colorA.g) * f,
                         colorA.b + (colorB.b - colorA.b) * f, colorA.a + (colorB.a - colorA.a) * f);
}

void SpineColorPulsator::OnEnable() {
    spineColorizer = GetComponent<SpineColorizer>();
    elapsed = 0.0f;
    // This replaces colorA on each enable, so a colour given to SetColorA lasts only until the
    // next one.
    if (spineColorizer) startColor = colorA = spineColorizer->color;
}

void SpineColorPulsator::Update() {
    // Read before elapsed moves on, so the first frame after enabling shows the colour at elapsed
    // 0.
    const engine::Color now = CurrentColor();
    elapsed += engine::Time::deltaTime();
    if (spineColorizer) spineColorizer->SetSlotsColor(now, slotFilter);
}

void SpineColorPulsator::OnDisable() {
    if (!spineColorizer) return;
    spineColorizer->SetSlotsColor(engine::Color::white(), nullptr);
    // Must come last: SetSlotsColor turns the skeleton white and would wipe this colour.
    spineColorizer->SetColor(startColor);
}

void SpineColorizer::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SpineColorizer>(className, "color", &SpineColorizer::color);
}

void SpineColorPulsator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SpineColorPulsator>(className, "speed", &SpineColorPulsator::speed);
    registry.RegisterField<SpineColorPulsator>(className, "bias", &SpineColorPulsator::bias);
    registry.RegisterField<SpineColorPulsator>(className, "phase", &SpineColorPulsator::phase);
    registry.RegisterField<SpineColorPulsator>(className, "colorB", &SpineColorPulsator::colorB);
}

}  // namespace effects
