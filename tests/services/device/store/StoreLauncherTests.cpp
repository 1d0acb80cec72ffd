// Tests of the store launcher: which page each launcher opens for each operation, and what it logs
// when it cannot form a URL.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "services/device/store/StoreLauncher.h"
#include "tests/core/logging/RecordingTransport.h"

namespace store_launcher_test {

using namespace VantrelModules::AppStoreLauncher;
namespace Log = VantrelModules::VantrelLogging;

// Drives each launcher through the three calls of IStoreLauncher and compares the URLs the engine
// recorded and the messages logged. The fixture owns an engine, gives its application an
// identifier and adds a recording transport to the shared logger, which it resets on destruction.
// One test runs a table of launchers with their expected pages and messages. The other checks
// which launcher the module's builder offers and that the builder is registered.
class StoreLauncherTest : public ::testing::Test {
protected:
    StoreLauncherTest() {
        engine.application().identifier = "com.vantrel.fablewick";
        Log::Log::SetLogLevel(Log::Level::Trace);
        Log::Log::AddTransport(log);
    }
    ~StoreLauncherTest() override { Log::Log::Reset(); }
    const std::vector<std::string>& Opened() { return engine.application().openedUrls; }

    engine::Engine engine;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
};

TEST_F(StoreLauncherTest, EachLauncherOpensItsStoresPages) {
    const char* reviewWarning = "Can not open store page for review do to missing reviewUrlSuffix parameter. Opening store page instead";
    struct Case {
        const char* name;
        // A function and not a finished launcher, so that each one is made inside the loop, after
        // the lists are emptied, and messages from its construction would count as well.
        std::function<std::shared_ptr<IStoreLauncher>()> make;
        std::vector<std::string> opened;  // current store, another game, review
        std::vector<std::string> logged;
    };
    // A launcher without a review suffix warns and opens the current store page, so its first and
    // third URLs are equal; iOS has a suffix and logs nothing. Without a prefix no page opens, and
    // the review call logs two lines, the warning and then the missing path, which makes four in
    // all.
    const Case cases[] = {
        {"Google Play, from the composed module",
         [] { return StoreLauncherFactory(nullptr).GetPlatformStoreLauncher(); },
         {"market://details?id=com.vantrel.fablewick", "market://details?id=com.other.game", "market://details?id=com.vantrel.fablewick"},
         {reviewWarning}},
        {"Amazon", [] { return std::make_shared<StoreLauncherAmazonAppstore>("com.vantrel.fablewick"); },
         {"amzn://apps/android?p=com.vantrel.fablewick", "amzn://apps/android?p=com.other.game",
          "amzn://apps/android?p=com.vantrel.fablewick"},
         {reviewWarning}},
        {"iOS", [] { return std::make_shared<StoreLauncherIosAppstore>("123456"); },
         {"itms-apps://itunes.apple.com/app/id123456", "itms-apps://itunes.apple.com/app/idcom.other.game",
          "itms-apps://itunes.apple.com/app/id123456?action=write-review"},
         {}},
        {"no prefix", [] { return std::make_shared<UnknownStoreLauncher>("com.vantrel.fablewick"); },
         {},
         {"Can not launch store page for game com.vantrel.fablewick due to missing url path: com.vantrel.fablewick",
          "Can not launch store page for game com.vantrel.fablewick due to missing url path: com.other.game", reviewWarning,
          "Can not launch store page for game com.vantrel.fablewick due to missing url path: com.vantrel.fablewick"}},
        {"null", [] { return std::make_shared<NullStoreLauncher>(); },
         {},
         {NullStoreLauncher::kMessage, NullStoreLauncher::kMessage, NullStoreLauncher::kMessage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine and the transport serve all rows, so what the previous launcher left behind
        // is removed first.
        engine.application().openedUrls.clear();
        log->lines.clear();
        std::shared_ptr<IStoreLauncher> launcher = c.make();
        launcher->OpenCurrentStore();
        launcher->OpenStoreForGameId("com.other.game");
        launcher->OpenStoreForUserReview();
        // The comparison covers order and count: a launcher that opens nothing must leave the list
        // empty.
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(log->Messages(BaseStoreLauncher::LogCategory), c.logged);
    }
}

TEST_F(StoreLauncherTest, TheModuleOffersTheGooglePlayLauncher) {
    auto system = std::dynamic_pointer_cast<AppStoreLauncherSystem>(AppStoreLauncherSystemBuilder(nullptr).Build());
    ASSERT_NE(system, nullptr);
    // The system holds its launcher as an interface, and the cast shows which class is behind it.
    EXPECT_NE(std::dynamic_pointer_cast<StoreLauncherGooglePlay>(system->storeLauncher), nullptr);
    // A registry of its own, filled only by the store registration, so the builder found below
    // can't come from elsewhere.
    core::reflection::Registry registry;
    RegisterDeviceStoreTypes(registry);
    EXPECT_NE(registry.FindByFullName("VantrelModules.AppStoreLauncher.AppStoreLauncherSystemBuilder"), nullptr);
}

}  // namespace store_launcher_test
