// Image comparison within a tolerance, the difference picture, and the golden-image check built on them.
#include "engine/render/ImageComparison.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// Pins how two pictures are compared and how the golden check reports a mismatch. Solid-colour
// textures from Filled stand on both sides, so the expected counts and colours can be worked out
// by hand. The first test calls the comparison directly, then asks for its difference picture. The
// second goes through the golden check, which reads a PNG from disk and leaves its pictures in
// golden-failures/ under the working folder.
std::shared_ptr<Texture2D> Filled(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(0, 0);
    t->Reinitialize(w, h, std::vector<Color32>(static_cast<std::size_t>(w * h), c));
    return t;
}

TEST(ImageComparisonTest, CountsPixelsBeyondTheChannelTolerance) {
    const auto expectedImage = Filled(10, 100, {100, 100, 100, 255});
    const Texture2D& expected = *expectedImage;
    const auto actualImage = Filled(10, 100, {102, 98, 100, 255});  // within 2 everywhere
    Texture2D& actual = *actualImage;
    // (3, 3) is off by 3 in red, one past the tolerance, and (4, 4) by 255 in alpha alone, so
    // alpha counts too. That makes 2 of 1000 pixels, a fraction of 0.002, which Within still
    // accepts as its limit.
    actual.SetPixel(3, 3, {103, 100, 100, 255});
    actual.SetPixel(4, 4, {100, 100, 100, 0});
    const auto result = ImageComparison::Compare(actual, expected, 2);
    EXPECT_TRUE(result.sameSize);
    EXPECT_EQ(result.pixels, 1000);
    EXPECT_EQ(result.differing, 2);
    EXPECT_EQ(result.largestChannelDifference, 255);
    EXPECT_TRUE(result.Within(0.002));
    EXPECT_FALSE(result.Within(0.001));
    // One row fewer can't match, even with a channel tolerance of 255 and a fraction of 1.0.
    EXPECT_FALSE(ImageComparison::Compare(*Filled(10, 99, {}), expected, 255).Within(1.0));

    const auto diff = ImageComparison::Difference(actual, expected, 2);
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->GetPixel(0, 0), Color32(25, 25, 25, 255));
    EXPECT_EQ(diff->GetPixel(4, 4), Color32(255, 0, 0, 255));
    EXPECT_EQ(diff->GetPixel(3, 3).g, 0);
    EXPECT_EQ(ImageComparison::Difference(*Filled(1, 1, {}), expected, 2), nullptr);
}

TEST(ImageComparisonTest, AFailedGoldenCheckLeavesTheActualAndTheDifferenceBehind) {
    // The switch that rewrites goldens would make this check pass by writing one.
    if (const char* update = std::getenv("BUBBLES_UPDATE_GOLDENS"); update && std::string(update) == "1") GTEST_SKIP();
    const auto out = std::filesystem::current_path() / "golden-failures";
    std::filesystem::remove(out / "no-such-golden.actual.png");
    const auto pictureImage = Filled(4, 4, {1, 2, 3, 255});
    const Texture2D& picture = *pictureImage;
    EXPECT_FALSE(golden::MatchesGolden(picture, "engine/render/no-such-golden.png"));

    // Against a golden of another colour: both pictures are written.
    const auto fixture = test_support::UniqueTestFolder("bubbles-golden-check") / "other.png";
    ASSERT_TRUE(golden::WritePng(fixture, *Filled(4, 4, {200, 2, 3, 255})));
    // MatchesGolden joins the name to the fixtures folder, so the temporary file is given by its
    // path from there.
    const auto relative = std::filesystem::relative(fixture, BUBBLES_FIXTURES_DIR).string();
    const auto result = golden::MatchesGolden(picture, relative);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("16 of 16 pixels"), std::string::npos) << result.message();
    EXPECT_TRUE(std::filesystem::exists(out / "other.actual.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "other.diff.png"));
    // Off by 1, 2 and 2, just inside the default channel tolerance of 2.
    EXPECT_TRUE(golden::MatchesGolden(*Filled(4, 4, {201, 4, 1, 255}), relative));
    std::filesystem::remove_all(fixture.parent_path());
}

}  // namespace
}  // namespace engine
