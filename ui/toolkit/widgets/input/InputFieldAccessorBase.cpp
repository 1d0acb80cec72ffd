// Reading and writing the field's text for sanitizers and validators.
#include "ui/toolkit/widgets/input/InputFieldAccessorBase.h"

#include "engine/scene/GameObject.h"
#include "runtime/util/text/Utf16.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/input/InputField.h"

#include <cstdint>

namespace OmbrelUI {

namespace {

// The code point at text[pos], with its byte length; a malformed byte stands for itself.
std::uint32_t CodePointAt(std::string_view text, size_t pos, size_t& length) {
    length = runtime::util::Utf16::SequenceLength(text, pos);
    const auto byte = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[pos + i])); };
    switch (length) {
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    default: return byte(0);
    }
}

// White space as the platform's text functions see it: the ASCII controls and space, and the
// Unicode space separators, line and paragraph separators.
bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string_view InputFieldAccessorBase::Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = 0;
    bool seenText = false;
    for (size_t pos = 0, length = 0; pos < text.size(); pos += length) {
        const std::uint32_t c = CodePointAt(text, pos, length);
        if (IsWhiteSpace(c)) continue;
        if (!seenText) begin = pos;
        seenText = true;
        end = pos + length;
    }
    return seenText ? text.substr(begin, end - begin) : std::string_view();
}

InputField* InputFieldAccessorBase::GetInputField() {
    if (InputField* set = inputField.Get()) return set;
    InputField* found = GetComponent<InputField>();
    if (found) inputField = found;
    return found;
}

void InputFieldAccessorBase::SetInputField(InputField* field) { inputField = field; }

std::string InputFieldAccessorBase::Input() {
    InputField* field = GetInputField();
    return field ? std::string(Trim(field->Text())) : std::string();
}

void InputFieldAccessorBase::SetInput(const std::string& value) {
    InputField* field = GetInputField();
    if (!field) return;
    field->SetText(value);
    if (UILabel* label = field->Label()) label->MarkAsChanged();
}

}  // namespace OmbrelUI
