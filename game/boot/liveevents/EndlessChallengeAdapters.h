// The endless challenge in the composed game: its handler over the run's feature manager, request
// factory, level databases, A/B group, account and configuration; the endless play flow pushed on
// the flow stack; the end-level dialogs told which levels are endless; its targeting parameter;
// the endless level's game view given the handler, the checkpoints' inventory and their lines.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/presentation/level/view/GameViewServices.h"
#include "game/presentation/views/EndLevelServices.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace levels {
class ILevelDatabaseCollection;
}
namespace economy {
class IInventoryManager;
}
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
}
namespace placements {
class IMapPopupManager;
}
namespace screens {
class IFlowStack;
}
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::AbTesting {
class IEndlessChallengeAbTestGroup;
}
namespace VantrelModules::AccountModule {
class IAccount;
}
namespace VantrelModules::Analytics {
class IAnalytics;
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
namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}
namespace VantrelModules::VantrelCloud::TargetingParameters {
class ITargetingParametersHandler;
}
namespace VantrelModules::PuzzleGames::EndlessChallenge {
class EndlessChallengeHandler;
}

namespace Fablewick::Economy {

struct EndlessChallengeBuildServices {
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<VantrelModules::VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
    std::shared_ptr<VantrelModules::AbTesting::IEndlessChallengeAbTestGroup> abTestGroup;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<VantrelModules::AccountModule::IAccount> account;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
    // Outlives the handler (the boot's).
    screens::IFlowStack* flowStack = nullptr;
    std::function<int()> farthestUnlockedLevelHumanNumber;
    std::function<int()> maxAvailableLevelHumanNumber;
    std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParameters;
    // The end view's music and sound; none: the shipped sound database through the run's audio manager.
    std::shared_ptr<leveldialogs::IEndLevelAudio> endViewAudio;
};

// None without the feature manager, the configuration, the request factory, the level databases,
// the A/B group, the analytics, the user settings or the level numbers. Registers the three popups
// and, with a targeting parameters handler, "levelsLeftInMainProgression", and with side buttons
// the map button.
std::shared_ptr<VantrelModules::PuzzleGames::EndlessChallenge::EndlessChallengeHandler> BuildEndlessChallenge(
    EndlessChallengeBuildServices services, placements::IMapPopupManager& mapPopups,
    VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons);

// A level whose asset is an endless level is the endless challenge's; the tournament's half is
// asked of `others` (none: never one).
class EndlessChallengeLevelCollections final : public leveldialogs::ILevelCollections {
public:
    explicit EndlessChallengeLevelCollections(std::shared_ptr<leveldialogs::ILevelCollections> others = nullptr) : others_(std::move(others)) {}
    bool IsTournamentLevel(const board::LevelSession& session) const override { return others_ && others_->IsTournamentLevel(session); }
    bool IsEndlessChallengeLevel(const board::LevelSession& session) const override;

private:
    std::shared_ptr<leveldialogs::ILevelCollections> others_;
};

// The endless challenge as an endless level's game view sees it: the handler found through the
// run's feature manager at each level, the inventory grants of the checkpoints (none without an
// inventory) and the setup asset's checkpoint template (none without the asset).
class GameViewEndlessChallenge final : public gameview::IGameViewEndlessChallenge {
public:
    explicit GameViewEndlessChallenge(std::shared_ptr<economy::IInventoryManager> inventory);
    std::shared_ptr<const powers::IEndlessChallengeHandler> Handler() const override;
    // The proxy's root database is the endless challenge's.
    bool InEndlessChallengeDatabase(const board::ILevelProxy& level) const override;
    std::shared_ptr<powers::IEndlessInventory> Inventory() const override { return grants_; }
    std::string CheckpointTemplate() const override;

private:
    std::shared_ptr<powers::IEndlessInventory> grants_;
};

// The end view after an attempt as the game shows it: the music stops and the sound database's
// "levelFailed" plays (none: silent), then the view shows with the rows reached.
void ShowEndlessChallengeEndView(leveldialogs::IEndLevelAudio* audio, int rowsCleared);

// The view manager's front fill moved to `target`: at once for no duration, else faded beside the
// caller over `duration` seconds. Nothing without a view manager.
void FadeEndlessChallengeFrontFill(float target, float duration);

void RegisterEndlessChallengeTypes(core::reflection::Registry& registry);
void RegisterEndlessChallengeComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
