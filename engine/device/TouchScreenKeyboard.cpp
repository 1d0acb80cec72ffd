// The on-screen keyboard stand-in: one keyboard per engine, steered through its user's part.
#include "engine/device/TouchScreenKeyboard.h"

#include "engine/scene/Engine.h"

#include <cstddef>

namespace engine {

namespace {

// Byte length of the UTF-8 sequence at text[pos]; a malformed or cut-off byte counts alone.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    // Unsigned, because a plain char can be negative and would then pass the < 0x80 test as ASCII.
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte's high bits give the length: 0xC3 is 110xxxxx, so 2. A stray continuation byte
    // such as 0x80 fits no pattern and counts as 1, so the callers' loops move forward on any
    // input.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return length;
}

// The bytes of the longest prefix of at most `units` UTF-16 units that ends on a character.
std::size_t PrefixBytes(std::string_view text, std::size_t units) {
    std::size_t pos = 0;
    std::size_t used = 0;
    while (pos < text.size()) {
        const std::size_t length = SequenceLength(text, pos);
        // Four-byte sequences are the characters above U+FFFF, which take a surrogate pair in
        // UTF-16. With units at 3, two such characters stop after the first, since 2 + 2 > 3.
        const std::size_t width = length == 4 ? 2 : 1;
        if (used + width > units) break;
        used += width;
        pos += length;
    }
    return pos;
}

// Where the last character of `text` starts.
std::size_t LastCharacterStart(std::string_view text) {
    std::size_t pos = 0;
    std::size_t last = 0;
    while (pos < text.size()) {
        last = pos;
        pos += SequenceLength(text, pos);
    }
    return last;
}

}  // namespace

TouchScreenKeyboardState& TouchScreenKeyboard::State() { return Engine::Current().RunState<TouchScreenKeyboardState>(); }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType type, bool autocorrection,
                                                               bool multiline) {
    TouchScreenKeyboardState& state = State();
    if (!state.supported) return nullptr;
    // Takes hideInput as it is now; a later SetHideInput does not alter this opening.
    TouchScreenKeyboardOpening opening{std::move(text), type, autocorrection, multiline, state.hideInput};
    // Copied into the list before the move below empties it.
    state.openings.push_back(opening);
    // Whoever still holds the old keyboard sees LostFocus. One that was already closed keeps its
    // Done or Canceled, because Close returns early.
    if (state.current) state.current->LoseFocus();
    state.current = std::make_shared<TouchScreenKeyboard>(std::move(opening));
    return state.current;
}

bool TouchScreenKeyboard::isSupported() { return State().supported; }
bool TouchScreenKeyboard::hideInput() { return State().hideInput; }
void TouchScreenKeyboard::SetHideInput(bool hide) { State().hideInput = hide; }
bool TouchScreenKeyboard::visible() {
    const TouchScreenKeyboardState& state = State();
    return state.current && state.current->active();
}

// Reads opening_.text and not the moved-from parameter, which relies on opening_ being declared
// before text_.
TouchScreenKeyboard::TouchScreenKeyboard(TouchScreenKeyboardOpening opening) : opening_(std::move(opening)), text_(opening_.text) {}

void TouchScreenKeyboard::SetText(std::string text) {
    text_ = std::move(text);
    ApplyLimit();
}

void TouchScreenKeyboard::SetActive(bool active) {
    if (active == active_) return;
    if (!active) {
        Close(Status::LostFocus);
        return;
    }
    // Showing it again keeps the text and the limit; only the flag and the status go back.
    active_ = true;
    status_ = Status::Visible;
}

void TouchScreenKeyboard::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    ApplyLimit();
}

void TouchScreenKeyboard::Type(std::string_view typed) {
    // active_ is tested again for each character because PressDone closes the keyboard midway:
    // "ab\ncd" on a single-line keyboard adds "ab" and drops "cd".
    for (std::size_t pos = 0; pos < typed.size() && active_;) {
        const std::size_t length = SequenceLength(typed, pos);
        const std::string_view character = typed.substr(pos, length);
        pos += length;
        if (character == "\b") {
            // Erases from the last character's first byte to the end, so a multi-byte character
            // goes as a whole.
            if (!text_.empty()) text_.erase(LastCharacterStart(text_));
        } else if ((character == "\n" || character == "\r") && !opening_.multiline) {
            PressDone();
        } else {
            text_ += character;
            // Cutting after each character lets a narrower one still fit: with limit 3 and "ab", a
            // two-unit character is cut off again, but a following "c" stays.
            ApplyLimit();
        }
    }
}

void TouchScreenKeyboard::Close(Status status) {
    if (!active_) return;
    active_ = false;
    status_ = status;
}

void TouchScreenKeyboard::ApplyLimit() {
    // PrefixBytes never returns more than the text's size, so resize can only shorten it.
    if (characterLimit_ > 0) text_.resize(PrefixBytes(text_, static_cast<std::size_t>(characterLimit_)));
}

}  // namespace engine
