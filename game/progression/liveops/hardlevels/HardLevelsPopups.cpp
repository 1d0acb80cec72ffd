/*
 * Decides, on each call from the map's popup flow, whether one of four hard level popups is due,
 * and updates the feature once its view has run. TryShowPopup picks a level from the main
 * progression, stores it in the popup and queues the Show coroutine if the running instance
 * qualifies. Show creates a view controller, yields its coroutine, and afterwards either ends the
 * instance or marks it as activated. The popups share one set of services, and the instance state
 * they test lives behind the activation object.
 */
#include "game/progression/liveops/hardlevels/HardLevelsPopups.h"

#include "core/reflection/Registry.h"

namespace VantrelModules::HardLevels {

// The configuration is tested first, so with the views switched off or no configuration loaded the
// activation is not asked at all. An instance can also turn its own views off through its
// metadata.
bool HardLevelsPopupServices::CanShowPopups(const levels::LevelProxy& levelProxy, RangeMatchFilter filter) {
    std::shared_ptr<leveldialogs::DifficultyConfig> config = difficultyConfig ? difficultyConfig->Get() : nullptr;
    if (!config || !config->ShowLevelDifficulty) return false;
    std::shared_ptr<IActivationData> data = activation->GetActivationDataForLevelInRange(levelProxy, filter);
    return data && data->ShouldShownInfoViews();
}

// Uses the farthest completed level, unlike the other popups, which use the farthest unlocked one.
// For a range of 20 to 25 the popup is queued when that level is 25; 24 or 26 does not match the
// End filter.
void MainMapHardLevelsCompletedPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    levelProxy = services->mainProgression->GetFarthestCompletedLevelProxy();
    if (!services->CanShowPopups(levelProxy, RangeMatchFilter::End)) return;
    // CanShowPopups returns only a yes or no, so the instance is looked up again for its range.
    std::shared_ptr<IActivationData> data = services->activation->GetActivationDataForLevelInRange(levelProxy, RangeMatchFilter::End);
    if (!data || services->mainProgression->GetFarthestCompletedLevelHumanNumber() < data->GetLevelRange().ToHumanNumber) return;
    popupFlow.AddPopup(Show(shared_from_this()));
}

// Static, with the popup passed as a shared pointer: the coroutine frame keeps its own copy, so
// the popup stays alive while the view is on screen. A member coroutine would hold just a raw
// this.
Fibers::Coroutine MainMapHardLevelsCompletedPopup::Show(std::shared_ptr<MainMapHardLevelsCompletedPopup> self) {
    std::shared_ptr<IHardLevelsViewController> controller = self->services->controllersFactory->CreateHardLevelsCompletedViewController();
    Fibers::Coroutine view = controller->Run();
    co_yield std::move(view);
    // Runs after the view, so an instance whose view never finished is still running and can be
    // announced again.
    self->services->activation->DeactivateHardLevels(self->levelProxy, EventState::Completed);
}

void MainMapHardLevelsExpiredPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    levelProxy = services->mainProgression->GetFarthestUnlockedLevelProxy();
    // Refreshing first ends due instances the player never reached, without a message, and starts
    // offered ones. The checks below then see the current set.
    services->activation->RefreshFeatures();
    if (services->CanShowPopups(levelProxy, RangeMatchFilter::Any) && services->activation->IsFeatureExpired(levelProxy)) {
        popupFlow.AddPopup(Show(shared_from_this()));
    } else if (services->activation->IsFeatureExpired(levelProxy)) {
        // The information views are off: the instance still ends, without a view.
        std::shared_ptr<HardLevelsPopupServices> shared = services;
        // The action may run after this call returns, so it captures copies of the services and
        // the level. It then depends neither on the popup's lifetime nor on the levelProxy member,
        // which the next TryShowPopup overwrites.
        levels::LevelProxy level = levelProxy;
        popupFlow.AddSilentAction([shared, level] { shared->activation->DeactivateHardLevels(level, EventState::Expired); });
    }
}

Fibers::Coroutine MainMapHardLevelsExpiredPopup::Show(std::shared_ptr<MainMapHardLevelsExpiredPopup> self) {
    std::shared_ptr<IHardLevelsViewController> controller = self->services->controllersFactory->CreateHardLevelsExpiredViewController();
    Fibers::Coroutine view = controller->Run();
    co_yield std::move(view);
    self->services->activation->DeactivateHardLevels(self->levelProxy, EventState::Expired);
}

void MainMapHardLevelsReachedPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    levelProxy = services->mainProgression->GetFarthestUnlockedLevelProxy();
    if (!services->CanShowPopups(levelProxy, RangeMatchFilter::Any)) return;
    services->activation->RefreshFeatures();
    // Looked up after the refresh, because the refresh may have started or ended the instance
    // covering this level.
    std::shared_ptr<IActivationData> data = services->activation->GetActivationDataForLevelInRange(levelProxy, RangeMatchFilter::Any);
    if (!data || data->HasShowedStartedPopup()) return;
    popupFlow.AddPopup(Show(shared_from_this()));
}

Fibers::Coroutine MainMapHardLevelsReachedPopup::Show(std::shared_ptr<MainMapHardLevelsReachedPopup> self) {
    std::shared_ptr<IHardLevelsViewController> controller = self->services->controllersFactory->CreateHardLevelsStartedViewController();
    Fibers::Coroutine view = controller->Run();
    co_yield std::move(view);
    // Sets the started flag after the view has run. From then on this popup stays quiet for the
    // instance, and the reminder becomes possible.
    self->services->activation->MarkHardlLevelAsActivated(self->levelProxy);
}

// Complements the reached popup: that one needs the started flag unset, this one needs it set, so
// the same instance state never satisfies both. An instance already due to end gets no reminder.
void MainMapHardLevelsReminderPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    levelProxy = services->mainProgression->GetFarthestUnlockedLevelProxy();
    std::shared_ptr<IActivationData> data = services->activation->GetActivationDataForLevelInRange(levelProxy, RangeMatchFilter::Any);
    if (!data || !data->HasShowedStartedPopup() || services->activation->ShouldDeactivate(levelProxy)) return;
    popupFlow.AddPopup(Show(shared_from_this()));
}

Fibers::Coroutine MainMapHardLevelsReminderPopup::Show(std::shared_ptr<MainMapHardLevelsReminderPopup> self) {
    std::shared_ptr<IHardLevelsViewController> controller = self->services->controllersFactory->CreateHardLevelsReminderViewController();
    Fibers::Coroutine view = controller->Run();
    co_yield std::move(view);
    self->services->activation->MarkHardlLevelAsActivated(self->levelProxy);
}

// The braces fill HardLevelsPopupServices by position, so the arguments must follow the order in
// which the struct declares its fields. mapPopupManager is not stored; it is used only for the
// registrations here.
HardLevelsPopups::HardLevelsPopups(std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                                   std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression,
                                   std::shared_ptr<IHardLevelsActivation> activation, std::shared_ptr<DifficultyConfigGetter> difficultyConfig,
                                   std::shared_ptr<IControllersFactory> controllersFactory)
    : services(std::make_shared<HardLevelsPopupServices>(
          HardLevelsPopupServices{std::move(mainProgression), std::move(activation), std::move(difficultyConfig), std::move(controllersFactory)})) {
    if (!mapPopupManager) throw std::invalid_argument("mapPopupManager");
    mapPopupManager->RegisterPopupObject(std::make_shared<MainMapHardLevelsCompletedPopup>(services));
    mapPopupManager->RegisterPopupObject(std::make_shared<MainMapHardLevelsExpiredPopup>(services));
    mapPopupManager->RegisterPopupObject(std::make_shared<MainMapHardLevelsReachedPopup>(services));
    mapPopupManager->RegisterPopupObject(std::make_shared<MainMapHardLevelsReminderPopup>(services));
}

// Forwards to the shared services, so outside callers get the same answer as the popups that use
// this check.
bool HardLevelsPopups::CanShowPopups(const levels::LevelProxy& levelProxy, RangeMatchFilter filter) {
    return services->CanShowPopups(levelProxy, filter);
}

void HardLevelsPopups::Describe(core::reflection::Registry& registry) {
    registry.Class<MainMapHardLevelsCompletedPopup>().Implements<placements::IMapPopup>();
    registry.Class<MainMapHardLevelsExpiredPopup>().Implements<placements::IMapPopup>();
    registry.Class<MainMapHardLevelsReachedPopup>().Implements<placements::IMapPopup>();
    registry.Class<MainMapHardLevelsReminderPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::HardLevels
