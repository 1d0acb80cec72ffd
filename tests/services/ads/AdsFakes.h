// Scripted providers, a settable clock and the small stand-ins the ad presenters are built from.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/AdConfiguration.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RegisterAdsServiceTypes.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/external/MeasurementPartners.h"

namespace ads_test {

namespace Ads = VantrelModules::Ads;
namespace Cfg = VantrelModules::Ads::Configuration;
using runtime::util::DateTime;

inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, runtime::util::DateTimeKind::Utc);
}

// Time stands still until a test assigns now, so the time that passes between two steps is exactly
// what the test chose.
class FakeClock final : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    DateTime UtcNow() const override { return now; }
    DateTime now = Utc(2024, 3, 5, 10, 0);
};

class FakeInstallTime final : public VantrelModules::InstallTimeTracking::IInstallTime {
public:
    int GetSecondsSinceFirstInstall() override { return seconds; }
    // 100000 seconds are a little under 28 hours, so by default the player did not install the
    // game just now.
    int seconds = 100000;
};

class FixedAdConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<Cfg::AdConfigContainer> {
public:
    std::shared_ptr<Cfg::AdConfigContainer> Get() override { return section; }
    // Decoding needs the container's types to be registered, which AdsTest does. The section is
    // replaced and not edited, so a holder of the earlier pointer keeps the old one, and no event
    // is raised. Before the first call Get returns null.
    void Set(const std::string& json) { section = JsonSerializer::Decode<std::shared_ptr<Cfg::AdConfigContainer>>(json); }
    std::shared_ptr<Cfg::AdConfigContainer> section;
};

// The version stays at 1 through every update, so a test announces a new configuration by invoking
// updated.
class FakeConfigurationRepository final : public VantrelModules::Configuration::IConfigurationRepository {
public:
    int GetVersion() override { return 1; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    engine::Event<> updated;
};

class FakeAttribution final : public VantrelModules::Analytics::IPersistableAttributionCache {
public:
    engine::EventView<> AttributionChanged() override { return changed; }
    std::optional<VantrelModules::Analytics::PersistableAttribution> GetAttribution() override { return attribution; }
    // The value is stored before the event goes out, so a handler that asks GetAttribution already
    // sees the new one. Assigning the field directly changes it silently, which suits setting up
    // before a provider exists.
    void SetAttribution(const VantrelModules::Analytics::PersistableAttribution& value) override {
        attribution = value;
        changed.Invoke();
    }
    // As the real cache starts: a record with every field absent.
    std::optional<VantrelModules::Analytics::PersistableAttribution> attribution = VantrelModules::Analytics::PersistableAttribution{};
    engine::Event<> changed;
};

// A flag and not a counter: after two pauses a single resume reads as playing again.
class RecordingMusic final : public Ads::IMusicControlProvider {
public:
    void PauseMusic() override { paused = true; }
    void ResumeMusic() override { paused = false; }
    bool paused = false;
};

// Pushes and pops are counted apart, so a test can check that they balance and also that there
// were any.
class CountingSession final : public Ads::SessionHandler::ISessionHandler {
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override { ++pushes; }
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override { ++pops; }
    int pushes = 0, pops = 0;
};

// A video provider whose show runs until the test ends it; `replays` more starts follow the first.
class ScriptedVideos final : public Ads::IRewardedVideoProvider {
public:
    ScriptedVideos(std::string name, int priority) : name(std::move(name)), priority(priority) {}
    // Counts each question, also those answered with no, and gives the same answer for every
    // context.
    bool IsVideoAvailableForContext(const VantrelModules::Ads::Analytics::AdGroupContext&) override {
        ++availabilityQuestions;
        return available;
    }
    bool IsPreparingVideoForContext(const VantrelModules::Ads::Analytics::AdGroupContext&) override { return preparing; }
    void RequestVideo() override { ++requests; }
    int Priority() const override { return priority; }
    std::string AdProviderDisplayName() const override { return name; }
    bool AreVideosEnabled() const override { return enabled; }
    std::string ToString() const override { return "ScriptedVideos(" + name + ")"; }
    // The arguments are taken by value because the coroutine goes on after the call has returned;
    // a reference to a caller's temporary would dangle at the first wait.
    Fibers::Coroutine ShowVideo(VantrelModules::Ads::Analytics::AdGroupContext, std::function<void()> started,
                                std::function<void(Ads::VideoCompletedParameters)> completed) override {
        ++shows;
        // With replays at 2, started is called three times. All the calls come before the wait, so
        // they fall within one step.
        for (int i = 0; i <= replays; ++i) started();
        while (!outcome) co_yield nullptr;
        // The outcome is not used up here: a later show completes without waiting unless the test
        // resets it first.
        completed(*outcome);
    }

    std::string name;
    int priority = 0;
    bool available = true, preparing = false, enabled = true;
    int replays = 0;
    std::optional<Ads::VideoCompletedParameters> outcome;
    int availabilityQuestions = 0, requests = 0, shows = 0;
};

class ScriptedInterstitials final : public Ads::IInterstitialProvider {
public:
    explicit ScriptedInterstitials(std::string name = "Scripted", int priority = 0) : name(std::move(name)), priority(priority) {}
    bool IsInterstitialAvailable() override { return available; }
    // Never reports a request under way, so the requests counter is the only sign that one was
    // made.
    bool IsRequestingInterstitial() override { return false; }
    void RequestInterstitial() override { ++requests; }
    int Priority() const override { return priority; }
    std::string AdProviderDisplayName() const override { return name; }
    std::string ToString() const override { return "ScriptedInterstitials(" + name + ")"; }
    Fibers::Coroutine ShowInterstitial(std::function<void()> started,
                                       std::function<void(Ads::InterstitialCompletedParameters)> completed) override {
        ++shows;
        // Called exactly once per show and before the wait, so a test can look at the state while
        // the ad is open and set closeWith afterwards.
        started();
        while (!closeWith) co_yield nullptr;
        completed(*closeWith);
    }
    std::string name;
    int priority = 0;
    bool available = true;
    std::optional<Ads::InterstitialCompletedParameters> closeWith;
    int requests = 0, shows = 0;
};

// A registry with the ads' and the analytics' types, and a fresh signed store.
class AdsTest : public ::testing::Test {
public:
    AdsTest() {
        types->UseAssembly("com.vantrel.ads");
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(types.Get());
        Ads::RegisterAdsServiceTypes(types.Get());
        // The store is static, so it is reset here and again in the destructor; values neither
        // arrive from an earlier test nor pass on to the next.
        VantrelPrefStore::ResetForNewRun();
        // A constant source keeps the secret the same for the whole test, so what is signed when
        // written still checks out when read.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("5a4b3c2d-1e0f-4a5b-8c7d-6e5f4a3b2c1d"); });
    }
    // The body of a destructor runs before the members are destroyed, so the serializer lets go of
    // its encoders while the registry they came from still exists.
    ~AdsTest() override {
        // The serializer keeps encoders of this test's registry.
        JsonSerializer::Reset();
        // An empty function takes the test's source out of the static slot, which would otherwise
        // outlive the fixture.
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    engine::Engine engine;
    core::reflection::ScopedRegistry types;
};

// A fiber of the test's own, stepped by hand.
struct ManualFiber {
    // The first step is taken at once, so the code has already run up to its first yield when the
    // constructor returns. For a bare ShowVideo this means that started has been called and shows
    // is 1.
    explicit ManualFiber(Fibers::Coroutine code) : fiber(std::move(code), Fibers::FiberBucket::Manual) { fiber.Step(); }
    void Step(int frames = 1) {
        // Stops as soon as the code has ended, so a generous count does no harm: Step(10) with two
        // steps left takes only two.
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) fiber.Step();
    }
    bool Done() const { return fiber.IsTerminated(); }
    Fibers::Fiber fiber;
};

}  // namespace ads_test
