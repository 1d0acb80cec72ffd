// How the widgets' assets write animation curves and sound definitions in JSON.
//
// A curve is a list of keys, each [time, value] or [time, value, inTangent, outTangent]; a sound
// definition is its resource name ("" for none).
#pragma once

#include "engine/math/AnimationCurve.h"
#include "runtime/json/JsonValue.h"
#include "services/economy/ports/SoundDefinition.h"

#include <string>

namespace widgets {

// A key list that is not one reads as no curve, with the reason in `error` when given.
engine::AnimationCurve CurveFromJson(const VantrelModules::JSON::JsonValue& value, std::string* error = nullptr);
VantrelModules::JSON::JsonValue CurveToJson(const engine::AnimationCurve& curve);

// Adds both encoders to the JSON serializer, once per process (they outlive its resets).
void RegisterWidgetAssetEncoders();

}  // namespace widgets
