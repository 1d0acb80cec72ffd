// ISystemBuilder: a module's builder, constructed by injection and asked to build its system.
#pragma once

#include <memory>

#include "core/bootstrap/ISystem.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::Foundation {

class ISystemBuilder {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.ISystemBuilder";
    virtual ~ISystemBuilder() = default;
    virtual std::shared_ptr<ISystem> Build() = 0;
    // The class of the system that Build returns.
    virtual const core::reflection::TypeInfo* GetSystemType() const = 0;
};

// Attached to a builder's registration: the failure report needs a builder's system type
// without constructing the builder. SystemBuilderFor and RegisterSystemBuilder attach it.
struct SystemTypeAttribute {
    const core::reflection::TypeInfo* systemType = nullptr;
};

// Base for builders whose system class is known statically; answers GetSystemType.
template <class TSystem> class SystemBuilderFor : public ISystemBuilder {
public:
    using SystemType = TSystem;
    const core::reflection::TypeInfo* GetSystemType() const override { return core::reflection::TypeOf<TSystem>(); }
};

// Starts the registration of a builder derived from SystemBuilderFor: the class, its
// ISystemBuilder interface and its system type. Chain .Constructor<...>() and members.
template <class TBuilder>
core::reflection::ClassBuilder<TBuilder> RegisterSystemBuilder(core::reflection::Registry& registry,
                                                               std::string_view qualifiedName) {
    auto builder = registry.Class<TBuilder>(qualifiedName);
    builder.template Implements<ISystemBuilder>();
    builder.Attribute(SystemTypeAttribute{registry.TypeOf<typename TBuilder::SystemType>()});
    return builder;
}
// The same under the builder's own TBuilder::QualifiedName.
template <class TBuilder>
core::reflection::ClassBuilder<TBuilder> RegisterSystemBuilder(core::reflection::Registry& registry) {
    return RegisterSystemBuilder<TBuilder>(registry, TBuilder::QualifiedName);
}

} // namespace VantrelModules::Foundation
