// Tests of the plug-in bridges: calls by method name on Android, fixed answers elsewhere, and a
// plug-in the manager does not know.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "platform/android/PluginManager.h"
#include "services/device/bridges/ActivityAndroid.h"
#include "services/device/bridges/AndroidPluginManager.h"

using VantrelModules::DeviceUtils::ActivityAndroid;
using VantrelModules::DeviceUtils::AndroidPluginManager;
namespace android = platform::android;

namespace {

TEST(ActivityAndroid, TheBridgesNameTheClassesTheStandInsDefine) {
    EXPECT_STREQ(ActivityAndroid::PluginClassName, android::ActivityPlugin::ClassName);
    EXPECT_STREQ(AndroidPluginManager::ManagerClassName, android::PluginManager::ClassName);
}

TEST(ActivityAndroid, AwayFromAndroidEveryCallAnswersItsDefaultAndCallsNothing) {
    engine::Engine engine;
    engine.application().platform = engine::RuntimePlatform::LinuxPlayer;
    const std::function<std::string()> texts[] = {
        ActivityAndroid::getManufacturer,     ActivityAndroid::getModel,          ActivityAndroid::getDevice,
        ActivityAndroid::getTypeAllocationCode, ActivityAndroid::getPackageName,  ActivityAndroid::getPackageVersionName,
        ActivityAndroid::uniqueGlobalDeviceIdentifier, ActivityAndroid::getAdvertisingId, ActivityAndroid::getAppSetId,
        ActivityAndroid::getAndroidId,        ActivityAndroid::getAdvertisingIdType, ActivityAndroid::getLocaleCountryCode,
        ActivityAndroid::getCurrentLocale,    ActivityAndroid::getSignature,
    };
    for (const auto& text : texts) EXPECT_EQ(text(), "");
    EXPECT_EQ(ActivityAndroid::getPackageVersionCode(), -1);
    EXPECT_TRUE(ActivityAndroid::getIsAdvertisingInfoAvailable());
    EXPECT_TRUE(ActivityAndroid::getIsAdTrackingEnabled());
    EXPECT_FALSE(ActivityAndroid::isPackageInstalled("com.vantrel.other"));
    EXPECT_FALSE(ActivityAndroid::checkSelfPermission("android.permission.POST_NOTIFICATIONS"));
    EXPECT_FALSE(ActivityAndroid::shouldShowRequestPermissionRationale("android.permission.POST_NOTIFICATIONS"));
    EXPECT_FALSE(ActivityAndroid::externalStorageAvailable());
    EXPECT_EQ(ActivityAndroid::getAvailableInternalStorageSize(), -1);
    EXPECT_EQ(ActivityAndroid::getTotalInternalStorageSize(), -1);
    EXPECT_EQ(ActivityAndroid::getAvailableExternalStorageSize(), -1);
    EXPECT_EQ(ActivityAndroid::getTotalExternalStorageSize(), -1);
    ActivityAndroid::launchOtherApp("com.vantrel.other");
    ActivityAndroid::requestPermissions({"android.permission.CAMERA"}, 7);
    EXPECT_TRUE(android::JavaRuntime::Current().calls().empty());
    EXPECT_TRUE(android::ActivityPlugin::Current().launchedApps.empty());
}

TEST(ActivityAndroid, OnAndroidEachCallGoesToThePluginByMethodName) {
    engine::Engine engine;
    engine.application().versionCode = 412;
    engine.application().version = "5.2.0";
    android::ActivityPlugin& plugin = android::ActivityPlugin::Current();
    plugin.Answer("getManufacturer", std::string("HUAWEI"));
    plugin.Answer("getIsAdTrackingEnabled", false);
    plugin.Answer("getTotalExternalStorageSize", std::int64_t{5} << 40);
    plugin.installedPackages.insert("com.vantrel.other");

    EXPECT_EQ(ActivityAndroid::getManufacturer(), "HUAWEI");
    EXPECT_EQ(ActivityAndroid::getPackageVersionCode(), 412) << "the app's own facts by default";
    EXPECT_EQ(ActivityAndroid::getPackageVersionName(), "5.2.0");
    EXPECT_FALSE(ActivityAndroid::getIsAdTrackingEnabled());
    EXPECT_EQ(ActivityAndroid::getTotalExternalStorageSize(), std::int64_t{5} << 40);
    EXPECT_TRUE(ActivityAndroid::isPackageInstalled("com.vantrel.other"));
    EXPECT_FALSE(ActivityAndroid::isPackageInstalled("com.vantrel.missing"));
    ActivityAndroid::launchOtherApp("com.vantrel.other", "other://start");
    ActivityAndroid::requestPermissions({"android.permission.CAMERA"}, 7);
    EXPECT_EQ(plugin.launchedApps, (std::vector<std::vector<std::string>>{{"com.vantrel.other", "other://start"}}));
    EXPECT_EQ(plugin.permissionRequests, (std::vector<std::vector<std::string>>{{"android.permission.CAMERA", "7"}}));

    // Storage queries are static methods of the plug-in's class; the rest go to its object.
    bool sawStatic = false;
    for (const android::JavaCall& call : android::JavaRuntime::Current().calls()) {
        if (call.method == "getTotalExternalStorageSize") {
            EXPECT_TRUE(call.isStatic);
            EXPECT_EQ(call.className, ActivityAndroid::PluginClassName);
            sawStatic = true;
        }
        if (call.method == "getManufacturer") {
            EXPECT_FALSE(call.isStatic);
        }
    }
    EXPECT_TRUE(sawStatic);
}

TEST(ActivityAndroid, AFailingPluginCallReachesTheCaller) {
    engine::Engine engine;
    android::ActivityPlugin::Current().Fail("getSignature", "java.lang.SecurityException: no signature");
    EXPECT_THROW(ActivityAndroid::getSignature(), android::JavaException);
}

TEST(AndroidPluginManager, AnUnknownClassIsLoggedAndGivesNone) {
    engine::Engine engine;
    EXPECT_EQ(AndroidPluginManager::GetPlugin("com.vantrel.android.Missing"), nullptr);
    EXPECT_TRUE(engine.console().Contains("Failed to get plugin named com.vantrel.android.Missing"));
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 1u);
    EXPECT_NE(AndroidPluginManager::GetPlugin(ActivityAndroid::PluginClassName), nullptr);
}

TEST(ActivityAndroid, OnAndroidWithoutThePluginCallsRaise) {
    engine::Engine engine;
    android::JavaRuntime::Current();  // the stand-ins as the run starts, then the plug-in goes
    android::PluginManager::Current().Unregister(ActivityAndroid::PluginClassName);
    EXPECT_THROW(ActivityAndroid::getModel(), android::JavaException);
    EXPECT_TRUE(engine.console().Contains("Failed to get plugin named"));
}

}  // namespace
