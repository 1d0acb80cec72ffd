// WordWrapCalculator: breaks a text into lines no wider than an area, at spaces, after hyphens, or
// inside a word that is wider than the area by itself.
#pragma once

#include "ui/toolkit/text/UIFont.h"

#include <string>
#include <string_view>

namespace OmbrelUI {

// Widths are the provider's advances at `textSize`. Carriage returns are dropped; a line feed
// starts a new line and forgets earlier break points. The text and the provider must outlive the
// calculator; `result` is reused by every call, so one calculator wraps many times without
// allocating once its buffer is large enough.
class WordWrapCalculator {
public:
    static constexpr std::size_t kResultCapacity = 1024;

    WordWrapCalculator(std::u16string_view text, float areaWidth, float textSize, IGlyphAdvanceProvider& glyphAdvanceProvider);
    // Re-aims the calculator at another text, width or size.
    void Set(std::u16string_view text, float areaWidth, float textSize);
    const std::u16string& WordWrapText();

    std::u16string result;

private:
    std::u16string_view text;
    float areaWidth;
    float textSize;
    IGlyphAdvanceProvider* glyphAdvanceProvider;
    int currentIndex = 0;
    char16_t currentCharacter = 0;
    float cursorX = 0;
    int lastSpaceIndex = -1;
    int lastDashIndex = -1;
    float wordWidth = 0;
    bool isCurrentCharacterSpace = false;
    bool isCurrentCharacterDash = false;
};

}  // namespace OmbrelUI
