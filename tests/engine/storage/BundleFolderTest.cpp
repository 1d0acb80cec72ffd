// Bundles served by name from a folder: loading, misses, and names that must never become paths.
#include "engine/storage/BundleFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class BundleFolderTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so folder gets its path before the directory
    // exists, and the tests need it to find files written later. The first removal clears what an
    // earlier run with the same process id may have left.
    BundleFolderTest() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        std::filesystem::create_directories(root / "bundles");
        Write(root / "bundles" / "assetBundleElement_Tree.bundle", R"({"assets":[{"name":"Tree","text":"{}"}]})");
        Write(root / "bundles" / "broken.bundle", "not json");
        // Outside the served folder: reachable only through a path-like name.
        Write(root / "secret.bundle", R"({"assets":[{"name":"Secret","text":"{}"}]})");
    }
    ~BundleFolderTest() override {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on.
    static void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    // One folder per test and process: the tests run in parallel.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("bundle-folder-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                                  std::to_string(::getpid()));
    // Must stay declared after root, since members are initialised in declaration order and this
    // one reads root.
    BundleFolder folder{(root / "bundles").string()};
};

TEST_F(BundleFolderTest, LoadsABundleByNameAndNamesItSo) {
    ASSERT_TRUE(folder.Contains("assetBundleElement_Tree"));
    const auto bundle = folder.Load("assetBundleElement_Tree");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "assetBundleElement_Tree");
    EXPECT_TRUE(bundle->Contains("Tree"));
}

TEST_F(BundleFolderTest, MissingAndBrokenBundlesAreMissesWithAnError) {
    for (const char* name : {"nothing", "broken"}) {
        // Fresh for each name, so a message from the first miss cannot pass for the second's.
        std::string error;
        EXPECT_EQ(folder.Load(name, &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_FALSE(folder.Contains("nothing"));
}

TEST_F(BundleFolderTest, PathLikeNamesAreRefusedAndNeverRead) {
    // Shows that the refusals below are not plain misses: "../secret" would reach a real bundle.
    ASSERT_TRUE(std::filesystem::exists(root / "secret.bundle"));
    // The length 8 keeps the embedded null: six letters, the null and x. Without it the string
    // would end at "secret".
    const std::vector<std::string> names = {"../secret", "..\\secret", "sub/x", "a..b", "", std::string("secret\0x", 8),
                                            (root / "secret").string()};
    for (const std::string& name : names) {
        EXPECT_FALSE(BundleFolder::IsSafeBundleName(name)) << name;
        EXPECT_FALSE(folder.Contains(name)) << name;
        std::string error;
        EXPECT_EQ(folder.Load(name, &error), nullptr) << name;
        EXPECT_NE(error.find("not a bundle name"), std::string::npos) << error;
    }
    // Single dots, digits and underscores pass; it is the double dot that gets "a..b" refused.
    EXPECT_TRUE(BundleFolder::IsSafeBundleName("worldmap_12_L1.png"));
}

}  // namespace
}  // namespace engine
