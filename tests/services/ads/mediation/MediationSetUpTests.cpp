// Start-up of the mediation SDK at boot completed, the pause forwarding, and placement names.
#include "tests/services/ads/mediation/MediationFixture.h"

namespace mediation_test {
namespace {

using Calls = std::vector<std::string>;

TEST_F(MediationTest, BootCompletedStartsTheSdkInItsOrderWithTheDeviceIdAndTheStoredConsent) {
    struct Case {
        const char* what;
        ConsentStatus status;
        IM::RewardedVideoLoadMode mode;
        Calls expected;
    };
    // The expected lists are compared whole, so order and absence count too. The consent state
    // changes only the two consent flags: not required and obtained give true, required gives
    // false. Manual loading adds one call, placed before setConsent and init.
    const Case cases[] = {
        {"consent not required, automatic loading", ConsentStatus::NotRequired, IM::RewardedVideoLoadMode::Auto,
         {"adQuality.config(device-7)", "adQuality.initialize(1a6d3b9f)", "setConsent(true)", "adQuality.setUserConsent(true)",
          "setUserId(device-7)", "setMetaData(Chartboost_Coppa,true)", "init(1a6d3b9f)"}},
        {"consent given before", ConsentStatus::Obtained, IM::RewardedVideoLoadMode::Auto,
         {"adQuality.config(device-7)", "adQuality.initialize(1a6d3b9f)", "setConsent(true)", "adQuality.setUserConsent(true)",
          "setUserId(device-7)", "setMetaData(Chartboost_Coppa,true)", "init(1a6d3b9f)"}},
        {"consent required and not given", ConsentStatus::Required, IM::RewardedVideoLoadMode::Auto,
         {"adQuality.config(device-7)", "adQuality.initialize(1a6d3b9f)", "setConsent(false)", "adQuality.setUserConsent(false)",
          "setUserId(device-7)", "setMetaData(Chartboost_Coppa,true)", "init(1a6d3b9f)"}},
        {"manual loading", ConsentStatus::NotRequired, IM::RewardedVideoLoadMode::Manual,
         {"adQuality.config(device-7)", "adQuality.initialize(1a6d3b9f)", "setManualLoadRewardedVideo(true)", "setConsent(true)",
          "adQuality.setUserConsent(true)", "setUserId(device-7)", "setMetaData(Chartboost_Coppa,true)", "init(1a6d3b9f)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine run;  // a fresh SDK per case
        auto form = MakeForm();
        // Set after the case's engine is created and before Initialize, whose calls carry the
        // consent that follows from this status.
        ConsentFormSdk::Current().SetStatus(c.status);
        data->rewardedVideoLoadMode = c.mode;
        IM::IronsourceInitializationService(form).Initialize(*data);
        // No frame is stepped: Initialize makes these calls before it returns.
        EXPECT_EQ(MediationSdk::Current().Calls(), c.expected);
    }
}

TEST_F(MediationTest, TheSdkStartsOnceAtBootCompletedAndPausesReachItBefore) {
    Compose();
    engine.SetApplicationPause(true);
    engine.Step();
    // The composed system passes a pause on before boot completed, and the exact list shows that
    // nothing else reached the SDK, init included.
    EXPECT_EQ(Sdk().Calls(), (Calls{"onApplicationPause(true)"}));
    EXPECT_FALSE(Sdk().IsInitialized());
    Boot();
    // LifeCycle swallows the second call, so the event behind init is raised once.
    Boot();
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(std::count(Sdk().Calls().begin(), Sdk().Calls().end(), "init(1a6d3b9f)"), 1);
    engine.SetApplicationPause(false);
    engine.Step();
    EXPECT_EQ(Sdk().Calls().back(), "onApplicationPause(false)");
}

TEST_F(MediationTest, PlacementNamesComeFromTheOwnEntryThenDefaultThenTheTextDefault) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        std::string context;
        std::string expected;
    };
    // The lookup has three stages. "InLevel" has no entry: with one for "Default" it gets that
    // entry's rv_default, and without one it gets the literal text "Default", which is then a
    // placement name and no longer a context.
    const Case cases[] = {
        {"its own entry", {{"Default", "rv_default"}, {"OutOfMoves", "rv_moves"}}, "OutOfMoves", "rv_moves"},
        {"the entry of Default", {{"Default", "rv_default"}, {"OutOfMoves", "rv_moves"}}, "InLevel", "rv_default"},
        {"neither", {{"OutOfMoves", "rv_moves"}}, "InLevel", "Default"},
        {"an empty map", {}, "OutOfMoves", "Default"},
    };
    for (const Case& c : cases) {
        IM::IronsourceData settings("k", "u");
        // The loop's context is an entry's key; the one looked up is c.context.
        for (const auto& [context, unit] : c.entries) settings.placementNamesByAdGroupContext[context] = unit;
        EXPECT_EQ(settings.GetRewardedVideoPlacementFor(c.context), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace mediation_test
