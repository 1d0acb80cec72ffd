// The mediation adapter over the run's SDK stand-ins: a composed module, its presenters, and frames
// that let the consent SDK's threads answer before the dispatcher runs.
#pragma once

#include <thread>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "platform/ads/ConsentFormSdk.h"
#include "platform/ads/MediationSdk.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/ads/mediation/IronsourceInterstitialProvider.h"
#include "services/ads/mediation/IronsourceMediationSystemBuilder.h"
#include "services/ads/mediation/IronsourceRewardedVideoProvider.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"
#include "tests/services/ads/AdsFakes.h"

namespace mediation_test {

namespace IM = VantrelModules::IronsourceMediation;
namespace Ads = VantrelModules::Ads;
using ads_test::ManualFiber;
using platform::ads::ConsentFormSdk;
using platform::ads::ConsentStatus;
using platform::ads::MediationSdk;

// The two names that MakeForm gives to SignedPrefString, joined without a separator.
inline constexpr const char* kFlagEntry = "IronsourceMediationConsentHasShownFormBefore";

class Availability final : public IM::IAdAvailabilityProvider {
public:
    bool AreAdsEnabled() override { return enabled; }
    bool enabled = true;
};

// paused is a flag and not a depth: one ResumeMusic undoes however many pauses came before, while
// pauses keeps the full number.
class CountingMusic final : public Ads::IMusicControlProvider {
public:
    void PauseMusic() override {
        paused = true;
        ++pauses;
    }
    void ResumeMusic() override { paused = false; }
    bool paused = false;
    int pauses = 0;
};

// Records whether the view is shown and from which thread it was called. The consent SDK answers
// on threads of its own, and a call made from one of them sets offMainThread, which nothing here
// clears again.
class LoadingView final : public IM::ILoadingView {
public:
    void ShowLoadingView() override {
        ++shows;
        shown = true;
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    void CloseLoadingView() override {
        ++closes;
        shown = false;
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    // Taken when the object is built, so the view has to be created on the thread that counts as
    // the main one; as a fixture member it is.
    std::thread::id mainThread = std::this_thread::get_id();
    int shows = 0, closes = 0;
    bool shown = false, offMainThread = false;
};

class GuardCounter final : public IM::ISessionHandler {
public:
    void IgnoreNextOnResume() override { ++ignores; }
    int ignores = 0;
};

class LifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override {
        // Later calls return early, so BootCompleted is raised once. The flag is set before the
        // event, so a handler that calls back in here does not raise it again.
        if (completed) return;
        completed = true;
        bootCompleted.Invoke();
    }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground, bootCompleted;
    bool completed = false;
};

// Keeps the records in order and, once analytics is set, the length of the event log at each one.
// A value of 1 means that one event had been logged before the record. Without analytics
// eventsBefore stays empty and its indices do not match tracked.
class TrackedExternal final : public VantrelModules::Analytics::IExternalAnalytics {
public:
    void RegisterListener(std::shared_ptr<VantrelModules::Analytics::IExternalAnalyticsListener>) override {}
    void Track(const std::string& eventName, const VantrelModules::Analytics::ExternalValue& value) override {
        tracked.emplace_back(eventName, value);
        if (analytics) eventsBefore.push_back(analytics->events.size());
    }
    std::vector<std::pair<std::string, VantrelModules::Analytics::ExternalValue>> tracked;
    // How many analytics events were logged before each record.
    std::vector<std::size_t> eventsBefore;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics;
};

class MediationTest : public ads_test::AdsTest {
public:
    MediationTest() {
        IM::RegisterMediationTypes(types.Get());
        // Most cases need no form; those about it say so.
        ConsentFormSdk::Current().SetStatus(ConsentStatus::NotRequired);
        external->analytics = analytics;
    }
    // Waits before the members are destroyed, since an answer still on its way from a consent
    // thread could otherwise reach a destroyed view or controller.
    ~MediationTest() override { ConsentFormSdk::Current().WaitForAnswers(); }

    // Looked up on each call, because a case may start an engine of its own; a reference kept
    // across that would point at the earlier SDK.
    static MediationSdk& Sdk() { return MediationSdk::Current(); }
    static ConsentFormSdk& Consent() { return ConsentFormSdk::Current(); }

    // Composes the module as the game does, over the scripted presenters below.
    void Compose() {
        IM::IronsourceMediationSystemBuilder builder(music, data, availability, interstitialPresenter, videoPresenter, nullptr, lifeCycle,
                                                     analytics, external, loading);
        // The handler is set before Build, which makes the system from what the builder holds. The
        // system must exist before Boot, whose event is raised once.
        builder.SetSessionHandler(guard);
        system = builder.Build();
    }
    std::shared_ptr<IM::PersonalizedAdsFormController> MakeForm() {
        return std::make_shared<IM::PersonalizedAdsFormController>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("IronsourceMediation", "ConsentHasShownFormBefore"), loading,
            nullptr);
    }
    // The SDK initialised, as boot completed does.
    void Boot() { lifeCycle->BootWasCompleted(); }
    // One frame each: the consent SDK's answers arrive first, then the engine and the fiber run.
    void Frames(int count, ManualFiber* fiber = nullptr) {
        for (int i = 0; i < count; ++i) {
            Consent().WaitForAnswers();
            // The current run: a case may start one of its own.
            engine::Engine::Current().Step();
            // The fiber comes last, so it sees what the engine's step changed in the same frame.
            // It is stepped for the full count, also after it has ended.
            if (fiber) fiber->Step();
        }
    }

    // The key and the user id reappear in the recorded SDK calls, as in init(1a6d3b9f) and
    // setUserId(device-7).
    std::shared_ptr<IM::IronsourceData> data = std::make_shared<IM::IronsourceData>("1a6d3b9f", "device-7");
    std::shared_ptr<Availability> availability = std::make_shared<Availability>();
    std::shared_ptr<CountingMusic> music = std::make_shared<CountingMusic>();
    std::shared_ptr<LoadingView> loading = std::make_shared<LoadingView>();
    std::shared_ptr<GuardCounter> guard = std::make_shared<GuardCounter>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TrackedExternal> external = std::make_shared<TrackedExternal>();
    // The real presenters, as the ads' composition builds them, over a fake clock and one
    // configured placement.
    ads_test::FakeConfigurationRepository repository;
    // Built in place by a lambda that is called at once. The order of the members matters from
    // here on: adConfiguration takes config and coolDowns takes adConfiguration, and members are
    // initialised in the order of their declaration.
    std::shared_ptr<ads_test::FixedAdConfig> config = [] {
        auto section = std::make_shared<ads_test::FixedAdConfig>();
        section->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext":
            "OutOfMoves", "IsActive": true, "CoolDownInSeconds": 60, "dailyLimit": 10}]}, "InterstitialConfiguration": {}}})");
        return section;
    }();
    // One clock serves the cooldowns, their stores and both presenters, so moving it moves them
    // together.
    std::shared_ptr<ads_test::FakeClock> clock = std::make_shared<ads_test::FakeClock>();
    std::shared_ptr<ads_test::CountingSession> session = std::make_shared<ads_test::CountingSession>();
    std::shared_ptr<ads_test::Cfg::AdConfigurationProvider> adConfiguration =
        std::make_shared<ads_test::Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
    std::shared_ptr<Ads::RewardedVideoCoolDowns> coolDowns =
        std::make_shared<Ads::RewardedVideoCoolDowns>(adConfiguration, std::make_shared<Ads::RewardedVideoStoreFactory>(clock), clock);
    std::shared_ptr<Ads::RewardedVideoPresenter> videoPresenter = std::make_shared<Ads::RewardedVideoPresenter>(
        music, coolDowns, std::make_shared<Ads::RewardedVideoAnalytics>(analytics), session, clock);
    std::shared_ptr<Ads::InterstitialPresenter> interstitialPresenter = std::make_shared<Ads::InterstitialPresenter>(
        Ads::MakeInterstitialStorage(), clock, std::make_shared<Ads::InterstitialAnalytics>(analytics), session);
    // Null until Compose. As the last member it is destroyed first, while the presenters and the
    // other members it was built over still exist.
    std::shared_ptr<IM::IronsourceMediationSystem> system;
};

}  // namespace mediation_test
