// UTF-8 and UTF-16 conversions for the text widgets.
#include "ui/toolkit/text/labels/Utf16Text.h"

#include "engine/encoding/Encoding.h"

namespace OmbrelUI::Utf16Text {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at text[pos] and its byte length; malformed, overlong or surrogate sequences
// give U+FFFD for one byte.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t& length) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t need = 0;
    char32_t cp = 0, min = 0;
    if ((lead & 0xE0) == 0xC0) need = 1, cp = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) need = 2, cp = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) need = 3, cp = lead & 0x07, min = 0x10000;
    else return kReplacement;
    if (pos + need >= text.size()) return kReplacement;
    for (std::size_t i = 1; i <= need; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) return kReplacement;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    length = need + 1;
    return cp;
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

void Append(std::u16string& out, std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t length = 1;
        const char32_t cp = Decode(utf8, pos, length);
        pos += length;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    Append(out, utf8);
    return out;
}

std::string ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
            engine::AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            // A lone surrogate has no UTF-8 form: it becomes U+FFFD.
            engine::AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string_view Prefix(std::u16string_view text, std::size_t units) {
    if (units >= text.size()) return text;
    if (units > 0 && IsHigh(text[units - 1]) && IsLow(text[units])) --units;
    return text.substr(0, units);
}

}  // namespace OmbrelUI::Utf16Text
