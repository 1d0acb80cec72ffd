// The buttons of a feature map's view: the lives overlay it shows, what a tap on the lives does,
// and the information button.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <string_view>

namespace OmbrelUI {
class UIView;
}
namespace widgets {
class LivesOverlay;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

// Lifetime: a behaviour of the feature map's view; the overlay it holds belongs to the view
// manager, so it is held by handle and released with ReleaseOverlay.
class MapViewButtonUtility : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapViewButtonUtility";

    engine::Ref<widgets::LivesOverlay> livesOverlay;

    // Takes the lives overlay for `view` from the view manager and updates its safe area.
    void ObtainOverlay(OmbrelUI::UIView& view);
    void ReleaseOverlay();
    void SetupOnLifeButtonClicked();
    // Only while an overlay is held.
    void ReleaseOnLifeButtonClicked();
    // The no-more-lives view when fewer than one life is left; nothing otherwise.
    void HandleLifeButtonClicked();
    // Feature maps switch to the main map by their own flows.
    void FadeAndSwitchToMainMapView() {}
    void InfoButtonClicked(const OmbrelUI::UIEvent& event);

private:
    engine::Subscription lifeButtonClicked;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
