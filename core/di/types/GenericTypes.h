// Generic types as the registry describes them: open definitions and their registered closed forms.
//
// C++ cannot close a template at run time, so every closed form that the container may
// need is registered like any class, carrying a GenericInstance attribute that names its
// definition (an entry registered with OpenGeneric) and its arguments. Closing a
// definition over arguments finds that entry.
#pragma once

#include <vector>

#include "core/di/fwd.h"

namespace VantrelModules::DI {

struct GenericInstance {
    TypeRef definition = nullptr;
    std::vector<TypeRef> arguments;
};

namespace Generics {
// An open definition, or a closed form registered with GenericInstance.
bool IsGeneric(TypeRef type);
// A definition is its own definition; nullptr for a type that is not generic.
TypeRef Definition(TypeRef type);
std::size_t Arity(TypeRef type);
std::vector<TypeRef> Arguments(TypeRef type);
// The registered closed form of `definition` over `arguments`; throws
// std::invalid_argument when none is registered.
TypeRef MakeGenericType(TypeRef definition, const std::vector<TypeRef>& arguments);
} // namespace Generics

} // namespace VantrelModules::DI
