// Bundles by identifier over a data folder of our own: the shipped database and local list, a
// bundle inside the package and one on the loopback content host.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "peers/ContentPeer.h"
#include "tests/services/content/bundles/BundleFakes.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/automatic/AutomaticAssetBundles.h"
#include "tests/support/UniqueTestFolder.h"

namespace {

namespace Auto = VantrelModules::AutomaticAssetBundles;
namespace Content = VantrelModules::Content;
namespace fs = std::filesystem;

constexpr const char* kGame = "fablewick";

// The text goes into the JSON unescaped, so it must not contain quotes or backslashes. Tests read
// it back through the asset name "Data".
std::string Archive(const std::string& text) { return R"({"assets":[{"name":"Data","text":")" + text + R"("}]})"; }

// A row holds the identifier's hash and not its text: "season-pass" is written as 218245469. A
// lookup therefore matches only if the hash agrees, tags included.
std::string Row(const std::string& id, const std::string& file) {
    return R"({"AssetId":)" + std::to_string(Auto::AssetIdentifier(id).GetHashCode()) + R"(,"Filename":")" + file +
           R"(","IsLocal":false,"Batch":"","FirstAssetName":""})";
}

// Keeps package files, streaming files, databases and cache under one temporary folder, and runs a
// content peer beside it. The system under test reads the databases while it is being built, so a
// test changes the files first and calls Build afterwards. Analytics and state are made with the
// fixture, before SetUp hands them to the downloader.
class AutomaticBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random name keeps runs that overlap in time out of each other's files.
        folder = fs::temp_directory_path() / ("automatic-bundles-" + std::to_string(random()));
        // The folders have to exist before the first Write, because an ofstream creates no
        // directories and would leave the file missing without an error.
        fs::create_directories(folder / "Package" / "assets");
        fs::create_directories(folder / "Streaming");
        eng.application().dataPath = folder.string();
        eng.application().streamingAssetsPath = (folder / "Streaming").string();
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        // The order of the rows matters: the override test expects the map overlay first and the
        // season pass second in the registry's entries.
        Write("AutomaticAssetBundleUrlDatabase.json",
              R"({"entries":[)" + Row("map-overlay", "map_overlay.bundle") + "," + Row("season-pass", "season_pass.bundle") + "]}");
        // Naming the file here is what makes the map overlay local. The season pass is left out
        // and so resolves to the content host.
        Write("LocalBundlesDatabase.json", R"({"filenames":["map_overlay.bundle"]})");
        Write("Package/assets/map_overlay.bundle", Archive("packaged"));
        Write("Streaming/map_overlay.bundle", Archive("packaged"));
        peer.ServeAutomaticBundle(kGame, "season_pass.bundle", Archive("cloud"));
        peer.Start(0);
        // The same cache object goes to the downloader here and to the system in Build, so that
        // what one stores the other finds.
        cache = engine::BundleCache::Open((folder / "cache").string());
        // The interceptor around the reporter keeps local URLs out of the analytics, which is why
        // loading the packaged bundle is expected to report no events.
        downloader = std::make_shared<Content::AssetBundleDownloader>(
            std::make_shared<Content::AnalyticsReporterLocalFileInterceptor>(std::make_shared<Content::AnalyticsReporter>(analytics, state)),
            cache);
    }
    void TearDown() override {
        peer.Stop();
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, so a file still in
        // use cannot turn a passed test into a failed one.
        fs::remove_all(folder, ec);
    }

    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // return. An existing file is replaced, which tests use to swap a database or damage a bundle.
    // Binary mode keeps the bytes as given on platforms that translate line ends.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(folder / path, std::ios::binary) << text; }
    std::shared_ptr<Auto::AutomaticAssetBundlesSystem> Build(std::string host = {}) {
        auto parameters = std::make_shared<Auto::AutomaticAssetBundlesParameters>();
        // The default host has a trailing slash, yet the expected URLs have just one slash before
        // the game name. Hosts with and without the slash must give the same URL.
        parameters->Host = host.empty() ? peer.BaseUrl() + "/" : host;
        parameters->GameName = kGame;
        return Auto::AutomaticAssetBundlesSystemBuilder(downloader, parameters).WithCache(cache).BuildSystem();
    }
    static void Run(Fibers::Coroutine code) { bundles_test::RunOnFiber(std::move(code)); }
    // Runs the request on a fiber and then takes the value it left in the result. The request
    // stays in a local variable so that it outlives its coroutine. An id without a database entry
    // throws from CreateRequest, before anything runs.
    Content::DownloadResult Download(Auto::AutomaticAssetBundlesSystem& system, const std::string& id, std::vector<float>* progress = nullptr) {
        Fibers::EnumeratorResult<Content::DownloadResult> result;
        Content::ProgressCallback onProgress;
        if (progress) onProgress = [progress](float p) { progress->push_back(p); };
        auto request = system.RequestFactory->CreateRequest(Auto::AssetIdentifier(id));
        Run(request->Download(result, onProgress));
        return result.value();
    }

    engine::Engine eng;
    fs::path folder;
    peers::ContentPeer peer;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<bundles_test::MemoryState> state = std::make_shared<bundles_test::MemoryState>();
    std::shared_ptr<engine::BundleCache> cache;
    std::shared_ptr<Content::AssetBundleDownloader> downloader;
};

TEST_F(AutomaticBundlesTest, WithoutTheShippedDatabaseTheBuildStops) {
    // SetUp has already written the database, so it must be removed to reach this case.
    fs::remove(folder / "AutomaticAssetBundleUrlDatabase.json");
    try {
        Build();
        FAIL() << "built without a database";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "AssetBundleUrlDatabase could not be created");
    }
}

TEST_F(AutomaticBundlesTest, DatabaseRowsAndErrors) {
    // Two rows with the same id are rejected while the system is built, even though their file
    // names differ.
    Write("AutomaticAssetBundleUrlDatabase.json", R"({"entries":[)" + Row("a", "a1.bundle") + "," + Row("a", "a2.bundle") + "]}");
    EXPECT_THROW(Build(), std::invalid_argument);

    Write("AutomaticAssetBundleUrlDatabase.json", R"({"entries":[)" + Row("a", "a1.bundle") + "]}");
    auto system = Build();
    EXPECT_TRUE(system->ExistenceQuerier->DoesAssetBundleExist(Auto::AssetIdentifier("a")));
    // The tag changes the hash, so the row for the plain id does not match.
    EXPECT_FALSE(system->ExistenceQuerier->DoesAssetBundleExist(Auto::AssetIdentifier("a", {"tag"})));
    try {
        system->UrlDatabaseRegistry->GetEntry(Auto::AssetIdentifier("missing"));
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "No entry found in any database for asset ID missing");
    }
    // The unknown id already fails when the request is created, not later as a download result.
    EXPECT_THROW(system->RequestFactory->CreateRequest(Auto::AssetIdentifier("missing")), std::out_of_range);
}

TEST_F(AutomaticBundlesTest, ARegisteredDatabaseOverridesTheShippedRowUntilUnregistered) {
    auto system = Build();
    auto& registry = *system->UrlDatabaseRegistry;
    int changes = 0;
    auto subscription = registry.RegisteredUrlsChanged().Subscribe([&] { ++changes; });
    const std::int32_t season = Auto::AssetIdentifier("season-pass").GetHashCode();
    const std::int32_t extra = Auto::AssetIdentifier("extra").GetHashCode();
    // One row reuses the season pass id to replace the shipped row, the other brings a new id, so
    // both effects of registering are covered.
    auto later = std::make_shared<Auto::AssetBundleUrlDatabase>(std::vector<Auto::AssetBundleDatabaseEntry>{
        {season, "season_pass_v2.bundle", false, "", ""}, {extra, "extra.bundle", false, "", ""}});
    registry.RegisterDatabase(later);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(registry.GetEntry(Auto::AssetIdentifier("season-pass")).Filename, "season_pass_v2.bundle");
    // Two shipped and two registered rows make three entries, because one id is shared. The
    // replacement keeps the position of the row it overrides, and the new id goes to the end.
    const auto entries = registry.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Filename, "map_overlay.bundle");
    EXPECT_EQ(entries[1].Filename, "season_pass_v2.bundle");
    EXPECT_EQ(entries[2].Filename, "extra.bundle");
    EXPECT_EQ(system->AssetIdentifierUrlGetter->GetUrl(Auto::AssetIdentifier("season-pass")), peer.BaseUrl() + "/fablewick/season_pass_v2.bundle");

    // Unregistering uncovers the shipped row again, so registering must hide that row and not
    // overwrite it. Listeners are notified for this change too.
    registry.UnregisterDatabase(later);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(registry.GetEntry(Auto::AssetIdentifier("season-pass")).Filename, "season_pass.bundle");
    EXPECT_FALSE(registry.IdExists(Auto::AssetIdentifier("extra")));
}

TEST_F(AutomaticBundlesTest, UrlsOfLocalAndCloudBundles) {
    auto system = Build("https://bundles.example/");
    // The local URL points at an entry inside the package, with "!" dividing the package path from
    // the path within it. The host plays no part in it.
    EXPECT_EQ(system->AssetIdentifierUrlGetter->GetUrl(Auto::AssetIdentifier("map-overlay")),
              "jar:file://" + folder.string() + "!/assets/map_overlay.bundle");
    EXPECT_EQ(system->AssetIdentifierUrlGetter->GetUrl(Auto::AssetIdentifier("season-pass")), "https://bundles.example/fablewick/season_pass.bundle");

    // Without the local list nothing is local.
    fs::remove(folder / "LocalBundlesDatabase.json");
    // A second system is built so that the missing list takes effect. The map overlay still has
    // its database row and therefore falls back to the cloud URL.
    auto withoutList = Build("https://bundles.example");
    EXPECT_EQ(withoutList->AssetIdentifierUrlGetter->GetUrl(Auto::AssetIdentifier("map-overlay")),
              "https://bundles.example/fablewick/map_overlay.bundle");
    EXPECT_FALSE(withoutList->ExistenceQuerier->IsAssetBundleCached(Auto::AssetIdentifier("map-overlay")));
}

TEST_F(AutomaticBundlesTest, APackagedBundleIsCachedAndLoadsWithoutADownload) {
    auto system = Build();
    const Auto::AssetIdentifier id("map-overlay");
    // Nothing has been stored in the cache at this point; being in the package is enough to count
    // as cached.
    EXPECT_TRUE(system->ExistenceQuerier->IsAssetBundleCached(id));
    std::vector<float> progress;
    const Content::DownloadResult result = Download(*system, "map-overlay", &progress);
    ASSERT_TRUE(result.Success()) << result.error.value_or("");
    EXPECT_EQ(result.assetBundle->LoadAsset("Data")->text, "packaged");
    EXPECT_TRUE(analytics->Names().empty());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);

    // The synchronous path needs no earlier download for a packaged bundle.
    EXPECT_TRUE(system->SynchronousAssetBundleLoader->IsReadyToLoad(id));
    auto loaded = system->SynchronousAssetBundleLoader->Load(id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->LoadAsset("Data")->text, "packaged");
}

TEST_F(AutomaticBundlesTest, ADamagedPackagedBundleFailsItsLoad) {
    // Overwrites just the copy under Package and leaves the one under Streaming intact. The load
    // has to fail all the same, which shows which copy it reads.
    Write("Package/assets/map_overlay.bundle", "not an archive");
    auto system = Build();
    const Content::DownloadResult result = Download(*system, "map-overlay");
    EXPECT_FALSE(result.Success());
    EXPECT_NE(result.error.value_or("").find("damaged"), std::string::npos);
}

TEST_F(AutomaticBundlesTest, ACloudBundleDownloadsOnceUnderItsFileSafeIdAndIsCachedAfter) {
    auto system = Build();
    const Auto::AssetIdentifier id("season-pass");
    EXPECT_FALSE(system->ExistenceQuerier->IsAssetBundleCached(id));
    EXPECT_FALSE(system->SynchronousAssetBundleLoader->IsReadyToLoad(id));
    // For an uncached bundle Load returns null instead of throwing, and reports the failure as an
    // event. The list is cleared afterwards so that the next check sees the download's own events.
    EXPECT_EQ(system->SynchronousAssetBundleLoader->Load(id), nullptr);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"assetBundleLoadFromCacheFailed"});
    analytics->events.clear();

    std::vector<float> progress;
    const Content::DownloadResult result = Download(*system, "season-pass", &progress);
    ASSERT_TRUE(result.Success()) << result.error.value_or("");
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    const std::string path = peers::ContentPeer::AutomaticBundlePath(kGame, "season_pass.bundle");
    EXPECT_EQ(peer.Hits(path), 1);
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"assetBundleDownloadStarted", "assetBundleDownloadCompleted"}));
    // The event carries the file id, with an underscore where the identifier has a dash.
    EXPECT_EQ(analytics->events[0].Param("AssetBundleId"), "season_pass");

    EXPECT_TRUE(system->ExistenceQuerier->IsAssetBundleCached(id));
    // The cache finds the entry by its bare file name, without host or game folder.
    EXPECT_TRUE(cache->IsCached("season_pass.bundle"));
    EXPECT_TRUE(system->SynchronousAssetBundleLoader->IsReadyToLoad(id));
    auto loaded = system->SynchronousAssetBundleLoader->Load(id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->LoadAsset("Data")->text, "cloud");
    // A second request succeeds from the cache, so the peer's count must still be 1.
    ASSERT_TRUE(Download(*system, "season-pass").Success());
    EXPECT_EQ(peer.Hits(path), 1);
}

TEST_F(AutomaticBundlesTest, AMissingCloudBundleFailsAndStaysUncached) {
    // The script takes precedence over the archive that SetUp serves at this path.
    peers::ContentScript missing;
    missing.httpStatus = 404;
    peer.Script(peers::ContentPeer::AutomaticBundlePath(kGame, "season_pass.bundle"), missing);
    auto system = Build();
    const Content::DownloadResult result = Download(*system, "season-pass");
    EXPECT_FALSE(result.Success());
    EXPECT_FALSE(system->ExistenceQuerier->IsAssetBundleCached(Auto::AssetIdentifier("season-pass")));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"assetBundleDownloadStarted", "assetBundleDownloadFailed"}));
}

}  // namespace

namespace {

// The shipped files: the map's first big segment inside the package, the season pass on the host.
TEST(ShippedAutomaticBundlesTest, TheShippedDatabaseNamesAPackagedAndACloudBundle) {
    engine::Engine eng;
    // LoadEmbedded takes no path, so the engine and its data path must be set up before the
    // database is loaded.
    eng.application().dataPath = BUBBLES_DATA_DIR;
    auto database = Auto::AssetBundleUrlDatabase::LoadEmbedded();
    ASSERT_TRUE(database);
    EXPECT_NO_THROW(database->Initialize());
    auto registry = std::make_shared<Auto::UrlDatabaseRegistry>(database);
    auto local = std::make_shared<Auto::LocalBundles>();
    // The getters are put together by hand instead of through the builder. The cloud host is just
    // text here: the test compares the URL and downloads nothing.
    Auto::AssetIdentifierUrlGetter urls(registry, std::make_shared<Auto::CloudUrlGetter>("https://bundles.example", "fablewick"),
                                        std::make_shared<Auto::LocalUrlGetter>(), local);
    EXPECT_EQ(urls.GetUrl(Auto::AssetIdentifier("season-pass")), "https://bundles.example/fablewick/season_pass.bundle");
    const std::string packaged = urls.GetUrl(Auto::AssetIdentifier("worldmap_000"));
    EXPECT_EQ(packaged, "jar:file://" + std::string(BUBBLES_DATA_DIR) + "!/assets/worldmap_000.bundle");

    auto cache = engine::BundleCache::Open(test_support::UniqueTestFolder("shipped-bundles-unused").string());
    // The cache folder is new and empty, so the positive answer has to come from the local list.
    EXPECT_TRUE(Auto::ExistenceQuerier(registry, local, cache).IsAssetBundleCached(Auto::AssetIdentifier("worldmap_000")));
    std::string error;
    // Opens the real packaged file, which proves more than the URL check: the entry must exist, be
    // readable and contain the expected asset.
    auto bundle = cache->LoadPackageEntry(packaged, error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->Contains("worldmap_000"));
    std::error_code ec;
    fs::remove_all(cache->folder(), ec);
}

}  // namespace
