// PNG decoding: chunk reading with CRC checks, zlib inflate, scanline unfiltering and colour conversion.
#include "engine/rendering/ImageConversion.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBE32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

struct Header {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
};

int Channels(int colorType) {
    switch (colorType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

bool SupportedDepth(int colorType, int bitDepth) {
    if (colorType == 0 || colorType == 3) return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    return (colorType == 2 || colorType == 4 || colorType == 6) && bitDepth == 8;
}

struct Decoded {
    Header header;
    std::vector<std::uint8_t> palette;    // RGB triples
    std::vector<std::uint8_t> paletteAlpha;
    std::optional<std::array<std::uint8_t, 3>> colorKey;  // grey (first) or RGB value drawn transparent
    std::vector<std::uint8_t> idat;
};

// Walks the chunks; false for anything malformed or unsupported.
bool ReadChunks(std::span<const std::uint8_t> data, Decoded& out) {
    if (data.size() < kSignature.size() || std::memcmp(data.data(), kSignature.data(), kSignature.size()) != 0) return false;
    std::size_t pos = kSignature.size();
    bool haveHeader = false;
    bool haveData = false;
    bool dataEnded = false;
    while (true) {
        if (data.size() - pos < 12) return false;  // truncated: no room for a chunk, so no IEND
        const std::uint32_t length = ReadBE32(data.data() + pos);
        if (length > 0x7FFFFFFFu || length > data.size() - pos - 12) return false;
        const std::uint8_t* type = data.data() + pos + 4;
        const std::uint8_t* body = type + 4;
        const std::uint32_t storedCrc = ReadBE32(body + length);
        const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4)));
        if (crc != storedCrc) return false;
        pos += 12 + length;

        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (!haveHeader) {
            if (!is("IHDR") || length != 13) return false;
            Header& h = out.header;
            const std::uint32_t w = ReadBE32(body);
            const std::uint32_t hgt = ReadBE32(body + 4);
            if (w == 0 || hgt == 0 || w > ImageConversion::kMaxDimension || hgt > ImageConversion::kMaxDimension) return false;
            h.width = static_cast<int>(w);
            h.height = static_cast<int>(hgt);
            h.bitDepth = body[8];
            h.colorType = body[9];
            // Compression and filter method 0 are the only ones defined; interlaced files are refused.
            if (body[10] != 0 || body[11] != 0 || body[12] != 0) return false;
            if (!SupportedDepth(h.colorType, h.bitDepth)) return false;
            haveHeader = true;
            continue;
        }
        if (is("IHDR")) return false;
        if (is("PLTE")) {
            if (haveData || length == 0 || length % 3 != 0 || length / 3 > 256) return false;
            out.palette.assign(body, body + length);
        } else if (is("tRNS")) {
            if (haveData) return false;
            const int ct = out.header.colorType;
            if (ct == 3) {
                if (length > out.palette.size() / 3) return false;
                out.paletteAlpha.assign(body, body + length);
            } else if (ct == 0 && length == 2) {
                out.colorKey = std::array<std::uint8_t, 3>{body[1], 0, 0};
                // An 8-bit-or-less key with a high byte set can match no sample.
                if (body[0] != 0) out.colorKey.reset();
            } else if (ct == 2 && length == 6) {
                if (body[0] == 0 && body[2] == 0 && body[4] == 0) out.colorKey = std::array<std::uint8_t, 3>{body[1], body[3], body[5]};
            } else {
                return false;
            }
        } else if (is("IDAT")) {
            if (dataEnded) return false;  // IDAT chunks must be consecutive
            haveData = true;
            out.idat.insert(out.idat.end(), body, body + length);
        } else if (is("IEND")) {
            if (!haveData) return false;
            if (out.header.colorType == 3 && out.palette.empty()) return false;
            return true;
        } else if ((type[0] & 0x20) == 0) {
            return false;  // an unknown critical chunk means we cannot decode the image correctly
        }
        if (haveData && !is("IDAT")) dataEnded = true;
    }
}

// Inflates into exactly `expected` bytes; false if the stream is damaged, shorter or longer.
bool Inflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, std::size_t expected) {
    out.assign(expected, 0);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(expected);
    const int result = inflate(&zs, Z_FINISH);
    const bool ok = result == Z_STREAM_END && zs.avail_out == 0;
    inflateEnd(&zs);
    return ok;
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    if (pb <= pc) return static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(c);
}

// Undoes the per-row filters in place; rows end up packed without their filter byte.
bool Unfilter(std::vector<std::uint8_t>& raw, std::size_t rowBytes, int height, std::size_t bpp) {
    std::vector<std::uint8_t> prior(rowBytes, 0);
    std::size_t write = 0;
    for (int y = 0; y < height; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * (rowBytes + 1);
        const std::uint8_t filter = raw[start];
        std::uint8_t* row = raw.data() + start + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prior[i];
            const int c = i >= bpp ? prior[i - bpp] : 0;
            switch (filter) {
                case 0: break;
                case 1: row[i] = static_cast<std::uint8_t>(row[i] + a); break;
                case 2: row[i] = static_cast<std::uint8_t>(row[i] + b); break;
                case 3: row[i] = static_cast<std::uint8_t>(row[i] + ((a + b) >> 1)); break;
                case 4: row[i] = static_cast<std::uint8_t>(row[i] + Paeth(a, b, c)); break;
                default: return false;
            }
        }
        std::memcpy(prior.data(), row, rowBytes);
        std::memmove(raw.data() + write, row, rowBytes);
        write += rowBytes;
    }
    raw.resize(write);
    return true;
}

// Sample x of a packed row of bit depth below 8, scaled up to 0..255 for grey.
int PackedSample(const std::uint8_t* row, int x, int bitDepth) {
    const int perByte = 8 / bitDepth;
    const int shift = 8 - bitDepth * (x % perByte + 1);
    return (row[x / perByte] >> shift) & ((1 << bitDepth) - 1);
}

bool ToPixels(const Decoded& d, const std::vector<std::uint8_t>& rows, std::size_t rowBytes, std::vector<Color32>& pixels) {
    const Header& h = d.header;
    pixels.resize(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height));
    const std::size_t paletteSize = d.palette.size() / 3;
    for (int y = 0; y < h.height; ++y) {
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * rowBytes;
        // The file stores rows from the top; the texture from the bottom.
        Color32* out = pixels.data() + static_cast<std::size_t>(h.height - 1 - y) * h.width;
        for (int x = 0; x < h.width; ++x) {
            Color32 c;
            switch (h.colorType) {
                case 0: {
                    const int raw = h.bitDepth == 8 ? row[x] : PackedSample(row, x, h.bitDepth);
                    const auto v = static_cast<std::uint8_t>(raw * 255 / ((1 << h.bitDepth) - 1));
                    const bool keyed = d.colorKey && (*d.colorKey)[0] == raw;
                    c = Color32(v, v, v, keyed ? 0 : 255);
                    break;
                }
                case 2: {
                    const std::uint8_t* p = row + x * 3;
                    const bool keyed = d.colorKey && (*d.colorKey)[0] == p[0] && (*d.colorKey)[1] == p[1] && (*d.colorKey)[2] == p[2];
                    c = Color32(p[0], p[1], p[2], keyed ? 0 : 255);
                    break;
                }
                case 3: {
                    const int index = h.bitDepth == 8 ? row[x] : PackedSample(row, x, h.bitDepth);
                    if (static_cast<std::size_t>(index) >= paletteSize) return false;
                    const std::uint8_t* p = d.palette.data() + index * 3;
                    const std::uint8_t alpha = static_cast<std::size_t>(index) < d.paletteAlpha.size() ? d.paletteAlpha[index] : 255;
                    c = Color32(p[0], p[1], p[2], alpha);
                    break;
                }
                case 4: c = Color32(row[x * 2], row[x * 2], row[x * 2], row[x * 2 + 1]); break;
                case 6: c = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]); break;
                default: return false;
            }
            out[x] = c;
        }
    }
    return true;
}

}  // namespace

bool ImageConversion::LoadImage(Texture2D& texture, std::span<const std::uint8_t> data, bool markNonReadable) {
    Decoded d;
    if (!ReadChunks(data, d)) return false;
    const Header& h = d.header;
    const std::size_t bitsPerPixel = static_cast<std::size_t>(Channels(h.colorType)) * h.bitDepth;
    const std::size_t rowBytes = (static_cast<std::size_t>(h.width) * bitsPerPixel + 7) / 8;
    const std::size_t bpp = bitsPerPixel < 8 ? 1 : bitsPerPixel / 8;
    const std::size_t expected = (rowBytes + 1) * static_cast<std::size_t>(h.height);
    // Deflate cannot expand beyond about 1032:1, so a header claiming more than the data could hold
    // is refused before its buffer is allocated.
    if (expected / 1032 > d.idat.size() + 64) return false;
    std::vector<std::uint8_t> raw;
    if (!Inflate(d.idat, raw, expected)) return false;
    if (!Unfilter(raw, rowBytes, h.height, bpp)) return false;
    std::vector<Color32> pixels;
    if (!ToPixels(d, raw, rowBytes, pixels)) return false;
    if (!texture.Reinitialize(h.width, h.height, std::move(pixels))) return false;
    if (markNonReadable) texture.isReadable = false;
    return true;
}

}  // namespace engine
