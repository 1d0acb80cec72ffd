// InputFieldsForm: a list of input fields sharing one keyboard handler, with sanitising, validation and the collected values.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/widgets/input/IInputFieldsForm.h"

#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {

class InputField;
class KeyboardHandler;

// Selecting a field (its Selected event) deselects the previous one, selects it and opens the
// keyboard with its text (empty while it shows its placeholder) and its limit. What the user
// types goes into the selected field each frame; InputChanged follows only frames in which the
// field's text changed. The keyboard's done raises Submit with the final text, once. The form
// works on the fields listed when it starts; a field destroyed since is skipped.
class InputFieldsForm : public engine::Behaviour, public IInputFieldsForm {
public:
    static constexpr std::string_view ClassName = "InputFieldsForm";
    static constexpr const char* kLineSeparator = "\n";

    // Raised when a field is selected, before the keyboard opens.
    engine::EventView<> Selected() { return selected; }
    engine::EventView<const std::string&> InputChanged() { return inputChanged; }
    engine::EventView<const std::string&> Submit() { return submit; }

    std::vector<engine::Ref<InputField>> fields;

    void SetFieldValues(const InputFieldValues& values) override;
    bool IsInputValid() override;
    bool IsInputValid(const std::string& id) override;
    std::string GetErrorMessage() override;
    InputFieldValues GetValues() override;

    InputField* CurrentSelected() const { return currentSelected.Get(); }
    KeyboardHandler* GetKeyboardHandler() const { return keyboardHandler.Get(); }

protected:
    void Start() override;

private:
    void SetEventHandlers();
    void SetupKeyboard();
    void FieldSelected(InputField* field);
    void SetCurrentSelectedInputText(const std::string& text);
    void SanitizeAllInputFields();
    static void SanitizeInputField(InputField& field);
    static bool IsInputFieldValid(InputField& field);

    engine::Event<> selected;
    engine::Event<const std::string&> inputChanged;
    engine::Event<const std::string&> submit;
    engine::Ref<KeyboardHandler> keyboardHandler;
    engine::Ref<InputField> currentSelected;
    engine::Subscriptions subscriptions;
};

}  // namespace OmbrelUI
