// TouchScreenKeyboard: the platform's on-screen keyboard, headless; tests and the app play the user's part.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchScreenKeyboardType {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7, Social = 8, Search = 9,
};

// One opening of the keyboard, as the game asked for it.
struct TouchScreenKeyboardOpening {
    std::string text;
    TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool hideInput = false;  // the global flag when it opened
};

class TouchScreenKeyboard;

// One engine's keyboard facts; set by the app or a test, read through TouchScreenKeyboard.
struct TouchScreenKeyboardState {
    // False on a platform without an on-screen keyboard: Open then gives none.
    bool supported = true;
    // Hides the keyboard's own text line (iOS and Android show one above the keys by default).
    bool hideInput = false;
    std::shared_ptr<TouchScreenKeyboard> current;
    std::vector<TouchScreenKeyboardOpening> openings;
};

// The keyboard has one text, limited to characterLimit UTF-16 units (0 or less: no limit); a cut
// never splits a character, so the text stays valid UTF-8. Status and active flag follow the
// user: typing happens only while it is Visible and active; done, cancel and a loss of focus close
// it (active false) and keep its text. Main thread only.
class TouchScreenKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    // Shows the keyboard with `text`; a keyboard still open loses focus. None when the platform has
    // no on-screen keyboard.
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text,
                                                     TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                                     bool autocorrection = true, bool multiline = false);
    static bool isSupported();
    static bool hideInput();
    static void SetHideInput(bool hide);
    // Whether a keyboard is shown now.
    static bool visible();
    // The current engine's keyboard facts: the keyboard last opened and every opening so far.
    static TouchScreenKeyboardState& State();

    const std::string& text() const { return text_; }
    // The game's write; cut to the limit.
    void SetText(std::string text);
    bool active() const { return active_; }
    // False closes a shown keyboard as a loss of focus; true shows a closed one again.
    void SetActive(bool active);
    Status status() const { return status_; }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    TouchScreenKeyboardType type() const { return opening_.type; }
    bool autocorrection() const { return opening_.autocorrection; }
    bool multiline() const { return opening_.multiline; }

    // The user's part. Each does nothing while the keyboard is closed.
    // Typed characters are appended up to the limit; "\b" removes the last character; a line break
    // on a single-line keyboard presses done instead.
    void Type(std::string_view typed);
    void PressDone() { Close(Status::Done); }
    void Cancel() { Close(Status::Canceled); }
    void LoseFocus() { Close(Status::LostFocus); }

    explicit TouchScreenKeyboard(TouchScreenKeyboardOpening opening);

private:
    void Close(Status status);
    void ApplyLimit();

    TouchScreenKeyboardOpening opening_;
    std::string text_;
    int characterLimit_ = 0;
    Status status_ = Status::Visible;
    bool active_ = true;
};

}  // namespace engine
