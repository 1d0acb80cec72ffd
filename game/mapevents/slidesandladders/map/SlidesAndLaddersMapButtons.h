// The buttons around the event map: the overlay view over the map (the wheel, the exit button that
// works only once the wheel tutorial was shown, the information button, the lives), the game's
// extension of that overlay, and the main map's side button that opens the event.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/map/features/mapfeature/MapFeatureSideButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/map/streaming/dots/MapViewButtonUtility.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class InstantiatorBase;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersHandler;
class SlidesAndLaddersWheelWidget;

// The game's part of the overlay view.
class IMapButtonView {
public:
    virtual ~IMapButtonView() = default;
    virtual void ObtainOverlay(OmbrelUI::UIView& view) = 0;
    virtual void ReleaseOverlay() = 0;
    virtual void SetupOnLifeButtonClicked() = 0;
    virtual void ReleaseOnLifeButtonClicked() = 0;
    virtual void FadeAndSwitchToMainMapView() = 0;
};

// The game's extension: the lives overlay for the view, the out-of-lives view on a tap at 0 lives,
// and "InfoButtonClicked", which shows the event's information view.
class SlidesAndLaddersMapButtonUtility final : public MapStreaming::MapViewButtonUtility, public IMapButtonView, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersMapButtonUtility";
    SlidesAndLaddersMapButtonUtility();
    void ObtainOverlay(OmbrelUI::UIView& view) override { MapViewButtonUtility::ObtainOverlay(view); }
    void ReleaseOverlay() override { MapViewButtonUtility::ReleaseOverlay(); }
    void SetupOnLifeButtonClicked() override { MapViewButtonUtility::SetupOnLifeButtonClicked(); }
    void ReleaseOnLifeButtonClicked() override { MapViewButtonUtility::ReleaseOnLifeButtonClicked(); }
    void FadeAndSwitchToMainMapView() override {}
};

// The template's "Exit" button sends "ExitButtonClicked"; "Wheel" is the instantiator whose
// instance carries the wheel widget.
class SlidesAndLaddersMapButtonView : public widgets::ExtensibleView<IMapButtonView> {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersMapButtonView";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersMapButtonView";
    SlidesAndLaddersMapButtonView();

    engine::Ref<OmbrelUI::InstantiatorBase> wheelInstantiator;
    // Whether the wheel tutorial was shown ("sal"); the run's event's flag when left empty.
    std::function<bool()> hasShownTutorial;

    engine::EventView<> ExitClicked() { return exitClicked; }
    // None before the instantiator made its instance.
    SlidesAndLaddersWheelWidget* WheelWidget();
    // Raises ExitClicked only once the wheel tutorial was shown.
    void ExitButtonClicked();

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

private:
    bool TutorialShown();
    engine::Event<> exitClicked;
};

// Shown while the event runs with time left and the avatar has not reached the end chest.
class SlidesAndLaddersMapButton final : public MapFeature::MapFeatureSideButton {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersMapButton";
    static constexpr std::string_view TemplatePath = "SlidesAndLadders/SlidesAndLaddersMapButton";
    // The run's event when left unset.
    std::shared_ptr<SlidesAndLaddersHandler> handler;

protected:
    void Awake() override;
    bool VisibilityCheckerImplementor(const std::any& data) override;
    MapFeature::MapFeatureHandler* GetMapFeatureHandler() override;

private:
    SlidesAndLaddersHandler* Handler();
};

class SlidesAndLaddersMapButtonProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

void RegisterSlidesAndLaddersMapButtonComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
