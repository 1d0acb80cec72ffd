// KeyboardHandler: wraps the on-screen keyboard and turns its state into the Input, Done and Cancelled events.
#pragma once

#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// Closed, then open (Show), polled every frame while open, then done: polling stops until the next
// Show. After a cancel or a loss of focus polling goes on, so every later frame raises Input and
// Cancelled again with the keyboard's text until the next Show; subscribers treat repeats as one.
// A touch anywhere (the primary pointer going down) closes the keyboard in that frame. On a
// platform without an on-screen keyboard nothing is raised from it; text may then come from the
// hardware keys through HandleHardwareKeyboard.
class KeyboardHandler : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "KeyboardHandler";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::EventView<const std::string&> Done() { return done; }
    engine::EventView<const std::string&> Input() { return input; }
    engine::EventView<const std::string&> Cancelled() { return cancelled; }

    // Opens the keyboard with `text` (default type, autocorrection on, Multiline()) and the text
    // line shown, limited to CharacterLimit().
    void Show(const std::string& text);
    // Deactivates the keyboard when one is open.
    void Hide();
    const std::string& GetInput() const { return inputText; }
    void HandleSoftwareKeyboard();
    // This frame's typed characters: backspace removes the last character, a line break raises
    // Done, anything else is appended; Input follows each one.
    void HandleHardwareKeyboard();
    // Hides the keyboard when the primary pointer went down in this frame.
    void HideKeyboardOnInput();

    bool Multiline() const { return multiline; }
    void SetMultiline(bool value) { multiline = value; }
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value) { characterLimit = value; }
    // The keyboard last opened, or none.
    const std::shared_ptr<engine::TouchScreenKeyboard>& Keyboard() const { return keyboard; }

protected:
    void Update() override;
    // Keeps the text current through the GUI passes, which may run several times a frame.
    void OnGUI() override;

private:
    void Raise(const engine::Event<const std::string&>& event);

    engine::Event<const std::string&> done;
    engine::Event<const std::string&> input;
    engine::Event<const std::string&> cancelled;
    std::string inputText;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
    bool isDone = false;
    bool multiline = true;
    int characterLimit = 0;
};

}  // namespace OmbrelUI
