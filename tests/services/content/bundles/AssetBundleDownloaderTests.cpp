// The downloader against the loopback content host: what is fetched and what is served from the
// cache, the result texts and analytics events of each failure, the bundle id of the events, and
// that the cache keeps only whole downloads across restarts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/storage/BundleCache.h"
#include "engine/web/WebRequest.h"
#include "peers/ContentPeer.h"
#include "tests/services/content/bundles/BundleFakes.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/RegisterContentBundlesTypes.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include <algorithm>
#include <typeindex>

namespace {

namespace Content = VantrelModules::Content;
namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// The length matters to some tests. With "alpha" the archive is 34 + 5 + 4 = 43 bytes, the figure
// expected as BytesDownloaded and the one halved for the broken download.
std::string Archive(const std::string& text) { return R"({"assets":[{"name":"Data","text":")" + text + R"("}]})"; }

// Runs a downloader over a temporary cache folder against a content peer. Results are checked from
// several sides: the returned value, the recorded events, the peer's hit counts and the cache
// itself. The folder holds cache files and nothing else, so tests can demand that it is empty.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        std::random_device random;
        folder = (fs::temp_directory_path() / ("bundle-cache-" + std::to_string(random()))).string();
        // Three answers for three outcomes: a valid archive, a body without bytes, and bytes that
        // are no archive. Paths not served here, such as /missing.bundle, stand for a failed
        // request.
        peer.Serve("/a.bundle", Archive("alpha"));
        peer.Serve("/empty.bundle", "");
        peer.Serve("/junk.bundle", "not an archive");
        peer.Start(0);
        Restart();
    }
    void TearDown() override {
        peer.Stop();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A new cache and downloader over the same folder, as the next start of the app makes them.
    void Restart() {
        cache = engine::BundleCache::Open(folder);
        downloader = std::make_shared<Content::AssetBundleDownloader>(
            std::make_shared<Content::AnalyticsReporterLocalFileInterceptor>(std::make_shared<Content::AnalyticsReporter>(analytics, state)),
            cache);
    }

    static void Run(Fibers::Coroutine code) { bundles_test::RunOnFiber(std::move(code)); }

    // Waits for the coroutine to finish on a fiber and returns what it left in the result. Without
    // an id the downloader has to find one for its events; without a progress list the callback
    // stays unset.
    Content::DownloadResult Download(const std::string& url, const std::string& id = {}, std::vector<float>* progress = nullptr) {
        Fibers::EnumeratorResult<Content::DownloadResult> result;
        Content::ProgressCallback onProgress;
        if (progress) onProgress = [progress](float p) { progress->push_back(p); };
        Run(downloader->DownloadAssetBundle(url, id, result, onProgress));
        return result.value();
    }
    Events Names() const { return analytics->Names(); }
    std::string Url(const std::string& path) const { return peer.UrlOf(path); }

    engine::Engine eng;
    peers::ContentPeer peer;
    std::string folder;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<bundles_test::MemoryState> state = std::make_shared<bundles_test::MemoryState>();
    std::shared_ptr<engine::BundleCache> cache;
    std::shared_ptr<Content::AssetBundleDownloader> downloader;
};

TEST_F(DownloaderTest, AFreshDownloadIsReportedAndCachedAndTheCachedOneReportsNothing) {
    std::vector<float> progress;
    const auto fresh = Download(Url("/a.bundle"), "bundle-a", &progress);
    ASSERT_TRUE(fresh.Success()) << fresh.error.value_or("");
    EXPECT_EQ(fresh.assetBundle->LoadAsset("Data")->text, "alpha");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(Names(), (Events{"assetBundleDownloadStarted", "assetBundleDownloadCompleted"}));
    EXPECT_EQ(analytics->events[1].Param("AssetBundleId"), "bundle-a");
    // The reported size is that of the archive as served, 43 bytes here, and not that of the cache
    // entry, which has a header as well.
    EXPECT_EQ(analytics->events[1].Param("BytesDownloaded"), std::to_string(Archive("alpha").size()));
    EXPECT_TRUE(downloader->IsAssetBundleCached(Url("/a.bundle")));

    // Cleared so that the emptiness check below covers the second download alone.
    analytics->events.clear();
    const auto cached = Download(Url("/a.bundle"), "bundle-a");
    ASSERT_TRUE(cached.Success());
    EXPECT_TRUE(Names().empty()) << "a cached bundle reports neither started nor completed";
    EXPECT_EQ(peer.Hits("/a.bundle"), 1);
    EXPECT_TRUE(downloader->LoadAssetBundle(Url("/a.bundle")).Success());
    // This variant returns the bundle itself and throws on failure, where LoadAssetBundle returns
    // a result with an error text.
    EXPECT_EQ(downloader->LoadAssetBundleFromCache(Url("/a.bundle"), "")->LoadAsset("Data")->text, "alpha");
    EXPECT_EQ(peer.Hits("/a.bundle"), 1);
}

TEST_F(DownloaderTest, EachFailureEndsInItsTextAndEvents) {
    struct Case {
        const char* label;
        std::string path;
        std::string errorStart;
        Events events;
    };
    // The empty download must stay last: the checks after the loop read the events of whichever
    // case ran last. It is also the one case with a third event, because a request that succeeds
    // without yielding a bundle counts as a client error as well.
    const std::vector<Case> cases{
        {"unknown path", "/missing.bundle", "Failed to download asset bundle. Url: " + Url("/missing.bundle") + ". Error: ",
         {"assetBundleDownloadStarted", "assetBundleDownloadFailed"}},
        {"not an archive", "/junk.bundle", "Failed to download asset bundle. Url: " + Url("/junk.bundle") + ". Error: ",
         {"assetBundleDownloadStarted", "assetBundleDownloadFailed"}},
        {"empty download", "/empty.bundle", "Failed to download asset bundle. Url: " + Url("/empty.bundle") + ". AssetBundle is null!",
         {"assetBundleDownloadStarted", "assetBundleDownloadFailed", "clientError"}},
    };
    for (const Case& c : cases) {
        analytics->events.clear();
        const auto result = Download(Url(c.path), "id-1");
        EXPECT_FALSE(result.Success()) << c.label;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The rest of the text comes from the failed request and is left open.
        EXPECT_EQ(result.error.value_or("").rfind(c.errorStart, 0), 0u) << c.label << ": " << result.error.value_or("");
        EXPECT_EQ(Names(), c.events) << c.label;
        // The junk case matters most here: its bytes did arrive, but they must not become an
        // entry.
        EXPECT_FALSE(downloader->IsAssetBundleCached(Url(c.path))) << c.label;
    }
    // The empty download's failure and client error.
    EXPECT_EQ(analytics->events[1].Param("DownloadError"), "No asset bundle in result");
    EXPECT_EQ(analytics->events[2].Param("errorName"), "NullAssetBundleDownloaded");
    EXPECT_EQ(analytics->events[2].Param("data0"), Url("/empty.bundle"));
    EXPECT_EQ(analytics->events[2].Param("data1"), "id-1");

    // An answer of 500.
    peer.Serve("/b.bundle", Archive("beta"));
    // The path has a valid archive behind it, so the failure can come only from the status.
    peers::ContentScript fail;
    fail.httpStatus = 500;
    peer.Script("/b.bundle", fail);
    analytics->events.clear();
    EXPECT_FALSE(Download(Url("/b.bundle")).Success());
    EXPECT_EQ(Names(), (Events{"assetBundleDownloadStarted", "assetBundleDownloadFailed"}));
}

TEST_F(DownloaderTest, LoadingAnUncachedBundleNeverTouchesTheNetwork) {
    const std::string url = Url("/a.bundle");
    // The archive is available on the peer, so a hit count of 0 shows that the loader did not try
    // to fetch it.
    const auto result = downloader->LoadAssetBundle(url, "id-2");
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(result.error, "AssetBundle '" + url + "' failed to load, because it was not cached.");
    EXPECT_EQ(peer.Hits("/a.bundle"), 0);
    ASSERT_EQ(Names(), (Events{"assetBundleLoadFromCacheFailed"}));
    EXPECT_EQ(analytics->events[0].Param("DownloadError"), result.error);
    EXPECT_FALSE(downloader->LoadAssetBundle("").Success());

    try {
        // The throwing variant reports its event before the error reaches the caller, as the last
        // check of this test shows.
        downloader->LoadAssetBundleFromCache(Url("/missing.bundle"), "id-3");
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Error loading asset bundle from cache. ", 0), 0u) << error.what();
    }
    EXPECT_EQ(Names().back(), "assetBundleLoadFromCacheFailed");
}

TEST_F(DownloaderTest, TheEventIdIsTheGivenOneElseTheListedExternalIdElseUnavailable) {
    // The list is searched by URL: a download of /a.bundle without an id of its own is reported as
    // "ext-a".
    state->state.AvailableAssetBundles = {{"Map1", Content::AssetBundleInfo{Url("/a.bundle"), "a.bundle", "t", "ext-a"}}};
    struct Case {
        std::string url, id, expected;
    };
    for (const Case& c : {Case{Url("/a.bundle"), "given", "given"}, Case{Url("/a.bundle"), "", "ext-a"},
                          Case{Url("/missing.bundle"), "", "UnavailableId"}}) {
        analytics->events.clear();
        // The first two cases share a URL. Without the removal the second would be served from the
        // cache and report nothing, leaving no event to check.
        cache->Remove(c.url);
        Download(c.url, c.id);
        ASSERT_FALSE(analytics->events.empty());
        EXPECT_EQ(analytics->events[0].Param("AssetBundleId"), c.expected) << c.url << " " << c.id;
    }
}

TEST_F(DownloaderTest, LocalFilesReportNoDownloadEvents) {
    struct Case {
        const char* url;
        bool remote;
    };
    // An http address counts as remote even on the loopback interface, which is what lets the
    // peer's downloads show up in the events of these tests. For steam URLs the host decides:
    // localhost is local, another host is not.
    for (const Case c : {Case{"https://cdn.example.com/a.bundle", true}, Case{"http://127.0.0.1:8080/a", true},
                         Case{"ftp://host/a", true}, Case{"file:///data/a.bundle", false},
                         Case{"jar:file:///app.apk!/assets/a.bundle", false}, Case{"content://x/a", false},
                         Case{"data:abc", false}, Case{"steam://localhost/a", false}, Case{"steam://example.com/a", true}}) {
        EXPECT_EQ(Content::IsNotLocalFile(c.url), c.remote) << c.url;
    }
    // Even a failed local load stays silent in the analytics; the caller learns of it from the
    // result.
    const auto result = Download("file:///no/such/file.bundle");
    EXPECT_FALSE(result.Success());
    EXPECT_TRUE(Names().empty());
}

TEST_F(DownloaderTest, DownloadingIntoTheCacheReportsStartedEvenWhenCached) {
    // Starts as false, so the first check proves that success is written. The same object is used
    // again for the missing bundle, which proves that failure is written too and does not leave
    // the earlier true in place.
    Fibers::EnumeratorResult<bool> success(false);
    Run(downloader->DownloadAssetBundleIntoCache(Url("/a.bundle"), "id", success));
    EXPECT_TRUE(success.value());
    EXPECT_TRUE(cache->IsCached(Url("/a.bundle")));
    // The second call adds another started and completed pair but no request: four events, one
    // hit. DownloadAssetBundle differs here, as it reports nothing for a cached bundle.
    Run(downloader->DownloadAssetBundleIntoCache(Url("/a.bundle"), "id", success));
    EXPECT_EQ(Names(), (Events{"assetBundleDownloadStarted", "assetBundleDownloadCompleted", "assetBundleDownloadStarted",
                               "assetBundleDownloadCompleted"}));
    EXPECT_EQ(peer.Hits("/a.bundle"), 1);
    Run(downloader->DownloadAssetBundleIntoCache(Url("/missing.bundle"), "id", success));
    EXPECT_FALSE(success.value());
    EXPECT_EQ(Names().back(), "assetBundleDownloadFailed");
}

// ---- durability -------------------------------------------------------------------------------

TEST_F(DownloaderTest, ADownloadResetHalfwayLeavesNoEntryAndIsFetchedAgain) {
    peers::ContentScript reset;
    // Cuts the connection after 43 / 2 = 21 bytes, in the middle of the archive.
    reset.resetAfter = Archive("alpha").size() / 2;
    // Limits the script to one request, so that the retry below gets the whole archive.
    reset.times = 1;
    peer.Script("/a.bundle", reset);
    EXPECT_FALSE(Download(Url("/a.bundle")).Success());
    EXPECT_FALSE(cache->IsCached(Url("/a.bundle")));
    // The loop body runs for whatever file is found, so the folder must be empty. That covers a
    // partial temporary file as well as a finished entry.
    for (const auto& entry : fs::directory_iterator(folder)) ADD_FAILURE() << "left behind: " << entry.path();
    EXPECT_TRUE(Download(Url("/a.bundle")).Success());
    EXPECT_EQ(peer.Hits("/a.bundle"), 2);
}

TEST_F(DownloaderTest, ATemporaryFileLeftByAKilledProcessIsNoEntryAfterARestart) {
    const std::string url = Url("/a.bundle");
    {
        // Imitates a process that died while writing, by placing part of an archive under the name
        // used for unfinished entries. The enclosing block closes the file before the cache is
        // opened again.
        std::ofstream partial(cache->EntryPath(url) + engine::BundleCache::kTemporarySuffix, std::ios::binary);
        partial << Archive("alp");
    }
    // Opening the cache again must also delete the leftover file, not just ignore it: the folder
    // is expected to be empty before the new download.
    Restart();
    EXPECT_FALSE(cache->IsCached(url));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(Download(url).Success());
    EXPECT_EQ(peer.Hits("/a.bundle"), 1);
}

TEST_F(DownloaderTest, AnEntryDamagedOnDiskFailsToLoadAndIsFetchedAgain) {
    const std::string url = Url("/a.bundle");
    ASSERT_TRUE(Download(url).Success());
    const std::string path = cache->EntryPath(url);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        // The intact entry is kept in memory as the base for the damaged versions below.
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* label;
        std::string content;
    };
    // The first case replaces the third byte from the end and keeps the length, so a size check
    // alone would miss it. The last writes the bare archive, which is a valid bundle but lacks the
    // header that an entry must have.
    for (const Case& c : {Case{"a flipped byte", bytes.substr(0, bytes.size() - 3) + "X" + bytes.substr(bytes.size() - 2)},
                          Case{"cut short", bytes.substr(0, bytes.size() - 5)}, Case{"no header", Archive("alpha")}}) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.content;
        }
        // A new cache starts from what is on disk, so nothing remembered from the earlier download
        // can hide the damage.
        Restart();
        analytics->events.clear();
        const auto loaded = downloader->LoadAssetBundle(url, "id");
        EXPECT_FALSE(loaded.Success()) << c.label;
        EXPECT_EQ(Names(), (Events{"assetBundleLoadFromCacheFailed"})) << c.label;
        // Dropping the entry is what makes the following download go to the peer. If it stayed,
        // later attempts would keep finding the same damaged file.
        EXPECT_FALSE(cache->IsCached(url)) << c.label << ": the damaged entry is dropped";
        EXPECT_TRUE(Download(url).Success()) << c.label;
    }
    // One download before the loop and one for each of the three damaged versions.
    EXPECT_EQ(peer.Hits("/a.bundle"), 4);

    // A download of a cached entry that fails its check reports the failure, but no start.
    {
        // This time the entry is damaged under a running cache, without a restart. The download
        // takes it for cached, so no start is reported, and then fails on the missing byte. That
        // failure drops the entry, and the next call fetches it as the fifth hit.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes.substr(0, bytes.size() - 1);
    }
    analytics->events.clear();
    EXPECT_FALSE(Download(url).Success());
    EXPECT_EQ(Names(), (Events{"assetBundleDownloadFailed"}));
    EXPECT_TRUE(Download(url).Success());
    EXPECT_EQ(peer.Hits("/a.bundle"), 5);
}

TEST_F(DownloaderTest, ACachedBundleSurvivesARestartAndIsFetchedOnce) {
    const std::string url = Url("/a.bundle");
    ASSERT_TRUE(Download(url).Success());
    // Both the cache and the downloader are new from here on, so the hit count of 1 shows that the
    // entry was read back from disk.
    Restart();
    EXPECT_TRUE(downloader->IsAssetBundleCached(url));
    const auto again = Download(url);
    ASSERT_TRUE(again.Success());
    EXPECT_EQ(again.assetBundle->LoadAsset("Data")->text, "alpha");
    EXPECT_EQ(peer.Hits("/a.bundle"), 1);
}

}  // namespace

namespace {

// The cache's downloads end when no byte arrives for a while (30 s there; 1 s here), whatever the
// overall time-out.
TEST_F(DownloaderTest, ARequestWithAStallLimitFailsWhenNoByteArrives) {
    peers::ContentScript stall;
    stall.stall = true;
    peer.Script("/a.bundle", stall);
    auto request = engine::WebRequest::Get(Url("/a.bundle"));
    // With the overall limit at 0, the stall limit of one second is what has to end the request.
    request->SetTimeout(0);
    request->SetStallTimeout(1.0);
    request->SendWebRequest();
    const auto started = std::chrono::steady_clock::now();
    // The 20 second bound keeps the test from hanging if the stall limit does not work; the check
    // after the loop then fails instead.
    while (!request->isDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->error().empty());
    // Frees the answer the peer is holding back before TearDown stops it.
    peer.ReleaseStalled();
}

}  // namespace

namespace {

// The downloader's events reach the analytics' logger only when the definitions know them: an
// event class left out made the logger throw at the first download of a composed game.
TEST(AssetBundleEvents, EachEventHasADefinitionWithItsParameters) {
    namespace Analytics = VantrelModules::Analytics;
    core::reflection::ScopedRegistry scope;
    scope->UseAssembly("com.vantrel.content");
    // Both sets of types must be registered before the scanner is used, because the definitions
    // are computed from the types it finds.
    Analytics::RegisterAnalyticsEventsTypes(scope.Get());
    Content::RegisterContentBundlesTypes(scope.Get());
    auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    const Analytics::EventDefinitions definitions(Analytics::AnalyticsDatabase::Compute(*scanner), *scanner);
    // Definitions are looked up by C++ type and their names compared separately, so a renamed
    // event is caught as well as an unregistered one. Listed are the members that belong to the
    // event itself.
    const struct Case {
        std::type_index type;
        const char* name;
        std::vector<std::string> members;
    } cases[] = {
        {typeid(Content::AssetBundleDownloadStartedEvent), "assetBundleDownloadStarted", {"AssetBundleId", "AssetBundleUrl"}},
        {typeid(Content::AssetBundleDownloadCompletedEvent), "assetBundleDownloadCompleted", {"AssetBundleId", "AssetBundleUrl", "BytesDownloaded"}},
        {typeid(Content::AssetBundleDownloadFailedEvent), "assetBundleDownloadFailed", {"AssetBundleId", "AssetBundleUrl", "DownloadError"}},
        {typeid(Content::AssetBundleLoadFromCacheFailedEvent), "assetBundleLoadFromCacheFailed", {"AssetBundleId", "AssetBundleUrl", "DownloadError"}},
    };
    for (const Case& c : cases) {
        const Analytics::EventDefinition& definition = definitions.GetEventDefinition(c.type);
        EXPECT_EQ(definition.EventAttribute.EventName, c.name);
        std::vector<std::string> members;
        for (const Analytics::EventParamDefinition& param : definition.EventParams) members.push_back(param.MemberName);
        // Its own among the columns every event carries.
        for (const std::string& own : c.members) EXPECT_NE(std::find(members.begin(), members.end(), own), members.end()) << c.name << " " << own;
    }
}

}  // namespace
