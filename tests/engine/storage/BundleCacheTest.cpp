// The download cache knows entries by their URL's file name, and bundles inside the package count
// as cached and load from it without a download; a damaged one fails its load.
#include "engine/storage/BundleCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kArchive = R"({"assets":[{"name":"Data","text":"x"}]})";

class BundleCacheTest : public ::testing::Test {
protected:
    BundleCacheTest() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::create_directories(root / "Package" / "assets");
        std::ofstream(root / "Package" / "assets" / "shipped.bundle") << kArchive;
        std::ofstream(root / "Package" / "assets" / "damaged.bundle") << "not an archive";
        cache = BundleCache::Open((root / "cache").string());
    }
    ~BundleCacheTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string PackageUrl(const std::string& file) const { return "jar:file://" + root.string() + "!/assets/" + file; }

    const fs::path root = fs::temp_directory_path() / ("bundle-cache-" + std::to_string(::getpid()));
    std::shared_ptr<BundleCache> cache;
};

TEST_F(BundleCacheTest, TheFileNameAnswersForItsLatestUrl) {
    std::string error;
    ASSERT_TRUE(cache->StoreEntry("https://host.example/v1/a.bundle?v=1", 0, kArchive, error)) << error;
    EXPECT_TRUE(cache->IsCached("https://host.example/v1/a.bundle?v=1", 0));
    EXPECT_TRUE(cache->IsCached("a.bundle", 0));
    EXPECT_FALSE(cache->IsCached("a.bundle", 1));
    // Another URL of the same file name is another bundle: not served from the first.
    EXPECT_FALSE(cache->IsCached("https://host.example/v2/a.bundle", 0));
    EXPECT_FALSE(cache->IsCached("https://host.example/v1/", 0));

    ASSERT_TRUE(cache->StoreEntry("https://host.example/v2/a.bundle", 0, R"({"assets":[{"name":"Data","text":"two"}]})", error)) << error;
    auto latest = cache->LoadEntry("a.bundle", 0, error);
    ASSERT_TRUE(latest) << error;
    EXPECT_EQ(latest->LoadAsset("Data")->text, "two");
    EXPECT_TRUE(cache->IsCached("https://host.example/v1/a.bundle?v=1", 0));

    // A removed entry no longer answers by name either.
    EXPECT_TRUE(cache->Remove("https://host.example/v2/a.bundle", 0));
    EXPECT_FALSE(cache->IsCached("a.bundle", 0));
}

TEST_F(BundleCacheTest, PackagedBundlesAreCachedAndLoadWithoutADownload) {
    EXPECT_TRUE(cache->IsCached(PackageUrl("shipped.bundle")));
    EXPECT_FALSE(cache->IsCached(PackageUrl("missing.bundle")));
    EXPECT_FALSE(cache->IsCached("jar:file://" + root.string() + "!/../secret.bundle"));

    auto request = cache->Request(PackageUrl("shipped.bundle"));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->bytesDownloaded(), 0);
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->assetBundle()->LoadAsset("Data")->text, "x");
    EXPECT_EQ(request->assetBundle()->name(), "shipped.bundle");

    auto damaged = cache->Request(PackageUrl("damaged.bundle"));
    ASSERT_TRUE(damaged->isDone());
    EXPECT_NE(damaged->error().find("damaged"), std::string::npos);
    EXPECT_FALSE(damaged->assetBundle());
    // Left as shipped: a package entry is never removed.
    EXPECT_TRUE(fs::exists(root / "Package" / "assets" / "damaged.bundle"));
}

}  // namespace
}  // namespace engine
