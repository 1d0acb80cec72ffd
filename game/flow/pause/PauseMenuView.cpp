/*
 * Connects the pause menu and the quit dialog to their templates. Each constructor registers
 * handlers under message names, and Awake then looks up the labels and binds the buttons so that
 * they send those same names to the view's own game object. Texts go in through the setters, and
 * the player's choice leaves as an integer given to Close.
 */
#include "game/flow/pause/PauseMenuView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {

using widgets::template_parts::SetText;

void FillInLabel(engine::Ref<OmbrelUI::UILabel>& part, const engine::Component& owner, std::string_view path) {
    widgets::template_parts::FillIn(part, widgets::template_parts::ChildComponent<OmbrelUI::UILabel>(owner, path));
}

// The target is the owner's own game object, so the method name has to equal one registered with
// OnMessage in the view's constructor.
void Bind(const engine::Component& owner, std::string_view path, const char* method) {
    widgets::template_parts::Bind(owner, path, owner.gameObject(), method);
}

}  // namespace

void PauseMenuView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<PauseMenuView>(registry, std::string(ClassName), std::string(FullTypeName));
}

PauseMenuView::PauseMenuView() {
    OnMessage("DismissButton", [this] { DismissButton(); });
    OnMessage("GoToMapButton", [this] { GoToMapButton(); });
    OnMessage("CheatCompleteButton", [this] { CheatCompleteButton(); });
    OnMessage("CheatFailedButton", [this] { CheatFailedButton(); });
}

void PauseMenuView::Awake() {
    UIView::Awake();
    FillInLabel(levelDisplayName, *this, "LevelDisplayName");
    FillInLabel(levelInternalName, *this, "LevelInternalName");
    FillInLabel(objectiveText, *this, "ObjectiveText");
    // One string serves as both the child's path and the message name, so renaming a button in the
    // template means changing it here and in the constructor too.
    for (const char* name : {"DismissButton", "GoToMapButton", "CheatCompleteButton", "CheatFailedButton"}) Bind(*this, name, name);
}

void PauseMenuView::SetLevelDisplayName(const std::string& text) { SetText(levelDisplayName, text); }
void PauseMenuView::SetLevelInternalName(const std::string& text) { SetText(levelInternalName, text); }
void PauseMenuView::SetObjectiveText(const std::string& text) { SetText(objectiveText, text); }

void PauseMenuView::CloseView(int result) {
    // A second press while the view is closing is ignored, so the first result stands. The result
    // is stored as an int, and whoever reads it back must any_cast to int, not to an enum type.
    if (!IsClosing()) Close(std::any(result));
}

void QuitLevelView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<QuitLevelView>(registry, std::string(ClassName), std::string(FullTypeName));
}

QuitLevelView::QuitLevelView() {
    OnMessage("DismissButton", [this] { DismissButton(); });
    OnMessage("ContinueButton", [this] { ContinueButton(); });
}

void QuitLevelView::Awake() {
    // The base class has its own Awake, which this override hides, so it has to be called
    // explicitly before the dialog's own parts are set up.
    ViewWithConsequencesBase::Awake();
    FillInLabel(goalsLeftLabel, *this, "GoalsLeft");
    for (const char* name : {"DismissButton", "ContinueButton"}) Bind(*this, name, name);
}

void QuitLevelView::SetGoalsLeft(const std::string& text) { SetText(goalsLeftLabel, text); }

void QuitLevelView::CloseView(int result) {
    // The same guard as in the pause menu: pressing continue and then dismiss during the closing
    // still yields the result of continue.
    if (!IsClosing()) Close(std::any(result));
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
