// The "season-pass" bundle as the game gets it: listed in the shipped database, served by the
// loopback content host, downloaded when a season activates and found in the cache by the next
// run; a host that fails leaves nothing cached and the season without views until it retries.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "peers/ContentPeer.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/seasonpass/views/SeasonPassViewsFakes.h"
#include "tests/services/content/bundles/BundleFakes.h"

namespace seasonviews_test {
namespace {

namespace Content = VantrelModules::Content;
namespace fs = std::filesystem;

// Takes the whole route in one process: the peer serves the packed bundle over HTTP, the
// downloader puts it into the bundle cache on disk, and the asset factory makes views from it. The
// season activation is a fake, so a test decides when a download begins. StartRun builds the
// game's side anew over the same folder, which plays a restart, and the peer's hit count for this
// path tells a fetch from a cache read. Settle has to follow whatever starts a download, since the
// transfer needs real time.
constexpr const char* kBundlePath = "/fablewick/season_pass.bundle";

// A file that cannot be opened gives an empty string and no exception; the fixture's constructor
// checks for that.
std::string PackedBundle() {
    std::ifstream in(SEASON_PASS_BUNDLE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SeasonPassBundleOverPeerTest : public SeasonViewsEngineTest {
protected:
    SeasonPassBundleOverPeerTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The peer is reached over a real connection, so the engine needs a real transport before
        // a run asks for anything.
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        std::random_device random;
        // The random part keeps this fixture's cache apart from that of another test or process,
        // where a bundle left on disk would pass for a cached one.
        folder = (fs::temp_directory_path() / ("season-pass-bundle-" + std::to_string(random()))).string();
        // The application's own cache, as the game's existence queries read it.
        engine.application().temporaryCachePath = folder;
        const std::string packed = PackedBundle();
        EXPECT_FALSE(packed.empty()) << SEASON_PASS_BUNDLE;
        // Folder and file name together make up kBundlePath. The hit counts and failure scripts go
        // by that path, so the two have to change together.
        peer.ServeAutomaticBundle("fablewick", "season_pass.bundle", packed);
        peer.Start(0);
    }
    ~SeasonPassBundleOverPeerTest() override {
        // The run goes first because its downloader holds the shared cache, then the cache itself,
        // then the server, and the folder last, once nothing uses its files. The error_code form
        // of remove_all reports a failure without throwing out of a destructor.
        run.reset();
        engine::BundleCache::ResetShared();
        peer.Stop();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // One run of the game's asset side over the cache folder, a season active or not.
    struct Run {
        std::shared_ptr<Automatic::AutomaticAssetBundlesSystem> bundles;
        std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
        std::shared_ptr<SP::SeasonPassAssetsDownloader> downloader;
        std::shared_ptr<SP::SeasonPassAssetFactory> factory;
        std::unique_ptr<SP::SeasonPassAssetsDownloadInitiator> initiator;
        // Held for as long as the run, so the count goes on. Declared after the downloader, it is
        // destroyed before it.
        engine::Subscription completed;
        int completions = 0;
    };
    void StartRun(bool seasonActive) {
        // The old run lets go of the shared cache before that is reset, so the new run reads what
        // is on disk and nothing kept in memory.
        run.reset();
        // Opened again, as a restart does.
        engine::BundleCache::ResetShared();
        run = std::make_unique<Run>();
        auto parameters = std::make_shared<Automatic::AutomaticAssetBundlesParameters>(Automatic::AutomaticAssetBundlesParameters{peer.BaseUrl(), "fablewick"});
        auto downloader = std::make_shared<Content::AssetBundleDownloader>(
            std::make_shared<Content::AnalyticsReporter>(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>(),
                                                         std::make_shared<bundles_test::MemoryState>()),
            engine::BundleCache::Shared());
        run->bundles = Automatic::AutomaticAssetBundlesSystemBuilder(downloader, parameters).BuildSystem();
        run->downloader = std::make_shared<SP::SeasonPassAssetsDownloader>(run->bundles->RequestFactory, run->bundles->ExistenceQuerier);
        // Subscribed before the initiator is made, because with a running season the initiator
        // begins the download on its own and the completion could otherwise be missed.
        run->completed = run->downloader->DownloadCompleted().Subscribe([this] { ++run->completions; });
        run->factory = std::make_shared<SP::SeasonPassAssetFactory>(std::make_shared<SP::SeasonPassAssetModelResources>(), run->downloader,
                                                                    std::make_shared<SP::SeasonPassAssetModelAssetBundleFactory>(nullptr, run->downloader));
        // Has to be set before the next line: the initiator looks at the season when it is
        // constructed, and a running one needs no Activate call.
        run->activation->active = seasonActive;
        run->initiator = std::make_unique<SP::SeasonPassAssetsDownloadInitiator>(run->activation, run->downloader);
    }
    // Frames until the attempt ends (a loopback download takes real time).
    void Settle() {
        // The count bounds the wait. 20000 rounds of at least 200 microseconds are four seconds or
        // more, which leaves room for the stall limit of one second used below.
        for (int i = 0; i < 20000 && run->initiator->IsDownloadInProgress(); ++i) {
            Frame();
            // Without a pause the frames would be used up faster than the transfer can move.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A timeout fails the test here. ASSERT leaves this function only, so the checks after a
        // Settle call still run.
        ASSERT_FALSE(run->initiator->IsDownloadInProgress());
    }

    peers::ContentPeer peer;
    std::string folder;
    std::unique_ptr<Run> run;
};

TEST_F(SeasonPassBundleOverPeerTest, AnActivationDownloadsTheBundleAndTheNextRunFindsItCached) {
    StartRun(false);
    // No season is running, so making the initiator started nothing and the assets stay unready
    // until Activate.
    EXPECT_FALSE(run->factory->AreAssetsReady());
    run->activation->Activate();
    Settle();
    EXPECT_TRUE(run->factory->AreAssetsReady());
    EXPECT_EQ(run->completions, 1);
    EXPECT_EQ(peer.Hits(kBundlePath), 1);
    // The views load by their file names, whatever folder they were authored in.
    EXPECT_NE(run->factory->CreateSeasonPassQuitConsequencesDisplay(), nullptr);
    EXPECT_NE(run->factory->GetSeasonPassGameBoardWidget(), nullptr);

    StartRun(true);
    // Checked before Settle: the new run knows of the cached bundle from disk, ahead of any
    // loading.
    EXPECT_TRUE(run->downloader->IsListedAndCached());
    Settle();
    EXPECT_TRUE(run->factory->AreAssetsReady());
    EXPECT_EQ(peer.Hits(kBundlePath), 1) << "a cached bundle is not fetched again";
}

TEST_F(SeasonPassBundleOverPeerTest, TheDownloadReportsItsProgress) {
    StartRun(false);
    std::vector<float> progress;
    Fibers::EnumeratorResult<bool> error(false);
    // A fiber in the manual bucket is stepped by the test itself, so each step can be paired with
    // an engine step and a short pause for the transfer.
    Fibers::Fiber fiber(run->downloader->DownloadAssetBundle(error, [&progress](float p) { progress.push_back(p); }), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && fiber.Step(); ++i) {
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(error.value());
    // Has to stop the test, as back() on an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    // The completion is raised by the downloader itself, since here nobody went through the
    // initiator.
    EXPECT_EQ(run->completions, 1);
}

TEST_F(SeasonPassBundleOverPeerTest, AHostThatFailsLeavesNothingCachedAndTheNextActivationRetries) {
    struct Case {
        const char* what;
        peers::ContentScript script;
    } cases[] = {
        {"an error answer", {500, std::nullopt, false, 1}},
        {"a download cut short", {std::nullopt, 40, false, 1}},
        {"a download that stalls past its limit", {std::nullopt, std::nullopt, true, 1}},
    };
    for (const Case& c : cases) {
        // Each script spoils one request. The first activation fails on it and the second gets the
        // real bundle, with no change to the peer in between.
        peer.Script(kBundlePath, c.script);
        StartRun(false);
        // The shortest limit the transport counts, so that the stall fails within the test.
        engine::BundleCache::Shared()->SetStallSeconds(1.0);
        // Taken as the starting point, so requests of earlier cases do not matter: one failed
        // attempt and one retry make hits + 2.
        const int hits = peer.Hits(kBundlePath);
        run->activation->Activate();
        Settle();
        EXPECT_FALSE(run->factory->AreAssetsReady()) << c.what;
        EXPECT_EQ(run->factory->CreateSeasonPassQuitConsequencesDisplay(), nullptr) << c.what;
        EXPECT_FALSE(run->downloader->IsListedAndCached()) << c.what;
        // A failed attempt must not raise the completion event.
        EXPECT_EQ(run->completions, 0) << c.what;
        run->activation->Activate();
        Settle();
        EXPECT_TRUE(run->factory->AreAssetsReady()) << c.what;
        EXPECT_EQ(peer.Hits(kBundlePath), hits + 2) << c.what;
        std::error_code ec;
        // The retry has just cached the bundle. Left in place, it would serve the next case from
        // disk and that case's failure would never be played.
        fs::remove_all(folder, ec);
    }
}

TEST_F(SeasonPassBundleOverPeerTest, ACorruptCachedArchiveIsNoViewAndNoCrash) {
    // With an active season and an empty folder, this run downloads and caches the bundle without
    // an Activate call.
    StartRun(true);
    Settle();
    ASSERT_TRUE(run->factory->AreAssetsReady());
    // Every cached file of the folder overwritten with a broken archive.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".bundle") std::ofstream(entry.path(), std::ios::trunc) << "{\"assets\": [";
    // The archive is still in its place and merely cut off in the middle of its text, so this run
    // meets a file that exists and cannot be parsed.
    StartRun(true);
    Settle();
    // The peer still serves the good bundle, so staying unready also shows that this run did not
    // fetch a replacement by itself.
    EXPECT_FALSE(run->factory->AreAssetsReady());
    EXPECT_EQ(run->factory->CreateSeasonPassMainView(), nullptr);
    EXPECT_EQ(run->factory->CreateSeasonPassQuitConsequencesDisplay(), nullptr);
}

}  // namespace
}  // namespace seasonviews_test
