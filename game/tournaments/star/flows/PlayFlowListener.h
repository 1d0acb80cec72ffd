// Joins every main-map level of a participant with a star collector and, back on the main map,
// flies the stars that the level won from its dot into the star tournament's side button.
#pragma once

#include <functional>
#include <memory>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/tournaments/star/flows/StarTournamentFlows.h"

namespace VantrelModules::StarTournament {

class IActivation;
class IControllerFactory;
class IStarCollector;
class IStarCollectorFactory;

// The star tournament's side button controller among those the side buttons area creates.
class IStarTournamentSideMapButtonController : public SideMapButtons::ISideMapButtonController {};

// Lifetime: lives for the run and outlives the play flows and the full-screen manager's changes.
class PlayFlowListener final {
public:
    // std::invalid_argument when any is missing.
    PlayFlowListener(std::shared_ptr<IStarCollectorFactory> starCollectorFactory, std::shared_ptr<IControllerFactory> controllerFactory,
                     std::shared_ptr<IActivation> activation);
    ~PlayFlowListener();
    PlayFlowListener(const PlayFlowListener&) = delete;
    PlayFlowListener& operator=(const PlayFlowListener&) = delete;

    void Register(PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents, screens::IFullScreenManager& fullScreenManager,
                  SideMapButtons::ISideButtonsAreaLifecycleHandler& sideButtonsAreaLifecycleHandler);

    // Where the stars start: the dots of the map flow that takes the screen; by default the map
    // content of a SagaCore::IMapFlow, none for any other owner. Tests give a map of their own.
    using DotPositionsOf = std::function<IDotPositions*(screens::IFullScreenOwner&)>;
    void SetDotPositionsSource(DotPositionsOf source) { dotPositionsOf = std::move(source); }

    // The collector of the attempt under way; none between attempts.
    const std::shared_ptr<IStarCollector>& CurrentCollector() const { return starCollector; }

private:
    void OnPlayFlowCreated(const std::shared_ptr<PuzzleCore::LevelPlaying::ICorePlayFlow>& flow);
    Fibers::Coroutine OnPostChange(std::shared_ptr<screens::ChangeInfo> change);

    std::shared_ptr<IStarCollectorFactory> starCollectorFactory;
    std::shared_ptr<IControllerFactory> controllerFactory;
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IStarCollector> starCollector;
    // The side buttons area keeps its controllers while its map lives.
    std::weak_ptr<IStarTournamentSideMapButtonController> sideMapButtonController;
    screens::IFullScreenManager* fullScreenManager = nullptr;
    DotPositionsOf dotPositionsOf;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::StarTournament
