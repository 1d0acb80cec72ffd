// The start-up composition of the game's play of a level: the builder of the play-level services
// (session holder, queue relevancy, session factory, level-context registry and the implementation
// factory) and the builder of the lives check the play flow asks before a level starts.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/flow/level/QuitLevelContextController.h"
#include "game/flow/level/RunnerSessionId.h"
#include "game/flow/level/SagaLivesChecker.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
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
    // Kept with the system: it names the current runner's id to every new session for the run.
    std::shared_ptr<RunnerSessionId> runnerSessionId;
    // The aiming time of the current level, for the level's analytics decorator when it joins.
    std::shared_ptr<ICannonAimingListener> cannonAimingListener;
};

// Runs once at start-up; everything it makes lives for the whole run. The continue flows and the
// pause menu join through `controllers` as they land.
class PlayLevelImplementationFactorySystemBuilder
    : public VantrelModules::Foundation::SystemBuilderFor<PlayLevelImplementationFactorySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.PlayLevelImplementationFactorySystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // `boosters`, `music`, `noMoreLives` and `gameEvents` may be empty (see PlayLevelServices);
    // an empty `configuration` gives every session the sections' defaults.
    PlayLevelImplementationFactorySystemBuilder(std::shared_ptr<board::IBoostersForSaga> boosters,
                                                std::shared_ptr<IPlayLevelControllersFactory> controllers,
                                                std::shared_ptr<IRequestHold> requestHold, std::shared_ptr<IGameViewShower> gameViews,
                                                std::shared_ptr<IPlayFlowEvents> playFlowEvents, std::shared_ptr<ILevelMusic> music,
                                                std::shared_ptr<INoMoreLivesView> noMoreLives,
                                                std::shared_ptr<board::GameEventBus> gameEvents,
                                                std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration);

    // The services every session gets (preferences, random stream, turn logic, tutorial, ...);
    // the session's id is always the runner's and its sections come from `configuration` unless
    // set here. Set before Build.
    board::LevelSessionServices sessionServices;
    // Where the aiming time of every attempt's event is registered as a decorator; without it
    // the events carry none. Set before Build.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;

    // std::invalid_argument when the controllers, the request hold, the game views or the play
    // flow's events are missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<board::IBoostersForSaga> boosters_;
    std::shared_ptr<IPlayLevelControllersFactory> controllers_;
    std::shared_ptr<IRequestHold> requestHold_;
    std::shared_ptr<IGameViewShower> gameViews_;
    std::shared_ptr<IPlayFlowEvents> playFlowEvents_;
    std::shared_ptr<ILevelMusic> music_;
    std::shared_ptr<INoMoreLivesView> noMoreLives_;
    std::shared_ptr<board::GameEventBus> gameEvents_;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration_;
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
