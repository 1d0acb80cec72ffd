// Word wrapping: the break rules in their order of preference.
#include "ui/toolkit/text/WordWrapCalculator.h"

namespace OmbrelUI {

WordWrapCalculator::WordWrapCalculator(std::u16string_view text_, float areaWidth_, float textSize_, IGlyphAdvanceProvider& provider)
    : text(text_), areaWidth(areaWidth_), textSize(textSize_), glyphAdvanceProvider(&provider) {
    result.reserve(kResultCapacity);
}

// Takes effect at the next WordWrapText; until then `result` keeps the previous wrapping.
void WordWrapCalculator::Set(std::u16string_view text_, float areaWidth_, float textSize_) {
    text = text_;
    areaWidth = areaWidth_;
    textSize = textSize_;
}

// The returned reference is to `result`, so the next call overwrites it. Break points are indices
// into `result`, not `text`, since dropped and inserted characters shift the two apart.
const std::u16string& WordWrapCalculator::WordWrapText() {
    result.clear();
    currentIndex = 0;
    cursorX = 0;
    lastSpaceIndex = -1;
    lastDashIndex = -1;
    wordWidth = 0;
    for (; currentIndex < static_cast<int>(text.size()); ++currentIndex) {
        currentCharacter = text[static_cast<std::size_t>(currentIndex)];
        const char16_t c = currentCharacter;
        if (c == u'\r') continue;
        if (c == u'\n') {
            result.push_back(c);
            cursorX = 0;
            wordWidth = 0;
            lastSpaceIndex = -1;
            lastDashIndex = -1;
            continue;
        }
        isCurrentCharacterSpace = c == u' ';
        isCurrentCharacterDash = c == u'-';
        if (isCurrentCharacterSpace) {
            lastSpaceIndex = static_cast<int>(result.size());
            wordWidth = 0;
        }
        if (isCurrentCharacterDash) {
            lastDashIndex = static_cast<int>(result.size());
            wordWidth = 0;
        }
        const float a = glyphAdvanceProvider->GetWidth(c, textSize);
        // The first character is placed even if it is wider than the area, which avoids an empty
        // line at the start.
        if (cursorX + a > areaWidth && !result.empty()) {
            // Tested before lastSpaceIndex, which already points one past the end of `result` for
            // this space.
            if (isCurrentCharacterSpace) {
                // The overflowing space itself becomes the break.
                result.push_back(u'\n');
                cursorX = 0;
                wordWidth = 0;
            } else if (lastSpaceIndex >= 0) {
                // With an area of 5 and advances of 1, "ab cdef" overflows at "e": the space turns
                // into the break and the cursor becomes 2 + 1 = 3.
                result[static_cast<std::size_t>(lastSpaceIndex)] = u'\n';
                result.push_back(c);
                cursorX = wordWidth + a;
            } else if (isCurrentCharacterDash) {
                // lastDashIndex was just set to the end of `result`, so the insertion in the next
                // branch would be out of range for this hyphen.
                result.append(u"-\n");
                cursorX = 0;
                wordWidth = 0;
            } else if (lastDashIndex >= 0) {
                // "ab-cdef" under the same widths overflows at "e" and becomes "ab-", then "cde".
                result.insert(static_cast<std::size_t>(lastDashIndex) + 1, 1, u'\n');
                result.push_back(c);
                // The hyphen was counted toward the word that now starts the line.
                cursorX = wordWidth + a - glyphAdvanceProvider->GetWidth(u'-', textSize);
            } else {
                result.push_back(u'\n');
                result.push_back(c);
                cursorX = a;
                wordWidth = a;
            }
            lastSpaceIndex = -1;
            lastDashIndex = -1;
        } else {
            cursorX += a;
            // A space's advance is left out because the space disappears when it becomes a break.
            if (!isCurrentCharacterSpace) wordWidth += a;
            result.push_back(c);
        }
    }
    return result;
}

}  // namespace OmbrelUI
