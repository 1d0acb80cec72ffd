// UIMath: texture-coordinate, hexadecimal and packed-colour conversions shared by sprites, fonts and markup.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>

namespace OmbrelUI {

struct UIMath {
    // A pixel rectangle measured from the texture's top-left to uvs from its bottom-left;
    // unchanged for a texture without width or height.
    static engine::Rect ConvertToTexCoords(const engine::Rect& rect, int width, int height);
    // The inverse; `round` rounds halves to even.
    static engine::Rect ConvertToPixels(const engine::Rect& rect, int width, int height, bool round);
    // Characters that are not hexadecimal digits read as 15.
    static int HexToDecimal(char ch);
    // The low 24 bits as six upper-case digits.
    static std::string DecimalToHex(int num);
    // red << 24 | green << 16 | blue << 8 | alpha.
    static std::int32_t ColorToInt(engine::Color color);
};

}  // namespace OmbrelUI
