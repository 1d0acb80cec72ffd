// Decoding of PNG files into a texture's RGBA32 pixels and PNG encoding of a texture, both through libpng.
#pragma once

#include "engine/rendering/Material.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// How hard the PNG encoder works at making the file small: Compact tries libpng's every row filter
// and zlib's default level; Fast writes the rows unfiltered at zlib's fastest level, about a quarter
// of the work for a larger file, and reads back faster too (no rows to unfilter). The
// pixels read back are the same either way.
enum class PngEffort { Compact, Fast };

struct ImageConversion {
    // Largest width or height accepted, so a hostile header cannot ask for gigabytes.
    static constexpr int kMaxDimension = 8192;

    // Decodes a PNG through libpng (every colour type and bit depth, interlaced or not; 16-bit
    // samples are scaled to 8) and resizes the texture to it. Anything else, including JPEG, and
    // any damaged or truncated file returns false and leaves the texture as it was. A header
    // over kMaxDimension, or claiming more pixels than the file's bytes could inflate to, is
    // refused before the pixels are allocated.
    // markNonReadable clears the texture's isReadable flag after a successful decode.
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, bool markNonReadable = false);
    // The texture as an 8-bit RGBA PNG (top row first, as image files store it), through libpng.
    // Empty for a texture without pixels or one larger than kMaxDimension.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture, PngEffort effort = PngEffort::Compact);
};

// A decoded image's pixels kept beside the file bytes they came from: the same bytes give the same
// pixels, so a cache hands them to a texture again without a decode.
struct DecodedImage {
    DecodedImage(std::vector<std::uint8_t> fileBytes, const Texture2D& decoded)
        : bytes(std::move(fileBytes)), width(decoded.width()), height(decoded.height()), pixels(decoded.pixels()) {}
    void ApplyTo(Texture2D& texture) const { texture.Reinitialize(width, height, pixels); }

    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

}  // namespace engine
