// Cross-promotion interstitials composed over the loopback ad server and the interstitial
// presenter, the saga's requester and map controller: a level start fetches an ad, its media land
// in the file cache, and the map shows it from its second appearance; a server that fails or
// stalls shows nothing and loses nothing stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>
#include <tuple>

#include "core/reflection/Registry.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"
#include "game/ads/AdsForSagaGame.h"
#include "platform/android/ActivityPlugin.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/ads/RegisterAdsServiceTypes.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/store/StoreLauncher.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/ads/crosspromotion/InterstitialFakes.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/toolkit/widgets/UIButton.h"

using namespace crosspromotion_test;

namespace {

namespace CPI = VantrelModules::CrossPromotion::Interstitials;
namespace CPA = VantrelModules::CrossPromotion::Analytics;
namespace Cloud = VantrelModules::CrossPromotion::Cloud;
namespace Models = VantrelModules::CrossPromotion::General::Ads::AdModels;
namespace Saga = VantrelModules::SagaGame::AdsForSagaGame;
namespace VAds = VantrelModules::Ads;
using VantrelModules::CrossPromotion::AdType;

// Keeps the saga's own switch open, so whether an ad appears depends on the controller, the
// presenter and the provider.
class InterstitialsOn final : public Saga::IInterstitialAvailabilityProvider {
public:
    bool AreInterstitialsEnabled() override { return true; }
};

// Registration is ignored and the list stays empty. It is a member because the getter returns a
// reference to it.
class NoPartners final : public VantrelModules::Analytics::IMobileMeasurementPartnerRegistry {
public:
    void Register(std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>) override {}
    const std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return none; }
    std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>> none;
};

// The launcher needs a store to be built, but these tests never tap the ad itself, so the calls do
// nothing.
class NoStore final : public VantrelModules::AppStoreLauncher::IStoreLauncher {
public:
    void OpenCurrentStore() override {}
    void OpenStoreForGameId(const std::string&) override {}
    void OpenStoreForUserReview() override {}
};

// Builds a script for one server path. The failing kinds leave the ads empty; the Ads kind is
// given the ads to serve.
peers::AdServerScript Answering(peers::AdServerScript::Kind kind, std::deque<std::string> ads = {}) {
    peers::AdServerScript script;
    script.kind = kind;
    script.ads = std::move(ads);
    return script;
}

// The limit of 1 and the age of 600 are the values the tests look for later. The text "hub":[] has
// to stay exactly as written, because the first test finds and replaces it.
const char* kGeneralData = R"({"clientConfiguration":{"maxAdAge":600,"maxInterstitialAdsPerSession":1,"maxRewardedAdsPerSession":1},
    "availableApps":[{"packageName":"com.vantrel.othergame"}],"hub":[]})";

// Runs the composed game side against a peer server on its own thread. Compose is separate from
// the constructor so that a test can script the server and fill the storages first. Afterwards
// StartLevel triggers requests, Pump lets them travel, and ReturnToMap gives the controller a
// chance to show.
class HeadlessCrossPromotionTest : public OverPeerTest {
public:
    HeadlessCrossPromotionTest() {
        types->UseAssembly("com.vantrel.ads");
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(types.Get());
        VAds::RegisterAdsServiceTypes(types.Get());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        std::random_device random;
        // The random suffix gives each fixture its own cache folder, so runs side by side do not
        // find each other's files.
        folder = (std::filesystem::temp_directory_path() / ("xpads-headless-" + std::to_string(random()))).string();
        std::filesystem::create_directories(folder);
        engine.application().temporaryCachePath = folder;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        CPI::RegisterCrossPromotionInterstitialComponents(engine.registry());
    }
    ~HeadlessCrossPromotionTest() override {
        // Members would otherwise be destroyed only after this body. Dropping them here, users
        // before what they use, lets them go while the serializer's state and the cache folder
        // still exist.
        requester.reset();
        controller.reset();
        presenter.reset();
        provider.reset();
        retriever.reset();
        general.reset();
        JsonSerializer::Reset();
        std::error_code ec;
        // The error_code overload reports a failed delete without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(folder, ec);
    }

    // Cross promotion's interstitial side as the game composes it, registered with the presenter.
    void Compose() {
        auto parser = std::make_shared<Cloud::CloudResponseParser>(analytics);
        // The ad cloud and the updater share this handler, so the updater judges by the outcomes
        // of the cloud's own requests.
        state = std::make_shared<Cloud::RequestStateHandler>(SignedRecord<Cloud::RequestState::RequestState>("InterstitialRequestState"));
        auto adCloud = std::make_shared<Cloud::InterstitialCloud>(cloudInterface, parser, state, clock);
        VantrelModules::UrlCaching::UrlCacherFactory caches(analytics);
        // This plain cache has two users: the general data retriever, which puts hub icons in it,
        // and the limited cacher below. The limit of 5 and its time stamps belong to that wrapper,
        // so icons stored directly do not take up places.
        auto textureCacher = caches.Create("CrossPromotion/Texture");
        images = std::make_shared<LUC::LimitedUrlCacher>(textureCacher, 5, SignedRecord<LUC::Data::LimitedUrlCacherData>("TextureCacherStorage"), clock);
        auto videos = std::make_shared<LUC::LimitedUrlCacher>(caches.Create("CrossPromotion/Video"), 2,
                                                              SignedRecord<LUC::Data::LimitedUrlCacherData>("VideoCacherStorage"), clock);
        auto launcher = std::make_shared<PGU::PromotedGameLauncher>(
            PGU::PromotedGameUtilityFactory(std::make_shared<NoStore>(), std::make_shared<NoPartners>(),
                                            std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(), analytics)
                .Create("FBW"));
        // Its storage belongs to the fixture, so a test can save data before Compose and read
        // afterwards what is left of it.
        general = std::make_shared<DR::GeneralDataRetriever>(std::make_shared<Cloud::GeneralDataCloud>(cloudInterface, parser), generalStorage,
                                                             textureCacher, std::make_shared<VantrelModules::CrossPromotion::Hub::NoHubGames>(), launcher);
        auto session = std::make_shared<Ads::AdSession>(AdType::Interstitial, general, sessions);
        auto orientation = std::make_shared<FixedOrientation>();
        auto selector = std::make_shared<Ads::AdCreativeSelector>(orientation);
        auto events = std::make_shared<CPA::CrossPromotionAnalyticsEventFactory>(
            AdType::Interstitial, std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector), selector);
        auto adFactory = std::make_shared<Ads::CrossPromotionAdFactory>(Ads::CrossPromotionAdServices{
            std::make_shared<LUC::LimitedUrlCacherRetriever>(images, videos), selector, launcher,
            std::make_shared<VantrelModules::RuntimeTools::TextureLoader>(), general, clock, analytics});
        retriever = std::make_shared<Models::CrossPromotionAdRetriever>(adFactory, session, adCloud, adStorage, general, events, clock,
                                                                        std::make_shared<FixedProgress>());
        auto updater = std::make_shared<Models::CrossPromotionAdUpdater>(retriever, general, clock, state);
        provider = std::make_shared<CPI::InterstitialProvider>(
            std::make_shared<CPI::InterstitialControllerFactory>(views, viewFactory, retriever, updater, session), retriever, updater);
        presenter = std::make_shared<VAds::InterstitialPresenter>(VAds::MakeInterstitialStorage(), clock,
                                                                  std::make_shared<VAds::InterstitialAnalytics>(analytics),
                                                                  std::make_shared<VAds::SessionHandler::NullSessionHandler>());
        // The presenter can only offer what is registered, so this comes before the controller and
        // the requester start to use it.
        presenter->Register(provider);
        // The manual bucket leaves the show coroutine to the tests, which step it through
        // ExecutionFiber.
        controller = std::make_shared<Saga::InterstitialController>(presenter, std::make_shared<InterstitialsOn>(),
                                                                    Fibers::FiberBucket::Manual);
        // Listens to the flows that StartLevel creates, and so turns a level start into a request.
        requester = std::make_shared<Saga::InterstitialRequester>(presenter, flows);
    }
    // Frames of 10 ms, each giving the peer's thread a millisecond, until `done` or the limit.
    template <class Done>
    void Pump(Done done, int frames = 20000) {
        // The condition is tested before each frame, so one that already holds costs nothing. The
        // default limit is 20000 frames, 200 s of game time and at least 20 s of real time.
        // Reaching it is not reported, so callers check the result themselves.
        for (int i = 0; i < frames && !done(); ++i) {
            engine.Step(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Runs the level-started hooks of a fresh flow for at most five steps. This only sets requests
    // going; the network needs a Pump afterwards.
    void StartLevel() {
        auto flow = flows.NewFlow();
        Fibers::Fiber hooks(flow->LevelStartedHook().InvokeAll(nullptr), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5 && !hooks.IsTerminated(); ++i) hooks.Step();
    }
    // One map appearance: the controller is asked to show, and a single step takes its coroutine
    // to the point where an open view can be seen.
    void ReturnToMap() {
        controller->TryShowInterstitial();
        controller->ExecutionFiber().Step();
    }

    core::reflection::ScopedRegistry types;
    std::string folder;
    flow_fakes::FlowEvents flows;
    SessionStarter sessions;
    std::shared_ptr<view_fakes::CountingViewManager> views = std::make_shared<view_fakes::CountingViewManager>();
    std::shared_ptr<TrackingViewFactory> viewFactory = std::make_shared<TrackingViewFactory>(std::make_shared<RecordingSpinner>());
    // Held here rather than made inside Compose, so the tests can reach the same records the
    // retrievers write.
    std::shared_ptr<VantrelModules::VantrelPrefs::LocalStorageJSONObject<CPData::CrossPromotionGeneralData>> generalStorage =
        SignedRecord<CPData::CrossPromotionGeneralData>("GeneralData");
    std::shared_ptr<VantrelModules::VantrelPrefs::LocalStorageJSONObject<CPData::CrossPromotionAdRetrieverData>> adStorage =
        SignedRecord<CPData::CrossPromotionAdRetrieverData>("InterstitialAdRetrieverData");
    // Everything from here on is null until Compose, and a second Compose replaces it all.
    std::shared_ptr<Cloud::RequestStateHandler> state;
    std::shared_ptr<LUC::LimitedUrlCacher> images;
    std::shared_ptr<DR::GeneralDataRetriever> general;
    std::shared_ptr<Models::CrossPromotionAdRetriever> retriever;
    std::shared_ptr<CPI::InterstitialProvider> provider;
    std::shared_ptr<VAds::InterstitialPresenter> presenter;
    std::shared_ptr<Saga::InterstitialController> controller;
    std::shared_ptr<Saga::InterstitialRequester> requester;
};

TEST_F(HeadlessCrossPromotionTest, ALevelStartFetchesAnAdAndTheSecondReturnToTheMapShowsItsImage) {
    std::string generalData = kGeneralData;
    // The 8 is the length of "hub":[] with its quotes. The icon address comes from the running
    // peer, so it cannot be part of the constant.
    generalData.replace(generalData.find(R"("hub":[])"), 8, R"("hub":[{"name":"Hub","iconUrl":")" + peer.MediaUrl("hub.png") + R"("}])");
    peer.SetGeneralData(generalData);
    peer.Script(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH, Answering(peers::AdServerScript::Kind::Ads, {peer.SampleAd("r1", false)}));
    Compose();
    // Two waits in one: the general data first, then the hub icon it names, which is downloaded
    // after the request itself has ended.
    Pump([&] { return !general->IsRequesting() && !general->IsCachingIcons(); });
    // Nothing was stored beforehand, so the 1 must have come from the server.
    ASSERT_EQ(general->GetMaxAdsPerSession(AdType::Interstitial), 1);
    EXPECT_EQ(peer.Hits("/media/hub.png"), 1);
    EXPECT_TRUE(images->IsCached(peer.MediaUrl("hub.png"))) << "the hub icons share the images' plain cache";
    EXPECT_TRUE(images->Record().CacheTimeStamps.empty()) << "and are not counted against the images' limit";

    // Set before the level start because the ad request carries the installed games. The name
    // matches the one in availableApps.
    platform::android::ActivityPlugin::Current().installedPackages = {"com.vantrel.othergame"};
    StartLevel();
    Pump([&] { return !retriever->IsRequesting() && !images->IsDownloading(); });
    ASSERT_NE(retriever->GetPromotion(), nullptr) << "the peer's ad arrived";
    const auto bodies = peer.Bodies(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("com.vantrel.othergame"), std::string::npos) << "the installed games go with the request";
    // The ad may be there already, but the controller passes over its first map appearance, so
    // this visit has to happen before one that shows.
    ReturnToMap();
    EXPECT_EQ(views->instanceShows, 0) << "never at the map's first appearance";

    // The next level start nudges the remaining media (one download at a time).
    StartLevel();
    // A pump that runs into its limit ends quietly, so the next assertion is what catches media
    // that never arrived.
    Pump([&] { return retriever->GetPresentablePromotion() != nullptr; });
    ASSERT_NE(retriever->GetPresentablePromotion(), nullptr) << "the image and button are in the file cache";
    // Two level starts and still one download: the cached portrait was not fetched again.
    EXPECT_EQ(peer.Hits("/media/r1-portrait.png"), 1);

    ReturnToMap();
    CPI::CrossPromotionInterstitialView* view = viewFactory->last;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(views->instanceShows, 1);
    ASSERT_NE(view->Image(), nullptr);
    const auto texture = view->Image()->Material()->mainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 270) << "the peer's portrait picture";
    EXPECT_EQ(texture->height(), 480);
    if (const auto* picture = dynamic_cast<const engine::Texture2D*>(texture.get())) {
        // One point lies in the middle near one horizontal edge, the other at the side near the
        // opposite edge. A texture filled with a single colour would give the same value at both.
        const engine::Color32 band = picture->GetPixel(135, 10), card = picture->GetPixel(5, 470);
        EXPECT_NE(std::tie(band.r, band.g, band.b), std::tie(card.r, card.g, card.b)) << "a picture, not a blank";
    } else {
        ADD_FAILURE() << "not a picture";
    }

    view->transform()->Find("CloseButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    // The click is handled in the coroutine's next steps; five is an upper bound, and the check
    // below fails if it is still running.
    for (int i = 0; i < 5 && !controller->ExecutionFiber().IsTerminated(); ++i) controller->ExecutionFiber().Step();
    EXPECT_TRUE(controller->ExecutionFiber().IsTerminated());
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 1);
    const auto names = analytics->Names();
    // Counted by name instead of comparing the whole list, because the caches, the parser and the
    // presenter report to the same analytics.
    EXPECT_EQ(std::count(names.begin(), names.end(), "crossPromotionImpression"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "crossPromotionClosed"), 1);
}

TEST_F(HeadlessCrossPromotionTest, AServerThatFailsOrStallsShowsNothingAndLosesNothingStored) {
    const struct {
        const char* what;
        peers::AdServerScript::Kind kind;
    } cases[] = {{"HTTP 500", peers::AdServerScript::Kind::HttpError}, {"stalling", peers::AdServerScript::Kind::Stall}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved before Compose, so there is something to lose when the server fails.
        generalStorage->Save(CPData::CrossPromotionGeneralData::FromJson(*VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(kGeneralData)));
        // Both paths fail alike: neither fresh general data nor an ad can come in.
        peer.Script(peers::CrossPromotionAdServerPeer::CONFIG_PATH, Answering(c.kind));
        peer.Script(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH, Answering(c.kind));
        // Each case gets a new controller, which again passes over its first map appearance.
        Compose();
        // Two rounds are needed: the first return to the map shows nothing even with an ad at
        // hand, so only the second proves anything.
        for (int round = 0; round < 2; ++round) {
            StartLevel();
            // The condition is never true, so this runs exactly 120 frames, or 1.2 s of game time.
            // A stalled request offers no end to wait for.
            Pump([] { return false; }, 120);
            ReturnToMap();
            for (int i = 0; i < 3; ++i) controller->ExecutionFiber().Step();
        }
        EXPECT_EQ(views->instanceShows, 0);
        EXPECT_EQ(presenter->TotalInterstitialsShown(), 0);
        EXPECT_EQ(generalStorage->Load().CrossPromotionClientConfiguration.MaxAdAge, 600) << "the stored general data stays";
        // The limit still answers from the stored data, though the server delivered none.
        EXPECT_EQ(general->GetMaxAdsPerSession(AdType::Interstitial), 1);
        // MinValue means no success was ever recorded, so a failed answer did not count as one.
        EXPECT_EQ(state->GetLastSuccessfulRequestTimestamp(), DateTime::MinValue);
        EXPECT_FALSE(adStorage->Load().AdMetaData);
        // Lets go of the requests the peer is still holding, before the next case scripts the same
        // paths again.
        peer.ReleaseStalled();
    }
}

}  // namespace
