// PNG encoding of a texture's pixels through libpng, written to memory.
#include "engine/rendering/ImageConversion.h"

#include <png.h>

#include <csetjmp>

namespace engine {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports faults by longjmp; the encoder below owns nothing that needs unwinding then.
void RaiseError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture, PngEffort effort) {
    const int width = texture.width(), height = texture.height();
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return out;

    // Texture rows run from the bottom; image rows from the top. Read from the texture's own rows:
    // a call for each pixel, clamped, cost more than copying it.
    const auto w = static_cast<std::size_t>(width);
    const std::vector<Color32>& pixels = texture.pixels();
    if (pixels.size() != w * static_cast<std::size_t>(height)) return out;
    std::vector<std::uint8_t> rows(w * static_cast<std::size_t>(height) * 4);
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * w * 4;
        rowPointers[static_cast<std::size_t>(y)] = row;
        const Color32* source = pixels.data() + static_cast<std::size_t>(height - 1 - y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            row[4 * x + 0] = source[x].r;
            row[4 * x + 1] = source[x].g;
            row[4 * x + 2] = source[x].b;
            row[4 * x + 3] = source[x].a;
        }
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, RaiseError, IgnoreWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (effort == PngEffort::Fast) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace engine
