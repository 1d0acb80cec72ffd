// InputField: a label that shows a placeholder or the entered text; selecting it opens the on-screen keyboard through its form.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class UILabel;
struct UIEvent;

// The field keeps no text of its own: its label's text is the value. The placeholder
// (DefaultValue) shows while the field is not selected and empty; Select clears it and Deselect
// puts it back. A button selects the field by sending "OnSelected" to its object, which raises
// Selected for the form.
class InputField : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "InputField";
    // Template fields "Id" and "characterLimit"; the placeholder comes from the label's text.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    InputField();

    engine::EventView<InputField*> Selected() { return selected; }

    // The key of the field's value in a form.
    std::string Id;
    // The longest text in UTF-16 units; 0 or less means no limit.
    int characterLimit = -1;

    // Takes the label first, whose text may be the placeholder.
    const std::string& DefaultValue();
    void SetDefaultValue(std::string value) { defaultValue = std::move(value); }
    // The label set, else the label on this object; the first label so taken gives its text as the
    // placeholder. None when there is neither.
    UILabel* Label();
    void SetLabel(UILabel* value);
    int CharacterLimit() const { return characterLimit; }
    // The label's text; empty without a label.
    std::string Text();
    // Cut to the limit, never inside a character, then shown on the label.
    void SetText(const std::string& value);

    void Select();
    void Deselect();
    // The receiving method of a button: raises Selected with this field.
    void OnSelected(const UIEvent& event);

private:
    engine::Event<InputField*> selected;
    engine::Ref<UILabel> label;
    std::string defaultValue;
    bool placeholderTaken = false;
};

}  // namespace OmbrelUI
