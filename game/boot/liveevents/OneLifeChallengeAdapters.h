// The one-life challenge in the composed game: its manager over the run's feature manager, level
// databases and configuration, its provider paying through the game's gifts, its popups, side
// button, season-pass identity and system (the map flows' factory); and its types and components.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/sidefeatures/onelifechallenge/views/OneLifeChallengeViews.h"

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

namespace Fablewick::Economy {

// The season pass's identity of the challenge's map: "OneLifeChallenge", completed levels kept (a
// chain climbed again after a loss earns nothing twice), the running run's id ("" without one).
class OneLifeChallengeMapEntityDataProvider final : public VantrelModules::SeasonPass::IMapEntityDataProvider {
public:
    explicit OneLifeChallengeMapEntityDataProvider(std::weak_ptr<OneLifeChallengeManager> manager) : manager_(std::move(manager)) {}
    std::string MapType() override { return std::string(kOneLifeChallengeMapId); }
    bool ShouldStoreAlreadyCompletedLevels() override { return true; }
    std::optional<std::string> GetCurrentGUID() override;

private:
    std::weak_ptr<OneLifeChallengeManager> manager_;
};

// The level result and reward views' sounds: the sound database's "levelFailed" and
// "rewardChestOpen", and map music through the run's audio manager.
class DatabaseOneLifeChallengeAudio final : public IOneLifeChallengeAudio {
public:
    void LevelFailed() override;
    void MapMusic() override;
    void RewardChestOpen() override;
};

struct OneLifeChallengeBuildServices {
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
    // None: DatabaseOneLifeChallengeAudio.
    std::shared_ptr<IOneLifeChallengeAudio> audio;
};

// None without the feature manager, the configuration, the level databases, the user settings,
// the gifts or the level number. Registers the popups (start, session start, end), the side
// button when there are side buttons, the season pass's provider when there is a season pass, and,
// with the map's services, the challenge's system in the manager repository.
std::shared_ptr<OneLifeChallengeManager> BuildOneLifeChallenge(OneLifeChallengeBuildServices services, placements::IMapPopupManager& mapPopups,
                                                              VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons,
                                                              VantrelModules::SeasonPass::IMapEntityDataProviderRegistry* seasonPass);

void RegisterOneLifeChallengeTypes(core::reflection::Registry& registry);
void RegisterOneLifeChallengeLevelDatabase(levels::LevelDatabaseClassRegistry& registry);
void RegisterOneLifeChallengeComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
