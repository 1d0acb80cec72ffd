/*
 * Instantiates the view templates and builds the in-level flows and controllers from one shared
 * set of services. Flows receive the factory itself, so they can ask it for their view controllers
 * later; it therefore has to outlive them. Every Create call of the factory makes a new object and
 * keeps no reference to it, while the services and the asset models are shared between calls. The
 * death-triggered offer and the pause dialogs draw their common services from the out-of-moves
 * offer's set.
 */
#include "game/flow/continues/PlayLevelControllersFactory.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/flow/continues/DeathTriggeredView.h"
#include "game/flow/continues/OutOfMovesAdPlacementController.h"
#include "game/flow/continues/OutOfMovesFlow.h"
#include "game/flow/continues/OutOfMovesView.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Failure is reported by exception, so a returned pointer is never null. The view is a component
// of the new instance and lives as long as that instance does.
IOutOfMovesView* OutOfMovesAssetModel::CreateOutOfMovesView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(OutOfMovesViewTemplate);
    if (!instance) throw std::runtime_error("No out-of-moves view template \"" + std::string(OutOfMovesViewTemplate) + "\"");
    if (auto* view = instance->GetComponent<OutOfMovesView>()) return view;
    // The instance is already in the scene, so it is removed before the throw; otherwise an object
    // without a usable view would remain there.
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(OutOfMovesViewTemplate) + "\" carries no OutOfMovesView");
}

// Works like CreateOutOfMovesView, with its own template and component type.
IDeathTriggeredView* DeathTriggeredAssetModel::CreateDeathTriggeredView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(DeathTriggeredViewTemplate);
    if (!instance) throw std::runtime_error("No death-triggered view template \"" + std::string(DeathTriggeredViewTemplate) + "\"");
    if (auto* view = instance->GetComponent<DeathTriggeredView>()) return view;
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(DeathTriggeredViewTemplate) + "\" carries no DeathTriggeredView");
}

// The claimer has no default and is required at once. The offer's set is not checked here: a
// missing shop manager, for example, shows up as an exception from CreateOutOfMovesViewController.
PlayLevelControllersFactory::PlayLevelControllersFactory(PlayLevelControllersServices services) : services_(std::move(services)) {
    if (!services_.extraMovesClaimer) throw std::invalid_argument("PlayLevelControllersFactory needs the extra-moves claimer");
    // Filling in the defaults here lets the Create methods pass both asset models on without a
    // null test.
    if (!services_.deathTriggeredAssetModel) services_.deathTriggeredAssetModel = std::make_shared<DeathTriggeredAssetModel>();
    if (!services_.pauseAssetModel) services_.pauseAssetModel = std::make_shared<PauseAssetModel>();
}

// The flow owns its BoosterResolver, and both work on the same session and game view, which have
// to outlive the flow. The outcome comes back through `result`.
std::shared_ptr<Fibers::IFiberRunnable> PlayLevelControllersFactory::CreateOutOfMovesFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                                          Fibers::EnumeratorResult<KeepPlayingResult> result) {
    return std::make_shared<OutOfMovesFlow>(session, *this, gameView, services_.unusedBoostersQuerier,
                                            std::make_unique<BoosterResolver>(session, gameView), result, services_.fillUpTemplate);
}

// The services are passed as a copy, which the controller then moves from; services_.offer stays
// whole for the next offer.
std::shared_ptr<OutOfMovesViewController> PlayLevelControllersFactory::CreateOutOfMovesViewController(board::LevelSession& session) {
    return std::make_shared<OutOfMovesViewController>(session, *this, services_.offer);
}

// Of the three services just the claimer is known to be present; the other two are passed on
// unchecked.
std::shared_ptr<OutOfMovesAdPlacementController> PlayLevelControllersFactory::CreateOutOfMovesAdPlacementController(board::LevelSession& session) {
    return std::make_shared<OutOfMovesAdPlacementController>(session, services_.extraMovesClaimer, services_.adsDataGatherer,
                                                             services_.rewardedVideoAnalytics);
}

// Built like the out-of-moves flow, but without the unused-boosters querier and the fill-up
// template.
std::shared_ptr<Fibers::IFiberRunnable> PlayLevelControllersFactory::CreateDeathTriggeredFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                                              Fibers::EnumeratorResult<KeepPlayingResult> result) {
    return std::make_shared<DeathTriggeredFlow>(session, *this, gameView, std::make_unique<BoosterResolver>(session, gameView), result);
}

// The offer is put together field by field, as its set differs from the out-of-moves one: it adds
// the user care and its own asset model and takes the rest from services_.offer. A new shared
// service has to be copied here as well to reach this offer.
std::shared_ptr<DeathTriggeredViewController> PlayLevelControllersFactory::CreateDeathTriggeredViewController() {
    DeathTriggeredOfferServices offer;
    offer.quitConsequencesController = services_.offer.quitConsequencesController;
    offer.shopManager = services_.offer.shopManager;
    offer.shopSystemHelper = services_.offer.shopSystemHelper;
    offer.assetModel = services_.deathTriggeredAssetModel;
    offer.viewPresentation = services_.offer.viewPresentation;
    offer.userCare = services_.userCare;
    offer.shopViews = services_.offer.shopViews;
    return std::make_shared<DeathTriggeredViewController>(std::move(offer));
}

// Takes the quit consequences directly and gets its menu and dialog through the factory reference.
std::shared_ptr<Fibers::IFiberRunnable> PlayLevelControllersFactory::CreatePauseFlow(board::LevelSession& session) {
    return std::make_shared<PauseMenuFlow>(*this, session, services_.offer.quitConsequencesController);
}

// The menu and the quit dialog share one pause asset model.
std::shared_ptr<PauseMenuViewController> PlayLevelControllersFactory::CreatePauseMenuViewController(board::LevelSession& session) {
    return std::make_shared<PauseMenuViewController>(services_.pauseAssetModel, session, services_.offer.viewPresentation);
}

std::shared_ptr<QuitLevelViewController> PlayLevelControllersFactory::CreateQuitLevelViewController(board::LevelSession& session) {
    return std::make_shared<QuitLevelViewController>(services_.pauseAssetModel, services_.offer.quitConsequencesController, session,
                                                     services_.offer.viewPresentation);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
