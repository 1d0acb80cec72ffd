// PNG encoding: what is written decodes to the same pixels, rows in image order; and textures found by path as PNG files.
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TEST(PngEncoder, WhatIsWrittenDecodesToTheSamePixels) {
    Texture2D source(3, 2);
    const Color32 colors[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {1, 2, 3, 4}, {250, 251, 252, 253}, {9, 8, 7, 6}};
    for (int i = 0; i < 6; ++i) source.SetPixel(i % 3, i / 3, colors[i]);
    const auto png = ImageConversion::EncodeToPNG(source);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D decoded(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(decoded, png));
    ASSERT_EQ(decoded.width(), 3);
    ASSERT_EQ(decoded.height(), 2);
    for (int i = 0; i < 6; ++i) {
        const Color32 c = decoded.GetPixel(i % 3, i / 3);
        EXPECT_EQ(std::tie(c.r, c.g, c.b, c.a), std::tie(colors[i].r, colors[i].g, colors[i].b, colors[i].a)) << i;
    }
    EXPECT_TRUE(ImageConversion::EncodeToPNG(Texture2D(0, 4)).empty());
}

TEST(PngEncoder, TexturesAreFoundAsPngFilesUnderTheDataFolder) {
    Engine running;
    const auto folder = test_support::UniqueTestFolder("bubbles-png-resources");
    std::filesystem::create_directories(folder / "Pictures");
    Texture2D picture(2, 2);
    picture.SetPixel(1, 1, Color32(10, 20, 30, 40));
    const auto png = ImageConversion::EncodeToPNG(picture);
    std::ofstream(folder / "Pictures" / "Dot.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream(folder / "Pictures" / "Broken.png", std::ios::binary) << "not a png";
    running.application().dataPath = folder.string();
    TextureResources::Reset();
    auto loaded = TextureResources::Load("Pictures/Dot");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), "Dot");
    EXPECT_EQ(loaded->GetPixel(1, 1).b, 30);
    EXPECT_EQ(TextureResources::Load("Pictures/Dot"), loaded);
    EXPECT_EQ(TextureResources::Load("Pictures/Broken"), nullptr);
    EXPECT_EQ(TextureResources::Load("../Pictures/Dot"), nullptr);
    EXPECT_EQ(TextureResources::Load("Pictures/None"), nullptr);
    TextureResources::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
