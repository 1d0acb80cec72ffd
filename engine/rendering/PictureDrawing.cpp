/*
 * Draws flat shapes by writing single pixels into a texture. The fills clip their loops to the
 * texture first, so shapes may hang over its edges. Bubble layers three circles, with Mix deriving
 * the rim and highlight shades from one colour.
 */
#include "engine/rendering/PictureDrawing.h"

#include <algorithm>
#include <cmath>

namespace engine::drawing {

Color32 Mix(Color32 from, Color32 to, float t) {
    // Works in int, so falling channels are fine: 200 towards 100 at 0.35 gives 165.
    const auto lerp = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
    return Color32{lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), 255};
}

void FillRect(Texture2D& texture, int x, int y, int width, int height, Color32 color) {
    // Both ends are exclusive: x = -3 with width 5 fills columns 0 and 1.
    const int right = std::min(x + width, texture.width()), top = std::min(y + height, texture.height());
    for (int row = std::max(y, 0); row < top; ++row)
        for (int column = std::max(x, 0); column < right; ++column) texture.SetPixel(column, row, color);
}

// Bounds are inclusive, so radius 0 sets one pixel and a negative radius none.
void FillCircle(Texture2D& texture, int cx, int cy, int radius, Color32 color) {
    for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, texture.height() - 1); ++y)
        for (int x = std::max(cx - radius, 0); x <= std::min(cx + radius, texture.width() - 1); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) texture.SetPixel(x, y, color);
}

// Order matters, as each circle covers the last. Radius 12 leaves a 2-pixel rim and a spot of
// radius 3, offset by 4 each way.
void Bubble(Texture2D& texture, int cx, int cy, int radius, Color32 color) {
    FillCircle(texture, cx, cy, radius, Mix(color, Color32{0, 0, 0, 255}, 0.35f));
    FillCircle(texture, cx, cy, radius - 2, color);
    FillCircle(texture, cx - radius / 3, cy + radius / 3, radius / 4, Mix(color, Color32{255, 255, 255, 255}, 0.7f));
}

}  // namespace engine::drawing
