// The saga's ads: the level requirements over the main progression, interstitials loaded at each
// level start and shown when the map appears again.
#include "game/ads/AdsForSagaGame.h"

#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/progression/FixedMainProgression.h"
#include "tests/services/ads/AdsFakes.h"

namespace saga_ads_test {
namespace {

using namespace ads_test;
namespace Req = VantrelModules::PuzzleGame::Ad::Requirements;
namespace Saga = VantrelModules::SagaGame::AdsForSagaGame;

// Lets a test turn interstitials off while a controller that already holds this provider goes on
// working.
class Switch final : public Saga::IInterstitialAvailabilityProvider {
public:
    bool AreInterstitialsEnabled() override { return on; }
    bool on = true;
};

// Puts the real configuration provider and interstitial presenter over a scripted ad provider and
// a progression set by hand, so requests and shows can be counted at the provider.
class SagaAdsTest : public AdsTest {
public:
    SagaAdsTest() {
        // The required levels, 3 for the video and 10 for interstitials, are the limits the cases
        // below step across.
        config->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "OutOfMoves",
            "IsActive": true, "LevelRequired": 3}]}, "InterstitialConfiguration": {"LevelRequiredForInterstitials": 10}}})");
        configuration = std::make_shared<Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
        presenter = std::make_shared<Ads::InterstitialPresenter>(Ads::MakeInterstitialStorage(), clock,
                                                                 std::make_shared<Ads::InterstitialAnalytics>(analytics),
                                                                 std::make_shared<Ads::SessionHandler::NullSessionHandler>());
        presenter->Register(provider);
    }

    FakeConfigurationRepository repository;
    std::shared_ptr<FixedAdConfig> config = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<progression_test::FixedMainProgression> progression = std::make_shared<progression_test::FixedMainProgression>();
    std::shared_ptr<ScriptedInterstitials> provider = std::make_shared<ScriptedInterstitials>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Cfg::AdConfigurationProvider> configuration;
    std::shared_ptr<Ads::InterstitialPresenter> presenter;
};

// The two requirements read different numbers of the same progression. Index 2 is human number 3
// and meets the video's level 3; index 9 is human number 10 but doesn't meet the interstitials'
// level 10, because there the index counts.
TEST_F(SagaAdsTest, LevelRequirementsCountRewardedVideosFromOneAndInterstitialsFromZero) {
    Req::RewardedVideoLevelRequirement videos(configuration, progression);
    Req::InterstitialLevelRequirement interstitials(configuration, progression);
    struct Case {
        int index;
        bool video;
        bool interstitial;
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {9, true, false}, {10, true, true}};
    for (const Case& c : cases) {
        progression->farthestUnlockedIndex = c.index;
        // Keeps the two numbers one apart, so each case tells which of them a requirement reads.
        progression->farthestUnlockedHumanNumber = c.index + 1;
        EXPECT_EQ(videos.MeetsRequirement("OutOfMoves"), c.video) << "index " << c.index;
        EXPECT_EQ(interstitials.RequirementIsMet({}), c.interstitial) << "index " << c.index;
    }
    // A context without a configuration entry is refused however far the player has come.
    progression->farthestUnlockedHumanNumber = 500;
    EXPECT_FALSE(videos.MeetsRequirement("InLevel"));

    config->Set(R"({"Default": {"RewardedVideoConfiguration": {}, "InterstitialConfiguration": {"LevelRequiredForInterstitials": 0}}})");
    // Built after the new section is set, with a configuration provider of its own, so it reads
    // the requirement of 0, which index 0 already meets.
    Req::InterstitialLevelRequirement fromTheStart(std::make_shared<Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr), progression);
    progression->farthestUnlockedIndex = 0;
    EXPECT_TRUE(fromTheStart.RequirementIsMet({}));
}

TEST_F(SagaAdsTest, TheMapShowsOneFromItsSecondAppearanceOneAtATime) {
    auto onOff = std::make_shared<Switch>();
    // The manual bucket leaves the stepping to the test, so it can stop while an interstitial is
    // open.
    Saga::InterstitialController controller(presenter, onOff, Fibers::FiberBucket::Manual);
    // The map's first appearance only counts; nothing is shown.
    controller.TryShowInterstitial();
    EXPECT_EQ(provider->shows, 0);

    controller.TryShowInterstitial();
    controller.ExecutionFiber().Step();
    EXPECT_EQ(provider->shows, 1);
    // closeWith is still empty, so the first interstitial is open and this call must not start
    // another.
    controller.TryShowInterstitial();
    controller.ExecutionFiber().Step();
    EXPECT_EQ(provider->shows, 1);

    provider->closeWith = Ads::InterstitialCompletedParameters{};
    // Two steps let the controller's fiber see the close and run to its end, after which the
    // presenter has counted one shown.
    controller.ExecutionFiber().Step(), controller.ExecutionFiber().Step();
    EXPECT_TRUE(controller.ExecutionFiber().IsTerminated());
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 1);

    // The earlier interstitial is closed and its fiber has ended, so only the switch can hold this
    // one back.
    onOff->on = false;
    controller.TryShowInterstitial();
    controller.ExecutionFiber().Step();
    EXPECT_EQ(provider->shows, 1);
}

TEST_F(SagaAdsTest, EveryLevelStartRequestsAnInterstitialWhateverTheSwitch) {
    flow_fakes::FlowEvents events;
    // The requester is given no switch, only the presenter and the flow events, so loading goes on
    // while showing may be turned off.
    Saga::InterstitialRequester requester(presenter, events);
    for (int i = 0; i < 2; ++i) {
        // A new flow for each level, each running its own level-started hook.
        auto flow = events.NewFlow();
        ManualFiber started(flow->LevelStartedHook().InvokeAll(nullptr));
        started.Step(3);
    }
    // Exactly one request for each of the two starts; building the requester asks for none.
    EXPECT_EQ(provider->requests, 2);
}

}  // namespace
}  // namespace saga_ads_test
