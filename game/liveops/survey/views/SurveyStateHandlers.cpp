/*
 * Switches a sprite name or a label style between two configured strings. The base class keeps the
 * current state and picks the string, while the subclasses find their target and apply it.
 */
#include "game/liveops/survey/views/SurveyStateHandlers.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::Survey {

void SurveyStateHandler::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SurveyStateHandler>(className, "activeState", &SurveyStateHandler::activeState);
    registry.RegisterField<SurveyStateHandler>(className, "inactiveState", &SurveyStateHandler::inactiveState);
    registry.RegisterField<SurveyStateHandler>(className, "isInitiallyActive", &SurveyStateHandler::isInitiallyActive);
}

// The target must be found before the first SetState, or the initial look would have nothing to
// land on. A state set before Awake is replaced by the initial one.
void SurveyStateHandler::Awake() {
    FindTarget();
    SetState(isInitiallyActive);
}

void SurveyStateHandler::SetState(bool active) {
    isActive = active;
    Apply(active ? activeState : inactiveState);
}

void SpriteStateHandler::FindTarget() {
    // A sprite that is already assigned wins over the search.
    if (!sprite) sprite = gameObject()->GetComponentInChildren<OmbrelUI::UISprite>(true);
}

void SpriteStateHandler::Apply(const std::string& state) {
    if (sprite) sprite->SetSpriteName(state);
}

void FontStyleStateHandler::FindTarget() {
    if (!label) label = gameObject()->GetComponent<OmbrelUI::UILabel>();
}

void FontStyleStateHandler::Apply(const std::string& state) {
    // An empty state means no change of style, so switching to it keeps the previous look; the
    // sprite handler passes an empty name on.
    if (!label || state.empty()) return;
    if (auto style = OmbrelUI::UIFontStyle::Load(state)) label->SetFontStyle(std::move(style));
}

}  // namespace VantrelModules::Survey
