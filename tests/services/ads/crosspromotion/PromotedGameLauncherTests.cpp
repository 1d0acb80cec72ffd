// The promoted-game launcher over the activity plug-in stand-in, partners that build links to the
// ad server peer's tracking path, and a store launcher that records what it opened.
#include <gtest/gtest.h>

#include "core/fibers/FiberCtrl.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/json/MiniJSON.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/device/store/StoreLauncher.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"

using namespace crosspromotion_test;

namespace {

namespace PGU = VantrelModules::CrossPromotion::General::PromotedGameUtility;
namespace A = VantrelModules::Analytics;

// Links to the peer's tracking path named after the token; nothing without a token.
class LinkingPartner final : public A::IMobileMeasurementPartner {
public:
    LinkingPartner(std::string name, peers::CrossPromotionAdServerPeer& peer) : name(std::move(name)), peer(peer) {}
    std::string Name() const override { return name; }
    engine::EventView<const A::PersistableAttribution&> AttributionReceived() override { return received; }
    std::optional<std::string> GetClickTrackingUrl(const std::string& gameId, const std::optional<std::string>& token,
                                                   const A::AdvertisingInfo& info) override {
        return Link("click", gameId, token, info);
    }
    std::optional<std::string> GetImpressionTrackingUrl(const std::string& gameId, const std::optional<std::string>& token,
                                                        const A::AdvertisingInfo& info) override {
        return Link("impression", gameId, token, info);
    }
    // Each request is recorded before the token is looked at. A test can therefore tell a partner
    // that was asked without a token (one entry, no link) from one that was never asked (no
    // entries).
    std::optional<std::string> Link(const std::string& kind, const std::string& gameId, const std::optional<std::string>& token,
                                    const A::AdvertisingInfo& info) {
        infos.push_back(info);
        if (!token || token->empty()) return std::nullopt;
        // The path joins kind, game id and partner name, for example "click-FBW-singular", so the
        // peer counts clicks and impressions of each partner separately. The tests read these
        // counters with Hits("/track/click-FBW-singular").
        return peer.TrackingUrl(kind + "-" + gameId + "-" + name);
    }
    std::string name;
    peers::CrossPromotionAdServerPeer& peer;
    std::vector<A::AdvertisingInfo> infos;
    engine::Event<const A::PersistableAttribution&> received;
};

class ListedPartners final : public A::IMobileMeasurementPartnerRegistry {
public:
    void Register(std::shared_ptr<A::IMobileMeasurementPartner> partner) override { partners.push_back(std::move(partner)); }
    const std::vector<std::shared_ptr<A::IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return partners; }
    // Public because Register can only append, while the partner order matters to the lookup test,
    // which inserts at the front.
    std::vector<std::shared_ptr<A::IMobileMeasurementPartner>> partners;
};

// Writes into the same log as the completion callback, so the order of the entries shows whether
// the game was told before or after the store opened.
class RecordingStore final : public VantrelModules::AppStoreLauncher::IStoreLauncher {
public:
    explicit RecordingStore(std::vector<std::string>& log) : log(log) {}
    void OpenCurrentStore() override { log.push_back("store:current"); }
    void OpenStoreForGameId(const std::string& gameId) override { log.push_back("store:" + gameId); }
    void OpenStoreForUserReview() override { log.push_back("store:review"); }
    std::vector<std::string>& log;
};

// Runs the real launcher and web request factory; only the partners, the store and the analytics
// are recorders. The launcher comes from the factory, so the wiring done by Create is covered as
// well.
class PromotedGameLauncherTest : public OverPeerTest {
public:
    PromotedGameLauncherTest() {
        singular = std::make_shared<LinkingPartner>("singular", peer);
        partners->Register(singular);
        launcher = std::make_shared<PGU::PromotedGameLauncher>(
            PGU::PromotedGameUtilityFactory(std::make_shared<RecordingStore>(log), partners,
                                            std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(), analytics)
                .Create("FBW"));
        // The campaign values that the tests expect, such as "campaign-r1" and "creative-r1",
        // follow from the request id "r1" passed here.
        ad = Data::CrossPromotionAdMetaData::FromJson(*VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(peer.SampleAd("r1")));
    }
    // The same ad usually serves as both the game and its campaign. A null campaign stands for a
    // game opened without one, and the partner must then receive no campaign data.
    void Open(const Data::IPromotedGameUtilityData& game, const Data::IPromotedGameUtilityAdditionalData* campaign) {
        launcher->SendToStoreOrLaunchGame(game, "Popup", campaign, [this] {
            // The hit count is read when the callback runs, not when the test checks it. "complete
            // after 1 pings" therefore proves that the click had already reached the peer at
            // completion, which a count taken at the end could not show.
            log.push_back("complete after " + std::to_string(peer.Hits("/track/click-FBW-singular")) + " pings");
        });
    }
    // Drives the shared fiber pool until nothing in it is left to run. The pool is updated and
    // checked before the engine steps, so a pool that is already idle costs no frame. The limit of
    // 20000 rounds, each sleeping at least 200 microseconds, allows four seconds or more of real
    // time before the test fails instead of hanging.
    void PumpPool() {
        for (int i = 0; i < 20000; ++i) {
            Fibers::FiberCtrl::ForceUpdate();
            bool idle = true;
            // An empty slot counts as finished; one live fiber is enough to keep the loop going.
            for (const auto& fiber : Fibers::FiberCtrl::Pool().Running()) idle = idle && (!fiber || fiber->IsTerminated());
            if (idle) return;
            engine.Step(0.02f);
            // Engine steps alone pass no real time, and the requests to the peer need some to be
            // answered.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // FAIL leaves only this function. Callers wrap it in ASSERT_NO_FATAL_FAILURE so that the
        // test itself stops too.
        FAIL() << "the pool did not become idle";
    }

    // Declared before the launcher, whose store holds a reference to it. Members are destroyed in
    // reverse order, so the log outlives this fixture's hold on the launcher.
    std::vector<std::string> log;
    std::shared_ptr<ListedPartners> partners = std::make_shared<ListedPartners>();
    std::shared_ptr<LinkingPartner> singular;
    std::shared_ptr<PGU::PromotedGameLauncher> launcher;
    Data::CrossPromotionAdMetaData ad;
};

TEST_F(PromotedGameLauncherTest, AnInstalledGameIsLaunchedAtOnceWithoutTrackingOrStore) {
    // This is the package that the other tests see opened in the store, so marking it as installed
    // is all that separates this path from theirs.
    platform::android::ActivityPlugin::Current().installedPackages.insert("com.vantrel.othergame");
    Open(ad, &ad);
    EXPECT_EQ(log, (std::vector<std::string>{"complete after 0 pings"})) << "at once, before any frame";
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(platform::android::ActivityPlugin::Current().launchedApps, (std::vector<std::vector<std::string>>{{"com.vantrel.othergame"}}));
    EXPECT_EQ(peer.Hits("/track/click-FBW-singular"), 0);
    // Stronger than the zero hits above: the partner was not even asked for a link.
    EXPECT_TRUE(singular->infos.empty());
    // Checked again after pumping, so a late store entry or a second completion would be noticed.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PromotedGameLauncherTest, AGameNotInstalledIsTrackedThenCompletedThenOpenedInTheStore) {
    Open(ad, &ad);
    EXPECT_TRUE(log.empty()) << "the ping goes first";
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // The two entries fix the whole order: the ping arrives, the callback runs, then the store
    // opens.
    EXPECT_EQ(log, (std::vector<std::string>{"complete after 1 pings", "store:com.vantrel.othergame"}));
    ASSERT_EQ(singular->infos.size(), 1u);
    // The placement text given to SendToStoreOrLaunchGame reaches the partner as the group
    // context.
    EXPECT_EQ(singular->infos[0].GroupContext, "Popup");
    EXPECT_EQ(singular->infos[0].CampaignId(), "campaign-r1");
    EXPECT_EQ(singular->infos[0].CampaignRequestId(), "r1");
    EXPECT_EQ(singular->infos[0].CampaignCreativeName(), "creative-r1");
    EXPECT_TRUE(platform::android::ActivityPlugin::Current().launchedApps.empty());
}

TEST_F(PromotedGameLauncherTest, WithoutAPartnerLinkTheStoreFollowsAtOnceAndAHubGameHasNoCampaign) {
    // Without the token the partner is still asked, hence the one recorded info below, but it
    // returns no link. No ping is sent and the flow goes straight to completion and store.
    ad.SingularTrackerToken.reset();
    Open(ad, nullptr);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(log, (std::vector<std::string>{"complete after 0 pings", "store:com.vantrel.othergame"}));
    ASSERT_EQ(singular->infos.size(), 1u);
    EXPECT_FALSE(singular->infos[0].HasCampaign());
}

TEST_F(PromotedGameLauncherTest, APartnerTheAdCarriesNoTokenForIsSkippedWithAClientErrorAndTheOthersGoOn) {
    // Registered first, so a throwing lookup would stop the loop before "singular".
    auto third = std::make_shared<LinkingPartner>("appsflyer", peer);
    // Goes around Register, which would put the partner last, where stopping the loop would no
    // longer affect "singular".
    partners->partners.insert(partners->partners.begin(), third);
    Open(ad, &ad);
    // A second lookup, this time for the impression link. Together with the click lookup in Open,
    // it meets the partner without a token twice, which gives the two error events counted below.
    launcher->LogCrossPromotionImpression(ad, "Popup", &ad);
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(log, (std::vector<std::string>{"complete after 1 pings", "store:com.vantrel.othergame"}));
    EXPECT_EQ(peer.Hits("/track/impression-FBW-singular"), 1);
    // The partner is skipped before it is asked for a link, so its info list stays empty, unlike
    // that of a partner asked with an empty token.
    EXPECT_TRUE(third->infos.empty());
    ASSERT_EQ(analytics->events.size(), 2u) << "one per lookup";
    EXPECT_EQ(analytics->events[0].Param("errorName"), "CrossPromotionMeasurementPartnerNotFound");
    EXPECT_EQ(analytics->events[0].Param("data0"), "appsflyer");
}

}  // namespace
