// Comparing two images within a tolerance, and a picture of where they differ (for golden-image tests).
#pragma once

#include "engine/rendering/Material.h"

#include <memory>

namespace engine {

struct ImageComparison {
    bool sameSize = false;
    long long pixels = 0;
    // Pixels with some channel further than the tolerance from the expected one.
    long long differing = 0;
    int largestChannelDifference = 0;

    // Same size, and at most `allowedFraction` of the pixels differing.
    bool Within(double allowedFraction) const;

    // Each channel within `channelTolerance` (of 255).
    static ImageComparison Compare(const Texture2D& actual, const Texture2D& expected, int channelTolerance);
    // A faint grey copy of the expected image where the two agree within the tolerance; red,
    // brighter the larger the difference, where they do not. None when the sizes differ.
    static std::shared_ptr<Texture2D> Difference(const Texture2D& actual, const Texture2D& expected, int channelTolerance);
};

}  // namespace engine
