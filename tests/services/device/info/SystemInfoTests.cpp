// Tests of the system information: the app's version facts for the run, the version parts, the
// cache, and the fixed answers of this store build.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "platform/android/AndroidDevice.h"
#include "services/device/info/SystemInfo.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/device/info/SystemInfoHelperSystemBuilder.h"

using namespace VantrelModules::SystemInfoHelperModule;
namespace android = platform::android;

namespace {

// How many calls of `method` reached the platform runtime.
int CallsOf(std::string_view method) {
    int count = 0;
    // The comparison adds 1 for a matching call and 0 for any other, so the sum is the number of
    // matches.
    for (const android::JavaCall& call : android::JavaRuntime::Current().calls()) count += call.method == method;
    return count;
}

// The first read fixes the version code for the run: 120 stays although the plugin would now
// answer 121. A second engine starts a new run, and a new SystemInfo then reads 7.
TEST(SystemInfo, ReadsTheAppFactsOnceForTheRun) {
    engine::Engine engine;
    android::ActivityPlugin& plugin = android::ActivityPlugin::Current();
    // The plugin answers with an integer, while GetVersionCode returns text, so 120 is expected as
    // "120".
    plugin.Answer("getPackageVersionCode", std::int32_t{120});
    plugin.Answer("getPackageVersionName", std::string("5.1.3"));
    SystemInfo info;
    EXPECT_EQ(info.GetVersionCode(), "120") << "first read";
    plugin.Answer("getPackageVersionCode", std::int32_t{121});  // a later change is not seen by this run
    EXPECT_EQ(info.GetVersionCode(), "120");
    EXPECT_EQ(info.GetVersionName(), "5.1.3");

    // After this engine is made the plugin is looked up again through Current(), so that the
    // answer goes to the run now in force.
    engine::Engine nextRun;
    android::ActivityPlugin::Current().Answer("getPackageVersionCode", std::int32_t{7});
    EXPECT_EQ(SystemInfo().GetVersionCode(), "7") << "a new run reads again";
}

// The app is at 5.1.3, and only the part asked about is compared, as a number. 4.1.9 matches on
// minor although its major differs, and 5.01.3 matches because 01 reads as 1. A part that is
// missing or not a number never matches here: "5" fails both checks, while "5.x.3" fails on minor
// only.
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
    // No plugin answer for the version name is set in this test, so the value comes from the
    // application's version.
    EXPECT_EQ(SystemInfoHelper::BundleShortVersion(), "5.1.3");
}

TEST(SystemInfo, VersionNamePartsFollowTheirDots) {
    struct Case {
        const char* name;
        int major, minor, patch;
        // Built from the parsed numbers and not cut from the name, so "1.2" gives "1.1" and " 3
        // .4" gives "3.3".
        const char* majorAndMinor;
    };
    for (Case c : {Case{"2.10.3", 2, 10, 3, "2.10"}, Case{"1.2", 1, 1, 2, "1.1"}, Case{"7", 7, 7, 7, "7.7"},
                   Case{"1.2.3.4", 1, 3, 4, "1.3"}, Case{".5", 0, 0, 0, "0.0"}, Case{"beta", 0, 0, 0, "0.0"},
                   Case{" 3 .4", 3, 3, 4, "3.3"}}) {
        EXPECT_EQ(SystemInfoHelper::ParseMajorVersion(c.name), c.major) << c.name;
        EXPECT_EQ(SystemInfoHelper::ParseMinorVersion(c.name), c.minor) << c.name;
        EXPECT_EQ(SystemInfoHelper::ParsePatchVersion(c.name), c.patch) << c.name;
        EXPECT_EQ(SystemInfoHelper::ParseMajorAndMinorVersion(c.name), c.majorAndMinor) << c.name;
    }
    engine::Engine engine;
    engine.application().version = "2.10.1";
    EXPECT_TRUE(SystemInfoHelper::IsMajorAndMinorVersionMatch("2.10.7"));
    EXPECT_FALSE(SystemInfoHelper::IsMajorAndMinorVersionMatch("2.1.10"));
    EXPECT_TRUE(SystemInfoHelper::IsMajorVersionMatch("2.9"));
    EXPECT_EQ(SystemInfoHelper::MajorAndMinorVersion(), "2.10");
    SystemInfo info;
    EXPECT_EQ(info.GetMajorVersion(), 2);
    EXPECT_EQ(info.GetMinorVersion(), 10);
    EXPECT_EQ(info.GetPatchVersion(), 1);
}

// An empty value counts as not yet known, so it is asked for again on the next read; the first
// non-empty value is kept. The count of calls tells a cached answer from a repeated fetch that
// happens to return the same text.
TEST(SystemInfo, CachedFactsAreFetchedOnceWhenNonEmptyAndAgainWhileEmpty) {
    engine::Engine engine;
    android::ActivityPlugin& plugin = android::ActivityPlugin::Current();
    struct Fact {
        const char* method;
        std::function<std::string()> read;
    };
    // Pairs the plugin method that is called with the helper that reads it, so the same steps run
    // for each cached fact.
    const Fact facts[] = {
        {"uniqueGlobalDeviceIdentifier", SystemInfoHelper::DeviceID},
        {"getManufacturer", SystemInfoHelper::Manufacturer},
        {"getPackageName", SystemInfoHelper::BundleIdentifier},
        {"getPackageVersionName", SystemInfoHelper::BundleShortVersion},
    };
    for (const Fact& fact : facts) {
        SCOPED_TRACE(fact.method);
        plugin.Answer(fact.method, std::string());
        EXPECT_EQ(fact.read(), "");
        EXPECT_EQ(fact.read(), "");
        EXPECT_EQ(CallsOf(fact.method), 2) << "an empty value is fetched again";
        plugin.Answer(fact.method, std::string("value"));
        EXPECT_EQ(fact.read(), "value");
        // The new answer must stay unseen. The count ends at 3: two reads that came back empty and
        // one that fetched "value".
        plugin.Answer(fact.method, std::string("changed"));
        EXPECT_EQ(fact.read(), "value");
        EXPECT_EQ(CallsOf(fact.method), 3);
    }
    // Fetched on every read.
    plugin.Answer("getModel", std::string("Pixel 8"));
    // The model isn't cached, so a changed answer shows at once.
    EXPECT_EQ(SystemInfoHelper::Model(), "Pixel 8");
    plugin.Answer("getModel", std::string("Pixel 9"));
    EXPECT_EQ(SystemInfoHelper::Model(), "Pixel 9");
}

TEST(SystemInfo, AwayFromAndroidThePluginFactsAreEmptyAndTheVersionCodeIsMinusOne) {
    engine::Engine engine;
    // Set before the first read, so that no fact has been fetched under the Android platform.
    engine.application().platform = engine::RuntimePlatform::LinuxPlayer;
    SystemInfo info;
    // The lambdas hold info by reference and are called within this test, while it is still alive.
    const std::function<std::string()> texts[] = {
        [&] { return info.GetDevice(); },      [&] { return info.GetModel(); },      [&] { return info.GetManufacturer(); },
        [&] { return info.GetAdvertisingId(); }, [&] { return info.GetAid(); },      [&] { return info.GetPackageName(); },
        [&] { return info.GetVersionName(); }, [&] { return info.GetDeviceId(); },   [&] { return info.GetSignature(); },
        [&] { return info.GetAppSetId(); },    [&] { return info.GetAndroidId(); },  [&] { return info.GetCurrentLocale(); },
        [&] { return info.GetLocaleCountryCode(); }, [&] { return info.GetTypeAllocationCode(); },
        [&] { return info.GetAdvertisingIdType(); }, [&] { return info.GetIfa(); }, [&] { return info.GetIfv(); },
    };
    for (const auto& text : texts) EXPECT_EQ(text(), "");
    EXPECT_EQ(SystemInfoHelper::BundleVersion(), "-1");
    // Tracking counts as enabled when there is no plugin to ask, unlike the text facts, which turn
    // empty.
    EXPECT_TRUE(info.GetAdTrackingEnabled());
    // The defaults must come without asking the Java side at all, not from calls that fail.
    EXPECT_TRUE(android::JavaRuntime::Current().calls().empty());
}

// The first reads pass the plugin's answers through. Once the advertising information is marked
// unavailable, the id turns empty and tracking goes back to true, although the stored answers are
// still "ad-1" and false. The second reads see the change, so availability isn't kept from the
// first.
TEST(SystemInfo, AdvertisingFactsDependOnTheirAvailability) {
    engine::Engine engine;
    android::ActivityPlugin& plugin = android::ActivityPlugin::Current();
    plugin.Answer("getAdvertisingId", std::string("ad-1"));
    plugin.Answer("getIsAdTrackingEnabled", false);
    EXPECT_EQ(SystemInfoHelper::AID(), "ad-1");
    EXPECT_FALSE(SystemInfoHelper::AdTrackingEnabled());
    plugin.Answer("getIsAdvertisingInfoAvailable", false);
    EXPECT_EQ(SystemInfoHelper::AID(), "");
    EXPECT_EQ(SystemInfoHelper::AdvertisingId(), "");
    EXPECT_TRUE(SystemInfoHelper::AdTrackingEnabled());
}

// Huawei is matched on the whole name without regard to case, so "huawei" passes and "Huaweii"
// does not. Kindle Fire needs the manufacturer "Amazon" in exactly that case and a fitting model
// as well: "Amazon KFTRWI" passes, "Amazon Echo Show" does not. The device type follows the Kindle
// Fire result.
TEST(SystemInfo, ManufacturerAndModelNameTheDeviceKind) {
    struct Case {
        const char* manufacturer;
        const char* model;
        bool huawei;
        bool kindleFire;
    };
    for (Case c : {Case{"HUAWEI", "P30", true, false}, Case{"huawei", "P30", true, false},
                   Case{"Amazon", "Amazon KFTRWI", false, true}, Case{"Amazon", "Amazon Kindle Fire", false, true},
                   Case{"amazon", "Amazon KFTRWI", false, false}, Case{"Amazon", "Amazon Echo Show", false, false},
                   Case{"Huaweii", "X", false, false}}) {
        // Each row needs a new engine, because a non-empty manufacturer is kept for the run and
        // the first row's name would otherwise answer for the rest.
        engine::Engine engine;
        engine.application().deviceModel = c.model;
        android::ActivityPlugin::Current().Answer("getManufacturer", std::string(c.manufacturer));
        SystemInfo info;
        EXPECT_EQ(info.IsHuawei(), c.huawei) << c.manufacturer;
        EXPECT_EQ(info.IsKindleFire(), c.kindleFire) << c.manufacturer << " " << c.model;
        EXPECT_EQ(info.GetDeviceType(), c.kindleFire ? "FireOS" : "Android");
    }
}

// The diagonal in pixels is divided by the dpi, and the limit itself is not yet a tablet. 390 by
// 520 has a diagonal of 650 pixels, at 100 dpi exactly 6.5 inches, so false. 1080 by 2340 at 400
// dpi gives about 6.44 and 1600 by 2560 at 320 dpi about 9.43.
TEST(SystemInfo, ATabletHasADiagonalOverSixAndAHalfInches) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // 6.5 inches exactly: 3.9 by 5.2 at 100 dpi.
    for (Case c : {Case{1080, 2340, 400.0f, false}, Case{390, 520, 100.0f, false}, Case{1600, 2560, 320.0f, true}}) {
        engine::Engine engine;
        android::AndroidDevice::Current().SetDisplay(c.width, c.height, c.dpi);
        EXPECT_EQ(SystemInfoHelper::IsTablet(), c.tablet) << c.width << "x" << c.height;
    }
}

TEST(SystemInfo, StoreBuildConstants) {
    engine::Engine engine;
    SystemInfo info;
    EXPECT_EQ(info.GetStore(), "google");
    // Asked a second time to show that a repeated read gives the same name.
    EXPECT_EQ(info.GetStore(), "google");
    EXPECT_EQ(SystemInfoHelper::GetStoreName(), "google");
    EXPECT_EQ(SystemInfoHelper::GetTrackingAuthorizationStatus(), TrackingAuthorizationStatus::NotSupported);
    EXPECT_EQ(static_cast<int>(TrackingAuthorizationStatus::NotSupported), -1);
    EXPECT_EQ(info.GetEnvironment(), Environment::Production);
    EXPECT_EQ(info.GetPackageType(), PackageType::Store);
    // One expectation for four flags: it fails as soon as one of them is true.
    EXPECT_FALSE(info.IsEditor() || info.IsCheatMode() || info.IsLowMemoryDevice() || info.IsLowPerformanceDevice());
    EXPECT_EQ(info.GetDeviceOperatingSystemVersion(), "");
    EXPECT_FALSE(SystemInfoHelper::GetOverrideVersionName().has_value());
}

TEST(SystemInfoHelperSystemBuilder, OffersOneSystemInfo) {
    engine::Engine engine;
    engine.application().version = "3.4.5";
    auto system = std::dynamic_pointer_cast<SystemInfoSystem>(SystemInfoHelperSystemBuilder().Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->systemInfo, nullptr);
    // The version set on the application comes back through the built system, which shows that its
    // systemInfo is a working one.
    EXPECT_EQ(system->systemInfo->GetVersionName(), "3.4.5");
}

}  // namespace
