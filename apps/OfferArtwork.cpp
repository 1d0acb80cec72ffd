/*
 * Paints two small textures pixel by pixel from fixed coordinates and colours, with no input or
 * shared state. Both are built back to front, since later shapes cover earlier ones: background
 * first, then the gold-rimmed badge, then bubbles.
 */
#include "apps/OfferArtwork.h"

#include "engine/rendering/PictureDrawing.h"

namespace apps {

namespace {

using engine::Color32;
using engine::drawing::Bubble;
using engine::drawing::FillCircle;
using engine::drawing::FillRect;
using engine::drawing::Mix;

constexpr Color32 kGold{242, 193, 78, 255};
constexpr Color32 kBadgeRed{214, 58, 58, 255};

void Badge(engine::Texture2D& texture, int cx, int cy, int radius) {
    // The gold disc must come first: the red one, 3 pixels smaller in radius, leaves it showing as
    // a ring.
    FillCircle(texture, cx, cy, radius, kGold);
    FillCircle(texture, cx, cy, radius - 3, kBadgeRed);
}

}  // namespace

std::shared_ptr<engine::Texture2D> DrawOfferArtwork() {
    constexpr int kWidth = 300, kHeight = 410, kRim = 6;
    const auto made = std::make_shared<engine::Texture2D>(kWidth, kHeight);
    engine::Texture2D& art = *made;
    const Color32 top{91, 44, 145, 255}, bottom{34, 18, 74, 255};
    for (int y = 0; y < kHeight; ++y) {
        // Dividing by kHeight - 1 makes the blend factor run from 0 at row 0 to exactly 1 at row
        // 409.
        const Color32 row = Mix(bottom, top, static_cast<float>(y) / (kHeight - 1));
        for (int x = 0; x < kWidth; ++x) {
            const bool rim = x < kRim || y < kRim || x >= kWidth - kRim || y >= kHeight - kRim;
            art.SetPixel(x, y, rim ? kGold : row);
        }
    }
    // The band the time left is written on, and the badge under the discount.
    FillRect(art, kRim, 355, kWidth - 2 * kRim, 40, Color32{42, 22, 80, 255});
    // Spans x 222 to 294 and y 280 to 352, so it stays below the band starting at 355.
    Badge(art, 258, 316, 36);
    // Bubbles up the sides, clear of the rewards and the prices in the middle.
    const Color32 red{226, 64, 64, 255}, blue{66, 126, 230, 255}, green{70, 190, 90, 255}, yellow{240, 200, 60, 255};
    Bubble(art, 28, 300, 16, red);
    Bubble(art, 30, 266, 14, blue);
    Bubble(art, 24, 234, 12, yellow);
    Bubble(art, 32, 170, 14, green);
    Bubble(art, 272, 250, 15, blue);
    Bubble(art, 276, 216, 12, green);
    Bubble(art, 268, 182, 14, red);
    return made;
}

std::shared_ptr<engine::Texture2D> DrawOfferButtonArtwork() {
    const auto made = std::make_shared<engine::Texture2D>(64, 64);
    engine::Texture2D& art = *made;
    // Alpha 0 keeps the corners outside the round badge transparent.
    FillRect(art, 0, 0, 64, 64, Color32{0, 0, 0, 0});
    Badge(art, 32, 32, 30);
    Bubble(art, 32, 32, 14, Color32{240, 200, 60, 255});
    return made;
}

}  // namespace apps
