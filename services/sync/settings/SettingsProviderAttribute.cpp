// The settings attribute's check of its merge dependencies.
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"

namespace Vantrel {

namespace detail {
// Refuses a merge dependency that is no settings class when a settings attribute is made, and
// gives a type's readable name.
std::string DemangledName(const std::type_info& type) { return core::reflection::detail::Demangle(type.name()); }
}  // namespace detail

SettingsProviderAttribute::SettingsProviderAttribute(std::string key, bool isPublic,
                                                     std::vector<SettingsClassId> mergeDependencies)
    : Name(std::move(key)), IsPublic(isPublic) {
    for (const SettingsClassId& dependency : mergeDependencies) {
        if (!dependency.IsSettingsClass()) throw std::invalid_argument(NotASettingsClassMessage);
    }
    // Stored after the loop has passed each entry; an empty list skips the loop and is stored as
    // it is.
    MergeDependencies = std::move(mergeDependencies);
}

}  // namespace Vantrel
