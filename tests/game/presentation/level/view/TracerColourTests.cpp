// The tracer's colour by piece: white for the honey ball, the rainbow's crawling hue, the aim
// colour otherwise.
#include "game/presentation/level/view/TracerColour.h"

#include <gtest/gtest.h>

namespace gameview {
namespace {

using engine::Color;

TEST(TracerColour, FollowsThePieceAboutToBeShot) {
    const Color aim(0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_EQ(TracerColour(TracerPiece::Normal, 50.0f, 3.0f, aim), aim);
    EXPECT_EQ(TracerColour(TracerPiece::Beehive, 50.0f, 3.0f, aim), Color(1.0f, 1.0f, 1.0f, 1.0f));
    // 50 units along at time 0: hue 0.25, a yellow-green at saturation 0.75.
    EXPECT_EQ(TracerColour(TracerPiece::Rainbow, 50.0f, 0.0f, aim), Color(0.625f, 1.0f, 0.25f, 1.0f));
}

TEST(TracerColour, TheRainbowHueWrapsAlongTheTracerAndCrawlsWithTime) {
    EXPECT_NEAR(RainbowTracerHue(0.0f, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(RainbowTracerHue(100.0f, 0.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(RainbowTracerHue(250.0f, 0.0f), 0.25f, 1e-6f);      // past a whole turn
    EXPECT_NEAR(RainbowTracerHue(0.0f, 20000.0f), 0.95f, 1e-4f);     // earlier in time wraps below 0
    for (float distance : {0.0f, 37.5f, 199.9f, 1e6f}) {
        const float hue = RainbowTracerHue(distance, 123.0f);
        EXPECT_GE(hue, 0.0f);
        EXPECT_LE(hue, 1.0f);
    }
}

TEST(TracerColour, HsvCoversThePrimaries) {
    EXPECT_EQ(ColourFromHsv(0.0f, 1.0f, 1.0f), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColourFromHsv(1.0f / 3.0f, 1.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColourFromHsv(2.0f / 3.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(ColourFromHsv(1.0f, 1.0f, 1.0f), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColourFromHsv(0.5f, 0.0f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace gameview
