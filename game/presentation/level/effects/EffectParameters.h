// Reading an effect's parameters by position: a missing or differently typed one reads as none.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"

#include "engine/scene/Transform.h"

#include <any>
#include <optional>
#include <string>

namespace leveleffects {

template <class T>
const T* ParameterAt(const effects::EffectParameters& parameters, std::size_t index) {
    return index < parameters.size() ? std::any_cast<T>(&parameters[index]) : nullptr;
}

// A transform passed as a Transform* (a spawner's usual form) or an engine handle.
inline engine::Transform* TransformAt(const effects::EffectParameters& parameters, std::size_t index) {
    if (auto* raw = ParameterAt<engine::Transform*>(parameters, index)) return *raw;
    if (auto* ref = ParameterAt<engine::Ref<engine::Transform>>(parameters, index)) return ref->Get();
    return nullptr;
}

// Seconds passed as a float, a double or an int.
inline std::optional<float> SecondsAt(const effects::EffectParameters& parameters, std::size_t index) {
    if (auto* f = ParameterAt<float>(parameters, index)) return *f;
    if (auto* d = ParameterAt<double>(parameters, index)) return static_cast<float>(*d);
    if (auto* i = ParameterAt<int>(parameters, index)) return static_cast<float>(*i);
    return std::nullopt;
}

// Text passed as std::string or as a C string.
inline std::optional<std::string> TextAt(const effects::EffectParameters& parameters, std::size_t index) {
    if (auto* s = ParameterAt<std::string>(parameters, index)) return *s;
    if (auto* c = ParameterAt<const char*>(parameters, index)) return std::string(*c ? *c : "");
    return std::nullopt;
}

}  // namespace leveleffects
