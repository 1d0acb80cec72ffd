// Injection points: a wanted value (type and label) and the producer that wants it.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/fwd.h"

namespace VantrelModules::DI {

// Attached to a constructor or method registration (as a trailing option) to name its
// parameters; the names become the labels of the injection points, and so the targets of
// named overrides. Parameters without a name get no label.
struct ParameterNames {
    std::vector<std::string> names;
    ParameterNames(std::initializer_list<std::string> list) : names(list) {}
};

struct WantedInjection {
    TypeRef Type = nullptr;
    std::optional<std::string> Label; // the parameter's name; absent for a request by type

    WantedInjection() = default;
    WantedInjection(TypeRef type, std::optional<std::string> label) : Type(type), Label(std::move(label)) {}

    // The injection points of a constructor's or method's parameters, in order.
    static std::vector<WantedInjection> FromConstructor(const core::reflection::ConstructorInfo& constructor);
    static std::vector<WantedInjection> FromMethod(const core::reflection::MethodInfo& method);

    friend bool operator==(const WantedInjection& a, const WantedInjection& b) { return a.Label == b.Label && a.Type == b.Type; }
};

struct WantedInjectionHash {
    std::size_t operator()(const WantedInjection& w) const {
        std::size_t hash = std::hash<TypeRef>{}(w.Type);
        return w.Label ? hash + std::hash<std::string>{}(*w.Label) : hash;
    }
};

struct ConsumingInjection {
    WantedInjection parameter;
    std::shared_ptr<IProducer> consumer; // absent for a request made of the container directly
};

} // namespace VantrelModules::DI
