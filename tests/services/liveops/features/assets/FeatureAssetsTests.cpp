// The URL files and asset bundles of feature instances, over a URL cacher and a bundle downloader
// that answer at once, after some frames, or with an error.
#include <gtest/gtest.h>

#include "tests/services/liveops/features/manager/ManagerFakes.h"

using namespace features_test;

namespace {

class FeatureUrlFilesTest : public ::testing::Test {
public:
    FeatureUrlFilesTest() { device.Start(); }
    std::shared_ptr<FakeUrlCacher> Cacher() { return factory->Cacher("special-offer"); }
    std::shared_ptr<FeatureData> Offer(const std::string& id, std::vector<std::string> urls) {
        shop->urls[id] = std::move(urls);
        return MakeFeature(id, "special-offer");
    }
    std::vector<std::string> Pending() {
        auto caching = std::dynamic_pointer_cast<FeatureTypeUrlFileCaching>(caching_.GetUrlFileCachingForFeatureType(*shop));
        return caching ? caching->Pending() : std::vector<std::string>{};
    }

    FeatureTypes types;
    config_test::Device device;
    std::shared_ptr<FakeUrlCacherFactory> factory = std::make_shared<FakeUrlCacherFactory>();
    std::shared_ptr<ShopHandler> shop = std::make_shared<ShopHandler>();
    std::shared_ptr<StarHandler> star = std::make_shared<StarHandler>();
    FeatureUrlFileCaching caching_{std::make_shared<FeatureTypeUrlFileCachingFactory>(), factory};
};

TEST_F(FeatureUrlFilesTest, AUrlTwoFeaturesNeedIsFetchedOnceAndACachedOneNotAtAll) {
    factory->framesPerFetch = 1;
    Cacher()->files.insert(Cacher()->GetCachePath("https://cdn.example/old.png"));
    auto a = Offer("a", {"https://cdn.example/shared.png", "https://cdn.example/old.png"});
    auto b = Offer("b", {"https://cdn.example/shared.png", "https://cdn.example/b.png"});
    caching_.CacheUrlFilesForFeatures({a, b, MakeFeature("s", "star-tournament")}, {star, shop});
    EXPECT_EQ(Pending(), (std::vector<std::string>{"https://cdn.example/shared.png", "https://cdn.example/b.png"}));
    Frames(5);
    EXPECT_EQ(Cacher()->fetched, (std::vector<std::string>{"https://cdn.example/shared.png", "https://cdn.example/b.png"}));
    EXPECT_TRUE(caching_.AreUrlFilesForFeatureInstanceCached(a, *shop));
    EXPECT_TRUE(caching_.AreUrlFilesForFeatureInstanceCached(b, *shop));
    EXPECT_EQ(factory->cachers.size(), 1u) << "the star handler has no URL files and gets no caching";
    EXPECT_TRUE(caching_.AreUrlFilesForFeatureInstanceCached(MakeFeature("s", "star-tournament"), *star));
}

TEST_F(FeatureUrlFilesTest, UrlsAskedForDuringAFetchJoinTheSameLoopInOrder) {
    factory->framesPerFetch = 2;
    int attempts = 0;
    auto onCached = caching_.OnUrlFileCached().Subscribe([&] { ++attempts; });
    caching_.CacheUrlFilesForFeatures({Offer("a", {"https://cdn.example/1.png"})}, {shop});
    Frames(1);
    caching_.CacheUrlFilesForFeatures({Offer("b", {"https://cdn.example/2.png", "https://cdn.example/1.png"})}, {shop});
    EXPECT_EQ(Pending(), (std::vector<std::string>{"https://cdn.example/1.png", "https://cdn.example/2.png"}));
    Frames(10);
    EXPECT_EQ(Cacher()->fetched, (std::vector<std::string>{"https://cdn.example/1.png", "https://cdn.example/2.png"}));
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(FeatureUrlFilesTest, AFailedFetchStillRaisesTheEventAndLeavesTheQueue) {
    Cacher()->failing.insert("https://cdn.example/broken.png");
    int attempts = 0;
    auto onCached = caching_.OnUrlFileCached().Subscribe([&] { ++attempts; });
    auto feature = Offer("a", {"https://cdn.example/broken.png", "https://cdn.example/fine.png"});
    caching_.CacheUrlFilesForFeatures({feature}, {shop});
    EXPECT_EQ(attempts, 2) << "fetched at once";
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(caching_.AreUrlFilesForFeatureInstanceCached(feature, *shop));
    caching_.CacheUrlFilesForFeatures({feature}, {shop});
    EXPECT_EQ(Cacher()->fetched.back(), "https://cdn.example/broken.png") << "asked again by the next call";
}

TEST_F(FeatureUrlFilesTest, UnusedFilesAreDeleted) {
    auto kept = Offer("kept", {"https://cdn.example/kept.png"});
    caching_.CacheUrlFilesForFeatures({kept, Offer("gone", {"https://cdn.example/gone.png"})}, {shop});
    ASSERT_EQ(Cacher()->files.size(), 2u);
    caching_.DeleteUnusedUrlFiles({kept}, *shop);
    EXPECT_EQ(Cacher()->deleted, std::vector<std::string>{Cacher()->GetCachePath("https://cdn.example/gone.png")});
    caching_.DeleteUnusedUrlFiles({}, *shop);
    EXPECT_TRUE(Cacher()->files.empty()) << "no features: every file of the type goes";
    caching_.DeleteUnusedUrlFiles({}, *star);
    EXPECT_EQ(caching_.LoadTextureFromCache(*star, "https://cdn.example/kept.png"), nullptr);
}

TEST_F(FeatureUrlFilesTest, AFileFoundIsRememberedUntilTheNextDeletionPass) {
    auto feature = Offer("a", {"https://cdn.example/a.png"});
    caching_.CacheUrlFilesForFeatures({feature}, {shop});
    ASSERT_TRUE(caching_.AreUrlFilesForFeatureInstanceCached(feature, *shop));
    Cacher()->files.clear();  // the system cleared its temporary cache
    EXPECT_TRUE(caching_.AreUrlFilesForFeatureInstanceCached(feature, *shop));
    caching_.DeleteUnusedUrlFiles({feature}, *shop);
    EXPECT_FALSE(caching_.AreUrlFilesForFeatureInstanceCached(feature, *shop));
    caching_.CacheUrlFilesForFeatures({feature}, {shop});
    EXPECT_EQ(Cacher()->fetched.size(), 2u) << "fetched again";
    EXPECT_TRUE(caching_.AreUrlFilesForFeatureInstanceCached(feature, *shop));
}

class FeatureAssetBundlesTest : public ::testing::Test {
public:
    FeatureAssetBundlesTest() {
        device.Start();
        list->Offer("art", "https://cdn.example/art bundle");
        list->Offer("music", "https://cdn.example/music");
        list->Offer("blank", "");
    }
    Content::DownloadResult Get(const std::string& name) {
        Fibers::EnumeratorResult<Content::DownloadResult> result;
        Fibers::Coroutine get = bundles.GetAssetBundle(name, result);
        while (get.MoveNext()) {
        }
        return result.value();
    }

    FeatureTypes types;
    config_test::Device device;
    std::shared_ptr<FakeBundleDownloader> downloader = std::make_shared<FakeBundleDownloader>();
    std::shared_ptr<FakeBundleList> list = std::make_shared<FakeBundleList>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    FeatureAssetBundles bundles{downloader, list, analytics};
};

TEST_F(FeatureAssetBundlesTest, BundlesThatAreNotOfferedOrHaveNoUrlGiveFailedResults) {
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {{"missing", "AssetBundle : 'missing' is not available."},
                          {"blank", "Url for AssetBundle : 'blank' is Null or Empty."}};
    for (const Case& c : cases) {
        Content::DownloadResult result = Get(c.name);
        EXPECT_FALSE(result.Success()) << c.name;
        EXPECT_EQ(result.error.value_or(""), c.error) << c.name;
        EXPECT_FALSE(bundles.IsAssetBundleDownloaded(c.name));
    }
    EXPECT_TRUE(downloader->downloads.empty());
    EXPECT_EQ(bundles.LoadAssetBundleFromCache("art").error.value_or(""), "AssetBundle 'art' was not downloaded.");
}

TEST_F(FeatureAssetBundlesTest, ABundleQueuedTwiceDownloadsOnceAndIsUnloadedAfterwards) {
    downloader->framesPerDownload = 1;
    int passes = 0;
    auto onDownloaded = bundles.OnAssetBundleDownloaded().Subscribe([&] { ++passes; });
    bundles.DownloadAssetBundle("art");
    bundles.DownloadAssetBundle("art");
    Frames(6);
    EXPECT_EQ(downloader->downloads, std::vector<std::string>{"https://cdn.example/art%20bundle"}) << "escaped";
    EXPECT_EQ(passes, 2);
    ASSERT_EQ(downloader->handedOut.size(), 1u);
    EXPECT_TRUE(downloader->handedOut.front()->IsUnloaded());
    EXPECT_TRUE(bundles.IsAssetBundleDownloaded("art"));
    EXPECT_TRUE(bundles.LoadAssetBundleFromCache("art").Success());
}

TEST_F(FeatureAssetBundlesTest, AFeatureOfATypeWithoutHandlerIsSkippedAndReported) {
    auto shop = std::make_shared<ShopHandler>();
    shop->bundles["a"] = {"art", "music"};
    downloader->cached.insert("https://cdn.example/music");
    bundles.DownloadAssetBundlesForFeatures({MakeFeature("x", "retired-feature"), MakeFeature("a", "special-offer")}, {shop});
    EXPECT_EQ(downloader->downloads, std::vector<std::string>{"https://cdn.example/art%20bundle"}) << "music was downloaded already";
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].EventName, "clientError");
    EXPECT_EQ(analytics->events[0].Param("errorName").value_or(""), "AssetBundlesForUnknownFeatureType");
    EXPECT_EQ(analytics->events[0].Param("data0").value_or(""), "No feature handler for the feature type retired-feature");
    EXPECT_TRUE(bundles.AreAssetBundlesForFeatureDownloaded(MakeFeature("a", "special-offer"), *shop));
    EXPECT_TRUE(bundles.AreAssetBundlesForFeatureDownloaded(MakeFeature("s", "star-tournament"), *std::make_shared<StarHandler>()));
}

TEST_F(FeatureAssetBundlesTest, ANewOfferedListIsPassedOn) {
    int updates = 0;
    auto onUpdate = bundles.AvailableAssetBundlesUpdated().Subscribe([&] { ++updates; });
    list->updated.Invoke(list->list);
    EXPECT_EQ(updates, 1);
}

TEST(EscapeUriString, KeepsWhatAUriMayHoldAndEncodesTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example/a/b.bundle?x=1&y=2#top", "https://cdn.example/a/b.bundle?x=1&y=2#top"},
        {"https://cdn.example/two words", "https://cdn.example/two%20words"},
        {"https://cdn.example/100%", "https://cdn.example/100%25"},
        {"https://cdn.example/\xC3\xA9t\xC3\xA9", "https://cdn.example/%C3%A9t%C3%A9"},
        {"https://cdn.example/{braces}|\"<>", "https://cdn.example/%7Bbraces%7D%7C%22%3C%3E"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeUriString(text), escaped) << text;
}

}  // namespace
