// The personalised-ads consent form: when it shows, what it stores, its failures, the settings
// entry's restart, and the consent SDK's worker threads.
#include "tests/services/ads/mediation/MediationFixture.h"

#include "runtime/prefs/VantrelPrefStore.h"

namespace mediation_test {
namespace {

// Starts from an unknown consent status, so the first flow has to ask the SDK. The script decides
// what the SDK answers, and tests that need a different script must set it before the flow begins.
class ConsentTest : public MediationTest {
public:
    ConsentTest() { Consent().SetStatus(ConsentStatus::Unknown); }
    void Script(platform::ads::ConsentScript script) { Consent().SetScript(std::move(script)); }
    // The rewarded provider over the real controller, with a video ready.
    void Start() {
        form = MakeForm();
        // The provider exists before the SDK is initialised, and the two frames afterwards let the
        // events of the start arrive before a test asks for an ad.
        provider = std::make_shared<IM::IronsourceRewardedVideoProvider>(data, availability, music, form);
        IM::IronsourceInitializationService(form).Initialize(*data);
        Frames(2);
    }
    // One ad: the form flow as the provider runs it, then the video.
    void OneAd() {
        // The request comes before the show, as in the game. The twelve frames cover both the form
        // flow and the video, and the three after them let trailing events settle before the next
        // ad.
        provider->RequestVideo();
        ManualFiber show(provider->ShowVideo("OutOfMoves", {}, [this](Ads::VideoCompletedParameters p) { outcomes.push_back(p.didComplete); }));
        Frames(12, &show);
        EXPECT_TRUE(show.Done());
        Frames(3);
    }
    // A missing entry reads as the empty default and so counts as not stored. The secured read is
    // used because the flag is signed.
    static bool FlagStored() { return VantrelPrefStore::GetSecuredString(kFlagEntry, "") == "1"; }

    std::shared_ptr<IM::PersonalizedAdsFormController> form;
    std::shared_ptr<IM::IronsourceRewardedVideoProvider> provider;
    std::vector<bool> outcomes;
};

TEST_F(ConsentTest, APlayerWhoNeedsNoConsentSeesNoFormAndTheNextAdRunsNoFlow) {
    platform::ads::ConsentScript script;
    script.statusAfterUpdate = ConsentStatus::NotRequired;
    Script(script);
    Start();
    OneAd();
    EXPECT_EQ(Consent().FormsShown(), 0);
    EXPECT_FALSE(FlagStored());
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
    // The single call shows that the flow stopped after the status refresh: no form was loaded or
    // shown.
    EXPECT_EQ(Consent().Calls(), (std::vector<std::string>{"requestConsentInfoUpdate(underAge=false)"}));

    OneAd();
    EXPECT_EQ(Consent().Calls().size(), 1u) << "status 1: no second flow";
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
}

TEST_F(ConsentTest, APlayerWhoNeedsConsentSeesTheFormBeforeTheFirstAdOnly) {
    Start();
    EXPECT_FALSE(form->HasShownFormBefore());
    OneAd();
    EXPECT_EQ(Consent().FormsShown(), 1);
    EXPECT_TRUE(FlagStored()) << "signed, under the mediation's entry";
    EXPECT_TRUE(form->HasShownFormBefore());
    // One show matched by one close: the loading view must not stay up behind the form or the ad.
    EXPECT_EQ(loading->shows, 1);
    EXPECT_EQ(loading->closes, 1);
    EXPECT_FALSE(loading->offMainThread) << "the SDK's answers run on the main thread";
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));

    OneAd();
    EXPECT_EQ(Consent().FormsShown(), 1);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
}

// A run that steps its frames in lockstep holds the answers and releases them at each frame's
// start, so the flow moves on at the same frames however fast the SDK's threads are.
TEST_F(ConsentTest, HeldAnswersComeOnlyAtAReleaseAfterTheirCall) {
    Start();
    // Held only after Start, so the hold affects the form flow alone and not the set-up.
    Consent().HoldAnswers(true);
    ManualFiber flow(form->ShowForm());
    Frames(10, &flow);
    EXPECT_FALSE(flow.Done()) << "no answer came while held";
    EXPECT_EQ(Consent().Calls(), (std::vector<std::string>{"requestConsentInfoUpdate(underAge=false)"}));
    // The update, the load and the dismissal: one frame each once released.
    for (int frame = 0; frame < 6 && !flow.Done(); ++frame) {
        // Each release comes before its frame, so the flow sees the answer in that same frame.
        // Three answers are needed; the limit of six leaves room and still ends the loop if the
        // flow is stuck.
        Consent().ReleaseAnswers();
        Frames(1, &flow);
    }
    EXPECT_TRUE(flow.Done());
    EXPECT_EQ(Consent().FormsShown(), 1);
    EXPECT_TRUE(FlagStored());
    // Undoes the hold before the fixture is torn down, so that no answer is left waiting.
    Consent().HoldAnswers(false);
}

TEST_F(ConsentTest, TheFlagIsWrittenWhenThePlayerAnswersNotWhenTheFormAppears) {
    platform::ads::ConsentScript script;
    // Keeps the form on screen until Dismiss is called, which opens the gap between showing and
    // answering that this test looks into.
    script.holdDismissal = true;
    Script(script);
    Start();
    ManualFiber flow(form->ShowForm());
    Frames(4, &flow);
    ASSERT_EQ(Consent().FormsShown(), 1);
    EXPECT_FALSE(FlagStored()) << "an app that dies now asks again next run";
    EXPECT_FALSE(flow.Done());
    Consent().Dismiss();
    Frames(2, &flow);
    EXPECT_TRUE(flow.Done());
    EXPECT_TRUE(FlagStored());
}

// Uses the fully composed system instead of a lone form controller, because the answer has to
// travel from the form to the mediation SDK and on to its add-on.
TEST_F(ConsentTest, ThePlayersAnswerReachesTheSdkAndTheAddOn) {
    struct Case {
        const char* what;
        ConsentStatus answer;
        const char* expected;
    };
    // A refusal shows up as a status that is still Required after the dismissal, and must be
    // passed on as false rather than not at all.
    const Case cases[] = {
        {"consent given", ConsentStatus::Obtained, "true"},
        {"consent refused", ConsentStatus::Required, "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine, preferences and composed system, so the first case's
        // stored flag and answer cannot reach the second.
        engine::Engine run;
        VantrelPrefStore::ResetForNewRun();
        Consent().SetStatus(ConsentStatus::Unknown);
        platform::ads::ConsentScript script;
        script.statusAfterDismiss = c.answer;
        Script(script);
        lifeCycle = std::make_shared<LifeCycle>();
        Compose();
        Boot();
        EXPECT_EQ(Sdk().Consent(), false) << "nothing answered yet";
        ManualFiber flow(system->personalizedAdsFormController->ShowForm());
        Frames(6, &flow);
        ASSERT_TRUE(flow.Done());
        const auto& calls = Sdk().Calls();
        // The check on the size comes first because size() - 2 is unsigned and would wrap around
        // for a shorter list.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], std::string("setConsent(") + c.expected + ")");
        EXPECT_EQ(calls.back(), std::string("adQuality.setUserConsent(") + c.expected + ")");
        // Released inside the loop body, while this case's engine still exists; the local engine
        // goes only at the end of the body.
        system.reset();
    }
}

TEST_F(ConsentTest, TheAnswerOfAnEarlierRunReachesTheSdkAtTheNextStart) {
    Start();
    ManualFiber flow(form->ShowForm());
    Frames(6, &flow);
    ASSERT_TRUE(flow.Done());
    ASSERT_TRUE(form->HasConsent());
    // The default of -1 keeps a missing entry apart from the stored statuses.
    const int kept = engine.prefs().GetInt(ConsentFormSdk::kStatusKey, -1);
    EXPECT_EQ(kept, static_cast<int>(ConsentStatus::Obtained));

    engine::Engine next;
    // Only the status is carried over to the new engine, not the form flag. The consent that the
    // SDK reports below must therefore come from this entry, with no form shown in the second run.
    next.prefs().SetInt(ConsentFormSdk::kStatusKey, kept);
    IM::IronsourceInitializationService(MakeForm()).Initialize(*data);
    EXPECT_EQ(Sdk().Consent(), true);
    EXPECT_EQ(Sdk().AdQualityConsent(), true);
}

TEST_F(ConsentTest, FailuresEndTheFlowLeaveTheFlagUnsetAndTheNextAdTriesAgain) {
    struct Case {
        const char* what;
        bool failUpdate, failLoad;
        // The loading view belongs to the form's load, so a failed refresh never opens it (0),
        // while a failed load has already opened it (1) and must close it.
        int loadingShows;
    };
    const Case cases[] = {
        {"the refresh fails", true, false, 0},
        {"the form does not load", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine run;
        VantrelPrefStore::ResetForNewRun();
        Consent().SetStatus(ConsentStatus::Unknown);
        platform::ads::ConsentScript script;
        if (c.failUpdate) script.updateError = platform::ads::FormError{3, "no network"};
        if (c.failLoad) script.loadError = platform::ads::FormError{5, "no form"};
        Script(script);
        *loading = LoadingView{};
        outcomes.clear();
        Start();
        OneAd();
        EXPECT_EQ(outcomes, (std::vector<bool>{true})) << "the ad goes on";
        EXPECT_EQ(loading->shows, c.loadingShows);
        EXPECT_FALSE(loading->shown) << "the loading view is closed";
        EXPECT_FALSE(FlagStored());

        // An empty script clears the error. The provider and the form stay the same objects, so
        // the retry shows that a failed flow leaves nothing behind that blocks the next one.
        Script({});
        OneAd();
        // The count is one and not two because the failed attempt showed no form.
        EXPECT_EQ(Consent().FormsShown(), 1) << "tried again before the next ad";
        EXPECT_TRUE(FlagStored());
        // Both are dropped before this case's engine goes out of scope, and before the next case
        // builds its own.
        provider.reset();
        form.reset();
    }
}

TEST_F(ConsentTest, ANewFlowEndsTheRunningOneAndItsLateAnswersDoNothing) {
    platform::ads::ConsentScript script;
    script.holdDismissal = true;
    Script(script);
    Start();
    ManualFiber first(form->ShowForm());
    Frames(4, &first);
    ASSERT_EQ(Consent().FormsShown(), 1);
    ManualFiber second(form->ShowForm());
    // One frame finishes the first fiber although nobody dismissed its form, so it was the second
    // ShowForm call that ended it.
    Frames(1, &first);
    EXPECT_TRUE(first.Done()) << "the settings button ended it";
    EXPECT_FALSE(second.Done());
    Frames(4, &second);
    // The count adds up over both flows: the first form, never answered, and the second.
    EXPECT_EQ(Consent().FormsShown(), 2);
    Consent().Dismiss();
    Frames(2, &second);
    EXPECT_TRUE(second.Done());
}

TEST_F(ConsentTest, ATamperedOrRemovedFlagCountsAsNotShown) {
    Start();
    form->MarkFormAsShown();
    ASSERT_TRUE(form->HasShownFormBefore());
    std::string raw = VantrelPrefStore::GetString(kFlagEntry, "");
    ASSERT_FALSE(raw.empty());
    // The last character is swapped for one that is certain to differ: '0' becomes '1', and
    // anything else becomes '0'. The text is written back without signing, so it no longer matches
    // its signature.
    raw.back() = raw.back() == '0' ? '1' : '0';
    VantrelPrefStore::SetString(kFlagEntry, raw);
    EXPECT_FALSE(form->HasShownFormBefore());

    // Writes a valid entry again, so that the second half tests the removal and not the damage
    // done above.
    form->MarkFormAsShown();
    VantrelPrefStore::DeleteKey(kFlagEntry);
    EXPECT_FALSE(form->HasShownFormBefore());
}

TEST_F(ConsentTest, ADispatcherGoneWithItsSceneIsMadeAgainOnTheMainThread) {
    Start();
    // Loading a scene destroys the dispatcher object, which the form then reports as null. The
    // next flow has to replace it, or the answers from the SDK's threads would have no way back to
    // the main thread.
    engine.LoadScene("Map");
    ASSERT_EQ(form->DispatcherObject(), nullptr);
    OneAd();
    EXPECT_NE(form->DispatcherObject(), nullptr);
    EXPECT_EQ(Consent().FormsShown(), 1);
    EXPECT_TRUE(FlagStored());
}

}  // namespace
}  // namespace mediation_test
