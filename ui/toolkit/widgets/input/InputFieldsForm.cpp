// The form's selection, keyboard wiring, sanitising and validation.
#include "ui/toolkit/widgets/input/InputFieldsForm.h"

#include "engine/scene/GameObject.h"
#include "ui/toolkit/widgets/input/IInputSanitizer.h"
#include "ui/toolkit/widgets/input/IInputValidator.h"
#include "ui/toolkit/widgets/input/InputField.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

namespace OmbrelUI {

// Connects the listed fields to one keyboard handler. A field's selection event makes it current
// and opens the keyboard, whose events then write into whichever field is current. Validation runs
// apart from this, through the sanitizers and validators found on each field's own object, and
// reads the text the labels show.
void InputFieldsForm::Start() {
    SetEventHandlers();
    SetupKeyboard();
}

void InputFieldsForm::SetEventHandlers() {
    for (const engine::Ref<InputField>& ref : fields)
        if (InputField* field = ref.Get()) subscriptions += field->Selected().Subscribe([this](InputField* f) { FieldSelected(f); });
}

void InputFieldsForm::SetupKeyboard() {
    KeyboardHandler* handler = GetComponent<KeyboardHandler>();
    // A form is built with its handler; one made here keeps a form without it working.
    if (!handler) handler = gameObject()->AddComponent<KeyboardHandler>();
    keyboardHandler = handler;
    // The handler starts out multiline, so this has to be set before the first Show.
    handler->SetMultiline(false);
    // The final text also reaches the field: typed and done within one frame, no Input carried it.
    subscriptions += handler->Done().Subscribe([this](const std::string& text) {
        // Stored before Submit is raised, so a listener that calls GetValues sees the final text.
        SetCurrentSelectedInputText(text);
        submit.Invoke(text);
    });
    subscriptions += handler->Input().Subscribe([this](const std::string& text) { SetCurrentSelectedInputText(text); });
    // Cancelling keeps what was typed and leaves the field selected.
    subscriptions += handler->Cancelled().Subscribe([this](const std::string& text) { SetCurrentSelectedInputText(text); });
}

void InputFieldsForm::FieldSelected(InputField* field) {
    // Puts the placeholder back if the previous field was left empty. Selecting the same field
    // again is harmless: Select clears the placeholder once more.
    if (InputField* previous = currentSelected.Get()) previous->Deselect();
    currentSelected = field;
    if (!field) return;
    field->Select();
    std::string start = field->Text();
    if (start == field->DefaultValue()) start.clear();
    selected.Invoke();
    // The handler or the field may have gone with a handler of Selected.
    KeyboardHandler* handler = keyboardHandler.Get();
    if (!handler || currentSelected.Get() != field) return;
    // Show passes the limit on as it opens the keyboard, so it must be set first.
    handler->SetCharacterLimit(field->CharacterLimit());
    handler->Show(start);
}

void InputFieldsForm::SetCurrentSelectedInputText(const std::string& text) {
    InputField* field = currentSelected.Get();
    if (!field) return;
    const std::string before = field->Text();
    field->SetText(text);
    // Compared after the cut, so a text over the limit does not count as a change every frame.
    const std::string after = field->Text();
    // With a limit of 5 and "abcde" shown, a keyboard text of "abcdef" is cut back to "abcde" and
    // raises nothing.
    if (after != before) inputChanged.Invoke(after);
}

void InputFieldsForm::SetFieldValues(const InputFieldValues& values) {
    for (const engine::Ref<InputField>& ref : fields) {
        InputField* field = ref.Get();
        if (!field) continue;
        // A field without a key keeps its text, and a key without a field is ignored.
        if (auto found = values.find(field->Id); found != values.end()) field->SetText(found->second);
    }
}

void InputFieldsForm::SanitizeInputField(InputField& field) {
    // Each sanitizer reads the text the one before it stored.
    for (IInputSanitizer* sanitizer : field.GetComponents<IInputSanitizer>()) sanitizer->Sanitize();
}

void InputFieldsForm::SanitizeAllInputFields() {
    for (const engine::Ref<InputField>& ref : fields)
        if (InputField* field = ref.Get()) SanitizeInputField(*field);
}

bool InputFieldsForm::IsInputFieldValid(InputField& field) {
    for (IInputValidator* validator : field.GetComponents<IInputValidator>())
        if (!validator->IsValid()) return false;
    // A field without validators counts as valid.
    return true;
}

bool InputFieldsForm::IsInputValid() {
    // Done for all fields before the first check, so an early failure still leaves the later
    // fields sanitized.
    SanitizeAllInputFields();
    for (const engine::Ref<InputField>& ref : fields) {
        InputField* field = ref.Get();
        if (field && !IsInputFieldValid(*field)) return false;
    }
    return true;
}

bool InputFieldsForm::IsInputValid(const std::string& id) {
    for (const engine::Ref<InputField>& ref : fields) {
        InputField* field = ref.Get();
        if (!field || field->Id != id) continue;
        SanitizeInputField(*field);
        // The first match decides; later fields sharing the id are not looked at.
        return IsInputFieldValid(*field);
    }
    return false;
}

// Judges the texts as they stand, without sanitizing, and asks every validator instead of stopping
// at the first failure.
std::string InputFieldsForm::GetErrorMessage() {
    std::string message;
    for (const engine::Ref<InputField>& ref : fields) {
        InputField* field = ref.Get();
        if (!field) continue;
        for (IInputValidator* validator : field->GetComponents<IInputValidator>())
            if (!validator->IsValid()) message += validator->GetErrorMessage() + kLineSeparator;
    }
    return message;
}

InputFieldValues InputFieldsForm::GetValues() {
    InputFieldValues values;
    // A field still showing its placeholder returns the placeholder as its value.
    for (const engine::Ref<InputField>& ref : fields)
        if (InputField* field = ref.Get()) values[field->Id] = field->Text();
    return values;
}

}  // namespace OmbrelUI
