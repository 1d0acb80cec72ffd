// The treasure hunt in the composed game: its manager over the run's feature manager, level
// databases, configuration, play flows, map and flow stack, paying through the game's gifts; its
// popups, side button and season-pass identity; and its types and components.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/seasonpass/points/SeasonPassLevelAttempts.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace levels {
class ILevelDatabaseCollection;
class LevelDatabaseClassRegistry;
}  // namespace levels
namespace placements {
class IMapPopupManager;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowFactory;
}
namespace VantrelModules::SagaCore {
class IGiftPresenter;
class IMapFacade;
}  // namespace VantrelModules::SagaCore
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
}
namespace VantrelModules::PuzzleGames::TreasureHunt {
class TreasureHuntManager;
}

namespace Fablewick::Economy {

// The season pass's identity of the hunt's map: "TreasureHunt", completed levels not kept, the
// running hunt's id (none without one).
class TreasureHuntMapEntityDataProvider final : public VantrelModules::SeasonPass::IMapEntityDataProvider {
public:
    explicit TreasureHuntMapEntityDataProvider(std::weak_ptr<VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntManager> manager)
        : manager_(std::move(manager)) {}
    std::string MapType() override { return "TreasureHunt"; }
    bool ShouldStoreAlreadyCompletedLevels() override { return false; }
    std::optional<std::string> GetCurrentGUID() override;

private:
    std::weak_ptr<VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntManager> manager_;
};

struct TreasureHuntBuildServices {
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade;
    screens::IFullScreenManager* fullScreenManager = nullptr;
    screens::IFlowStack* flowStack = nullptr;
    std::function<int()> farthestUnlockedLevelHumanNumber;
};

// None without the feature manager, the configuration, the level databases, the user settings or
// the gifts. Registers the popups (end, session start, start), the side button when there are side
// buttons, and the season pass's provider when there is a season pass.
std::shared_ptr<VantrelModules::PuzzleGames::TreasureHunt::TreasureHuntManager> BuildTreasureHunt(
    TreasureHuntBuildServices services, placements::IMapPopupManager& mapPopups,
    VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons,
    VantrelModules::SeasonPass::IMapEntityDataProviderRegistry* seasonPass);

void RegisterTreasureHuntTypes(core::reflection::Registry& registry);
void RegisterTreasureHuntLevelDatabase(levels::LevelDatabaseClassRegistry& registry);
void RegisterTreasureHuntComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
