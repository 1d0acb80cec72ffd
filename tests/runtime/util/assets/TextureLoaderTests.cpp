// Tests of loading textures from image files: decoded images, non-images and unreadable paths.
#include "runtime/util/assets/TextureLoader.h"
#include "engine/rendering/ImageConversion.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

using VantrelModules::RuntimeTools::TextureLoader;

namespace {

// The picture is two pixels wide and one high: opaque red on the left, blue with an alpha of 128
// on the right.
const std::string kPng = std::string(BUBBLES_FIXTURES_DIR) + "/runtime/util/red_blue_2x1.png";

// A fresh folder of the test's own, removed when the test ends.
struct ScratchDir {
    // Clears what an earlier run may have left before creating the folder, so a test that expects
    // a file to be missing starts from nothing.
    ScratchDir() : path(test_support::UniqueTestFolder("texture_loader")) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // The overload taking an error code is used because an exception leaving a destructor would
    // end the whole test program. A failed removal is ignored.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    std::filesystem::path path;
};

}  // namespace

TEST(TextureLoaderTests, DecodesTheFileAndRecordsMipmaps) {
    // Running both flag values shows that mipChain follows the argument while size and pixels stay
    // the same.
    for (const bool mipmaps : {false, true}) {
        const auto texture = TextureLoader().LoadTexture(kPng, mipmaps);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 2);
        EXPECT_EQ(texture->height(), 1);
        EXPECT_EQ(texture->mipChain, mipmaps);
        EXPECT_TRUE(texture->isReadable);
        const auto left = texture->GetPixel(0, 0);
        const auto right = texture->GetPixel(1, 0);
        // The channels are compared as an array of ints, so one check covers all four and a
        // failure prints numbers instead of characters.
        EXPECT_EQ((std::array<int, 4>{left.r, left.g, left.b, left.a}), (std::array<int, 4>{255, 0, 0, 255}));
        // Blue stays at 255 beside an alpha of 128, so the colour is not multiplied by its alpha
        // on loading.
        EXPECT_EQ((std::array<int, 4>{right.r, right.g, right.b, right.a}), (std::array<int, 4>{0, 0, 255, 128}));
    }
}

// The loader keeps the pixels of files it decoded: a file loaded again must still give a texture of
// its own, and a file rewritten with another image its new pixels.
TEST(TextureLoaderTests, EachLoadGivesItsOwnTextureOfTheFileAsItIsNow) {
    const ScratchDir dir;
    const auto path = dir / "icon.png";
    // Encodes a single-colour row as PNG and overwrites the file. Binary mode keeps the bytes
    // unchanged on each platform, and the temporary stream is closed when the statement ends,
    // before the next load.
    const auto write = [&](int width, engine::Color32 color) {
        engine::Texture2D image(width, 1);
        for (int x = 0; x < width; ++x) image.SetPixel(x, 0, color);
        const auto png = engine::ImageConversion::EncodeToPNG(image);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    const auto rgba = [](engine::Color32 c) { return std::array<int, 4>{c.r, c.g, c.b, c.a}; };
    TextureLoader loader;
    write(2, engine::Color32(10, 20, 30, 255));
    const auto first = loader.LoadTexture(path.string(), false);
    // Paints over the first texture. If the loader handed out its kept pixels instead of a copy,
    // the second load would show 0, 0, 0, 0 here instead of 10, 20, 30, 255.
    first->SetPixel(0, 0, engine::Color32(0, 0, 0, 0));
    // The flag differs from the first call, so the check on mipChain shows that it comes from this
    // request and not from what was kept.
    const auto second = loader.LoadTexture(path.string(), true);
    ASSERT_NE(first, second);
    EXPECT_TRUE(second->mipChain);
    EXPECT_EQ(second->width(), 2);
    EXPECT_EQ(rgba(second->GetPixel(0, 0)), (std::array<int, 4>{10, 20, 30, 255}));

    // The new image is three pixels wide, so the pixel at x = 2 read below exists only in the
    // rewritten file.
    write(3, engine::Color32(40, 50, 60, 128));
    const auto rewritten = loader.LoadTexture(path.string(), false);
    EXPECT_EQ(rewritten->width(), 3);
    EXPECT_EQ(rgba(rewritten->GetPixel(2, 0)), (std::array<int, 4>{40, 50, 60, 128}));
    // Another path through the same loader must bring its own pixels, not those of the file loaded
    // last.
    EXPECT_EQ(rgba(loader.LoadTexture(kPng, false)->GetPixel(1, 0)), (std::array<int, 4>{0, 0, 255, 128}));
}

TEST(TextureLoaderTests, BytesThatAreNoImageGiveTheUntouchedPlaceholder) {
    const ScratchDir dir;
    // The names carry image extensions but the contents do not decode, so the outcome depends on
    // the bytes and not on the name.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"empty.png", ""}, {"text.png", "not an image"}, {"photo.jpg", "\xFF\xD8\xFF\xE0 JFIF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        const auto texture = TextureLoader().LoadTexture((dir / c.name).string(), true);
        // Undecodable content is not an error to the caller: the result is a 1 by 1 texture that
        // still records the requested mipmap flag.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 1);
        EXPECT_EQ(texture->height(), 1);
        EXPECT_EQ(texture->pixels().size(), 1u);
        EXPECT_TRUE(texture->mipChain);
    }
}

TEST(TextureLoaderTests, MissingOrUnreadablePathsRaiseFileErrors) {
    const ScratchDir dir;
    // An absent file, a directory and an empty path. Each entry is made a std::string because the
    // loop's braced list needs a single element type.
    for (const auto& path : {(dir / "missing.png").string(), dir.path.string(), std::string()}) {
        SCOPED_TRACE(path);
        // Here the file cannot be read at all, which raises an exception, whereas readable bytes
        // that are no image give a placeholder.
        EXPECT_THROW(TextureLoader().LoadTexture(path, false), std::filesystem::filesystem_error);
    }
}
