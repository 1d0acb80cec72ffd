// The limited media caches over a plain cache the test steers (evictions, marks, one download at a
// time, failures) and over the real URL file cache with the ad server peer's media over HTTP.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "engine/device/Application.h"
#include "services/ads/crosspromotion/LimitedUrlCacher.h"
#include "services/content/urlcache/UrlCaching.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"

using namespace crosspromotion_test;

namespace {

namespace LUC = VantrelModules::CrossPromotion::General::LimitedUrlCaching;
namespace U = VantrelModules::UrlCaching;
using Record = LUC::Data::LimitedUrlCacherData;

// Files by URL in memory; each download waits for the test's release and then succeeds unless its
// URL is listed to fail.
class SteeredUrlCacher final : public U::IUrlCacher {
public:
    // Notes the URL when the coroutine first runs, then yields on every step until the test sets
    // released. The URL is taken by value because the coroutine outlives the call and needs its
    // own copy between steps.
    Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) override {
        started.push_back(url);
        while (!released) co_yield nullptr;
        // Uses up the release, so one release finishes one download and the next has to wait for
        // its own.
        released = false;
        if (!failing.contains(url)) files.insert(url);
        // Success means the file is present, so a listed URL that was already there would still
        // report true.
        success.Set(files.contains(url));
    }
    std::string GetCachePath(const std::string& url) override { return "/cache/" + url; }
    bool IsCached(const std::string& url) override { return files.contains(url); }
    void Delete(const std::string& path) override {
        deleted.push_back(path);
        // Drops the seven characters of "/cache/" that GetCachePath put in front: "/cache/u1"
        // becomes "u1". The two must change together.
        files.erase(path.substr(7));
    }
    std::vector<std::string> GetAllCached() override { return {files.begin(), files.end()}; }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string&) override { return nullptr; }

    // The sets answer what exists now; the vectors below keep call order and repeats, which the
    // tests compare exactly.
    std::set<std::string> files, failing;
    std::vector<std::string> started, deleted;
    bool released = false;
};

class LimitedUrlCacherTest : public SignedStoreTest {
public:
    // Each call makes a new cacher with a limit of five on the same files and stored key, so a
    // second Make stands in for a restart.
    std::shared_ptr<LUC::LimitedUrlCacher> Make() {
        return std::make_shared<LUC::LimitedUrlCacher>(plain, 5, SignedRecord<Record>("TextureCacherStorage"), clock);
    }
    // Five images cached and recorded an hour apart, "u0" the oldest.
    void FillFive() {
        // Writes the files and the stored record directly, without a cacher. Times run from 00:00
        // for "u0" to 04:00 for "u4", and the tests call this before Make.
        Record record;
        for (int i = 0; i < 5; ++i) {
            plain->files.insert("u" + std::to_string(i));
            record.Set("u" + std::to_string(i), Utc(2026, 5, 4, i));
        }
        SignedRecord<Record>("TextureCacherStorage")->Save(record);
    }
    // Releases the waiting download and steps the engine for at most ten frames, so a stuck
    // download fails instead of hanging. A failed assertion leaves only this function, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Finish(LUC::LimitedUrlCacher& cacher) {
        plain->released = true;
        for (int i = 0; i < 10 && cacher.IsDownloading(); ++i) engine.Step();
        ASSERT_FALSE(cacher.IsDownloading());
    }
    // Returns the URLs in the record's own order, which is not necessarily oldest first.
    std::vector<std::string> Urls(LUC::LimitedUrlCacher& cacher) {
        std::vector<std::string> urls;
        for (const auto& [url, time] : cacher.Record().CacheTimeStamps) urls.push_back(url);
        return urls;
    }

    std::shared_ptr<SteeredUrlCacher> plain = std::make_shared<SteeredUrlCacher>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(LimitedUrlCacherTest, ASixthImageEvictsTheOldestBeforeItsDownloadAndACachedOneOnlyGetsANewTime) {
    FillFive();
    auto cacher = Make();
    // Later than all five stored times, so touching "u0" makes it the newest.
    clock->now = Utc(2026, 5, 5);
    cacher->EnsureAssetIsCached("u0");  // cached: used now, nothing evicted
    EXPECT_TRUE(plain->deleted.empty());
    EXPECT_TRUE(plain->started.empty());

    // The victim is chosen by time, not by place: "u0" is still first in the list but now carries
    // 5 May, which leaves "u1" with its 01:00 as the oldest.
    cacher->EnsureAssetIsCached("new");
    EXPECT_EQ(plain->deleted, (std::vector<std::string>{"/cache/u1"})) << "u1 is now the oldest; deleted before the download ends";
    EXPECT_EQ(plain->started, (std::vector<std::string>{"new"}));
    ASSERT_NO_FATAL_FAILURE(Finish(*cacher));
    // "u0" keeps its place with the new time, "u1" is gone and the finished download is added at
    // the end.
    EXPECT_EQ(Urls(*cacher), (std::vector<std::string>{"u0", "u2", "u3", "u4", "new"}));

    // The record as stored is the one a restart reads.
    EXPECT_EQ(Urls(*Make()), (std::vector<std::string>{"u0", "u2", "u3", "u4", "new"}));
}

TEST_F(LimitedUrlCacherTest, OnlyOneDownloadRunsAndTheSecondStartsOnALaterCall) {
    auto cacher = Make();
    cacher->EnsureAssetIsCached("image");
    // A request made during a download is dropped, not queued, so the caller has to ask again
    // later.
    cacher->EnsureAssetIsCached("button");
    EXPECT_EQ(plain->started, (std::vector<std::string>{"image"}));
    ASSERT_NO_FATAL_FAILURE(Finish(*cacher));
    // "image" is in the cache by now, so this call starts nothing and leaves the way free for
    // "button".
    cacher->EnsureAssetIsCached("image");
    cacher->EnsureAssetIsCached("button");
    EXPECT_EQ(plain->started, (std::vector<std::string>{"image", "button"}));
    ASSERT_NO_FATAL_FAILURE(Finish(*cacher));
    EXPECT_EQ(Urls(*cacher), (std::vector<std::string>{"image", "button"}));
}

TEST_F(LimitedUrlCacherTest, AFailedDownloadAfterAnEvictionLeavesFourEntries) {
    FillFive();
    auto cacher = Make();
    // The failure shows only once the download is released, after the eviction has already
    // happened.
    plain->failing.insert("broken");
    cacher->EnsureAssetIsCached("broken");
    ASSERT_NO_FATAL_FAILURE(Finish(*cacher));
    // "u0", the oldest at 00:00, was deleted to make room and is not restored, and the failed URL
    // gets no entry, so five become four.
    EXPECT_EQ(Urls(*cacher), (std::vector<std::string>{"u1", "u2", "u3", "u4"}));
    EXPECT_FALSE(cacher->IsCached("broken"));
}

TEST(LimitedUrlCacherRetriever, OnlyALowerCaseMp4IsAVideo) {
    auto plain = std::make_shared<SteeredUrlCacher>();
    engine::Engine engine;
    auto clock = std::make_shared<FakeClock>();
    auto images = std::make_shared<LUC::LimitedUrlCacher>(plain, 5, SignedRecord<Record>("TextureCacherStorage"), clock);
    auto videos = std::make_shared<LUC::LimitedUrlCacher>(plain, 2, SignedRecord<Record>("VideoCacherStorage"), clock);
    LUC::LimitedUrlCacherRetriever retriever(images, videos);
    struct Case {
        std::string url;
        bool video;
    };
    // The URL must end in exactly ".mp4": capitals, a query after the extension and a name without
    // the dot all miss.
    for (const Case& c : std::vector<Case>{{"https://h/v.mp4", true},
                                           {"https://h/v.MP4", false},
                                           {"https://h/v.mp4?x=1", false},
                                           {"https://h/b.png", false},
                                           {"https://h/mp4", false}}) {
        EXPECT_EQ(retriever.GetLimitedUrlCacher(c.url) == videos, c.video) << c.url;
    }
}

// The real file cache, with the peer's images and video over HTTP.
class LimitedUrlCacherOverPeerTest : public OverPeerTest {
public:
    LimitedUrlCacherOverPeerTest() {
        // A random folder name keeps runs on the same machine from sharing files.
        std::random_device random;
        folder = (std::filesystem::temp_directory_path() / ("xpromo-media-" + std::to_string(random()))).string();
        std::filesystem::create_directories(folder);
        // Set in the constructor so that the file caches made in the test body find the folder
        // already in place.
        engine.application().temporaryCachePath = folder;
    }
    ~LimitedUrlCacherOverPeerTest() override {
        std::error_code ec;
        // With an error code, a failed removal is ignored instead of throwing out of a destructor.
        std::filesystem::remove_all(folder, ec);
    }
    // Allows up to 20000 steps of 0.02 s, which is 400 s of engine time but only about 4 s of
    // sleeping, so the peer's thread gets real time to answer.
    void WaitFor(LUC::LimitedUrlCacher& cacher) {
        for (int i = 0; i < 20000 && cacher.IsDownloading(); ++i) {
            engine.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(cacher.IsDownloading());
    }
    std::string folder;
};

TEST_F(LimitedUrlCacherOverPeerTest, TheTwoCachesKeepAtMostTheirLimitOfThePeersMedia) {
    U::UrlCacherFactory factory(analytics);
    auto images = std::make_shared<LUC::LimitedUrlCacher>(factory.Create("CrossPromotion/Texture"), 5,
                                                          SignedRecord<Record>("TextureCacherStorage"), clock);
    auto videos = std::make_shared<LUC::LimitedUrlCacher>(factory.Create("CrossPromotion/Video"), 2,
                                                          SignedRecord<Record>("VideoCacherStorage"), clock);
    LUC::LimitedUrlCacherRetriever retriever(images, videos);
    // Three videos go over the limit of two, while two images stay under their limit of five.
    for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "1.png", "2.png"}) {
        // Distinct times make the oldest entry certain: from noon the videos get 12:01, 12:02 and
        // 12:03, so "c.mp4" pushes out "a.mp4".
        clock->now = clock->now.AddSeconds(60);
        auto cacher = retriever.GetLimitedUrlCacher(peer.MediaUrl(name));
        cacher->EnsureAssetIsCached(peer.MediaUrl(name));
        // The retriever hands back a more general pointer; the cast holds because both caches
        // given to it are LimitedUrlCacher objects.
        ASSERT_NO_FATAL_FAILURE(WaitFor(*std::static_pointer_cast<LUC::LimitedUrlCacher>(cacher)));
        EXPECT_TRUE(cacher->IsCached(peer.MediaUrl(name))) << name;
        EXPECT_TRUE(std::filesystem::exists(cacher->GetCachePath(peer.MediaUrl(name)))) << name;
    }
    EXPECT_FALSE(videos->IsCached(peer.MediaUrl("a.mp4"))) << "the oldest video was evicted";
    // The path can still be worked out for an evicted URL, so this looks for the file itself, not
    // just the cache's own answer.
    EXPECT_FALSE(std::filesystem::exists(videos->GetCachePath(peer.MediaUrl("a.mp4"))));
    EXPECT_EQ(videos->Record().CacheTimeStamps.size(), 2u);
    EXPECT_EQ(images->Record().CacheTimeStamps.size(), 2u);
    // One request each: asking about the evicted video afterwards does not download it again.
    EXPECT_EQ(peer.Hits("/media/a.mp4"), 1);
    EXPECT_EQ(peer.Hits("/media/1.png"), 1);
}

}  // namespace
