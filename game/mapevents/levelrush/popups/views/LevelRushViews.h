// The level rush's start view (also its reminder of a running rush) and ended view, from the
// templates under data/Templates/LevelRush/, and their showing for the popups.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleGames::LevelRush {

// Its "DismissButton" sends "Dismiss", which closes it with 0. Shown with the one parameter true,
// the description and the button's label read the reminder texts; otherwise the template's stay.
class LevelRushStartView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "LevelRushStartView";
    static constexpr std::string_view TemplatePath = "LevelRush/LevelRushStartView";

    LevelRushStartView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }

    // Left unset, found by name: "Description" and the button's "DismissButton/Label".
    engine::Ref<OmbrelUI::UILabel> descriptionLabel;
    engine::Ref<OmbrelUI::UILabel> buttonLabel;
    std::string reminderDescriptionLocalized = "The LEVEL RUSH is still active! Complete the levels to earn buzztastic rewards!";
    std::string reminderButtonText = "Continue";
};

// Its "DismissButton" sends "Dismiss", which closes it with 0.
class LevelRushEndedView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "LevelRushEndedView";
    static constexpr std::string_view TemplatePath = "LevelRush/LevelRushEndedView";
    LevelRushEndedView();
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Dismiss() { Close(0); }
};

// The views over the run's view manager; each template joins the view pool on first use. Without
// a view manager nothing shows and the routines end at once.
class LevelRushViewsOnScreen final : public ILevelRushViews {
public:
    Fibers::Coroutine ShowStartView(bool reminder) override;
    Fibers::Coroutine ShowEndedView() override;
};

void RegisterLevelRushViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
