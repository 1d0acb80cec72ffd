// PNG decoding through libpng, from memory, into a texture's RGBA32 pixels.
#include "engine/rendering/ImageConversion.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {
namespace {

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->pos) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
}

// libpng reports faults by longjmp; Decode below keeps everything that needs unwinding in its
// caller's frame, so the jump skips no destructor.
void RaiseError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng writes each row's RGBA bytes straight into the texture's pixels.
static_assert(sizeof(Color32) == 4 && alignof(Color32) == 1, "Color32 must be four packed RGBA bytes");

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;        // bottom row first, as the texture keeps them
    std::vector<std::uint8_t> indices;  // a palette image's, top row first
    std::vector<png_bytep> rows;        // top row first, as the file stores them
};

// Plain locals only between setjmp and the jump.
bool Decode(std::span<const std::uint8_t> data, Image& image) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, RaiseError, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = info ? png_create_info_struct(png) : nullptr;
    if (!info || !endInfo) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    MemoryReader reader{data.data(), data.size(), 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    // What libpng would only warn about (a tRNS chunk longer than the palette, an index beyond the
    // palette, image data left over) is a damaged file here.
    png_set_benign_errors(png, 0);
    png_set_check_for_invalid_index(png, 1);
    png_set_user_limits(png, ImageConversion::kMaxDimension, ImageConversion::kMaxDimension);
    png_set_chunk_malloc_max(png, 8u << 20);
    // Every chunk's CRC is checked, the image data's too, so a file damaged on its way is refused
    // without the deflate stream's own Adler-32 over the inflated bytes: half the cost of inflating.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    // Deflate cannot expand beyond about 1032:1, so a header claiming more pixels than the file could
    // hold is refused before their buffer is allocated.
    const std::size_t channels = png_get_channels(png, info);
    const std::size_t rawBytes = (static_cast<std::size_t>(width) * channels * static_cast<std::size_t>(bitDepth) + 7) / 8 * height + height;
    if (rawBytes / 1032 > data.size() + 64) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }

    // Palette images are read as indices and looked up here, so that an index beyond the palette
    // is refused (libpng would draw it black).
    const bool palette = colorType == PNG_COLOR_TYPE_PALETTE;
    const std::size_t outChannels = palette ? 1 : 4;
    if (palette) {
        png_set_packing(png);
    } else {
        png_set_expand(png);  // grey below 8 bits to 8, tRNS to alpha
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * outChannels) {
        png_destroy_read_struct(&png, &info, &endInfo);
        return false;
    }

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    image.rows.resize(height);
    // The file's top row is the texture's last: each row is decoded into its place, with no copy after.
    if (palette) image.indices.resize(static_cast<std::size_t>(width) * height);
    for (png_uint_32 y = 0; y < height; ++y) {
        image.rows[y] = palette ? image.indices.data() + static_cast<std::size_t>(y) * width
                                : reinterpret_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * width);
    }
    png_read_image(png, image.rows.data());
    if (palette) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_color_16p unused = nullptr;
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alphaCount, &unused);
        for (png_uint_32 y = 0; y < height; ++y) {
            const png_bytep in = image.rows[y];
            Color32* out = image.pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
            for (png_uint_32 x = 0; x < width; ++x) {
                const int index = in[x];
                if (!entries || index >= count) {
                    png_destroy_read_struct(&png, &info, &endInfo);
                    return false;
                }
                out[x] = Color32(entries[index].red, entries[index].green, entries[index].blue,
                                 alphas && index < alphaCount ? alphas[index] : 255);
            }
        }
    }
    // Reads to IEND, so a file cut short or with a damaged tail is refused too.
    png_read_end(png, endInfo);
    png_destroy_read_struct(&png, &info, &endInfo);
    return true;
}

}  // namespace

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, bool markNonReadable) {
    Image image;
    if (!Decode(data, image)) return false;
    if (!texture.Reinitialize(image.width, image.height, std::move(image.pixels))) return false;
    if (markNonReadable) texture.isReadable = false;
    return true;
}

}  // namespace engine
