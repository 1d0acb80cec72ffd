#include "game/flow/continues/PlayLevelControllersFactory.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/flow/continues/OutOfMovesAdPlacementController.h"
#include "game/flow/continues/OutOfMovesFlow.h"
#include "game/flow/continues/OutOfMovesView.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

IOutOfMovesView* OutOfMovesAssetModel::CreateOutOfMovesView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(OutOfMovesViewTemplate);
    if (!instance) throw std::runtime_error("No out-of-moves view template \"" + std::string(OutOfMovesViewTemplate) + "\"");
    if (auto* view = instance->GetComponent<OutOfMovesView>()) return view;
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(OutOfMovesViewTemplate) + "\" carries no OutOfMovesView");
}

PlayLevelControllersFactory::PlayLevelControllersFactory(PlayLevelControllersServices services) : services_(std::move(services)) {
    if (!services_.extraMovesClaimer) throw std::invalid_argument("PlayLevelControllersFactory needs the extra-moves claimer");
}

std::shared_ptr<Fibers::IFiberRunnable> PlayLevelControllersFactory::CreateOutOfMovesFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                                          Fibers::EnumeratorResult<KeepPlayingResult> result) {
    return std::make_shared<OutOfMovesFlow>(session, *this, gameView, services_.unusedBoostersQuerier,
                                            std::make_unique<BoosterResolver>(session, gameView), result, services_.fillUpTemplate);
}

std::shared_ptr<OutOfMovesViewController> PlayLevelControllersFactory::CreateOutOfMovesViewController(board::LevelSession& session) {
    return std::make_shared<OutOfMovesViewController>(session, *this, services_.offer);
}

std::shared_ptr<OutOfMovesAdPlacementController> PlayLevelControllersFactory::CreateOutOfMovesAdPlacementController(board::LevelSession& session) {
    return std::make_shared<OutOfMovesAdPlacementController>(session, services_.extraMovesClaimer, services_.adsDataGatherer,
                                                             services_.rewardedVideoAnalytics);
}

std::shared_ptr<Fibers::IFiberRunnable> PlayLevelControllersFactory::CreateDeathTriggeredFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                                              Fibers::EnumeratorResult<KeepPlayingResult> result) {
    return services_.otherFlows ? services_.otherFlows->CreateDeathTriggeredFlow(gameView, session, result) : nullptr;
}

std::shared_ptr<Fibers::IFiberRunnable> PlayLevelControllersFactory::CreatePauseFlow(board::LevelSession& session) {
    return services_.otherFlows ? services_.otherFlows->CreatePauseFlow(session) : nullptr;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
