// Decoding of encoded image files (PNG) into a texture's RGBA32 pixels, and PNG encoding of a texture.
#pragma once

#include "engine/rendering/Material.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct ImageConversion {
    // Largest width or height accepted, so a hostile header cannot ask for gigabytes.
    static constexpr int kMaxDimension = 8192;

    // Decodes a PNG (grey, RGB, palette, grey + alpha, RGBA; 8-bit, and 1/2/4-bit grey and
    // palette; not interlaced) and resizes the texture to it. Anything else, including JPEG,
    // 16-bit or interlaced files and any damaged file, returns false and leaves the texture as it was.
    // markNonReadable clears the texture's isReadable flag after a successful decode.
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, bool markNonReadable = false);
    // The texture as an 8-bit RGBA PNG (top row first, as image files store it), through libpng.
    // Empty for a texture without pixels or one larger than kMaxDimension.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
};

}  // namespace engine
