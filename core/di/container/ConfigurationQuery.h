// Where overrides are stored (globally or per consuming type) and how a lookup picks one.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/di/container/Injection.h"
#include "core/di/container/TargetSpecifications.h"

namespace VantrelModules::DI {

class TypeConfiguration {
public:
    template <class T> struct Result {
        std::shared_ptr<T> specification;
        WantedInjection forTarget; // the key under which the override was found
        TypeRef forType = nullptr; // the configuration's consuming type; none for the global one
    };

    explicit TypeConfiguration(TypeRef configuredType) : ConfiguredType(configuredType) {}

    // Stores under the key, replacing any earlier override whatever its kind.
    void AddSpecificationForTarget(const WantedInjection& wantedInjection, std::shared_ptr<ITargetSpecification> specification) {
        specificationsPerType[wantedInjection] = std::move(specification);
    }

    // The override under the exact key, or only when there is none, under the label-less
    // key; found only when it is of kind T. So another kind under the exact key hides a
    // label-less T.
    template <class T> std::optional<Result<T>> TryGetSpecification(const WantedInjection& wantedInjection) const {
        auto found = specificationsPerType.find(wantedInjection);
        if (found == specificationsPerType.end()) found = specificationsPerType.find(WantedInjection(wantedInjection.Type, std::nullopt));
        if (found == specificationsPerType.end()) return std::nullopt;
        auto specification = std::dynamic_pointer_cast<T>(found->second);
        if (!specification) return std::nullopt;
        return Result<T>{std::move(specification), found->first, ConfiguredType};
    }

    const TypeRef ConfiguredType;

private:
    std::unordered_map<WantedInjection, std::shared_ptr<ITargetSpecification>, WantedInjectionHash> specificationsPerType;
};

class ConfigurationQuery {
public:
    ConfigurationQuery() : global_(std::make_shared<TypeConfiguration>(nullptr)) {}

    TypeConfiguration& Global() { return *global_; }
    const std::vector<TypeRef>& TypesNeedingDependantSystems() const { return typesNeedingDependantSystems_; }
    // Created on first use and kept.
    TypeConfiguration& GetConfigurationForType(TypeRef type);
    void AddTypeNeedingDependantSystems(TypeRef type);

    // Per-consumer first, then global; each kind falls back to global on its own.
    std::optional<TypeConfiguration::Result<TypeSpecification>> TryGetSpecifiedType(const ConsumingInjection& injection) const;
    std::optional<TypeConfiguration::Result<InstanceSpecification>> TryGetCustomInstance(const ConsumingInjection& injection) const;
    std::optional<TypeConfiguration::Result<TypeListSpecification>> TryGetTypeList(const ConsumingInjection& injection) const;

private:
    template <class T> std::optional<TypeConfiguration::Result<T>> Lookup(const ConsumingInjection& injection) const;

    std::shared_ptr<TypeConfiguration> global_;
    std::unordered_map<TypeRef, std::shared_ptr<TypeConfiguration>> perType_;
    // A set kept in the order of adding, so the dependants are built in a fixed order.
    std::vector<TypeRef> typesNeedingDependantSystems_;
};

} // namespace VantrelModules::DI
