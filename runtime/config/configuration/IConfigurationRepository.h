// The faces of the configuration repository: its version and update event, the section look-up and the setter.
#pragma once

#include <memory>
#include <string_view>

#include "core/lifecycle/EventView.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"

namespace VantrelModules::Configuration {

struct ConfigurationVersion {
    int Version = 0;
};

class IConfigurationRepository {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.IConfigurationRepository";
    virtual ~IConfigurationRepository() = default;
    virtual int GetVersion() = 0;
    // Raised after every Set, so modules can re-read their sections.
    virtual Foundation::EventView<> ConfigurationUpdated() = 0;
};

class IConfigurationRepositoryGetter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.IConfigurationRepositoryGetter";
    virtual ~IConfigurationRepositoryGetter() = default;
    // The section object of exactly that class; an empty Value when none is held.
    virtual core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) = 0;

    // nullptr for a class that is not a section.
    template <class T> std::shared_ptr<T> GetConfig() {
        core::reflection::Value section = GetConfig(core::reflection::TypeOf<T>());
        if (!section.HasValue()) return nullptr;
        return section.As<std::shared_ptr<T>>();
    }
};

class IConfigurationRepositorySetter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.IConfigurationRepositorySetter";
    virtual ~IConfigurationRepositorySetter() = default;
    virtual void Set(ConfigurationVersion version, std::shared_ptr<IConfigurationTypeMap> typeMap) = 0;
};

}  // namespace VantrelModules::Configuration

namespace VantrelModules::PuzzleGames::Configuration {

class IConfigurationManager : public virtual VantrelModules::Configuration::IConfigurationRepository,
                              public virtual VantrelModules::Configuration::IConfigurationRepositoryGetter,
                              public virtual VantrelModules::Configuration::IConfigurationRepositorySetter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.Configuration.IConfigurationManager";
    static void Describe(core::reflection::Registry& registry) {
        using namespace VantrelModules::Configuration;
        registry.Interface<IConfigurationManager>()
            .Implements<IConfigurationRepository, IConfigurationRepositoryGetter, IConfigurationRepositorySetter>();
    }
};

}  // namespace VantrelModules::PuzzleGames::Configuration
