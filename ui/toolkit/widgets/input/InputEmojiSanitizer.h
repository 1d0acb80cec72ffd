// InputEmojiSanitizer: strips the characters outside the Basic Multilingual Plane from the field's text.
#pragma once

#include "ui/toolkit/widgets/input/InputSanitizer.h"

#include <string_view>

namespace OmbrelUI {

// Removes every character outside the Basic Multilingual Plane (most emoji), which the game's
// peers and fonts do not take; the text is stored trimmed.
class InputEmojiSanitizer : public InputSanitizer {
public:
    static constexpr std::string_view ClassName = "InputEmojiSanitizer";
    void Sanitize() override;
};

}  // namespace OmbrelUI
