/*
 * Assembles the gate system at start-up from injected services and registers the system and its
 * builder with the type registry.
 */
#include "game/progression/gates/GateSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::PuzzleGame::Gates {

std::shared_ptr<VantrelModules::Foundation::ISystem> GateSystemBuilder::Build() {
    // Without a factory the manager gets no configuration getter and works with a wait of zero.
    std::shared_ptr<GateManager::ConfigGetter> config =
        configurationGetterFactory_ ? configurationGetterFactory_->GetConfiguration<GateConfig>() : nullptr;
    auto databaseGetter = std::make_shared<levels::LevelDatabaseGetter>(levelDatabaseCollection_, levels::MapIdentifier("Main"));
    auto system = std::make_shared<GateSystem>();
    // Create also makes this manager the shared Instance(), so building again replaces it.
    system->GateManager = GateManager::Create(playerState_, std::move(databaseGetter), std::move(config), userSettings_);
    return system;
}

void GateSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<GateSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("GateManager", &GateSystem::GateManager);
    // These types must match the builder's constructor parameters in kind and order.
    VantrelModules::Foundation::RegisterSystemBuilder<GateSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IPlayerState>, std::shared_ptr<levels::ILevelDatabaseCollection>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Vantrel::IUserSettings>>();
}

}  // namespace VantrelModules::PuzzleGame::Gates
