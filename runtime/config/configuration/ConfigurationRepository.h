// The current configuration: its version and one object per section class, replaced whole on every update.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Event.h"
#include "runtime/config/configuration/IConfigurationRepository.h"

namespace VantrelModules::Configuration {

// Main thread only. Handlers of ConfigurationUpdated run on the thread that called Set.
class ConfigurationRepository : public PuzzleGames::Configuration::IConfigurationManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.ConfigurationRepository";
    static void Describe(core::reflection::Registry& registry);

    int GetVersion() override { return configurationVersion.Version; }
    Foundation::EventView<> ConfigurationUpdated() override { return Foundation::EventView<>(configurationUpdated); }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override;
    using IConfigurationRepositoryGetter::GetConfig;
    void Set(ConfigurationVersion version, std::shared_ptr<IConfigurationTypeMap> map) override;

private:
    ConfigurationVersion configurationVersion;
    std::shared_ptr<IConfigurationTypeMap> typeMap;
    engine::Event<> configurationUpdated;
};

}  // namespace VantrelModules::Configuration
