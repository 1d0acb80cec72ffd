// Hex, Base64 and UUID text forms.
#include "engine/encoding/Encoding.h"

namespace engine {

namespace {
// Converts bytes to hex and Base64 text and back, writes code points as UTF-8 and formats 16 drawn
// bytes as a UUID. The encoders index the digit tables with 4 or 6 bits at a time; the decoders go
// back through HexValue and Base64Value, whose -1 makes the whole decode return nullopt and no
// partial result. No state is kept between calls, so a UUID is only as random as the caller's
// nextByte.
constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";
// A character's position is its 6-bit value, so the order must agree with the offsets 0, 26, 52,
// 62 and 63 in Base64Value.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Encoding::ToHex(const Bytes& bytes, bool upperCase) {
    // Each digit written into place: every signed entry and every signed request writes digests,
    // and a push per digit cost several times the rest.
    const char* digits = upperCase ? kUpperHex : kLowerHex;
    std::string out(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // High four bits first: 0x2F gives '2', then 'f'.
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

std::optional<Bytes> Encoding::FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        // Tested before the digits are combined, since a -1 would otherwise blend into an ordinary
        // byte value.
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

std::string Encoding::Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the casts to std::uint8_t a negative char would spread its sign bits over the
        // other bytes of the group.
        std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(kBase64[(v >> 6) & 63]);
        out.push_back(kBase64[v & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits fill one character and part of a second, whose low four bits stay zero: "M"
        // (0x4D) gives indices 19 and 16, so "TQ==".
        std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(kBase64[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Encoding::Base64Encode(const Bytes& bytes) {
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Bytes> Encoding::Base64Decode(std::string_view text) {
    // Padding is required: "TQ" is refused although "TQ==" decodes. Empty text passes and gives
    // empty bytes.
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // '=' counts as padding only at the end of the last group. Anywhere else it reaches
        // Base64Value, which returns -1, so "T=Q=" fails.
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            int value;
            if (k >= 4 - pad) {
                // A zero still shifts v by six bits, so the group always fills 24 and the byte
                // positions below hold.
                value = 0;
            } else {
                value = Base64Value(c);
                if (value < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // Each '=' drops one byte from the end: "TWFu" gives three bytes, "TWE=" two and "TQ=="
        // one.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Surrogates and numbers above U+10FFFF have no valid UTF-8 form, so the replacement character
    // is written instead.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    AppendUtf8Unchecked(out, cp);
}

// The caller must pass a valid code point; a surrogate would come out as three bytes that are not
// valid UTF-8.
void AppendUtf8Unchecked(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Five high bits go after the 110 marker and six after the 10 marker: U+00E9 becomes 0xC3
        // 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Split into 4, 6 and 6 bits: U+20AC becomes 0xE2 0x82 0xAC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string NewUuidV4(const std::function<std::uint8_t()>& nextByte) {
    std::uint8_t b[16];
    for (auto& x : b) x = nextByte();
    // Must follow the draw, as it overwrites drawn bits: 0xFF becomes 0x4F, so the third group
    // starts with 4.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // Written into place: every count package and session takes one, and the pieces joined by
    // substrings cost more than drawing the bytes.
    std::string out(36, '-');
    std::size_t at = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        // The dashes are already in place from the fill, so skipping is enough: 32 digits and 4
        // skips end at 36.
        if (i == 4 || i == 6 || i == 8 || i == 10) ++at;  // past a dash
        out[at++] = kLowerHex[b[i] >> 4];
        out[at++] = kLowerHex[b[i] & 15];
    }
    return out;
}

}  // namespace engine
