// The marker that makes a class a configuration section, decoded from the member of that name.
#pragma once

#include <string>

#include "core/reflection/Registry.h"

namespace Vantrel {

// Attach to a section class's registration: .Attribute(Vantrel::ConfigProviderAttribute{"LivesConfig"}).
// A class may carry several, one per name it is read under.
struct ConfigProviderAttribute {
    std::string Name;
};

// Starts the registration of a section class under its own T::QualifiedName: the marker with
// its section name and the constructor the reader makes it with. Chain its properties.
template <class T>
core::reflection::ClassBuilder<T> RegisterConfigSection(core::reflection::Registry& registry, std::string sectionName) {
    auto builder = registry.Class<T>();
    builder.Attribute(ConfigProviderAttribute{std::move(sectionName)}).template Constructor<>();
    return builder;
}

}  // namespace Vantrel
