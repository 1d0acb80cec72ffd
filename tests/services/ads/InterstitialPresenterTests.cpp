// Interstitials: their record, the time and paying-user requirements, and what a shown one logs
// and stores.
#include "tests/services/ads/AdsFakes.h"

namespace ads_test {
namespace {

class PayingUser final : public Ads::IPayingUserProvider {
public:
    bool IsPayingUser() override { return paying; }
    // Tests flip this after Build has registered the requirement, so a player can start paying
    // between two shows of the same presenter.
    bool paying = false;
};

// The config, clock, install time, session, provider and analytics last for the whole test, while
// Build replaces the configuration and the presenter. A second Build therefore acts like the next
// run of the game on the same device.
class InterstitialTest : public AdsTest {
public:
    // Both limits are in seconds and are spliced into the JSON as bare numbers; the closing "}}}"
    // ends the interstitial section, "Default" and the root.
    void Build(int beforeFirst = 30, int between = 180) {
        config->Set(R"({"Default": {"RewardedVideoConfiguration": {}, "InterstitialConfiguration": {"LevelRequiredForInterstitials": 2,
            "MinimumSecondsBetweenInterstitials": )" + std::to_string(between) + R"(, "MinimumSecondsBeforeFirstAd": )" + std::to_string(beforeFirst) +
                    "}}}");
        configuration = std::make_shared<Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
        // Build does not clear the stored record, so a new presenter carries on from what an
        // earlier one saved. A test that needs a fresh record deletes the key first.
        presenter = std::make_shared<Ads::InterstitialPresenter>(Ads::MakeInterstitialStorage(), clock,
                                                                 std::make_shared<Ads::InterstitialAnalytics>(analytics), session);
        presenter->RegisterRequirement(std::make_shared<Ads::InterstitialTimeRequirement>(configuration, install, clock));
        presenter->RegisterRequirement(std::make_shared<Ads::InterstitialNotPayingUserRequirement>(paying));
        presenter->Register(provider);
    }
    // An absent record reads as an empty string, in which no search finds anything.
    static std::string Stored() { return VantrelPrefStore::GetString("InterstitialProviderManagerData", ""); }
    // Shows one and closes it in the next frame.
    void ShowOne(bool forceClose = false) {
        ManualFiber show(presenter->ShowInterstitial());
        // Set after the fiber has started, because constructing a ManualFiber already runs the
        // show up to its first wait. The interstitial is thus open for a moment before it closes.
        provider->closeWith = Ads::InterstitialCompletedParameters{forceClose};
        show.Step(3);
        ASSERT_TRUE(show.Done());
        // The provider is shared by later shows, which would otherwise close by themselves with
        // this result.
        provider->closeWith.reset();
    }

    FakeConfigurationRepository repository;
    std::shared_ptr<FixedAdConfig> config = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeInstallTime> install = std::make_shared<FakeInstallTime>();
    std::shared_ptr<PayingUser> paying = std::make_shared<PayingUser>();
    std::shared_ptr<CountingSession> session = std::make_shared<CountingSession>();
    std::shared_ptr<ScriptedInterstitials> provider = std::make_shared<ScriptedInterstitials>("Net", 1);
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Cfg::AdConfigurationProvider> configuration;
    std::shared_ptr<Ads::InterstitialPresenter> presenter;
};

TEST_F(InterstitialTest, ANewRecordIsSavedAtOnceAndAShownOneCountsAndLogs) {
    Build();
    // No show has happened yet, so the zero can only come from the record being written while the
    // presenter is built.
    EXPECT_NE(Stored().find(R"("TotalInterstitialsShown":0)"), std::string::npos) << Stored();
    clock->now = Utc(2024, 3, 5, 12, 0);
    ShowOne(true);
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 1);
    EXPECT_EQ(session->pushes, 1);
    EXPECT_EQ(session->pops, 1);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"interstitialImpression", "interstitialCompleted"}));
    EXPECT_EQ(analytics->events.back().Param("AdProvider"), "Net");
    EXPECT_EQ(analytics->events.back().Param("DidForceClose"), "True");

    // The next run reads the stored record.
    Build();
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 1);
    // The clock has not moved since the first show, so 0 of the required 180 seconds have passed.
    EXPECT_FALSE(presenter->InterstitialRequirementsAreMet());
    // Exactly 180 seconds is enough: the limit is inclusive.
    clock->now = clock->now.AddSeconds(180);
    ShowOne();
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 2);
}

TEST_F(InterstitialTest, RequirementsOfTimeAndPay) {
    struct Case {
        const char* what;
        int beforeFirst;
        int secondsSinceInstall;
        int secondsSinceLast;
        bool paying;
        bool shows;
    };
    // Each row brings one rule to its edge and keeps the others far from theirs with 100000
    // seconds. Both time limits are inclusive: 599 of 600 seconds is refused and 600 passes, 179
    // of 180 is refused and 180 passes.
    const Case cases[] = {
        {"a fresh install", 600, 599, 100000, false, false},
        {"ten minutes after install", 600, 600, 100000, false, true},
        {"179 s after the last", 0, 100000, 179, false, false},
        {"180 s after the last", 0, 100000, 180, false, true},
        {"a paying player", 0, 100000, 100000, true, false},
    };
    for (const Case& c : cases) {
        // The clock goes back to noon below, earlier than where the previous case left it, so that
        // case's record must not survive into this one.
        VantrelPrefStore::DeleteKey("InterstitialProviderManagerData");
        provider->shows = 0;
        paying->paying = false;
        // Long enough after install to satisfy even the 600-second rows, so the preparatory show
        // goes through and sets the time of the last one. The case's own values are applied after
        // it.
        install->seconds = 100000;
        Build(c.beforeFirst, 180);
        clock->now = Utc(2024, 3, 5, 12, 0);
        ShowOne();
        clock->now = clock->now.AddSeconds(c.secondsSinceLast);
        install->seconds = c.secondsSinceInstall;
        paying->paying = c.paying;
        EXPECT_EQ(presenter->InterstitialRequirementsAreMet(), c.shows) << c.what;
        ManualFiber show(presenter->ShowInterstitial());
        // The preparatory show counts as 1, so an allowed second show gives 2 and a refused one
        // leaves 1. The fiber needs no step, since a show starts while it is constructed.
        EXPECT_EQ(provider->shows, c.shows ? 2 : 1) << c.what;
    }
}

TEST_F(InterstitialTest, TheFirstProviderWithOneShowsAndAnEditedRecordReadsAsNew) {
    Build(0, 180);
    auto high = std::make_shared<ScriptedInterstitials>("High", 9);
    // The higher priority puts this provider first in line, but having nothing to show it must be
    // passed over for "Net".
    high->available = false;
    presenter->Register(high);
    try {
        presenter->Register(high);
        // Reached only if the second registration does not throw.
        ADD_FAILURE() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Provider ScriptedInterstitials(High) already registered");
    }
    ShowOne();
    EXPECT_EQ(high->shows, 0);
    EXPECT_EQ(provider->shows, 1);
    presenter->RequestInterstitial();
    // A request goes to both providers, including the one that has nothing available.
    EXPECT_EQ(high->requests, 1);
    EXPECT_EQ(provider->requests, 1);

    std::string stored = Stored();
    // 27 is the length of the searched text, quotes, colon and digit included. If the text were
    // not found, replace would throw std::out_of_range and end the test.
    stored.replace(stored.find(R"("TotalInterstitialsShown":1)"), 27, R"("TotalInterstitialsShown":7)");
    VantrelPrefStore::SetString("InterstitialProviderManagerData", stored);
    Build(0, 180);
    // The total is neither the edited 7 nor the earlier 1: the whole record is dropped.
    EXPECT_EQ(presenter->TotalInterstitialsShown(), 0);
    // The clock still stands at the time of the show, so a surviving last-shown time would refuse
    // with 0 of 180 seconds passed. The time is therefore gone along with the count.
    EXPECT_TRUE(presenter->InterstitialRequirementsAreMet());
}

TEST_F(InterstitialTest, ABrokenSectionAllowsNoInterstitial) {
    // The interstitial section is left out. The requirement then answers no, even for a new
    // record, instead of treating absent limits as zero waits.
    config->Set(R"({"Default": {"RewardedVideoConfiguration": {}}})");
    auto broken = std::make_shared<Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
    Ads::InterstitialTimeRequirement time(broken, install, clock);
    EXPECT_FALSE(time.RequirementIsMet(Ads::InterstitialProviderManagerData{}));
}

TEST_F(InterstitialTest, FetchingRequestsOnceAndShowsWhatArrivesInTime) {
    // With both waits at zero, only the provider's availability decides when the show starts.
    Build(0, 0);
    provider->available = false;
    ManualFiber fetch(presenter->FetchAndShowInterstitial(5));
    // The request goes out as soon as the fiber starts, before any step.
    EXPECT_EQ(provider->requests, 1);
    // Two of the five seconds allowed have passed, so the next step still finds the fetch waiting
    // and shows the video that arrived.
    clock->now = clock->now.AddSeconds(2);
    provider->available = true;
    fetch.Step();
    EXPECT_EQ(provider->shows, 1);
}

}  // namespace
}  // namespace ads_test
