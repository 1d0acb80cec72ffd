/*
 * Looks up an option's label, clickable button and state handlers in its object tree and passes
 * calls on to them; a part that was not found is skipped. Initialize wires the click with the
 * SurveyButton itself as payload, and FromEvent gets it back in the receiver's handler. Look and
 * clickability are set separately, so an option can look inactive and still take clicks.
 */
#include "game/liveops/survey/views/SurveyButton.h"

#include <any>

#include "engine/scene/GameObject.h"
#include "game/liveops/survey/views/SurveyStateHandlers.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Survey {

void SurveyButton::DescribeProperties(OmbrelUI::OverridePropertyTable& table) {
    table.Property<SurveyButton, std::string>("caption", nullptr, [](SurveyButton& button, const std::string& caption) {
        // Looked up here as well, so the override does not depend on Awake having run first.
        button.FindParts();
        button.SetLabelText(Localization::L::Get(caption));
    });
}

void SurveyButton::Awake() { FindParts(); }

void SurveyButton::FindParts() {
    if (!optionLabel) optionLabel = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
    if (!optionButton) optionButton = gameObject()->GetComponentInChildren<OmbrelUI::UIButton>(true);
    // Sought on this object alone, while the other parts may sit on children.
    if (!spriteStateHandler) spriteStateHandler = gameObject()->GetComponent<SpriteStateHandler>();
    if (!fontStyleStateHandler) fontStyleStateHandler = gameObject()->GetComponentInChildren<FontStyleStateHandler>(true);
}

std::string SurveyButton::LabelText() const { return optionLabel ? optionLabel->Text() : std::string(); }

void SurveyButton::SetLabelText(const std::string& text) {
    if (optionLabel) optionLabel->SetText(text);
}

void SurveyButton::Initialize(const std::string& buttonText, engine::GameObject* receiver, const std::string& methodName) {
    FindParts();
    SetLabelText(buttonText);
    if (!optionButton) return;
    optionButton->receiver = receiver;
    optionButton->methodName = methodName;
    // FromEvent's any_cast matches the exact type, so the payload has to be an
    // engine::Ref<SurveyButton>; a raw pointer would come back as null.
    optionButton->SetPayload(engine::Ref<SurveyButton>(this));
}

void SurveyButton::SetActiveVisiualsState(bool isActive) {
    if (spriteStateHandler) spriteStateHandler->SetState(isActive);
    if (fontStyleStateHandler) fontStyleStateHandler->SetState(isActive);
}

void SurveyButton::SetActiveButtonState(bool isActive) {
    if (optionButton) optionButton->SetEnabled(isActive);
}

bool SurveyButton::IsButtonActive() const { return optionButton && optionButton->enabled(); }

SurveyButton* SurveyButton::FromEvent(const OmbrelUI::UIEvent& event) {
    if (const auto* button = std::any_cast<engine::Ref<SurveyButton>>(&event.payload)) return button->Get();
    return nullptr;
}

}  // namespace VantrelModules::Survey
