/*
 * Follows a level from its start to the return to the map, in order to show the stars it won.
 * Register subscribes to new play flows, screen changes and side buttons. A play flow accepted by
 * OnPlayFlowCreated gets two hooks: one makes the collector when the level starts, the other gives
 * it the stars of a completed attempt. OnPostChange then runs the star animation if the main map
 * takes the screen, and drops the collector in either case. That collector is the state the steps
 * share.
 */
#include "game/tournaments/star/flows/PlayFlowListener.h"

#include <stdexcept>
#include <utility>

#include "core/fibers/Fiber.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/api/ILevelSessionStats.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/map/core/MainLevelFlows.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/flows/ControllerFactory.h"
#include "game/tournaments/star/stars/StarsRoad.h"

namespace VantrelModules::StarTournament {

namespace lp = PuzzleCore::LevelPlaying;

PlayFlowListener::PlayFlowListener(std::shared_ptr<IStarCollectorFactory> starCollectorFactory, std::shared_ptr<IControllerFactory> controllerFactory,
                                   std::shared_ptr<IActivation> activation)
    : starCollectorFactory(std::move(starCollectorFactory)), controllerFactory(std::move(controllerFactory)), activation(std::move(activation)) {
    if (!this->starCollectorFactory) throw std::invalid_argument("starCollectorFactory");
    if (!this->controllerFactory) throw std::invalid_argument("controllerFactory");
    if (!this->activation) throw std::invalid_argument("activation");
    // An owner that is not a map flow gives null, and OnPostChange then ends without an animation.
    dotPositionsOf = [](screens::IFullScreenOwner& owner) -> IDotPositions* {
        auto* mapFlow = dynamic_cast<SagaCore::IMapFlow*>(&owner);
        return mapFlow ? &mapFlow->GetMapContentController() : nullptr;
    };
}

PlayFlowListener::~PlayFlowListener() {
    // The manager is unset if Register was not called. Otherwise it must still be alive here, as
    // only a plain pointer to it is kept.
    if (fullScreenManager) fullScreenManager->PostChange().Unregister(this, &PlayFlowListener::OnPostChange);
}

void PlayFlowListener::Register(lp::IPlayFlowEvents& playFlowEvents, screens::IFullScreenManager& screens,
                                SideMapButtons::ISideButtonsAreaLifecycleHandler& sideButtonsAreaLifecycleHandler) {
    subscriptions += playFlowEvents.PlayFlowCreated().Subscribe([this](std::shared_ptr<lp::ICorePlayFlow> flow) { OnPlayFlowCreated(flow); });
    fullScreenManager = &screens;
    screens.PostChange().Register(this, &PlayFlowListener::OnPostChange);
    subscriptions += sideButtonsAreaLifecycleHandler.SideMapButtonControllerCreated().Subscribe(
        [this](std::shared_ptr<SideMapButtons::ISideMapButtonController> controller) {
            // The area reports other features' controllers as well. Just the tournament's own is
            // kept, and a newer one replaces it.
            if (auto ours = std::dynamic_pointer_cast<IStarTournamentSideMapButtonController>(controller)) sideMapButtonController = ours;
        });
}

void PlayFlowListener::OnPlayFlowCreated(const std::shared_ptr<lp::ICorePlayFlow>& flow) {
    // Decided once, when the flow is created: a player who joins the tournament during a level
    // gets no collector for that level.
    if (!flow || !activation->HasActiveFeature() || activation->ShouldDeactivate() || !activation->GetParticipating()) return;
    if (!std::dynamic_pointer_cast<SagaCore::MainLevelFlow>(flow->PlayFlowContext())) return;
    // The listener lives for the run, longer than any flow.
    // Both hooks do their work when called and hand back no coroutine: the level flow waits for nothing.
    (void)flow->LevelStartedHook().Register([this](lp::AttemptPtr attempt) -> Fibers::Coroutine {
        // Each start replaces the collector, so nothing of an earlier attempt carries over into
        // the new one.
        if (attempt) starCollector = starCollectorFactory->CreateStarCollector(attempt->LevelProxy().Index());
        return {};
    });
    (void)flow->LevelEndedHook().Register([this](lp::AttemptPtr attempt) -> Fibers::Coroutine {
        // An attempt that was not completed reports nothing to the collector.
        if (attempt && attempt->Completed() && starCollector) {
            const auto stats = attempt->Stats();
            starCollector->SetStarsAtLevelEnded(stats ? stats->Stars() : 0, attempt->LevelProxy().GetLevelDifficulty());
        }
        return {};
    });
}

Fibers::Coroutine PlayFlowListener::OnPostChange(std::shared_ptr<screens::ChangeInfo> change) {
    // Set up before the first check, so that the early returns below, and a coroutine that is cut
    // short, drop the collector as well. Stars that could not be shown at this change are
    // therefore not shown at a later one.
    Fibers::OnExitHandler dropCollector = [this] { starCollector.reset(); };
    co_yield Fibers::Fiber::OnExit(std::move(dropCollector));
    // The local copy keeps the collector alive through the animation, even if a new level replaces
    // the member meanwhile.
    const std::shared_ptr<IStarCollector> collector = starCollector;
    if (!collector || collector->GetStarsEarned() <= 0 || !change) co_return;
    // A change without a next owner fails this cast too.
    if (!dynamic_cast<map::IMainMapFlow*>(change->NextOwner.get())) co_return;
    IDotPositions* dots = change->NextOwner ? dotPositionsOf(*change->NextOwner) : nullptr;
    if (!dots) co_return;
    SideMapButtons::SideMapButton* button = nullptr;
    // The controller may have gone with its map. The button then stays null, and the flow brings
    // the stars down without flying them up.
    if (const auto controller = sideMapButtonController.lock())
        button = dynamic_cast<SideMapButtons::SideMapButton*>(controller->GetSideMapButtonInstance());
    // The owner in the change keeps its map content alive while the stars fly.
    const std::shared_ptr<screens::IFullScreenOwner> owner = change->NextOwner;
    // Waits for the whole animation, so the exit handler drops the collector after it and not
    // before.
    co_yield controllerFactory->CreateAnimateStarsFlow()->Run(collector->GetStarsEarned(), collector->LevelIndex(), *dots,
                                                              collector->LevelDifficulty(), button);
}

}  // namespace VantrelModules::StarTournament
