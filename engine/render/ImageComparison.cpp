// Per-pixel comparison of two images and the difference picture.
#include "engine/render/ImageComparison.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Two images are compared pixel by pixel, where a pixel's difference is that of its worst channel,
// alpha included. Compare turns these into counts that Within judges against an allowed share, and
// Difference paints them as a picture using the same tolerance test, so its red pixels are the
// ones Compare counts.
int LargestDifference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

}  // namespace

bool ImageComparison::Within(double allowedFraction) const {
    return sameSize && static_cast<double>(differing) <= allowedFraction * static_cast<double>(pixels);
}

ImageComparison ImageComparison::Compare(const Texture2D& actual, const Texture2D& expected, int channelTolerance) {
    ImageComparison result;
    result.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
    // The loop below indexes both images with one counter, so it needs equal sizes.
    if (!result.sameSize) return result;
    const auto& a = actual.pixels();
    const auto& e = expected.pixels();
    result.pixels = static_cast<long long>(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = LargestDifference(a[i], e[i]);
        // Recorded before the tolerance test, so it can be nonzero while differing stays 0.
        result.largestChannelDifference = std::max(result.largestChannelDifference, d);
        if (d > channelTolerance) ++result.differing;
    }
    return result;
}

std::shared_ptr<Texture2D> ImageComparison::Difference(const Texture2D& actual, const Texture2D& expected, int channelTolerance) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) return nullptr;
    auto out = std::make_shared<Texture2D>(actual.width(), actual.height());
    std::vector<Color32> pixels(actual.pixels().size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color32 e = expected.pixels()[i];
        const int d = LargestDifference(actual.pixels()[i], e);
        // A third of the usual average: white gives 765 / 12 = 63, well below the darkest red.
        const auto faint = static_cast<std::uint8_t>((e.r + e.g + e.b) / 12);
        if (d <= channelTolerance) pixels[i] = Color32(faint, faint, faint, 255);
        else pixels[i] = Color32(static_cast<std::uint8_t>(std::min(255, 128 + d)), 0, 0, 255);
    }
    out->Reinitialize(actual.width(), actual.height(), std::move(pixels));
    return out;
}

}  // namespace engine
