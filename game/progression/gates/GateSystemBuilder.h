// The start-up wiring of the gates: the run's gate manager over the player state, the main map's
// level database, the gate configuration and the user settings.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/gates/GateManager.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::PuzzleGame::Gates {

struct GateSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.GateSystem";
    std::shared_ptr<IGateManager> GateManager;
};

// Built before the main progression, which needs the gate manager.
class GateSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<GateSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.GateSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    GateSystemBuilder(std::shared_ptr<IPlayerState> playerState, std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
                      std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                      std::shared_ptr<Vantrel::IUserSettings> userSettings)
        : playerState_(std::move(playerState)),
          levelDatabaseCollection_(std::move(levelDatabaseCollection)),
          configurationGetterFactory_(std::move(configurationGetterFactory)),
          userSettings_(std::move(userSettings)) {}

    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IPlayerState> playerState_;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection_;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
};

}  // namespace VantrelModules::PuzzleGame::Gates
