// One option of a survey: a caption on a clickable button, with an active and an inactive look.
// A click sends the chosen method to the receiver with this SurveyButton as the payload.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace OmbrelUI {
class OverridePropertyTable;
class UIButton;
class UILabel;
struct UIEvent;
}  // namespace OmbrelUI

namespace VantrelModules::Survey {

class FontStyleStateHandler;
class SpriteStateHandler;

class SurveyButton : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SurveyButton";
    // "caption": a host's override that translates and shows a caption, for a host whose screen
    // sets none of its own (the reward's claim button).
    static void DescribeProperties(OmbrelUI::OverridePropertyTable& table);

    engine::Ref<OmbrelUI::UILabel> optionLabel;
    engine::Ref<OmbrelUI::UIButton> optionButton;
    engine::Ref<SpriteStateHandler> spriteStateHandler;
    engine::Ref<FontStyleStateHandler> fontStyleStateHandler;

    // The caption; empty without a label.
    std::string LabelText() const;
    void SetLabelText(const std::string& text);

    // Sets the caption and sends `methodName` to `receiver` on a click.
    void Initialize(const std::string& buttonText, engine::GameObject* receiver, const std::string& methodName);
    // Both state handlers (typo kept: callers know it by this name).
    void SetActiveVisiualsState(bool isActive);
    // Enables or disables the clickable button.
    void SetActiveButtonState(bool isActive);
    bool IsButtonActive() const;

    // The SurveyButton a click sent, none when the payload is not one (or it is gone).
    static SurveyButton* FromEvent(const OmbrelUI::UIEvent& event);

protected:
    void Awake() override;

private:
    // Safe to call again: parts found already are kept.
    void FindParts();
};

}  // namespace VantrelModules::Survey
