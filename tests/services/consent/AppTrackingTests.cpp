// Tests of the app-tracking consent: when it shows, what an answer stores and logs, and the status.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "platform/TrackingAuthorization.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/consent/RegisterConsentTypes.h"
#include "services/consent/tracking/AppTracking.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/consent/ConsentFakes.h"

namespace app_tracking_test {

using namespace VantrelModules;
using AppTracking::TrackingAuthorizationStatus;

// Runs the tracking consent end to end against a simulated platform: whether it shows, what an
// answer stores, logs and raises, and whether a restart remembers it. Process wires the module's
// real objects around a fixed config and fake device facts, while the device passed in keeps the
// preferences between processes. A test simulates the iOS answer, steps the consent's routine,
// then steps the running engine once so the answer arrives. The simulation has to follow the
// construction of Process, whose constructor resets the platform binding.
template <class T>
class FixedGetter final : public PuzzleGames::Configuration::IConfigGetter<T> {
public:
    explicit FixedGetter(std::shared_ptr<T> value) : value(std::move(value)) {}
    std::shared_ptr<T> Get() override { return value; }
    std::shared_ptr<T> value;
};

class FixedFactory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return nullptr; }
};

// One process of the tracking module on a device whose stored preferences survive restarts; built
// as the composition builds it, with the consent taken from the registry.
struct Process {
    // Starting the device comes first, because the log, the preferences and the state cache below
    // belong to that run. The fake's version text also feeds the VersionName given to the consent,
    // so a test sets the version in one place.
    explicit Process(config_test::Device& device, consent_test::FakeSystemInfo info, std::string enableFrom) {
        device.Start();
        log = device.RecordLog();
        // The lowest threshold lets the tests compare the complete list of messages, with none
        // held back by its level.
        VantrelLogging::Log::SetLogLevel(VantrelLogging::Level::Trace);
        // The binding is reached through static calls and would carry a simulated answer from one
        // process into the next, so it is reset here and again in the destructor.
        platform::TrackingAuthorizationBinding::ResetForNewRun();
        systemInfo = std::make_shared<consent_test::FakeSystemInfo>(std::move(info));
        auto section = std::make_shared<AppTracking::AppTrackingConfig>();
        section->EnableFromIOSVersion = std::move(enableFrom);
        config = std::make_shared<FixedGetter<AppTracking::AppTrackingConfig>>(section);
        // Immediate flushing puts an answer in storage at once, without waiting for a later save
        // that a restart could forestall.
        auto stored = std::make_shared<VantrelPrefs::SignedPrefString>(AppTracking::PersistableState::STORAGE_SECTION,
                                                                     AppTracking::PersistableState::STORAGE_KEY,
                                                                     VantrelPrefs::FlushPolicy::Immediate);
        // The requester, which records the answer, and the consent, which asks whether a request
        // is still allowed, are given this same cache. That is how a stored answer turns
        // ShouldShow to false within the running process.
        stateCache = std::make_shared<AppTracking::PersistableStateCache>(
            std::make_shared<VantrelPrefs::LocalStorageJSONObject<AppTracking::PersistableState>>(stored));
        authorization = std::make_shared<AppTracking::AppTrackingAuthorization>();
        requester = std::make_shared<AppTracking::AdvertisementIdAccessRequester>(
            authorization, stateCache, std::make_shared<AppTracking::AnalyticsReporter>(analytics),
            std::make_shared<AppTracking::AdvertisementIdAccessRequestEvaluation>());
        consent = std::make_shared<AppTracking::AppTrackingPlayerConsent>(
            requester, config, DeviceUtils::VersionName(systemInfo->GetOperatingSystemVersion().ToString()), systemInfo, stateCache);
        status = std::make_shared<AppTracking::TrackingStatus>(requester, authorization);
        // The handler captures this, so a Process must stay where it was built and must not be
        // copied or moved.
        changes = status->OnStatusChanged().Subscribe([this](TrackingAuthorizationStatus s) { changed.push_back(s); });
    }
    ~Process() { platform::TrackingAuthorizationBinding::ResetForNewRun(); }

    std::shared_ptr<Analytics::RecordingAnalytics> analytics = std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<config_test::RecordingTransport> log;
    std::shared_ptr<consent_test::FakeSystemInfo> systemInfo;
    std::shared_ptr<FixedGetter<AppTracking::AppTrackingConfig>> config;
    std::shared_ptr<AppTracking::PersistableStateCache> stateCache;
    std::shared_ptr<AppTracking::AppTrackingAuthorization> authorization;
    std::shared_ptr<AppTracking::AdvertisementIdAccessRequester> requester;
    std::shared_ptr<AppTracking::AppTrackingPlayerConsent> consent;
    std::shared_ptr<AppTracking::TrackingStatus> status;
    std::vector<TrackingAuthorizationStatus> changed;
    // Declared last and so destroyed first, before the vector its handler writes to and the status
    // it listens to.
    engine::Subscription changes;
};

consent_test::FakeSystemInfo Device(const std::string& type, SystemInfoHelperModule::OperatingSystemVersionValue version) {
    consent_test::FakeSystemInfo info;
    info.deviceType = type;
    info.osVersion = version;
    return info;
}

// Each row breaks one condition at a time. Fire OS at 14.5.0 is far above its 1.0 limit, so the
// device type alone refuses it; iOS 14.4.0 fails on the minor number, and 15.0.1 passes 14.5.0 on
// the major one.
TEST(AppTrackingConsentTest, ShowsOnlyOnIosFromTheConfiguredVersion) {
    struct Case {
        const char* name;
        const char* device;
        SystemInfoHelperModule::OperatingSystemVersionValue version;
        const char* enableFrom;
        bool shows;
    };
    const Case cases[] = {
        {"Android, any configuration", "Android", {14, 5, 0}, "14.5", false},
        {"Fire OS", "FireOS", {14, 5, 0}, "1.0", false},
        {"iOS below the version", "iOS", {14, 4, 0}, "14.5", false},
        {"iOS at the version", "iOS", {14, 5, 0}, "14.5", true},
        {"iOS above the version", "iOS", {15, 0, 1}, "14.5.0", true},
        {"an empty version keeps it off", "iOS", {17, 0, 0}, "", false},
        {"the device type is compared exactly", "ios", {17, 0, 0}, "14.5", false},
    };
    // One device serves all the rows. That works because ShouldShow is asked but Show never runs,
    // so no stored answer leaks into the next row.
    config_test::Device device;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Process process(device, Device(c.device, c.version), c.enableFrom);
        EXPECT_EQ(process.consent->ShouldShow(), c.shows);
    }
}

TEST(AppTrackingConsentTest, OnAndroidTheRequestDoesNothingAndTheStatusIsNotSupported) {
    config_test::Device device;
    Process process(device, Device("Android", {13, 0, 0}), "14.5");
    EXPECT_EQ(process.status->GetTrackingAuthorizationStatus(), TrackingAuthorizationStatus::NotSupported);
    EXPECT_EQ(consent_test::StepsToEnd(process.consent->Show()), 1);
    // Gives a callback the chance to arrive, so the empty lists below show that none was raised,
    // not that none had arrived yet.
    device.running->Step();
    process.requester->OnCompleted();  // even a stray completion stores nothing for NotSupported
    EXPECT_TRUE(process.changed.empty());
    EXPECT_TRUE(process.analytics->events.empty());
    EXPECT_TRUE(process.stateCache->IsRequestAllowed());
}

TEST(AppTrackingConsentTest, AValidAnswerIsStoredLoggedAndRaisedAndStopsAskingAcrossRestarts) {
    config_test::Device device;
    {
        Process process(device, Device("iOS", {14, 5, 0}), "14.5");
        // The first value is the status before the request and the second is the answer the
        // request will get. Here NotDetermined turns into Denied once the engine steps.
        platform::TrackingAuthorizationBinding::SimulateIos(static_cast<int>(TrackingAuthorizationStatus::NotDetermined),
                                                            static_cast<int>(TrackingAuthorizationStatus::Denied));
        // Checked before Show so that the false further down can be put down to the answer and not
        // to the version or device type.
        ASSERT_TRUE(process.consent->ShouldShow());
        EXPECT_EQ(consent_test::StepsToEnd(process.consent->Show()), 1) << "it does not wait for the answer";
        EXPECT_TRUE(process.changed.empty());
        device.running->Step();  // the platform's answer arrives as the native callback
        EXPECT_EQ(process.changed, (std::vector<TrackingAuthorizationStatus>{TrackingAuthorizationStatus::Denied}));
        ASSERT_EQ(process.analytics->events.size(), 1u);
        EXPECT_EQ(process.analytics->events[0].EventName, "trackingAuthorizationCompleted");
        EXPECT_EQ(process.analytics->events[0].Param("TrackingAuthorizationStatus"), "Denied");
        EXPECT_FALSE(process.consent->ShouldShow());
        // A fresh object with the same section and key reads what was really saved, bypassing the
        // cache. The exact text pins the stored format, which earlier installations depend on.
        EXPECT_EQ(VantrelPrefs::SignedPrefString(AppTracking::PersistableState::STORAGE_SECTION,
                                                 AppTracking::PersistableState::STORAGE_KEY)
                      .Load(),
                  R"({"isRequestAllowed":false})");
    }
    Process restarted(device, Device("iOS", {14, 5, 0}), "14.5");
    // No iOS answer is simulated for this process and its version still qualifies, so the refusal
    // comes from the stored state.
    EXPECT_FALSE(restarted.consent->ShouldShow());
}

TEST(AppTrackingConsentTest, AnAnswerThatIsNoDecisionIsOnlyLoggedAndKeepsAsking) {
    config_test::Device device;
    Process process(device, Device("iOS", {14, 5, 0}), "14.5");
    const int notDetermined = static_cast<int>(TrackingAuthorizationStatus::NotDetermined);
    // Giving the same value twice means that the request completes with the player still
    // undecided.
    platform::TrackingAuthorizationBinding::SimulateIos(notDetermined, notDetermined);
    consent_test::StepsToEnd(process.consent->Show());
    device.running->Step();
    // The whole list is compared, so a second message under this name would fail the test as well.
    EXPECT_EQ(process.log->Messages("AppTracking"), (std::vector<std::string>{"TrackingAuthorizationStatus=NotDetermined is not valid."}));
    EXPECT_TRUE(process.changed.empty());
    EXPECT_TRUE(process.analytics->events.empty());
    EXPECT_TRUE(process.consent->ShouldShow());
}

}  // namespace app_tracking_test
