// The billing stand-in's file of owned purchases: a damaged one is kept beside itself, so that the
// next purchase's write does not take what it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/billing/BillingPlugin.h"

namespace billing_owned_file_test {

namespace fs = std::filesystem;
using platform::billing::BillingPlugin;

class BillingOwnedFileTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    static std::string Text(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder = fs::temp_directory_path() / ("billing-owned-" + std::to_string(::getpid()));
    fs::path file = folder / "billing-owned.txt";
};

TEST_F(BillingOwnedFileTest, APurchaseStoredReadsBackInTheNextRun) {
    {
        BillingPlugin billing;
        ASSERT_TRUE(billing.UseOwnedFile(file.string())) << "no file yet is no damage";
        billing.CompletePurchaseOutsideSession("NoAds", "payload");
    }
    BillingPlugin next;
    ASSERT_TRUE(next.UseOwnedFile(file.string()));
    ASSERT_EQ(next.Owned().size(), 1u);
    EXPECT_EQ(next.Owned()[0].productId, "NoAds");
    EXPECT_TRUE(next.OwnedFileKeptAs().empty());
}

TEST_F(BillingOwnedFileTest, ADamagedFileIsKeptBesideItselfAndNoneAreOwned) {
    const struct {
        const char* name;
        const char* text;
        const char* keptAs;
    } cases[] = {
        {"garbage", "\x01\xffnot a list", "billing-owned.txt.corrupt"},
        // A readable purchase before the bad line is not owned either: the caller is told none are.
        {"a bad line after a good one",
         "billing-owned 1\nnext 5\ncom.example.game\tGPA.1\tNoAds\t\tinapp\t0\t0\ttoken-1\tsignature-1\nbroken\n",
         "billing-owned.txt.corrupt-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        BillingPlugin billing;
        EXPECT_FALSE(billing.UseOwnedFile(file.string()));
        EXPECT_TRUE(billing.Owned().empty());
        EXPECT_EQ(billing.OwnedFileKeptAs(), std::string("kept as ") + c.keptAs);
        EXPECT_EQ(Text(folder / c.keptAs), c.text);
        EXPECT_FALSE(fs::exists(file));

        // The next purchase starts a new file; the damaged copies stay.
        billing.CompletePurchaseOutsideSession("NoAds", "payload");
        BillingPlugin next;
        EXPECT_TRUE(next.UseOwnedFile(file.string()));
        EXPECT_EQ(next.Owned().size(), 1u);
        EXPECT_EQ(Text(folder / c.keptAs), c.text);
        fs::remove(file);
    }
}

}  // namespace billing_owned_file_test
