// The input field's placeholder, its text under the limit and its selection by a button.
#include "ui/toolkit/widgets/input/InputField.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "runtime/util/text/Utf16.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace OmbrelUI {

void InputField::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "Id", &InputField::Id);
    registry.RegisterField(className, "characterLimit", &InputField::characterLimit);
}

InputField::InputField() {
    OnMessage<UIEvent>("OnSelected", [this](const UIEvent& event) { OnSelected(event); });
}

UILabel* InputField::Label() {
    if (UILabel* set = label.Get()) return set;
    UILabel* found = GetComponent<UILabel>();
    if (!found) return nullptr;
    label = found;
    // The template's text on the label is the placeholder.
    if (!placeholderTaken) defaultValue = found->Text();
    placeholderTaken = true;
    return found;
}

const std::string& InputField::DefaultValue() {
    Label();
    return defaultValue;
}

void InputField::SetLabel(UILabel* value) {
    label = value;
    if (value) placeholderTaken = true;
}

std::string InputField::Text() {
    UILabel* shown = Label();
    return shown ? shown->Text() : std::string();
}

void InputField::SetText(const std::string& value) {
    UILabel* shown = Label();
    if (!shown) return;
    // Cut in UTF-16 units, as the limit counts them, but never between the two halves of a pair:
    // a lone half would not survive being stored as UTF-8.
    if (characterLimit > 0 && runtime::util::Utf16::Length(value) > static_cast<size_t>(characterLimit))
        shown->SetText(std::string(runtime::util::Utf16::Prefix(value, static_cast<size_t>(characterLimit))));
    else
        shown->SetText(value);
}

void InputField::Select() {
    UILabel* shown = Label();
    if (shown && shown->Text() == defaultValue) shown->SetText(std::string());
}

void InputField::Deselect() {
    UILabel* shown = Label();
    if (shown && shown->Text().empty()) shown->SetText(defaultValue);
}

void InputField::OnSelected(const UIEvent& /*event*/) { selected.Invoke(this); }

}  // namespace OmbrelUI
