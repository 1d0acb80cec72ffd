// The ad model: which creative fits the screen and is downloaded, cached only when every medium is
// on the device in whichever cache holds it, age against the configured maximum, the per-session
// count of each kind, the reports, and images that do not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/rendering/Material.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/ads/crosspromotion/CrossPromotionAd.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"
#include "tests/support/UniqueTestFolder.h"

using namespace crosspromotion_test;

namespace {

namespace CPA = VantrelModules::CrossPromotion::Analytics;
using VantrelModules::CrossPromotion::AdType;

// Answers a texture whose width tells which file was asked for; records the paths.
class PathTextureLoader final : public VantrelModules::RuntimeTools::ITextureLoader {
public:
    // The width equals the length of the path, so textures of files with paths of different length
    // can be told apart without decoding anything.
    std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& filePath, bool mipMaps) override {
        paths.push_back(filePath);
        // Once true, it stays true, so a single check at the end of a test covers every load
        // before it.
        mipMapsAsked = mipMapsAsked || mipMaps;
        return std::make_shared<engine::Texture2D>(static_cast<int>(filePath.size()), 1);
    }
    std::vector<std::string> paths;
    bool mipMapsAsked = false;
};

class CrossPromotionAdTest : public ::testing::Test {
public:
    // Without a session argument every ad gets a new session object with its own count. To let two
    // ads share a limit, pass the same session to both.
    std::shared_ptr<Ads::ICrossPromotionAd> Make(std::shared_ptr<CPData::CrossPromotionAdMetaData> ad, AdType type = AdType::Interstitial,
                                                 std::shared_ptr<Ads::IAdSession> session = nullptr) {
        if (!session) session = std::make_shared<Ads::AdSession>(type, general, sessions);
        auto events = std::make_shared<CPA::CrossPromotionAnalyticsEventFactory>(type, dataFactory, selector);
        return Ads::CrossPromotionAdFactory(Services()).Create(std::move(ad), requestTime, session, events);
    }
    // Collected anew for every ad, so a member replaced before Make, such as the texture loader,
    // is used by the next ad but not by ads already built.
    Ads::CrossPromotionAdServices Services() {
        return {std::make_shared<LUC::LimitedUrlCacherRetriever>(images, videos), selector, launcher, textures, general, clock, analytics};
    }

    // Declared before the selector and the data factory, whose initializers use it. The same rule
    // holds for the general data, the clock and the others: what is built from a member has to
    // follow it.
    std::shared_ptr<FixedOrientation> orientation = std::make_shared<FixedOrientation>();
    std::shared_ptr<Ads::AdCreativeSelector> selector = std::make_shared<Ads::AdCreativeSelector>(orientation);
    std::shared_ptr<CPA::CrossPromotionAnalyticsDataFactory> dataFactory = std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector);
    std::shared_ptr<MemoryLimitedCacher> images = std::make_shared<MemoryLimitedCacher>("/images");
    std::shared_ptr<MemoryLimitedCacher> videos = std::make_shared<MemoryLimitedCacher>("/videos");
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    // Held through the interface so that the last test can put the real loader here. Tests that
    // read the recorded paths cast it back.
    std::shared_ptr<VantrelModules::RuntimeTools::ITextureLoader> textures = std::make_shared<PathTextureLoader>();
    std::shared_ptr<SetGeneralData> general = std::make_shared<SetGeneralData>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    SessionStarter sessions;
    // The moment at which each ad counts as received; ages in the expiry test are measured from
    // here.
    DateTime requestTime = Utc(2026, 5, 4, 12, 0);
};

TEST_F(CrossPromotionAdTest, TheCreativeThatFitsTheScreenIsTheOneDownloadedAndShown) {
    const auto portraitOnly = R"({"assetImage":{"portrait":{"url":"https://cdn/p.png"}}})";
    const auto landscapeOnly = R"({"assetImage":{"landscape":{"url":"https://cdn/l.png"}}})";
    const auto both = R"({"assetImage":{"portrait":{"url":"https://cdn/p.png"},"landscape":{"url":"https://cdn/l.png"}}})";
    // The image for the screen's own direction wins when there is one, and the other is used when
    // there is not. Both landscape directions count as landscape, and upside-down counts as
    // portrait.
    const struct {
        const char* what;
        ScreenOrientation orientation;
        const char* ad;
        const char* url;
    } cases[] = {
        {"portrait screen, only a landscape image", ScreenOrientation::Portrait, landscapeOnly, "https://cdn/l.png"},
        {"landscape-left screen, only a portrait image", ScreenOrientation::LandscapeLeft, portraitOnly, "https://cdn/p.png"},
        {"landscape-left screen, both", ScreenOrientation::LandscapeLeft, both, "https://cdn/l.png"},
        {"landscape-right screen, both", ScreenOrientation::LandscapeRight, both, "https://cdn/l.png"},
        {"portrait screen, both", ScreenOrientation::Portrait, both, "https://cdn/p.png"},
        {"upside-down screen, both", ScreenOrientation::PortraitUpsideDown, both, "https://cdn/p.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        images->ensured.clear();
        orientation->orientation = c.orientation;
        auto ad = Make(AdFromJson(c.ad));
        ad->EnsureIsCached();
        // An exact match with one address, so the image that does not fit must not be downloaded
        // along with the right one.
        EXPECT_EQ(images->ensured, (std::vector<std::string>{c.url}));
        EXPECT_FALSE(ad->IsCached());
        images->Arrive(c.url);
        EXPECT_TRUE(ad->IsCached());
        ad->GetImage();
        EXPECT_EQ(static_cast<PathTextureLoader&>(*textures).paths.back(), std::string("/images/") + c.url);
        // Addresses repeat between cases. Without this, l.png from the first case would still be
        // on the device in the third, and its ad would be cached before the download arrived.
        images->files.clear();
    }
    EXPECT_FALSE(static_cast<PathTextureLoader&>(*textures).mipMapsAsked);
}

TEST_F(CrossPromotionAdTest, AnAdIsCachedOnlyWhenImageVideoAndButtonAreAllOnTheDeviceWhicheverCacheHoldsThem) {
    auto ad = Make(AdFromJson(R"({"assetImage":{"portrait":{"url":"https://cdn/p.png"}},
        "assetVideo":{"portrait":{"url":"https://cdn/v.mp4","duration":15}},"buttonImageUrl":"https://cdn/b.png"})"));
    ad->EnsureIsCached();
    // The button image shares the image cache and follows the main image, while the video goes to
    // its own cache.
    EXPECT_EQ(images->ensured, (std::vector<std::string>{"https://cdn/p.png", "https://cdn/b.png"}));
    EXPECT_EQ(videos->ensured, (std::vector<std::string>{"https://cdn/v.mp4"}));

    const char* arrivals[] = {"https://cdn/p.png", "https://cdn/b.png", "https://cdn/v.mp4"};
    // Checks before each arrival, so the ad is seen with none, one and two of its three files and
    // must count as not cached each time.
    for (const char* url : arrivals) {
        EXPECT_FALSE(ad->IsCached()) << "before " << url;
        (std::string(url).ends_with(".mp4") ? videos : images)->Arrive(url);
    }
    EXPECT_TRUE(ad->IsCached());
    EXPECT_EQ(ad->GetVideoPath(), "/videos/https://cdn/v.mp4");
    ASSERT_NE(ad->GetVideoCreative(), nullptr);
    EXPECT_EQ(ad->GetVideoCreative()->Duration, 15);
    ad->GetButtonImage();
    EXPECT_EQ(static_cast<PathTextureLoader&>(*textures).paths.back(), "/images/https://cdn/b.png");

    // Nothing to download is cached at once; an asset with no creative URL is left out.
    EXPECT_TRUE(Make(AdFromJson(R"({"assetImage":{}})"))->IsCached());
}

TEST_F(CrossPromotionAdTest, AnAdExpiresOnlyWhenOlderThanTheMaximumAgeReadAtTheCall) {
    general->data.CrossPromotionClientConfiguration.MaxAdAge = 600;
    auto ad = Make(ImageAd());
    const struct {
        int seconds;
        bool expired;
    } cases[] = {{0, false}, {599, false}, {600, false}, {601, true}};
    // The age has to exceed the maximum: at 600 s the ad is still good, at 601 s it has expired.
    for (const auto& c : cases) {
        clock->now = requestTime.AddSeconds(c.seconds);
        EXPECT_EQ(ad->HasExpired(), c.expired) << c.seconds << " s";
    }
    // The clock still stands at 601 s, so raising the maximum to 700 makes the same ad valid
    // again.
    general->data.CrossPromotionClientConfiguration.MaxAdAge = 700;
    EXPECT_FALSE(ad->HasExpired()) << "the age is read at every call";
    general->data.CrossPromotionClientConfiguration = {};
    // With empty general data the maximum is 0. One second is needed to pass it, since an age of
    // exactly 0 s would not be more than 0.
    clock->now = requestTime.AddSeconds(1);
    EXPECT_TRUE(ad->HasExpired()) << "no general data: every ad is old";
}

// With a limit of 2 the ad may show at counts 0 and 1 and is refused at 2. A new game session sets
// the count back without building a new ad.
TEST_F(CrossPromotionAdTest, CompletedVideosCountAgainstTheSessionLimitUntilTheNextGameSession) {
    general->data.CrossPromotionClientConfiguration.MaxRewardedAdsPerSession = 2;
    auto ad = Make(ImageAd(), AdType::Rewarded);
    EXPECT_TRUE(ad->CanShowInThisSession());
    ad->ReportAsCompletedWatching("OutOfMoves");
    EXPECT_TRUE(ad->CanShowInThisSession());
    ad->ReportAsCompletedWatching("OutOfMoves");
    EXPECT_FALSE(ad->CanShowInThisSession());
    sessions.StartNewSession();
    EXPECT_TRUE(ad->CanShowInThisSession());
    // The two completions are the only events, so neither asking whether the ad may show nor
    // starting a session logs anything.
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"crossPromotionCompleted", "crossPromotionCompleted"}));
}

TEST_F(CrossPromotionAdTest, EachKindHasItsOwnLimitAndZeroAdmitsNone) {
    const struct {
        const char* what;
        int interstitials, rewarded;
        bool interstitialShows, rewardedShows;
    } cases[] = {
        {"both limits 0 (no general data)", 0, 0, false, false},
        {"only interstitials", 1, 0, true, false},
        {"only videos", 0, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        general->data.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession = c.interstitials;
        general->data.CrossPromotionClientConfiguration.MaxRewardedAdsPerSession = c.rewarded;
        // Each check uses a new session that has shown nothing, so a refusal can only come from
        // the limit of 0.
        EXPECT_EQ(Ads::AdSession(AdType::Interstitial, general, sessions).CanShowInThisSession(), c.interstitialShows);
        EXPECT_EQ(Ads::AdSession(AdType::Rewarded, general, sessions).CanShowInThisSession(), c.rewardedShows);
    }
}

TEST_F(CrossPromotionAdTest, ReportsLogTheirEventsAndTheImpressionAndClickReachTheLauncherWithTheCampaign) {
    auto ad = Make(ImageAd());
    ad->ReportAsShown("Popup");
    ad->ReportAsClicked("Popup");
    ad->ReportAsClosed("Popup");
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"crossPromotionImpression", "crossPromotionClick", "crossPromotionClosed"}));
    EXPECT_EQ(analytics->events[0].Param("RequestId"), "r1");
    EXPECT_EQ(analytics->events[0].Param("Location"), "Popup");
    // Of the three reports, only the one for showing is recorded by the launcher as an impression.
    EXPECT_EQ(launcher->impressions, (std::vector<std::string>{"com.example.other@Popup"}));

    int completions = 0;
    ad->SendToStoreOrLaunchGame("Popup", [&] { ++completions; });
    // One entry only, so reporting the click above opened nothing. The store is opened by this
    // separate call, which also passes on the campaign.
    EXPECT_EQ(launcher->opened, (std::vector<std::string>{"com.example.other@Popup+campaign"}));
    EXPECT_EQ(completions, 0) << "the launcher ends the sequence";
    launcher->CompleteAll();
    EXPECT_EQ(completions, 1);
    // With no embedded store the callback runs at once and the launcher is not involved, so a
    // caller waiting for the end is not left hanging.
    ad->OpenEmbeddedStoreIfPossible("Popup", [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(launcher->opened.size(), 1u) << "no embedded store here";
}

TEST_F(CrossPromotionAdTest, AnImageThatDoesNotDecodeOrIsGoneGivesTheBlankTexture) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("xpads-ad");
    std::filesystem::create_directories(folder);
    // Points the cache at a real folder. The addresses in this ad are plain file names, so the
    // paths built from them are files in that folder.
    images->folder = folder.string();
    // Has to happen before Make, because the ad receives its loader when it is built.
    textures = std::make_shared<VantrelModules::RuntimeTools::TextureLoader>();
    auto ad = Make(AdFromJson(R"({"assetImage":{"portrait":{"url":"broken.png"}},"buttonImageUrl":"missing.png"})"));
    // Written after the ad was built, which works because the images are read only when asked for.
    // The button's file is never written, so the loop covers both an unreadable and an absent
    // image.
    std::ofstream(folder / "broken.png") << "no image at all";
    for (const auto& texture : {ad->GetImage(), ad->GetButtonImage()}) {
        ASSERT_NE(texture, nullptr);
        // A blank texture of 1 by 1 instead of null, so whoever draws the ad always has something
        // to use.
        EXPECT_EQ(texture->width(), 1);
        EXPECT_EQ(texture->height(), 1);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
