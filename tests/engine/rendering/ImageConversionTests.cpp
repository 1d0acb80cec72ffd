// Tests of PNG decoding into textures, over tiny images encoded by the test itself.
#include "engine/rendering/ImageConversion.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::Color32;
using engine::ImageConversion;
using engine::Texture2D;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifts of 24, 16, 8 and 0 put the highest byte first, the order PNG uses for lengths, sizes and
// CRCs: 258 becomes 0, 0, 1, 2.
void PutBE32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the body alone, while the CRC covers the type and the body, so both are joined
// in one buffer before crc32 runs over it. The type must have four characters. An empty body still
// makes a chunk of 12 bytes: length, type and CRC.
void AppendChunk(Bytes& out, const std::string& type, const Bytes& body) {
    PutBE32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBE32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

Bytes Deflate(const Bytes& raw) {
    // compress reads size as the room available and writes back the length used. compressBound
    // gives the worst case, so the buffer is cut down afterwards; without that, unused bytes would
    // end up in the IDAT body.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    // An ASSERT can't stand here, because it returns without a value and this function returns
    // Bytes.
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// The defaults describe one 8-bit RGBA pixel, so a case names only what differs. Designated
// initialisers must follow the order of these fields. Nothing checks that the fields agree with
// each other, which lets the refusal cases describe impossible images.
struct PngSpec {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t bitDepth = 8;
    std::uint8_t colorType = 6;
    std::uint8_t interlace = 0;
    Bytes palette{};     // PLTE body, empty for none
    Bytes transparency{};  // tRNS body, empty for none
    Bytes scanlines{};   // rows with their filter byte
};

Bytes Header(const PngSpec& s) {
    Bytes ihdr;
    PutBE32(ihdr, s.width);
    PutBE32(ihdr, s.height);
    // The two fixed zeros are the compression and filter methods, the only ones PNG defines. With
    // the two sizes before them the body comes to 13 bytes.
    ihdr.insert(ihdr.end(), {s.bitDepth, s.colorType, 0, 0, s.interlace});
    return ihdr;
}

Bytes EncodePng(const PngSpec& s) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(out, "IHDR", Header(s));
    // PNG wants the palette before the transparency and both before the pixel data. An empty
    // vector leaves its chunk out altogether, which is how a palette image without a palette is
    // made.
    if (!s.palette.empty()) AppendChunk(out, "PLTE", s.palette);
    if (!s.transparency.empty()) AppendChunk(out, "tRNS", s.transparency);
    AppendChunk(out, "IDAT", Deflate(s.scanlines));
    AppendChunk(out, "IEND", {});
    return out;
}

// The texture counts rows from the bottom; these helpers speak of rows from the top as the file does.
Color32 TopPixel(const Texture2D& t, int x, int yFromTop) { return t.GetPixel(x, t.height() - 1 - yFromTop); }

// The height follows from the pixel count, so topDown must hold whole rows. With a width of 3,
// entry 5 is column 2 of the second row from the top. A failed ASSERT leaves only this helper and
// the calling test goes on, but no pixel is then read from a texture of the wrong size.
void ExpectPixels(const Texture2D& t, int width, const std::vector<Color32>& topDown) {
    ASSERT_EQ(t.width(), width);
    ASSERT_EQ(t.height(), static_cast<int>(topDown.size()) / width);
    for (std::size_t i = 0; i < topDown.size(); ++i) {
        const Color32 got = TopPixel(t, static_cast<int>(i) % width, static_cast<int>(i) / width);
        const Color32 want = topDown[i];
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
            << "pixel " << i << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
}

struct ColourCase {
    const char* name;
    PngSpec spec;
    int width;
    std::vector<Color32> expected;  // top row first
};

}  // namespace

TEST(ImageConversionTests, DecodesEachColourTypeTopRowLast) {
    // Samples under 8 bits are packed from the high bit down and each row starts on a new byte. In
    // the 1-bit case 0b10100000 gives 1, 0, 1 and five bits of padding. Grey samples are stretched
    // to the full range: in 0xF5 the 15 becomes 255 and the 5 becomes 5 * 17 = 85. A tRNS key for
    // grey or RGB takes two bytes a channel and clears the alpha of matching pixels only; palette
    // entries beyond the end of tRNS stay opaque.
    const std::vector<ColourCase> cases = {
        {"grey8", {.width = 2, .height = 2, .colorType = 0, .scanlines = {0, 0x00, 0xFF, 0, 0x80, 0x10}}, 2,
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 255}, {16, 16, 16, 255}}},
        {"grey8 keyed", {.width = 2, .height = 1, .colorType = 0, .transparency = {0, 0x10}, .scanlines = {0, 0x10, 0x11}}, 2,
         {{16, 16, 16, 0}, {17, 17, 17, 255}}},
        {"grey1 padded row", {.width = 3, .height = 2, .bitDepth = 1, .colorType = 0, .scanlines = {0, 0b10100000, 0, 0b01000000}}, 3,
         {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
        {"grey4", {.width = 2, .height = 1, .bitDepth = 4, .colorType = 0, .scanlines = {0, 0xF5}}, 2,
         {{255, 255, 255, 255}, {85, 85, 85, 255}}},
        {"rgb8 keyed", {.width = 2, .height = 1, .colorType = 2, .transparency = {0, 1, 0, 2, 0, 3}, .scanlines = {0, 1, 2, 3, 10, 20, 30}}, 2,
         {{1, 2, 3, 0}, {10, 20, 30, 255}}},
        {"palette8 partial tRNS", {.width = 3, .height = 1, .colorType = 3, .palette = {255, 0, 0, 0, 255, 0, 0, 0, 255}, .transparency = {0, 128}, .scanlines = {0, 0, 1, 2}}, 3,
         {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}}},
        {"palette2", {.width = 4, .height = 1, .bitDepth = 2, .colorType = 3, .palette = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}, .scanlines = {0, 0b00011011}}, 4,
         {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}}},
        {"palette4", {.width = 3, .height = 1, .bitDepth = 4, .colorType = 3, .palette = {9, 8, 7, 6, 5, 4}, .scanlines = {0, 0x10, 0x10}}, 3,
         {{6, 5, 4, 255}, {9, 8, 7, 255}, {6, 5, 4, 255}}},
        {"palette4 two padded rows keyed",
         {.width = 3, .height = 2, .bitDepth = 4, .colorType = 3, .palette = {10, 20, 30, 40, 50, 60, 70, 80, 90}, .transparency = {7},
          .scanlines = {0, 0x01, 0x20, 0, 0x21, 0x00}},
         3,
         {{10, 20, 30, 7}, {40, 50, 60, 255}, {70, 80, 90, 255}, {70, 80, 90, 255}, {40, 50, 60, 255}, {10, 20, 30, 7}}},
        {"grey alpha", {.width = 1, .height = 2, .colorType = 4, .scanlines = {0, 50, 60, 0, 70, 80}}, 1,
         {{50, 50, 50, 60}, {70, 70, 70, 80}}},
        {"rgba", {.width = 2, .height = 1, .colorType = 6, .scanlines = {0, 1, 2, 3, 4, 5, 6, 7, 8}}, 2,
         {{1, 2, 3, 4}, {5, 6, 7, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 1 x 1, so the size checked later has to come from the file.
        Texture2D texture(1, 1);
        ASSERT_TRUE(ImageConversion::LoadImage(texture, EncodePng(c.spec)));
        ExpectPixels(texture, c.width, c.expected);
    }
}

namespace {

// Forward filtering of RGBA rows, the encoder's side, so the decoder's inverse can be checked.
Bytes FilterRows(const Bytes& image, std::size_t rowBytes, std::uint8_t filter) {
    // Filters work on bytes, and the left neighbour is the same channel of the previous pixel,
    // four bytes back in 8-bit RGBA.
    const std::size_t bpp = 4;
    Bytes out;
    for (std::size_t start = 0; start < image.size(); start += rowBytes) {
        out.push_back(filter);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int x = image[start + i];
            // Neighbours left of the first pixel or above the first row count as 0. They are taken
            // from the unfiltered image, as the decoder will have restored them by the time it
            // needs them.
            const int a = i >= bpp ? image[start + i - bpp] : 0;
            const int b = start >= rowBytes ? image[start - rowBytes + i] : 0;
            const int c = (i >= bpp && start >= rowBytes) ? image[start - rowBytes + i - bpp] : 0;
            int predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                // The sum is taken in int, so it doesn't wrap before it is halved: 255 and 2 give
                // 128.
                case 3: predicted = (a + b) / 2; break;
                case 4: {
                    // Picks the neighbour closest to a + b - c, with ties going to a, then b. For
                    // a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and
                    // b is chosen.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default: break;
            }
            // Differences are kept modulo 256: 5 predicted as 10 is stored as 251, and adding 10
            // again wraps back to 5.
            out.push_back(static_cast<std::uint8_t>(x - predicted));
        }
    }
    return out;
}

}  // namespace

TEST(ImageConversionTests, UndoesEveryScanlineFilter) {
    // These must stay compile-time constants: the braces of PngSpec turn them into unsigned
    // fields, which would be a narrowing error for ordinary ints.
    const int width = 3, height = 3;
    Bytes image;
    std::vector<Color32> expected;
    for (int i = 0; i < width * height; ++i) {
        // Values that wrap and that make Paeth choose each neighbour somewhere in the picture.
        const Color32 c(static_cast<std::uint8_t>(i * 97 + 13), static_cast<std::uint8_t>(250 - i * 31), static_cast<std::uint8_t>(i * i * 7),
                        static_cast<std::uint8_t>(200 + i * 9));
        // The same pixels are kept twice, top row first: as bytes for the filter and as colours
        // for the comparison. Red at i = 3 is 304, which wraps to 48.
        image.insert(image.end(), {c.r, c.g, c.b, c.a});
        expected.push_back(c);
    }
    for (std::uint8_t filter = 0; filter <= 4; ++filter) {
        // The cast makes the trace print a number instead of a control character.
        SCOPED_TRACE(int(filter));
        Texture2D texture(1, 1);
        PngSpec spec{.width = width, .height = height, .colorType = 6, .scanlines = FilterRows(image, width * 4, filter)};
        ASSERT_TRUE(ImageConversion::LoadImage(texture, EncodePng(spec)));
        ExpectPixels(texture, width, expected);
    }
    // Filters may change from row to row.
    Bytes mixed = FilterRows(image, width * 4, 4);
    const Bytes up = FilterRows(image, width * 4, 2);
    // A filtered row is 1 + 3 * 4 = 13 bytes, so this replaces the whole middle row, filter byte
    // included, and the rows use filters 4, 2, 4. Rows can be swapped like this because each was
    // predicted from the unfiltered row above.
    std::copy(up.begin() + 13, up.begin() + 26, mixed.begin() + 13);
    Texture2D texture(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(texture, EncodePng({.width = width, .height = height, .colorType = 6, .scanlines = mixed})));
    ExpectPixels(texture, width, expected);
}

TEST(ImageConversionTests, RefusedFilesLeaveTheTextureAsItWas) {
    const PngSpec good{.width = 2, .height = 1, .colorType = 6, .scanlines = {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    const Bytes valid = EncodePng(good);

    Bytes badCrc = valid;
    // The body starts at byte 16, after the 8-byte signature and the chunk's length and type. The
    // stored CRC isn't updated, so it no longer matches.
    badCrc[8 + 8 + 5] ^= 0x01;  // a byte of the IHDR body
    Bytes badDataCrc = valid;
    // IEND takes the last 12 bytes and the IDAT CRC the 4 before them, so 6 back is still
    // compressed data, within the checksum that ends a zlib stream.
    badDataCrc[valid.size() - 12 - 6] ^= 0x40;  // inside the IDAT chunk
    Bytes unknownCritical = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(unknownCritical, "IHDR", Header(good));
    // A capital first letter marks a chunk as critical, meaning a decoder that doesn't know it may
    // not skip it. The CRC is correct, so the type is the only thing wrong.
    AppendChunk(unknownCritical, "ABCD", {1});
    AppendChunk(unknownCritical, "IDAT", Deflate(good.scanlines));
    AppendChunk(unknownCritical, "IEND", {});
    Bytes noEnd = valid;
    noEnd.resize(valid.size() - 12);
    // A header that claims the largest accepted size over a few bytes of data.
    Bytes hugeClaim = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The claim amounts to 8192 * 8192 * 4 = 268,435,456 bytes of pixels, against five bytes of
    // real data.
    AppendChunk(hugeClaim, "IHDR", Header({.width = 8192, .height = 8192, .colorType = 6}));
    AppendChunk(hugeClaim, "IDAT", Deflate({0, 0, 0, 0, 0}));
    AppendChunk(hugeClaim, "IEND", {});

    // Changes a copy of the good spec and encodes it afresh, so CRCs and compression are right and
    // the refusal must come from the change itself.
    auto with = [&](auto change) {
        PngSpec s = good;
        change(s);
        return EncodePng(s);
    };
    // The good row is 1 + 2 * 4 = 9 bytes. The interlaced and 16-bit cases alter only the header,
    // so those 9 bytes no longer fit: interlacing needs two passes of 5 bytes, and 16-bit samples
    // need 17. Both formats are accepted when the data matches, as a later test shows.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0}},
        {"bad header crc", badCrc},
        {"bad data crc", badDataCrc},
        {"truncated in signature", Bytes(valid.begin(), valid.begin() + 5)},
        {"truncated in header", Bytes(valid.begin(), valid.begin() + 20)},
        {"truncated in data", Bytes(valid.begin(), valid.end() - 20)},
        {"no end chunk", noEnd},
        {"unknown critical chunk", unknownCritical},
        {"width over the limit", with([](PngSpec& s) { s.width = 8193; })},
        {"height over the limit", with([](PngSpec& s) { s.height = 0x7FFFFFFF; })},
        {"zero width", with([](PngSpec& s) { s.width = 0; })},
        {"huge claim over little data", hugeClaim},
        {"interlaced", with([](PngSpec& s) { s.interlace = 1; })},
        {"16-bit", with([](PngSpec& s) { s.bitDepth = 16; })},
        {"bad depth for rgb", with([](PngSpec& s) { s.colorType = 2; s.bitDepth = 4; })},
        {"unknown colour type", with([](PngSpec& s) { s.colorType = 5; })},
        {"unknown filter", with([](PngSpec& s) { s.scanlines[0] = 5; })},
        {"too little pixel data", with([](PngSpec& s) { s.scanlines.pop_back(); })},
        {"too much pixel data", with([](PngSpec& s) { s.scanlines.push_back(0); })},
        {"palette missing", with([](PngSpec& s) { s.colorType = 3; s.scanlines = {0, 0, 0}; })},
        {"palette index out of range", with([](PngSpec& s) { s.colorType = 3; s.palette = {1, 2, 3}; s.scanlines = {0, 0, 1}; })},
        {"more alphas than palette entries", with([](PngSpec& s) { s.colorType = 3; s.palette = {1, 2, 3}; s.transparency = {1, 2}; s.scanlines = {0, 0, 0}; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D texture(2, 3);
        texture.SetPixel(1, 2, Color32(9, 8, 7, 6));
        const auto before = texture.pixels();
        // Asks for a non-readable texture, so the isReadable check below proves that a refused
        // file doesn't apply that request either.
        EXPECT_FALSE(ImageConversion::LoadImage(texture, c.bytes, true));
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.height(), 3);
        EXPECT_TRUE(texture.isReadable);
        ASSERT_EQ(texture.pixels().size(), before.size());
        EXPECT_EQ(texture.GetPixel(1, 2).r, 9);
    }
    // The unchanged file loads, so the refusals above aren't due to the base image.
    Texture2D texture(1, 1);
    EXPECT_TRUE(ImageConversion::LoadImage(texture, valid));
}

TEST(ImageConversionTests, MarkNonReadableOnlyOnSuccessAndAncillaryChunksSkipped) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const PngSpec spec{.width = 1, .height = 1, .colorType = 6};
    AppendChunk(png, "IHDR", Header(spec));
    // The small first letter marks this chunk as one a decoder may skip. Its body is a keyword, a
    // zero byte and the text.
    AppendChunk(png, "tEXt", {'a', 0, 'b'});
    AppendChunk(png, "IDAT", Deflate({0, 10, 20, 30, 40}));
    AppendChunk(png, "IEND", {});
    Texture2D readable(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(readable, png));
    EXPECT_TRUE(readable.isReadable);
    Texture2D locked(4, 4);
    ASSERT_TRUE(ImageConversion::LoadImage(locked, png, true));
    EXPECT_FALSE(locked.isReadable);
    // Reads pixels through GetPixel although the texture is marked non-readable, and checks that
    // it went from 4 x 4 to 1 x 1.
    ExpectPixels(locked, 1, {{10, 20, 30, 40}});
}

TEST(ImageConversionTests, SixteenBitAndInterlacedImagesDecode) {
    // 16-bit samples are scaled to 8 bits.
    Texture2D deep(1, 1);
    // Samples are two bytes, high byte first. 0x8080 becomes 128 and 0x1234 becomes 18, whether
    // one keeps the high byte or divides by 257 and rounds.
    ASSERT_TRUE(ImageConversion::LoadImage(
        deep, EncodePng({.width = 2, .height = 1, .bitDepth = 16, .colorType = 6,
                         .scanlines = {0, 0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00, 0x12, 0x34, 0x00, 0x00, 0xFF, 0xFF, 0x7F, 0x7F, 0x01, 0x01}})));
    ExpectPixels(deep, 2, {{255, 128, 0, 18}, {0, 255, 127, 1}});
    Texture2D grey(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(grey, EncodePng({.width = 1, .height = 1, .bitDepth = 16, .colorType = 0, .scanlines = {0, 0x40, 0x40}})));
    ExpectPixels(grey, 1, {{64, 64, 64, 255}});

    // A 3 x 3 grey image in its seven interlace passes (those with pixels: 1, 4, 5, 6, 7).
    const auto p = [](int x, int y) { return static_cast<std::uint8_t>(10 * y + x + 1); };
    // Each pass is a small image of its own, with a filter byte for every row. Passes 2 and 3
    // start at column 4 and row 4, outside this picture, so they add nothing, not even a filter
    // byte. That makes 9 pixels and 6 filter bytes. Each pixel has its own value, for instance 13
    // at (2, 1), so a misplaced one shows.
    const Bytes passes = {0, p(0, 0),                  // pass 1: (0, 0)
                          0, p(2, 0),                  // pass 4: (2, 0)
                          0, p(0, 2), p(2, 2),         // pass 5: row 2, columns 0 and 2
                          0, p(1, 0), 0, p(1, 2),      // pass 6: column 1 of rows 0 and 2
                          0, p(0, 1), p(1, 1), p(2, 1)};  // pass 7: row 1
    Texture2D interlaced(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(interlaced, EncodePng({.width = 3, .height = 3, .colorType = 0, .interlace = 1, .scanlines = passes})));
    std::vector<Color32> expected;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) expected.push_back({p(x, y), p(x, y), p(x, y), 255});
    ExpectPixels(interlaced, 3, expected);
}
