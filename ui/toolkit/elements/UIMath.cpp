// Texture-coordinate and colour conversions.
#include "ui/toolkit/elements/UIMath.h"

#include <cmath>

namespace OmbrelUI {

using engine::Rect;

// Converts rectangles between pixels and uvs, reads and writes hexadecimal digits, and packs
// colours into integers. The methods keep no state and do not call each other. Both rectangle
// conversions flip the vertical axis, which swaps its ends: in a texture 128 high, pixel rows 0 to
// 32 become v 0.75 to 1.
Rect UIMath::ConvertToTexCoords(const Rect& rect, int width, int height) {
    if (width == 0 || height == 0) return rect;
    float w = float(width), h = float(height);
    return Rect::MinMaxRect(rect.xMin() / w, 1.0f - rect.yMax() / h, rect.xMax() / w, 1.0f - rect.yMin() / h);
}

Rect UIMath::ConvertToPixels(const Rect& rect, int width, int height, bool round) {
    float w = float(width), h = float(height);
    float xMin = rect.xMin() * w, xMax = rect.xMax() * w;
    float yMin = (1.0f - rect.yMax()) * h, yMax = (1.0f - rect.yMin()) * h;
    if (round) {
        // Edges are rounded rather than the size, so rectangles that share an edge still share it
        // afterwards.
        xMin = std::nearbyint(xMin);
        xMax = std::nearbyint(xMax);
        yMin = std::nearbyint(yMin);
        yMax = std::nearbyint(yMax);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

int UIMath::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return 15;
}

std::string UIMath::DecimalToHex(int num) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The unsigned mask also gives negative numbers six digits: -1 becomes FFFFFF.
    std::uint32_t value = static_cast<std::uint32_t>(num) & 0xFFFFFFu;
    std::string out(6, '0');
    // Filled from the last place backwards, so leading zeros stay: 255 gives 0000FF.
    for (int i = 5; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return out;
}

std::int32_t UIMath::ColorToInt(engine::Color color) {
    auto channel = [](float v) {
        // Out-of-range channels are clamped so they cannot spill into their neighbours' bits.
        long c = static_cast<long>(std::nearbyint(v * 255.0f));
        return static_cast<std::uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
    };
    // Opaque red packs to 0xFF0000FF, which is negative once signed.
    std::uint32_t packed = channel(color.r) << 24 | channel(color.g) << 16 | channel(color.b) << 8 | channel(color.a);
    return static_cast<std::int32_t>(packed);
}

}  // namespace OmbrelUI
