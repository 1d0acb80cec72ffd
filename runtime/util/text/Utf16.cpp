// UTF-16 unit counting over UTF-8 text.
#include "runtime/util/text/Utf16.h"

namespace runtime::util::Utf16 {

// The position must be inside the text. A bad lead byte, a sequence cut off by the end or a wrong
// continuation byte counts as length 1, so the loops below move forward on malformed input.
size_t SequenceLength(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (pos + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    return length;
}

size_t Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = SequenceLength(text, pos);
        // Four-byte sequences encode characters above U+FFFF, which take a surrogate pair in
        // UTF-16.
        units += length == 4 ? 2 : 1;
        pos += length;
    }
    return units;
}

std::string_view Prefix(std::string_view text, size_t units) {
    size_t used = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = SequenceLength(text, pos);
        const size_t cost = length == 4 ? 2 : 1;
        // Stops before a character that would not fit whole: one unit of a text starting with an
        // emoji gives an empty prefix.
        if (used + cost > units) break;
        used += cost;
        pos += length;
    }
    return text.substr(0, pos);
}

}  // namespace runtime::util::Utf16
