// PNG encoding: what is written decodes to the same pixels, rows in image order; and textures found by path as PNG files.
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

namespace engine {
namespace {

TEST(PngEncoder, WhatIsWrittenDecodesToTheSamePixelsWhateverTheEffort) {
    Texture2D source(3, 2);
    // The third colour has alpha 0 but full blue. Colours under full transparency must survive
    // too, since all four channels are compared.
    const Color32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {1, 2, 3, 4}, {250, 251, 252, 253}, {9, 8, 7, 6}};
    for (int i = 0; i < 6; ++i) source.SetPixel(i % 3, i / 3, colors[i]);
    // A picture big enough for the row filters to matter: gradients, a noisy band and flat areas.
    Texture2D large(97, 61);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) {
            // The remainder lies between 0 and 250, so it fits a byte. At (1, 20) it is 2102499 %
            // 251 = 123, which gives the colour (123, 132, 123, 61).
            const auto noise = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 251);
            large.SetPixel(x, y, y < 20 ? Color32(static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 4), 90, 255)
                                 : y < 40 ? Color32(noise, static_cast<std::uint8_t>(255 - noise), noise, static_cast<std::uint8_t>(noise / 2))
                                          : Color32(61, 190, 90, 255));
        }
    for (const PngEffort effort : {PngEffort::Compact, PngEffort::Fast}) {
        for (const Texture2D* picture : {&source, &large}) {
            SCOPED_TRACE(::testing::Message() << "effort " << int(effort) << ", " << picture->width() << " x " << picture->height());
            const auto png = ImageConversion::EncodeToPNG(*picture, effort);
            // Longer than the 8-byte signature, which also makes reading png[1] valid.
            ASSERT_GT(png.size(), 8u);
            EXPECT_EQ(png[1], 'P');
            Texture2D decoded(1, 1);
            ASSERT_TRUE(ImageConversion::LoadImage(decoded, png));
            ASSERT_EQ(decoded.width(), picture->width());
            ASSERT_EQ(decoded.height(), picture->height());
            // Mismatches are counted and checked once, so a broken encoder gives one failure
            // instead of up to 5917 for the large picture.
            int differing = 0;
            for (int y = 0; y < picture->height(); ++y)
                for (int x = 0; x < picture->width(); ++x) {
                    const Color32 a = decoded.GetPixel(x, y), b = picture->GetPixel(x, y);
                    differing += std::tie(a.r, a.g, a.b, a.a) != std::tie(b.r, b.g, b.b, b.a);
                }
            EXPECT_EQ(differing, 0);
        }
        // A picture without pixels encodes to an empty result, not to a PNG of size zero.
        EXPECT_TRUE(ImageConversion::EncodeToPNG(Texture2D(0, 4), effort).empty());
    }
}

TEST(PngEncoder, TexturesAreFoundAsPngFilesUnderTheDataFolder) {
    Engine running;
    const auto folder = test_support::UniqueTestFolder("bubbles-png-resources");
    std::filesystem::create_directories(folder / "Pictures");
    Texture2D picture(2, 2);
    picture.SetPixel(1, 1, Color32(10, 20, 30, 40));
    const auto png = ImageConversion::EncodeToPNG(picture);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. Binary mode matters because the signature contains line-end characters
    // that text mode may translate.
    std::ofstream(folder / "Pictures" / "Dot.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream(folder / "Pictures" / "Broken.png", std::ios::binary) << "not a png";
    // Lookups start from this folder, so it has to be set before the first Load.
    running.application().dataPath = folder.string();
    // Textures stay known between Load calls, as the repeated load below shows, so the test resets
    // them before its first load and again after its last.
    TextureResources::Reset();
    auto loaded = TextureResources::Load("Pictures/Dot");
    ASSERT_TRUE(loaded);
    // The path is given without an extension, and the texture is named after its last part.
    EXPECT_EQ(loaded->name(), "Dot");
    EXPECT_EQ(loaded->GetPixel(1, 1).b, 30);
    EXPECT_EQ(TextureResources::Load("Pictures/Dot"), loaded);
    // A file that doesn't decode, a path that climbs out of the folder and a missing file all give
    // null.
    EXPECT_EQ(TextureResources::Load("Pictures/Broken"), nullptr);
    EXPECT_EQ(TextureResources::Load("../Pictures/Dot"), nullptr);
    EXPECT_EQ(TextureResources::Load("Pictures/None"), nullptr);
    TextureResources::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
