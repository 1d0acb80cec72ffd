// How the widgets' assets write animation curves and sound definitions in JSON.
//
// A curve is a list of keys, each [time, value] or [time, value, inTangent, outTangent]; a sound
// definition is its resource name ("" for none).
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/AssetJson.h"
#include "runtime/json/JsonValue.h"
#include "services/economy/ports/SoundDefinition.h"

#include <optional>
#include <string>
#include <string_view>

namespace widgets {

// A key list that is not one reads as no curve, with the reason in `error` when given.
engine::AnimationCurve CurveFromJson(const VantrelModules::JSON::JsonValue& value, std::string* error = nullptr);
VantrelModules::JSON::JsonValue CurveToJson(const engine::AnimationCurve& curve);

// A curve as a template writes it (the same key lists); nothing for anything else.
std::optional<engine::AnimationCurve> CurveFromAsset(const engine::AssetValue& value);

// A template field holding a curve; a value that is not a key list does not fit the field.
template <class C>
void RegisterCurveField(engine::ComponentRegistry& registry, std::string_view className, std::string fieldName,
                        engine::AnimationCurve C::*member) {
    registry.RegisterField(className, std::move(fieldName), [member](engine::Component& target, const engine::AssetValue& value) {
        auto* component = dynamic_cast<C*>(&target);
        std::optional<engine::AnimationCurve> curve = CurveFromAsset(value);
        if (!component || !curve) return false;
        component->*member = std::move(*curve);
        return true;
    });
}

// Adds both encoders to the JSON serializer, once per process (they outlive its resets).
void RegisterWidgetAssetEncoders();

}  // namespace widgets
