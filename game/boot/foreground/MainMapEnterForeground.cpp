/*
 * Decides when a return to the foreground leads to a placement attempt on the main map. The hook
 * handler turns life-cycle and map-view events into either an immediate attempt or one pending
 * flag, which the map's next focus uses up. Whether a placement may run is answered separately by
 * the condition checker, from the placement runner, the popup manager and the play level registry.
 * The registry and the handler subscribe with their own address captured, so neither may be moved
 * while subscribed.
 */
#include "game/boot/foreground/MainMapEnterForeground.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/placements/PlacementRunners.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace Fablewick::EnterForegroundHandling::MainMap {

CurrentPlayLevelRegistry::CurrentPlayLevelRegistry(lp::IPlayFlowEvents& playFlowEvents)
    : playFlowCreated_(playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<lp::ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); })) {}

void CurrentPlayLevelRegistry::OnPlayFlowCreated(const std::shared_ptr<lp::ICorePlayFlow>& flow) {
    // A null flow is ignored and leaves the stored flow and its subscription in place.
    if (!flow) return;
    corePlayFlow = flow;
    playFlowEnded_ = flow->PlayFlowEnded().Subscribe([this] {
        corePlayFlow.reset();
        // Unsubscribing inside the raise is safe; this handler is not called again.
        playFlowEnded_.Unsubscribe();
    });
}

std::shared_ptr<lp::IPlayLevelImplementation> CurrentPlayLevelRegistry::GetCurrentPlayLevel() {
    if (!corePlayFlow) return nullptr;
    // The cast yields null, without throwing, for a game of another kind, and the condition
    // checker then treats it as no level being entered.
    return std::dynamic_pointer_cast<lp::IPlayLevelImplementation>(corePlayFlow->GameImplementation());
}

MainMapViewFocusedChecker::MainMapViewFocusedChecker(std::shared_ptr<OmbrelUI::IUIViewManager> manager) : uiViewManager(std::move(manager)) {
    // The test reads the member because the parameter has already been moved from and is empty.
    if (!uiViewManager) throw std::invalid_argument("MainMapViewFocusedChecker needs the view manager");
}

// A dynamic_cast of a null pointer is null, so having no top view counts as not focused.
bool MainMapViewFocusedChecker::IsMainMapViewFocused() {
    OmbrelUI::IUIView* top = uiViewManager->GetTopLayerView();
    return dynamic_cast<VantrelModules::SagaCore::MainMapView*>(top) != nullptr ||
           dynamic_cast<VantrelModules::SagaCore::MainMapButtonsView*>(top) != nullptr;
}

MainMapEnterForegroundPlacementConditionChecker::MainMapEnterForegroundPlacementConditionChecker(
    std::shared_ptr<placements::IPlacementRunner> runner, std::shared_ptr<placements::IMapPopupManager> popups,
    std::shared_ptr<ICurrentPlayLevelRegistry> registry)
    : placementRunner(std::move(runner)), mapPopupManager(std::move(popups)), currentPlayLevelRegistry(std::move(registry)) {
    if (!placementRunner || !mapPopupManager || !currentPlayLevelRegistry)
        throw std::invalid_argument("MainMapEnterForegroundPlacementConditionChecker needs the placement runner, the map popup manager and the registry");
}

bool MainMapEnterForegroundPlacementConditionChecker::CanRunPlacement() {
    // All three conditions must hold, and the level is looked up only when the first two do. With
    // an empty running id and no popup flow, a level whose start info says it started still makes
    // this false.
    return placementRunner->RunningPlacementId().empty() && !mapPopupManager->IsPopupFlowRunning() && !IsAboutToEnterLevel();
}

bool MainMapEnterForegroundPlacementConditionChecker::IsAboutToEnterLevel() {
    const std::shared_ptr<lp::IPlayLevelImplementation> level = currentPlayLevelRegistry->GetCurrentPlayLevel();
    if (!level) return false;
    const std::shared_ptr<lp::LevelStartInfo> startInfo = level->CurrentLevelStartInfo();
    return startInfo && startInfo->DidStart();
}

MainMapEnterForegroundHookHandler::MainMapEnterForegroundHookHandler(
    std::shared_ptr<IPlacementInvoker> invoker, VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents,
    std::shared_ptr<IMainMapViewFocusedChecker> focusedChecker, IMainMapViewEvents& viewEvents)
    : placementInvoker(std::move(invoker)), mainMapViewFocusedChecker(std::move(focusedChecker)) {
    // The check comes before the first subscription, so a refused construction leaves no handler
    // registered.
    if (!placementInvoker || !mainMapViewFocusedChecker)
        throw std::invalid_argument("MainMapEnterForegroundHookHandler needs the invoker and the focus checker");
    subscriptions_ += lifeCycleEvents.ApplicationWillEnterForeground().Subscribe([this] { OnWillEnterForeground(); });
    subscriptions_ += viewEvents.MainMapViewGotFocus().Subscribe([this] { OnMainMapViewGotFocus(); });
    // A map shown anew (after a level, say) does not run the pending placement; only a map that
    // regains the focus under a closed view does.
    subscriptions_ += viewEvents.MainMapViewWillAppear().Subscribe([this] { shouldRunPlacementsOnMainMapViewFocus = false; });
}

// Several returns while the map is covered still add up to one pending attempt, since the flag is
// merely set again. For example, two returns under a popup set it to true twice; the popup closes,
// the focus event makes one attempt, and the next focus event does nothing. With the map in focus
// the flag is cleared, so the immediate attempt is not repeated by a later focus.
void MainMapEnterForegroundHookHandler::OnWillEnterForeground() {
    if (mainMapViewFocusedChecker->IsMainMapViewFocused()) {
        shouldRunPlacementsOnMainMapViewFocus = false;
        placementInvoker->TryInvokePlacement();
    } else {
        shouldRunPlacementsOnMainMapViewFocus = true;
    }
}

void MainMapEnterForegroundHookHandler::OnMainMapViewGotFocus() {
    if (!shouldRunPlacementsOnMainMapViewFocus) return;
    // Cleared before the call, so a focus event raised during the attempt returns early instead of
    // starting a second one. The flag is not set again afterwards, whatever came of the attempt.
    shouldRunPlacementsOnMainMapViewFocus = false;
    placementInvoker->TryInvokePlacement();
}

}  // namespace Fablewick::EnterForegroundHandling::MainMap
