/*
 * Connects taps and the one-second tick to the feature's handler, which is fetched anew on each
 * use because it can be none. The countdown relies on the same visibility check that decides
 * whether the button is shown.
 */
#include "game/map/features/mapfeature/MapFeatureSideButton.h"

#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::MapFeature {

void MapFeatureSideButton::Start() {
    SideMapButton::Start();
    tapped = Clicked().Subscribe([this] { OnClicked(); });
}

bool MapFeatureSideButton::VisibilityChecker(const std::any& data) {
    MapFeatureHandler* handler = GetMapFeatureHandler();
    if (!handler) return false;
    FM::IFeatureManager& manager = handler->GetFeatureManager();
    if (!manager.HasActiveFeature(handler->TypeHandler())) return false;
    if (manager.GetStabilizedTimeLeftToFeatureDurationEnd(handler->TypeHandler()) <= 0) return false;
    return VisibilityCheckerImplementor(data);
}

void MapFeatureSideButton::UpdateOncePerSecond() {
    // Passing this check also means that a handler exists, which the next line depends on when it
    // dereferences GetMapFeatureHandler().
    if (!VisibilityChecker(std::any())) return;
    if (OmbrelUI::UILabel* label = timerLabel.Get()) label->SetText(GetMapFeatureHandler()->GetTimeLeftAsText());
}

void MapFeatureSideButton::OnClicked() {
    MapFeatureHandler* handler = GetMapFeatureHandler();
    if (!handler || handler->GetFeatureManager().GetStabilizedTimeLeftToFeatureDurationEnd(handler->TypeHandler()) <= 0) return;
    handler->SwitchToFeatureMapView();
}

}  // namespace VantrelModules::MapFeature
