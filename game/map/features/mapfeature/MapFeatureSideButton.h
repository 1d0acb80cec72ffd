// A map feature's side button: on the left, shown while an instance runs with time left, a
// countdown once a second, and a tap that takes the player to the feature's map.
#pragma once

#include <any>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/map/features/mapfeature/MapFeatureHandler.h"
#include "game/map/features/sidebuttons/SideMapButton.h"

namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::MapFeature {

class MapFeatureSideButton : public SideMapButtons::SideMapButton {
public:
    engine::Ref<OmbrelUI::UILabel> timerLabel;

    SideMapButtons::AreaSide Side() const override { return SideMapButtons::AreaSide::Left; }
    engine::Vector2 Size() const override { return ElementSize(); }
    // An instance runs with time left, and the feature's own check agrees (asked only then).
    bool VisibilityChecker(const std::any& data) override;
    void UpdateOncePerSecond() override;
    // A tap: to the feature's map while time is left; nothing once it is up.
    void OnClicked();

protected:
    void Start() override;
    virtual bool VisibilityCheckerImplementor(const std::any& data) = 0;
    // None while the feature is not built.
    virtual MapFeatureHandler* GetMapFeatureHandler() = 0;

private:
    engine::Subscription tapped;
};

}  // namespace VantrelModules::MapFeature
