// The fixed-advance face.
#include "engine/text/SyntheticFont.h"

namespace engine {

SyntheticFont::SyntheticFont(int fontSize) {
    SetName("SyntheticFont");
    SetFaceMetrics(fontSize, static_cast<float>(fontSize), 0.8f * fontSize);
}

bool SyntheticFont::Render(char16_t ch, int size, Rendered& out) {
    if (ch < 32 || ch == 127 || (ch >= 128 && ch < 160) || (ch >= 0xE000 && ch <= 0xF8FF)) return false;
    out = {};
    out.advance = size / 2;
    // Returning true with an empty box makes a space a held glyph with an advance, not a missing
    // character.
    if (ch == 32 || ch == 160) return true;
    // Size 20 gives descent 4, top 16 and a box 10 wide and 20 high.
    const int descent = size / 5;
    out.width = size / 2;
    out.height = size;
    out.left = 0;
    out.top = size - descent;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 255);
    return true;
}

}  // namespace engine
