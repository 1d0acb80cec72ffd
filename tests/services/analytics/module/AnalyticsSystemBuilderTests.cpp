// The analytics module in composition: its builder is made from the offered services, offers the
// module as IAnalytics and the personal-data report's adapter, and refuses broken build settings
// before it stores anything.
#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Constants.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/config/identity/PersonalData.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/module/PersonalDataAnalytics.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/module/SystemFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace analytics_system_test;
using core::reflection::TypeOf;
using core::reflection::Value;
namespace Bootstrapping = VantrelModules::Bootstrapping;
namespace fs = std::filesystem;
using VantrelModules::DeviceUtils::ActivityManager;

// Builds the analytics module twice over: through the bootstrapper with fakes for its services,
// and directly with one broken setting at a time. The fixture first clears the stored preferences
// and process-wide state, registers the types, and points the shared analytics settings at a local
// collector, a fake clock and a temporary folder; a builder may run only after that. The first
// test follows a personal-data report from the offered adapter into the pool files on disk. The
// second checks that a refused build leaves no module instance, no stored user id and no post.
class AnalyticsComposition : public ::testing::Test {
protected:
    AnalyticsComposition() {
        // Started first, because its URLs go into the settings below.
        collector.Start(0);
        // The preferences are process-wide, so values from an earlier test are removed before the
        // store begins its new run.
        engine::PlayerPrefs::DeleteAll();
        ::VantrelPrefStore::ResetForNewRun();
        ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("composition-secret"); });
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        Bootstrapping::RegisterCoreBootstrapTypes(r);
        r.Interface<VantrelModules::SystemInfoHelperModule::ISystemInfo>();
        r.Interface<VantrelModules::Configuration::IConfigurationGetterFactory>();
        r.Interface<VantrelModules::CrashReporting::ICrashReporter>();
        r.Interface<VantrelModules::InstallIdentification::IInstallId>();
        // No fake implements this one: the builder under test is what offers it.
        r.Interface<VantrelModules::Privacy::IPersonalDataAnalytics>();
        // The fakes are registered under explicit names and tied to the interfaces registered
        // above.
        r.Class<analytics_test::FakeSystemInfo>("Test.FakeSystemInfo").Implements<VantrelModules::SystemInfoHelperModule::ISystemInfo>();
        r.Class<Sections>("Test.Sections").Implements<VantrelModules::Configuration::IConfigurationGetterFactory>();
        r.Class<NoCrash>("Test.NoCrash").Implements<VantrelModules::CrashReporting::ICrashReporter>();
        r.Class<analytics_test::MemoryInstallId>("Test.MemoryInstallId").Implements<VantrelModules::InstallIdentification::IInstallId>();
        r.UseAssembly("com.vantrel.analytics");
        A::RegisterAnalyticsEventsTypes(r);
        A::Module::RegisterAnalyticsModuleTypes(r);
        A::RegisterAnalyticsSystemTypes(r);

        // A reference to the shared settings, so the assignments below reach a builder made later
        // without being passed to it.
        A::VantrelAnalyticsSettings& settings = A::VantrelAnalyticsSettings::Current();
        // All four lists lead to the local collector: the collect address twice, then the count
        // address twice.
        settings.endpoints = {{collector.CollectUrl()}, {collector.CollectUrl()}, {collector.CountUrl()}, {collector.CountUrl()}};
        settings.clock = clock;
        // The module writes below this folder, and PoolText() reads the pools back from the same
        // path.
        settings.fileSystem = upload_test::FileSystemOver(folder.path);
        settings.deviceFacts = [] { return A::Events::ClientDeviceFacts{}; };
        // Written straight into the fake, so the id is already known when the builder runs.
        installId->id = "install-1";
        // A fixed UTC moment, so the outcome does not depend on when the test runs.
        clock->ticks = runtime::util::DateTime(2024, 3, 31, 12, 0, 0, runtime::util::DateTimeKind::Utc).Ticks();
    }
    ~AnalyticsComposition() override {
        // The results go first, while the secret source and the members they may use are still
        // there. Left to the member's own destruction, they would be released only after the
        // resets below.
        results.reset();
        ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource({});
    }

    // Joins the text of all the pool files. A directory is listed in no fixed order, so callers
    // can search the text but not rely on the sequence of events across files.
    std::string PoolText() const {
        std::string text;
        const fs::path pools = folder.path / "VantrelAnalytics" / "production" / "PersistedEvents";
        // Iterating a directory that does not exist would throw; before anything is stored the
        // answer is an empty text.
        if (fs::exists(pools))
            for (const auto& entry : fs::directory_iterator(pools)) text += upload_test::ReadFile(entry.path());
        return text;
    }

    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    upload_test::TempFolder folder;
    // Given the same app id and secret that the tests give the builder, so the two sides agree on
    // them.
    peers::AnalyticsCollectorPeer collector{{kAppId, "vantrel", kSecret, "AppSig"}};
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    std::shared_ptr<Bootstrapping::BuildResultTable> results;
};

// The game's own constants provider: the build's app id, and the secret as the settings give it.
TEST_F(AnalyticsComposition, TheBuilderIsComposedAndOffersTheModuleAndThePersonalDataAdapter) {
    // Constants is registered with the core types.
    const std::string savedSecret = Constants::VANTREL_ANALYTICS_SECRET;
    // A process-wide value that the default constants provider reads, so it has to be set before
    // the boot.
    Constants::VANTREL_ANALYTICS_SECRET = kSecret;
    // Puts the secret back when the test ends, including when a failed ASSERT returns early, so
    // other tests see the value they expect.
    struct Restore {
        std::string secret;
        ~Restore() { Constants::VANTREL_ANALYTICS_SECRET = secret; }
    } restore{savedSecret};
    // The app id is not replaced, so it has to match the one the collector was given.
    ASSERT_EQ(Constants::VANTREL_ANALYTICS_APP_ID, kAppId);
    auto objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    objects.composerRepository->AddComposerTypes(std::vector{TypeOf<A::VantrelAnalyticsSystemBuilder>()});
    // Four services are added but no constants provider; the bootstrapper brings that one itself.
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<analytics_test::FakeSystemInfo>());
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<Sections>());
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<NoCrash>());
    objects.automaticBootstrapper->AddBuildResult(installId);
    // Kept in the fixture and not in a local, so the module outlives the test body and the
    // destructor decides when it is released.
    results = objects.automaticBootstrapper->Boot();

    const Value* analytics = results->Find(TypeOf<A::IAnalytics>());
    ASSERT_NE(analytics, nullptr);
    // The table and the static accessor have to give the same object, or callers of the two would
    // log to different modules.
    EXPECT_EQ(analytics->As<std::shared_ptr<A::IAnalytics>>().get(), A::Module::VantrelAnalytics::Instance());
    EXPECT_EQ(A::Module::VantrelAnalytics::Instance()->SendToStagingModulo(), kStagingModulo);
    const Value* personal = results->Find(TypeOf<VantrelModules::Privacy::IPersonalDataAnalytics>());
    ASSERT_NE(personal, nullptr);

    VantrelModules::Privacy::PersonalDataEvent report;
    report.DeviceId = "device-a";
    report.Email = "player@example.com";
    // Logged through the adapter's interface alone, as a caller that knows nothing of the
    // analytics module would do it.
    personal->As<std::shared_ptr<VantrelModules::Privacy::IPersonalDataAnalytics>>()->LogEvent(report);
    const std::string pools = PoolText();
    // The test never logs gameStarted; the module adds it on its own, so the pools hold more than
    // the report.
    EXPECT_NE(pools.find("\"eventName\":\"gameStarted\""), std::string::npos);
    EXPECT_NE(pools.find("\"eventName\":\"personalData\""), std::string::npos);
}

TEST_F(AnalyticsComposition, BrokenBuildSettingsAreRefusedBeforeAnythingIsStored) {
    struct Case {
        const char* name;
        // Receives the fakes of the current case and spoils a single value in them.
        std::function<void(FixedConstants&, analytics_test::FakeSystemInfo&)> breakIt;
    };
    // The first two cases blank a constant; the third sets a version code of "4.1", which does not
    // read as a whole number.
    const Case cases[] = {
        {"no signing secret", [](FixedConstants& c, auto&) { c.values[A::VantrelAnalyticsSystemBuilder::SecretConstant] = ""; }},
        {"no app id", [](FixedConstants& c, auto&) { c.values[A::VantrelAnalyticsSystemBuilder::AppIdConstant] = ""; }},
        {"a version code that is no integer", [](auto&, analytics_test::FakeSystemInfo& s) { s.versionCode = "4.1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for each case, so the damage done by one does not carry over and each refusal
        // has a single cause.
        auto constants = std::make_shared<FixedConstants>();
        auto systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
        c.breakIt(*constants, *systemInfo);
        // The constants are handed over directly, so this test neither reads nor changes the
        // process-wide ones.
        A::VantrelAnalyticsSystemBuilder builder(systemInfo, std::make_shared<Sections>(), std::make_shared<NoCrash>(), constants, installId);
        EXPECT_THROW(builder.Build(), std::runtime_error);
        // A throw is not enough: these three checks look for what a late refusal would leave
        // behind. The fixture is not rebuilt between cases, so something left by one case would
        // fail the following ones too.
        EXPECT_EQ(A::Module::VantrelAnalytics::Instance(), nullptr);
        EXPECT_FALSE(::VantrelPrefStore::HasKey(A::Module::AnalyticsPrefs::LastUserId));
        EXPECT_TRUE(collector.Posts().empty());
    }
}

}  // namespace
