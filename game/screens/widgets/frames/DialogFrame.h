// DialogFrame: the common popup frame with a title, a close button and a top part.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/elements/MethodReference.h"

#include <string>
#include <string_view>

namespace OmbrelUI {
class UIButton;
class UILabel;
}  // namespace OmbrelUI

namespace widgets {

class DialogFrame : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DialogFrame";

    engine::Ref<OmbrelUI::UIButton> closeButton;
    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<engine::GameObject> topPivot;

    OmbrelUI::UILabel* TitleUiLabel() const { return title.Get(); }
    // "" without a label; setting it does nothing without one.
    std::string Title() const;
    void SetTitle(const std::string& text);
    // Whether the close button's object is active (false without a button).
    bool HasCloseButton() const;
    void SetHasCloseButton(bool value);
    // What the close button calls; empty without a button.
    OmbrelUI::MethodReference CloseReceiver() const;
    void SetCloseReceiver(const OmbrelUI::MethodReference& receiver);
    // The top part's local depth: 0 without one, and setting it then changes nothing.
    float TopZOffset() const;
    void SetTopZOffset(float z);
};

}  // namespace widgets
