// The stand-ins a new platform runtime starts with.
#include "platform/android/AndroidStandIns.h"

#include "platform/android/ActivityPlugin.h"
#include "platform/android/AndroidDevice.h"
#include "platform/android/CrashReportingPlugin.h"
#include "platform/android/DeepLinkingPlugin.h"
#include "platform/android/MobileAnalyticsPlugin.h"
#include "platform/android/OAuthPlugin.h"
#include "platform/android/PluginManager.h"

namespace platform::android {

// Fills a new Java runtime with the platform's classes and then the plug-ins, each through its own
// static DefineClasses. PluginManager is set up ahead of ActivityPlugin, CrashReportingPlugin and
// DeepLinkingPlugin, which register an object with it while defining themselves.
void DefineAndroidStandIns(JavaRuntime& runtime) {
    AndroidDevice::DefineClasses(runtime);
    PluginManager::DefineClasses(runtime);
    ActivityPlugin::DefineClasses(runtime);
    CrashReportingPlugin::DefineClasses(runtime);
    MobileAnalyticsPlugin::DefineClasses(runtime);
    DeepLinkingPlugin::DefineClasses(runtime);
    OAuthPlugin::DefineClasses(runtime);
}

}  // namespace platform::android
