// Generic definitions and closed forms found through the GenericInstance attribute.
#include "core/di/types/GenericTypes.h"

#include <stdexcept>
#include <string>

#include "core/reflection/Registry.h"

namespace VantrelModules::DI::Generics {

namespace {
// Own attributes only: a subclass of a closed form is not itself generic.
const GenericInstance* ClosedForm(TypeRef type) {
    // Answers questions about generic types from registered metadata alone. A type is either an
    // open definition, known by its flag, or a closed form, known by its attribute; the functions
    // test the flag first where both matter. Closing a definition is a search for an entry
    // registered beforehand, so no new type is ever made.
    if (!type) return nullptr;
    for (const auto& attribute : type->attributes) {
        if (const auto* found = attribute.TryGet<GenericInstance>()) return found;
    }
    return nullptr;
}
} // namespace

bool IsGeneric(TypeRef type) { return type && (type->containsGenericParameters || ClosedForm(type)); }

TypeRef Definition(TypeRef type) {
    if (!type) return nullptr;
    if (type->containsGenericParameters) return type;
    const auto* closed = ClosedForm(type);
    return closed ? closed->definition : nullptr;
}

std::size_t Arity(TypeRef type) {
    if (!type) return 0;
    if (type->containsGenericParameters) return type->genericParameters.size();
    const auto* closed = ClosedForm(type);
    return closed ? closed->arguments.size() : 0;
}

std::vector<TypeRef> Arguments(TypeRef type) {
    // Only closed forms have arguments: an open definition with two parameters has an arity of 2
    // but returns an empty list here.
    const auto* closed = ClosedForm(type);
    return closed ? closed->arguments : std::vector<TypeRef>{};
}

TypeRef MakeGenericType(TypeRef definition, const std::vector<TypeRef>& arguments) {
    for (TypeRef type : core::reflection::Registry::Current().Types()) {
        const auto* closed = ClosedForm(type);
        // Arguments must agree in number and order, so a form over [A, B] does not answer a
        // request for [B, A]. The first match in registry order is returned.
        if (closed && closed->definition == definition && closed->arguments == arguments) return type;
    }
    std::string names;
    for (TypeRef argument : arguments) names += (names.empty() ? "" : ",") + (argument ? argument->fullName : std::string("null"));
    throw std::invalid_argument("No closed form of " + (definition ? definition->fullName : std::string("null")) + " over [" + names +
                                "] is registered");
}

} // namespace VantrelModules::DI::Generics
