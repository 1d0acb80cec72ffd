// The asset-bundle archive: reading, refusals, and unloading that keeps what was loaded.
#include "engine/storage/AssetBundle.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AssetBundleTest, ReadsNamedAssetsAndUnloads) {
    // The raw string keeps its backslashes, so the parser must turn \" into plain quotes. Asset b
    // shows that empty text is valid, while the test below has a missing text refused.
    const auto bundle = AssetBundle::LoadFromMemory(R"({"assets":[{"name":"a","text":"{\"x\":1}"},{"name":"b","text":""}]})", "Main");
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->Contains("a"));
    EXPECT_FALSE(bundle->Contains("c"));
    const auto asset = bundle->LoadAsset("a");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->text, "{\"x\":1}");
    EXPECT_FALSE(bundle->LoadAsset("c"));
    // With false, the bundle forgets its names, yet an asset handed out earlier must keep its
    // text.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->Contains("a"));
    EXPECT_FALSE(bundle->LoadAsset("a"));
    EXPECT_EQ(asset->text, "{\"x\":1}") << "what was loaded stays";
}

TEST(AssetBundleTest, RefusesMalformedArchives) {
    // In order: no text, a top-level array, assets as an object, an entry without text, and one
    // name used twice.
    for (const char* text : {"", "[]", R"({"assets":{}})", R"({"assets":[{"name":"a"}]})",
                             R"({"assets":[{"name":"a","text":""},{"name":"a","text":""}]})"}) {
        std::string error;
        EXPECT_EQ(AssetBundle::LoadFromMemory(text, "x", &error), nullptr) << text;
        // A search from position 0 can match only there, so the error must begin with the name
        // passed in.
        EXPECT_EQ(error.rfind("x: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile("/nonexistent/bundle", &error), nullptr);
    EXPECT_EQ(error, "/nonexistent/bundle: cannot be read");
}

}  // namespace
}  // namespace engine
