// From the offered list to a changed text over real HTTP: the game web service offers the
// translations bundle, the manager downloads it from the content host into the cache and hands it
// to the localisation handler; after a restart the cache serves it without a fetch.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "peers/ContentPeer.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"
#include "services/localisation/AssetBundleHandler.h"
#include "services/localisation/L.h"
#include "tests/services/localisation/LocalizationFakes.h"
#include "tests/services/sync/cloud/CloudOverPeer.h"

using namespace synccloud_test;

namespace {

namespace Content = VantrelModules::Content;
namespace Loc = VantrelModules::Localization;
using localisation_test::Table;
using State = Content::ManagedAssetbundle::State;

class TranslationsOverPeerTest : public CloudOverPeerTest {
protected:
    void SetUp() override {
        CloudOverPeerTest::SetUp();
        VantrelModules::VantrelLogging::Log::SetLogLevel(VantrelModules::VantrelLogging::Level::Trace);
        ASSERT_NO_FATAL_FAILURE(PumpPool());
        std::random_device random;
        folder = (std::filesystem::temp_directory_path() / ("bundle-translations-" + std::to_string(random()))).string();
        Table update;
        update.sources = {"Coins", "Shop"};
        const std::string archive = R"({"assets":[{"name":"Keys","text":)" + Table::Quote(update.Keys()) + R"(},{"name":"DE","text":)" +
                                    Table::Quote(Table::Array({"Taler", "Laden"})) + "}]}";
        content.Serve("/t1.bundle", archive);
        content.Start(0);
        peer.ServeAssetBundles(3, JSON::Hashtable::Make({{"LocalizedTranslations", JSON::Hashtable::Make({{"URL", content.UrlOf("/t1.bundle")},
                                                                                                            {"Filename", "t1.bundle"},
                                                                                                            {"UpdatedAt", "2026-12-01"},
                                                                                                            {"ExternalId", "ext-t1"}})}}));
    }
    // A new synchronizer, as the next start of the app makes one; the device stays registered.
    void RestartSynchronizer() { cloud = CS::CloudSynchronizableSystemBuilder(providers, analytics, application).BuildSystem(); }
    void TearDown() override {
        content.Stop();
        Loc::L::SetRuntime(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        CloudOverPeerTest::TearDown();
    }

    // Start-up as the game composes it: the runtime with its built-in German table, the list and
    // downloader, the manager, then the handler.
    void Boot() {
        Table builtin;
        builtin.sources = {"Play", "Coins"};
        builtin.languages["DE"] = {"Spielen", "Münzen"};
        Loc::StringFormattingOptions options;
        runtime = Loc::LocalizationSystemBuilder::BuildRuntime(std::make_shared<localisation_test::FakeResources>(builtin),
                                                               std::make_shared<localisation_test::FixedDetector>(Loc::LanguageCode::DE), options);
        bundles = Content::AssetBundleSystemBuilder(analytics, cloud->cloudSynchronizer, factory, targeting)
                      .WithCache(engine::BundleCache::Open(folder))
                      .WithVersionCode([] { return std::string("120"); })
                      .BuildSystem();
        managed = Content::ManagedAssetBundleSystemBuilder([] { return false; }, bundles->assetBundleDownloader,
                                                           bundles->availableAssetBundleHandler)
                      .BuildSystem();
        handler = Loc::BuildAssetBundleHandler(runtime, managed->managedAssetBundleManager);
    }
    void SyncAndLoad() {
        ASSERT_TRUE(Synchronize(true));
        cloud->cloudSynchronizableDataDistributor->Deliver();
        ASSERT_NO_FATAL_FAILURE(PumpPool());
    }

    peers::ContentPeer content;
    std::string folder;
    std::shared_ptr<Loc::LocalizationRuntime> runtime;
    std::shared_ptr<Content::AssetBundleSystem> bundles;
    std::shared_ptr<Content::ManagedAssetBundleSystem> managed;
    std::shared_ptr<Loc::AssetBundleHandler> handler;
};

TEST_F(TranslationsOverPeerTest, TheOfferedTranslationsChangeTheTextsAndARestartIsServedFromTheCache) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(Loc::L::Get("Coins"), "Münzen");
    ASSERT_NO_FATAL_FAILURE(SyncAndLoad());
    EXPECT_EQ(Loc::L::Get("Coins"), "Taler");
    EXPECT_EQ(Loc::L::Get("Shop"), "Laden");
    EXPECT_EQ(Loc::L::Get("Play"), "Spielen");
    EXPECT_TRUE(log->Contains("Loaded language from asset bundle: DE"));
    EXPECT_EQ(handler->Registration()->CurrentState(), State::UNLOADED) << "consumed and unloaded";
    EXPECT_EQ(content.Hits("/t1.bundle"), 1);
    int started = 0, completed = 0;
    for (const auto& event : analytics->events) {
        if (event.EventName == "assetBundleDownloadStarted") ++started;
        if (event.EventName == "assetBundleDownloadCompleted") {
            ++completed;
            EXPECT_EQ(event.Param("AssetBundleId"), "ext-t1");
        }
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);

    // The next start: the stored list names the cached bundle, which loads with no fetch.
    handler.reset();
    managed.reset();
    bundles.reset();
    RestartSynchronizer();
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_EQ(Loc::L::Get("Coins"), "Münzen") << "the built-in table again";
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(Loc::L::Get("Coins"), "Taler");
    ASSERT_NO_FATAL_FAILURE(SyncAndLoad());  // the service answers that the list is current
    EXPECT_EQ(Loc::L::Get("Coins"), "Taler");
    EXPECT_EQ(content.Hits("/t1.bundle"), 1);
}

}  // namespace
