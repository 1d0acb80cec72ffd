// UTF-8 decoding and encoding with UTF-16 unit counting.
#include "runtime/json/Utf16.h"

#include "engine/encoding/Encoding.h"

namespace VantrelModules::JSON {

// Walks UTF-8 text one code point at a time and derives UTF-16 counts and slices from that walk.
// The counting and slicing loops both advance through this decoder, so malformed bytes measure the
// same in each. A bad sequence gives U+FFFD and moves on by one byte only, so the bytes after it
// are decoded afresh. The position must be below the text's size on entry, since the lead byte is
// read unchecked.
char32_t DecodeCodePoint(std::string_view text, std::size_t& position) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    // C0, C1, stray continuation bytes and F5 upwards get length 0.
    int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? (lead < 0xF0 ? 3 : 0) : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || position + length > text.size()) {
        ++position;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits: for length 3 the mask is 0x7F >> 3 = 0x0F.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(position + i);
        if ((next & 0xC0) != 0x80) {
            ++position;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms and values past U+10FFFF are not text.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
        ++position;
        return 0xFFFD;
    }
    position += length;
    return cp;
}

void AppendCodePoint(std::string& out, char32_t cp) { engine::AppendUtf8Unchecked(out, cp); }

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) units += DecodeCodePoint(text, i) >= 0x10000 ? 2 : 1;
    return units;
}

std::string Utf16Substring(std::string_view text, std::size_t first, std::size_t count) {
    std::string out;
    std::size_t unit = 0;
    const std::size_t last = first + count;
    for (std::size_t i = 0; i < text.size() && unit < last;) {
        char32_t cp = DecodeCodePoint(text, i);
        if (cp >= 0x10000) {
            // For U+1F600 the offset is 0xF600, giving D83D here and DE00 below.
            char32_t high = 0xD800 + ((cp - 0x10000) >> 10);
            char32_t low = 0xDC00 + ((cp - 0x10000) & 0x3FF);
            if (unit >= first && unit + 1 < last) {
                AppendCodePoint(out, cp);
            } else if (unit >= first) {
                // Only the first half fits: first 0, count 1 on a pair.
                AppendCodePoint(out, high);
            } else if (unit + 1 >= first && unit + 1 < last) {
                // The slice starts inside the pair, as with first 1, count 1.
                AppendCodePoint(out, low);
            }
            unit += 2;
        } else {
            if (unit >= first) AppendCodePoint(out, cp);
            ++unit;
        }
    }
    return out;
}

} // namespace VantrelModules::JSON
