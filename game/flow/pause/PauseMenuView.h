// PauseMenuView and QuitLevelView: the pause menu (the level's name and objective, back to the
// level or to the map) and the quit dialog that shows what leaving costs; with the faces their
// controllers see.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/progression/quit/ViewWithConsequencesBase.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/viewframework/IView.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// What the pause menu's controller asks of the menu. The view belongs to the scene: it lives until
// the controller closes it, and its events outlive every subscription the controller holds.
class IPauseMenuView {
public:
    virtual ~IPauseMenuView() = default;
    virtual ViewFramework::IView& FrameworkView() = 0;

    engine::EventView<> DismissButtonClicked() { return dismissButtonClicked_; }
    engine::EventView<> GoToMapButtonClicked() { return goToMapButtonClicked_; }
    engine::EventView<> CheatCompleteClicked() { return cheatCompleteClicked_; }
    engine::EventView<> CheatFailClicked() { return cheatFailClicked_; }

    virtual void SetLevelDisplayName(const std::string& text) = 0;
    virtual void SetLevelInternalName(const std::string& text) = 0;
    virtual void SetObjectiveText(const std::string& text) = 0;
    virtual void CloseView(int result) = 0;

protected:
    engine::Event<> dismissButtonClicked_;
    engine::Event<> goToMapButtonClicked_;
    engine::Event<> cheatCompleteClicked_;
    engine::Event<> cheatFailClicked_;
};

// What the quit dialog's controller asks of the dialog; the same lifetimes as the menu.
class IQuitLevelView {
public:
    virtual ~IQuitLevelView() = default;
    virtual ViewFramework::IView& FrameworkView() = 0;
    virtual PlayLevel::IViewWithConsequences& ConsequencesView() = 0;

    engine::EventView<> DismissButtonClicked() { return dismissButtonClicked_; }
    engine::EventView<> ContinueButtonClicked() { return continueButtonClicked_; }

    virtual void SetGoalsLeft(const std::string& text) = 0;
    virtual void CloseView(int result) = 0;

protected:
    engine::Event<> dismissButtonClicked_;
    engine::Event<> continueButtonClicked_;
};

// The labels are found by name under the view when left unset: "LevelDisplayName",
// "LevelInternalName" and "ObjectiveText". Buttons without a receiver send their method to the
// view: "DismissButton", "GoToMapButton", "CheatCompleteButton", "CheatFailedButton".
class PauseMenuView final : public OmbrelUI::UIView, public IPauseMenuView {
public:
    static constexpr std::string_view ClassName = "PauseMenuView";
    static constexpr std::string_view FullTypeName = "VantrelModules.PuzzleCore.LevelPlaying.PauseMenuView";
    static void Describe(engine::ComponentRegistry& registry);

    PauseMenuView();

    engine::Ref<OmbrelUI::UILabel> levelDisplayName;
    engine::Ref<OmbrelUI::UILabel> levelInternalName;
    engine::Ref<OmbrelUI::UILabel> objectiveText;

    // The template's button handlers: each raises its event.
    void DismissButton() { dismissButtonClicked_(); }
    void GoToMapButton() { goToMapButtonClicked_(); }
    void CheatCompleteButton() { cheatCompleteClicked_(); }
    void CheatFailedButton() { cheatFailClicked_(); }

    ViewFramework::IView& FrameworkView() override { return *this; }
    void SetLevelDisplayName(const std::string& text) override;
    void SetLevelInternalName(const std::string& text) override;
    void SetObjectiveText(const std::string& text) override;
    void CloseView(int result) override;

protected:
    void Awake() override;
};

// The label "GoalsLeft" and the consequences container are found under the view when left unset;
// buttons without a receiver send "DismissButton" and "ContinueButton" to the view.
class QuitLevelView final : public PlayLevel::ViewWithConsequencesBase, public IQuitLevelView {
public:
    static constexpr std::string_view ClassName = "QuitLevelView";
    static constexpr std::string_view FullTypeName = "VantrelModules.PuzzleCore.LevelPlaying.QuitLevelView";
    static void Describe(engine::ComponentRegistry& registry);

    QuitLevelView();

    engine::Ref<OmbrelUI::UILabel> goalsLeftLabel;

    void DismissButton() { dismissButtonClicked_(); }
    void ContinueButton() { continueButtonClicked_(); }

    ViewFramework::IView& FrameworkView() override { return *this; }
    PlayLevel::IViewWithConsequences& ConsequencesView() override { return *this; }
    void SetGoalsLeft(const std::string& text) override;
    void CloseView(int result) override;

protected:
    void Awake() override;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
