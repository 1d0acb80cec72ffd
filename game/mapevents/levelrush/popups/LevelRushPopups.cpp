/*
 * Decides for each popup whether it has something to show and, if so, queues a coroutine that does
 * the work. The decision and the work are separate steps: TryShowPopup looks at the activation's
 * state when asked, and the routines that start or end a run look at it again before changing it.
 * The routines take their services by value, so the shared pointers stay alive while a view is
 * open. The popups hold no state of their own; they meet through the shared activation and
 * progression.
 */
#include "game/mapevents/levelrush/popups/LevelRushPopups.h"

#include <stdexcept>

#include "core/reflection/Registry.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace {

// Passes true for the reminder texts; no run is started and no presents are dropped, since the
// rush is already running.
Fibers::Coroutine ReminderRoutine(std::shared_ptr<ILevelRushViews> views) {
    auto shown = views->ShowStartView(true);
    co_yield std::move(shown);
}

Fibers::Coroutine StartedRoutine(LevelRushPopupServices services) {
    // Another popup of the same sequence may have started a run, or the offer may have gone.
    if (!LevelRushStartedPopup::CanShowPopup(*services.levelRushActivation)) co_return;
    // The run becomes active before its view is shown, and the presents fall only after that view
    // has closed.
    services.levelRushActivation->ActivateLevelRush();
    auto shown = services.views->ShowStartView(false);
    co_yield std::move(shown);
    auto dropped = services.mainMapPlugin->DropPresents();
    co_yield std::move(dropped);
}

Fibers::Coroutine RewardRoutine(LevelRushPopupServices services) {
    // The services are passed on as shared pointers; the claiming, the giving and the end of the
    // run all happen inside the flow.
    auto flow = services.rewardFlow->Run(services.levelRushActivation, services.progression, services.mainMapPlugin, services.views);
    co_yield std::move(flow);
}

Fibers::Coroutine EndedRoutine(LevelRushPopupServices services) {
    if (!services.levelRushActivation->HasActiveFeature()) co_return;
    // The run is ended before the view is shown, so ending it does not depend on the view being
    // closed.
    services.levelRushActivation->DeactivateLevelRush();
    auto shown = services.views->ShowEndedView();
    co_yield std::move(shown);
}

}  // namespace

LevelRushPopup::LevelRushPopup(LevelRushPopupServices services) : services_(std::move(services)) {
    if (!services_.levelRushActivation) throw std::invalid_argument("levelRushActivation");
    if (!services_.progression) throw std::invalid_argument("progression");
    if (!services_.mainMapPlugin) throw std::invalid_argument("mainMapPlugin");
    if (!services_.views) throw std::invalid_argument("views");
    if (!services_.rewardFlow) throw std::invalid_argument("rewardFlow");
}

Fibers::Coroutine ActivateAndShowLocalLevelRush(LevelRushPopupServices services) {
    // The trigger level alone queued this routine, so an already active run is caught here;
    // without this check it would be started over with a second activation.
    if (services.levelRushActivation->HasActiveFeature()) co_return;
    services.levelRushActivation->ActivateLocalLevelRush();
    auto shown = services.views->ShowStartView(false);
    co_yield std::move(shown);
    auto dropped = services.mainMapPlugin->DropPresents();
    co_yield std::move(dropped);
}

void LevelRushStartupPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    auto& activation = *services_.levelRushActivation;
    // A run that is due to end gets no reminder; that same condition is what LevelRushEndedPopup
    // waits for.
    if (activation.FeatureEnabled() && activation.HasActiveFeature() && !activation.ShouldDeactivateLevelRush())
        popupFlow.AddPopup(ReminderRoutine(services_.views));
}

bool LevelRushStartedPopup::CanShowPopup(ILevelRushActivation& activation) {
    return activation.FeatureEnabled() && activation.ShouldActivateLevelRush() && !activation.HasActiveFeature();
}

void LevelRushStartedPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (CanShowPopup(*services_.levelRushActivation)) popupFlow.AddPopup(StartedRoutine(services_));
}

void LevelRushLocalStartedPopup::TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) {
    if (services_.levelRushActivation->HasActivationTriggerForLevel(unlockedLevelIndex)) popupFlow.AddPopup(ActivateAndShowLocalLevelRush(services_));
}

void LevelRushRewardPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    // The levels unlocked since the start count as progress before anything reads it.
    services_.levelRushActivation->UpdateProgress();
    // The answer depends on the update above: a level unlocked since the last update may be the
    // one that carries the next present.
    if (services_.levelRushActivation->FeatureEnabled() && services_.progression->HasUnclaimedRewards())
        popupFlow.AddPopup(RewardRoutine(services_));
}

void LevelRushEndedPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    auto& activation = *services_.levelRushActivation;
    if (!activation.FeatureEnabled() || !activation.ShouldDeactivateLevelRush()) return;
    // The ended view is only for players who got somewhere in the run; without any progress the
    // run is closed silently.
    if (activation.HasPlayerAnyProgress()) {
        popupFlow.AddPopup(EndedRoutine(services_));
    } else {
        // The action captures its own shared pointer instead of this, so it does not depend on the
        // popup still existing when it runs.
        const std::shared_ptr<ILevelRushActivation> held = services_.levelRushActivation;
        popupFlow.AddSilentAction([held] { held->DeactivateLevelRush(); });
    }
}

// Ends the run directly, with neither the ended view nor a check of the activation's state.
void LevelRushEndedPopup::EndAndDespawn() { services_.levelRushActivation->DeactivateLevelRush(); }

void RegisterLevelRushPopups(const LevelRushPopupServices& services, placements::IMapPopupManager& mapPopups) {
    // Each popup gets its own copy of the struct, but the pointers in it lead to the same
    // services.
    mapPopups.RegisterPopupObject(std::make_shared<LevelRushStartupPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<LevelRushStartedPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<LevelRushLocalStartedPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<LevelRushRewardPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<LevelRushEndedPopup>(services));
}

// Makes the five classes known to the reflection registry as IMapPopup implementations; the
// instances come from RegisterLevelRushPopups.
void RegisterLevelRushPopupTypes(core::reflection::Registry& registry) {
    registry.Class<LevelRushStartupPopup>().Implements<placements::IMapPopup>();
    registry.Class<LevelRushStartedPopup>().Implements<placements::IMapPopup>();
    registry.Class<LevelRushLocalStartedPopup>().Implements<placements::IMapPopup>();
    registry.Class<LevelRushRewardPopup>().Implements<placements::IMapPopup>();
    registry.Class<LevelRushEndedPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
