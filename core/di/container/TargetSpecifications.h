// The three overrides that can be attached to an injection point.
#pragma once

#include <memory>
#include <vector>

#include "core/di/fwd.h"
#include "core/reflection/Value.h"

namespace VantrelModules::DI {

class ITargetSpecification {
public:
    virtual ~ITargetSpecification() = default;
};

// Producers are searched for typeToUse instead of the wanted type.
class TypeSpecification : public ITargetSpecification {
public:
    explicit TypeSpecification(TypeRef typeToUse) : typeToUse(typeToUse) {}
    TypeRef typeToUse;
};

// The object itself is injected, unchanged, even when it holds nothing.
class InstanceSpecification : public ITargetSpecification {
public:
    explicit InstanceSpecification(core::reflection::Value instanceToUse) : instanceToUse(std::move(instanceToUse)) {}
    core::reflection::Value instanceToUse;
};

// A list with one resolved value per listed type. The list of types is shared with the
// caller and read at each use, so changing it changes later resolutions.
class TypeListSpecification : public ITargetSpecification {
public:
    explicit TypeListSpecification(std::shared_ptr<const std::vector<TypeRef>> typesToInject) : typesToInject(std::move(typesToInject)) {}
    std::shared_ptr<const std::vector<TypeRef>> typesToInject;
};

} // namespace VantrelModules::DI
