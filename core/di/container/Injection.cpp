// Injection points made from registered constructor and method parameters.
#include "core/di/container/Injection.h"

#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

namespace {

std::vector<WantedInjection> FromParameters(const std::vector<TypeRef>& types, const core::reflection::AttributeList& attributes) {
    const std::vector<std::string>* names = nullptr;
    for (const auto& attribute : attributes) {
        if (const auto* found = attribute.TryGet<ParameterNames>()) names = &found->names;
    }
    std::vector<WantedInjection> out;
    out.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::optional<std::string> label;
        if (names && i < names->size()) label = (*names)[i];
        out.emplace_back(types[i], std::move(label));
    }
    return out;
}

} // namespace

std::vector<WantedInjection> WantedInjection::FromConstructor(const core::reflection::ConstructorInfo& constructor) {
    return FromParameters(constructor.parameterTypes, constructor.attributes);
}

std::vector<WantedInjection> WantedInjection::FromMethod(const core::reflection::MethodInfo& method) {
    return FromParameters(method.parameterTypes, method.attributes);
}

} // namespace VantrelModules::DI
