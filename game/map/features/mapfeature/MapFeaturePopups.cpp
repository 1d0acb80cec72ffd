/*
 * Decides whether a map feature's start, reminder or end popup joins the popup flow, and runs the
 * coroutine that was queued. The checks happen in TryShowPopup; activation, the views and the
 * switch to the feature's map happen inside the coroutines. They share one handler, held by shared
 * pointer so that it outlives a queued popup.
 */
#include "game/map/features/mapfeature/MapFeaturePopups.h"

#include <stdexcept>

namespace VantrelModules::MapFeature {

MapFeaturePopupBase::MapFeaturePopupBase(std::shared_ptr<MapFeatureHandler> featureHandler) : featureHandler(std::move(featureHandler)) {
    // Tests the member, because the parameter of the same name has already been moved from.
    if (!this->featureHandler) throw std::invalid_argument("featureHandler");
}

void MapFeatureStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (!ShouldShowPopup() || !CanActivateFeature(featureHandler->TypeHandler())) return;
    // The instance offered now, even if the list changes before the popup runs.
    std::shared_ptr<FM::FeatureData> featureData = featureManager().GetFeature(featureHandler->TypeHandler());
    popupFlow.AddPopup(Show(featureHandler, this, std::move(featureData)));
}

// The popup lives with the manager for the run, so `self` outlives the coroutine.
Fibers::Coroutine MapFeatureStartPopup::Show(std::shared_ptr<MapFeatureHandler> handler, MapFeatureStartPopup* self,
                                             std::shared_ptr<FM::FeatureData> featureData) {
    // Activation comes before the view, so the feature runs even if the player declines.
    // SwitchToFeatureMapView also needs it, since it returns early without a running instance.
    self->ActivateFeature(featureData);
    Fibers::EnumeratorResult<bool> goToMap;
    Fibers::Coroutine view = handler->ShowStartPopup(goToMap);
    co_yield std::move(view);
    if (goToMap.value()) handler->SwitchToFeatureMapView();
}

void MapFeatureSessionStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    FM::IFeatureTypeHandler& handler = featureHandler->TypeHandler();
    if (!ShouldShowPopup() || !featureManager().HasActiveFeature(handler)) return;
    // An instance that is out of time gets no reminder; ending it is left to the end popup.
    if (featureManager().GetStabilizedTimeLeftToFeatureDurationEnd(handler) <= 0 || featureManager().ShouldDeactivateFeature(handler)) return;
    popupFlow.AddPopup(Show(featureHandler));
}

Fibers::Coroutine MapFeatureSessionStartPopup::Show(std::shared_ptr<MapFeatureHandler> handler) {
    Fibers::EnumeratorResult<bool> goToMap;
    Fibers::Coroutine view = handler->ShowStartSessionPopup(goToMap);
    co_yield std::move(view);
    if (goToMap.value()) handler->SwitchToFeatureMapView();
}

void MapFeatureEndPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    FM::IFeatureTypeHandler& handler = featureHandler->TypeHandler();
    if (!featureManager().ShouldDeactivateFeature(handler)) return;
    // Participation is read here, while the instance is still active, because Show deactivates it
    // before the view opens. A player who took no part, or a refusal by ShouldShowPopup, leads to
    // the silent ending below.
    if (featureHandler->IsParticipating() && ShouldShowPopup()) {
        popupFlow.AddPopup(Show(featureHandler));
        return;
    }
    std::shared_ptr<MapFeatureHandler> shared = featureHandler;
    popupFlow.AddSilentAction([shared] { shared->GetFeatureManager().DeactivateFeature(shared->TypeHandler()); });
}

Fibers::Coroutine MapFeatureEndPopup::Show(std::shared_ptr<MapFeatureHandler> handler) {
    handler->GetFeatureManager().DeactivateFeature(handler->TypeHandler());
    Fibers::Coroutine view = handler->ShowEndPopup();
    co_yield std::move(view);
}

}  // namespace VantrelModules::MapFeature
