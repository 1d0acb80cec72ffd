/*
 * Checks whether the hunt's start, reminder or end applies now and queues a routine for it in the
 * popup flow. The checks themselves change nothing: the hunt is activated or deactivated in the
 * queued work, when the state may have moved on. That work therefore holds the manager weakly and
 * begins by locking it.
 */
#include "game/mapevents/treasurehunt/TreasureHuntPopups.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

namespace {

// The weak pointer keeps nothing alive before the body runs; the lock then holds the manager until
// the view has closed.
Fibers::Coroutine StartRoutine(std::weak_ptr<TreasureHuntManager> held, FM::IFeatureManager::FeatureDataPtr offer) {
    const auto manager = held.lock();
    if (!manager) co_return;
    // The offer may have gone, or another popup of the sequence activated the hunt meanwhile: a
    // view over no instance would open a map without its data.
    if (!manager->TryActivate(offer)) co_return;
    Fibers::Coroutine shown = manager->ShowEventStartView(false);
    co_yield std::move(shown);
}

// The hunt already runs, so nothing is activated; the flag tells the view it opens as the
// session's reminder.
Fibers::Coroutine SessionStartRoutine(std::weak_ptr<TreasureHuntManager> held) {
    const auto manager = held.lock();
    if (!manager) co_return;
    Fibers::Coroutine shown = manager->ShowEventStartView(true);
    co_yield std::move(shown);
}

Fibers::Coroutine EndRoutine(std::weak_ptr<TreasureHuntManager> held) {
    const auto manager = held.lock();
    // Without custom data there is no running hunt left to end, so no ended view is shown for it.
    if (!manager || !manager->CustomData()) co_return;
    manager->DeactivateFeature();
    Fibers::Coroutine shown = manager->ShowEventEndedView();
    co_yield std::move(shown);
}

}  // namespace

TreasureHuntPopup::TreasureHuntPopup(TreasureHuntPopupServices services) : services_(std::move(services)) {
    // Checked here because the start popup calls the reader unchecked, and calling an empty
    // std::function throws.
    if (!services_.farthestUnlockedLevelHumanNumber) throw std::invalid_argument("farthestUnlockedLevelHumanNumber");
}

void TreasureHuntStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = services_.manager.lock();
    if (!manager) return;
    const TreasureHuntConfig config = manager->Config();
    auto& featureManager = manager->GetFeatureManager();
    if (!config.FeatureEnabled || !featureManager.CanActivateFeature(*manager)) return;
    // With LevelRequired at 20, a player at level 19 gets no offer and one at level 20 does.
    if (services_.farthestUnlockedLevelHumanNumber() < config.LevelRequired) return;
    // The offer is fetched now and travels with the routine; TryActivate decides later whether it
    // still holds.
    popupFlow.AddPopup(StartRoutine(manager, featureManager.GetFeature(*manager)));
}

void TreasureHuntSessionStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = services_.manager.lock();
    if (!manager || !manager->Config().FeatureEnabled || !manager->CustomData()) return;
    // Both the clock and the feature manager must still count the hunt as running; one that is due
    // for deactivation is left to the end popup.
    if (manager->SecondsLeft() <= 0 || manager->GetFeatureManager().ShouldDeactivateFeature(*manager)) return;
    popupFlow.AddPopup(SessionStartRoutine(manager));
}

// A hunt ends here in two ways: silently when its chest was claimed, with the ended view when its
// time is over.
void TreasureHuntEndPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = services_.manager.lock();
    if (!manager) return;
    const auto data = manager->CustomData();
    if (!data) return;
    std::weak_ptr<TreasureHuntManager> held = manager;
    // A claimed chest ends the hunt even with time left: a restart during its gift left the
    // instance running.
    if (data->rewardClaimed) {
        // The action captures the weak pointer, so a queued action does not prolong the manager's
        // life.
        popupFlow.AddSilentAction([held] {
            if (const auto manager = held.lock()) manager->DeactivateFeature();
        });
        return;
    }
    // Not gated by the kill switch: an expired hunt ends in any case.
    if (manager->GetFeatureManager().ShouldDeactivateFeature(*manager)) popupFlow.AddPopup(EndRoutine(held));
}

// Each popup gets its own copy of the services. A missing level reader throws while the first
// popup is built, before any is registered.
void RegisterTreasureHuntPopups(const TreasureHuntPopupServices& services, placements::IMapPopupManager& mapPopups) {
    mapPopups.RegisterPopupObject(std::make_shared<TreasureHuntEndPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<TreasureHuntSessionStartPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<TreasureHuntStartPopup>(services));
}

// A further popup class needs its entry here as well as in the registration above.
void RegisterTreasureHuntPopupTypes(core::reflection::Registry& registry) {
    registry.Class<TreasureHuntStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<TreasureHuntSessionStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<TreasureHuntEndPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
