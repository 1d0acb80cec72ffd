// The fluent configuration front: For(consumer).WhenInjecting(type, name).Use...(...).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/container/ConfigurationQuery.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

// Stores one override under its target in the bound configuration.
class WhenInjectingClause {
public:
    WhenInjectingClause(WantedInjection target, TypeConfiguration& typeConfiguration)
        : target(std::move(target)), typeConfiguration(&typeConfiguration) {}

    void Use(TypeRef typeToUse);
    template <class T> void Use() { Use(core::reflection::TypeOf<T>()); }
    void UseObject(core::reflection::Value customObject);
    // Throws std::invalid_argument when the target is not an enumerable collection.
    void UseInstancesOfTypes(std::shared_ptr<const std::vector<TypeRef>> typesToInject);
    void UseInstancesOfTypes(std::vector<TypeRef> typesToInject) {
        UseInstancesOfTypes(std::make_shared<const std::vector<TypeRef>>(std::move(typesToInject)));
    }

    // A collection that a list of instances could fill: a list or map, not an array.
    static bool IsEnumerable(TypeRef type);

protected:
    WantedInjection target;
    TypeConfiguration* typeConfiguration; // owned by the ConfigurationQuery, which outlives clauses
};

template <class T> class WhenInjectingClauseOf : public WhenInjectingClause {
public:
    using WhenInjectingClause::WhenInjectingClause;
    using WhenInjectingClause::UseObject;
    void UseObject(std::shared_ptr<T> customObject) { WhenInjectingClause::UseObject(core::reflection::Value::From(std::move(customObject))); }
};

class ForClause {
public:
    explicit ForClause(TypeConfiguration& typeConfiguration) : typeConfiguration(&typeConfiguration) {}
    // An absent name applies to every parameter of the type that has no override under its own name.
    template <class T> WhenInjectingClauseOf<T> WhenInjecting(std::optional<std::string> argumentName = std::nullopt) {
        return WhenInjectingClauseOf<T>(WantedInjection(core::reflection::TypeOf<T>(), std::move(argumentName)), *typeConfiguration);
    }
    WhenInjectingClause WhenInjecting(TypeRef type, std::optional<std::string> argumentName = std::nullopt) {
        return WhenInjectingClause(WantedInjection(type, std::move(argumentName)), *typeConfiguration);
    }

private:
    TypeConfiguration* typeConfiguration;
};

class IDIConfiguration {
public:
    virtual ~IDIConfiguration() = default;
    template <class T> ForClause For() { return For(core::reflection::TypeOf<T>()); }
    virtual ForClause For(TypeRef consumingType) = 0;
    virtual ForClause ForAll() = 0;
    template <class T> void ResolveDependantSystemsWhenResolving() { ResolveDependantSystemsWhenResolving(core::reflection::TypeOf<T>()); }
    virtual void ResolveDependantSystemsWhenResolving(TypeRef type) = 0;
};

class DIConfiguration : public IDIConfiguration {
public:
    explicit DIConfiguration(std::shared_ptr<ConfigurationQuery> configurationQuery) : configurationQuery(std::move(configurationQuery)) {}
    using IDIConfiguration::For;
    using IDIConfiguration::ResolveDependantSystemsWhenResolving;
    ForClause For(TypeRef consumingType) override { return ForClause(configurationQuery->GetConfigurationForType(consumingType)); }
    ForClause ForAll() override { return ForClause(configurationQuery->Global()); }
    void ResolveDependantSystemsWhenResolving(TypeRef type) override { configurationQuery->AddTypeNeedingDependantSystems(type); }

private:
    std::shared_ptr<ConfigurationQuery> configurationQuery;
};

// A hook through which a module could configure a container.
class IDIConfigurator {
public:
    virtual ~IDIConfigurator() = default;
    virtual void Configure(IDIConfiguration& configuration) = 0;
};

} // namespace VantrelModules::DI
