// Tests of the system-information stand-in: the app's version facts for the run.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "platform/SystemInfo.h"

using namespace VantrelModules::SystemInfoHelperModule;

namespace {

TEST(SystemInfo, ReadsTheAppFactsOnceForTheRun) {
    engine::Engine engine;
    engine.application().versionCode = 120;
    engine.application().version = "5.1.3";
    SystemInfo info;
    engine.application().versionCode = 121;  // a later change is not seen by this run's object
    EXPECT_EQ(info.GetVersionCode(), "120");
    EXPECT_EQ(info.GetVersionName(), "5.1.3");
    EXPECT_EQ(SystemInfo("7", "1.2.3", "pkg").GetVersionCode(), "7");
}

TEST(SystemInfo, VersionPartsMatchByNumber) {
    engine::Engine engine;
    engine.application().version = "5.1.3";
    struct Case {
        const char* version;
        bool minor;
        bool patch;
    };
    const Case cases[] = {
        {"5.1.3", true, true}, {"4.1.9", true, false}, {"5.01.3", true, true},
        {"5.2.3", false, true}, {"5", false, false},  {"", false, false}, {"5.x.3", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfoHelper::IsMinorVersionMatch(c.version), c.minor) << c.version;
        EXPECT_EQ(SystemInfoHelper::IsPatchVersionMatch(c.version), c.patch) << c.version;
    }
    EXPECT_EQ(SystemInfoHelper::BundleShortVersion(), "5.1.3");
}

}  // namespace
