// The start-up composition of the game's play of a level: the builder of the play-level services
// (session holder, queue relevancy, session factory, level-context registry and the implementation
// factory) and the builder of the lives check the play flow asks before a level starts.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/flow/level/QuitLevelContextController.h"
#include "game/flow/level/RunnerSessionId.h"
#include "game/flow/level/SagaLivesChecker.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::PlayLevel {
class IQuitConsequencesController;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

struct PlayLevelImplementationFactorySystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.PlayLevelImplementationFactorySystem";

    std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory;
    std::shared_ptr<ILevelSessionFactory> levelSessionFactory;
    std::shared_ptr<ISelectedPregameBoosterCallbackRegister> selectedPregameBoosterCallbackRegister;
    std::shared_ptr<ILevelSessionSetter> levelSessionSetter;
    std::shared_ptr<ILevelSessionGetter> levelSessionGetter;
    std::shared_ptr<IQuitLevelContextController> quitLevelContextController;
    // Names the current runner's id to every new session for the run, once it listens to the
    // play-flow events (registration's session-id patch-up).
    std::shared_ptr<RunnerSessionId> runnerSessionId;
    // The aiming time of the current level, for the level's analytics decorator when it joins.
    std::shared_ptr<ICannonAimingListener> cannonAimingListener;
};

// Runs once at start-up; everything it makes lives for the whole run, the in-level flows' maker
// (out-of-moves and death offers, pause menu) included, over the shop, the ads, the lives and the
// view presentation it is given. The runner's session id follows the play flows once the play-flow
// events exist (registration's session-id patch-up calls the system's runnerSessionId Listen).
class PlayLevelImplementationFactorySystemBuilder
    : public VantrelModules::Foundation::SystemBuilderFor<PlayLevelImplementationFactorySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.PlayLevelImplementationFactorySystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // `boosters`, `analytics`, `configuration`, `purchaseFlowFactory` (kept, not used), `livesManager`
    // (not kept), `noMoreLives` and `gameEvents` may be empty: no boosters unlock, no aiming time is
    // decorated, every session gets the sections' defaults, a player out of lives is offered none,
    // and the level's events reach nobody. The request hold, the no-more-lives view and the game
    // events are the game's own additions to the module's list.
    PlayLevelImplementationFactorySystemBuilder(
        std::shared_ptr<board::IBoostersForSaga> boosters, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper,
        std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer,
        std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
        std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation,
        std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController,
        std::shared_ptr<economy::IInventoryManager> inventoryManager, std::shared_ptr<IProducts> products,
        std::shared_ptr<IPurchaseFlowFactory> purchaseFlowFactory, std::shared_ptr<IAdsDataGatherer> adsDataGatherer,
        std::shared_ptr<ILivesManager> livesManager, std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics,
        std::shared_ptr<IRequestHold> requestHold, std::shared_ptr<INoMoreLivesView> noMoreLives,
        std::shared_ptr<board::GameEventBus> gameEvents);

    // Set before Build. The services every session gets (preferences, random stream, turn logic,
    // tutorial, ...); the session's id is always the runner's and its sections come from
    // `configuration` unless set here.
    board::LevelSessionServices sessionServices;
    // The game view's shower; the game view through the view manager when empty.
    std::shared_ptr<IGameViewShower> gameViews;
    // May stay empty (see PlayLevelServices).
    std::shared_ptr<ILevelMusic> music;
    // In place of the in-level flows the builder makes, for a caller that scripts them.
    std::shared_ptr<IPlayLevelControllersFactory> controllers;

    // std::invalid_argument when the shop manager, the shop's purchase helper, the extra-moves
    // claimer, the view presentation, the quit consequences, the inventory, the products, the ads'
    // data gatherer, the rewarded-video analytics or the request hold are missing (a caller's own
    // `controllers` stands for the first nine).
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IPlayLevelControllersFactory> MakeControllers(const std::shared_ptr<IQuitLevelContextController>& contexts) const;

    std::shared_ptr<board::IBoostersForSaga> boosters_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<economy::IShopManager> shopManager_;
    std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper_;
    std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer_;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration_;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation_;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<IPurchaseFlowFactory> purchaseFlowFactory_;
    std::shared_ptr<IAdsDataGatherer> adsDataGatherer_;
    std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics_;
    std::shared_ptr<IRequestHold> requestHold_;
    std::shared_ptr<INoMoreLivesView> noMoreLives_;
    std::shared_ptr<board::GameEventBus> gameEvents_;
};

struct SagaLivesCheckerSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.SagaLivesCheckerSystem";
    std::shared_ptr<ILivesChecker> livesChecker;
};

class SagaLivesCheckerSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<SagaLivesCheckerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.SagaLivesCheckerSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The inventory manager is the one the inventory module offers; the checker reads its amounts.
    SagaLivesCheckerSystemBuilder(std::shared_ptr<ILivesManager> livesManager, std::shared_ptr<economy::IInventoryManager> inventoryManager)
        : livesManager_(std::move(livesManager)), inventoryManager_(std::move(inventoryManager)) {}
    // std::invalid_argument when either service is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ILivesManager> livesManager_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
};

// The type-registry entries of the play of a level: its ports, both systems and their builders.
void RegisterGameFlowLevelTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
