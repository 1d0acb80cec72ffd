// The keyboard handler's polling, hiding and the hardware keys.
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

#include "engine/device/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "runtime/util/text/Utf16.h"

namespace OmbrelUI {

void KeyboardHandler::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "multiline", &KeyboardHandler::multiline);
    registry.RegisterField(className, "characterLimit", &KeyboardHandler::characterLimit);
}

void KeyboardHandler::Show(const std::string& text) {
    isDone = false;
    inputText = text;
    engine::TouchScreenKeyboard::SetHideInput(false);
    keyboard = engine::TouchScreenKeyboard::Open(text, engine::TouchScreenKeyboardType::Default, true, multiline);
    if (keyboard) keyboard->SetCharacterLimit(characterLimit);
}

void KeyboardHandler::Hide() {
    if (keyboard && keyboard->active()) keyboard->SetActive(false);
}

void KeyboardHandler::Update() {
    HandleSoftwareKeyboard();
    HideKeyboardOnInput();
}

void KeyboardHandler::HideKeyboardOnInput() {
    if (engine::Input::GetMouseButtonDown(0)) Hide();
}

void KeyboardHandler::OnGUI() {
    if (keyboard) inputText = keyboard->text();
}

// Raised with a copy: a handler may Show again, or destroy this behaviour.
void KeyboardHandler::Raise(const engine::Event<const std::string&>& event) {
    const std::string text = inputText;
    event.Invoke(text);
}

void KeyboardHandler::HandleSoftwareKeyboard() {
    if (!keyboard || isDone) return;
    // Held for the whole poll: a handler may open another keyboard meanwhile.
    const std::shared_ptr<engine::TouchScreenKeyboard> polled = keyboard;
    Raise(input);
    switch (polled->status()) {
    case engine::TouchScreenKeyboard::Status::Visible:
        return;
    case engine::TouchScreenKeyboard::Status::Canceled:
    case engine::TouchScreenKeyboard::Status::LostFocus:
        inputText = polled->text();
        Raise(cancelled);
        return;
    case engine::TouchScreenKeyboard::Status::Done:
        inputText = polled->text();
        // Set before raising: a Done handler that shows the keyboard again starts a new poll.
        isDone = true;
        Raise(done);
        return;
    }
}

void KeyboardHandler::HandleHardwareKeyboard() {
    const std::string typed = engine::Input::inputString();
    for (std::size_t pos = 0; pos < typed.size();) {
        const std::size_t length = runtime::util::Utf16::SequenceLength(typed, pos);
        const std::string_view character = std::string_view(typed).substr(pos, length);
        pos += length;
        if (character == "\b") {
            // The whole last character, so a pair of UTF-16 units never loses one half.
            std::size_t last = 0;
            for (std::size_t at = 0; at < inputText.size(); at += runtime::util::Utf16::SequenceLength(inputText, at)) last = at;
            if (!inputText.empty()) inputText.erase(last);
        } else if (character == "\n" || character == "\r") {
            Raise(done);
        } else {
            inputText += character;
        }
        Raise(input);
    }
}

}  // namespace OmbrelUI
