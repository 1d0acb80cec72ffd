// ConfigurationRepository: the configured values and implementations for composer parameters.
#pragma once

#include <cstddef>
#include <vector>

#include "core/bootstrap/ComposerUtilities.h"
#include "core/reflection/Value.h"

namespace VantrelModules::Bootstrapping::Configuration {

// For composer `ComposerType`, a parameter of type `Type` receives `Value`.
struct ValueConfiguration {
    TypeRef ComposerType = nullptr;
    TypeRef Type = nullptr;
    core::reflection::Value Value;
    ValueConfiguration Clone() const { return *this; }
};

// For composer `ComposerType`, a parameter of type `Abstraction` receives the build
// result of class `Implementation`.
struct ImplementationConfiguration {
    TypeRef ComposerType = nullptr;
    TypeRef Abstraction = nullptr;
    TypeRef Implementation = nullptr;
};

class IConfigurationRepository {
public:
    virtual ~IConfigurationRepository() = default;
    virtual void AddValueConfiguration(ValueConfiguration configuration) = 0;
    virtual void AddImplementationConfiguration(ImplementationConfiguration configuration) = 0;
    // Those for exactly this composer and type, in configuring order; valid until the next addition.
    virtual std::vector<const ValueConfiguration*> GetValueConfigurations(TypeRef composer, TypeRef type) const = 0;
    virtual std::vector<const ImplementationConfiguration*> GetImplementationConfigurations(TypeRef composer,
                                                                                            TypeRef abstraction) const = 0;
    // How many configurations were added; they are never removed, so the count also tells
    // whether anything changed. Nothing configured (the usual case) lets resolution skip both
    // look-ups.
    virtual std::size_t Count() const = 0;
    bool IsEmpty() const { return Count() == 0; }
};

class ConfigurationRepository : public IConfigurationRepository {
public:
    void AddValueConfiguration(ValueConfiguration configuration) override;
    void AddImplementationConfiguration(ImplementationConfiguration configuration) override;
    std::vector<const ValueConfiguration*> GetValueConfigurations(TypeRef composer, TypeRef type) const override;
    std::vector<const ImplementationConfiguration*> GetImplementationConfigurations(TypeRef composer,
                                                                                    TypeRef abstraction) const override;
    std::size_t Count() const override { return valueConfigurations.size() + implementationConfigurations.size(); }

private:
    std::vector<ValueConfiguration> valueConfigurations;
    std::vector<ImplementationConfiguration> implementationConfigurations;
};

} // namespace VantrelModules::Bootstrapping::Configuration
