// SpineColorizer and SpineColorPulsator: tint a skeleton, or pulse its slots between two colours.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/skeleton/Skeleton.h"

#include <functional>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace effects {

class SpineColorizer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SpineColorizer";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    using SlotFilter = std::function<bool(const engine::Slot&)>;
    engine::Color color = engine::Color::white();
    engine::Color Color() const { return color; }

    // Tints the skeleton of this object's SkeletonAnimation, if it has one.
    void SetColor(engine::Color c);
    // The skeleton turns white; slots passing `filter` (all without one) get c, the rest `color`.
    void SetSlotsColor(engine::Color c, const SlotFilter& filter);

protected:
    void OnEnable() override { SetColor(color); }
};

class SpineColorPulsator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SpineColorPulsator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float speed = 1.0f;
    float bias = 1.0f;
    float phase = 0.0f;
    float elapsed = 0.0f;
    engine::Color colorA = engine::Color(1, 1, 1, 1);
    engine::Color colorB = engine::Color(1, 1, 1, 0);
    engine::Color startColor = engine::Color::white();
    SpineColorizer::SlotFilter slotFilter;

    engine::Color ColorA() const { return colorA; }
    void SetColorA(engine::Color c) { colorA = c; }
    engine::Color ColorB() const { return colorB; }
    void SetSlotFilter(SpineColorizer::SlotFilter filter) { slotFilter = std::move(filter); }
    // The colour at the current `elapsed` (without moving it on).
    engine::Color CurrentColor() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    SpineColorizer* spineColorizer = nullptr;
};

}  // namespace effects
