// Cross-promotion rewarded videos composed as the game composes them, over the loopback ad server
// and the rewarded-video presenter with only this provider: the presenter is asked for
// "OutOfMoves", the peer's short ".mp4" plays on the headless video component to its end, the end
// card is closed by its button, and the presenter pays, records the cooldown and the ad session
// holds its per-session limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Transform.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoProvider.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/store/StoreLauncher.h"
#include "services/localisation/L.h"
#include "tests/game/ads/crosspromotion/rewarded/RewardedVideoFakes.h"
#include "tests/services/ads/AdsFakes.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/widgets/UIButton.h"

using namespace rewarded_test;

namespace {

namespace CPA = VantrelModules::CrossPromotion::Analytics;
namespace Cloud = VantrelModules::CrossPromotion::Cloud;
namespace VAds = VantrelModules::Ads;
namespace XP = crosspromotion_test;
using VantrelModules::CrossPromotion::AdType;

// The promoted-game launcher needs a registry. This one ignores registrations and returns a
// reference to its own empty vector, so it must outlive any use of that reference.
class NoMeasurementPartners final : public VantrelModules::Analytics::IMobileMeasurementPartnerRegistry {
public:
    void Register(std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>) override {}
    const std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return none; }
    std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>> none;
};

// The test closes the end card without following the ad to a store, so these calls have nothing to
// record.
class NoStoreLauncher final : public VantrelModules::AppStoreLauncher::IStoreLauncher {
public:
    void OpenCurrentStore() override {}
    void OpenStoreForGameId(const std::string&) override {}
    void OpenStoreForUserReview() override {}
};

// The rewarded limit of 1 is what the test reads back through GetMaxAdsPerSession, and it is what
// holds back the second ad until a new session starts.
const char* kRewardedGeneralData = R"({"clientConfiguration":{"maxAdAge":600,"maxInterstitialAdsPerSession":1,"maxRewardedAdsPerSession":1},
    "availableApps":[{"packageName":"com.vantrel.othergame"}],"hub":[]})";

// Setup comes in two halves. The constructor prepares the engine, types and cache folder, and
// Compose builds the services. A test can script the peer in between, so the answers are ready
// before anything can ask for them.
class HeadlessRewardedVideoTest : public XP::OverPeerTest {
public:
    HeadlessRewardedVideoTest() {
        // Types go into the registry owned by the `types` member, and this happens before Compose
        // creates the signed records and the parser.
        types->UseAssembly("com.vantrel.ads");
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(types.Get());
        VAds::RegisterAdsServiceTypes(types.Get());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // A random suffix gives each fixture its own folder. Media left in a shared one could be
        // found already cached, and the checks that a file was fetched exactly once would then
        // depend on earlier runs.
        std::random_device random;
        folder = (std::filesystem::temp_directory_path() / ("xpvideo-headless-" + std::to_string(random()))).string();
        std::filesystem::create_directories(folder);
        // Set before Compose creates the caches, so they start out with this folder.
        engine.application().temporaryCachePath = folder;
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        RV::RegisterRewardedVideoComponents(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    // Releases the running show first and then the services it uses, while localisation and the
    // serializer are still set up. Left to the members' own destructors, this would happen after
    // those had been reset and the folder deleted.
    ~HeadlessRewardedVideoTest() override {
        show.reset();
        presenter.reset();
        provider.reset();
        general.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
        JsonSerializer::Reset();
        // The error_code overload reports a failed delete without throwing. An exception leaving a
        // destructor would end the whole test process.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Compose() {
        // One active placement with a 60-second cooldown and a daily limit of 10. A single show
        // therefore starts the cooldown but stays far below the daily limit.
        config->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "OutOfMoves",
            "IsActive": true, "CoolDownInSeconds": 60, "dailyLimit": 10}]}, "InterstitialConfiguration": {}}})");
        auto configuration = std::make_shared<ads_test::Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
        // The cooldowns, their store factory and the presenter share one clock, so a cooldown is
        // recorded and checked against the same time.
        coolDowns = std::make_shared<VAds::RewardedVideoCoolDowns>(configuration, std::make_shared<VAds::RewardedVideoStoreFactory>(clock), clock);
        presenter = std::make_shared<VAds::RewardedVideoPresenter>(std::make_shared<ads_test::RecordingMusic>(), coolDowns,
                                                                   std::make_shared<VAds::RewardedVideoAnalytics>(analytics),
                                                                   std::make_shared<ads_test::CountingSession>(), clock);
        auto parser = std::make_shared<Cloud::CloudResponseParser>(analytics);
        VantrelModules::UrlCaching::UrlCacherFactory caches(analytics);
        // This cacher is used twice, under the limited image cache and by the general data
        // retriever, while videos get a cacher of their own with a separate path.
        auto textureCacher = caches.Create("CrossPromotion/Texture");
        auto images = std::make_shared<XP::LUC::LimitedUrlCacher>(textureCacher, 5, XP::SignedRecord<XP::LUC::Data::LimitedUrlCacherData>("TextureCacherStorage"), clock);
        auto videos = std::make_shared<XP::LUC::LimitedUrlCacher>(caches.Create("CrossPromotion/Video"), 2,
                                                                  XP::SignedRecord<XP::LUC::Data::LimitedUrlCacherData>("VideoCacherStorage"), clock);
        auto launcher = std::make_shared<XP::PGU::PromotedGameLauncher>(
            XP::PGU::PromotedGameUtilityFactory(std::make_shared<NoStoreLauncher>(), std::make_shared<NoMeasurementPartners>(),
                                                std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(), analytics)
                .Create("FBW"));
        general = std::make_shared<XP::DR::GeneralDataRetriever>(std::make_shared<Cloud::GeneralDataCloud>(cloudInterface, parser),
                                                                 XP::SignedRecord<XP::CPData::CrossPromotionGeneralData>("GeneralData"), textureCacher,
                                                                 std::make_shared<VantrelModules::CrossPromotion::Hub::NoHubGames>(), launcher);
        // The same orientation and selector go to the ad factory, the analytics data and the
        // provider, so the creative that is downloaded, shown and reported is chosen in one way.
        // The test expects the portrait files.
        auto orientation = std::make_shared<XP::FixedOrientation>();
        auto selector = std::make_shared<XP::Ads::AdCreativeSelector>(orientation);
        RV::RewardedVideoServices services;
        services.rewardedVideoPresenter = presenter;
        services.adServerCloudInterface = cloudInterface;
        services.cloudResponseParser = parser;
        services.crossPromotionAdFactory = std::make_shared<XP::Ads::CrossPromotionAdFactory>(XP::Ads::CrossPromotionAdServices{
            std::make_shared<XP::LUC::LimitedUrlCacherRetriever>(images, videos), selector, launcher,
            std::make_shared<VantrelModules::RuntimeTools::TextureLoader>(), general, clock, analytics});
        services.generalDataRetriever = general;
        // A plain pointer to a fixture member. The destructor resets the provider before the
        // members are destroyed, so the pointer doesn't dangle while the provider is in use.
        services.gameSessionManager = &sessions;
        services.dateTime = clock;
        services.viewPresenter = views;
        services.analyticsDataFactory = std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector);
        services.adCreativeSelector = selector;
        services.analytics = analytics;
        services.spinnerViewController = std::make_shared<rewarded_test::CountingSpinner>();
        services.basicDialogViewController = std::make_shared<rewarded_test::AnsweredDialog>();
        services.userProgressProvider = std::make_shared<XP::FixedProgress>();
        services.systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
        services.availabilityProvider = std::make_shared<RV::CrossPromotionAdAvailabilityProvider>();
        // Comes last because it needs every service filled in above, including the presenter that
        // the provider is registered with.
        provider = RV::RewardedVideoSystemBuilder::InitializeAndRegisterRewardedVideoProvider(services);
    }
    // Frames of 10 ms, each giving the peer's thread a millisecond, until `done` or the limit.
    template <class Done>
    void Pump(Done done, int frames = 20000) {
        // The condition is tested before each frame, so one that already holds costs nothing.
        // Reaching the limit is silent, so callers have to check the result themselves. The
        // default of 20000 frames is 200 seconds of engine time and at least 20 seconds of real
        // time.
        for (int i = 0; i < frames && !done(); ++i) {
            engine.Step(0.01f);
            // The peer answers on another thread in real time. Without the pause, the frames could
            // run out before a response had a chance to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Asks for a video (which also nudges the held ad's next media download) until `done`.
    template <class Done>
    void FetchVideo(Done done) {
        // Each round makes one request, waits up to 2000 frames for the preparation to end, then
        // allows 100 more for `done`. One request may not bring in all the media, hence up to 40
        // rounds. Giving up is silent here too.
        for (int round = 0; round < 40 && !done(); ++round) {
            presenter->RequestVideo();
            Pump([&] { return !provider->IsPreparingVideo(); }, 2000);
            Pump(done, 100);
        }
    }
    // Counts exact matches of the event name, so a check against 1 catches a repeated event as
    // well as a missing one.
    int Events(const std::string& name) const {
        const auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // Declared first among the fixture's own members, so it is destroyed after the services below
    // it that may still refer to registered types.
    core::reflection::ScopedRegistry types;
    std::string folder;
    ads_test::FakeConfigurationRepository repository;
    std::shared_ptr<ads_test::FixedAdConfig> config = std::make_shared<ads_test::FixedAdConfig>();
    XP::SessionStarter sessions;
    std::shared_ptr<view_fakes::CountingViewManager> views = std::make_shared<view_fakes::CountingViewManager>();
    std::shared_ptr<VAds::RewardedVideoCoolDowns> coolDowns;
    std::shared_ptr<VAds::RewardedVideoPresenter> presenter;
    std::shared_ptr<XP::DR::GeneralDataRetriever> general;
    std::shared_ptr<RV::RewardedVideoProvider> provider;
    // Held by pointer because the fiber is created in the middle of a test, and so that the
    // destructor can end it ahead of the services.
    std::unique_ptr<Fibers::Fiber> show;
};

TEST_F(HeadlessRewardedVideoTest, TheOutOfMovesVideoPlaysToItsEndAndPaysWhenTheEndCardCloses) {
    peer.SetGeneralData(kRewardedGeneralData);
    peers::AdServerScript script;
    script.kind = peers::AdServerScript::Kind::Ads;
    // v1 is the ad that gets shown. v2 is there for the request that follows the show, so the
    // session limit can be checked against an ad that has really arrived.
    script.ads = {peer.SampleAd("v1", true), peer.SampleAd("v2", true)};
    peer.Script(peers::CrossPromotionAdServerPeer::REWARDED_PATH, script);
    Compose();
    Pump([&] { return !general->IsRequesting(); });
    // An assertion and not an expectation: without the limit from the general data, the session
    // checks at the end would mean nothing.
    ASSERT_EQ(general->GetMaxAdsPerSession(AdType::Rewarded), 1);
    FetchVideo([&] { return provider->IsVideoAvailable(); });
    ASSERT_TRUE(provider->IsVideoAvailable()) << "the ad and its media arrived";
    EXPECT_EQ(peer.Hits("/media/v1-portrait.mp4"), 1);
    ASSERT_TRUE(presenter->CanShowRewardedVideo(AdGroupContext(std::string("OutOfMoves"))));

    // A list instead of a flag, so a callback that ran twice would be noticed as well as one that
    // didn't run.
    std::vector<bool> answers;
    show = std::make_unique<Fibers::Fiber>(
        presenter->ShowRewardedVideo(VAds::RewardedVideoParameters(AdGroupContext(std::string("OutOfMoves")), "Continue", 5),
                                     [&answers](bool watched) { answers.push_back(watched); }));
    // The frames give the peer time for the next ad's request, which the show starts.
    Pump([&] { return Events("crossPromotionCompleted") == 1; }, 500);
    // Ten more frames with a condition that is never true. They give a second completion event or
    // an early payout time to appear before the checks below.
    Pump([] { return false; }, 10);
    EXPECT_EQ(Events("crossPromotionCompleted"), 1) << "the one-second video ended";
    EXPECT_TRUE(answers.empty()) << "the end card is still up";

    auto* view = engine.FindObjectOfType<RV::RewardedVideoView>();
    ASSERT_NE(view, nullptr);
    // The button is reached by its path under the view and pressed through its click handler, so a
    // renamed node in the end card breaks this line.
    view->transform()->Find("EndCard/CloseButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    // At most five frames, with no sleeping, because finishing the show after the click doesn't
    // wait on the peer.
    for (int i = 0; i < 5 && !show->IsTerminated(); ++i) engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(show->IsTerminated());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(presenter->IsInCooldown(AdGroupContext(std::string("OutOfMoves")))) << "the placement's cooldown is recorded";
    // Counted again after closing: the end card must not report the video as completed a second
    // time.
    EXPECT_EQ(Events("crossPromotionCompleted"), 1);
    EXPECT_EQ(Events("crossPromotionImpression"), 1);
    EXPECT_EQ(Events("crossPromotionClosed"), 1);

    // The next ad arrives and is cached, but the session allows one video.
    // The button image is the last of its media.
    FetchVideo([&] { return peer.Hits("/media/v2-button.png") == 1; });
    // Runs well past the last download so that the ad can settle. The "not available" result below
    // then comes from the session limit and not from media still on its way.
    Pump([] { return false; }, 300);
    // Two requests in total, one that brought v1 and one that the show started for v2.
    EXPECT_EQ(peer.Bodies(peers::CrossPromotionAdServerPeer::REWARDED_PATH).size(), 2u);
    EXPECT_EQ(peer.Hits("/media/v2-portrait.mp4"), 1);
    // The provider is asked directly because the presenter would also refuse on account of the
    // placement's cooldown, which would hide the session limit.
    EXPECT_FALSE(provider->IsVideoAvailable());
    // No frame runs between this and the next check, so v2 must already have been held ready and
    // blocked by the used-up limit of 1.
    sessions.StartNewSession();
    EXPECT_TRUE(provider->IsVideoAvailable()) << "a new game session allows the next one";
}

}  // namespace
