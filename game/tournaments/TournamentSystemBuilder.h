// The ranked tournament's module as start-up builds it by hand: the cloud, the model over the
// tournament lives, the map flow's factory, the bundle listener of the tournament map and the
// unlock popup among the map popups. Everything it makes lives for the whole run.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "game/tournaments/TournamentComposition.h"
#include "game/tournaments/map/flows/TournamentFlows.h"
#include "game/tournaments/ranked/cloud/TournamentCloud.h"
#include "game/tournaments/ranked/model/Tournament.h"

class IDialogViewProvider;
namespace economy {
class IInventoryManager;
}
namespace placements {
class IMapPopupManager;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}

namespace VantrelModules::Tournament {

struct TournamentSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentSystem";
    TournamentSystem(std::shared_ptr<ITournament> tournament, std::shared_ptr<ITournamentControllerFactory> controllerFactory,
                     std::shared_ptr<ITournamentCloud> cloudManager)
        : tournament(std::move(tournament)), controllerFactory(std::move(controllerFactory)), cloudManager(std::move(cloudManager)) {}
    std::shared_ptr<ITournament> tournament;
    std::shared_ptr<ITournamentControllerFactory> controllerFactory;
    std::shared_ptr<ITournamentCloud> cloudManager;
};

class TournamentSystemBuilder {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentSystemBuilder";
    static constexpr const char* kMaxLivesKey = "TournamentLastKnownMaxLives";

    // The fifteen services in the module's order, then what the model reaches through the game's
    // access point and event bus. The flow stack and the full-screen manager live for the run.
    struct Services {
        std::shared_ptr<SagaCore::IMapFacade> mapFacade;
        std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowFactory> playFlowFactory;
        std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
        std::shared_ptr<screens::IFlowStack> flowStack;
        std::shared_ptr<ITournamentAccount> account;
        std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
        std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection;
        std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamerCollection> mapStreamerCollection;
        std::shared_ptr<ITournamentUIProvider> uiProvider;
        std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
        std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
        std::shared_ptr<economy::IInventoryManager> inventoryManager;
        std::shared_ptr<IRewardFlow> rewardFlow;
        std::shared_ptr<Fablewick::ITournamentLivesRegenerationAdapter> regenerationAdapter;

        std::shared_ptr<Vantrel::IUserSettings> userSettings;
        std::shared_ptr<runtime::util::IPlayerState> playerState;
        std::shared_ptr<IDialogViewProvider> dialogs;
        std::shared_ptr<board::GameEventBus> gameEvents;
        std::shared_ptr<Analytics::IAnalytics> analytics;
    };

    // std::invalid_argument naming the first missing service the build cannot do without (the
    // map popups, the UI provider and the extras of the access point may be none).
    explicit TournamentSystemBuilder(Services services);
    std::shared_ptr<TournamentSystem> Build();

    // Kept for the run beside the system: the level database getter and the bundle listener.
    const std::shared_ptr<TournamentLevelDatabaseGetter>& LevelDatabaseGetter() const { return levelDatabaseGetter; }

private:
    Services services;
    std::shared_ptr<TournamentLevelDatabaseGetter> levelDatabaseGetter;
    std::shared_ptr<MapAssetBundleListener> bundleListener;
};

}  // namespace VantrelModules::Tournament
