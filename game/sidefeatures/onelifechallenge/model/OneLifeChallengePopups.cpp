/*
 * Decides on the map whether the challenge's start, reminder or end popup joins the sequence, and
 * runs the chosen one as a coroutine. Each TryShowPopup only checks conditions and queues; the
 * routine locks the weakly held manager again when it runs and acts through it and its provider.
 * The run may change between the two moments, so activating and ending a run happen in the
 * routines, not in the checks.
 */
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengePopups.h"

#include "core/reflection/Registry.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"

namespace Fablewick {

namespace OneLifeChallengePopups {

namespace {

Fibers::Coroutine StartRoutine(std::weak_ptr<OneLifeChallengeManager> held, FM::IFeatureManager::FeatureDataPtr offer) {
    const auto manager = held.lock();
    if (!manager) co_return;
    // The offer may have gone, or another popup of the sequence activated a run meanwhile: a start
    // view over no instance would open a map without its data.
    if (!manager->TryActivate(offer)) co_return;
    // The local lock lives in the coroutine frame, so the manager stays alive until the shown view
    // has closed.
    Fibers::Coroutine shown = manager->Provider().ShowEventStartView();
    co_yield std::move(shown);
}

Fibers::Coroutine SessionStartRoutine(std::weak_ptr<OneLifeChallengeManager> held) {
    const auto manager = held.lock();
    if (!manager) co_return;
    Fibers::Coroutine shown = manager->Provider().ShowEventStartSessionView();
    co_yield std::move(shown);
}

Fibers::Coroutine EndRoutine(std::weak_ptr<OneLifeChallengeManager> held) {
    const auto manager = held.lock();
    // No custom data means the run was ended after this was queued; without the test the ended
    // message would show for a run already gone.
    if (!manager || !manager->CustomData()) co_return;
    // Deactivated before the message, so a fiber stopped while the view is open still leaves the
    // run ended.
    manager->DeactivateFeature();
    Fibers::Coroutine shown = manager->Provider().ShowEventEndedView();
    co_yield std::move(shown);
}

}  // namespace

void OneLifeChallengeStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = manager_.lock();
    if (!manager) return;
    const OneLifeChallengeConfig config = manager->Config();
    auto& featureManager = manager->GetFeatureManager();
    if (!config.FeatureEnabled || !featureManager.CanActivateFeature(*manager)) return;
    if (manager->FarthestUnlockedLevelHumanNumber() < config.LevelRequired) return;
    popupFlow.AddPopup(StartRoutine(manager, featureManager.GetFeature(*manager)));
}

void OneLifeChallengeSessionStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = manager_.lock();
    if (!manager || !manager->Config().FeatureEnabled || !manager->CustomData()) return;
    // SecondsLeft is -1 without an instance and falls out here too; a run whose time is over is
    // left to the end popup.
    if (manager->SecondsLeft() <= 0 || manager->GetFeatureManager().ShouldDeactivateFeature(*manager)) return;
    popupFlow.AddPopup(SessionStartRoutine(manager));
}

void OneLifeChallengeEndPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = manager_.lock();
    if (!manager || !manager->Config().FeatureEnabled) return;
    const auto data = manager->CustomData();
    if (!data || !manager->GetFeatureManager().ShouldDeactivateFeature(*manager)) return;
    std::weak_ptr<OneLifeChallengeManager> held = manager;
    if (data->RewardClaimed) {
        // With the prize already claimed there is nothing to tell the player: the run is ended in
        // the sequence without a view.
        popupFlow.AddSilentAction([held] {
            if (const auto manager = held.lock()) manager->DeactivateFeature();
        });
        return;
    }
    popupFlow.AddPopup(EndRoutine(held));
}

}  // namespace OneLifeChallengePopups

void RegisterOneLifeChallengePopups(std::weak_ptr<OneLifeChallengeManager> manager, placements::IMapPopupManager& mapPopups) {
    mapPopups.RegisterPopupObject(std::make_shared<OneLifeChallengePopups::OneLifeChallengeStartPopup>(manager));
    mapPopups.RegisterPopupObject(std::make_shared<OneLifeChallengePopups::OneLifeChallengeSessionStartPopup>(manager));
    mapPopups.RegisterPopupObject(std::make_shared<OneLifeChallengePopups::OneLifeChallengeEndPopup>(manager));
}

void RegisterOneLifeChallengePopupTypes(core::reflection::Registry& registry) {
    registry.Class<OneLifeChallengePopups::OneLifeChallengeStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<OneLifeChallengePopups::OneLifeChallengeSessionStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<OneLifeChallengePopups::OneLifeChallengeEndPopup>().Implements<placements::IMapPopup>();
}

}  // namespace Fablewick
