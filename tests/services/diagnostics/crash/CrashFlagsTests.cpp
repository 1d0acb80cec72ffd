// The crash flags move one run on per start, a native crash reported by the SDK counts too, a
// tampered entry reads as no crash, and composition names the SDK's user and reports boot.
#include <gtest/gtest.h>

#include "runtime/prefs/VantrelPrefStore.h"
#include "services/device/info/SystemInfo.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/diagnostics/crash/CrashDevice.h"

using namespace crash_test;

namespace {

TEST(CrashFlags, AScriptCrashIsReportedByTheNextRunOnly) {
    CrashDevice device;
    device.StartWithCrashReporting();
    EXPECT_FALSE(device.Slots().crashReporter->DidCrashInLastSession());  // first start after install
    engine::Debug::LogException(std::runtime_error("script fault"));
    EXPECT_TRUE(device.Slots().repository->Container().DidCrashInCurrentSession);

    std::vector<bool> answers;
    for (int run = 0; run < 2; ++run) answers.push_back(device.StartWithCrashReporting()->DidCrashInLastSession());
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(CrashFlags, TheSdkIsAskedFirstAndTheStoredFlagSecond) {
    struct Case {
        bool nativeCrash, scriptCrash, expected;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
        CrashDevice device;
        device.StartWithCrashReporting();
        if (c.scriptCrash) engine::Debug::LogAssertion("broken invariant");
        device.Start();
        device.Sdk().SetLastRunCrashed(c.nativeCrash);
        auto reporter = CR::CrashReportingSystemBuilder::PreBootBuild(PassThroughTexts(), kGame, CrashDevice::DefaultOptions());
        EXPECT_EQ(reporter->DidCrashInLastSession(), c.expected) << c.nativeCrash << c.scriptCrash;
        EXPECT_EQ(device.Sdk().calls().front(), "Start");  // started before composition
    }
}

TEST(CrashFlags, AMissingUnreadableOrTamperedEntryReadsAsNoCrash) {
    const std::string name = std::string(CR::ModuleName) + "CrashRepository";
    const std::vector<std::string> storedTexts = {
        "",                                                        // nothing stored
        "not json at all",                                         // unreadable, unsigned
        R"({"DidCrashInCurrentSession":true,"DidCrashInLastSession":true})" + std::string(64, '0'),  // a forged signature
    };
    for (const std::string& stored : storedTexts) {
        CrashDevice device;
        device.Start();
        if (!stored.empty()) device.prefs->SetString(VantrelPrefStore::HashName(name), stored);
        auto reporter = CR::CrashReportingSystemBuilder::PreBootBuild(PassThroughTexts(), kGame, CrashDevice::DefaultOptions());
        EXPECT_FALSE(reporter->DidCrashInLastSession()) << stored;
        // The first save rewrote the entry: it reads back signed and clear.
        EXPECT_EQ(VantrelPrefStore::GetSignedString(name, "<rejected>"),
                  R"({"DidCrashInCurrentSession":false,"DidCrashInLastSession":false})");
    }
}

TEST(CrashFlags, BuildNamesTheSdkUserByTheDeviceIdAndReportsTheEndOfStartUp) {
    CrashDevice device;
    device.StartWithCrashReporting();
    auto systemInfo = std::make_shared<VantrelModules::SystemInfoHelperModule::SystemInfo>();
    auto lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
    CR::CrashReportingSystemBuilder builder(systemInfo, lifeCycle, std::make_shared<CR::CrashReportingInitializationData>());
    auto system = std::dynamic_pointer_cast<CR::CrashReportingSystem>(builder.Build());
    ASSERT_TRUE(system);
    EXPECT_EQ(system->crashReporter, device.Slots().crashReporter);
    EXPECT_EQ(system->crashAttachmentDataProviderRegistry, device.Slots().registry);
    EXPECT_FALSE(systemInfo->GetDeviceId().empty());
    EXPECT_EQ(device.Sdk().userId(), systemInfo->GetDeviceId());
    EXPECT_FALSE(device.Sdk().bootCompleted());
    lifeCycle->BootWasCompleted();
    EXPECT_TRUE(device.Sdk().bootCompleted());
    EXPECT_THROW(builder.Build(), std::logic_error);  // once per run
}

TEST(CrashFlags, BuildWithoutPreBootBuildIsRefused) {
    CrashDevice device;
    device.Start();
    CR::CrashReportingSystemBuilder builder(nullptr, nullptr, nullptr);
    EXPECT_THROW(builder.Build(), std::logic_error);
}

TEST(CrashSdkStandIn, ASessionPropertySetTwiceKeepsTheLastValueOnly) {
    CrashDevice device;
    device.Start();
    CR::CrashSdkWrapper wrapper;
    wrapper.SetSessionProperty("IsShuttingDown", "False");
    wrapper.SetSessionProperty("Other", "1");
    wrapper.SetSessionProperty("IsShuttingDown", "True");
    EXPECT_EQ(device.Sdk().sessionProperties(), (std::map<std::string, std::string>{{"IsShuttingDown", "True"}, {"Other", "1"}}));
    EXPECT_EQ(device.Sdk().calls(), (std::vector<std::string>(3, "SetSessionProperty")));
}

}  // namespace
