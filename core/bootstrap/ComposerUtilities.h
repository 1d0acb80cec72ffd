// ComposerUtilities: classifies composer types and finds what a composer type would provide.
#pragma once

#include <vector>

#include "core/reflection/TypeInfo.h"

namespace VantrelModules::Bootstrapping {

using TypeRef = const core::reflection::TypeInfo*;

enum class ComposerType { SystemBuilder = 0, SystemComposer = 1 };

class ComposerUtilities {
public:
    // SystemBuilder when the type is or implements ISystemBuilder (tested first), else
    // SystemComposer when it implements ISystemComposer; throws std::out_of_range otherwise.
    static ComposerType GetComposerType(TypeRef type);
    static bool IsComposerType(TypeRef type);

    // A composer is its own container; a builder's container is its system type, taken
    // from the builder's registration without constructing it (nullptr when unregistered).
    static TypeRef GetContainerType(TypeRef composerType);

    // Instance fields then instance properties, any visibility, in declaration order:
    // the members the bootstrapper harvests from an instance of `type`.
    static std::vector<TypeRef> GetOfferedMemberTypes(TypeRef type);

    // Whether a result offered under `key` can stand for `type`: the same type, a class
    // derived from it, or a type implementing or extending it. Walks the base links
    // without allocating, since composition asks this for every key on every attempt.
    static bool CanStandFor(TypeRef key, TypeRef type);
};

// Member selection for harvesting: instance members, public or not.
inline constexpr int HarvestFlags =
    core::reflection::BindingFlags::Instance | core::reflection::BindingFlags::Public |
    core::reflection::BindingFlags::NonPublic;

} // namespace VantrelModules::Bootstrapping
