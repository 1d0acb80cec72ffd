// The one-bundle downloader over a request factory whose downloads the test finishes: repeated
// starts, the order of what success sets, and another try after a failure.
#include <gtest/gtest.h>

#include "game/content/linking/AssetsDownloader.h"

namespace {

namespace Linking = VantrelModules::ViewAssetBundles;
namespace Auto = VantrelModules::AutomaticAssetBundles;

// Each download reports 0.5, then waits until the test settles it.
struct Steered {
    // The switches and counters shared by the test, the factory and its requests. A waiting
    // download looks at `settled` on each step; `succeed` is read only once the wait is over.
    bool settled = false;
    bool succeed = true;
    int created = 0;
    std::vector<std::string> ids;
};

// Ends with either a bundle and no error or no bundle and an error text, as `succeed` says.
class SteeredRequest final : public Auto::IDownloadRequest {
public:
    explicit SteeredRequest(std::shared_ptr<Steered> steered) : steered(std::move(steered)) {}
    Fibers::Coroutine Download(Fibers::EnumeratorResult<Auto::DownloadResult> result, Auto::ProgressCallback onProgress) override {
        // The coroutine keeps its own reference to the state, so it can go on polling even if the
        // request object is destroyed while it is suspended.
        const std::shared_ptr<Steered> held = steered;
        if (onProgress) onProgress(0.5f);
        while (!held->settled) co_yield nullptr;
        if (held->succeed) result.Set(Auto::DownloadResult{engine::AssetBundle::FromAssets("b", {{"A", "x"}}), std::nullopt});
        else result.Set(Auto::DownloadResult{nullptr, std::string("404")});
    }

private:
    std::shared_ptr<Steered> steered;
};

// Counts the requests and notes their ids. All requests share one state, so once settled, later
// ones finish without waiting.
class SteeredFactory final : public Auto::IDownloadRequestFactory {
public:
    std::shared_ptr<Auto::IDownloadRequest> CreateRequest(const Auto::IAssetIdentifier& id) override {
        ++steered->created;
        steered->ids.push_back(id.GetFilenameId());
        return std::make_shared<SteeredRequest>(steered);
    }
    std::shared_ptr<Steered> steered = std::make_shared<Steered>();
};

class AssetsDownloaderTest : public ::testing::Test {
protected:
    // The downloader is in the manual bucket, so nothing moves on between these steps.
    void Pump(int frames = 3) {
        for (int i = 0; i < frames; ++i) downloader->Step();
    }

    // Must be declared before the downloader, whose initialiser already uses it.
    std::shared_ptr<SteeredFactory> factory = std::make_shared<SteeredFactory>();
    std::shared_ptr<Linking::AssetsDownloader> downloader = std::make_shared<Linking::AssetsDownloader>(
        std::make_shared<Auto::AssetIdentifier>("season-pass", std::vector<std::string>{"spring"}), factory, Fibers::FiberBucket::Manual);
};

TEST_F(AssetsDownloaderTest, SuccessSetsEverythingBeforeTheOneEvent) {
    std::vector<std::string> seen;
    // Takes down what a listener can see at the moment of the event. Had the flag, the bundle or
    // the progress been set afterwards, the text would read "not done", lack the bundle or show
    // less than 1.
    auto subscription = downloader->AssetsDownloaded().Subscribe([&] {
        seen.push_back(std::string(downloader->AreAllAssetsDownloaded() ? "done" : "not done") + (downloader->AssetBundle() ? " with bundle" : "") +
                       " at " + std::to_string(downloader->DownloadProgress()));
    });
    downloader->StartDownload();
    Pump();
    EXPECT_EQ(downloader->DownloadProgress(), 0.5f);
    downloader->StartDownload();  // running: no second request
    Pump();
    EXPECT_EQ(factory->steered->created, 1);
    // The id is name and variant joined by a hyphen, so the hyphen inside "season-pass" becomes an
    // underscore: "season_pass-spring". The name in ToString below keeps its hyphen.
    EXPECT_EQ(factory->steered->ids, std::vector<std::string>{"season_pass-spring"});
    EXPECT_TRUE(seen.empty());

    // Releases the waiting request, which reads this on its next step.
    factory->steered->settled = true;
    Pump();
    EXPECT_EQ(seen, std::vector<std::string>{"done with bundle at 1.000000"});
    downloader->StartDownload();  // done: nothing more
    Pump();
    EXPECT_EQ(factory->steered->created, 1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(downloader->ToString(), "Assets Downloader for 'season-pass'");
}

TEST_F(AssetsDownloaderTest, AFailureLeavesItReadyForAnotherTry) {
    int events = 0;
    auto subscription = downloader->AssetsDownloaded().Subscribe([&] { ++events; });
    // Settled before the start, so the request never waits and fails within the first pump.
    factory->steered->settled = true;
    factory->steered->succeed = false;
    downloader->StartDownload();
    Pump();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(downloader->AreAllAssetsDownloaded());
    // The request had already reported 0.5, so the failure has to take the progress back to 0.
    EXPECT_EQ(downloader->DownloadProgress(), 0.0f);
    EXPECT_EQ(downloader->AssetBundle(), nullptr);

    // The state is still settled, so only the outcome changes for the next try.
    factory->steered->succeed = true;
    downloader->StartDownload();
    Pump();
    // The second start asks the factory for a new request and does not reuse the failed one.
    EXPECT_EQ(factory->steered->created, 2);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(downloader->AreAllAssetsDownloaded());
    EXPECT_TRUE(downloader->AssetBundle());
}

TEST_F(AssetsDownloaderTest, TheFactoryMakesDownloadersOverItsRequests) {
    Linking::AssetsDownloaderFactory made(factory);
    // The new downloader is never started, so it must report no assets and no progress by itself.
    auto fresh = made.CreateAssetsDownloader(Auto::AssetIdentifier("x"));
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->AreAllAssetsDownloaded());
    EXPECT_EQ(fresh->DownloadProgress(), 0.0f);
}

}  // namespace
